// The objects of the Apple-event classes. AppleEvent, AppleEventRecord,
// AppleEventDescList and AppleEventObjectSpecifier share one layout; each
// wraps one descriptor (the event field), which it disposes of when it owns
// it. Only an AppleEvent uses the reply fields.
#pragma once

#include <ombrix/objects.h>

#include "app/appleevents/AEValues.h"
#include "core/classes/ObjectDefinition.h"

struct AppleEventObject {
    RuntimeObject header;
    ae::AEDesc event;
    // Nil until there is a reply: after a Send it is &reply; in an event
    // given to HandleAppleEvent, the reply the sender waits for.
    ae::AEDesc* replyPtr;
    ae::AEDesc reply;  // received by Send; always disposed of with the object
    uint8_t owns;      // the object disposes of its event field
    uint8_t isRecord;  // made as a record or a list
    int32_t Timeout;   // seconds; -1 after construction
};

inline AppleEventObject* AEObjectFields(RuntimeObject* object) { return reinterpret_cast<AppleEventObject*>(object); }

ObjectDefinition* AppleEventClass();
ObjectDefinition* AppleEventRecordClass();
ObjectDefinition* AppleEventDescListClass();
ObjectDefinition* AppleEventObjectSpecifierClass();
ObjectDefinition* AppleEventTemplateClass();
ObjectDefinition* AppleEventTargetClass();

// A new object of one of the classes above that owns the descriptor
// (taken; left null). When the application has no such class, or the
// object cannot be made, the descriptor is disposed of and the answer is nil.
RuntimeObject* NewAppleEventDescObject(ObjectDefinition* definition, ae::AEDesc* desc);

// Makes the object own a new event of the class and ID to the target
// (disposed of), with Timeout -1. A failed creation leaves the event null.
void AppleEventMakeEvent(AppleEventObject* fields, uint32_t eventClass, uint32_t eventID, ae::AEDesc* target);

// A new AppleEvent object that owns a new event of the class and ID to the
// target address, Timeout -1; nil when the event cannot be made (the
// address is disposed of in any case).
RuntimeObject* NewAppleEventObjectTo(uint32_t eventClass, uint32_t eventID, ae::AEDesc* target);

// The fields of a member's object; a nil object raises NilObjectException
// and answers nil.
AppleEventObject* AppleEventSelf(RuntimeObject* self);

// A new AppleEvent object (the global NewAppleEvent) to the application of
// the creator code, or to the running process for 0; nil without the class.
RuntimeObject* NewAppleEventForSignature(uint32_t eventClass, uint32_t eventID, uint32_t signature);

// Registers the six Apple-event classes (start-up's class registration).
void RegisterAppleEventClasses();
