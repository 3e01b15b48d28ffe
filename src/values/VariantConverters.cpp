// The converters that the hidden classes' Operator_Convert rows name: each
// takes a box and returns its value as the target type. String results carry
// one reference for the caller.
#include <ombrix/numbers.h>
#include <ombrix/numbertext.h>
#include <ombrix/variants.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "core/util/Assert.h"
#include "core/util/NumberText.h"
#include "core/util/TextRoutines.h"
#include "text/String.h"
#include "values/numbers/FormatNumber.h"
#include "values/numbers/NumberText.h"
#include "values/numbers/NumberToText.h"
#include "values/VariantBoxes.h"
#include "values/VariantConversions.h"

namespace {

// The cast to the box type is not checked. It relies on the row tables, where each class names
// only converters for its own box, so a converter must not be called with another kind.
template <typename Box>
auto ValueOf(VariantObject* box)
{
    return BoxOf<Box>(box)->value;
}

// Moves the storage out of the string with a reference, which is what every string converter owes
// its caller.
stringStorage* Extract(const string& s) { return s.ExtractStringStorage(); }

stringStorage* Ascii(const std::string& text) { return NewTextStorage(text, kEncodingASCII); }

// The float text of a Single or Double: DoubleToString with 17 digits, a zero
// exponent dropped and the mantissa's trailing zeros dropped (keeping one
// after the point).
stringStorage* FloatText(double value)
{
    // For example, a text "1.500e+20" becomes "1.5e+20", "1.50e+00" becomes "1.5" and "2.000e+00"
    // becomes "2.0".
    std::string text = DoubleToString(value, kFloatingStyle, 17);
    const size_t n = text.size();
    std::string exponent;
    size_t mantissaEnd = n;
    // Recognises an exponent of zero written with one digit or with two, as in "e+0" and "e+00".
    // The test for the e at a fixed distance from the end keeps "e+10" and "e+100" out, whose
    // zeros are significant.
    if ((n >= 3 && text[n - 1] == '0' && text[n - 3] == 'e') ||
        (n >= 4 && text.compare(n - 2, 2, "00") == 0 && text[n - 4] == 'e')) {
        mantissaEnd = text.rfind('e');
    } else {
        const size_t e = text.rfind('e');
        // Text without an exponent is returned as it stands, its zeros included.
        if (e == std::string::npos || e < 1) return Ascii(text);
        exponent = text.substr(e);
        mantissaEnd = e;
    }
    // The cut works back from the end of the mantissa and stops at the second character at the
    // latest.
    size_t keep = mantissaEnd;
    while (keep > 2 && text[keep - 1] == '0') --keep;
    // If the cut went right up to the point, one zero is given back: "2." becomes "2.0". The
    // comparison with mantissaEnd makes sure that there is a zero to give back.
    if (keep < mantissaEnd && text[keep - 1] == '.') ++keep;
    return Ascii(text.substr(0, keep) + exponent);
}

// The colour rule: a leading "&c" reads as "&h", then Val by the float-to-Int32 rule.
uint32_t ColorOfText(const string& text)
{
    // The test below looks at single bytes, so UTF-16 text, which uses two bytes for such
    // characters, is converted first.
    string utf = text.Encoding() == kEncodingUTF16 ? text.GetUTF8String() : text;
    // The length is tested before the two characters are read, so empty and one-character texts go
    // straight to Val.
    if (utf.Length() >= 2 && utf[0L] == '&' && (utf[1L] == 'c' || utf[1L] == 'C')) {
        // Only the marker is exchanged and the digits stay: "&cFF0000" becomes "&hFF0000", which
        // is 16711680.
        string replaced = string("&h") + mid(utf, 2);
        // Joining the parts need not keep the encoding, so it is set again from the text they came
        // from.
        replaced.SetEncoding(utf.Encoding());
        utf = replaced;
    }
    return uint32_t(TruncateToInt32(StringVal(utf.Storage())));
}

// The number comes back as a double, which is exact for integers up to 2^53 only. The 64-bit
// conversions of text use runCLong instead.
double ValOf(const string& text) { return StringVal(text.Storage()); }

// The hexadecimal text of an address: eight digits, or sixteen for an address above 4 GB.
stringStorage* AddressText(const void* pointer)
{
    // Goes through uintptr_t so that the shift below is valid in a 32-bit process too, where the
    // upper half is then zero.
    const auto address = uint64_t(reinterpret_cast<uintptr_t>(pointer));
    if (address >> 32) return Extract(ultohexa((unsigned long)(address >> 32)) + ultohexa((unsigned long)(address)));
    return Extract(ultohexa((unsigned long)(address)));
}

// The caller decides how a 32-bit value is widened, by sign or by zeros, before it comes here. In
// a 32-bit process the upper half is dropped.
void* AddressOf(uint64_t value) { return reinterpret_cast<void*>(uintptr_t(value)); }

// The text of a text box, as a string.
string TextOfCString(VariantObject* box)
{
    const char* text = ValueOf<CStringBox>(box);
    // A box may hold a nil pointer. That reads as an empty string, and strlen is not reached.
    return text ? string::FromBytes(text, std::strlen(text), kEncodingASCII) : string();
}

string TextOfPString(VariantObject* box)
{
    const unsigned char* text = ValueOf<PStringBox>(box);
    // The first byte is the length and the text follows it: the bytes 3, a, b, c give "abc". So
    // the text has at most 255 bytes and needs no terminator.
    return text ? string::FromBytes(text + 1, text[0], kEncodingASCII) : string();
}

string TextOfCFStringRef(VariantObject* box)
{
    string text;
    text.ConstructFromCFString(ValueOf<CFStringRefBox>(box), uint32_t(-1));
    return text;
}

string TextOfWString(VariantObject* box)
{
    string text;
    // The length is counted up to the terminating zero, so the wide text must have one. Nil leaves
    // the string empty.
    if (const wchar_t* wide = ValueOf<WStringBox>(box)) text.ConstructFromWString(wide, long(std::wcslen(wide)));
    return text;
}

// Only the word counts as true. The text "1", which StringObjectToBoolean accepts, gives false
// here.
bool IsTrueBytes(const string& text) { return ustrcmpi(text.CString(), "true") == 0; }

} // namespace

