/*
 * Reads numbers from the bytes of a text and judges whether a text is numeric. ValOfText is the
 * centre for floating-point results: radix prefixes go to the integer readers and everything else
 * to the decimal scanner, while HasNumericSyntax decides only the error flag. CDblOfText and
 * IsNumericText normalise the separators first and then call it. CLongOfText and TypeOfNumericText
 * scan the digits themselves, sharing RadixOf and DigitValue with each other. No state is kept
 * between calls, and locale separators come from the caller.
 */
#include "values/numbers/TextToNumber.h"

#include "platform/numerics/DecimalConversion.h"
#include "text/StringUtils.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a character as a digit of any base up to 16, or -1.
int DigitValue(char c)
{
    // The base is not known here, so callers must also compare the result with it: '8' gives 8
    // even when octal digits are being read.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Changes ASCII letters only and ignores the C locale, so the bytes of multi-byte characters pass
// through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The base that the character after '&' selects, or 0.
int RadixOf(char selector)
{
    switch (Lower(selector)) {
    case 'h': return 16;
    case 'o': return 8;
    case 'b': return 2;
    default: return 0;
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsNaNOrInfWord(std::string_view word) { return EqualsIgnoringCase(word, "nan") || EqualsIgnoringCase(word, "inf"); }

} // namespace

std::string ReplaceAllBytes(std::string_view text, std::string_view what, std::string_view with)
{
    // An empty pattern matches at every position without moving forward, so the loop below would
    // never end. Callers can pass an empty separator.
    if (what.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        // The search resumes after the match in the source text, so inserted text is never
        // searched: replacing "aa" by "b" in "aaa" gives "ba".
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

bool HasNumericSyntax(std::string_view text)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    if (i == n) return false;
    // Digits on both sides of the point are counted together, so "5." and ".5" each pass with one
    // digit.
    int mantissaDigits = 0;
    bool point = false;
    char first = text[i];
    // The first character is tested apart from the loop below, which accepts commas, so that a
    // text such as ",5" is refused.
    if (IsDigit(first)) {
        ++mantissaDigits;
    } else if (first == '.') {
        point = true;
    } else if (first != '+' && first != '-') {
        return false;
    }
    ++i;
    if (!point) {
        for (; i < n && (IsDigit(text[i]) || text[i] == ','); ++i)
            if (IsDigit(text[i])) ++mantissaDigits;
        if (i < n && text[i] == '.') {
            point = true;
            ++i;
        }
    }
    if (point)
        for (; i < n && IsDigit(text[i]); ++i) ++mantissaDigits;
    // A lone sign or point, or a mantissa of commas alone, is no number.
    if (mantissaDigits == 0) return false;
    if (i == n) return true;
    // Whatever follows the mantissa must be an exponent, so "1.2,3" fails here: commas are
    // accepted only before the point.
    char letter = Lower(text[i]);
    if (letter != 'e' && letter != 'd') return false;
    if (++i == n) return false; // the exponent letter must not end the text
    if (text[i] == '+' || text[i] == '-') ++i;
    for (; i < n; ++i)
        if (!IsDigit(text[i]) && !IsBlank(text[i])) return false;
    return true;
}

double ValOfText(std::string_view text, unsigned char* error)
{
    if (text.empty()) {
        if (error) *error = 1;
        return 0;
    }
    // A lone "&" skips this branch and then fails the syntax check below.
    if (text.size() > 1 && text[0] == '&') {
        int base = RadixOf(text[1]);
        if (base == 0) {
            if (error) *error = 1;
            return 0;
        }
        const char* digits = text.data() + 2;
        const long count = static_cast<long>(text.size() - 2);
        bool bad = false;
        uint32_t bits = base == 16 ? HexVal(digits, count, &bad)
                        : base == 8 ? OctVal(digits, count, &bad)
                                    : BinVal(digits, count, &bad);
        if (error) *error = bad ? 1 : 0;
        // The 32 bits are read as signed, so "&hFFFFFFFF" gives -1 and not 4294967295.
        return static_cast<int32_t>(bits);
    }
    double value = platform::numerics::ScanDecimal(text).value;
    // The value and the error flag are found independently: "12abc" yields 12 with the error set
    // to 1.
    if (error) *error = HasNumericSyntax(text) ? 0 : 1;
    return value;
}

double CDblOfText(std::string_view text, std::string_view thousands, std::string_view decimal)
{
    if (text.empty()) return 0;
    // Thousands separators must go first. With "." for thousands and "," for decimals, "1.234,5"
    // becomes "1234,5" and then "1234.5"; in the other order the new point would be removed too.
    std::string normalised = ReplaceAllBytes(text, thousands, "");
    normalised = ReplaceAllBytes(normalised, decimal, ".");
    return ValOfText(normalised, nullptr);
}

int64_t CLongOfText(std::string_view text)
{
    if (text.empty()) return 0;
    size_t at = 0;
    int base = 10;
    bool negative = false;
    // A prefix and a sign exclude each other, so "-&h10" stops at the "&" and gives 0.
    if (text[0] == '&') {
        if (text.size() == 1) return 0;
        base = RadixOf(text[1]);
        if (base == 0) return 0;
        at = 2;
    } else if (text[0] == '-') {
        negative = true;
        at = 1;
    }
    uint64_t value = 0;
    for (; at < text.size(); ++at) {
        int digit = DigitValue(text[at]);
        if (digit < 0 || digit >= base) break;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    // Negating in unsigned arithmetic lets the lowest Int64 through: "-9223372036854775808"
    // accumulates 2^63, whose negation modulo 2^64 is again 2^63, the bit pattern of that value.
    return static_cast<int64_t>(negative ? 0 - value : value);
}

bool IsNumericText(std::string_view text, std::string_view thousands, std::string_view decimal)
{
    if (text.empty()) return false;
    if (text.size() == 3 && IsNaNOrInfWord(text)) return true;
    // Accepts forms such as "nan(123)". The size is tested first, so the indexes up to 7 exist.
    if (text.size() == 8 && IsNaNOrInfWord(text.substr(0, 3)) && text[3] == '(' && IsDigit(text[4]) &&
        IsDigit(text[5]) && IsDigit(text[6]) && text[7] == ')')
        return true;
    // Must come before the removal below, which would turn ",5" into "5". Without the empty test,
    // an empty separator would match every text and refuse it.
    if (!thousands.empty() && EqualsIgnoringCase(text.substr(0, thousands.size()), thousands)) return false;
    std::string normalised = ReplaceAllBytes(text, thousands, "");
    normalised = ReplaceAllBytes(normalised, decimal, ".");
    unsigned char error = 0;
    ValOfText(normalised, &error);
    return error == 0;
}

int32_t TypeOfNumericText(std::string_view text)
{
    if (text.empty()) return 0;
    if (text[0] == '&') {
        if (text.size() < 2) return 0;
        int base = RadixOf(text[1]);
        if (base == 0) return 0;
        for (size_t i = 2; i < text.size(); ++i) {
            int digit = DigitValue(text[i]);
            if (digit < 0 || digit >= base) return 0;
        }
        // The size limit further down applies to decimal digits only, so a radix literal of any
        // length counts as an integer.
        return 1;
    }
    size_t i = 0;
    const size_t n = text.size();
    size_t intStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    std::string_view integerDigits = text.substr(intStart, i - intStart);
    bool point = false, exponent = false;
    size_t fractionDigits = 0;
    if (i < n && text[i] == '.') {
        point = true;
        for (++i; i < n && IsDigit(text[i]); ++i) ++fractionDigits;
    }
    // Refuses "." and "e5", while ".5" and "5." go on and are classed as floating-point.
    if (integerDigits.empty() && fractionDigits == 0) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        exponent = true;
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        while (i < n && IsDigit(text[i])) ++i;
    }
    // Any byte left over rules the text out, so "1.2.3" and "-5" both give 0.
    if (i != n) return 0;
    if (point || exponent) return 2;
    // Above 2147483647: compare the digits without leading zeros.
    size_t firstSignificant = integerDigits.find_first_not_of('0');
    // A text of zeros alone has no significant digit; substr would throw for that position.
    if (firstSignificant == std::string_view::npos) return 1;
    std::string_view significant = integerDigits.substr(firstSignificant);
    // Digit strings of equal length compare in numeric order, so "2147483648" gives 2 while
    // "0002147483647" gives 1.
    if (significant.size() > 10 || (significant.size() == 10 && significant > "2147483647")) return 2;
    return 1;
}
