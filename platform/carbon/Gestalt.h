// Gestalt: answers to the system's feature and version selectors, from a
// table of fixed answers that tests may change (SetGestaltAnswer to answer
// or override a selector, RemoveGestaltAnswer to make one undefined,
// ResetGestaltAnswers to restore the table).
#pragma once

#include <cstdint>

namespace platform::carbon {

constexpr int16_t gestaltUndefSelectorErr = -5551;

// The answer for a selector in *response; gestaltUndefSelectorErr for a
// selector this platform has no answer for (the response is left alone).
int16_t Gestalt(uint32_t selector, int32_t* response);

void SetGestaltAnswer(uint32_t selector, int32_t response);
void RemoveGestaltAnswer(uint32_t selector);
void ResetGestaltAnswers();

// The fixed answers.
constexpr int32_t kGestaltSystemVersion = 0x1049;        // 'sysv': 10.4.9
constexpr int32_t kGestaltAppearanceExists = 1 << 0;     // 'appr' bit 0
constexpr int32_t kGestaltAppearanceVersion = 0x0110;    // 'apvr'
constexpr int32_t kGestaltControlMgrPresent = 1 << 0;    // 'cntl' bit 0: Control Manager 2
constexpr int32_t kGestaltCarbonVersion = 0x0160;        // 'cbon'
constexpr int32_t kGestaltQuickTimeVersion = 0x07008000;  // 'qtim': 7.0, when the movie stand-in can play

} // namespace platform::carbon
