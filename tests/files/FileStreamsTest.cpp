// The internal streams: typed values and encoded strings in and out, and
// lines read through the 128-byte buffer with every kind of line end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "files/FileHandle.h"
#include "files/FilePtr.h"
#include "files/FileStreams.h"

using namespace filestest;

namespace {

// A view of text that the stream reads lines from.
struct TextSource {
    explicit TextSource(std::string content) : text(std::move(content)) { store.Open(text.data(), int(text.size())); }
    std::string text;
    FilePtr store;
};

std::vector<std::string> Lines(const std::string& content)
{
    TextSource source(content);
    TextInputStream stream(kEncodingUTF8);
    stream.mechanism = &source.store;
    std::vector<std::string> lines;
    for (int guard = 0; guard < 10000 && !stream.IsEOF(); ++guard) lines.push_back(TextOf(stream.ReadLine()));
    return lines;
}

using Texts = std::vector<std::string>;

TEST(TextInputStream, EveryLineEndEndsOneLine)
{
    const std::string a127(127, 'a');
    const std::string b200(200, 'b');
    const struct {
        std::string content;
        Texts lines;
    } cases[] = {
        {"x\ry\nz\r\nw", {"x", "y", "z", "w"}},
        {"ends\r", {"ends"}},
        {"ends\r\n", {"ends"}},
        {"a\n\nb\r\rc\r\n\r\n", {"a", "", "b", "", "c", ""}},
        {"\n", {""}},
        {"", {}},
        // CR as the 128th byte and LF as the 129th: one line end.
        {a127 + "\r\nnext", {a127, "next"}},
        // LF at 129 after CR at 128 at the very end of the text.
        {a127 + "\r\n", {a127}},
        // A CR at 128 followed by another line.
        {a127 + "\rnext", {a127, "next"}},
        // Lines longer than the buffer.
        {b200 + "\n" + b200, {b200, b200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "content of " << c.content.size() << " bytes");
        EXPECT_EQ(Lines(c.content), c.lines);
    }
}

TEST(TextInputStream, LinesCarryTheStreamsEncoding)
{
    TextSource source("caf\xC3\xA9\r");
    TextInputStream stream(kEncodingUTF8);
    EXPECT_FALSE(stream.IsEOF()); // no store yet
    EXPECT_EQ(stream.ReadLine().Length(), 0);
    stream.mechanism = &source.store;
    const string line = stream.ReadLine();
    EXPECT_EQ(line.Encoding(), kEncodingUTF8);
    EXPECT_EQ(TextOf(line), "caf\xC3\xA9");
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.ReadLine().Length(), 0); // at the end: empty lines
}

// A store that never reports its end, as one of unknown length does.
class EndlessEmptyStore final : public FilePtr {
public:
    bool IsEOF() override { return false; }
};

TEST(TextInputStream, AStoreThatNeverReportsItsEndStillEndsTheLine)
{
    EndlessEmptyStore store;
    const char text[] = "last";
    store.Open(text, 4);
    TextInputStream stream(kEncodingASCII);
    stream.mechanism = &store;
    EXPECT_EQ(TextOf(stream.ReadLine()), "last");
    EXPECT_EQ(TextOf(stream.ReadLine()), "");
}

TEST(InternalStreams, EncodedStrings)
{
    FileHandle store;
    OutputStream out(&store);
    const std::string text200(200, 't');
    EXPECT_TRUE(out.WriteEncodedString(string(text200.c_str())));
    EXPECT_TRUE(out.WriteEncodedString(string("")));
    Bytes expected = Hex("88 03");
    expected.insert(expected.end(), text200.begin(), text200.end());
    expected.push_back(0);
    EXPECT_EQ(Contents(store), expected);

    store.SeekFromStart(0);
    InputStream in(&store);
    string text;
    EXPECT_TRUE(in.ReadEncodedString(text));
    EXPECT_EQ(TextOf(text), text200);
    EXPECT_EQ(text.Encoding(), kEncodingUnknown);
    text = string("old");
    EXPECT_TRUE(in.ReadEncodedString(text));
    EXPECT_EQ(text.Length(), 0);
    // Nothing left: false, the text unchanged.
    text = string("old");
    EXPECT_FALSE(in.ReadEncodedString(text));
    EXPECT_EQ(TextOf(text), "old");
}

TEST(InternalStreams, EncodedStringsFromDamagedData)
{
    const struct {
        const char* bytes;
        bool ok;
        std::string text;
    } cases[] = {
        {"00", true, ""},
        {"41", true, ""},                 // a negative length
        {"03 61 62 63 64", true, "abc"},
        {"05 61 62", true, "ab"},         // the store ends early
        {"BF FF FF FF 07 61", true, "a"}, // a huge length allocates no more than arrives
        {"05", false, "unchanged"},       // no bytes at all
        {"85", false, "unchanged"},       // the length itself is cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Bytes bytes = Hex(c.bytes);
        FilePtr store;
        store.Open(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
        InputStream in(&store);
        string text("unchanged");
        EXPECT_EQ(in.ReadEncodedString(text), c.ok);
        EXPECT_EQ(TextOf(text), c.text);
    }
}

TEST(InternalStreams, TypedValuesAndShorts)
{
    FileHandle store;
    OutputStream out(&store);
    EXPECT_TRUE(out.WriteByte(7));
    EXPECT_TRUE(out.WriteShort(-2));
    EXPECT_TRUE(out.WriteLong(0x01020304));
    EXPECT_TRUE(out.WriteEncodedInt(70000)); // beyond 16 bits
    EXPECT_TRUE(out.WriteEncodedInt(-5));
    EXPECT_TRUE(out.WriteData("zz", 2));
    store.SeekFromStart(0);

    InputStream in(&store);
    unsigned char b = 0;
    short s = 0;
    int l = 0;
    EXPECT_TRUE(in.ReadByte(b));
    EXPECT_TRUE(in.ReadShort(s));
    EXPECT_TRUE(in.ReadLong(l));
    EXPECT_EQ(b, 7);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(l, 0x01020304);
    EXPECT_TRUE(in.ReadEncodedShort(s));
    EXPECT_EQ(s, short(70000 & 0xFFFF));
    EXPECT_TRUE(in.ReadEncodedShort(s));
    EXPECT_EQ(s, -5);
    char rest[4] = {};
    EXPECT_TRUE(in.ReadData(rest, 4)); // a short read counts as success
    EXPECT_EQ(std::string(rest), "zz");
    EXPECT_FALSE(in.ReadData(rest, 1));
}

TEST(InternalStreams, ScramblingThroughTheStreams)
{
    FileHandle store;
    OutputStream out(&store);
    EXPECT_EQ(out.SetEncryption(1), 0);
    out.WriteEncodedString(string("secret"));
    EXPECT_EQ(out.SetEncryption(0), 1);
    store.SeekFromStart(0);
    // The reading side is a fresh store over the same bytes.
    const Bytes bytes = Contents(store);
    FilePtr view;
    view.Open(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    InputStream in(&view);
    in.SetEncryption(1);
    string text;
    EXPECT_TRUE(in.ReadEncodedString(text));
    EXPECT_EQ(TextOf(text), "secret");
}

TEST(InternalStreams, WriteLineConvertsToTheStreamsEncoding)
{
    FileHandle store;
    OutputStream out(&store, kEncodingMacRoman);
    string text = string::FromBytes("caf\xC3\xA9", 5, kEncodingUTF8);
    EXPECT_TRUE(out.WriteLine(text));
    EXPECT_EQ(Contents(store), Hex("63 61 66 8E 0D"));
}

TEST(InternalStreams, AStreamWithoutAStoreIsAnInternalError)
{
    RecordingAssert reports;
    InputStream in;
    OutputStream out;
    int value = 0;
    string text;
    EXPECT_FALSE(in.ReadEncodedInt(value));
    EXPECT_FALSE(in.ReadEncodedString(text));
    EXPECT_FALSE(out.WriteEncodedString(string("x")));
    EXPECT_FALSE(out.WriteLine(string("x")));
    EXPECT_EQ(reports.conditions, (std::vector<std::string>(4, "mechanism")));
}

} // namespace
