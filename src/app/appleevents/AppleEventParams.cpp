// The keyword parameters of AppleEvent and AppleEventRecord, which share one
// layout: every member works on the object's descriptor.
#include <ombrix/appleevents.h>

#include "app/appleevents/AppleEventObject.h"

namespace {

ae::AEKeyword Keyword(stringStorage* keyword) { return AECodeFromString(string(keyword)); }

// A new object of the class owning the parameter coerced to the type, or nil.
RuntimeObject* DescParam(RuntimeObject* self, stringStorage* keyword, ae::DescType type, ObjectDefinition* cls)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return nullptr;
    ae::AEDesc desc{ae::typeNull, nullptr};
    // A missing parameter, or one that cannot be coerced to the type, ends here with desc still
    // null, so there is nothing to dispose of.
    if (ae::AEGetParamDesc(&fields->event, Keyword(keyword), type, &desc) != ae::noErr) return nullptr;
    // The call takes desc over whether or not an object results, so it must not be disposed of
    // here as well.
    return NewAppleEventDescObject(cls, &desc);
}

} // namespace

extern "C" OMBRIX_API int32_t appleEventGetIntParam(RuntimeObject* self, stringStorage* keyword)
{
    AppleEventObject* fields = AppleEventSelf(self);
    // No value and a nil object both answer 0, so a caller cannot tell a missing parameter from a
    // stored 0.
    return fields ? AEGetLongParam(fields->event, Keyword(keyword)).value_or(0) : 0;
}

extern "C" OMBRIX_API void appleEventSetIntParam(RuntimeObject* self, stringStorage* keyword, int32_t value)
{
    // The test skips the put after AppleEventSelf has raised NilObjectException for a nil object.
    // The other setters rely on the same form.
    if (AppleEventObject* fields = AppleEventSelf(self)) AEPutLongParam(fields->event, Keyword(keyword), value);
}

extern "C" OMBRIX_API double appleEventGetSingleParam(RuntimeObject* self, stringStorage* keyword)
{
    AppleEventObject* fields = AppleEventSelf(self);
    // Single parameters travel as double on the runtime side; only the helper called differs from
    // the Double members. No value again answers 0.
    return fields ? AEGetSingleParam(fields->event, Keyword(keyword)).value_or(0) : 0;
}

extern "C" OMBRIX_API void appleEventSetSingleParam(RuntimeObject* self, stringStorage* keyword, double value)
{
    if (AppleEventObject* fields = AppleEventSelf(self)) AEPutSingleParam(fields->event, Keyword(keyword), value);
}

extern "C" OMBRIX_API double appleEventGetDoubleParam(RuntimeObject* self, stringStorage* keyword)
{
    AppleEventObject* fields = AppleEventSelf(self);
    return fields ? AEGetDoubleParam(fields->event, Keyword(keyword)).value_or(0) : 0;
}

extern "C" OMBRIX_API void appleEventSetDoubleParam(RuntimeObject* self, stringStorage* keyword, double value)
{
    if (AppleEventObject* fields = AppleEventSelf(self)) AEPutDoubleParam(fields->event, Keyword(keyword), value);
}

extern "C" OMBRIX_API bool appleEventGetBooleanParam(RuntimeObject* self, stringStorage* keyword)
{
    AppleEventObject* fields = AppleEventSelf(self);
    // False stands both for a stored false and for a parameter that yields no value.
    return fields ? AEGetBooleanParam(fields->event, Keyword(keyword)).value_or(false) : false;
}

extern "C" OMBRIX_API void appleEventSetBooleanParam(RuntimeObject* self, stringStorage* keyword, bool value)
{
    if (AppleEventObject* fields = AppleEventSelf(self)) AEPutBooleanParam(fields->event, Keyword(keyword), value);
}

