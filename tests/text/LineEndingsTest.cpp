// ReplaceLineEndings and the EndOfLine class.
#include <ombrix/stringfunctions.h>

#include <gtest/gtest.h>

#include "TextClassesSupport.h"
#include "TextInEncodings.h"

using namespace texttest;

namespace {

// The getter gets null and zero for its two arguments, and what it returns goes through Take, so
// callers hold a string instead of a bare storage.
string Endings(stringStorage* (*getter)(RuntimeObject*, intptr_t)) { return Take(getter(nullptr, 0)); }

TEST(ReplaceLineEndings, EveryEndingBecomesTheReplacement)
{
    // Holds a CR, a CRLF and an LF, one of each. The CRLF has to count as one ending: with the
    // UNIX ending the result has three line feeds, not four.
    const char* const mixed = "a\rb\r\nc\nd";
    struct Case {
        stringStorage* (*ending)(RuntimeObject*, intptr_t);
        const char* expected;
    };
    for (Case c : {Case{getUNIXEndOfLine, "a\nb\nc\nd"}, Case{getWin32EndOfLine, "a\r\nb\r\nc\r\nd"},
                   Case{getMacEndOfLine, "a\rb\rc\rd"}}) {
        for (const NamedEncoding& e : AllEncodings()) {
            const string source = In(mixed, e.encoding);
            // The replacement comes from the getter, which labels it ASCII, while the source is in
            // e.encoding. The result must keep the source's encoding, so in UTF-16 the new ending
            // has to go in as whole two-byte units.
            const string result = Take(RuntimeReplaceLineEndings(source.Storage(), Endings(c.ending).Storage()));
            EXPECT_EQ(Utf8(result), c.expected) << e.name;
            EXPECT_EQ(result.Encoding(), e.encoding) << e.name;
        }
    }
    // A null replacement is the empty string, so the endings are deleted.
    EXPECT_EQ(Bytes(Take(RuntimeReplaceLineEndings(string(mixed).Storage(), nullptr))), "abcd");
    // Read from the left, this is CRLF, then LF, then CR: three endings. An LF followed by a CR is
    // not a pair.
    EXPECT_EQ(Bytes(Take(RuntimeReplaceLineEndings(string("\r\n\n\r").Storage(), string("|").Storage()))), "|||");
    EXPECT_EQ(Bytes(Take(RuntimeReplaceLineEndings(string("plain").Storage(), string("\n").Storage()))), "plain");
    EXPECT_EQ(RuntimeReplaceLineEndings(nullptr, string("\n").Storage()), nullptr);
}

TEST(ReplaceLineEndings, UnicodeCharactersHoldingLineEndingBytesStayWhole)
{
    // U+0A0D is the bytes 0D 0A in UTF-16 (host order): not a line ending.
    const string source = In("\u0A0Dx\ny", kEncodingUTF16);
    const string result = Take(RuntimeReplaceLineEndings(source.Storage(), In("\r\n", kEncodingUTF16).Storage()));
    // A search by bytes would match inside the first character and destroy it; the one ending here
    // is the LF after x.
    EXPECT_EQ(Utf8(result), "\u0A0Dx\r\ny");
    EXPECT_EQ(result.Encoding(), kEncodingUTF16);
    // Shift-JIS trail bytes are never CR or LF, so its bytes are rewritten directly.
    const string sjis = In("日\r本", kShiftJIS);
    EXPECT_EQ(Utf8(Take(RuntimeReplaceLineEndings(sjis.Storage(), string("\n").Storage()))), "日\n本");
}

TEST(EndOfLine, PropertiesAndOperators)
{
    const string mac = Endings(getMacEndOfLine);
    EXPECT_EQ(Bytes(mac), "\r");
    EXPECT_EQ(Bytes(Endings(getWin32EndOfLine)), "\r\n");
    EXPECT_EQ(Bytes(Endings(getUNIXEndOfLine)), "\n");
    // The getters share one string and label it ASCII again on every call.
    string relabelled = Endings(getUNIXEndOfLine);
    // This changes the label in the shared storage itself, so the next getter call has to put
    // ASCII back.
    relabelled.SetEncoding(kMacRoman);
    const string again = Endings(getUNIXEndOfLine);
    EXPECT_EQ(again.Storage(), relabelled.Storage());
    EXPECT_EQ(again.Encoding(), kEncodingASCII);

    const string converted = Take(RuntimeEndOfLine(nullptr));
    EXPECT_EQ(Bytes(converted), "\r");
    EXPECT_EQ(converted.Encoding(), kEncodingASCII);
    // converted is still alive here, so the second storage cannot merely have reused its address.
    EXPECT_NE(converted.Storage(), Take(RuntimeEndOfLine(nullptr)).Storage()) << "a new string on each call";

    // With a null object the ending is CR. Add puts it before the operand, AddRight after it.
    EXPECT_EQ(Bytes(Take(RuntimeEndOfLineAdd(nullptr, string("x").Storage()))), "\rx");
    EXPECT_EQ(Bytes(Take(RuntimeEndOfLineAddRight(nullptr, string("x").Storage()))), "x\r");
    EXPECT_EQ(Utf8(Take(RuntimeEndOfLineAddRight(nullptr, In("é", kEncodingUTF16).Storage()))), "é\r");

    EXPECT_EQ(RuntimeEndOfLineCompare(nullptr, string("\r").Storage()), 0);
    // CR (0x0D) sorts after LF (0x0A), before the longer CRLF that it begins, and after null,
    // which counts as empty.
    EXPECT_GT(RuntimeEndOfLineCompare(nullptr, string("\n").Storage()), 0);
    EXPECT_LT(RuntimeEndOfLineCompare(nullptr, string("\r\n").Storage()), 0);
    EXPECT_GT(RuntimeEndOfLineCompare(nullptr, nullptr), 0);
}

TEST(EndOfLine, TheFunctionMakesAnObjectOfTheClass)
{
    RegisterTextClasses();
    RuntimeObject* eol = RuntimeGetEndOfLineObject();
    ASSERT_NE(eol, nullptr);
    EXPECT_EQ(std::string(StringToCString(RuntimeClassOf(eol)->name)), "EndOfLine");
    // The caller receives the single reference and gives it back with the unlock below.
    EXPECT_EQ(eol->refCount, 1);
    RuntimeUnlockObject(eol);
    int properties = 0;
    // The list hangs from the class, not from the object, so it can be walked after the unlock.
    for (InstanceVariable* p = EndOfLineClass()->properties; p; p = p->next) ++properties;
    EXPECT_EQ(properties, 3);
}

} // namespace
