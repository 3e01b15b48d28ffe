// TextInputStream and TextOutputStream through their entry points: lines at
// every buffer edge and through stores that deliver a few bytes at a time,
// UTF-16 in both byte orders, PositionB, line ends in the line's encoding,
// and the FolderItem members that open, create and append text files.
#include <unistd.h>

#include <ombrix/streams.h>
#include <ombrix/textencodings.h>

#include <algorithm>
#include <cstring>

#include "FolderItemTestSupport.h"
#include "files/streams/TextStreamObjects.h"
#include "text/TextEncodingObjects.h"

using namespace fitest;

namespace {

// A string for one call: the call gets its storage, the temporary keeps its reference.
string Str(const std::string& text) { return string::Adopt(Text(text)); }

constexpr uint32_t kUTF16BE = 0x10000100, kUTF16LE = 0x14000100;

// A store over bytes that gives at most chunk bytes per read, as a pipe may.
class ChunkedStore final : public RandomAccessMechanism {
public:
    // The store keeps its own copy of the bytes, so a test may pass a temporary string.
    ChunkedStore(std::string bytes, uint32_t chunk) : mBytes(std::move(bytes)), mChunk(chunk) {}
    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override
    {
        // The smallest of the request, the chunk and what is left wins. With "abcd" and a chunk of
        // 3, requests for 1024 bytes give 3, then 1, then 0. The subtraction can't wrap because
        // mPosition never passes the end.
        const uint32_t n = uint32_t(std::min<uint64_t>({count, mChunk, mBytes.size() - mPosition}));
        std::memcpy(buffer, mBytes.data() + mPosition, n);
        mPosition += n;
        if (read) *read = n;
        // A read at the end still succeeds, with a count of 0, so a reader must look at the count
        // or at IsEOF to stop.
        return true;
    }
    bool WriteData(const void*, uint32_t) override { return false; }
    bool Close() override { return true; }
    bool IsEOF() override { return mPosition >= mBytes.size(); }
    bool SeekFromStart(uint64_t position) override
    {
        // Clamped to the size, which ReadData relies on when it subtracts the position.
        mPosition = std::min<uint64_t>(position, mBytes.size());
        return true;
    }
    uint64_t GetLength() override { return mBytes.size(); }
    bool SetLength(uint64_t) override { return false; }
    uint64_t GetPosition() override { return mPosition; }

private:
    std::string mBytes;
    uint64_t mChunk;
    uint64_t mPosition = 0;
};

// A store that grows as it is written, for the output stream.
class SinkStore final : public RandomAccessMechanism {
public:
    bool ReadData(void*, uint32_t, uint32_t* read) override { return false; }
    bool WriteData(const void* buffer, uint32_t count) override
    {
        // Bytes only ever go on the end, so the position and the length are the same number.
        bytes.append(static_cast<const char*>(buffer), count);
        return true;
    }
    bool Close() override { return true; }
    bool IsEOF() override { return true; }
    bool SeekFromStart(uint64_t) override { return false; }
    uint64_t GetLength() override { return bytes.size(); }
    bool SetLength(uint64_t) override { return false; }
    uint64_t GetPosition() override { return bytes.size(); }
    // Public, so that a test can compare what arrived and clear it between writes while the stream
    // goes on using the store.
    std::string bytes;
};

// The default chunk of 1 MiB is larger than any content used here, so without an argument the
// store never shortens a read.
Owned Input(const std::string& bytes, uint32_t chunk = 1u << 20)
{
    SetUpFolderItemTests();
    return Owned(NewTextInputStream(new ChunkedStore(bytes, chunk)));
}

// Lines the way the rule says: CR, LF and CR LF each end one line; a last
// line without an end counts when it is not empty.
std::vector<std::string> ModelLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // Steps over the LF of a CR LF pair so that it doesn't end a second, empty line.
            // "c\r\n\r\n" gives "c" and "", while "b\r\rc" gives "b", "" and "c".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    // "ends\r" gives the one line "ends", and an empty text gives no line at all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> StreamLines(RuntimeObject* stream, RuntimeObject* encoding = nullptr)
{
    std::vector<std::string> lines;
    // The guard turns a stream that never reports its end into a failed comparison instead of a
    // test that hangs.
    for (int guard = 0; guard < 100000 && !TextInputStreamEOF(stream); ++guard)
        lines.push_back(Take(TextInputStreamReadLine(stream, encoding)));
    return lines;
}

// The text as UTF-16 units in the byte order.
std::string Units(const std::string& ascii, bool big)
{
    std::string bytes;
    // Holds for ASCII only, since the high byte of each unit is written as zero: 'a' becomes 00 61
    // in big order and 61 00 in little order.
    for (char c : ascii) {
        bytes += big ? '\0' : c;
        bytes += big ? c : '\0';
    }
    return bytes;
}

Owned Encoding(uint32_t code)
{
    SetUpFolderItemTests(); // the TextEncoding class, when this test runs first
    return Owned(reinterpret_cast<RuntimeObject*>(GetEncodingObjectFromCode(code)));
}

} // namespace