extern "C" OMBRIX_API stringStorage* appleEventGetStringParam(RuntimeObject* self, stringStorage* keyword)
{
    AppleEventObject* fields = AppleEventSelf(self);
    // The string is a temporary, so its storage is extracted to outlive this statement and be
    // handed to the caller.
    return fields ? AEGetTextParam(fields->event, Keyword(keyword)).ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API void appleEventSetStringParam(RuntimeObject* self, stringStorage* keyword, stringStorage* value)
{
    if (AppleEventObject* fields = AppleEventSelf(self))
        AEPutTextParam(fields->event, Keyword(keyword), string(value));
}

namespace {

// Shared by the MacType and Enumerated getters, which differ only in the descriptor type they ask
// for. A parameter without such a code answers nil, not the text of code 0.
stringStorage* GetCode(RuntimeObject* self, stringStorage* keyword, ae::DescType type)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return nullptr;
    std::optional<uint32_t> code = AEGetCodeParam(fields->event, Keyword(keyword), type);
    return code ? AEStringFromCode(*code).ExtractStringStorage() : nullptr;
}

// The counterpart of GetCode: the text is packed into a four-byte code and stored under the given
// type. That type must match the one the getter asks for, which is why each pair of members passes
// the same constant.
void SetCode(RuntimeObject* self, stringStorage* keyword, ae::DescType type, stringStorage* value)
{
    if (AppleEventObject* fields = AppleEventSelf(self))
        AEPutCodeParam(fields->event, Keyword(keyword), type, AECodeFromString(string(value)));
}

} // namespace

extern "C" OMBRIX_API stringStorage* appleEventGetMacTypeParam(RuntimeObject* self, stringStorage* keyword)
{
    return GetCode(self, keyword, ae::typeType);
}

extern "C" OMBRIX_API void appleEventSetMacTypeParam(RuntimeObject* self, stringStorage* keyword, stringStorage* value)
{
    SetCode(self, keyword, ae::typeType, value);
}

extern "C" OMBRIX_API stringStorage* appleEventGetEnumeratedParam(RuntimeObject* self, stringStorage* keyword)
{
    return GetCode(self, keyword, ae::typeEnumerated);
}

extern "C" OMBRIX_API void appleEventSetEnumeratedParam(RuntimeObject* self, stringStorage* keyword,
                                                        stringStorage* value)
{
    SetCode(self, keyword, ae::typeEnumerated, value);
}

extern "C" OMBRIX_API RuntimeObject* appleEventGetDescListParam(RuntimeObject* self, stringStorage* keyword)
{
    // The list object owns a copy of the parameter. Appending to it does not change the event; it
    // has to be stored again with appleEventSetDescParam for that.
    return DescParam(self, keyword, ae::typeAEList, AppleEventDescListClass());
}

extern "C" OMBRIX_API RuntimeObject* appleEventGetDescParam(RuntimeObject* self, stringStorage* keyword)
{
    // The type requested is an object specifier, not a wildcard, so a parameter that cannot be
    // coerced to one answers nil.
    return DescParam(self, keyword, ae::typeObjectSpecifier, AppleEventObjectSpecifierClass());
}

extern "C" OMBRIX_API RuntimeObject* appleEventGetRecordParam(RuntimeObject* self, stringStorage* keyword)
{
    return DescParam(self, keyword, ae::typeAERecord, AppleEventRecordClass());
}

// Value is read through the shared layout without a look at its class, so it must be an
// AppleEvent, a record, a list or an object specifier. AEPutParamDesc copies the descriptor, so
// value keeps its own and may be released afterwards.
extern "C" OMBRIX_API void appleEventSetDescParam(RuntimeObject* self, stringStorage* keyword, RuntimeObject* value)
{
    AppleEventObject* fields = AppleEventSelf(self);
    // A nil value leaves the parameter untouched; appleEventSetNullParam is the member that stores
    // a null.
    if (!fields || !value) return;
    (void)ae::AEPutParamDesc(&fields->event, Keyword(keyword), &AEObjectFields(value)->event);
}

// Stores a typeNull descriptor without data. The parameter is then present but empty, which a
// receiver can tell from one that was never set.
extern "C" OMBRIX_API void appleEventSetNullParam(RuntimeObject* self, stringStorage* keyword)
{
    if (AppleEventObject* fields = AppleEventSelf(self))
        (void)ae::AEPutParamPtr(&fields->event, Keyword(keyword), ae::typeNull, nullptr, 0);
}
