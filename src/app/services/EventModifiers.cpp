#include "app/services/EventModifiers.h"

#include "platform/appkit/Event.h"

namespace appkit = platform::appkit;

uint16_t gLastModifiers = 0;

uint16_t CarbonModifiersFromFlags(unsigned long flags)
{
    uint16_t modifiers = 0;
    if (flags & appkit::kCommandKeyMask) modifiers |= kCommandModifier;
    if (flags & appkit::kShiftKeyMask) modifiers |= kShiftModifier;
    if (flags & appkit::kAlphaShiftKeyMask) modifiers |= kCapsLockModifier;
    if (flags & appkit::kAlternateKeyMask) modifiers |= kOptionModifier;
    if (flags & appkit::kControlKeyMask) modifiers |= kControlModifier;
    return modifiers;
}

void NoteModifierFlagsChanged(unsigned long flags) { gLastModifiers = CarbonModifiersFromFlags(flags); }
