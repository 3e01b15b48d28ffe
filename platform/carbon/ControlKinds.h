// What the Control Manager knows of each control-definition procedure:
// the kind of control an ID makes, its features, whether its thumb tracks
// live, and the control data tags it keeps.
#pragma once

#include <cstdint>

#include "platform/carbon/QuickDrawPort.h"

namespace platform::carbon {

enum class ControlKind {
    Unknown,
    Root,
    UserPane,
    PushButton,
    CheckBox,
    RadioButton,
    ScrollBar,
    Slider,
    ProgressBar,
    GroupBox,
    BevelButton,
    Tabs,
};

ControlKind KindOfProcID(int16_t procID);
uint32_t ControlFeaturesOf(ControlKind kind);
// Live scroll bars (386) and sliders with live feedback move the value while the thumb is dragged.
bool ControlIsLive(ControlKind kind, int16_t procID);
bool ControlSupportsData(ControlKind kind, uint32_t tag);

// The background a control with a special background sets up behind what
// it embeds.
constexpr QDColor kControlSpecialBackground{0xE8E8, 0xE8E8, 0xE8E8};

} // namespace platform::carbon
