// The TextEncoding class: its members, and the one shared object per
// encoding value.
#include <ombrix/textencodings.h>

#include <cstddef>
#include <cstring>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/util/IntMap.h"
#include "text/EncodingsCatalogue.h"
#include "text/TextEncoding.h"
#include "text/TextEncodingObjects.h"
#include "text/UTF8.h"

extern "C" OMBRIX_API const int32_t kTextEncodingInstanceSize = int32_t(sizeof(TextEncodingObject));

namespace enc = platform::encoding;

namespace {

// Takes a base with the format already removed. UTF-8 (base 0x100, format 2) therefore passes
// here, although its full code fails IsPlainUnicodeEncoding.
bool IsUnicodeBase(uint32_t base) { return base >= 0x100 && base <= 0x1FF; }

// The shared objects, made on first use. The map holds each object's
// creation reference for the rest of the process, so it is never destroyed.
IntMap<TextEncodingObject*>& EncodingObjects()
{
    static auto* sObjects = new IntMap<TextEncodingObject*>;
    return *sObjects;
}

// mCodeValid decides where the parts come from: decoded from mCode when set, otherwise read from
// the separately stored fields. FormatOf and the variant getter follow the same rule.
uint32_t BaseOf(const TextEncodingObject* o) { return o->mCodeValid ? enc::GetTextEncodingBase(o->mCode) : uint32_t(o->mBase); }
uint32_t FormatOf(const TextEncodingObject* o)
{
    return o->mCodeValid ? enc::GetTextEncodingFormat(o->mCode) : uint32_t(o->mFormat);
}

ParamRow sChrParams[] = {{.name = "codePoint", .parameterType = &integerType}};
// Naming the class in this static row would call TextEncodingClass during static initialisation,
// so the type is left open until the class is defined.
ParamRow sEqualsParams[] = {{.name = "otherEncoding"}};  // the class itself, filled in by prepare

MethodRow sTextEncodingMethods[] = {
    {.name = "Chr", .returnType = &stringType, OX_PARAMS(sChrParams), .method = OX_IMPL(TextEncodingChr), .flags = 0x4},
    {.name = "Equals", .returnType = &booleanType, OX_PARAMS(sEqualsParams), .method = OX_IMPL(TextEncodingEquals),
     .flags = 0x4},
};

PropertyRow sTextEncodingProperties[] = {
    {.flags = 0x4, .name = "base", .type = &integerType, OX_GETTER(textEncodingBaseGetter)},
    {.flags = 0x4, .name = "variant", .type = &integerType, OX_GETTER(textEncodingVariantGetter)},
    {.flags = 0x4, .name = "format", .type = &integerType, OX_GETTER(textEncodingFormatGetter)},
    {.flags = 0x4, .name = "internetName", .type = &stringType, OX_GETTER(textEncodingInternetName)},
    {.flags = 0x4, .name = "code", .type = &integerType, OX_READONLY_FIELD(intGetter, TextEncodingObject, mCode)},
};

} // namespace

ObjectDefinition* TextEncodingClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "TextEncoding",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(TextEncodingObject),
                                     .methods = sTextEncodingMethods,
                                     .properties = sTextEncodingProperties,
                                     .prepare = [] { sEqualsParams[0].parameterType = TextEncodingClass(); },
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

// Makes an object outside the shared map, carrying only its creation reference. Setting mCodeValid
// makes the getters decode mCode, so the separate base, variant and format fields need no values.
TextEncodingObject* NewEncodingObject(uint32_t code)
{
    RuntimeObject* object = CreateInstance(TextEncodingClass());
    if (!object) return nullptr;
    TextEncodingObject* encoding = AsEncoding(object);
    encoding->mCodeValid = 1;
    encoding->mCode = code;
    return encoding;
}

TextEncodingObject* GetEncodingObjectFromCode(uint32_t code)
{
    // The unknown encoding is represented by nil; GetEncodingFromTEObject turns nil back into
    // kEncodingUnknown.
    if (code == kEncodingUnknown) return nullptr;
    TextEncodingObject* encoding = nullptr;
    if (!EncodingObjects().GetEntry(IntMapKey(code), encoding)) {
        encoding = NewEncodingObject(code);
        // A failed creation is not entered in the map, so the next request for this code tries
        // again.
        if (!encoding) return nullptr;
        EncodingObjects().AddEntry(IntMapKey(code), encoding);
    }
    // This reference belongs to the caller and comes on top of the one the map keeps. A caller
    // that releases it leaves the shared object alive.
    RuntimeLockObject(AsObject(encoding));
    return encoding;
}

