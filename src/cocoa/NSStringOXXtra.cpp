/*
 * Converts text in both directions through UTF-8 bytes with an explicit length, so a zero byte
 * inside the text does not cut it short.
 */
#include "cocoa/NSStringOXXtra.h"


std::string UTF8Bytes(const string& text)
{
    // Names are mostly ASCII, which is UTF-8 already.
    if (text.Encoding() == kEncodingUTF8 || text.ContainsOnlyASCII()) return std::string(text.CString(), size_t(text.Length()));
    const string utf8 = text.GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

platform::objc::String* StringWithOXString(const string& text)
{
    platform::objc::String* result = platform::objc::String::FromUTF8(UTF8Bytes(text));
    // The pool takes over the new string's reference; a caller that keeps it must retain it.
    if (result) result->autorelease();
    return result;
}

string OXString(const platform::objc::String* text)
{
    if (!text) return string();
    const std::string_view bytes = text->Text();
    return string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF8);
}
