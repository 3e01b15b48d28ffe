// Arbitrary texts through Val (with and without the syntax check), CDbl,
// CLong, IsNumeric and _NumericType. Val's result must agree with the value
// its scan reports, and nothing may read outside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/numerics/DecimalConversion.h"
#include "values/numbers/TextToNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size heap copy, so that a read past the end is caught.
    char* bytes = static_cast<char*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(bytes, data, size);
    std::string_view text(bytes, size);

    unsigned char error = 2;
    double checked = ValOfText(text, &error);
    if (error > 1) std::abort();
    double plain = ValOfText(text, nullptr);
    if (std::memcmp(&checked, &plain, sizeof plain) != 0 && !(checked != checked && plain != plain)) std::abort();

    platform::numerics::DecimalScan scan = platform::numerics::ScanDecimal(text);
    if (scan.consumed > size) std::abort();
    if (scan.consumed == 0 && scan.value != 0) std::abort();

    CDblOfText(text, ",", ".");
    CDblOfText(text, ".", ",");
    CDblOfText(text, "\xE2\x80\xAF", ",");
    CLongOfText(text);
    IsNumericText(text, ",", ".");
    int32_t type = TypeOfNumericText(text);
    if (type < 0 || type > 2) std::abort();
    std::free(bytes);
    return 0;
}
