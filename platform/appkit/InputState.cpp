/*
 * Keeps one process-wide picture of keys, modifier flags, mouse position and buttons behind a
 * single lock. RecordInputStateEvent folds each event into it, and the reading functions return
 * copies taken under the lock, so a key map is never seen half updated; two separate calls may
 * still see different moments. The double click interval stands apart in an atomic, and
 * ResetInputState does not touch it.
 */
#include "platform/appkit/InputState.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace platform::appkit {

namespace {

struct State {
    std::mutex lock;
    KeyMap keys;
    unsigned long modifiers = 0;
    Point mouse;
    unsigned long buttons = 0;
};

State& TheState()
{
    static State state;
    return state;
}

// Code 55 is bit 7 of byte 6, code 56 bit 0 of byte 7. Codes from 128 up would fall outside the 16
// bytes and are ignored.
void SetKey(KeyMap& keys, unsigned code, bool down)
{
    if (code >= 128) return;
    const uint8_t bit = uint8_t(1u << (code % 8));
    if (down)
        keys.bytes[code / 8] |= bit;
    else
        keys.bytes[code / 8] &= uint8_t(~bit);
}

// The device-independent and the device-dependent bit of a modifier key.
struct ModifierKey {
    unsigned short code;
    unsigned long mask;
    unsigned long deviceMask;
};

// The two keys of a pair share one mask and differ in the device mask. Code 57 has device mask 0,
// so its key follows kAlphaShiftKeyMask alone.
constexpr ModifierKey kModifierKeys[] = {
    {55, kCommandKeyMask, kDeviceLeftCommandKeyMask},    {54, kCommandKeyMask, kDeviceRightCommandKeyMask},
    {56, kShiftKeyMask, kDeviceLeftShiftKeyMask},        {60, kShiftKeyMask, kDeviceRightShiftKeyMask},
    {58, kAlternateKeyMask, kDeviceLeftAlternateKeyMask}, {61, kAlternateKeyMask, kDeviceRightAlternateKeyMask},
    {59, kControlKeyMask, kDeviceLeftControlKeyMask},    {62, kControlKeyMask, kDeviceRightControlKeyMask},
    {57, kAlphaShiftKeyMask, 0},
};

constexpr unsigned long kDeviceMasks = 0xFFFF;

// Whether a modifier change leaves its key down. Flags that carry
// device-dependent bits tell left from right; plain flags only say whether
// some key of that kind is down.
bool ModifierKeyDown(const ModifierKey& key, unsigned long flags)
{
    // When left shift (56) is released while right shift is held, the flags keep kShiftKeyMask and
    // 0x4 but not 0x2, so key 56 goes up. Without device bits the same release would leave it
    // marked down.
    if (key.deviceMask && (flags & kDeviceMasks)) return flags & key.deviceMask;
    return flags & key.mask;
}

unsigned long ButtonBit(unsigned type)
{
    switch (type) {
    case kLeftMouseDown:
    case kLeftMouseUp:
        return 1;
    case kRightMouseDown:
    case kRightMouseUp:
        return 2;
    case kOtherMouseDown:
    case kOtherMouseUp:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void RecordInputStateEvent(const Event& event)
{
    const unsigned type = event.type();
    State& state = TheState();
    std::lock_guard<std::mutex> guard(state.lock);
    switch (type) {
    case kKeyDown:
    case kKeyUp:
        SetKey(state.keys, event.keyCode(), type == kKeyDown);
        state.modifiers = event.modifierFlags();
        return;
    case kFlagsChanged:
        state.modifiers = event.modifierFlags();
        // The event's key code picks the key; a code that is not in the table changes only the
        // flags.
        for (const ModifierKey& key : kModifierKeys)
            if (key.code == event.keyCode()) SetKey(state.keys, key.code, ModifierKeyDown(key, state.modifiers));
        return;
    case kLeftMouseDown:
    case kRightMouseDown:
    case kOtherMouseDown:
        state.buttons |= ButtonBit(type);
        break;
    case kLeftMouseUp:
    case kRightMouseUp:
    case kOtherMouseUp:
        state.buttons &= ~ButtonBit(type);
        break;
    case kMouseMoved:
    case kLeftMouseDragged:
    case kRightMouseDragged:
    case kOtherMouseDragged:
        break;
    default:
        return;
    }
    // Only mouse events get here: key and flag events have returned above, so they never move the
    // mouse.
    state.modifiers = event.modifierFlags();
    if (!event.window()) state.mouse = event.locationInWindow();
}

KeyMap CurrentKeyMap()
{
    State& state = TheState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.keys;
}

unsigned long CurrentModifierFlags()
{
    State& state = TheState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.modifiers;
}

Point CurrentMouseLocation()
{
    State& state = TheState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.mouse;
}

unsigned long PressedMouseButtons()
{
    State& state = TheState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.buttons;
}

void ResetInputState()
{
    State& state = TheState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.keys = KeyMap{};
    state.modifiers = 0;
    state.mouse = Point{};
    state.buttons = 0;
}

namespace {
std::atomic<double> gDoubleClickInterval{0.5};
}

// Relaxed order is enough, as the value stands alone and guards no other data.
double DoubleClickInterval() { return gDoubleClickInterval.load(std::memory_order_relaxed); }

void SetDoubleClickInterval(double seconds)
{
    // The first test also rejects NaN, which compares false; isfinite rejects infinity.
    if (seconds > 0 && std::isfinite(seconds)) gDoubleClickInterval.store(seconds, std::memory_order_relaxed);
}

} // namespace platform::appkit