// ---- _VariantInt32 ----

extern "C" OMBRIX_API int32_t Int32ObjectToInt32(VariantObject* box) { return ValueOf<Int32Box>(box); }
extern "C" OMBRIX_API int64_t Int32ObjectToInt64(VariantObject* box) { return ValueOf<Int32Box>(box); }
// Widened with its sign first, so -1 gives 18446744073709551615 and not 4294967295.
extern "C" OMBRIX_API uint64_t Int32ObjectToUInt64(VariantObject* box) { return uint64_t(int64_t(ValueOf<Int32Box>(box))); }
extern "C" OMBRIX_API bool Int32ObjectToBoolean(VariantObject* box) { return ValueOf<Int32Box>(box) != 0; }
// Each Int32 fits a double exactly, so only the step to float rounds: 16777217 becomes 16777216.
extern "C" OMBRIX_API float Int32ObjectToSingle(VariantObject* box) { return float(double(ValueOf<Int32Box>(box))); }
extern "C" OMBRIX_API double Int32ObjectToDouble(VariantObject* box) { return ValueOf<Int32Box>(box); }
// The bits are taken over unchanged: 16711680 gives the colour 0xFF0000.
extern "C" OMBRIX_API uint32_t Int32ObjectToColor(VariantObject* box) { return uint32_t(ValueOf<Int32Box>(box)); }
extern "C" OMBRIX_API stringStorage* Int32ObjectToString(VariantObject* box) { return Extract(ultoa(ValueOf<Int32Box>(box))); }
extern "C" OMBRIX_API Currency Int32ObjectToCurrency(VariantObject* box) { return RuntimeCvtSInt64ToCurrency(ValueOf<Int32Box>(box)); }
// Sign-extended like the UInt64 conversion, so in a 64-bit process -1 becomes an address with all
// 64 bits set.
extern "C" OMBRIX_API void* Int32ObjectToPtr(VariantObject* box) { return AddressOf(uint64_t(int64_t(ValueOf<Int32Box>(box)))); }

