/*
 * Formats a number by first turning it into plain decimal text and then walking the format
 * section, letting each placeholder pick its digit from that text by position. GetProperFormat
 * chooses the section by sign, and Scan counts its placeholders beforehand, because the number of
 * fraction places sets the rounding and the number of integer places sets the alignment. The walk
 * must read escapes, the point and the exponent letter as Scan did, or the digit positions shift.
 * The sign is taken off the value early and appears only where the section asks for it.
 */
#include "values/numbers/FormatNumber.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "values/numbers/DigitSeparators.h"
#include "values/numbers/NumberToText.h"

namespace {

constexpr std::string_view kScientificName = "Scientific";
constexpr std::string_view kScientific = "-#.000000E+";

// Bytes of the escaped character at `at`: the whole UTF-8 sequence for UTF-8
// text, one byte otherwise; never past the end.
size_t EscapedLength(std::string_view s, size_t at, bool utf8)
{
    if (at >= s.size()) return 0;
    size_t n = 1;
    // A byte of 0xC0 or more starts a multi-byte UTF-8 sequence; the bytes of the form 10xxxxxx
    // after it belong to it, up to four bytes in total.
    if (utf8 && static_cast<unsigned char>(s[at]) >= 0xC0) {
        while (at + n < s.size() && n < 4 && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
    }
    return n;
}

// What one pass over the section finds.
struct SectionLayout {
    int integerPlaces = 0;  // I
    int fractionPlaces = 0; // F
    bool point = false;
    bool percent = false;
    bool grouping = false;
    bool scientific = false;
};

SectionLayout Scan(std::string_view section)
{
    SectionLayout layout;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '\\') {
            ++i;
        } else if (c == '#' || c == '0') {
            // Placeholders after the exponent letter are not counted, since they stand for no
            // mantissa digit: "0.00E+00" has one integer and two fraction places.
            if (!layout.scientific) ++(layout.point ? layout.fractionPlaces : layout.integerPlaces);
        } else if (c == '.') {
            layout.point = true;
        } else if (c == '%') {
            layout.percent = true;
        } else if (c == ',') {
            layout.grouping = true;
        } else if (c == 'e' || c == 'E') {
            layout.scientific = true;
        }
    }
    return layout;
}

} // namespace

std::string_view GetProperFormat(int sign, std::string_view format)
{
    if (format.size() == kScientificName.size() && strncasecmp(format.data(), kScientificName.data(), format.size()) == 0)
        return kScientific;
    size_t breaks[2];
    int found = 0;
    for (size_t i = 0; i < format.size() && found < 2; ++i) {
        if (format[i] == '\\')
            ++i;
        else if (format[i] == ';')
            breaks[found++] = i;
    }
    if (found == 0) return format;
    std::string_view positive = format.substr(0, breaks[0]);
    if (sign > 0) return positive;
    // Zero falls back to the first section unless there is a third. With "0;(0);\z", 5 uses "0",
    // -5 uses "(0)" and 0 uses "\z"; with "0;(0)", 0 uses "0".
    if (sign == 0) return found == 2 ? format.substr(breaks[1] + 1) : positive;
    if (found == 2) return format.substr(breaks[0] + 1, breaks[1] - breaks[0] - 1);
    return format.substr(breaks[0] + 1);
}

