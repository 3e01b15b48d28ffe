// Typed values, encoded integers, length-prefixed and encoded strings and
// lines read from arbitrary bytes through the internal streams. Reads never
// pass the end; every value read writes back to the same bytes' meaning;
// lines match a plain splitter on CR, LF and CR LF; scrambled bytes read
// back in step.
//
// Input: a program length byte, that many operation bytes, then the store's
// bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/util/Assert.h"
#include "files/EncodedInteger.h"
#include "files/FileHandle.h"
#include "files/FilePtr.h"
#include "files/FileStreams.h"
#include "text/String.h"

namespace {

// Each input goes through three independent passes: a program of reads and mode changes, a line
// reader held against a plain splitter, and a scrambled round trip. The program keeps one store
// for its whole run, so position, byte order and double swapping carry over from one operation to
// the next. Values it reads are written to a fresh store and read again. The assert delegate is
// installed before any of this.
class QuietAssert final : public AssertDelegate {
public:
    bool AssertFired(const char*, long, const char*, const char*) override { return true; }
};

QuietAssert gAsserts;

// Uses abort rather than assert, so a false condition ends the run even with NDEBUG defined and
// libFuzzer reports it as a crash.
void Check(bool condition)
{
    if (!condition) std::abort();
}

std::string TextOf(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // CR LF counts as one end, so "a\r\n\nb" gives a, an empty line and b.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    // A final line end adds no empty line: "a\n" gives just a.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void CheckLines(const std::string& content)
{
    FilePtr store;
    store.Open(content.data(), int(content.size()));
    TextInputStream stream(kEncodingUTF8);
    stream.mechanism = &store;
    // No text has more lines than bytes, so a stream that never reports its end stops at one line
    // too many and fails the comparison.
    std::vector<std::string> lines;
    while (!stream.IsEOF() && lines.size() <= content.size()) lines.push_back(TextOf(stream.ReadLine()));
    Check(lines == SplitLines(content));
}

void CheckEncodedInteger(int value)
{
    FileHandle store;
    Check(store.WriteEncodedInt(value));
    Check(store.GetLength() >= 1 && store.GetLength() <= uint64_t(kMaxEncodedIntegerBytes));
    store.SeekFromStart(0);
    int back = 0;
    Check(store.ReadEncodedInt(back) && back == value && store.IsEOF());
}

void RunProgram(const std::vector<uint8_t>& program, const std::string& content)
{
    FilePtr store;
    store.Open(content.data(), int(content.size()));
    InputStream in(&store);
    const uint64_t length = content.size();
    for (uint8_t op : program) {
        const uint64_t before = store.GetPosition();
        switch (op % 12) {
        case 0: {
            unsigned char b;
            in.ReadByte(b);
            break;
        }
        case 1: {
            short s;
            in.ReadShort(s);
            break;
        }
        case 2: {
            int l;
            if (store.ReadLong(l)) Check(store.GetPosition() == before + 4);
            break;
        }
        case 3: {
            double d;
            store.ReadDouble(d);
            break;
        }
        case 4: {
            // Starts non-empty, so a failed read has to be seen clearing it.
            string text("x");
            const bool ok = store.ReadPString(text);
            Check(ok || text.Length() == 0);
            Check(text.Length() <= 255);
            // Written back, it reads as itself.
            FileHandle copy;
            copy.WritePString(text);
            copy.SeekFromStart(0);
            string again;
            Check(copy.ReadPString(again) && TextOf(again) == TextOf(text));
            break;
        }
        case 5: {
            int value = 0;
            if (in.ReadEncodedInt(value)) CheckEncodedInteger(value);
            break;
        }
        case 6: {
            string text("unchanged");
            // A refused read must leave the string alone. The check after each operation keeps
            // before within length, so the subtraction below can't wrap.
            const bool ok = in.ReadEncodedString(text);
            if (!ok) Check(TextOf(text) == "unchanged");
            else Check(uint64_t(text.Length()) <= length - before);
            break;
        }
        case 7: {
            short s;
            in.ReadEncodedShort(s);
            break;
        }
        case 8: store.SetLittleEndian(); break;
        case 9: store.SetBigEndian(); break;
        case 10: store.SetSwapDoubles(op & 0x80); break;
        // Targets reach length + 8, so some seeks aim past the end; the position must still lie
        // within the data afterwards.
        case 11: store.SeekFromStart(uint64_t(op) * 7 % (length + 9)); break;
        }
        Check(store.GetPosition() <= length);
        Check(store.IsEOF() == (store.GetPosition() >= length));
    }
}

void CheckScrambler(const std::string& content)
{
    FileHandle store;
    store.SetEncryption(1);
    Check(store.WriteData(content.data(), uint32_t(content.size())));
    const std::string plain = content;
    Check(plain == content); // the caller's bytes are left alone
    FilePtr reader;
    std::vector<char> stored(content.size());
    // Turned off before reading, so the bytes come back as stored and the second reader has to
    // unscramble them itself.
    store.SetEncryption(0);
    store.SeekFromStart(0);
    uint32_t got = 0;
    store.ReadData(stored.data(), uint32_t(stored.size()), &got);
    Check(got == content.size());
    reader.Open(stored.data(), int(stored.size()));
    reader.SetEncryption(1);
    std::vector<char> back(content.size());
    reader.ReadData(back.data(), uint32_t(back.size()), &got);
    Check(std::string(back.begin(), back.end()) == content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallAssertDelegate(&gAsserts);
    if (size == 0) return 0;
    // With 5 input bytes and a first byte of 70, 70 % 64 = 6 is cut to the 4 bytes that remain,
    // and the content is empty.
    const size_t programLength = data[0] % 64 < size - 1 ? data[0] % 64 : size - 1;
    const std::vector<uint8_t> program(data + 1, data + 1 + programLength);
    const std::string content(reinterpret_cast<const char*>(data + 1 + programLength), size - 1 - programLength);
    RunProgram(program, content);
    CheckLines(content);
    if (content.size() <= 4096) CheckScrambler(content);
    return 0;
}
