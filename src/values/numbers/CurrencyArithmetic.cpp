// Currency products and quotients. Both go through a 128-bit intermediate,
// so any result that fits in 64 bits is exact; one that does not keeps its
// low 64 bits.
#include <ombrix/numbers.h>

#include <cstdlib>

namespace {

constexpr __int128 kScale = 10000;

Currency Narrow(__int128 value) { return static_cast<Currency>(static_cast<unsigned __int128>(value)); }

} // namespace

Currency RuntimeMulCurrency(Currency a, Currency b) { return Narrow(__int128(a) * b / kScale); }

Currency RuntimeDivCurrency(Currency a, Currency b)
{
    if (b == 0) return static_cast<Currency>(std::rand()) * 10000;
    return Narrow(__int128(a) * kScale / b);
}
