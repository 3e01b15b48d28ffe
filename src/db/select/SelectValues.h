// Column values as the SELECT engine holds and compares them: an owned copy
// of what a cursor's columnValue handed out, the ORDER BY order (a strict
// weak ordering over the Part's type classes and collation), and the tests
// of a condition checked on a joined row (SQL's LIKE and NULL rules).
#pragma once

#include <ombrix/database.h>

#include <cstdint>
#include <string>

namespace select_engine {

struct OwnedValue {
    int32_t type = kDBTypeNull;
    std::string bytes;
};

// A copy of the recordset's current value of the 0-based column (type 18
// becomes text); type 0 when there is none.
OwnedValue TakeValue(DatabaseCursorObject* recordSet, int32_t column);
OwnedValue TextValue(const std::string& text);
std::string AsText(const OwnedValue& value);
std::string AsciiCase(std::string text, bool upper);
OwnedValue CaseMapped(const OwnedValue& value, bool upper);

// -1, 0 or 1 in the ORDER BY order: numbers (NaN after the others), text
// (by the collation table, then length), dates, times, timestamps, then
// every other value.
int CompareValues(int32_t typeA, const void* a, size_t lengthA, int32_t typeB, const void* b, size_t lengthB);
inline int CompareValues(const OwnedValue& a, const OwnedValue& b)
{
    return CompareValues(a.type, a.bytes.data(), a.bytes.size(), b.type, b.bytes.data(), b.bytes.size());
}
// The value's class in that order and a 64-bit key within the class: two
// values whose class or key differ compare as these do (equal ones may
// still differ). False for a value that has no such key (NaN).
bool OrderKey(int32_t type, const void* data, size_t length, uint8_t& group, uint64_t& key);
// The weight of a text byte in the collation.
uint8_t CollationWeight(uint8_t byte);

// A condition's comparison: numbers by value (a text that reads as a number
// against a number too), text byte by byte.
int CompareForCondition(const OwnedValue& a, const OwnedValue& b);
// SQL's LIKE: % any run, _ one byte, ASCII letters without regard to case.
bool SqlLike(const std::string& pattern, const std::string& text);

// Whether the type code is one of the numeric ones, and its value as a double.
bool IsNumericType(int32_t type);
bool NumericValue(int32_t type, const void* data, size_t length, double& out);

} // namespace select_engine
