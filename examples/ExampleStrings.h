// Strings between an example and the entry points: a string made for one
// call, and an answered string taken into a std::string.
#pragma once

#include <ombrix/strings.h>

#include <string>

namespace example {

// A string for one call, released when the statement ends.
struct Text {
    explicit Text(const std::string& text) : s(RuntimeGetStructureContents(text.data(), long(text.size()))) {}
    ~Text() { RuntimeUnlockString(s); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator stringStorage*() const { return s; }
    stringStorage* s;
};

// The bytes of an answered string, whose reference this lets go of; empty for nil.
inline std::string Take(stringStorage* s)
{
    std::string text = s ? std::string(StringToCString(s), s->length) : std::string();
    RuntimeUnlockString(s);
    return text;
}

} // namespace example
