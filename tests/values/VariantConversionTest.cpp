// Converting variants to every scalar type: the whole matrix as one table,
// the float texts, compiled Operator_Convert methods, and the assignment checks.
#include <gtest/gtest.h>

#include <ombrix/arrays.h>
#include <ombrix/dates.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "VariantTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/corefoundation/CFString.h"
#include "text/String.h"
#include "text/StringStorage.h"
#include "values/dates/DateObject.h"
#include "values/VariantBoxes.h"
#include "values/VariantConversions.h"

using namespace valuetest;
namespace cf = platform::corefoundation;

namespace {

// The enumerators double as column numbers: Convert switches on them and Row::expected is indexed
// by them. Inserting or moving one shifts the meaning of every cell after it, so the table has to
// be changed in the same step.
enum Target { I32, U32, I64, U64, F4, F8, Cur, Bool, Color, Str, Ptr, CStr, WStr, PStr, CFStr, WinPtr, OSType, DateT };
// Counts on DateT being the last enumerator: I32 is 0 and DateT is 17, which gives 18 columns. A
// target added after DateT would be left out of the loop over the table.
constexpr int kTargets = DateT + 1;

// Without a format argument std::to_chars writes the shortest text that reads back as the same
// value of type T, whatever the locale. The width of T therefore shows in the result: UInt64 max
// prints as 1.8446744e+19 from a float and as 18446744073709551616 from a double.
template <typename T>
std::string Number(T value)
{
    // The longest results, a 20-digit integer or a double in shortest form, stay well below 64
    // characters.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the string is built from the range up to
    // result.ptr.
    return std::string(buffer, result.ptr);
}

// Writes a pointer as "p" and bare hex digits, without padding: null gives "p0" and address 255
// gives "pff". The letter keeps pointer results apart from plain numbers in the table.
std::string Hex(const void* p)
{
    char buffer[32];
    // %llx is used with a cast because the text %p produces differs between C libraries, and the
    // table compares exact characters.
    std::snprintf(buffer, sizeof buffer, "p%llx", (unsigned long long)reinterpret_cast<uintptr_t>(p));
    return buffer;
}

// Brings strings of differing encodings to one form, so that the UTF-16 row can expect the plain
// literal "&cFF".
std::string Utf8(const string& s) { return std::string(TextOf(s.GetUTF8String())); }

// The converted value as text; "M" for TypeMismatchException, "!" and the
// class name for any other exception.
std::string Convert(RuntimeObject* v, Target target, bool ownsCFString)
{
    // Written by the lambda below through its reference capture. It is returned only when nothing
    // was raised, so text left by an interrupted conversion can't be mistaken for a result.
    std::string out;
    auto run = [&] {
        // There is no default: a target without a case would leave the text empty and fail against
        // any cell that is filled in.
        switch (target) {
        case I32: out = Number(VariantToInt32(v)); break;
        case U32: out = Number(VariantToUInt32(v)); break;
        case I64: out = Number(VariantToInt64(v)); break;
        case U64: out = Number(VariantToUInt64(v)); break;
        case F4: out = Number(VariantToSingle(v)); break;
        case F8: out = Number(VariantToDouble(v)); break;
        // Shows the raw Currency value, which counts ten-thousandths: 7.5 is held as 75000 and
        // appears as "c75000", Int32 -1 as "c-10000".
        case Cur: out = "c" + Number(VariantToCurrency(v)); break;
        case Bool: out = VariantToBoolean(v) ? "T" : "F"; break;
        case Color: out = Number(VariantToColor(v)); break;
        // VariantToString hands its caller a reference to the storage. Adopt takes it over here;
        // TextViewsPointIntoTheBox gives it back by hand with RuntimeUnlockString.
        case Str: out = Utf8(string::Adopt(VariantToString(v))); break;
        case Ptr: out = Hex(VariantToPtr(v)); break;
        case CStr: {
            // The result may be null, as for a nil variant, and std::string can't be built from a
            // null pointer, so null becomes "(nil)". The text is not freed: for a String box it
            // lies inside the box's own storage.
            const char* text = VariantToCString(v);
            out = text ? text : "(nil)";
            break;
        }
        case WStr: {
            const wchar_t* text = VariantToWString(v);
            string wide;
            // Skipped for null because std::wcslen needs a real string. The length passed is in
            // wide characters, not bytes.
            if (text) wide.ConstructFromWString(text, long(std::wcslen(text)));
            out = text ? Utf8(wide) : "(nil)";
            break;
        }
        case PStr: {
            const unsigned char* text = VariantToPString(v);
            // A Pascal string has its length in the first byte and no terminator it can be
            // measured by. For kPText the byte is 3, so the three characters from text + 1 are
            // taken.
            out = text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : "(nil)";
            break;
        }
        case CFStr: {
            CFStringRef text = VariantToCFStringRef(v);
            string s;
            s.ConstructFromCFString(text, uint32_t(-1));
            out = text ? Utf8(s) : "(nil)";
            // Whether the caller owns the CFString depends on the box. A String box creates a new
            // one, which would leak without this release; a CFStringRef box returns the very
            // reference it was given, and releasing that would take away a count that is not ours.
            // The text has already been copied to out at this point.
            if (ownsCFString) cf::CFRelease(text);
            break;
        }
        // The extra "w" tells a window pointer from a Ptr with the same address: "wp1234" against
        // "p1234".
        case WinPtr: out = "w" + Hex(VariantToWindowPtr(v)); break;
        case OSType: out = Number(VariantToOSType(v)); break;
        case DateT: {
            // Var holds the returned Date and drops that reference at the end of the case, after
            // the seconds have been read.
            Var date(VariantToDate(v));
            // A nil Date is a valid result, not an exception, and must be caught before the getter
            // is called on it.
            out = date ? "d" + Number(dateTotalSecondsGetter(date, 0)) : "nil";
            break;
        }
        }
    };
    // RaisedBy runs the lambda and gives the class name of the exception it raised, or empty text
    // when there was none. Going through it lets a refused conversion be compared like any other
    // result.
    const std::string raised = RaisedBy(run);
    if (raised == "TypeMismatchException") return "M";
    if (!raised.empty()) return "!" + raised;
    return out;
}

// A compiled class with no conversion methods.
RuntimeObject* PlainObject()
{
    // Made once, on the first call, and kept for the rest of the process, so repeated calls give
    // objects of the same class. It is never destroyed here, which would also drop the answers the
    // converters keep per class.
    static RuntimeClass* cls = [] {
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        c->name = StringFromCString("VariantTestNoConversions");
        // The object is a bare header without fields of its own. The size has to be set before
        // RuntimeNewObject is asked for an instance.
        c->instanceSize = sizeof(RuntimeObject);
        return c;
    }();
    return RuntimeNewObject(cls);
}

// Returns a new Date that the caller must own, usually through a Var. The seconds count from the
// start of 1904: 3061152000 is 35430 days of 86400 seconds and reads as 2001-01-01 00:00:00.
// Fractions are kept in the value, though the text leaves them out.
RuntimeObject* NewDate(double totalSeconds)
{
    RuntimeObject* date = CreateInstance(DateClass());
    dateTotalSecondsSetter(date, 0, totalSeconds);
    return date;
}

// The number is 2^32 + 1, one of the smallest that tells the ways of narrowing apart: keeping the
// low 32 bits gives 1, clamping gives 2147483647 or 4294967295. These texts are named arrays
// because the boxes hold the pointer itself, and the "ptr" cells compare with its address.
const char kCDigits[] = "4294967297";
const wchar_t kWDigits[] = L"12";
// The literal is split on purpose. A hex escape takes in all hex digits that follow, so "\x031.5"
// would read \x031 as one character instead of the length byte 3 followed by "1.5".
const unsigned char kPText[] = "\x03" "1.5";
// An invented address. The table compares it as a number and as the text "00001234"; nothing here
// reads through it.
void* const kWindow = reinterpret_cast<void*>(0x1234);

// One source value and what each target should make of it. All 18 cells must be written out: a row
// with fewer would leave null pointers at its end, and the loop builds a std::string from each
// cell.
struct Row {
    const char* label;
    // A factory, so the object is made when its row is reached and the loop owns it. std::function
    // is needed because the CFStringRef row captures a local variable, which a plain function
    // pointer can't do.
    std::function<RuntimeObject*()> make;
    // "ptr": the boxed pointer itself; "" : not checked here.
    const char* expected[kTargets];
    // What a "ptr" cell stands for, since an address can't be written in the table as text.
    const void* pointer = nullptr;
    // Must be true for a row that fills in the CFStr cell of a String box, because that conversion
    // creates a CFString for Convert to release.
    bool ownsCFString = false;
};

// Narrowing depends on the kind of box. Integers keep their low bits: Int64 2^32+1 becomes 1 as
// I32. Doubles clamp: 3e9 becomes 2147483647. Negative Doubles are cut toward zero and then
// wrapped for U32: -2.9 becomes -2, then 4294967294. Text boxes differ among themselves: the same
// digits give 1 from a String but 2147483647 from a CString, and "1" is true as a String but false
// as a CString.
TEST(VariantConversion, EveryBoxToEveryType)
{
    // Comes before any box is made. Every test in turn makes this call first, so each can be run
    // alone, and the call has to bear being repeated in one process.
    InstallValueClasses();
    // Created ahead of the table because one row both boxes it and uses its address as the
    // expected pointer. It has to live until the last row is done and is released at the end of
    // the test.
    CFStringRef trueText = string("TRUE").CFString(uint32_t(-1));
    // Short name for a refused conversion, as Convert reports it. Some boxes refuse nearly
    // everything: WindowPtr converts only to text and to a window pointer, Structure only to text,
    // and an object without converters to nothing.
    const char* M = "M";
    // Only a String box is read as date text, so "-1" raises this exception, while a CString of
    // digits is a plain mismatch. Text that can be read gives seconds: 2004-02-03 04:05:06 is 1128
    // days and 14706 seconds after 3061152000, which makes 3158625906.
    const char* X = "!UnsupportedFormatException";
    // clang-format off
    const Row rows[] = {
        // label                  I32           U32           I64                    U64                      F4               F8                        Cur                 Bool Color        Str                      Ptr                   CStr          WStr          PStr          CFStr         WinPtr    OSType        Date
        {"nil", [] { return nullptr; },
                                  {"0",         "0",          "0",                   "0",                     "0",             "0",                      "c0",               "F", "0",         "",                      "p0",                 "(nil)",      "(nil)",      "(nil)",      "(nil)",      "wp0",    "0",          "nil"}},
        {"Int32 -1", [] { return Int32ToVariant(-1); },
                                  {"-1",        "4294967295", "-1",                  "18446744073709551615",  "-1",            "-1",                     "c-10000",          "T", "4294967295", "-1",                    "pffffffffffffffff",  M,            M,            M,            M,            M,        M,            "d4294967295"}},
        {"UInt32 max", [] { return UInt32ToVariant(4294967295u); },
                                  {"-1",        "4294967295", "4294967295",          "4294967295",            "4294967296",    "4294967295",             "c42949672950000",  "T", "4294967295", "4294967295",            "pffffffff",          M,            M,            M,            M,            M,        M,            "d4294967295"}},
        {"Int64 2^32+1", [] { return Int64ToVariant(4294967297LL); },
                                  {"1",         "1",          "4294967297",          "4294967297",            "4294967296",    "4294967297",             "c42949672970000",  "T", "1",         "4294967297",            "p100000001",         M,            M,            M,            M,            M,        M,            M}},
        {"UInt64 max", [] { return UInt64ToVariant(~0ull); },
                                  {"-1",        "4294967295", "-1",                  "18446744073709551615",  "1.8446744e+19", "18446744073709551616",   "c-10000",          "T", "4294967295", "18446744073709551615",  "pffffffffffffffff",  M,            M,            M,            M,            M,        M,            M}},
        {"Single 2.5", [] { return SingleToVariant(2.5f); },
                                  {"2",         "2",          "2",                   "2",                     "2.5",           "2.5",                    "c25000",           "T", "2",         "2.5",                   M,                    M,            M,            M,            M,            M,        M,            M}},
        {"Double -2.9", [] { return DoubleToVariant(-2.9); },
                                  {"-2",        "4294967294", "-2",                  "18446744073709551614",  "-2.9",          "-2.9",                   "c-29000",          "T", "4294967294", "-2.8999999999999999",   M,                    M,            M,            M,            M,            M,        M,            "d-2.9000000953674316"}},
        {"Currency 7.5", [] { return CurrencyToVariant(75000); },
                                  {"7",         "7",          "7",                   "7",                     "7.5",           "7.5",                    "c75000",           "T", M,           "7.5",                   M,                    M,            M,            M,            M,            M,        M,            M}},
        {"True", [] { return BooleanToVariant(1); },
                                  {"1",         "1",          "1",                   "1",                     "1",             "1",                      M,                  "T", "16777215",  "True",                  M,                    M,            M,            M,            M,            M,        M,            "d1"}},
        {"Color 255", [] { return ColorToVariant(255); },
                                  {"255",       "255",        "255",                 "255",                   "255",           "255",                    M,                  "T", "255",       "&h0000FF",              M,                    M,            M,            M,            M,            M,        M,            "d255"}},
        {"String digits", [] { return StringVariant("4294967297"); },
                                  {"1",         "4294967295", "4294967297",          "4294967297",            "4294967296",    "4294967297",             "c42949672970000",  "F", "2147483647", "4294967297",            "pffffffff",          "4294967297", "4294967297", "4294967297", "4294967297", M,        M,            X}, nullptr, true},
        {"CString digits", [] { return CStringToVariant(kCDigits); },
                                  {"2147483647", "4294967295", "4294967297",         "4294967297",            "4294967296",    "4294967297",             "c42949672970000",  "F", "2147483647", "4294967297",            "ptr",                "4294967297", M,            M,            M,            M,        M,            M}, kCDigits},
        {"WString 12", [] { return WStringToVariant(kWDigits); },
                                  {"12",        "12",         "12",                  "12",                    "12",            "12",                     "c120000",          "F", "12",        "12",                    "ptr",                M,            "12",         M,            M,            M,        M,            M}, kWDigits},
        {"PString 1.5", [] { return PStringToVariant(kPText); },
                                  {"1",         "1",          "1",                   "1",                     "1.5",           "1.5",                    "c15000",           "F", "1",         "1.5",                   "ptr",                M,            M,            "1.5",        M,            M,        M,            M}, kPText},
        {"CFStringRef TRUE", [&] { return CFStringRefToVariant(trueText); },
                                  {"0",         "0",          "0",                   "0",                     "0",             "0",                      "c0",               "T", "0",         "TRUE",                  "ptr",                M,            M,            M,            "TRUE",       M,        M,            M}, trueText},
        {"WindowPtr", [] { return WindowPtrToVariant(kWindow); },
                                  {M,           M,            M,                     M,                       M,               M,                        M,                  M,   M,           "00001234",              M,                    M,            M,            M,            M,            "wp1234", M,            M}},
        {"OSType TEXT", [] { return OSTypeToVariant(0x54455854); },
                                  {"1413830740", "1413830740", "1413830740",         "1413830740",            M,               M,                        M,                  M,   M,           "TEXT",                  M,                    M,            M,            M,            M,            M,        "1413830740", M}},
        {"Ptr 255", [] { return PtrToVariant(reinterpret_cast<void*>(255)); },
                                  {"255",       "255",        "255",                 "255",                   M,               M,                        M,                  M,   M,           "000000FF",              "pff",                M,            M,            M,            M,            M,        M,            M}},
        {"Structure", [] { return StructureToVariant(string("Point").Storage(), string("AB").Storage()); },
                                  {M,           M,            M,                     M,                       M,               M,                        M,                  M,   M,           "AB",                    M,                    M,            M,            M,            M,            M,        M,            M}},
        {"Date", [] { return NewDate(3061152000.75); },
                                  {"2147483647", "3061152000", "3061152000",         "3061152000",            "3061152000",    "3061152000.75",          M,                  "T", "2147483647", "2001-01-01 00:00:00",   M,                    M,            M,            M,            M,            M,        M,            "d3061152000.75"}},
        {"Object", [] { return PlainObject(); },
                                  {M,           M,            M,                     M,                       M,               M,                        M,                  M,   M,           M,                       M,                    M,            M,            M,            M,            M,        M,            M}},
        // Edge values, checked where they matter.
        {"Int32 min", [] { return Int32ToVariant(std::numeric_limits<int32_t>::min()); },
                                  {"-2147483648", "2147483648", "-2147483648",       "", "", "", "", "", "", "-2147483648", "", "", "", "", "", "", "", "d2147483648"}},
        {"Double 2.9", [] { return DoubleToVariant(2.9); },
                                  {"2", "2", "2", "2", "", "", "c29000", "T", "2", "2.8999999999999999", "", "", "", "", "", "", "", ""}},
        {"Double 3e9", [] { return DoubleToVariant(3.0e9); },
                                  {"2147483647", "3000000000", "3000000000", "3000000000", "", "", "", "", "2147483647", "3.0e+9", "", "", "", "", "", "", "", ""}},
        {"Double -1", [] { return DoubleToVariant(-1.0); },
                                  {"-1", "4294967295", "-1", "", "", "", "c-10000", "T", "", "-1.0", "", "", "", "", "", "", "", "d-1"}},
        {"Double 1e20", [] { return DoubleToVariant(1.0e20); },
                                  {"2147483647", "4294967295", "9223372036854775807", "", "", "", "", "", "", "1.0e+20", "", "", "", "", "", "", "", ""}},
        {"Double NaN", [] { return DoubleToVariant(std::nan("")); },
                                  {"-2147483648", "2147483648", "", "", "", "", "", "T", "", "NaN", "", "", "", "", "", "", "", ""}},
        {"Double 150", [] { return DoubleToVariant(150.0); },
                                  {"", "", "", "", "", "", "", "", "", "1.5e+2", "", "", "", "", "", "", "", ""}},
        {"Double 1.25e10", [] { return DoubleToVariant(1.25e10); },
                                  {"", "", "", "", "", "", "", "", "", "1.25e+10", "", "", "", "", "", "", "", ""}},
        {"Double 2", [] { return DoubleToVariant(2.0); },
                                  {"", "", "", "", "", "", "", "", "", "2.0", "", "", "", "", "", "", "", ""}},
        {"Double 1.5e-7", [] { return DoubleToVariant(1.5e-7); },
                                  {"0", "0", "", "", "", "", "", "T", "", "1.4999999999999999e-7", "", "", "", "", "", "", "", ""}},
        {"Currency 0", [] { return CurrencyToVariant(0); },
                                  {"", "", "", "", "", "", "", "F", "", "0", "", "", "", "", "", "", "", ""}},
        {"Currency -2.5", [] { return CurrencyToVariant(-25000); },
                                  {"-2", "4294967294", "-2", "", "-2.5", "-2.5", "", "T", "", "-2.5", "", "", "", "", "", "", "", ""}},
        {"False", [] { return BooleanToVariant(0); },
                                  {"0", "0", "0", "0", "0", "0", "", "F", "0", "False", "", "", "", "", "", "", "", "d0"}},
        {"Color 0xABCDEF", [] { return ColorToVariant(0xABCDEF); },
                                  {"", "", "", "", "", "", "", "", "", "&hABCDEF", "", "", "", "", "", "", "", ""}},
        {"Color 0", [] { return ColorToVariant(0); },
                                  {"", "", "", "", "", "", "", "F", "", "&h000000", "", "", "", "", "", "", "", ""}},
        {"String TRUE", [] { return StringVariant("TRUE"); },
                                  {"0", "", "", "", "", "", "", "T", "", "", "", "", "", "", "", "", "", ""}},
        {"String 1", [] { return StringVariant("1"); },
                                  {"1", "", "", "", "", "", "", "T", "1", "", "", "", "", "", "", "", "", ""}},
        {"String &cFF0000", [] { return StringVariant("&cFF0000"); },
                                  {"", "", "", "", "", "", "", "F", "16711680", "", "", "", "", "", "", "", "", ""}},
        {"String &CFF0000", [] { return StringVariant("&CFF0000"); },
                                  {"", "", "", "", "", "", "", "", "16711680", "", "", "", "", "", "", "", "", ""}},
        {"String &hFF0000", [] { return StringVariant("&hFF0000"); },
                                  {"16711680", "", "", "", "", "", "", "", "16711680", "", "", "", "", "", "", "", "", ""}},
        {"String -1", [] { return StringVariant("-1"); },
                                  {"-1", "4294967295", "-1", "18446744073709551615", "", "-1", "c-10000", "F", "", "", "", "", "", "", "", "", "", X}},
        {"String SQL date", [] { return StringVariant("2004-02-03 04:05:06"); },
                                  {"", "", "2004", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "d3158625906"}},
        {"UTF-16 String &cFF", [] { return StringVariant(std::string("&\0c\0F\0F\0", 8), 0x100); },
                                  {"", "", "", "", "", "", "", "", "255", "&cFF", "", "", "", "", "", "", "", ""}},
        {"CString 1", [] { return CStringToVariant("1"); },
                                  {"", "", "", "", "", "", "", "F", "", "", "", "", "", "", "", "", "", ""}},
        {"CString true", [] { return CStringToVariant("tRuE"); },
                                  {"", "", "", "", "", "", "", "T", "", "", "", "", "", "", "", "", "", ""}},
        {"CString nil", [] { return CStringToVariant(nullptr); },
                                  {"0", "", "", "", "", "", "", "F", "", "", "p0", "(nil)", "", "", "", "", "", ""}},
        {"WString &cFF0000", [] { return WStringToVariant(L"&cFF0000"); },
                                  {"", "", "", "", "", "", "", "F", "16711680", "&cFF0000", "", "", "", "", "", "", "", ""}},
        {"WString TRUE", [] { return WStringToVariant(L"TRUE"); },
                                  {"", "", "", "", "", "", "", "T", "", "", "", "", "", "", "", "", "", ""}},
        {"PString true", [] { return PStringToVariant(reinterpret_cast<const unsigned char*>("\x04true")); },
                                  {"", "", "", "", "", "", "", "T", "", "true", "", "", "", "", "", "", "", ""}},
    };
    // clang-format on
    for (const Row& row : rows) {
        // One box serves all the targets of its row, so a conversion that changed its source would
        // show up in later columns. Var releases the box before the next row is made.
        Var v(row.make());
        for (int t = 0; t < kTargets; ++t) {
            std::string expected = row.expected[t];
            // A blank cell means the converter is not even called. Rows such as "String TRUE" rely
            // on this: their CFStr cell is blank and their ownsCFString is false, so no CFString
            // is created that nobody would release.
            if (expected.empty()) continue;
            // The address is known only at run time, so the marker is replaced by the text Convert
            // would give for it.
            if (expected == "ptr") expected = Hex(row.pointer);
            // EXPECT rather than ASSERT, so one wrong cell doesn't hide the rest of the matrix.
            // The number in the message is the Target value: 9 is Str, for example.
            EXPECT_EQ(Convert(v, Target(t), row.ownsCFString), expected) << row.label << ", target " << t;
        }
    }
    // A String box hands out a new CFString for the caller to release.
    Var text(StringVariant("abc"));
    CFStringRef made = VariantToCFStringRef(text);
    // A count of 1 means the caller holds the only reference and neither the box nor a cache
    // shares it.
    EXPECT_EQ(cf::CFGetRetainCount(made), 1);
    cf::CFRelease(made);
    // Safe to give up only now, when the Var of the CFStringRef row has long been destroyed.
    cf::CFRelease(trueText);
}

// The C and Pascal views of a String are pointers into its storage, not copies. They are valid
// only as long as something keeps that storage alive, here the box in v.
TEST(VariantConversion, TextViewsPointIntoTheBox)
{
    InstallValueClasses();
    Var v(StringVariant("hello"));
    stringStorage* storage = BoxOf<StringBox>(v)->value;
    EXPECT_EQ(VariantToCString(v), reinterpret_cast<const char*>(StorageBytes(storage)));
    // The buffer begins with the length byte, which is why it can be handed out as a Pascal string
    // unchanged. The C view starts at the character bytes instead.
    EXPECT_EQ(VariantToPString(v), storage->buffer);
    EXPECT_EQ(VariantToString(v), storage);
    // Gives back the reference VariantToString added. The box still holds its own, which Var
    // releases.
    RuntimeUnlockString(storage);
}

// Converters of a compiled class, found through its Operator_Convert methods.
int sConversions = 0;
// Stands in for a compiled method and is stored as a RuntimeCode pointer, so its signature must be
// the one the converter calls it with. It returns a new string, which passes to the caller, and
// counts the call.
extern "C" stringStorage* VariantTestToString(VariantObject*)
{
    ++sConversions;
    return StringFromCString("converted");
}
// Returns a number that has nothing to do with the object, so "77" can only come from this method
// having been called.
extern "C" int32_t VariantTestToInt32(VariantObject*)
{
    ++sConversions;
    return 77;
}

// A method is chosen by its name, regardless of case, and by the result type in its link name: %s
// serves String and %I4 serves Int32. "operator_convert" in lower case is therefore found, and
// "Frobnicate" is not a converter although it returns a string.
TEST(VariantConversion, CompiledClassesConvertThroughTheirMethods)
{
    InstallValueClasses();
    // The second argument provides the method entries filled in below. It must agree with the
    // table of methods and with the bound of the loop.
    RuntimeClass* cls = RuntimeNewClass(nullptr, 3, 0, 0, 0, 0, 0);
    cls->name = StringFromCString("VariantTestConvertible");
    cls->instanceSize = sizeof(RuntimeObject);
    const struct {
        const char* name;
        const char* link;
        RuntimeCode function;
    } methods[] = {
        {"Frobnicate", "Frobnicate%s%o<VariantTestConvertible>", reinterpret_cast<RuntimeCode>(&VariantTestToString)},
        {"operator_convert", "Operator_Convert%s%o<VariantTestConvertible>",
         reinterpret_cast<RuntimeCode>(&VariantTestToString)},
        {"Operator_Convert", "Operator_Convert%I4%o<VariantTestConvertible>",
         reinterpret_cast<RuntimeCode>(&VariantTestToInt32)},
    };
    for (int i = 0; i < 3; ++i) {
        // Each entry gets strings of its own, so whoever replaces a name later has to release the
        // old one first.
        cls->methods.entries[i].name = StringFromCString(methods[i].name);
        cls->methods.entries[i].linkName = StringFromCString(methods[i].link);
        cls->methods.entries[i].function = methods[i].function;
    }
    Var object(RuntimeNewObject(cls));
    // The counter is shared with the test that follows, which calls the same function, so it is
    // reset to make the result independent of the order of tests.
    sConversions = 0;
    EXPECT_EQ(Convert(object, Str, false), "converted");
    // The second request can use the remembered answer, but the method itself must still run: two
    // String conversions and one Int32 conversion make the count of 3 checked below.
    EXPECT_EQ(Convert(object, Str, false), "converted");
    EXPECT_EQ(Convert(object, I32, false), "77");
    EXPECT_EQ(sConversions, 3);
    // An Int32 converter doesn't serve Double: no detour through a related type is tried, and the
    // conversion is a mismatch.
    EXPECT_EQ(Convert(object, F8, false), "M");
    EXPECT_EQ(Convert(object, DateT, false), "M");
    // The answer of the first search is kept for the class, even when the
    // class changes afterwards.
    RuntimeUnlockString(cls->methods.entries[1].name);
    // From here on a new search for a String converter would find nothing, so "converted" proves
    // that the earlier answer is used.
    cls->methods.entries[1].name = StringFromCString("Renamed");
    EXPECT_EQ(Convert(object, Str, false), "converted");
    EXPECT_EQ(Convert(object, F4, false), "M");
}

// A class destroyed may leave its address to a class made later, so the
// per-class answers go whenever a class is destroyed: here the class that
// stays has lost its converter meanwhile, and the search is made afresh.
TEST(VariantConversion, AnswersKeptPerClassGoWhenAClassIsDestroyed)
{
    InstallValueClasses();
    // One method entry this time, the String converter that is about to lose its name.
    RuntimeClass* cls = RuntimeNewClass(nullptr, 1, 0, 0, 0, 0, 0);
    cls->name = StringFromCString("VariantTestKept");
    cls->instanceSize = sizeof(RuntimeObject);
    cls->methods.entries[0].name = StringFromCString("Operator_Convert");
    cls->methods.entries[0].linkName = StringFromCString("Operator_Convert%s%o<VariantTestKept>");
    cls->methods.entries[0].function = reinterpret_cast<RuntimeCode>(&VariantTestToString);
    {
        // The inner scope ends the object's life before its class is destroyed at the end of the
        // test.
        Var object(RuntimeNewObject(cls));
        EXPECT_EQ(Convert(object, Str, false), "converted");
        RuntimeUnlockString(cls->methods.entries[0].name);
        cls->methods.entries[0].name = StringFromCString("Renamed");
        EXPECT_EQ(Convert(object, Str, false), "converted") << "kept while the classes stay";
        // The class destroyed here is an empty one made on the spot and unrelated to cls. That is
        // enough to drop the answers for all classes.
        RuntimeDestroyClass(RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0));
        // The new search meets only "Renamed" and finds no converter, so the same object is now
        // refused.
        EXPECT_EQ(Convert(object, Str, false), "M");
    }
    RuntimeDestroyClass(cls);
}

