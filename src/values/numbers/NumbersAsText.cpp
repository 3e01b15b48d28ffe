// Str, Val, CDbl, CLong and Format for compiled code.
#include <ombrix/numbertext.h>

#include <charconv>

#include "core/util/Assert.h"
#include "core/util/NumberText.h"
#include "text/String.h"
#include "text/TextEncoding.h"
#include "values/numbers/DigitSeparators.h"
#include "values/numbers/FormatNumber.h"
#include "values/numbers/NumberText.h"
#include "values/numbers/NumberToText.h"
#include "values/numbers/TextToNumber.h"

namespace {

stringStorage* AsciiText(const std::string& text) { return NewTextStorage(text, kEncodingASCII); }

bool HasHighBytes(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The view borrows the string's bytes. A temporary passed here lives until the end of the full
// expression, so the view may go straight into a call but must not be stored.
std::string_view Bytes(const string& s) { return StorageText(s.Storage()); }

// Val and CDbl read text whose label has the bit 0x100 (the Unicode forms
// among others) in UTF-8, so that its digits are single bytes.
string ForDecimalScan(stringStorage* text)
{
    string s(text);
    // Text already in UTF-8, or with a label lacking the bit, is scanned as it stands.
    if ((s.Encoding() & 0x100) && s.Encoding() != kEncodingUTF8) return s.GetUTF8String();
    return s;
}

} // namespace

std::string_view StorageText(const stringStorage* s)
{
    if (!s) return {};
    // The text begins one element past buffer, and its length comes from the storage, so zero
    // bytes within it are kept.
    return {reinterpret_cast<const char*>(s->buffer + 1), s->length};
}

stringStorage* NewTextStorage(std::string_view bytes, uint32_t encoding)
{
    return NewStringStorage(bytes.data(), bytes.size(), encoding);
}

std::string CurrencyToText(Currency value)
{
    // Negating as unsigned also works for the most negative value, whose magnitude does not fit
    // the signed type.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string digits(buffer, result.ptr);
    std::string integerPart, fraction;
    if (magnitude < 10000) {
        integerPart = "0";
        // Pads to four digits: a count of 50 gives "000050" cut to "0050", and so "0.005" in the
        // end. From 10000 up the last four digits are the fraction: 125000 gives "12.5".
        fraction = ("0000" + digits).substr(digits.size());
    } else {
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
    std::string text = DoubleToString(value, kAutomaticStyle, 7);
    const std::string& decimal = CurrentDigitSeparators().decimal;
    size_t point = text.find('.');
    // Whole numbers and "NaN" have no point and stay unchanged.
    if (point != std::string::npos && decimal != ".") text.replace(point, 1, decimal);
    return text;
}

bool IsNumericString(const string& text)
{
    const DigitSeparatorSet& separators = CurrentDigitSeparators();
    return IsNumericText(Bytes(ForDecimalScan(text.Storage())), separators.thousands, separators.decimal);
}

double StringValHelper(stringStorage* text, unsigned char* error)
{
    return ValOfText(Bytes(ForDecimalScan(text)), error);
}

// Seven digits, the same count CStrOfReal uses, so the two differ in the decimal separator alone.
stringStorage* StringStrDouble(double value) { return AsciiText(DoubleToString(value, kAutomaticStyle, 7)); }
stringStorage* StringStrSingle(float value) { return StringStrDouble(value); }
stringStorage* StringStrInt8(int8_t value) { return ultoa(value).ExtractStringStorage(); }
stringStorage* StringStrUInt8(uint8_t value) { return ultoa(value).ExtractStringStorage(); }
stringStorage* StringStrInt16(int16_t value) { return ultoa(value).ExtractStringStorage(); }
stringStorage* StringStrUInt16(uint16_t value) { return ultoa(value).ExtractStringStorage(); }
stringStorage* StringStrInt32(int32_t value) { return ultoa(value).ExtractStringStorage(); }
stringStorage* StringStrUInt32(uint32_t value) { return uulltoa(value).ExtractStringStorage(); }
stringStorage* StringStrInt64(int64_t value) { return ulltoa(value).ExtractStringStorage(); }
stringStorage* StringStrUInt64(uint64_t value) { return uulltoa(value).ExtractStringStorage(); }
stringStorage* StringStrCurrency(Currency value) { return AsciiText(CurrencyToText(value)); }

double StringVal(stringStorage* text) { return StringValHelper(text, nullptr); }

double runCDbl(stringStorage* text)
{
    if (!text) return 0;
    // The locale's separators are passed on here, whereas StringValHelper passes none to its scan.
    const DigitSeparatorSet& separators = CurrentDigitSeparators();
    return CDblOfText(Bytes(ForDecimalScan(text)), separators.thousands, separators.decimal);
}

int64_t runCLong(stringStorage* text)
{
    if (!text) return 0;
    // Unlike the other scans, this one reads the text converted to ASCII.
    return CLongOfText(Bytes(ConvertEncoding(string(text), kEncodingASCII)));
}

stringStorage* StringFormat(double value, stringStorage* format)
{
    string pattern(format);
    uint32_t encoding = pattern.Encoding();
    const DigitSeparatorSet& separators = CurrentDigitSeparators();
    // The separators are UTF-8. When one is not ASCII, a pattern in another
    // encoding is read in UTF-8 so that the result is one encoding throughout.
    if (encoding != kEncodingUTF8 && (HasHighBytes(separators.thousands) || HasHighBytes(separators.decimal))) {
        // ASCII bytes mean the same in UTF-8, so such a pattern needs no conversion, just the new
        // label: "#,##0" with a no-break space as grouping separator gives a UTF-8 result.
        string utf8 = pattern.ContainsOnlyASCII() ? pattern : pattern.GetUTF8String();
        // An empty result from a pattern that was not empty means the conversion yielded nothing;
        // the pattern then keeps its own bytes and label.
        if (utf8.Length() != 0 || pattern.Length() == 0) {
            pattern = utf8;
            encoding = kEncodingUTF8;
        }
    }
    // The flag must match the bytes in pattern after any switch, because it decides how many bytes
    // an escaped character takes.
    std::string text = FormatNumber(value, Bytes(pattern), encoding == kEncodingUTF8, separators.thousands,
                                    separators.decimal);
    // The result carries the pattern's label, or UTF-8 after a switch.
    return NewTextStorage(text, encoding);
}

// Works on the raw bytes, without the UTF-8 step or the locale's separators; nil counts as empty
// text.
int32_t RuntimeTypeOfNumeric(stringStorage* text) { return TypeOfNumericText(StorageText(text)); }
