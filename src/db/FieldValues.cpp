/*
 * Turns the raw bytes an engine hands out for a column into text or a variant. An EngineValue asks
 * the cursor definition for the value when it is built, checks the type code and length against a
 * size table, and keeps only what passes; Text, Variant and Bytes then read through that pointer.
 * The pointer is the engine's and is given back in the destructor, so Data must not be used after
 * the EngineValue is gone. Pending edits are looked up separately and do not affect what an
 * EngineValue returns.
 */
#include "db/FieldValues.h"

#include <ombrix/dates.h>
#include <ombrix/numbertext.h>
#include <ombrix/variants.h>

#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "values/numbers/NumberToText.h"

namespace {

// The bytes a fixed-size value needs; 0 for types read by length, -1 for
// types no getter reads.
constexpr auto kFixedSizes = [] {
    std::array<int8_t, 256> sizes{};
    // Filled first, so that a type not named below is refused. With 256 entries every uint8_t code
    // is a valid index.
    sizes.fill(-1);
    sizes[kDBTypeShort] = 2;
    sizes[kDBTypeLong] = sizes[kDBTypeFloat] = 4;
    sizes[kDBTypeDouble] = sizes[kDBTypeCurrency] = sizes[kDBTypeInt64] = 8;
    sizes[kDBTypeDate] = sizes[kDBTypeTime] = 6;
    sizes[kDBTypeTimeStamp] = 12;
    sizes[kDBTypeBoolean] = 1;
    for (uint8_t type : {kDBTypeChar, kDBTypeText, kDBTypeBinary, kDBTypeLongBinary, kDBTypeMacPICT, kDBTypePICTOnly,
                         kDBTypeString, kDBTypeOpaque1, kDBTypeOpaque13})
        sizes[type] = 0;
    return sizes;
}();

inline int32_t FixedSize(uint8_t type) { return kFixedSizes[type]; }

// Copies through memcpy because the engine's pointer need not be aligned for T. The index counts
// elements, not bytes: index 3 with int16_t takes bytes 6 and 7.
template <typename T>
T Read(const void* data, int32_t index = 0)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(data) + index * int32_t(sizeof(T)), sizeof(T));
    return value;
}

std::string Decimal(long long value) { return std::to_string(value); }
// The last two characters of "0" and the number: 7 gives 07, 123 gives 23.
std::string TwoDigits(int value)
{
    const std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(1, '0') + text : text.substr(text.size() - 2);
}

// The parameter first counts 16-bit values: a date is year, month, day, and a timestamp has its
// time from index 3 on. 2024, 3, 7 gives 2024-03-07; the year is not padded.
std::string DateText(const void* data, int32_t first)
{
    return Decimal(Read<int16_t>(data, first)) + "-" + TwoDigits(Read<int16_t>(data, first + 1)) + "-" +
           TwoDigits(Read<int16_t>(data, first + 2));
}

std::string TimeText(const void* data, int32_t first)
{
    return TwoDigits(Read<int16_t>(data, first)) + ":" + TwoDigits(Read<int16_t>(data, first + 1)) + ":" +
           TwoDigits(Read<int16_t>(data, first + 2));
}

string Ascii(const std::string& text) { return string::FromBytes(text.data(), text.size(), kEncodingASCII); }

// An integer in decimal, written straight into its string.
string DecimalText(long long value)
{
    // The longest 64-bit number, -9223372036854775808, has 20 characters, so to_chars cannot run
    // out of room. It writes no terminator, hence the length taken from end.ptr.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return string::FromBytes(digits, size_t(end.ptr - digits), kEncodingASCII);
}

} // namespace

OMBRcursorUpdate* PendingEditOf(DatabaseCursorObject* rs, int32_t column)
{
    for (OMBRcursorUpdate* edit = rs->pending; edit; edit = edit->next)
        if (edit->column == column) return edit;
    return nullptr;
}

