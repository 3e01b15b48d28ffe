/*
 * Passes typed values to and from a byte store and builds encoded strings and text lines on top of
 * it. An encoded string is an encoded length followed by that many bytes, a layout
 * ReadEncodedString and WriteEncodedString must share. TextInputStream keeps a buffer between
 * calls: ReadLine scans it and calls Refill once it is used up, and IsEOF asks the store only
 * then.
 */
#include "files/FileStreams.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/util/Assert.h"
#include "files/EncodedInteger.h"
#include "text/StringStorage.h"
#include "text/TextEncoding.h"

#define OX_CHECK_MECHANISM() OX_CHECK_TEXT(mechanism, "mechanism")

namespace {

// Encoded strings arrive in pieces of at most this many bytes, so a length
// read from damaged data never allocates more than the store delivers.
constexpr uint32_t kStringPiece = 65536;

} // namespace

unsigned char InputStream::SetEncryption(unsigned char on)
{
    if (!OX_CHECK_MECHANISM()) return 0;
    return mechanism->SetEncryption(on);
}

bool InputStream::ReadData(void* buffer, int count)
{
    if (!OX_CHECK_MECHANISM()) return false;
    // A negative count would turn into a huge one in the cast: -1 becomes 4294967295.
    if (count < 0) return false;
    return mechanism->ReadData(buffer, uint32_t(count), nullptr);
}

bool InputStream::ReadByte(unsigned char& value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->ReadByte(value);
}

bool InputStream::ReadShort(short& value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->ReadShort(value);
}

bool InputStream::ReadLong(int& value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->ReadLong(value);
}

bool InputStream::ReadEncodedInt(int& value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->ReadEncodedInt(value);
}

bool InputStream::ReadEncodedShort(short& value)
{
    int wide = 0;
    const bool ok = ReadEncodedInt(wide);
    // The low 16 bits are taken as a signed value: 65537 gives 1 and 40000 gives -25536.
    if (ok) value = short(uint16_t(uint32_t(wide)));
    return ok;
}

bool InputStream::ReadEncodedString(string& text)
{
    int length = 0;
    // This call also checks the store, so mechanism is used below without a check of its own.
    if (!ReadEncodedInt(length)) return false;
    if (length < 1) {
        text = string("");
        return true;
    }
    // One read of the whole length, in pieces: success is the first piece's,
    // as it would be for a single read, and a piece that comes short ends
    // the text there.
    std::string bytes;
    const uint32_t total = uint32_t(length);
    std::unique_ptr<uint8_t[]> piece(new uint8_t[total < kStringPiece ? total : kStringPiece]);
    bool ok = true;
    // A length of 70000 is asked for as 65536 and then 4464 bytes.
    for (uint32_t done = 0; done < total;) {
        const uint32_t asked = total - done < kStringPiece ? total - done : kStringPiece;
        uint32_t got = 0;
        const bool read = mechanism->ReadData(piece.get(), asked, &got);
        if (done == 0) ok = read;
        bytes.append(reinterpret_cast<const char*>(piece.get()), got);
        done += got;
        // Stopping here also keeps a store that delivers nothing from looping forever with done
        // unchanged.
        if (!read || got < asked) break;
    }
    if (!ok) return false;
    text = string::FromBytes(bytes.data(), bytes.size(), kEncodingUnknown);
    return true;
}

unsigned char OutputStream::SetEncryption(unsigned char on)
{
    if (!OX_CHECK_MECHANISM()) return 0;
    return mechanism->SetEncryption(on);
}

bool OutputStream::WriteData(const void* buffer, int count)
{
    if (!OX_CHECK_MECHANISM()) return false;
    if (count < 0) return false;
    return mechanism->WriteData(buffer, uint32_t(count));
}

bool OutputStream::WriteByte(int value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->WriteByte(value);
}

bool OutputStream::WriteShort(int value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->WriteShort(value);
}

bool OutputStream::WriteLong(int value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->WriteLong(value);
}

bool OutputStream::WriteEncodedInt(int value)
{
    if (!OX_CHECK_MECHANISM()) return false;
    uint8_t bytes[kMaxEncodedIntegerBytes];
    const int count = EncodeInteger(value, bytes);
    return mechanism->WriteData(bytes, uint32_t(count));
}

bool OutputStream::WriteEncodedString(const string& text)
{
    // The length is written as an int, so a longer text is refused before anything reaches the
    // store.
    if (text.Length() > INT32_MAX) return false;
    if (!WriteEncodedInt(int(text.Length()))) return false;
    return mechanism->WriteData(text.CString(), uint32_t(text.Length()));
}

bool OutputStream::WriteLine(const string& text)
{
    if (!OX_CHECK_MECHANISM()) return false;
    return mechanism->WriteLine(ConvertEncoding(text, encoding));
}

bool TextInputStream::IsEOF()
{
    if (!mechanism) return false;
    // The store may be at its end while the buffer still holds lines.
    if (bufferPos < bufferCount) return false;
    return mechanism->IsEOF();
}

// Overwrites the buffer, so it is called only once bufferPos has reached bufferCount. The read's
// own result is not looked at: the byte count decides, and zero leaves the buffer empty.
bool TextInputStream::Refill()
{
    uint32_t got = 0;
    mechanism->ReadData(buffer, kBufferSize, &got);
    bufferCount = int32_t(got);
    bufferPos = 0;
    return got > 0;
}

string TextInputStream::ReadLine()
{
    if (!mechanism) return string("");
    std::string line;
    for (;;) {
        int32_t end = bufferPos;
        while (end < bufferCount && buffer[end] != '\r' && buffer[end] != '\n') ++end;
        // Adds this fill's part of the line; a line of 300 bytes is joined from several fills.
        line.append(reinterpret_cast<const char*>(buffer + bufferPos), size_t(end - bufferPos));
        bufferPos = end;
        if (end < bufferCount) {
            const bool carriageReturn = buffer[bufferPos] == '\r';
            ++bufferPos;
            if (carriageReturn) {
                // The carriage return may be the last byte buffered, say at index 127 of 128; the
                // next fill then shows whether a line feed belongs to it. If nothing comes,
                // bufferCount is 0 and the test below fails.
                if (bufferPos == bufferCount) Refill();
                if (bufferPos < bufferCount && buffer[bufferPos] == '\n') ++bufferPos;
            }
            break;
        }
        // A store that delivers nothing more ends the line too, also one that
        // never reports its end.
        if (mechanism->IsEOF() || !Refill()) break;
    }
    return string::FromBytes(line.data(), line.size(), encoding);
}