// ---- _VariantUInt32 ----

extern "C" OMBRIX_API uint32_t UInt32ObjectToUInt32(VariantObject* box) { return ValueOf<UInt32Box>(box); }
// Widened with zeros, so the result is never negative: 4294967295 stays 4294967295.
extern "C" OMBRIX_API int64_t UInt32ObjectToInt64(VariantObject* box) { return ValueOf<UInt32Box>(box); }
extern "C" OMBRIX_API uint64_t UInt32ObjectToUInt64(VariantObject* box) { return ValueOf<UInt32Box>(box); }
extern "C" OMBRIX_API bool UInt32ObjectToBoolean(VariantObject* box) { return ValueOf<UInt32Box>(box) != 0; }
extern "C" OMBRIX_API float UInt32ObjectToSingle(VariantObject* box) { return RuntimeCvtUInt32ToReal32(ValueOf<UInt32Box>(box)); }
extern "C" OMBRIX_API double UInt32ObjectToDouble(VariantObject* box) { return ValueOf<UInt32Box>(box); }
extern "C" OMBRIX_API uint32_t UInt32ObjectToColor(VariantObject* box) { return ValueOf<UInt32Box>(box); }
extern "C" OMBRIX_API stringStorage* UInt32ObjectToString(VariantObject* box)
{
    // A double holds every 32-bit integer exactly, so the detour through the number formatter
    // loses no digit.
    return Ascii(FormatNumber(double(ValueOf<UInt32Box>(box)), "-#", false));
}
extern "C" OMBRIX_API Currency UInt32ObjectToCurrency(VariantObject* box) { return RuntimeCvtUInt64ToCurrency(ValueOf<UInt32Box>(box)); }
// Widened with zeros, in contrast to Int32ObjectToPtr: 4294967295 gives the address 0xFFFFFFFF.
extern "C" OMBRIX_API void* UInt32ObjectToPtr(VariantObject* box) { return AddressOf(ValueOf<UInt32Box>(box)); }

// ---- _VariantInt64, _VariantUInt64 ----

extern "C" OMBRIX_API int32_t Int64ObjectToInt32(VariantObject* box) { return int32_t(ValueOf<Int64Box>(box)); }
// Keeps the low 32 bits without a range test: 4294967297 gives 1.
extern "C" OMBRIX_API uint32_t Int64ObjectToUInt32(VariantObject* box) { return uint32_t(ValueOf<Int64Box>(box)); }
extern "C" OMBRIX_API int64_t Int64ObjectToInt64(VariantObject* box) { return ValueOf<Int64Box>(box); }
extern "C" OMBRIX_API uint64_t Int64ObjectToUInt64(VariantObject* box) { return uint64_t(ValueOf<Int64Box>(box)); }
// Tests all 64 bits, so 4294967296 is true although its Int32 conversion gives 0.
extern "C" OMBRIX_API bool Int64ObjectToBoolean(VariantObject* box) { return ValueOf<Int64Box>(box) != 0; }
extern "C" OMBRIX_API float Int64ObjectToSingle(VariantObject* box) { return RuntimeCvtInt64ToReal32(ValueOf<Int64Box>(box)); }
// Beyond 2^53 a double cannot hold every integer, so large values may come back rounded.
extern "C" OMBRIX_API double Int64ObjectToDouble(VariantObject* box) { return RuntimeCvtSInt64ToReal64(ValueOf<Int64Box>(box)); }
extern "C" OMBRIX_API uint32_t Int64ObjectToColor(VariantObject* box) { return uint32_t(ValueOf<Int64Box>(box)); }
extern "C" OMBRIX_API stringStorage* Int64ObjectToString(VariantObject* box) { return Extract(ulltoa(ValueOf<Int64Box>(box))); }
extern "C" OMBRIX_API Currency Int64ObjectToCurrency(VariantObject* box) { return RuntimeCvtSInt64ToCurrency(ValueOf<Int64Box>(box)); }
extern "C" OMBRIX_API void* Int64ObjectToPtr(VariantObject* box) { return AddressOf(uint64_t(ValueOf<Int64Box>(box))); }

