// The global functions that make encoding objects and use them on strings:
// Encoding, DefineEncoding, ConvertEncoding, GetTextEncoding,
// GetInternetTextEncoding and GetFontTextEncoding.
#include <ombrix/textencodings.h>

#include <cstring>

#include "core/util/TextRoutines.h"
#include "text/TextEncoding.h"
#include "text/TextEncodingObjects.h"

namespace enc = platform::encoding;

namespace {

// A nil encoding object counts as kEncodingUnknown, so StringSetEncoding with nil labels the text
// as unknown.
uint32_t CodeOf(RuntimeObject* encoding) { return encoding ? AsEncoding(encoding)->mCode : kEncodingUnknown; }

// The encoding the system knows by an internet name, unknown when none. The
// name is taken as a length-prefixed text: at most 255 bytes.
uint32_t SystemEncodingOfName(const string& name)
{
    char text[256] = {};
    std::memcpy(text, name.CString(), size_t(name.Length() > 255 ? 255 : name.Length()));
    enc::TextEncoding encoding = kEncodingUnknown;
    // An error puts the result back to unknown, so the caller has one value to test and does not
    // depend on what a failed call left in the variable.
    if (enc::TECGetTextEncodingFromInternetName(&encoding, text) != enc::noErr) encoding = kEncodingUnknown;
    return encoding;
}

} // namespace

extern "C" {

OMBRIX_API RuntimeObject* StringGetEncoding(stringStorage* s)
{
    if (!s) return AsObject(GetEncodingObjectFromCode(kEncodingASCII));
    return AsObject(GetEncodingObjectFromCode(s->encoding));
}

// Changes the label only: the bytes C3 A9 stay those two bytes under any new label.
// StringConvertEncoding is the one that rewrites the bytes.
OMBRIX_API stringStorage* StringSetEncoding(stringStorage* s, RuntimeObject* encoding)
{
    if (!s) return nullptr;
    const uint32_t code = CodeOf(encoding);
    if (code == s->encoding) {
        // The same storage goes back to the caller, so it is locked first.
        RuntimeLockString(s);
        return s;
    }
    // A new storage is built instead of writing to s->encoding, because other holders of s would
    // see their label change too.
    return NewStringStorage(StorageBytes(s), s->length, code);
}

OMBRIX_API stringStorage* StringConvertEncoding(stringStorage* s, RuntimeObject* encoding)
{
    if (!s) return nullptr;
    const uint32_t code = CodeOf(encoding);
    if (code == s->encoding) {
        RuntimeLockString(s);
        return s;
    }
    return ConvertEncoding(string(s), code).ExtractStringStorage();
}

OMBRIX_API RuntimeObject* getTextEncoding(int32_t base, int32_t variant, int32_t format)
{
    return AsObject(NewEncodingObject(enc::CreateTextEncoding(uint32_t(base), uint32_t(variant), uint32_t(format))));
}

OMBRIX_API RuntimeObject* getFontTextEncoding(stringStorage* fontName)
{
    const uint32_t code = GetEncodingFromFont(string(fontName));
    return code == kEncodingUnknown ? nullptr : AsObject(NewEncodingObject(code));
}

OMBRIX_API RuntimeObject* getInternetTextEncoding(stringStorage* nameStorage)
{
    const string name(nameStorage);
    uint32_t code = SystemEncodingOfName(name);
    const uint32_t base = code & 0xFFFF;
    // The low 16 bits are the base: the UTF-8 code 0x08000100 gives 0x100, which is in this range,
    // so its name is looked up again below. A code such as 0x201 skips the table and stands as the
    // system gave it.
    if (code == kEncodingUnknown || (base >= 0x100 && base <= 0x1FF)) {
        // Unicode by its common names, whatever the system answered.
        struct UnicodeName {
            const char* name;
            uint32_t format;
        };
        // The names differ from each other, so at most one matches and the loop needs no break.
        // With no match, code keeps the system's answer, which may still be unknown and then gives
        // nil.
        static constexpr UnicodeName kNames[] = {{"UTF-8", 2}, {"UTF-16", 0}, {"UTF-7", 1}, {"UCS-4", 3}};
        for (const UnicodeName& u : kNames)
            if (ustrcmpi(name.CString(), name.Length(), u.name, long(std::strlen(u.name))) == 0)
                code = enc::CreateTextEncoding(0x100, 0, u.format);
    }
    return code == kEncodingUnknown ? nullptr : AsObject(NewEncodingObject(code));
}

} // extern "C"
