/*
 * Cuts a stream's bytes into lines, going through the buffer inside the stream object.
 * ReadTextLineInto picks a scan by bytes or by 16-bit units; either one appends buffered bytes to
 * the line, moves bufferPos past them and calls RefillTextBuffer until a line end or the end of
 * the store. The bytes between bufferPos and bufferCount are read ahead but not yet consumed, and
 * all functions here share these two marks.
 */
#include "files/streams/TextLines.h"

#include <cstring>

#include "files/RandomAccessMechanism.h"

namespace {

int32_t Waiting(const TextInputStreamObject& s) { return s.bufferCount - s.bufferPos; }

// The refills below ask the store only for more bytes: at its end a refill
// brings none, so no separate end-of-file question (which costs system
// calls on a file) is needed.
void ReadByteLine(TextInputStreamObject& s, RandomAccessMechanism* store, std::string& line)
{
    for (;;) {
        const uint8_t* start = s.buffer + s.bufferPos;
        const uint8_t* end = s.buffer + s.bufferCount;
        const uint8_t* at = FindLineEnd(start, end);
        line.append(reinterpret_cast<const char*>(start), size_t(at - start));
        s.bufferPos = int32_t(at - s.buffer);
        if (at < end) {
            const bool cr = *at == 13;
            ++s.bufferPos;
            if (cr) {
                // A CR that was the last buffered byte may have its LF still in the store; without
                // this refill that LF would show up as an extra empty line.
                if (Waiting(s) == 0) RefillTextBuffer(s, store);
                if (Waiting(s) > 0 && s.buffer[s.bufferPos] == 10) ++s.bufferPos;
            }
            return;
        }
        if (!RefillTextBuffer(s, store)) return;
    }
}

void ReadUnitLine(TextInputStreamObject& s, RandomAccessMechanism* store, bool bigEndian, std::string& line)
{
    auto unitAt = [&](int32_t at) {
        const uint8_t a = s.buffer[at], b = s.buffer[at + 1];
        return bigEndian ? uint16_t(a << 8 | b) : uint16_t(b << 8 | a);
    };
    for (;;) {
        int32_t at = s.bufferPos;
        // Both bytes of a unit must be there: of 5 waiting bytes two units are scanned and the
        // fifth waits for the refill.
        while (at + 1 < s.bufferCount) {
            const uint16_t unit = unitAt(at);
            if (unit == 13 || unit == 10) break;
            at += 2;
        }
        line.append(reinterpret_cast<const char*>(s.buffer + s.bufferPos), size_t(at - s.bufferPos));
        s.bufferPos = at;
        if (at + 1 < s.bufferCount) {
            const bool cr = unitAt(at) == 13;
            s.bufferPos += 2;
            if (cr) {
                // One refill may bring a single byte, and telling an LF takes two.
                while (Waiting(s) < 2 && RefillTextBuffer(s, store)) {
                }
                if (Waiting(s) >= 2 && unitAt(s.bufferPos) == 10) s.bufferPos += 2;
            }
            return;
        }
        // No whole unit waits: at most one byte of a unit cut by the fill.
        if (!RefillTextBuffer(s, store)) {
            line.append(reinterpret_cast<const char*>(s.buffer + s.bufferPos), size_t(Waiting(s)));
            s.bufferPos = s.bufferCount;
            return;
        }
    }
}

} // namespace

bool RefillTextBuffer(TextInputStreamObject& s, RandomAccessMechanism* store)
{
    int32_t kept = Waiting(s);
    // Marks out of range count as nothing waiting, so the move below stays inside the buffer.
    if (kept < 0 || kept > kTextBufferSize) kept = 0;
    if (kept > 0) std::memmove(s.buffer, s.buffer + s.bufferPos, size_t(kept));
    s.bufferPos = 0;
    s.bufferCount = kept;
    uint32_t got = 0;
    store->ReadData(s.buffer + kept, uint32_t(kTextBufferSize - kept), &got);
    // A reported count larger than the room is taken as no data, which keeps bufferCount within
    // the buffer.
    if (got > uint32_t(kTextBufferSize - kept)) got = 0;
    s.bufferCount = kept + int32_t(got);
    return got > 0;
}

void ReadTextLineInto(TextInputStreamObject& s, RandomAccessMechanism* store, uint32_t encoding, std::string& line)
{
    line.clear();
    if (s.bufferPos < 0 || s.bufferCount < 0 || s.bufferCount > kTextBufferSize || s.bufferPos > s.bufferCount)
        s.bufferPos = s.bufferCount = 0;
    if (!IsUTF16Encoding(encoding)) return ReadByteLine(s, store, line);
    // The host order of unlabelled UTF-16 is little-endian here.
    ReadUnitLine(s, store, encoding == kEncodingUTF16BE, line);
}

std::string ReadTextLine(TextInputStreamObject& s, RandomAccessMechanism* store, uint32_t encoding)
{
    std::string line;
    ReadTextLineInto(s, store, encoding, line);
    return line;
}