TEST(TextInputStream, LineEndsAtEveryBufferEdgeAndEveryFillSize)
{
    std::vector<std::string> contents = {"x\r\ny", "a\n\nb\r\rc\r\n\r\n", "", "\n", "ends\r"};
    // The stream fills its buffer 1024 bytes at a time. With at = 1023 the CR is the last byte of
    // one fill and the LF the first of the next; the other lengths move the pair across that edge
    // from both sides.
    for (size_t at = 1020; at <= 1028; ++at) {
        contents.push_back(std::string(at, 'a') + "\r\nnext");
        contents.push_back(std::string(at, 'b') + "\r\n");
        contents.push_back(std::string(at, 'c') + "\rnext\n");
    }
    // Both lines are longer than two fills, so each has to be pieced together from several.
    contents.push_back(std::string(3000, 'l') + "\n" + std::string(2100, 'm'));
    // Fills of 1 byte part every CR from its LF; fills of 3 make the edges fall at offsets that
    // don't divide 1024.
    for (uint32_t chunk : {1u, 3u, 1024u, 1u << 20}) {
        for (const std::string& content : contents) {
            SCOPED_TRACE(testing::Message() << content.size() << " bytes, fills of " << chunk);
            Owned stream = Input(content, chunk);
            EXPECT_EQ(StreamLines(stream), ModelLines(content));
        }
    }
}

TEST(TextInputStream, UTF16LinesInBothOrdersWithUnitsCutByFills)
{
    for (bool big : {true, false}) {
        Owned encoding = Encoding(big ? kUTF16BE : kUTF16LE);
        // Odd fills of 1 and 3 bytes cut two-byte units in half, so the stream has to join the
        // halves before it looks for a line end.
        for (uint32_t chunk : {1u, 3u, 1u << 20}) {
            SCOPED_TRACE(testing::Message() << (big ? "BE" : "LE") << ", fills of " << chunk);
            // The 700 letters take 1400 bytes as UTF-16, so this line also crosses the 1024-byte
            // edge.
            const std::string text = "x\r\ny\rz\n\n" + std::string(700, 'w') + "\r\nlast";
            Owned stream = Input(Units(text, big), chunk);
            std::vector<std::string> lines = StreamLines(stream, encoding);
            std::vector<std::string> expected;
            for (const std::string& line : ModelLines(text)) expected.push_back(Units(line, big));
            EXPECT_EQ(lines, expected);
        }
        // A lone last byte stays in the last line.
        Owned odd = Input(Units("ab", big) + "Z", 3);
        EXPECT_EQ(StreamLines(odd, encoding), std::vector<std::string>{Units("ab", big) + "Z"});
    }
    // A byte 13 inside a unit is no line end.
    Owned le = Encoding(kUTF16LE);
    // The little-endian units are 0x010D, 0x000A and 0x0079, and only the second ends a line. The
    // length is given because the text holds a zero byte.
    Owned stream = Input(std::string("\x0D\x01\x0A\x00y\x00", 6));
    EXPECT_EQ(StreamLines(stream, le), (std::vector<std::string>{std::string("\x0D\x01", 2), std::string("y\0", 2)}));
}

