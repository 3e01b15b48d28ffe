/*
 * Typed values are turned into bytes here and passed to the concrete store's WriteData and
 * ReadData, which move the position. Numbers are swapped only when the store's byte order differs
 * from the host's. The FromStore reads are the slow path behind the inline reads in the header,
 * taken when a view cannot supply the whole value. The scrambler keeps one running state for both
 * directions, so bytes must be unscrambled in the order they were scrambled, from the same
 * starting state.
 */
#include "files/RandomAccessMechanism.h"

#include <cstring>
#include <memory>

#include "core/util/ByteOrder.h"
#include "files/EncodedInteger.h"
#include "text/String.h"

namespace {

// The scrambler's running value when it is switched on.
constexpr uint32_t kScrambleStart = 0xA7;

} // namespace

bool RandomAccessMechanism::WriteByte(int value)
{
    const uint8_t byte = uint8_t(value);
    return WriteData(&byte, 1);
}

bool RandomAccessMechanism::WriteShort(int value)
{
    uint16_t v = uint16_t(value);
    // On a little-endian host with a big-endian store, 0x1234 is swapped so that the bytes go out
    // as 12 34.
    if (IsBigEndian() != kHostBigEndian) v = __builtin_bswap16(v);
    return WriteData(&v, 2);
}

bool RandomAccessMechanism::WriteLong(int value)
{
    uint32_t v = uint32_t(value);
    if (IsBigEndian() != kHostBigEndian) v = __builtin_bswap32(v);
    return WriteData(&v, 4);
}

bool RandomAccessMechanism::WriteDouble(double value)
{
    uint64_t v = std::bit_cast<uint64_t>(value);
    if (DoublesAreBigEndian() != kHostBigEndian) v = __builtin_bswap64(v);
    return WriteData(&v, 8);
}

bool RandomAccessMechanism::ReadByteFromStore(unsigned char& value)
{
    uint32_t got = 0;
    uint8_t byte = 0;
    const bool ok = ReadData(&byte, 1, &got);
    value = byte;
    return ok && got == 1;
}

bool RandomAccessMechanism::ReadShortFromStore(short& value)
{
    uint32_t got = 0;
    uint16_t v = 0;
    const bool ok = ReadData(&v, 2, &got);
    // If only the byte 0x12 arrives for a big-endian store on a little-endian host, v is 0x0012
    // and becomes 0x1200; the result is still false.
    if (IsBigEndian() != kHostBigEndian) v = __builtin_bswap16(v);
    value = short(v);
    return ok && got == 2;
}

bool RandomAccessMechanism::ReadLongFromStore(int& value)
{
    uint32_t got = 0;
    uint32_t v = 0;
    const bool ok = ReadData(&v, 4, &got);
    if (IsBigEndian() != kHostBigEndian) v = __builtin_bswap32(v);
    value = int(v);
    return ok && got == 4;
}

bool RandomAccessMechanism::ReadDoubleFromStore(double& value)
{
    uint32_t got = 0;
    uint64_t v = 0;
    const bool ok = ReadData(&v, 8, &got);
    if (DoublesAreBigEndian() != kHostBigEndian) v = __builtin_bswap64(v);
    value = std::bit_cast<double>(v);
    return ok && got == 8;
}

bool RandomAccessMechanism::WritePString(const string& text)
{
    const long length = text.Length() > 255 ? 255 : text.Length();
    WriteByte(int(length));
    return WriteData(text.CString(), uint32_t(length));
}

bool RandomAccessMechanism::ReadPString(string& text)
{
    text = string("");
    unsigned char length = 0;
    if (!ReadByte(length)) return false;
    if (length == 0) return true;
    // Holds the largest count a length byte can give.
    uint8_t bytes[255];
    uint32_t got = 0;
    const bool ok = ReadData(bytes, length, &got);
    text = string::FromBytes(bytes, got, kEncodingUnknown);
    return ok;
}

bool RandomAccessMechanism::WriteLine(const string& text)
{
    const size_t length = size_t(text.Length());
    // The count handed to WriteData is 32 bits wide and includes the carriage return.
    if (length + 1 > UINT32_MAX) return false;
    char small[256];
    std::unique_ptr<char[]> large;
    char* line = small;
    if (length + 1 > sizeof small) {
        large.reset(new char[length + 1]);
        line = large.get();
    }
    if (length) std::memcpy(line, text.CString(), length);
    line[length] = '\r';
    return WriteData(line, uint32_t(length + 1));
}

bool RandomAccessMechanism::WriteEncodedInt(int value)
{
    uint8_t bytes[kMaxEncodedIntegerBytes];
    const int count = EncodeInteger(value, bytes);
    return WriteData(bytes, uint32_t(count));
}

bool RandomAccessMechanism::ReadEncodedInt(int& value)
{
    int32_t result = 0;
    // Fetching through ReadByte makes the view and the unscrambling apply here too. On failure
    // value keeps its old content, but bytes already taken are not put back.
    const bool ok = DecodeInteger([this](uint8_t& byte) { return ReadByte(byte); }, result);
    if (ok) value = result;
    return ok;
}

unsigned char RandomAccessMechanism::SetEncryption(unsigned char on)
{
    const unsigned char previous = mScramble;
    mScramble = on;
    // Needs the new mScramble: while it is on, the view's end becomes 0, which sends typed reads
    // through ReadData.
    NoteViewChange();
    if (on && !previous) mScrambleState = kScrambleStart;
    return previous;
}

void RandomAccessMechanism::Scramble(void* bytes, int count)
{
    if (!mScramble || count <= 0 || !bytes) return;
    auto* p = static_cast<uint8_t*>(bytes);
    uint32_t state = mScrambleState;
    for (int i = 0; i < count; ++i) {
        const uint8_t plain = p[i];
        p[i] = uint8_t(plain ^ state);
        // The new state equals the byte just stored. From 0xA7, plain 0x41 gives 0xE6, and then
        // plain 0x42 gives 0xA4. The state carries over between calls, so splitting the data
        // differently changes nothing.
        state = (state ^ plain) & 0xFF;
    }
    mScrambleState = state;
}

void RandomAccessMechanism::Unscramble(void* bytes, int count)
{
    if (!mScramble || count <= 0 || !bytes) return;
    auto* p = static_cast<uint8_t*>(bytes);
    uint32_t state = mScrambleState;
    for (int i = 0; i < count; ++i) {
        const uint8_t plain = uint8_t(p[i] ^ state);
        p[i] = plain;
        // State and plain byte combine to the scrambled byte again, so this state follows the same
        // sequence as in Scramble.
        state = (state ^ plain) & 0xFF;
    }
    mScrambleState = state;
}
