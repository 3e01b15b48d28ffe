// The string entry points, called the way compiled code calls them.
#include <ombrix/strings.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "platform/corefoundation/CFString.h"
#include "text/String.h"

namespace cf = platform::corefoundation;

namespace {

// Copies by the stored length, so zero bytes inside the text survive. Null is how the library
// passes an empty string, hence the empty result.
std::string Bytes(stringStorage* s) { return s ? std::string(StringToCString(s), s->length) : std::string(); }

// Owns a storage an entry point returned.
struct Owned {
    stringStorage* s;
    explicit Owned(stringStorage* storage) : s(storage) {}
    // Gives back one reference. Null is accepted, so an Owned can hold an empty result.
    ~Owned() { RuntimeUnlockString(s); }
    // A copy would unlock the same storage a second time for a single reference.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

TEST(Marshalling, ReferenceCounting)
{
    Owned s(StringFromCString("count"));
    RuntimeLockString(s.s);
    EXPECT_EQ(s.s->refCount, 2);
    // The first argument is locked and the second unlocked. With the same storage in both places
    // the count must end where it began, at 2.
    RuntimeLockUnlockStrings(s.s, s.s);
    EXPECT_EQ(s.s->refCount, 2);
    Owned other(StringFromCString("other"));
    // other goes from 1 to 2 and s from 2 to 1. The unlock below takes other back to 1, which
    // leaves one reference for its Owned to release.
    RuntimeLockUnlockStrings(other.s, s.s);
    EXPECT_EQ(s.s->refCount, 1);
    EXPECT_EQ(other.s->refCount, 2);
    RuntimeUnlockString(other.s);
    RuntimeLockString(nullptr);
    RuntimeUnlockString(nullptr);

    Owned joined(RuntimeAddString(s.s, other.s));
    EXPECT_EQ(Bytes(joined.s), "countother");
    EXPECT_EQ(joined.s->refCount, 1);
    // Nothing is copied: the same storage comes back with one more reference, so s and same each
    // release their own.
    Owned same(RuntimeAddString(s.s, nullptr));
    EXPECT_EQ(same.s, s.s) << "joining with the empty string shares";
    EXPECT_EQ(s.s->refCount, 2);
}

TEST(Marshalling, CAndPascalStrings)
{
    EXPECT_EQ(StringFromCString(nullptr), nullptr);
    // Null and "" both become a null storage. In the other direction null becomes a readable empty
    // C or Pascal string, so callers need no null check.
    EXPECT_EQ(StringFromCString(""), nullptr);
    EXPECT_STREQ(StringToCString(nullptr), "");
    EXPECT_EQ(StringToPString(nullptr)[0], 0);
    EXPECT_EQ(StringToPString(nullptr), kNullPString);

    const unsigned char pascal[] = {3, 'x', 'y', 'z'};
    Owned p(StringFromPString(pascal));
    EXPECT_EQ(Bytes(p.s), "xyz");
    EXPECT_EQ(p.s->encoding, kEncodingASCII);
    // Four bytes are compared: the length byte and the three characters.
    EXPECT_EQ(std::memcmp(StringToPString(p.s), pascal, 4), 0);
    EXPECT_EQ(StringFromPString(nullptr), nullptr);
}

TEST(Marshalling, FourCharacterCodes)
{
    struct Case {
        const char* text;
        uint32_t code;
    };
    // The first character fills the highest byte: "ab" is 0x61, 0x62 and two zero bytes. Text past
    // four characters is dropped, and the empty string gives four question marks (0x3F).
    for (Case c : {Case{"TEXT", 0x54455854}, Case{"ab", 0x61620000}, Case{"", 0x3F3F3F3F}, Case{"ABCDE", 0x41424344}}) {
        Owned s(StringFromCString(c.text));
        EXPECT_EQ(StringToOSType(s.s), c.code) << c.text;
    }
    Owned utf8(string::FromBytes("\xC3\xA9xyz", 5, kEncodingUTF8).ExtractStringStorage());
    // é is C3 A9 in UTF-8 but the single byte 8E in Mac Roman, so é, x, y and z fill the four
    // bytes exactly. Without the conversion z would be pushed out.
    EXPECT_EQ(StringToOSType(utf8.s), 0x8E78797Au) << "through Mac Roman";

    Owned marks(StringFromOSType(0x3F3F3F3F));
    // The code that an empty string produces does not turn back into an empty string.
    EXPECT_EQ(Bytes(marks.s), "????");
    EXPECT_EQ(marks.s->encoding, kEncodingMacRoman);
    Owned zeros(StringFromOSType(0));
    // A zero code gives four zero bytes, not a null storage, which is why Bytes must go by length.
    EXPECT_EQ(Bytes(zeros.s), std::string(4, '\0'));
}

TEST(Marshalling, CFStrings)
{
    Owned s(string::FromBytes("caf\xC3\xA9", 5, kEncodingUTF8).ExtractStringStorage());
    CFStringRef cfs = StringToCFString(s.s);
    ASSERT_NE(cfs, nullptr);
    // The length counts UTF-16 units: four for café, though its UTF-8 form has five bytes.
    EXPECT_EQ(cf::CFStringGetLength(cfs), 4);
    Owned back(StringFromCFString(cfs));
    EXPECT_EQ(Bytes(back.s), "caf\xC3\xA9");
    EXPECT_EQ(back.s->encoding, kEncodingUTF8);

    LockCFString(cfs);
    EXPECT_EQ(cf::CFGetRetainCount(cfs), 2);
    // Releases the second argument, taking the count from 2 to 1; a null first argument is
    // accepted.
    SwapCFStringLocks(nullptr, cfs);
    EXPECT_EQ(cf::CFGetRetainCount(cfs), 1);
    // This drops the last reference, so cfs must not be used after it.
    UnlockCFString(cfs);
    LockCFString(nullptr);
    UnlockCFString(nullptr);
    EXPECT_EQ(StringFromCFString(nullptr), nullptr);

    // An unlabelled string is read in the system encoding (Mac Roman).
    Owned unknown(string::FromBytes("\x8E", 1, kEncodingUnknown).ExtractStringStorage());
    CFStringRef fromUnknown = StringToCFString(unknown.s);
    Owned asUTF8(StringFromCFString(fromUnknown));
    // The byte 8E is é in Mac Roman, and it comes back as the UTF-8 pair C3 A9.
    EXPECT_EQ(Bytes(asUTF8.s), "\xC3\xA9");
    cf::CFRelease(fromUnknown);

    // Characters an encoding cannot hold become the loss byte 0xA5.
    const uint16_t units[] = {'a', 0x4E2D, 'b'};
    CFStringRef chinese = cf::CFStringCreateWithCharacters(units, 3);
    string roman;
    roman.ConstructFromCFString(chinese, kEncodingMacRoman);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xA5 escape.
    EXPECT_EQ(std::string(roman.CString(), 3), "a\xA5" "b");
    EXPECT_EQ(roman.Encoding(), kEncodingMacRoman);
    cf::CFRelease(chinese);

    // Null gives a real, empty CFString that the caller must release; converting that one back
    // gives null again.
    CFStringRef empty = StringToCFString(nullptr);
    EXPECT_EQ(cf::CFStringGetLength(empty), 0);
    EXPECT_EQ(StringFromCFString(empty), nullptr);
    cf::CFRelease(empty);
}

TEST(Marshalling, HFSNames)
{
    // The first unit is the number of units that follow, not a character.
    const uint16_t name[] = {3, 'a', 0xE9, 'z'};
    string s;
    s.ConstructFromHFSUniStr255(name, kEncodingMacRoman);
    EXPECT_EQ(std::string(s.CString(), size_t(s.Length())), "a\xC3\xA9z");
    // The result is labelled UTF-8 although Mac Roman was passed in.
    EXPECT_EQ(s.Encoding(), kEncodingUTF8);
    // The recorder has to exist before the null call, because that call raises the assertion it
    // collects.
    AssertRecorder recorder;
    s.ConstructFromHFSUniStr255(nullptr, 0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"unistr"});
    // s held a name before the call; null input also clears the old text.
    EXPECT_EQ(s.Storage(), nullptr);
}

TEST(Marshalling, WideStrings)
{
    Owned chinese(string::FromBytes("\xE4\xB8\xAD", 3, kEncodingUTF8).ExtractStringStorage());
    wchar_t* w = StringToWString(chinese.s);
    EXPECT_EQ(w[0], 0x4E2D);
    EXPECT_GT(w[0], 0);
    EXPECT_EQ(w[1], 0);
    Owned back(StringFromWString(w));
    EXPECT_EQ(back.s->encoding, kEncodingUTF16);
    // The two bytes are U+4E2D in little-endian order, the host's.
    EXPECT_EQ(Bytes(back.s), "\x2D\x4E");
    UnlockWString(w);  // frees it (the leak checker sees it)

    wchar_t* empty = StringToWString(nullptr);
    EXPECT_EQ(empty[0], 0);
    // The new wide string starts with one lock; this makes two, and the unlock returns it to one,
    // so the buffer can still be read.
    LockWString(empty);
    UnlockWString(empty);
    EXPECT_EQ(empty[0], 0) << "one lock left";
    // Releases the remaining lock, so empty is not read again.
    SwapWStringLocks(nullptr, empty);

    // Above U+FFFF: the UTF-16 form's surrogate pair, one unit per element.
    Owned emoji(string::FromBytes("\xF0\x9F\x98\x80", 4, kEncodingUTF8).ExtractStringStorage());
    wchar_t* pair = StringToWString(emoji.s);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800, and its lower
    // ten, 0x200, to 0xDC00.
    EXPECT_EQ(pair[0], 0xD83D);
    EXPECT_EQ(pair[1], 0xDE00);
    EXPECT_EQ(pair[2], 0);
    UnlockWString(pair);

    // A wide string of whole code points from C code comes back as a pair too.
    const wchar_t points[] = {L'a', wchar_t(0x1F600), 0};
    Owned fromPoints(StringFromWString(points));
    // The length is in bytes: two for a and four for the surrogate pair.
    EXPECT_EQ(fromPoints.s->length, 6u);
    EXPECT_EQ(StringFromWString(nullptr), nullptr);
    const wchar_t none[] = {0};
    EXPECT_EQ(StringFromWString(none), nullptr);

    // Pointers the library did not make are ignored.
    wchar_t foreign[] = {L'x', 0};
    LockWString(foreign);
    // foreign is an array on the stack, so treating it as a counted block and freeing it would be
    // an error.
    UnlockWString(foreign);
    EXPECT_EQ(foreign[0], L'x');
}

TEST(Marshalling, StructureFields)
{
    const char field[] = {'a', 0, 'b', 0};
    Owned got(RuntimeGetStructureString(0, field, 4));
    // Zeros at the end of the field are padding and are dropped, while the one between a and b
    // stays. A field of nothing but zeros is therefore the empty string, null.
    EXPECT_EQ(Bytes(got.s), std::string("a\0b", 3));
    EXPECT_EQ(got.s->encoding, kEncodingUnknown);
    const char zeros[4] = {};
    EXPECT_EQ(RuntimeGetStructureString(0, zeros, 4), nullptr);

    Owned abcdef(StringFromCString("abcdef"));
    Owned ab(StringFromCString("ab"));
    char buffer[12];
    // The X filling shows which bytes a call leaves alone: those before the offset and those after
    // the field.
    std::memset(buffer, 'X', sizeof buffer);
    RuntimeSetStructureString(buffer, 1, 4, abcdef.s);
    EXPECT_EQ(std::string(buffer, 6), "XabcdX") << "no terminator when it fills the field";
    RuntimeSetStructureString(buffer, 1, 4, ab.s);
    // Text shorter than the field is padded with zeros to its end, which also wipes the c and d of
    // the previous call.
    EXPECT_EQ(std::string(buffer, 6), std::string("Xab\0\0X", 6));
    RuntimeSetStructureString(buffer, 1, 0, ab.s);

    Owned abc(StringFromCString("abc"));
    std::memset(buffer, 'X', sizeof buffer);
    RuntimeSetStructureWString(buffer, 0, 6, abc.s);
    // Six bytes hold three units, and the last is kept for the terminator, so c is cut. The byte
    // form above gives its whole field to text.
    EXPECT_EQ(std::string(buffer, 7), std::string("a\0b\0\0\0X", 7));
    RuntimeSetStructureWString(buffer, 0, 10, abc.s);
    EXPECT_EQ(std::string(buffer, 10), std::string("a\0b\0c\0\0\0\0\0", 10));
    std::memset(buffer, 'X', sizeof buffer);
    RuntimeSetStructureWString(buffer, 0, 5, abc.s);
    // Five bytes hold two whole units, a and the terminator; the odd fifth byte is set to zero.
    EXPECT_EQ(std::string(buffer, 6), std::string("a\0\0\0\0X", 6)) << "whole units only";

    const unsigned char raw[] = {1, 0, 2};
    Owned contents(RuntimeGetStructureContents(raw, 3));
    // Unlike a structure string, contents are taken byte for byte with the zeros kept.
    EXPECT_EQ(Bytes(contents.s), std::string("\1\0\2", 3));
    EXPECT_EQ(contents.s->encoding, kEncodingUnknown);
}

TEST(Marshalling, EncodingConstantsAreExported)
{
    EXPECT_EQ(kEncodingUTF8, 0x08000100u);
    EXPECT_EQ(kEncodingUTF16LE, 0x14000100u);
    // Reading through volatile makes the compiler load the exported variable itself instead of
    // folding in a value it already knows.
    EXPECT_EQ(*static_cast<const volatile uint32_t*>(&kEncodingASCII), 0x600u);
}

} // namespace
