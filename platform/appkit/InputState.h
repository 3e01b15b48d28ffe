// The keyboard and mouse as the window server last saw them: which keys are
// down, the modifier keys, the mouse position and its buttons. Headless, the
// events given to the application stand for the hardware: every key, flags
// and mouse event injected or posted updates this state before it is
// dispatched, from whichever thread gave it.
#pragma once

#include <cstdint>

#include "platform/appkit/Event.h"
#include "platform/appkit/Geometry.h"

namespace platform::appkit {

// Device-dependent modifier bits of an event's flags, telling the left and
// right keys apart.
constexpr unsigned long kDeviceLeftControlKeyMask = 0x1;
constexpr unsigned long kDeviceLeftShiftKeyMask = 0x2;
constexpr unsigned long kDeviceRightShiftKeyMask = 0x4;
constexpr unsigned long kDeviceLeftCommandKeyMask = 0x8;
constexpr unsigned long kDeviceRightCommandKeyMask = 0x10;
constexpr unsigned long kDeviceLeftAlternateKeyMask = 0x20;
constexpr unsigned long kDeviceRightAlternateKeyMask = 0x40;
constexpr unsigned long kDeviceRightControlKeyMask = 0x2000;

// 128 virtual key codes, code k at bit k % 8 of byte k / 8.
struct KeyMap {
    uint8_t bytes[16] = {};
    bool IsDown(unsigned code) const { return code < 128 && (bytes[code / 8] >> (code % 8)) & 1; }
};

// The kinds of event that change the input state.
constexpr EventMask kInputStateEventMask =
    EventMaskFromType(kKeyDown) | EventMaskFromType(kKeyUp) | EventMaskFromType(kFlagsChanged) |
    EventMaskFromType(kLeftMouseDown) | EventMaskFromType(kRightMouseDown) | EventMaskFromType(kOtherMouseDown) |
    EventMaskFromType(kLeftMouseUp) | EventMaskFromType(kRightMouseUp) | EventMaskFromType(kOtherMouseUp) |
    EventMaskFromType(kMouseMoved) | EventMaskFromType(kLeftMouseDragged) | EventMaskFromType(kRightMouseDragged) |
    EventMaskFromType(kOtherMouseDragged);

// Takes in one event: key down and up set and clear their key, a
// modifier change sets or clears the modifier key it names, mouse events
// move the mouse (window-less events only: their location is global) and
// press or release its buttons. Other events (those an application posts
// itself, say) change nothing and need no call.
inline void RecordInputEvent(const Event& event);
// RecordInputEvent for an event of a kind in kInputStateEventMask.
void RecordInputStateEvent(const Event& event);

inline void RecordInputEvent(const Event& event)
{
    if (EventMaskFromType(event.type()) & kInputStateEventMask) RecordInputStateEvent(event);
}

KeyMap CurrentKeyMap();
// The modifier flags now, as the last event reported them.
unsigned long CurrentModifierFlags();
// Global coordinates, origin at the top left of the main screen.
Point CurrentMouseLocation();
// Bit 0 the left button, bit 1 the right one, bit 2 any other.
unsigned long PressedMouseButtons();

// Everything released, the mouse at (0, 0).
void ResetInputState();

// The longest time between two clicks of a double click ("NSEvent
// doubleClickInterval"), in seconds: half a second unless set. A setting of
// the person at the machine; values that are not positive and finite are
// ignored.
double DoubleClickInterval();
void SetDoubleClickInterval(double seconds);

} // namespace platform::appkit