// Takes the low 32 bits and reads them as signed: 4294967295 gives -1.
extern "C" OMBRIX_API int32_t UInt64ObjectToInt32(VariantObject* box) { return int32_t(uint32_t(ValueOf<UInt64Box>(box))); }
extern "C" OMBRIX_API uint32_t UInt64ObjectToUInt32(VariantObject* box) { return uint32_t(ValueOf<UInt64Box>(box)); }
// Values from 2^63 on turn negative: 18446744073709551615 gives -1.
extern "C" OMBRIX_API int64_t UInt64ObjectToInt64(VariantObject* box) { return int64_t(ValueOf<UInt64Box>(box)); }
extern "C" OMBRIX_API uint64_t UInt64ObjectToUInt64(VariantObject* box) { return ValueOf<UInt64Box>(box); }
extern "C" OMBRIX_API bool UInt64ObjectToBoolean(VariantObject* box) { return ValueOf<UInt64Box>(box) != 0; }
extern "C" OMBRIX_API float UInt64ObjectToSingle(VariantObject* box) { return RuntimeCvtUInt64ToReal32(ValueOf<UInt64Box>(box)); }
extern "C" OMBRIX_API double UInt64ObjectToDouble(VariantObject* box) { return RuntimeCvtUInt64ToReal64(ValueOf<UInt64Box>(box)); }
// Only the low 32 bits can reach the colour; whatever stands above them is dropped.
extern "C" OMBRIX_API uint32_t UInt64ObjectToColor(VariantObject* box) { return uint32_t(ValueOf<UInt64Box>(box)); }
extern "C" OMBRIX_API stringStorage* UInt64ObjectToString(VariantObject* box) { return Extract(uulltoa(ValueOf<UInt64Box>(box))); }
extern "C" OMBRIX_API Currency UInt64ObjectToCurrency(VariantObject* box) { return RuntimeCvtUInt64ToCurrency(ValueOf<UInt64Box>(box)); }
extern "C" OMBRIX_API void* UInt64ObjectToPtr(VariantObject* box) { return AddressOf(ValueOf<UInt64Box>(box)); }

// ---- _VariantSingle, _VariantDouble ----

#define OX_FLOAT_CONVERTERS(Kind, Box)                                                                                \
    extern "C" OMBRIX_API int32_t Kind##ObjectToInt32(VariantObject* box) { return TruncateToInt32(ValueOf<Box>(box)); } \
    extern "C" OMBRIX_API uint32_t Kind##ObjectToUInt32(VariantObject* box) { return FloatToUInt32(ValueOf<Box>(box)); } \
    extern "C" OMBRIX_API int64_t Kind##ObjectToInt64(VariantObject* box) { return TruncateToInt64(ValueOf<Box>(box)); } \
    extern "C" OMBRIX_API uint64_t Kind##ObjectToUInt64(VariantObject* box) { return TruncateToUInt64(ValueOf<Box>(box)); } \
    extern "C" OMBRIX_API bool Kind##ObjectToBoolean(VariantObject* box) { return ValueOf<Box>(box) != 0; }            \
    extern "C" OMBRIX_API float Kind##ObjectToSingle(VariantObject* box) { return float(ValueOf<Box>(box)); }          \
    extern "C" OMBRIX_API double Kind##ObjectToDouble(VariantObject* box) { return double(ValueOf<Box>(box)); }        \
    extern "C" OMBRIX_API uint32_t Kind##ObjectToColor(VariantObject* box) { return uint32_t(TruncateToInt32(ValueOf<Box>(box))); } \
    extern "C" OMBRIX_API stringStorage* Kind##ObjectToString(VariantObject* box) { return FloatText(ValueOf<Box>(box)); } \
    extern "C" OMBRIX_API Currency Kind##ObjectToCurrency(VariantObject* box) { return RuntimeCvtReal64ToCurrency(double(ValueOf<Box>(box))); }
