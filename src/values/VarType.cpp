// VarType and the array queries of variants.
#include <ombrix/arrays.h>
#include <ombrix/variants.h>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/IntMap.h"
#include "values/arrays/ArrayModel.h"
#include "values/dates/DateObject.h"
#include "values/VariantBoxes.h"
#include "values/VariantConversions.h"

namespace {

// The VarType of an object that is no array, by the classes it may be of,
// tested in this order.
int32_t ClassifyObject(RuntimeObject* object)
{
    // Holds the function rather than the definition, so the table can be constexpr and a hidden
    // class is asked for only when the search reaches it.
    struct Candidate {
        ObjectDefinition* (*definition)();
        int32_t code;
    };
    static constexpr Candidate kCandidates[] = {
        {Int32Class, kVarTypeInteger},     {UInt32Class, kVarTypeInteger},  {Int64Class, kVarTypeLong},
        {UInt64Class, kVarTypeLong},       {StringClass, kVarTypeString},   {SingleClass, kVarTypeSingle},
        {DoubleClass, kVarTypeDouble},     {BooleanClass, kVarTypeBoolean}, {ColorClass, kVarTypeColor},
        {DateClass, kVarTypeDate},         {CurrencyClass, kVarTypeCurrency}, {StructureClass, kVarTypeStructure},
        {PtrClass, kVarTypePtr},           {CStringClass, kVarTypeCString}, {WStringClass, kVarTypeWString},
        {PStringClass, kVarTypePString},   {WindowPtrClass, kVarTypeWindowPtr}, {OSTypeClass, kVarTypeOSType},
        {CFStringRefClass, kVarTypeCFStringRef},
    };
    // The first match wins, so a class that derives from a listed one gets the code of its listed
    // ancestor.
    for (const Candidate& candidate : kCandidates)
        if (ObjectIsa(object, candidate.definition(), true)) return candidate.code;
    return kVarTypeObject;
}

} // namespace

// Folds the array element kinds into variant codes: integers of up to 32 bits, signed or not,
// become Integer, and both 64-bit kinds become Long.
extern "C" OMBRIX_API int32_t MapArrayElementTypeToVarType(int32_t elementType)
{
    switch (elementType) {
    case kArrayInt32:
    case kArrayUInt8:
    case kArrayInt8:
    case kArrayUInt16:
    case kArrayInt16:
    case kArrayUInt32:
        return kVarTypeInteger;
    case kArraySingle:
        return kVarTypeSingle;
    case kArrayDouble:
        return kVarTypeDouble;
    case kArrayString:
        return kVarTypeString;
    case kArrayObject:
        return kVarTypeObject;
    case kArrayUInt64:
    case kArrayInt64:
        return kVarTypeLong;
    case kArrayStructure:
        return kVarTypeStructure;
    case kArrayPtr:
        return kVarTypePtr;
    case kArrayColor:
        return kVarTypeColor;
    case kArrayCurrency:
        return kVarTypeCurrency;
    case kArrayBoolean:
        return kVarTypeBoolean;
    default:
        // An element kind not listed above is passed through unchanged.
        return elementType;
    }
}

extern "C" OMBRIX_API int32_t VarType(VariantObject* variant)
{
    if (!variant) return kVarTypeNil;
    // Arrays are sorted out before classification, since their code depends on the element type of
    // the array and not on its class alone.
    if (IsArray(variant)) {
        auto* array = reinterpret_cast<RuntimeArray*>(variant);
        RuntimeArrayProc getter = array->methods ? array->methods->ElementType : nullptr;
        // An array without an element type getter is still reported as an array, with no element
        // code in the result.
        if (!OX_CHECK_TEXT(getter, "elementTypeGetter")) return kVarTypeArray;
        // The array flag and the element code share one integer; VariantGetArrayElementType takes
        // them apart again by masking off the flag.
        return kVarTypeArray | MapArrayElementTypeToVarType(SlotAs<ElementTypeFn>(getter)(array));
    }
    return VarTypeOfClass(variant->classPtr);
}

// The code depends on the class alone, so it is worked out once by ClassifyObject's linear search
// and then looked up by class address.
int32_t VarTypeOfClass(RuntimeClass* cls)
{
    static IntMap<int32_t> sCodes;
    // Kept for one generation of classes: a class destroyed since may have
    // left its address to another.
    static uint32_t sGeneration = 0;
    // This test has to come before the lookup, or a new class at a reused address could get the
    // code of the old one.
    if (sGeneration != RuntimeClassGeneration()) {
        sCodes.DeleteAll();
        sGeneration = RuntimeClassGeneration();
    }
    const auto key = reinterpret_cast<IntMapKey>(cls);
    int32_t code;
    if (sCodes.GetEntry(key, code)) return code;
    // The classification looks at nothing of an object but its class.
    RuntimeObject probe{};
    probe.classPtr = cls;
    code = ClassifyObject(&probe);
    sCodes.AddEntry(key, code);
    return code;
}

extern "C" OMBRIX_API bool VariantIsArray(VariantObject* variant)
{
    // Works only while no scalar code contains the array flag.
    return variant && (VarType(variant) & kVarTypeArray);
}

extern "C" OMBRIX_API int32_t VariantGetArrayElementType(VariantObject* variant)
{
    // -1 means "not an array", nil included; an array without an element type getter gives 0
    // instead.
    if (!VariantIsArray(variant)) return -1;
    return VarType(variant) & ~kVarTypeArray;
}

extern "C" OMBRIX_API bool IsNull(VariantObject* variant) { return variant == nullptr; }
