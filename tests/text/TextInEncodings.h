// Helpers for tests of the string built-ins: texts written in UTF-8 and
// brought into the encoding under test, entry-point results adopted as
// strings, and a scope that restores the system script and current font.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/carbon/ScriptManager.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace texttest {

constexpr uint32_t kMacRoman = 0x0;
constexpr uint32_t kMacJapanese = 0x1;
constexpr uint32_t kShiftJIS = 0xA01;
constexpr uint32_t kLatin1 = 0x201;

inline std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

inline string Labelled(const std::string& bytes, uint32_t encoding)
{
    return string::FromBytes(bytes.data(), bytes.size(), encoding);
}

// The UTF-8 text converted to the encoding (ASCII text is relabelled).
inline string In(const char* utf8, uint32_t encoding)
{
    string s = Labelled(utf8, kEncodingUTF8);
    if (encoding == kEncodingASCII) {
        s.SetEncoding(kEncodingASCII);
        return s;
    }
    string converted = ConvertEncoding(s, encoding);
    EXPECT_TRUE(std::strlen(utf8) == 0 || converted.Length() > 0) << utf8 << " in " << std::hex << encoding;
    return converted;
}

// Back to UTF-8 for messages and comparisons.
inline std::string Utf8(const string& s)
{
    if (s.Length() == 0) return "";
    if (s.Encoding() == kEncodingUTF8 || s.Encoding() == kEncodingASCII || s.Encoding() == kEncodingUnknown)
        return Bytes(s);
    return Bytes(ConvertEncoding(s, kEncodingUTF8));
}

// Takes over the reference an entry point returned.
inline string Take(stringStorage* s) { return string::Adopt(s); }

struct NamedEncoding {
    const char* name;
    uint32_t encoding;
};

// The encodings the built-ins are run over.
inline const std::vector<NamedEncoding>& AllEncodings()
{
    static const std::vector<NamedEncoding> kAll = {
        {"ASCII", kEncodingASCII}, {"MacRoman", kMacRoman},   {"UTF-8", kEncodingUTF8},
        {"UTF-16", kEncodingUTF16}, {"Shift-JIS", kShiftJIS},
    };
    return kAll;
}

// Restores the system script and the current font when a test ends.
class ScriptScope {
public:
    ScriptScope()
        : mScript(platform::carbon::SystemScript()), mFont(platform::carbon::CurrentFontName())
    {
    }
    ~ScriptScope()
    {
        platform::carbon::SetSystemScript(mScript);
        platform::carbon::SetCurrentFontName(mFont.c_str());
    }
    ScriptScope(const ScriptScope&) = delete;
    ScriptScope& operator=(const ScriptScope&) = delete;

private:
    platform::carbon::ScriptCode mScript;
    std::string mFont;
};

} // namespace texttest