// Both kinds share one set of rules. Integers are cut toward zero while Boolean tests the value
// itself, so 0.5 is 0 as Int32 but true as Boolean. UInt32 goes by FloatToUInt32, where -1.0 gives
// 4294967295. A Single is widened to double before FloatText writes it, so its text shows the
// digits of the widened value: 0.1 reads 0.10000000149... and not 0.1.
OX_FLOAT_CONVERTERS(Single, SingleBox)
OX_FLOAT_CONVERTERS(Double, DoubleBox)
#undef OX_FLOAT_CONVERTERS

// ---- _VariantCurrency ----

extern "C" OMBRIX_API int32_t CurrencyObjectToInt32(VariantObject* box) { return RuntimeCvtCurrencyToSInt32(ValueOf<CurrencyBox>(box)); }
extern "C" OMBRIX_API uint32_t CurrencyObjectToUInt32(VariantObject* box) { return RuntimeCvtCurrencyToUInt32(ValueOf<CurrencyBox>(box)); }
extern "C" OMBRIX_API int64_t CurrencyObjectToInt64(VariantObject* box) { return RuntimeCvtCurrencyToSInt64(ValueOf<CurrencyBox>(box)); }
extern "C" OMBRIX_API uint64_t CurrencyObjectToUInt64(VariantObject* box) { return RuntimeCvtCurrencyToUInt64(ValueOf<CurrencyBox>(box)); }
// Tests the stored amount, not its whole part, so 0.25 is true.
extern "C" OMBRIX_API bool CurrencyObjectToBoolean(VariantObject* box) { return ValueOf<CurrencyBox>(box) != 0; }
// There is no direct way to float here: the amount becomes a double first and is then rounded.
extern "C" OMBRIX_API float CurrencyObjectToSingle(VariantObject* box) { return float(RuntimeCvtCurrencyToReal64(ValueOf<CurrencyBox>(box))); }
extern "C" OMBRIX_API double CurrencyObjectToDouble(VariantObject* box) { return RuntimeCvtCurrencyToReal64(ValueOf<CurrencyBox>(box)); }
extern "C" OMBRIX_API stringStorage* CurrencyObjectToString(VariantObject* box) { return StringStrCurrency(ValueOf<CurrencyBox>(box)); }
extern "C" OMBRIX_API Currency CurrencyObjectToCurrency(VariantObject* box) { return ValueOf<CurrencyBox>(box); }

// ---- _VariantBoolean ----

extern "C" OMBRIX_API int32_t BooleanObjectToInt32(VariantObject* box) { return ValueOf<BooleanBox>(box); }
// The UInt64 row names this function too, just as the UInt32 row names the Int32 one; 0 and 1 read
// the same either way.
extern "C" OMBRIX_API int64_t BooleanObjectToInt64(VariantObject* box) { return ValueOf<BooleanBox>(box); }
extern "C" OMBRIX_API bool BooleanObjectToBoolean(VariantObject* box) { return ValueOf<BooleanBox>(box) != 0; }
// The value is tested, not converted, so the result is exactly 1 or 0.
extern "C" OMBRIX_API float BooleanObjectToSingle(VariantObject* box) { return ValueOf<BooleanBox>(box) ? 1.0f : 0.0f; }
extern "C" OMBRIX_API double BooleanObjectToDouble(VariantObject* box) { return ValueOf<BooleanBox>(box) ? 1.0 : 0.0; }
// True gives white, with the low 24 bits set and the top byte zero, and false gives black.
extern "C" OMBRIX_API uint32_t BooleanObjectToColor(VariantObject* box) { return ValueOf<BooleanBox>(box) ? 0x00FFFFFFu : 0u; }
extern "C" OMBRIX_API stringStorage* BooleanObjectToString(VariantObject* box)
{
    return StringFromCString(ValueOf<BooleanBox>(box) ? "True" : "False");
}

// ---- _VariantColor ----

