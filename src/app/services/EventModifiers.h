// The modifier keys of the last event, which the event layer keeps from the
// platform's reports of modifier changes, in the Carbon form the portable
// code uses: command 0x100, shift 0x200, caps lock 0x400, option 0x800,
// control 0x1000.
#pragma once

#include <cstdint>

extern uint16_t gLastModifiers;

enum : uint16_t {
    kCommandModifier = 0x100,
    kShiftModifier = 0x200,
    kCapsLockModifier = 0x400,
    kOptionModifier = 0x800,
    kControlModifier = 0x1000,
};

// The Carbon modifier bits of the platform's modifier flags.
uint16_t CarbonModifiersFromFlags(unsigned long flags);

// Keeps the modifiers of a modifier change the platform reported.
void NoteModifierFlagsChanged(unsigned long flags);
