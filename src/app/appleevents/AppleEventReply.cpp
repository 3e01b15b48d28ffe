// The reply properties of AppleEvent: each works on the reply's direct
// object, and does nothing while the object has no reply.
#include <ombrix/appleevents.h>

#include "app/appleevents/AppleEventObject.h"

namespace {

// The reply, or nil (a nil object raises NilObjectException).
ae::AEDesc* Reply(RuntimeObject* self)
{
    AppleEventObject* fields = AppleEventSelf(self);
    // The pointer may lead to this object's own reply field or to the reply of an event being
    // handled. The members below treat both alike, so the same properties read an answer after
    // Send and fill one in inside a handler.
    return fields ? fields->replyPtr : nullptr;
}

// Answers a new object that owns a copy of the direct object coerced to the type. The copy stays
// valid when a later Send disposes of the reply it came from.
RuntimeObject* DescReply(RuntimeObject* self, ae::DescType type, ObjectDefinition* cls)
{
    ae::AEDesc* reply = Reply(self);
    if (!reply) return nullptr;
    ae::AEDesc desc{ae::typeNull, nullptr};
    if (ae::AEGetParamDesc(reply, ae::keyDirectObject, type, &desc) != ae::noErr) return nullptr;
    // Ownership of desc passes to the call even when it answers nil.
    return NewAppleEventDescObject(cls, &desc);
}

} // namespace

extern "C" OMBRIX_API stringStorage* appleEventReplyStringGetter(RuntimeObject* self, intptr_t)
{
    ae::AEDesc* reply = Reply(self);
    // Nil here means that there is no reply; with one, the result is whatever text the helper
    // reads from its direct object. The unnamed intptr_t is the accessor's extra argument, which
    // this property does not need.
    return reply ? AEGetTextParam(*reply, ae::keyDirectObject).ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API void appleEventReplyStringSetter(RuntimeObject* self, intptr_t, stringStorage* value)
{
    if (ae::AEDesc* reply = Reply(self)) AEPutTextParam(*reply, ae::keyDirectObject, string(value));
}

extern "C" OMBRIX_API bool appleEventReplyBooleanGetter(RuntimeObject* self, intptr_t)
{
    ae::AEDesc* reply = Reply(self);
    // No reply, no readable value and a stored false all answer false.
    return reply ? AEGetBooleanParam(*reply, ae::keyDirectObject).value_or(false) : false;
}

extern "C" OMBRIX_API void appleEventReplyBooleanSetter(RuntimeObject* self, intptr_t, bool value)
{
    // All setters here write the same keyword, so a reply carries one direct object: setting a
    // Boolean after a string leaves no separate string behind.
    if (ae::AEDesc* reply = Reply(self)) AEPutBooleanParam(*reply, ae::keyDirectObject, value);
}

extern "C" OMBRIX_API int32_t appleEventReplyIntegerGetter(RuntimeObject* self, intptr_t)
{
    ae::AEDesc* reply = Reply(self);
    // As with the Boolean, 0 may also mean that there is no reply or no value.
    return reply ? AEGetLongParam(*reply, ae::keyDirectObject).value_or(0) : 0;
}

extern "C" OMBRIX_API void appleEventReplyIntegerSetter(RuntimeObject* self, intptr_t, int32_t value)
{
    if (ae::AEDesc* reply = Reply(self)) AEPutLongParam(*reply, ae::keyDirectObject, value);
}

// Here the extra argument matters: it is the descriptor type to read, so one getter can serve
// several code properties. The setter must be given the same type for a value to come back as it
// was stored.
extern "C" OMBRIX_API stringStorage* appleEventReply4CharCodeGetter(RuntimeObject* self, intptr_t type)
{
    ae::AEDesc* reply = Reply(self);
    if (!reply) return nullptr;
    std::optional<uint32_t> code = AEGetCodeParam(*reply, ae::keyDirectObject, ae::DescType(type));
    // A direct object without such a code answers nil, not the text of code 0.
    return code ? AEStringFromCode(*code).ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API void appleEventReply4CharCodeSetter(RuntimeObject* self, intptr_t type, stringStorage* value)
{
    if (ae::AEDesc* reply = Reply(self))
        AEPutCodeParam(*reply, ae::keyDirectObject, ae::DescType(type), AECodeFromString(string(value)));
}

extern "C" OMBRIX_API double appleEventReplySingleGetter(RuntimeObject* self, intptr_t)
{
    ae::AEDesc* reply = Reply(self);
    return reply ? AEGetSingleParam(*reply, ae::keyDirectObject).value_or(0) : 0;
}

extern "C" OMBRIX_API void appleEventReplySingleSetter(RuntimeObject* self, intptr_t, double value)
{
    if (ae::AEDesc* reply = Reply(self)) AEPutSingleParam(*reply, ae::keyDirectObject, value);
}

extern "C" OMBRIX_API double appleEventReplyDoubleGetter(RuntimeObject* self, intptr_t)
{
    ae::AEDesc* reply = Reply(self);
    return reply ? AEGetDoubleParam(*reply, ae::keyDirectObject).value_or(0) : 0;
}

extern "C" OMBRIX_API void appleEventReplyDoubleSetter(RuntimeObject* self, intptr_t, double value)
{
    if (ae::AEDesc* reply = Reply(self)) AEPutDoubleParam(*reply, ae::keyDirectObject, value);
}

extern "C" OMBRIX_API RuntimeObject* appleEventReplyObjSpecGetter(RuntimeObject* self, intptr_t)
{
    return DescReply(self, ae::typeObjectSpecifier, AppleEventObjectSpecifierClass());
}

extern "C" OMBRIX_API RuntimeObject* appleEventReplyDescListGetter(RuntimeObject* self, intptr_t)
{
    return DescReply(self, ae::typeAEList, AppleEventDescListClass());
}

extern "C" OMBRIX_API RuntimeObject* appleEventReplyRecordGetter(RuntimeObject* self, intptr_t)
{
    return DescReply(self, ae::typeAERecord, AppleEventRecordClass());
}

extern "C" OMBRIX_API void appleEventReplyObjSpecSetter(RuntimeObject* self, intptr_t, RuntimeObject* value)
{
    ae::AEDesc* reply = Reply(self);
    // The descriptor is copied into the reply, so value stays independent of it. A nil value
    // leaves the direct object as it was.
    if (reply && value) (void)ae::AEPutParamDesc(reply, ae::keyDirectObject, &AEObjectFields(value)->event);
}

// Selector 0 answers the address of the event descriptor, any other the reply pointer, which may
// be nil. The event address points into the object itself, so it must not be used after the object
// is gone.
extern "C" OMBRIX_API void* appleEventPtrGetter(RuntimeObject* self, intptr_t which)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return nullptr;
    return which == 0 ? static_cast<void*>(&fields->event) : static_cast<void*>(fields->replyPtr);
}