TEST(VariantConversion, DateFromNumbersAndNil)
{
    InstallValueClasses();
    // nil gives a nil Date without exception; the engine itself raises for nil.
    EXPECT_EQ(RaisedBy([] { EXPECT_EQ(VariantToDate(nullptr), nullptr); }), "");
    // Receives the Date from ConvertObjectToDate, which raises for nil where VariantToDate returns
    // nil.
    RuntimeObject* out = nullptr;
    EXPECT_EQ(RaisedBy([&] { ConvertObjectToDate(nullptr, &out); }), "NilObjectException");
    // A Date converts to itself, with one more reference.
    Var date(NewDate(5));
    // Takes over the added reference, so that date and same each release one.
    Var same(VariantToDate(date));
    EXPECT_EQ(same.get(), date.get());
    // One reference for date and one for same: the object is shared, not copied.
    EXPECT_EQ(date.get()->refCount, 2);
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have three different types and the list could not be deduced.
    for (auto make : {+[] { return SingleToVariant(1); }, +[] { return Int64ToVariant(1); },
                      +[] { return CurrencyToVariant(1); }}) {
        Var v(make());
        // These numeric boxes are refused although Int32, UInt32 and Double boxes do convert to a
        // Date in the table above.
        EXPECT_EQ(Convert(v, DateT, false), "M");
    }
}