TEST(TextInputStream, ReadPositionBReadAllAndClose)
{
    // Read(5) with 3 bytes waiting and 1 more in the store gives 4.
    Owned stream = Input("abcd", 3);
    TextInputStreamSetPosition(stream, 0, 0);
    // The first fill brings only 3 bytes. Read must go back to the store for the fourth instead of
    // taking a short fill for the end.
    EXPECT_EQ(Take(TextInputStreamRead(stream, 5, nullptr)), "abcd");
    EXPECT_EQ(Take(TextInputStreamRead(stream, 5, nullptr)), "");

    // After a line of 10 bytes and a CR from 2000 bytes.
    std::string content = "0123456789\r" + std::string(1989, 'z');
    Owned file = Input(content);
    EXPECT_EQ(Take(TextInputStreamReadLine(file, nullptr)), "0123456789");
    // The position counts the bytes handed out, the CR included (10 + 1). The store itself is
    // already at 1024, because a whole buffer was read ahead.
    EXPECT_EQ(TextInputStreamGetPosition(file, 0), 11u);
    EXPECT_EQ(static_cast<RandomAccessMechanism*>(TextInputFields(file)->mechanism)->GetPosition(), 1024u);
    EXPECT_EQ(Take(TextInputStreamRead(file, 3, nullptr)), "zzz");
    // 2000 bytes less the 11 of the line and the 3 just read.
    EXPECT_EQ(Take(TextInputStreamReadAll(file, nullptr)).size(), 1986u);
    // Moving back after everything was read must drop the buffered state and the end mark, or the
    // next line would be empty.
    TextInputStreamSetPosition(file, 0, 5);
    EXPECT_EQ(Take(TextInputStreamReadLine(file, nullptr)), "56789");
    stringStorage* line = TextInputStreamReadLine(file, Encoding(kEncodingMacRoman));
    EXPECT_EQ(string(line).Encoding(), uint32_t(kEncodingMacRoman));
    RuntimeUnlockString(line);

    TextInputStreamClose(file);
    // A second Close is allowed and changes nothing.
    TextInputStreamClose(file);
    // A closed stream reports its end, so a loop that runs until EOF stops. Reads then give empty
    // strings and the position is 0, without an error.
    EXPECT_TRUE(TextInputStreamEOF(file));
    EXPECT_EQ(Take(TextInputStreamReadLine(file, nullptr)), "");
    EXPECT_EQ(Take(TextInputStreamReadAll(file, nullptr)), "");
    EXPECT_EQ(TextInputStreamGetPosition(file, 0), 0u);
    EXPECT_EQ(TextInputStreamLastErrorGetter(file), 0);
}

TEST(TextInputStream, ADescriptorOfUnknownLengthIsReadToItsEnd)
{
    SetUpFolderItemTests();
    Owned stream(RuntimeNewObject(LookupObjectDefinition(TextInputStreamClass())));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string text = "one\ntwo\n" + std::string(5000, 'p');
    // The 5008 bytes fit into a pipe's default buffer on Linux, so this write returns although
    // nothing reads yet.
    ASSERT_EQ(write(ends[1], text.data(), text.size()), ssize_t(text.size()));
    // While a write end stays open, a reader of the pipe waits for more bytes instead of seeing
    // the end.
    close(ends[1]);
    TextInputStreamHandleCtor(stream, ends[0], 3);
    EXPECT_EQ(Take(TextInputStreamReadLine(stream, nullptr)), "one");
    EXPECT_EQ(Take(TextInputStreamReadAll(stream, nullptr)), text.substr(4));
    EXPECT_EQ(RaisedBy([&] { TextInputStreamHandleCtor(stream, 0x4444, 2); }).className, "UnsupportedFormatException");
}

