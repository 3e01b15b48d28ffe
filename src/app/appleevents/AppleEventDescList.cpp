// The members of AppleEventDescList: typed items counted from 1, appended
// at the end.
#include <ombrix/appleevents.h>

#include <algorithm>

#include "app/appleevents/AppleEventObject.h"
#include "text/TextEncoding.h"

namespace {

constexpr ae::Size kMaxStringItem = 2048;

// The item's data coerced to the type, exactly n bytes of it.
bool ItemBytes(AppleEventObject* fields, int32_t index, ae::DescType type, uint8_t* out, ae::Size n)
{
    ae::Size actual = 0;
    if (ae::AEGetNthPtr(&fields->event, index, type, nullptr, nullptr, out, n, &actual) != ae::noErr) return false;
    return actual == n;
}

RuntimeObject* DescItem(RuntimeObject* self, int32_t index, ae::DescType type, ObjectDefinition* cls)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return nullptr;
    ae::AEDesc desc{ae::typeNull, nullptr};
    if (ae::AEGetNthDesc(&fields->event, index, type, nullptr, &desc) != ae::noErr) return nullptr;
    return NewAppleEventDescObject(cls, &desc);
}

void AppendBytes(RuntimeObject* self, ae::DescType type, const void* bytes, ae::Size n)
{
    if (AppleEventObject* fields = AppleEventSelf(self)) (void)ae::AEPutPtr(&fields->event, 0, type, bytes, n);
}

} // namespace

extern "C" OMBRIX_API int32_t appleEventDescListCount(RuntimeObject* self, intptr_t)
{
    AppleEventObject* fields = AppleEventSelf(self);
    long count = 0;
    if (!fields || ae::AECountItems(&fields->event, &count) != ae::noErr) return 0;
    return int32_t(count);
}

extern "C" OMBRIX_API int32_t appleEventDescListGetIntItem(RuntimeObject* self, int32_t index)
{
    AppleEventObject* fields = AppleEventSelf(self);
    uint8_t b[4];
    if (!fields || !ItemBytes(fields, index, ae::typeSInt32, b, 4)) return 0;
    return int32_t(AELoad32(b));
}

extern "C" OMBRIX_API stringStorage* appleEventDescListGetStrItem(RuntimeObject* self, int32_t index)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return nullptr;
    char buffer[kMaxStringItem];
    ae::Size actual = 0;
    if (ae::AEGetNthPtr(&fields->event, index, ae::typeChar, nullptr, nullptr, buffer, kMaxStringItem, &actual) !=
        ae::noErr)
        return nullptr;
    return AEStringFromTextData(ae::typeChar, buffer, std::min(actual, kMaxStringItem)).ExtractStringStorage();
}

extern "C" OMBRIX_API bool appleEventDescListGetBooleanItem(RuntimeObject* self, int32_t index)
{
    AppleEventObject* fields = AppleEventSelf(self);
    uint8_t b[1];
    return fields && ItemBytes(fields, index, ae::typeBoolean, b, 1) && b[0] != 0;
}

extern "C" OMBRIX_API RuntimeObject* appleEventDescListGetRecordItem(RuntimeObject* self, int32_t index)
{
    return DescItem(self, index, ae::typeAERecord, AppleEventRecordClass());
}

extern "C" OMBRIX_API RuntimeObject* appleEventDescListGetDescListItem(RuntimeObject* self, int32_t index)
{
    return DescItem(self, index, ae::typeAEList, AppleEventDescListClass());
}

extern "C" OMBRIX_API RuntimeObject* appleEventDescListGetObjSpecItem(RuntimeObject* self, int32_t index)
{
    return DescItem(self, index, ae::typeObjectSpecifier, AppleEventObjectSpecifierClass());
}

extern "C" OMBRIX_API void appleEventDescListAppendInteger(RuntimeObject* self, int32_t value)
{
    uint8_t b[4];
    AEStore32(b, uint32_t(value));
    AppendBytes(self, ae::typeSInt32, b, 4);
}

extern "C" OMBRIX_API void appleEventDescListAppendString(RuntimeObject* self, stringStorage* value)
{
    const string system = ConvertToSystemEncoding(string(value));
    AppendBytes(self, ae::typeChar, system.CString(), system.Length());
}

extern "C" OMBRIX_API void appleEventDescListAppendBoolean(RuntimeObject* self, bool value)
{
    const uint8_t b = value ? 1 : 0;
    AppendBytes(self, ae::typeBoolean, &b, 1);
}

extern "C" OMBRIX_API void appleEventDescListAppendRecord(RuntimeObject* self, RuntimeObject* value)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (fields && value) (void)ae::AEPutDesc(&fields->event, 0, &AEObjectFields(value)->event);
}