EngineValue::EngineValue(DatabaseCursorObject* rs, int32_t column, uint8_t preferred)
{
    if (!rs || !rs->cursor || rs->eof || rs->bof || !rs->definition || !rs->definition->columnValue) return;
    mRecordSet = rs;
    // Set before the call, so the destructor releases the value even when the checks below refuse
    // it.
    mAsked = true;
    uint8_t type = preferred;
    void* data = nullptr;
    int32_t length = 0;
    rs->definition->columnValue(rs->cursor, column, &data, &type, &length);
    // The engine may have changed the type, so the size is looked up for the answered one. For
    // types read by length, a nil pointer with length 0 passes as a present, empty value.
    const int32_t size = FixedSize(type);
    // A nil pointer, an unknown code, a negative length or fewer bytes than
    // the type holds is no value.
    if (type == kDBTypeNull || size < 0 || length < 0 || (!data && (size > 0 || length > 0))) return;
    if (size > 0 && length < size) return;
    mType = type;
    mData = data;
    // A longer buffer is cut to the type's size: a date answered with length 8 gets 6.
    mLength = size > 0 ? size : length;
    // Here data is a stringStorage, so its own length replaces the one the engine gave; nil counts
    // as empty.
    if (type == kDBTypeString) mLength = data ? int32_t(static_cast<stringStorage*>(data)->length) : 0;
}

EngineValue::~EngineValue()
{
    // The cursor is tested again because it may have been cleared since the value was read. With
    // mAsked false, mRecordSet is nil and is not touched.
    if (mAsked && mRecordSet->cursor && mRecordSet->definition->releaseValue)
        mRecordSet->definition->releaseValue(mRecordSet->cursor);
}

string EngineValue::Bytes() const
{
    if (mType == kDBTypeString) return string(static_cast<stringStorage*>(mData));
    return string::FromBytes(mData, size_t(mLength), kEncodingUnknown);
}

string EngineValue::Text() const
{
    switch (mType) {
    case kDBTypeShort: return DecimalText(Read<int16_t>(mData));
    case kDBTypeLong: return DecimalText(Read<int32_t>(mData));
    case kDBTypeInt64: return DecimalText(Read<int64_t>(mData));
    case kDBTypeCurrency: return string::Adopt(StringStrCurrency(Currency{Read<int64_t>(mData)}));
    case kDBTypeFloat: return Ascii(DoubleToString(Read<float>(mData), kAutomaticStyle, 7));
    case kDBTypeDouble: return Ascii(DoubleToString(Read<double>(mData), kAutomaticStyle, 10));
    case kDBTypeBoolean: return string(Read<uint8_t>(mData) ? "true" : "false");
    case kDBTypeChar:
    case kDBTypeText:
    case kDBTypeBinary:
    case kDBTypeLongBinary:
    case kDBTypeMacPICT:
    case kDBTypeString: return Bytes();
    case kDBTypeDate: return Ascii(DateText(mData, 0));
    case kDBTypeTime: return Ascii(TimeText(mData, 0));
    case kDBTypeTimeStamp: return Ascii(DateText(mData, 0) + " " + TimeText(mData, 3));
    // kDBTypePICTOnly and the two opaque types pass the constructor's check and land here, so
    // Present can be true while the text is empty and Variant gives nil.
    default: return string();
    }
}

RuntimeObject* EngineValue::Variant() const
{
    switch (mType) {
    case kDBTypeShort: return Int32ToVariant(Read<int16_t>(mData));
    case kDBTypeLong: return Int32ToVariant(Read<int32_t>(mData));
    case kDBTypeFloat: return DoubleToVariant(Read<float>(mData));
    case kDBTypeDouble: return DoubleToVariant(Read<double>(mData));
    case kDBTypeCurrency: return CurrencyToVariant(Currency{Read<int64_t>(mData)});
    case kDBTypeBoolean: return BooleanToVariant(Read<uint8_t>(mData) != 0);
    case kDBTypeInt64: return Int64ToVariant(Read<int64_t>(mData));
    case kDBTypeChar:
    case kDBTypeText:
    case kDBTypeBinary:
    case kDBTypeLongBinary:
    case kDBTypeMacPICT:
    case kDBTypeString: {
        string bytes = Bytes();
        return StringToVariant(bytes.Storage());
    }
    case kDBTypeDate:
        return ConstructDate(Read<int16_t>(mData, 0), Read<int16_t>(mData, 1), Read<int16_t>(mData, 2), 0, 0, 0);
    case kDBTypeTime: return ConstructDate(0, 0, 0, Read<int16_t>(mData, 0), Read<int16_t>(mData, 1), Read<int16_t>(mData, 2));
    case kDBTypeTimeStamp:
        return ConstructDate(Read<int16_t>(mData, 0), Read<int16_t>(mData, 1), Read<int16_t>(mData, 2),
                             Read<int16_t>(mData, 3), Read<int16_t>(mData, 4), Read<int16_t>(mData, 5));
    default: return nullptr;
    }
}