extern "C" OMBRIX_API int32_t ColorObjectToInt32(VariantObject* box) { return int32_t(ValueOf<ColorBox>(box)); }
// The cast to a signed 32-bit value comes first, so the widening copies its sign: 0xFF000000 gives
// -16777216. The conversions to Single and Double read the colour the same way, which keeps all
// the numeric results alike.
extern "C" OMBRIX_API int64_t ColorObjectToInt64(VariantObject* box) { return int32_t(ValueOf<ColorBox>(box)); }
extern "C" OMBRIX_API bool ColorObjectToBoolean(VariantObject* box) { return ValueOf<ColorBox>(box) != 0; }
extern "C" OMBRIX_API float ColorObjectToSingle(VariantObject* box) { return float(int32_t(ValueOf<ColorBox>(box))); }
extern "C" OMBRIX_API double ColorObjectToDouble(VariantObject* box) { return int32_t(ValueOf<ColorBox>(box)); }
extern "C" OMBRIX_API uint32_t ColorObjectToColor(VariantObject* box) { return ValueOf<ColorBox>(box); }
extern "C" OMBRIX_API stringStorage* ColorObjectToString(VariantObject* box)
{
    // RuntimeHex returns a reference, which the temporary string adopts and releases at the end of
    // this statement.
    const std::string digits(StorageText(string::Adopt(RuntimeHex(int32_t(ValueOf<ColorBox>(box)))).Storage()));
    const std::string prefix = "&h000000";
    // Takes as much of the prefix as fills the text up to eight characters: the digits "FF0000"
    // need two and give "&hFF0000", while "FF" needs six and gives "&h0000FF". The size test keeps
    // the unsigned subtraction from wrapping around.
    const size_t cut = digits.size() < 8 ? 8 - digits.size() : 0;
    return Ascii(prefix.substr(0, cut) + digits);
}

// ---- _VariantString ----

namespace {
// The storage is not adopted, because the box goes on owning its reference.
string TextOfString(VariantObject* box) { return string(BoxOf<StringBox>(box)->value); }
} // namespace

extern "C" OMBRIX_API int32_t StringObjectToInt32(VariantObject* box)
{
    // Cuts to 64 bits first and then keeps the low 32, so large numbers wrap: "3000000000" gives
    // -1294967296. The CString, WString, PString and CFStringRef boxes use TruncateToInt32
    // directly and do not wrap in this way.
    return int32_t(uint32_t(uint64_t(TruncateToInt64(ValOf(TextOfString(box))))));
}
// The text "3000000000" lies above 2^31, so it is reduced to 852516352, converted and given its
// top bit back, which makes 3000000000 again.
extern "C" OMBRIX_API uint32_t StringObjectToUInt32(VariantObject* box) { return FloatToUInt32(ValOf(TextOfString(box))); }
// Reads the integer straight from the text instead of through a double, which could not tell
// 9007199254740993 from its neighbour.
extern "C" OMBRIX_API int64_t StringObjectToInt64(VariantObject* box) { return runCLong(BoxOf<StringBox>(box)->value); }
// The signed result is reinterpreted, so a parsed -1 gives 18446744073709551615.
extern "C" OMBRIX_API uint64_t StringObjectToUInt64(VariantObject* box) { return uint64_t(runCLong(BoxOf<StringBox>(box)->value)); }
extern "C" OMBRIX_API bool StringObjectToBoolean(VariantObject* box)
{
    const string text = TextOfString(box);
    // Two texts count as true. Other numbers do not, so "2" gives false even though it is not
    // zero.
    return text == "true" || text == "1";
}
extern "C" OMBRIX_API float StringObjectToSingle(VariantObject* box) { return float(ValOf(TextOfString(box))); }
extern "C" OMBRIX_API double StringObjectToDouble(VariantObject* box) { return ValOf(TextOfString(box)); }
extern "C" OMBRIX_API uint32_t StringObjectToColor(VariantObject* box) { return ColorOfText(TextOfString(box)); }
extern "C" OMBRIX_API stringStorage* StringObjectToString(VariantObject* box)
{
    stringStorage* value = BoxOf<StringBox>(box)->value;
    // Box and caller share the storage. Without this extra reference, the caller's release would
    // take away the one that belongs to the box.
    RuntimeLockString(value);
    return value;
}
extern "C" OMBRIX_API Currency StringObjectToCurrency(VariantObject* box)
{
    return RuntimeCvtReal64ToCurrency(ValOf(TextOfString(box)));
}
// The number passes through the UInt32 rule, so the resulting address lies within the low 4 GB:
// "5000000000" gives 4294967295.
extern "C" OMBRIX_API void* StringObjectToPtr(VariantObject* box) { return AddressOf(FloatToUInt32(ValOf(TextOfString(box)))); }
extern "C" OMBRIX_API const char* StringObjectToCString(VariantObject* box) { return StringToCString(BoxOf<StringBox>(box)->value); }
extern "C" OMBRIX_API const unsigned char* StringObjectToPString(VariantObject* box)
{
    return StringToPString(BoxOf<StringBox>(box)->value);
}
extern "C" OMBRIX_API CFStringRef StringObjectToCFStringRef(VariantObject* box) { return TextOfString(box).CFString(uint32_t(-1)); }
extern "C" OMBRIX_API const wchar_t* StringObjectToWString(VariantObject* box)
{
    // The wide form is made once and kept with the box, so the pointer stays
    // valid as long as the box does.
    StringBox* fields = BoxOf<StringBox>(box);
    if (!fields->wide) fields->wide = StringToWString(fields->value);
    return fields->wide;
}