// The checks hand back the object they were given or raise TypeMismatchException. For arrays the
// element type counts, for structures the name, compared without regard to case.
TEST(VariantConversion, ArrayAssignmentChecks)
{
    InstallValueClasses();
    // Arrays are passed around as plain runtime objects, hence the casts. Var owns each one from
    // its creation.
    Var ints(reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayInt32, 1)));
    Var bytes(reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayUInt8, 1)));
    Var strings(reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayString, 1)));
    Var box(Int32ToVariant(1));

    // Arrays of element types with the same VarType pass.
    Var ok(VariantArrayAssignmentWithTypeCheck(kArrayInt16, ints));
    EXPECT_EQ(ok.get(), ints.get());
    // The result is the same array with one more reference, which ok releases.
    EXPECT_EQ(ints.get()->refCount, 2);
    // The match is loose in size and sign: a UInt8 array passes for Int32 just as the Int32 array
    // passes for Int16 above, while an array of strings does not.
    Var ok2(VariantArrayAssignmentWithTypeCheck(kArrayInt32, bytes));
    EXPECT_EQ(ok2.get(), bytes.get());
    EXPECT_EQ(RaisedBy([&] { VariantArrayAssignmentWithTypeCheck(kArrayInt32, strings); }), "TypeMismatchException");
    EXPECT_EQ(RaisedBy([&] { VariantArrayAssignmentWithTypeCheck(kArrayInt32, box); }), "TypeMismatchException");
    // Nil is refused like a wrong type here, unlike in VariantToDate, where it passes through.
    EXPECT_EQ(RaisedBy([&] { VariantArrayAssignmentWithTypeCheck(kArrayInt32, nullptr); }), "TypeMismatchException");

    string name("Point");
    Var points(reinterpret_cast<RuntimeObject*>(RuntimeCreateStructureArray(name.Storage(), 1, 8, 1)));
    // "POINT" matches "Point". The temporary string lives to the end of the whole declaration,
    // long enough for the check to read its storage.
    Var same(VariantStructureArrayAssignmentWithTypeCheck(string("POINT").Storage(), points));
    EXPECT_EQ(same.get(), points.get());
    EXPECT_EQ(RaisedBy([&] { VariantStructureArrayAssignmentWithTypeCheck(string("Rect").Storage(), points); }),
              "TypeMismatchException");
    // An ordinary array has no structure name to compare and is refused whatever name is asked
    // for.
    EXPECT_EQ(RaisedBy([&] { VariantStructureArrayAssignmentWithTypeCheck(name.Storage(), ints); }),
              "TypeMismatchException");

    // The structure has a name but no data, which suffices because only the name is checked.
    Var structure(StructureToVariant(name.Storage(), nullptr));
    EXPECT_EQ(RaisedBy([&] { VariantStructureTypeCheck(structure, string("point").Storage()); }), "");
    EXPECT_EQ(RaisedBy([&] { VariantStructureTypeCheck(structure, string("Rect").Storage()); }),
              "TypeMismatchException");
    // A box that holds no structure is a mismatch too, not a silent pass.
    EXPECT_EQ(RaisedBy([&] { VariantStructureTypeCheck(box, name.Storage()); }), "TypeMismatchException");

    // Names in UTF-8 match by their own letters: р and ъ are two letters,
    // though their second bytes are Ä and ä in Mac Roman.
    const string utf8Name = string::FromBytes("рис", std::strlen("рис"), kEncodingUTF8);
    Var russian(StructureToVariant(utf8Name.Storage(), nullptr));
    // The length is in bytes, 6 for these three letters. Upper and lower case differ even in the
    // first byte here (Р is D0 A0, р is D1 80), so the names match only if they are folded as
    // Unicode letters and not byte by byte.
    const string upper = string::FromBytes("РИС", std::strlen("РИС"), kEncodingUTF8);
    // р is D1 80 and ъ is D1 8A. Folding the bytes as Mac Roman would make 80 and 8A equal and let
    // two different names pass for the same one.
    const string other = string::FromBytes("ъис", std::strlen("ъис"), kEncodingUTF8);
    EXPECT_EQ(RaisedBy([&] { VariantStructureTypeCheck(russian, upper.Storage()); }), "");
    EXPECT_EQ(RaisedBy([&] { VariantStructureTypeCheck(russian, other.Storage()); }), "TypeMismatchException");
    // The array check is tried with the same pair of names, since it must compare them by letters
    // as well.
    Var russianPoints(reinterpret_cast<RuntimeObject*>(RuntimeCreateStructureArray(utf8Name.Storage(), 1, 8, 1)));
    EXPECT_EQ(RaisedBy([&] { VariantStructureArrayAssignmentWithTypeCheck(other.Storage(), russianPoints); }),
              "TypeMismatchException");
}

} // namespace
