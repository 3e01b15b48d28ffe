// The encodings of fonts, of the system and of the keyboard.
#include "platform/encoding/ScriptInfo.h"
#include "text/TextEncoding.h"
#include "core/util/TextRoutines.h"

namespace {

// Remembers the last font looked up, one entry only.
struct FontCache {
    string name;
    uint32_t encoding = kEncodingASCII;
};

bool StartsWithNoCase(const string& s, const char* prefix, long n)
{
    return s.Length() >= n && ustrcmpi(s.CString(), n, prefix, n) == 0;
}

} // namespace

uint32_t GetEncodingFromFont(const string& name)
{
    static FontCache cache;
    // Compares storage pointers, not text, so an equal name in another storage is looked up again.
    // The cached string keeps its storage referenced, so that address cannot be reused for a
    // different name.
    if (cache.name.Storage() == name.Storage()) return cache.encoding;
    const long length = name.Length() > 255 ? 255 : name.Length();
    uint32_t encoding = platform::encoding::UpgradeScriptInfoToTextEncoding(name.CString(), size_t(length));
    // Reached only when the platform does not know the font. This is a prefix test, so "System
    // Bold" also gets the application's encoding.
    if (encoding == kEncodingUnknown &&
        (StartsWithNoCase(name, "System", 6) || StartsWithNoCase(name, "SmallSystem", 11)))
        encoding = platform::encoding::GetApplicationTextEncoding();
    cache.name = name;
    cache.encoding = encoding;
    return encoding;
}

uint32_t GetSystemEncoding()
{
    static uint32_t sSystemEnc = kEncodingUnknown;
    // kEncodingUnknown doubles as "not looked up yet", so an unknown result is not kept and the
    // next call asks again.
    if (sSystemEnc == kEncodingUnknown) {
        sSystemEnc = GetEncodingFromFont(string("System"));
        if (sSystemEnc == kEncodingUnknown) sSystemEnc = platform::encoding::GetApplicationTextEncoding();
    }
    return sSystemEnc;
}

uint32_t GetKeyboardEncoding()
{
    static uint32_t sKeyboardEnc = kEncodingUnknown;
    if (sKeyboardEnc == kEncodingUnknown) sKeyboardEnc = GetSystemEncoding();
    return sKeyboardEnc;
}

string ConvertToSystemEncoding(const string& s)
{
    // Looked up once for the process. If the result is unknown it stays so, and ConvertEncoding
    // then returns s itself.
    static const uint32_t system = GetEncodingFromFont(string("System"));
    return ConvertEncoding(s, system);
}
