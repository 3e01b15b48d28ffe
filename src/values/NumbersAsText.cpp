// Str, Val, CDbl, CLong and Format for compiled code.
#include <ombrix/numbertext.h>

#include <charconv>

#include "core/Assert.h"
#include "text/StringStorage.h"
#include "values/DigitSeparators.h"
#include "values/FormatNumber.h"
#include "values/NumberText.h"
#include "values/NumberToText.h"
#include "values/TextToNumber.h"

namespace {

// The label StringFormat gives to texts whose bytes are not all ASCII.
constexpr uint32_t kEncodingUTF8 = 0x08000100;

template <typename Integer>
stringStorage* IntegerText(Integer value)
{
    // The longest 64-bit decimal text has 20 characters, sign included, so std::to_chars cannot
    // run out of room here and its error code needs no test.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero; the length comes from the end pointer it returns.
    return NewStringStorage(buffer, static_cast<size_t>(result.ptr - buffer), kEncodingASCII);
}

stringStorage* AsciiText(const std::string& text) { return NewTextStorage(text, kEncodingASCII); }

bool HasHighBytes(std::string_view text)
{
    // Plain char may be signed, where a byte such as 0xC2 compares as negative; the cast makes the
    // comparison with 0x80 work.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

} // namespace

// The view starts one byte into buffer and does not hold the storage, so it is valid only while
// the caller keeps s alive.
std::string_view StorageBytes(const stringStorage* s)
{
    if (!s) return {};
    return {reinterpret_cast<const char*>(s->buffer + 1), s->length};
}

stringStorage* NewTextStorage(std::string_view bytes, uint32_t encoding)
{
    return NewStringStorage(bytes.data(), bytes.size(), encoding);
}

std::string CurrencyToText(Currency value)
{
    // The sign is dropped in unsigned arithmetic because negating the lowest 64-bit value as
    // signed would overflow; the "-" is put back from value below.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string digits(buffer, result.ptr);
    std::string integerPart, fraction;
    if (magnitude < 10000) {
        integerPart = "0";
        // Pads to exactly four digits: for 250, "0000250" cut at 3 gives "0250", which ends as
        // "0.025". For 0 the fraction is "0000", trimmed away to leave "0".
        fraction = ("0000" + digits).substr(digits.size());
    } else {
        // The last four digits are the fraction: 123400 splits into "12" and "3400" and ends as
        // "12.34".
        integerPart = digits.substr(0, digits.size() - 4);
        fraction = digits.substr(digits.size() - 4);
    }
    OX_CHECK_TEXT(integerPart.size() > 0, "integerPart.Length() > 0");
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = value < 0 ? "-" : "";
    text += integerPart;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string CStrOfReal(double value)
{
    // The text is made with "." and only then localized, so Str and CStr share one formatting; a
    // text without a point stays as it is.
    std::string text = DoubleToString(value, kAutomaticStyle, 7);
    const std::string& decimal = CurrentDigitSeparators().decimal;
    size_t point = text.find('.');
    if (point != std::string::npos && decimal != ".") text.replace(point, 1, decimal);
    return text;
}

bool IsNumericString(std::string_view text)
{
    const DigitSeparatorSet& separators = CurrentDigitSeparators();
    return IsNumericText(text, separators.thousands, separators.decimal);
}

double StringValHelper(stringStorage* text, unsigned char* error)
{
    return ValOfText(StorageBytes(text), error);
}

stringStorage* StringStrDouble(double value) { return AsciiText(DoubleToString(value, kAutomaticStyle, 7)); }
stringStorage* StringStrSingle(float value) { return StringStrDouble(value); }
// Every value of the four narrow types fits in int32_t, so one instantiation serves them all.
// UInt32 goes through uint64_t instead, which keeps values from 2^31 up positive.
stringStorage* StringStrInt8(int8_t value) { return IntegerText<int32_t>(value); }
stringStorage* StringStrUInt8(uint8_t value) { return IntegerText<int32_t>(value); }
stringStorage* StringStrInt16(int16_t value) { return IntegerText<int32_t>(value); }
stringStorage* StringStrUInt16(uint16_t value) { return IntegerText<int32_t>(value); }
stringStorage* StringStrInt32(int32_t value) { return IntegerText(value); }
stringStorage* StringStrUInt32(uint32_t value) { return IntegerText<uint64_t>(value); }
stringStorage* StringStrInt64(int64_t value) { return IntegerText(value); }
stringStorage* StringStrUInt64(uint64_t value) { return IntegerText(value); }
stringStorage* StringStrCurrency(Currency value) { return AsciiText(CurrencyToText(value)); }

double StringVal(stringStorage* text) { return StringValHelper(text, nullptr); }

double runCDbl(stringStorage* text)
{
    if (!text) return 0;
    const DigitSeparatorSet& separators = CurrentDigitSeparators();
    return CDblOfText(StorageBytes(text), separators.thousands, separators.decimal);
}

// Unlike runCDbl, this passes no separators on, and nil arrives as an empty text.
int64_t runCLong(stringStorage* text) { return CLongOfText(StorageBytes(text)); }

stringStorage* StringFormat(double value, stringStorage* format)
{
    // Without a format the pattern is empty and the result starts out labelled ASCII.
    uint32_t encoding = format ? format->encoding : kEncodingASCII;
    std::string text = FormatNumber(value, StorageBytes(format), encoding == kEncodingUTF8);
    // Separators are UTF-8; in a result labelled ASCII they make it UTF-8 text.
    if ((encoding == kEncodingASCII || encoding == kEncodingUnknown) && HasHighBytes(text)) encoding = kEncodingUTF8;
    // Any other label of the format is kept, even when the text has bytes above 0x7F.
    return NewTextStorage(text, encoding);
}

int32_t RuntimeTypeOfNumeric(stringStorage* text) { return TypeOfNumericText(StorageBytes(text)); }