extern "C" {

OMBRIX_API int32_t textEncodingBaseGetter(RuntimeObject* object, intptr_t)
{
    return object ? int32_t(BaseOf(AsEncoding(object))) : 0;
}

OMBRIX_API int32_t textEncodingVariantGetter(RuntimeObject* object, intptr_t)
{
    if (!object) return 0;
    const TextEncodingObject* o = AsEncoding(object);
    return o->mCodeValid ? int32_t(enc::GetTextEncodingVariant(o->mCode)) : o->mVariant;
}

OMBRIX_API int32_t textEncodingFormatGetter(RuntimeObject* object, intptr_t)
{
    return object ? int32_t(FormatOf(AsEncoding(object))) : 0;
}

// Tries three sources in order: the system's name for the code, a fixed name for Unicode bases,
// then the catalogue entry of the object. Answers nil when none applies.
OMBRIX_API stringStorage* textEncodingInternetName(RuntimeObject* object, intptr_t)
{
    if (!object) return nullptr;
    const TextEncodingObject* o = AsEncoding(object);
    char name[256] = {};
    const char* answer = nullptr;
    // Success with an empty name counts as no answer and moves on to the next source.
    if (enc::TECGetTextEncodingInternetName(o->mCode, name, sizeof name) == enc::noErr && name[0]) {
        answer = name;
    } else if (IsUnicodeBase(BaseOf(o))) {
        // Indexed by format, so format 2 gives "UTF-8". A Unicode base with a format above 3 gets
        // no name, and the catalogue is not consulted for it.
        static const char* const kByFormat[] = {"UTF-16", "UTF-7", "UTF-8", "UCS-4"};
        const uint32_t format = FormatOf(o);
        if (format < 4) answer = kByFormat[format];
    } else if (o->mEncodingsIndex != 0) {
        answer = MappedInternetName(o->mEncodingsIndex);
    }
    return answer ? StringFromCString(answer) : nullptr;
}

OMBRIX_API stringStorage* TextEncodingChr(RuntimeObject* object, int32_t codePoint)
{
    if (!object) return nullptr;
    const TextEncodingObject* o = AsEncoding(object);
    const auto value = static_cast<uint32_t>(codePoint);
    // Outside Unicode the number is taken as the character's code in that encoding, not as a
    // Unicode code point.
    if (!IsUnicodeBase(BaseOf(o))) {
        unsigned char bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
        // Leading zero bytes are dropped, high byte first: 0x8140 gives the two bytes 81 40 and
        // 0x41 gives one. Stopping at index 3 keeps the last byte, so 0 gives a single zero byte
        // instead of an empty string.
        int first = 0;
        while (first < 3 && bytes[first] == 0) ++first;
        return NewStringStorage(bytes + first, size_t(4 - first), o->mCode);
    }
    // The format picks the byte form; in each case the result carries the object's own code as its
    // label.
    switch (FormatOf(o)) {
    case 3: {
        // UTF-32 in host order.
        return NewStringStorage(&value, 4, o->mCode);
    }
    case 2: {
        char bytes[5];
        const int n = UTF8Encode(value, bytes);
        return NewStringStorage(bytes, size_t(n), o->mCode);
    }
    case 0: {
        // Above U+FFFF a surrogate pair, so the character stays whole.
        string units = UnicodeChar(value, kEncodingUTF16);
        // Changes the label to the object's own code after the units were built as UTF-16: 0x1F600
        // stays the pair D83D DE00.
        units.SetEncoding(o->mCode);
        return units.ExtractStringStorage();
    }
    default: return UnicodeChar(value, o->mCode).ExtractStringStorage();
    }
}

// Two nils are equal, and nil never equals an object. Otherwise the codes are compared, so
// separate objects made by NewEncodingObject for one code are equal too.
OMBRIX_API bool TextEncodingEquals(RuntimeObject* a, RuntimeObject* b)
{
    if (a == b) return true;
    if (!a || !b) return false;
    return AsEncoding(a)->mCode == AsEncoding(b)->mCode;
}

OMBRIX_API uint32_t GetEncodingFromTEObject(RuntimeObject* object)
{
    return object ? AsEncoding(object)->mCode : kEncodingUnknown;
}

// Checks the bytes by converting them from the encoding to itself and comparing the result with
// the input. The label on data plays no part; a nil object or nil data counts as valid.
OMBRIX_API bool TextEncodingIsValidData(RuntimeObject* object, stringStorage* data)
{
    if (!object || !data) return true;
    const uint32_t code = AsEncoding(object)->mCode;
    // An invalid unit comes back as "?", so a stray byte FF in UTF-8 no longer matches. Adopt
    // takes over the one reference the conversion returns.
    const string converted = string::Adopt(ConvertTextUnix(data, code, code));
    // A failed conversion gives an empty string, so non-empty data is then reported as not valid.
    // Testing the length first keeps memcmp within both buffers.
    return converted.Length() == long(data->length) &&
           std::memcmp(converted.CString(), StorageBytes(data), data->length) == 0;
}

} // extern "C"
