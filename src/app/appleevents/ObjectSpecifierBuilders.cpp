// The global functions that build object specifiers as
// AppleEventObjectSpecifier objects. None raises: a failure answers nil.
#include <ombrix/appleevents.h>

#include "app/appleevents/AppleEventObject.h"
#include "platform/appleevents/ObjectSupport.h"

namespace {

struct ScopedDesc {
    ae::AEDesc desc{ae::typeNull, nullptr};
    ScopedDesc() = default;
    ScopedDesc(const ScopedDesc&) = delete;
    ScopedDesc& operator=(const ScopedDesc&) = delete;
    ~ScopedDesc() { ae::AEDisposeDesc(&desc); }
};

uint32_t Code(stringStorage* text) { return AECodeFromString(string(text)); }

// The container's descriptor; a nil container is the application, a 'null' descriptor.
ae::AEDesc* ContainerOf(RuntimeObject* container, ScopedDesc& null)
{
    return container ? &AEObjectFields(container)->event : &null.desc;
}

// The result object for a built descriptor, or nil after an error.
RuntimeObject* Result(ae::OSErr err, ScopedDesc& built)
{
    if (err != ae::noErr) return nullptr;
    return NewAppleEventDescObject(AppleEventObjectSpecifierClass(), &built.desc);
}

RuntimeObject* BuildWithKey(ae::DescType desiredClass, RuntimeObject* container, ae::DescType keyForm,
                            ae::AEDesc& keyData)
{
    ScopedDesc null, result;
    // The inputs are kept: the container belongs to its object, the key to the caller.
    ae::OSErr err = ae::CreateObjSpecifier(desiredClass, ContainerOf(container, null),
                                           keyForm, &keyData, false, &result.desc);
    return Result(err, result);
}

RuntimeObject* objectDescriptorBuilder(ae::DescType keyType, const void* data, ae::Size length,
                                       ae::DescType desiredClass, RuntimeObject* container, ae::DescType keyForm)
{
    ScopedDesc key;
    if (ae::AECreateDesc(keyType, data, length, &key.desc) != ae::noErr) return nullptr;
    return BuildWithKey(desiredClass, container, keyForm, key.desc);
}

RuntimeObject* BuildWithCode(ae::DescType keyType, uint32_t code, ae::DescType desiredClass,
                             RuntimeObject* container, ae::DescType keyForm)
{
    uint8_t bytes[4];
    AEStore32(bytes, code);
    return objectDescriptorBuilder(keyType, bytes, 4, desiredClass, container, keyForm);
}

// Text key data: the string's bytes in its own encoding.
RuntimeObject* BuildWithText(stringStorage* text, ae::DescType desiredClass, RuntimeObject* container,
                             ae::DescType keyForm)
{
    const string s(text);
    return objectDescriptorBuilder(ae::typeChar, s.CString(), s.Length(), desiredClass, container, keyForm);
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* getPropertyObjectDescriptor(RuntimeObject* container, stringStorage* name)
{
    return BuildWithCode(ae::typeType, Code(name), ae::cProperty, container, ae::formPropertyID);
}

extern "C" OMBRIX_API RuntimeObject* getIndexedObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                                int32_t index)
{
    return BuildWithCode(ae::typeSInt32, uint32_t(index), Code(desiredClass), container, ae::formAbsolutePosition);
}

extern "C" OMBRIX_API RuntimeObject* getOrdinalObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                                stringStorage* ordinalKey)
{
    return BuildWithCode(ae::typeAbsoluteOrdinal, Code(ordinalKey), Code(desiredClass), container,
                         ae::formAbsolutePosition);
}

extern "C" OMBRIX_API RuntimeObject* getUniqueIDObjectDescriptor(stringStorage* desiredClass,
                                                                 RuntimeObject* container, stringStorage* name)
{
    return BuildWithText(name, Code(desiredClass), container, ae::formUniqueID);
}

extern "C" OMBRIX_API RuntimeObject* getNamedObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                              stringStorage* name)
{
    return BuildWithText(name, Code(desiredClass), container, ae::formName);
}

extern "C" OMBRIX_API RuntimeObject* getTestObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                             RuntimeObject* comparison)
{
    if (!comparison) return nullptr;
    return BuildWithKey(Code(desiredClass), container, ae::formTest, AEObjectFields(comparison)->event);
}

extern "C" OMBRIX_API RuntimeObject* getRangeObjectDescriptor(stringStorage* desiredClass, RuntimeObject* container,
                                                              RuntimeObject* rangeStart, RuntimeObject* rangeEnd)
{
    ScopedDesc nullStart, nullEnd, range;
    ae::OSErr err = ae::CreateRangeDescriptor(ContainerOf(rangeStart, nullStart),
                                              ContainerOf(rangeEnd, nullEnd), false,
                                              &range.desc);
    if (err != ae::noErr) return nullptr;
    return BuildWithKey(Code(desiredClass), container, ae::formRange, range.desc);
}

extern "C" OMBRIX_API RuntimeObject* getStringComparisonObjectDescriptor(stringStorage* comparisonKey,
                                                                         stringStorage* comparisonForm,
                                                                         stringStorage* field, stringStorage* value)
{
    const string fieldText(field), valueText(value);
    ScopedDesc examined, key, property, text, result;
    ae::OSErr err = ae::AECreateDesc(ae::typeObjectBeingExamined, nullptr, 0, &examined.desc);
    if (!err) err = ae::AECreateDesc(ae::typeChar, fieldText.CString(), fieldText.Length(), &key.desc);
    if (!err)
        err = ae::CreateObjSpecifier(ae::cProperty, &examined.desc, Code(comparisonForm), &key.desc, false,
                                     &property.desc);
    if (!err) err = ae::AECreateDesc(ae::typeChar, valueText.CString(), valueText.Length(), &text.desc);
    if (!err) err = ae::CreateCompDescriptor(Code(comparisonKey), &property.desc, &text.desc, false, &result.desc);
    return Result(err, result);
}
