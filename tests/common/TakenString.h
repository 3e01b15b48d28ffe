// An answered string taken into a std::string, for tests.
#pragma once

#include <ombrix/strings.h>

#include <string>

namespace test_support {

// The bytes of a string the caller owns, whose reference this lets go of;
// empty for nil.
inline std::string Take(stringStorage* s)
{
    std::string text = s ? std::string(StringToCString(s), s->length) : std::string();
    RuntimeUnlockString(s);
    return text;
}

} // namespace test_support
