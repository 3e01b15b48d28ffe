// Comparison of floating-point values by their distance in units in the last
// place: the bit patterns are mapped onto one monotonic integer line (both
// zeros at 0) and their difference is compared with maxUlps.
#include <ombrix/numbers.h>

#include <cstring>

#include "core/util/Assert.h"

namespace {

constexpr const char* kSource = "Common/RuntimeNumericFoundation";
constexpr const char* kCondition = "maxUlps > 0 and maxUlps < 4 * 1024 * 1024";

void CheckMaxUlps(int32_t maxUlps, long line)
{
    if (maxUlps > 0 && maxUlps < 4 * 1024 * 1024) return;
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, line, kCondition, nullptr);
}

// Signed, Unsigned: the integer types of the pattern's width.
template <typename Signed, typename Unsigned, typename Real>
bool AlmostEquals(Real a, Real b, int32_t maxUlps)
{
    constexpr Unsigned kSignBit = Unsigned(1) << (sizeof(Unsigned) * 8 - 1);
    auto mapped = [](Real x) {
        Unsigned bits;
        std::memcpy(&bits, &x, sizeof bits);
        if (static_cast<Signed>(bits) < 0) bits = kSignBit - bits;
        return bits;
    };
    Unsigned difference = mapped(a) - mapped(b);
    if (static_cast<Signed>(difference) < 0) difference = Unsigned(0) - difference;
    return static_cast<Signed>(difference) <= maxUlps;
}

} // namespace

bool RuntimeDoubleAlmostEquals(double a, double b, int32_t maxUlps)
{
    CheckMaxUlps(maxUlps, 427);
    return AlmostEquals<int64_t, uint64_t>(a, b, maxUlps);
}

bool RuntimeSingleAlmostEquals(float a, float b, int32_t maxUlps)
{
    CheckMaxUlps(maxUlps, 393);
    return AlmostEquals<int32_t, uint32_t>(a, b, maxUlps);
}