int CharInStr(int start, std::string_view s, int ch)
{
    if (start < 0) start = 0;
    if (s.empty() || static_cast<size_t>(start) >= s.size()) return -1;
    size_t at = s.find(static_cast<char>(ch), static_cast<size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string FormatNumber(double value, std::string_view format, bool utf8, std::string_view thousands,
                         std::string_view decimal)
{
    int sign = 1;
    bool negative = false;
    if (value == 0) {
        sign = 0;
    } else if (value < 0) {
        sign = -1;
        // From here on the value is a magnitude. The sign is written for '-' or '+' in the section
        // and not otherwise, so -5 under "(0)" gives "(5)".
        value = -value;
        negative = true;
    }
    std::string_view section = GetProperFormat(sign, format);
    SectionLayout layout = Scan(section);
    const int I = layout.integerPlaces;
    const int F = layout.fractionPlaces;
    bool scientific = layout.scientific;

    if (layout.percent) value *= 100.0;
    // In floating style the count is of significant digits: one before the point and F after it.
    std::string n = scientific ? StandardNumToStr(value, kFloatingStyle, F + 1)
                               : StandardNumToStr(value, kFixedStyle, F);
    // The min covers a text without any non-blank character, where the search returns npos.
    n.erase(0, std::min(n.find_first_not_of(' '), n.size()));
    int e = CharInStr(0, n, 'e');

    // Trailing fraction zeros go, so that the placeholder decides about them: 1.5 at two places is
    // "1.50", cut to "1.5"; "0.##" then writes 1.5 and "0.00" writes 1.50. With F = 0 the zeros
    // are integer digits and must stay.
    if (F > 0) {
        if (!scientific || e < 0) {
            size_t end = n.find_last_not_of('0');
            n.erase(end == std::string::npos ? 0 : end + 1);
        } else {
            int from = e;
            while (from > 0 && n[static_cast<size_t>(from) - 1] == '0') --from;
            n.erase(static_cast<size_t>(from), static_cast<size_t>(e - from));
            e = from;
        }
    }
    if (e == -1) {
        e = static_cast<int>(n.size());
        // Text without an 'e', such as "NaN", has no exponent to write, so the section's exponent
        // letter is skipped later on.
        scientific = false;
    } else if (scientific) {
        if (n.back() == 'e')
            n += "+0";
        else if (n.back() == '+' || n.back() == '-')
            n += "0";
    }
    // E is the end of the mantissa in n and P its point, or E when there is none; digits are
    // looked up relative to these two.
    const int E = e;
    int P = CharInStr(0, n, '.');
    if (P < 0 || P > E) P = E;

    std::string out;
    bool inFraction = false;
    bool pointWritten = false;
    int k = 0;
    bool written = false;
    bool exponentDone = false;
    auto digitAt = [&](int j) { return n[static_cast<size_t>(j)]; };

    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
        case '\\': {
            size_t length = EscapedLength(section, i + 1, utf8);
            out.append(section.substr(i + 1, length));
            i += length;
            break;
        }
        case '#':
        case '0': {
            int j;
            bool separatorDue = false;
            if (inFraction) {
                j = P + 1 + k;
            } else if (k == 0 && P > I && !exponentDone) {
                // More integer digits than placeholders: the first placeholder
                // takes all the leading ones.
                int count = std::min(P - I + 1, P);
                // For 1234567 under "#,##0", P = 7 and I = 4, so the first placeholder writes four
                // digits, "1,234", and the other three go on with ",567".
                for (int m = 0; m < count; ++m) {
                    if (layout.grouping && m >= 1 && (P - m) % 3 == 0) out.append(thousands);
                    out += digitAt(m);
                }
                k = 1;
                written = true;
                break;
            } else {
                // Integer placeholders line up with the digits from the right. For 7 under "000",
                // j runs -2, -1, 0 and the result is "007"; '#' writes nothing for a negative j.
                // Requiring an earlier digit keeps 123 under "#,###" from starting with a
                // separator.
                j = P - (I - k);
                separatorDue = layout.grouping && written && (P - j) % 3 == 0;
            }
            if (!exponentDone) {
                if (j >= 0 && j < E) {
                    if (separatorDue) out.append(thousands);
                    out += digitAt(j);
                    written = true;
                } else if (c == '0') {
                    if (separatorDue) out.append(thousands);
                    out += '0';
                    written = true;
                }
            }
            ++k;
            break;
        }
        case '.':
            if (!pointWritten) {
                out.append(decimal);
                pointWritten = true;
                inFraction = true;
                // Fraction placeholders count from the point, not from the start of the section.
                k = 0;
            }
            break;
        case '+':
            if (negative)
                out += '-';
            else if (value > 0)
                out += '+';
            break;
        case '-':
            if (negative) out += '-';
            break;
        case '%':
        case '(':
        case ')': out += c; break;
        case 'E':
        case 'e':
            if (!scientific) break;
            out += c;
            {
                // The exponent is written whole here, so digit placeholders after it add nothing.
                // "E+" always shows its sign, "E-" drops a plus.
                std::string_view exponent = std::string_view(n).substr(static_cast<size_t>(E) + 1);
                char next = i + 1 < section.size() ? section[i + 1] : '\0';
                if (i + 1 >= section.size()) {
                    out.append(exponent);
                } else if (next == '+') {
                    if (exponent.empty() || (exponent[0] != '+' && exponent[0] != '-')) out += '+';
                    out.append(exponent);
                    // The sign character is consumed here; otherwise the loop would take it as a
                    // request for the value's own sign.
                    ++i;
                } else if (next == '-') {
                    out.append(!exponent.empty() && exponent[0] == '+' ? exponent.substr(1) : exponent);
                    ++i;
                } else {
                    out.append(exponent);
                }
            }
            exponentDone = true;
            break;
        default: break;
        }
    }
    return out;
}

std::string FormatNumber(double value, std::string_view format, bool utf8)
{
    const DigitSeparatorSet& separators = CurrentDigitSeparators();
    return FormatNumber(value, format, utf8, separators.thousands, separators.decimal);
}
