// Arbitrary values and format patterns through Format and the Str engines.
// The first 8 bytes are the value, the rest the pattern; each pattern runs
// as plain bytes and as UTF-8 with two sets of separators.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "values/numbers/FormatNumber.h"
#include "values/numbers/NumberToText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    size_t length = size - 8;
    char* bytes = static_cast<char*>(std::malloc(length ? length : 1));
    if (length) std::memcpy(bytes, data + 8, length);
    std::string_view format(bytes, length);

    FormatNumber(value, format, false, ",", ".");
    FormatNumber(value, format, true, "\xE2\x80\xAF", ",");
    for (int sign = -1; sign <= 1; ++sign) {
        std::string_view section = GetProperFormat(sign, format);
        if (section.data() < format.data() && section != "-#.000000E+") std::abort();
    }
    DoubleToString(value, -1, 7);
    DoubleToString(value, 0, 17);
    DoubleToString(value, 1, length % 40);
    StandardNumToStr(value, 0, static_cast<int>(length % 40));
    std::free(bytes);
    return 0;
}
