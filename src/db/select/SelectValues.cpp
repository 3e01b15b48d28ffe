/*
 * Copies column values out of a cursor, sorts them by type class, and tests them against WHERE
 * conditions. Two comparisons live here and are not interchangeable: CompareValues gives the sort
 * order, with text by collation weight, while CompareForCondition lets a text that reads as a
 * number meet a number and compares other text by its bytes. OrderKey packs the sort order into an
 * integer, so a change to Class, Seconds or the number and text rules must keep it in step with
 * CompareValues. Both rely on Class having checked the length before they load a value. The only
 * shared state is the constant collation table.
 */
#include "db/select/SelectValues.h"

#include <cstdlib>
#include <cstring>

#include "db/FieldValues.h"

namespace select_engine {
namespace {

// A permutation of 0-255: each capital letter is followed by its accented
// capitals, then its small letter and the accented small letters.
const uint8_t kCollation[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x22, 0x23, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46,
    0x47, 0x48, 0x58, 0x5A, 0x5E, 0x60, 0x6A, 0x6E, 0x70, 0x72, 0x7D, 0x7F, 0x81, 0x83, 0x85, 0x89,
    0x99, 0x9B, 0x9D, 0x9F, 0xA2, 0xA4, 0xAE, 0xB0, 0xB2, 0xB4, 0xB8, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE,
    0xBF, 0x4F, 0x59, 0x5C, 0x5F, 0x65, 0x6B, 0x6F, 0x71, 0x77, 0x7E, 0x80, 0x82, 0x84, 0x87, 0x90,
    0x9A, 0x9C, 0x9E, 0xA0, 0xA3, 0xA9, 0xAF, 0xB1, 0xB3, 0xB5, 0xB9, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
    0x4C, 0x4E, 0x5B, 0x61, 0x86, 0x8D, 0xA8, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x5D, 0x66, 0x67,
    0x68, 0x69, 0x79, 0x7A, 0x7B, 0x7C, 0x88, 0x91, 0x92, 0x93, 0x94, 0x95, 0xAA, 0xAB, 0xAC, 0xAD,
    0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xA1, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0x56, 0x8F,
    0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0x57, 0x96,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0x24, 0x25, 0xE7, 0x21, 0x4A, 0x4D, 0x8E, 0x97, 0x98,
    0xE8, 0xE9, 0x26, 0x27, 0x2D, 0x2E, 0xEA, 0xEB, 0xB6, 0xB7, 0xEC, 0xED, 0xEE, 0xEF, 0x6C, 0x6D,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0x4B, 0x63, 0x49, 0x64, 0x62, 0x73, 0x75, 0x76, 0x74, 0x8A, 0x8C,
    0xF5, 0x8B, 0xA5, 0xA7, 0xA6, 0x78, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// The bytes may lie at any address, so they are copied out instead of read through a cast pointer.
// The caller must have checked that sizeof(T) bytes are there.
template <class T> T Load(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Days from 1 January 1970 of a civil date, months outside 1-12 carried into the year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Months are counted from 0 for the carry, which rounds down: month 13 becomes January of the
    // next year, month 0 December of the year before.
    m -= 1;
    y += m >= 0 ? m / 12 : (m - 11) / 12;
    m = ((m % 12) + 12) % 12 + 1;
    // The year is taken to start in March, so that a leap day falls at its end and the day-of-year
    // formula needs no leap test.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves the origin to 1970. For 1 January 1970: y =
    // 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The shorts are year, month, day, then hour, minute, second; a time alone starts at its hour. It
// is counted from a fixed day, which cancels out because the order compares times only with times.
int64_t Seconds(const int16_t* p, bool date, bool time)
{
    int64_t s = 0;
    if (date) s = DaysFromCivil(p[0], p[1], p[2]) * 86400;
    else s = DaysFromCivil(2000, 1, 1) * 86400;
    if (time) {
        const int16_t* t = date ? p + 3 : p;
        s += int64_t(t[0]) * 3600 + int64_t(t[1]) * 60 + t[2];
    }
    return s;
}

// The class of a value in the order; 5 holds what does not order.
int Class(int32_t type, size_t length)
{
    // A fixed-size type with too few bytes falls into class 5, whose data is never read. This is
    // what lets the comparisons load values without testing the length again.
    switch (type) {
    case kDBTypeShort: return length >= 2 ? 0 : 5;
    case kDBTypeLong: case kDBTypeFloat: return length >= 4 ? 0 : 5;
    case kDBTypeDouble: case kDBTypeInt64: return length >= 8 ? 0 : 5;
    case kDBTypeText: case kDBTypeLongBinary: return 1;
    case kDBTypeDate: return length >= 6 ? 2 : 5;
    case kDBTypeTime: return length >= 6 ? 3 : 5;
    case kDBTypeTimeStamp: return length >= 12 ? 4 : 5;
    default: return 5;
    }
}

// Reduces the 64-bit difference before it becomes an int; a plain cast could cut off the high bits
// and lose the sign.
int Sign(int64_t d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

} // namespace

uint8_t CollationWeight(uint8_t byte) { return kCollation[byte]; }

bool IsNumericType(int32_t type)
{
    return type == kDBTypeShort || type == kDBTypeLong || type == kDBTypeFloat || type == kDBTypeDouble ||
           type == kDBTypeInt64;
}

// On false, out is left as it was.
bool NumericValue(int32_t type, const void* data, size_t length, double& out)
{
    switch (type) {
    case kDBTypeShort: if (length < 2) return false; out = Load<int16_t>(data); return true;
    case kDBTypeLong: if (length < 4) return false; out = Load<int32_t>(data); return true;
    case kDBTypeFloat: if (length < 4) return false; out = Load<float>(data); return true;
    case kDBTypeDouble: if (length < 8) return false; out = Load<double>(data); return true;
    case kDBTypeInt64: if (length < 8) return false; out = double(Load<int64_t>(data)); return true;
    default: return false;
    }
}

int CompareValues(int32_t ta, const void* a, size_t la, int32_t tb, const void* b, size_t lb)
{
    const int ca = Class(ta, la), cb = Class(tb, lb);
    // Different classes are settled by type alone: the number 5 sorts before the text "1".
    if (ca != cb) return ca < cb ? -1 : 1;
    switch (ca) {
    case 0: {
        double x = 0, y = 0;
        NumericValue(ta, a, la, x);
        NumericValue(tb, b, lb, y);
        // NaN after every number, so that the order stays a strict weak one.
        if (x != x || y != y) return int(x != x) - int(y != y);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 1: {
        const auto* pa = static_cast<const uint8_t*>(a);
        const auto* pb = static_cast<const uint8_t*>(b);
        // Only the common length is compared here, first in equal words of eight bytes, then byte
        // by byte to find the exact place of the difference. If there is none, the shorter text
        // sorts first: "ab" before "abc".
        const size_t n = la < lb ? la : lb;
        // The table is a permutation: the weights differ first where the bytes do.
        size_t i = 0;
        while (i + 8 <= n && Load<uint64_t>(pa + i) == Load<uint64_t>(pb + i)) i += 8;
        while (i < n && pa[i] == pb[i]) ++i;
        if (i < n) return kCollation[pa[i]] < kCollation[pb[i]] ? -1 : 1;
        return la < lb ? -1 : la > lb ? 1 : 0;
    }
    case 2: case 3: case 4: {
        int16_t pa[6], pb[6];
        std::memcpy(pa, a, ca == 4 ? 12 : 6);
        std::memcpy(pb, b, ca == 4 ? 12 : 6);
        // Class 2 has no time part and class 3 no date part, which is what the two flags say;
        // class 4 has both.
        return Sign(Seconds(pa, ca != 3, ca != 2) - Seconds(pb, ca != 3, ca != 2));
    }
    default: return 0;
    }
}

bool OrderKey(int32_t type, const void* data, size_t length, uint8_t& group, uint64_t& key)
{
    const int c = Class(type, length);
    group = uint8_t(c);
    key = 0;
    switch (c) {
    case 0: {
        double d = 0;
        NumericValue(type, data, length, d);
        // NaN has no key; group is already set, but the caller has to fall back on CompareValues.
        if (d != d) return false;
        if (d == 0) d = 0.0;  // -0 orders with 0
        uint64_t bits = Load<uint64_t>(&d);
        // Makes the bits of a double sort as an unsigned integer. A positive number gets its top
        // bit set; a negative one is inverted, since its bits grow as the value falls. So -2 gives
        // 3FFFFFFFFFFFFFFF, -1 gives 400FFFFFFFFFFFFF, 0 gives 8000000000000000 and 1 gives
        // BFF0000000000000.
        key = bits >> 63 ? ~bits : bits | (uint64_t(1) << 63);
        return true;
    }
    case 1: {
        const auto* p = static_cast<const uint8_t*>(data);
        // The first byte's weight goes to the top of the key. Only eight bytes fit, so "abcdefgh"
        // and "abcdefghi" share a key and need CompareValues to tell them apart.
        for (size_t i = 0; i < 8; ++i) key = (key << 8) | (i < length ? kCollation[p[i]] : 0);
        return true;
    }
    case 2: case 3: case 4: {
        int16_t parts[6];
        std::memcpy(parts, data, c == 4 ? 12 : 6);
        // Flipping the sign bit puts seconds before 1970, which are negative, below the later ones
        // in unsigned order.
        key = uint64_t(Seconds(parts, c != 3, c != 2)) ^ (uint64_t(1) << 63);
        return true;
    }
    default: return true;
    }
}

OwnedValue TakeValue(DatabaseCursorObject* recordSet, int32_t column)
{
    OwnedValue out;
    EngineValue value(recordSet, column, kDBTypeNative);
    if (!value.Present()) return out;
    out.type = value.Type();
    if (out.type == kDBTypeString) {
        string text = value.Bytes();
        out.type = kDBTypeText;
        // An empty text keeps its type with no bytes, so it stays distinct from NULL, which has
        // type kDBTypeNull.
        out.bytes.assign(text.CString(), size_t(text.Length()));
    } else if (value.Data() && value.Length() > 0) {
        out.bytes.assign(static_cast<const char*>(value.Data()), size_t(value.Length()));
    }
    return out;
}

OwnedValue TextValue(const std::string& text) { return OwnedValue{kDBTypeText, text}; }

std::string AsText(const OwnedValue& v)
{
    double d = 0;
    if (NumericValue(v.type, v.bytes.data(), v.bytes.size(), d)) {
        char buffer[64];
        // Whole-number types print without point or exponent; floating ones print 17 significant
        // digits, so a double of 0.1 becomes 0.10000000000000001. Other types return their raw
        // bytes.
        if (v.type == kDBTypeInt64 || v.type == kDBTypeLong || v.type == kDBTypeShort)
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(d));
        else
            std::snprintf(buffer, sizeof buffer, "%.17g", d);
        return buffer;
    }
    return v.bytes;
}

std::string AsciiCase(std::string text, bool upper)
{
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') c = char(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = char(c + 32);
    }
    return text;
}

OwnedValue CaseMapped(const OwnedValue& v, bool upper)
{
    // The result is text even for a number, so a later CompareForCondition against a literal goes
    // by bytes and not by value.
    return OwnedValue{kDBTypeText, AsciiCase(AsText(v), upper)};
}

namespace {

bool ReadNumber(const OwnedValue& v, double& out)
{
    if (NumericValue(v.type, v.bytes.data(), v.bytes.size(), out)) return true;
    // strtod stops at a zero byte and reads nothing from an empty text, and both would pass the
    // end test below. Without this line "" would count as 0.
    if (v.bytes.empty() || v.bytes.find('\0') != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(v.bytes.c_str(), &end);
    // The whole text must be used up: "12" is a number, "12a" is not.
    return end && *end == '\0';
}

} // namespace

int CompareForCondition(const OwnedValue& a, const OwnedValue& b)
{
    double x = 0, y = 0;
    // One numeric side is enough to try a comparison by value: the number 9 is below the text
    // "10", whereas the text "9" is above it. If the text does not read as a number, the numeric
    // side sorts first.
    if ((IsNumericType(a.type) || IsNumericType(b.type)) && ReadNumber(a, x) && ReadNumber(b, y))
        return x < y ? -1 : x > y ? 1 : 0;
    if (IsNumericType(a.type) != IsNumericType(b.type)) return IsNumericType(a.type) ? -1 : 1;
    const std::string ta = AsText(a), tb = AsText(b);
    const int c = ta.compare(tb);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool SqlLike(const std::string& pattern, const std::string& text)
{
    // Iterative matching with one back-track point for the last %.
    size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : char(c); };
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            // Let this % match nothing at first and remember where its run began in the text.
            star = p++;
            mark = t;
        } else if (p < pattern.size() && (pattern[p] == '_' || fold(pattern[p]) == fold(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            // On a mismatch the last % takes one more byte and matching resumes after it. "%ab" on
            // "aab" first fails at the second a, then restarts from there and succeeds.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    // Pattern left over beyond trailing % signs needs text that is not there, so "a_" does not
    // match "a".
    return p == pattern.size();
}

} // namespace select_engine
