/*
 * Turns Apple-event descriptors into runtime objects and settles who disposes of them. A
 * descriptor passed in is consumed on each path: it is moved into the new object, used up as the
 * target address, or disposed of on failure. The owns flag records that the object must later
 * dispose of its event.
 */
#include "app/appleevents/AppleEventObject.h"

#include <ombrix/appleevents.h>
#include <ombrix/exceptions.h>

#include "core/classes/BuiltinRuntimeClasses.h"

AppleEventObject* AppleEventSelf(RuntimeObject* self)
{
    if (!self) {
        RaiseNilObjectException();
        return nullptr;
    }
    return AEObjectFields(self);
}

RuntimeObject* NewAppleEventDescObject(ObjectDefinition* definition, ae::AEDesc* desc)
{
    // The getters never raise: without the class there is no object.
    if (!definition || !LookupObjectDefinition(definition)) {
        ae::AEDisposeDesc(desc);
        return nullptr;
    }
    RuntimeObject* object = CreateInstance(definition);
    if (!object) {
        ae::AEDisposeDesc(desc);
        return nullptr;
    }
    AppleEventObject* fields = AEObjectFields(object);
    // An initializer may have made an empty descriptor of its own.
    if (fields->owns) ae::AEDisposeDesc(&fields->event);
    // The struct copy shares the data handle, so the caller's descriptor is reset at once;
    // otherwise two owners would dispose of the same data.
    fields->event = *desc;
    ae::AEInitializeDesc(desc);
    fields->owns = 1;
    return object;
}

void AppleEventMakeEvent(AppleEventObject* fields, uint32_t eventClass, uint32_t eventID, ae::AEDesc* target)
{
    fields->owns = 1;
    fields->Timeout = -1;
    ae::AEDesc event{ae::typeNull, nullptr};
    // The event is made in a local, so the old one is disposed of only once its replacement
    // exists.
    if (ae::AECreateAppleEvent(eventClass, eventID, target, ae::kAutoGenerateReturnID, ae::kAnyTransactionID,
                               &event) == ae::noErr) {
        ae::AEDisposeDesc(&fields->event);
        fields->event = event;
    }
    ae::AEDisposeDesc(target);
}

RuntimeObject* NewAppleEventObjectTo(uint32_t eventClass, uint32_t eventID, ae::AEDesc* target)
{
    if (!LookupObjectDefinition(AppleEventClass())) {
        ae::AEDisposeDesc(target);
        return nullptr;
    }
    RuntimeObject* object = CreateInstance(AppleEventClass());
    if (!object) {
        ae::AEDisposeDesc(target);
        return nullptr;
    }
    AppleEventMakeEvent(AEObjectFields(object), eventClass, eventID, target);
    return object;
}
