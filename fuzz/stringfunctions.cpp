// Drives the string built-ins with arbitrary bytes in several encodings:
// invalid UTF-8, odd-length UTF-16, double-byte text ending in a lead byte.
// Input: one byte choosing the encoding, one the pattern's length, one the
// font script and numbers, four a position anywhere in the Integer range
// (little-endian), then the text followed by the pattern.
#include <ombrix/arrays.h>
#include <ombrix/stringfunctions.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Assert.h"
#include "fuzz/FuzzSupport.h"
#include "platform/carbon/ScriptManager.h"
#include "text/FieldFunctions.h"
#include "text/String.h"
#include "text/TextTransforms.h"

namespace {

using fuzz_support::Check;
using fuzz_support::QuietAssert;

// The entry point cuts the input into a text and a pattern in one encoding and passes both through
// four groups of calls: characters, searches, fields and transforms. Many calls only have to
// return; where the answer is known from another call, such as a split that is joined again, the
// two are compared. The system script is process-wide state, chosen before the strings are built
// and put back to Roman at the end.
constexpr uint32_t kEncodings[] = {
    0x08000100, 0x100, 0xA01, 0x0, 0xFFFF, 0x600, 0x1, 0x201,
};

std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

// Adopts the storage a built-in returns, so results nobody looks at need no unlock of their own,
// unlike the arrays in Fields.
string Take(stringStorage* s) { return string::Adopt(s); }

// Positions the built-ins meet: near the text, and at the ends of the Integer range.
std::vector<int32_t> Positions(int32_t a, int32_t wide, int32_t len)
{
    // The entry point takes a from a signed byte, so -a can't overflow. wide may be INT32_MIN,
    // which has no negative, hence ~wide: it turns INT32_MIN into INT32_MAX.
    return {a, -a, wide, ~wide, len, len + 1, -1, 0, 1, INT32_MIN, INT32_MIN + 1, INT32_MAX};
}

void Characters(const string& s, int32_t a, int32_t b, int32_t wide)
{
    stringStorage* st = s.Storage();
    const int32_t len = StringDBCSLen(st);
    Check(len >= 0 && len <= StringLen(st));
    StringDBCSAsc(st);
    StringAsc(st);
    for (int32_t n : Positions(a, wide, len)) {
        Take(StringDBCSLeft(st, n));
        Take(StringDBCSRight(st, n));
        Take(StringDBCSMid2(st, n));
        Take(StringDBCSMid3(st, n, b));
        Take(StringDBCSMid3(st, n, wide));
        Take(StringMid3(st, n, a));
        Take(StringMid3(st, n, wide));
    }
    std::string walked;
    // Character positions count from 1, so the walk includes len itself.
    for (int32_t i = 1; i <= len; ++i) walked += Bytes(Take(StringDBCSMid3(st, i, 1)));
    // Characters in turn rebuild the text (in UTF-8 only when it starts on a
    // lead byte: continuation bytes before the first one count for no character).
    const bool startsOnLead = s.Length() == 0 || (static_cast<unsigned char>(s.CString()[0]) & 0xC0) != 0x80;
    // The remaining encodings are walked without a comparison. UTF-8 text starting with 0xA9 is
    // left out, as 0xA9 & 0xC0 is 0x80; one starting with 0x41 gives 0x40 and is compared.
    if ((s.Encoding() == 0x08000100 && startsOnLead) || s.Encoding() == 0xFFFF || s.Encoding() == 0x0 ||
        s.Encoding() == 0xA01)
        Check(walked == Bytes(s));
}

void Searches(const string& s, const string& pattern, int32_t a, int32_t wide)
{
    for (int32_t start : Positions(a, wide, int32_t(s.Length()))) {
        const int32_t p = StringInStr(start, s.Storage(), pattern.Storage());
        Check(p >= 0 || pattern.Length() == 0);
        const int32_t q = StringInStrB(start, s.Storage(), pattern.Storage());
        Check(q <= s.Length() || pattern.Length() == 0);
        StringDBCSInStr(start, s.Storage(), pattern.Storage());
        StringInStrWithUTF8ByteOffsets(start, s.Storage(), pattern.Storage());
    }
    // Swapping the operands must negate the result exactly, and equal strings must give 0. Modes 1
    // and 2 are only run.
    Check(StringStrCompare(s.Storage(), pattern.Storage(), 0) == -StringStrCompare(pattern.Storage(), s.Storage(), 0));
    StringStrCompare(s.Storage(), pattern.Storage(), 1);
    StringStrCompare(s.Storage(), pattern.Storage(), 2);
    RuntimeStringCompare(s.Storage(), pattern.Storage());
}

void Fields(const string& s, const string& pattern)
{
    // A pattern of one or two characters is its own replacement, so a replace-all that searched
    // its own output again would never end.
    const string replacement = Take(StringDBCSMid3(pattern.Storage(), 1, 2));
    Take(StringReplace(s.Storage(), pattern.Storage(), replacement.Storage()));
    Take(StringReplaceAll(s.Storage(), pattern.Storage(), replacement.Storage()));
    Take(StringReplaceB(s.Storage(), pattern.Storage(), replacement.Storage()));
    Take(StringReplaceAllB(s.Storage(), pattern.Storage(), replacement.Storage()));
    const int32_t count = StringCountFields(s.Storage(), pattern.Storage());
    // The fixed indexes can lie past the last field, and count asks for the last one.
    for (int32_t i : {1, 2, 3, count}) {
        Take(StringNthField(s.Storage(), pattern.Storage(), i));
        Take(StringNthFieldB(s.Storage(), pattern.Storage(), i));
    }
    StringCountFieldsB(s.Storage(), pattern.Storage());

    RuntimeArray* pieces = StringSplit(s.Storage(), pattern.Storage());
    Take(StringJoin(pieces, pattern.Storage()));
    RuntimeUnlockArray(pieces);
    // Split on exact bytes, then joined: the text comes back.
    RuntimeArray* bytes = StringSplitB(s.Storage(), pattern.Storage());
    const string joined = Take(StringJoin(bytes, pattern.Storage()));
    if (pattern.Length() && pattern.Encoding() == s.Encoding()) Check(Bytes(joined) == Bytes(s));
    RuntimeUnlockArray(bytes);
}

void Transforms(const string& s, const string& pattern)
{
    Take(runTrim(s.Storage()));
    Take(runLTrim(s.Storage()));
    Take(runRTrim(s.Storage()));
    Take(StringUCase(s.Storage()));
    Take(StringLCase(s.Storage()));
    Take(StringTitleCase(s.Storage()));
    unsigned long mnemonic = 0;
    const string stripped = StripAmpersand(s, &mnemonic);
    Check(stripped.Length() <= s.Length());
    // Encoding first gives well-formed escapes that must decode to the same bytes; the next call
    // decodes the raw text, where an escape may be cut short.
    Check(Bytes(DecodeBackslashEscape(EncodeBackslashEscape(s))) == Bytes(s));
    DecodeBackslashEscape(s);
    Take(RuntimeReplaceLineEndings(s.Storage(), pattern.Storage()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static because the installed pointer is still in place after this call returns.
    static QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    if (size < 7 || size > 4096) return 0;
    const uint32_t encoding = kEncodings[data[0] % (sizeof kEncodings / sizeof kEncodings[0])];
    const size_t rest = size - 7;
    // The pattern is cut from the end and may take everything. With 17 input bytes rest is 10, and
    // a second byte of 25 gives 25 % 11 = 3: 7 bytes of text, then 3 of pattern.
    const size_t patternLength = rest ? data[1] % (rest + 1) : 0;
    const uint8_t flags = data[2];
    const auto wide = int32_t(uint32_t(data[3]) | uint32_t(data[4]) << 8 | uint32_t(data[5]) << 16 |
                              uint32_t(data[6]) << 24);
    const auto* text = reinterpret_cast<const char*>(data + 7);

    platform::carbon::SetSystemScript(flags & 1 ? platform::carbon::smJapanese : platform::carbon::smRoman);
    const string s = string::FromBytes(text, rest - patternLength, encoding);
    const string pattern = string::FromBytes(text + rest - patternLength, patternLength, encoding);
    // The flags byte serves three uses: 0xF5 picks the Japanese script by its low bit, gives a =
    // -11 as a signed byte, and 15 from its high four bits.
    const auto a = int32_t(int8_t(flags));

    Characters(s, a, int32_t(flags >> 4), wide);
    Searches(s, pattern, a, wide);
    Fields(s, pattern);
    Transforms(s, pattern);
    platform::carbon::SetSystemScript(platform::carbon::smRoman);
    return 0;
}