TEST(TextOutputStream, LinesEndInTheLinesEncoding)
{
    SetUpFolderItemTests();
    auto* sink = new SinkStore;
    Owned stream(NewTextOutputStream(sink));
    TextOutputStreamWriteLine(stream, Str("abc").Storage());
    // A null text is an empty line: only the delimiter is written, which is a CR until one is set.
    TextOutputStreamWriteLine(stream, nullptr);
    EXPECT_EQ(sink->bytes, "abc\r\r");
    sink->bytes.clear();

    // The length is passed because the UTF-16 bytes contain zeros, where a C string would stop.
    stringStorage* utf16 = string::FromBytes("h\0i\0", 4, kUTF16LE).ExtractStringStorage();
    TextOutputStreamWriteLine(stream, utf16);
    // The default CR is widened to the two bytes 0D 00 to match the line; a single byte would
    // shift every unit after it.
    EXPECT_EQ(sink->bytes, std::string("h\0i\0\r\0", 6));
    sink->bytes.clear();

    const struct {
        std::string delimiter;
        uint32_t delimiterEncoding;
        std::string expected;
    } cases[] = {
        {"\r\n", kEncodingUTF8, std::string("h\0i\0\r\0\n\0", 8)},     // converted
        {"\r\n", 0xFFFF, std::string("h\0i\0\r\n", 6)},                // unknown: as it is
        {std::string("\n\0", 2), kUTF16LE, std::string("h\0i\0\n\0", 6)},  // the same encoding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delimiterEncoding);
        stringStorage* delimiter =
            string::FromBytes(c.delimiter.data(), c.delimiter.size(), c.delimiterEncoding).ExtractStringStorage();
        stringSetter(stream, offsetof(TextOutputStreamObject, Delimiter), delimiter);
        // The test gives up its reference before the write below, so WriteLine depends on the one
        // the stream keeps.
        RuntimeUnlockString(delimiter);
        TextOutputStreamWriteLine(stream, utf16);
        EXPECT_EQ(sink->bytes, c.expected);
        sink->bytes.clear();
    }
    // Write adds no delimiter, even though the last case left one set.
    TextOutputStreamWrite(stream, Str("plain").Storage());
    EXPECT_EQ(sink->bytes, "plain");
    RuntimeUnlockString(utf16);
    TextOutputStreamClose(stream);
    TextOutputStreamWrite(stream, Str("gone").Storage());
    EXPECT_EQ(TextOutputStreamLastErrorGetter(stream), 0);
}

TEST(TextStreams, FolderItemOpensCreatesAndAppends)
{
    SetUpFolderItemTests();
    TestFolder folder;
    Owned item = ItemAt(folder / "notes.txt");
    // Opening for reading doesn't create a missing file; it gives nil.
    EXPECT_EQ(FolderItemOpenAsTextFile(item), nullptr);
    {
        Owned out(FolderItemAppendToTextFile(item));  // a missing file is created
        ASSERT_NE(out.get(), nullptr);
        TextOutputStreamWriteLine(out, Str("first").Storage());
        TextOutputStreamClose(out);
    }
    {
        Owned out(FolderItemAppendToTextFile(item));
        ASSERT_NE(out.get(), nullptr);
        // This stream isn't closed by hand. Its bytes must be in the file once the Owned goes out
        // of scope, as the check below reads them.
        TextOutputStreamWriteLine(out, Str("second").Storage());
    }
    EXPECT_EQ(ReadFile(folder / "notes.txt"), "first\rsecond\r");
    {
        Owned in(FolderItemOpenAsTextFile(item));
        ASSERT_NE(in.get(), nullptr);
        // The CR at the end of the file doesn't produce a third, empty line.
        EXPECT_EQ(StreamLines(in), (std::vector<std::string>{"first", "second"}));
    }
    {
        // Creating over an existing file empties it first, so nothing of the two old lines remains
        // after "new".
        Owned out(FolderItemCreateTextFile(item));
        ASSERT_NE(out.get(), nullptr);
        TextOutputStreamWrite(out, Str("new").Storage());
    }
    EXPECT_EQ(ReadFile(folder / "notes.txt"), "new");
    fileLockedSetter(item, 0, true);
    EXPECT_EQ(FolderItemCreateTextFile(item), nullptr);
    EXPECT_EQ(FolderItemAppendToTextFile(item), nullptr);
    fileLockedSetter(item, 0, false);
    // Neither refused call may have emptied or changed the locked file.
    EXPECT_EQ(ReadFile(folder / "notes.txt"), "new");
}