// ---- _VariantCString, _VariantWString, _VariantPString, _VariantCFStringRef ----

#define OX_TEXT_CONVERTERS(Kind, OwnType, IsTrue)                                                                       \
    extern "C" OMBRIX_API int32_t Kind##ObjectToInt32(VariantObject* box) { return TruncateToInt32(ValOf(TextOf##Kind(box))); } \
    extern "C" OMBRIX_API uint32_t Kind##ObjectToUInt32(VariantObject* box) { return FloatToUInt32(ValOf(TextOf##Kind(box))); } \
    extern "C" OMBRIX_API int64_t Kind##ObjectToInt64(VariantObject* box) { return runCLong(TextOf##Kind(box).Storage()); } \
    extern "C" OMBRIX_API uint64_t Kind##ObjectToUInt64(VariantObject* box) { return uint64_t(runCLong(TextOf##Kind(box).Storage())); } \
    extern "C" OMBRIX_API bool Kind##ObjectToBoolean(VariantObject* box) { return IsTrue(TextOf##Kind(box)); }          \
    extern "C" OMBRIX_API float Kind##ObjectToSingle(VariantObject* box) { return float(ValOf(TextOf##Kind(box))); }    \
    extern "C" OMBRIX_API double Kind##ObjectToDouble(VariantObject* box) { return ValOf(TextOf##Kind(box)); }          \
    extern "C" OMBRIX_API uint32_t Kind##ObjectToColor(VariantObject* box) { return ColorOfText(TextOf##Kind(box)); }   \
    extern "C" OMBRIX_API stringStorage* Kind##ObjectToString(VariantObject* box) { return Extract(TextOf##Kind(box)); } \
    extern "C" OMBRIX_API Currency Kind##ObjectToCurrency(VariantObject* box)                                          \
    {                                                                                                                  \
        return RuntimeCvtReal64ToCurrency(ValOf(TextOf##Kind(box)));                                                   \
    }                                                                                                                  \
    extern "C" OMBRIX_API void* Kind##ObjectToPtr(VariantObject* box) { return (void*)(ValueOf<Kind##Box>(box)); }     \
    extern "C" OMBRIX_API OwnType Kind##ObjectTo##Kind(VariantObject* box) { return ValueOf<Kind##Box>(box); }

namespace {
// The wide kind is compared after conversion to UTF-8, so that it meets the literal in a byte
// encoding. As with the byte kinds, "1" does not count.
bool IsTrueWide(const string& text) { return text.GetUTF8String() == string("true"); }
} // namespace

// A box of these kinds holds only the pointer, and its text is read afresh by every conversion.
// The memory behind it must therefore still be valid then, and later changes to it show up in the
// result. The Ptr conversion returns that same pointer, which for a PString points at the length
// byte.
OX_TEXT_CONVERTERS(CString, const char*, IsTrueBytes)
OX_TEXT_CONVERTERS(PString, const unsigned char*, IsTrueBytes)
OX_TEXT_CONVERTERS(CFStringRef, CFStringRef, IsTrueBytes)
OX_TEXT_CONVERTERS(WString, const wchar_t*, IsTrueWide)
#undef OX_TEXT_CONVERTERS

// ---- _VariantWindowPtr, _VariantOSType, _VariantPtr, _VariantStructure ----

extern "C" OMBRIX_API stringStorage* WindowPtrObjectToString(VariantObject* box) { return AddressText(ValueOf<WindowPtrBox>(box)); }
extern "C" OMBRIX_API void* WindowPtrObjectToWindowPtr(VariantObject* box) { return ValueOf<WindowPtrBox>(box); }

extern "C" OMBRIX_API int32_t OSTypeObjectToInt32(VariantObject* box) { return int32_t(ValueOf<OSTypeBox>(box)); }
extern "C" OMBRIX_API uint32_t OSTypeObjectToUInt32(VariantObject* box) { return ValueOf<OSTypeBox>(box); }
extern "C" OMBRIX_API int64_t OSTypeObjectToInt64(VariantObject* box) { return ValueOf<OSTypeBox>(box); }
extern "C" OMBRIX_API uint64_t OSTypeObjectToUInt64(VariantObject* box) { return ValueOf<OSTypeBox>(box); }
extern "C" OMBRIX_API stringStorage* OSTypeObjectToString(VariantObject* box)
{
    // The text is made of the code's four bytes, not of its decimal digits: 0x61626364 gives
    // "abcd" and not "1633837924".
    return Extract(FourCharCodeToString(ValueOf<OSTypeBox>(box)));
}
extern "C" OMBRIX_API uint32_t OSTypeObjectToOSType(VariantObject* box) { return ValueOf<OSTypeBox>(box); }

// Keeps the low 32 bits only, so in a 64-bit process different addresses can give the same number:
// 0x100000010 gives 16. Use the 64-bit conversions to carry an address there and back.
extern "C" OMBRIX_API int32_t PtrObjectToInt32(VariantObject* box) { return int32_t(reinterpret_cast<intptr_t>(ValueOf<PtrBox>(box))); }
extern "C" OMBRIX_API uint32_t PtrObjectToUInt32(VariantObject* box) { return uint32_t(reinterpret_cast<uintptr_t>(ValueOf<PtrBox>(box))); }
extern "C" OMBRIX_API int64_t PtrObjectToInt64(VariantObject* box) { return int64_t(reinterpret_cast<intptr_t>(ValueOf<PtrBox>(box))); }
// Goes through uintptr_t, so a 32-bit address is widened with zeros.
extern "C" OMBRIX_API uint64_t PtrObjectToUInt64(VariantObject* box) { return uint64_t(reinterpret_cast<uintptr_t>(ValueOf<PtrBox>(box))); }
extern "C" OMBRIX_API stringStorage* PtrObjectToString(VariantObject* box) { return AddressText(ValueOf<PtrBox>(box)); }
extern "C" OMBRIX_API void* PtrObjectToPtr(VariantObject* box) { return ValueOf<PtrBox>(box); }

// The result is the structure's own data as a string, not a description of it.
extern "C" OMBRIX_API stringStorage* StructureObjectToString(VariantObject* box)
{
    if (!OX_CHECK_TEXT(box, "v")) return nullptr;
    stringStorage* data = BoxOf<StructureBox>(box)->data;
    // The storage stays shared with the box, so the caller needs its own reference, as in
    // StringObjectToString.
    RuntimeLockString(data);
    return data;
}
