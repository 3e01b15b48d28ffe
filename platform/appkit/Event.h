// Events ("NSEvent"): immutable records of one user or application event,
// with AppKit's type numbers, masks and modifier flags.
#pragma once

#include <cstdint>
#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

enum EventType : unsigned {
    kLeftMouseDown = 1,
    kLeftMouseUp = 2,
    kRightMouseDown = 3,
    kRightMouseUp = 4,
    kMouseMoved = 5,
    kLeftMouseDragged = 6,
    kRightMouseDragged = 7,
    kMouseEntered = 8,
    kMouseExited = 9,
    kKeyDown = 10,
    kKeyUp = 11,
    kFlagsChanged = 12,
    kAppKitDefined = 13,
    kSystemDefined = 14,
    kApplicationDefined = 15,
    kPeriodic = 16,
    kCursorUpdate = 17,
    kScrollWheel = 22,
    kOtherMouseDown = 25,
    kOtherMouseUp = 26,
    kOtherMouseDragged = 27,
};

using EventMask = unsigned long long;
constexpr EventMask EventMaskFromType(unsigned type) { return type < 64 ? 1ull << type : 0; }
constexpr EventMask kAnyEventMask = ~0ull;

// Modifier flags of an event.
enum : unsigned long {
    kAlphaShiftKeyMask = 1ul << 16,
    kShiftKeyMask = 1ul << 17,
    kControlKeyMask = 1ul << 18,
    kAlternateKeyMask = 1ul << 19,
    kCommandKeyMask = 1ul << 20,
};

// Everything an event can carry; fields a type does not use stay zero.
struct EventRecord {
    EventType type = kApplicationDefined;
    Point location;
    unsigned long modifierFlags = 0;
    double timestamp = 0;  // seconds on the monotonic clock
    long windowNumber = 0;
    objc::Object* window = nullptr;  // retained by the event
    short subtype = 0;
    long data1 = 0;
    long data2 = 0;
    std::string characters;
    std::string charactersIgnoringModifiers;
    bool isARepeat = false;
    unsigned short keyCode = 0;
    long clickCount = 0;
    double deltaX = 0;  // scroll wheel
    double deltaY = 0;
};

class Event final : public objc::Object {
    OX_OBJC_CLASS(Event, objc::Object)
public:
    // A new event with one reference for the caller.
    static objc::Ref<Event> Make(EventRecord record);

    // The factories of AppKit: autoreleased events.
    static Event* otherEventWithType(unsigned type, Point location, unsigned long modifierFlags, double timestamp,
                                     long windowNumber, objc::Object* context, short subtype, long data1,
                                     long data2);
    static Event* keyEventWithType(unsigned type, Point location, unsigned long modifierFlags, double timestamp,
                                   long windowNumber, objc::Object* context, const char* characters,
                                   const char* charactersIgnoringModifiers, bool isARepeat,
                                   unsigned short keyCode);
    static Event* mouseEventWithType(unsigned type, Point location, unsigned long modifierFlags, double timestamp,
                                     long windowNumber, objc::Object* context, long eventNumber, long clickCount,
                                     float pressure);

    unsigned type() const { return record_.type; }
    Point locationInWindow() const { return record_.location; }
    unsigned long modifierFlags() const { return record_.modifierFlags; }
    double timestamp() const { return record_.timestamp; }
    long windowNumber() const { return record_.windowNumber; }
    objc::Object* window() const { return record_.window; }
    short subtype() const { return record_.subtype; }
    long data1() const { return record_.data1; }
    long data2() const { return record_.data2; }
    const char* characters() const { return record_.characters.c_str(); }
    const char* charactersIgnoringModifiers() const { return record_.charactersIgnoringModifiers.c_str(); }
    bool isARepeat() const { return record_.isARepeat; }
    unsigned short keyCode() const { return record_.keyCode; }
    long clickCount() const { return record_.clickCount; }
    double deltaX() const { return record_.deltaX; }
    double deltaY() const { return record_.deltaY; }

    const EventRecord& Record() const { return record_; }

protected:
    ~Event() override;

private:
    explicit Event(EventRecord record);
    // A new event owned by the current autorelease pool, as the class
    // methods that make events answer it.
    static Event* Autoreleased(EventRecord record);
    EventRecord record_;
};

} // namespace platform::appkit
