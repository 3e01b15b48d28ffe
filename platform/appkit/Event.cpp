/*
 * Builds immutable-looking event objects from a filled record and exposes them to selector-based
 * callers. The class-level makers share one path: common fields first, then those particular to
 * the kind, then an autoreleased object. Make takes a complete record instead and hands its caller
 * an owning reference. In both cases the event holds its window for as long as it lives.
 */
#include "platform/appkit/Event.h"

namespace platform::appkit {

Event::Event(EventRecord record) : record_(std::move(record))
{
    // The record carries a plain pointer, so the event takes its own reference here and gives it
    // back in the destructor. The record's supplier keeps whatever reference it had.
    if (record_.window) record_.window->retain();
}

Event::~Event()
{
    if (record_.window) record_.window->release();
}

objc::Ref<Event> Event::Make(EventRecord record) { return objc::Ref<Event>::Adopt(new Event(std::move(record))); }

namespace {

// The fields every made event has.
EventRecord CommonFields(unsigned type, Point location, unsigned long modifierFlags, double timestamp,
                         long windowNumber)
{
    // Only the window number is filled in; no window is looked up from it here, so a caller who
    // needs the pointer set must go through a record.
    EventRecord r;
    r.type = static_cast<EventType>(type);
    r.location = location;
    r.modifierFlags = modifierFlags;
    r.timestamp = timestamp;
    r.windowNumber = windowNumber;
    return r;
}

} // namespace

Event* Event::Autoreleased(EventRecord record)
{
    Event* event = new Event(std::move(record));
    // Hands the reference from new to the autorelease pool. The caller owns nothing and must
    // retain the event to keep it beyond the pool's drain.
    event->autorelease();
    return event;
}

// The unnamed object parameter is the context of the selector; it is accepted to match the
// signature and then ignored.
Event* Event::otherEventWithType(unsigned type, Point location, unsigned long modifierFlags, double timestamp,
                                 long windowNumber, objc::Object*, short subtype, long data1, long data2)
{
    EventRecord r = CommonFields(type, location, modifierFlags, timestamp, windowNumber);
    r.subtype = subtype;
    r.data1 = data1;
    r.data2 = data2;
    return Autoreleased(std::move(r));
}

Event* Event::keyEventWithType(unsigned type, Point location, unsigned long modifierFlags, double timestamp,
                               long windowNumber, objc::Object*, const char* characters,
                               const char* charactersIgnoringModifiers, bool isARepeat, unsigned short keyCode)
{
    EventRecord r = CommonFields(type, location, modifierFlags, timestamp, windowNumber);
    // A null C string is replaced before the assignment, so the record is never given a null
    // pointer for its text. The next line does the same for the unmodified characters.
    r.characters = characters ? characters : "";
    r.charactersIgnoringModifiers = charactersIgnoringModifiers ? charactersIgnoringModifiers : "";
    r.isARepeat = isARepeat;
    r.keyCode = keyCode;
    return Autoreleased(std::move(r));
}

// The event number and the pressure are unnamed and dropped; of the arguments special to mouse
// events only the click count reaches the record.
Event* Event::mouseEventWithType(unsigned type, Point location, unsigned long modifierFlags, double timestamp,
                                 long windowNumber, objc::Object*, long, long clickCount, float)
{
    EventRecord r = CommonFields(type, location, modifierFlags, timestamp, windowNumber);
    r.clickCount = clickCount;
    return Autoreleased(std::move(r));
}

OX_OBJC_DEFINE_CLASS(Event, "NSEvent");
// Each colon in a selector stands for one argument, in the order of the C++ parameters, ignored
// ones included. This one has nine, so a parameter cannot be removed from the function without
// changing the selector too.
OX_OBJC_CLASS_METHOD(Event, "otherEventWithType:location:modifierFlags:timestamp:windowNumber:context:subtype:data1:data2:",
                     &Event::otherEventWithType);
// The adjacent literals join into a single selector, so no space or separator may slip in at the
// break.
OX_OBJC_CLASS_METHOD(Event, "keyEventWithType:location:modifierFlags:timestamp:windowNumber:context:characters:"
                            "charactersIgnoringModifiers:isARepeat:keyCode:",
                     &Event::keyEventWithType);
OX_OBJC_CLASS_METHOD(Event, "mouseEventWithType:location:modifierFlags:timestamp:windowNumber:context:eventNumber:"
                            "clickCount:pressure:",
                     &Event::mouseEventWithType);
OX_OBJC_METHOD(Event, "type", &Event::type);
OX_OBJC_METHOD(Event, "locationInWindow", &Event::locationInWindow);
OX_OBJC_METHOD(Event, "modifierFlags", &Event::modifierFlags);
OX_OBJC_METHOD(Event, "timestamp", &Event::timestamp);
OX_OBJC_METHOD(Event, "windowNumber", &Event::windowNumber);
OX_OBJC_METHOD(Event, "window", &Event::window);
OX_OBJC_METHOD(Event, "subtype", &Event::subtype);
OX_OBJC_METHOD(Event, "data1", &Event::data1);
OX_OBJC_METHOD(Event, "data2", &Event::data2);
OX_OBJC_METHOD(Event, "characters", &Event::characters);
OX_OBJC_METHOD(Event, "charactersIgnoringModifiers", &Event::charactersIgnoringModifiers);
OX_OBJC_METHOD(Event, "isARepeat", &Event::isARepeat);
OX_OBJC_METHOD(Event, "keyCode", &Event::keyCode);
OX_OBJC_METHOD(Event, "clickCount", &Event::clickCount);
OX_OBJC_METHOD(Event, "deltaX", &Event::deltaX);
OX_OBJC_METHOD(Event, "deltaY", &Event::deltaY);

} // namespace platform::appkit
