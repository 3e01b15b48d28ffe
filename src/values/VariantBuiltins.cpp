// The global built-ins that take a Variant: IsNumeric, Str, CStr, and Bin,
// Oct and Hex.
#include <ombrix/numbertext.h>
#include <ombrix/variants.h>

#include <string>

#include "text/String.h"
#include "values/numbers/NumberText.h"
#include "values/numbers/NumberToText.h"
#include "values/VariantConversions.h"

namespace {

// The label of a text that is ASCII unless a locale separator made it UTF-8.
uint32_t LabelOf(const std::string& text)
{
    // Iterating as unsigned char makes bytes from 0x80 up compare as large values and not as
    // negative ones.
    for (unsigned char c : text)
        if (c >= 0x80) return kEncodingUTF8;
    return kEncodingASCII;
}

} // namespace

extern "C" OMBRIX_API bool RuntimeIsNumeric(VariantObject* value)
{
    if (!value) return false;
    // Number types are numeric by their type alone, while strings have to be read. An array
    // carries the array flag in its code, so even an array of integers ends in the default case.
    switch (VarType(value)) {
    case kVarTypeInteger:
    case kVarTypeLong:
    case kVarTypeSingle:
    case kVarTypeDouble:
    case kVarTypeCurrency:
    case 17:
    case kVarTypeOSType:
    case kVarTypePtr:
        return true;
    case kVarTypeString:
    case kVarTypeCString:
    case kVarTypeWString:
    case kVarTypePString:
    case kVarTypeCFStringRef:
        break;
    default:
        return false;
    }
    // Adopt takes over the reference VariantToString returned, so both returns below release it.
    const string text = string::Adopt(VariantToString(value));
    if (text.Length() == 0) return false;
    return IsNumericString(text);
}

extern "C" OMBRIX_API stringStorage* StringStrVariant(VariantObject* value) { return VariantToString(value); }

extern "C" OMBRIX_API stringStorage* runCStr(VariantObject* value, int32_t)
{
    if (IsNull(value)) return nullptr;
    switch (VarType(value)) {
    // These types take the current decimal separator through CStrOfReal: where it is a comma, 2.5
    // becomes "2,5". All others get the same text as Str.
    case kVarTypeSingle:
    case kVarTypeDouble:
    case kVarTypeCurrency: {
        double number = 0;
        if (!ConvertObjectToDouble(value, &number)) return nullptr;
        const std::string text = CStrOfReal(number);
        // A separator outside ASCII has to change the label, or its bytes would be read as the
        // wrong encoding.
        return NewTextStorage(text, LabelOf(text));
    }
    default:
        return VariantToString(value);
    }
}

extern "C" OMBRIX_API stringStorage* RuntimeBinVariant(VariantObject* value)
{
    return RuntimeBinInt64(VariantToInt64(value));
}

extern "C" OMBRIX_API stringStorage* RuntimeOctVariant(VariantObject* value)
{
    return RuntimeOctInt64(VariantToInt64(value));
}

// The type decides the width: Long and String are read as 64 bits, Integer as 32, which includes
// boxed UInt32 values since VarType reports them as Integer. Everything else, nil and Double among
// them, gives nil, whereas Bin and Oct convert any variant.
extern "C" OMBRIX_API stringStorage* RuntimeHexVariant(VariantObject* value)
{
    switch (VarType(value)) {
    case kVarTypeLong:
    case kVarTypeString:
        return RuntimeHexInt64(VariantToInt64(value));
    case kVarTypeInteger:
        return RuntimeHex(VariantToInt32(value));
    default:
        return nullptr;
    }
}
