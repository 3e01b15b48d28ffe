// Stand-in for the keyboard layouts ('KCHR' data) and KeyTranslate: which
// character a virtual key code types. The one installed layout is the U.S.
// layout, 'KCHR' ID 0.
#pragma once

#include <cstdint>

namespace platform::carbon {

struct KeyboardLayout;

// The first installed keyboard layout that has 'KCHR' data, or nil.
const KeyboardLayout* FirstKCHRKeyboardLayout();
// The 'KCHR' resource of the ID, or nil.
const KeyboardLayout* GetKCHRResource(int16_t id);

// The character of the key: keyAndModifiers holds the key code in its low 7
// bits and the modifier bits (shift 0x200, caps lock 0x400, option 0x800)
// above them. The character is in the low byte of the result (0 when the key
// types none); no layout here has dead keys, so *state stays 0.
uint32_t KeyTranslate(const KeyboardLayout* layout, uint16_t keyAndModifiers, uint32_t* state);

} // namespace platform::carbon
