// The framing of the debugger's line protocol: bytes in, complete lines out.
// A line ends with a CR (0x0D) and nothing else; a line feed after a CR is
// the first byte of the next line. Bytes are searched once each, so lines
// arriving in many small reads cost time in proportion to their length.
//
// A line longer than the cap makes the framer overflow: it gives no line
// after that until Reset, and the link drops the peer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class LineFramer {
public:
    explicit LineFramer(size_t maxLine) : mMaxLine(maxLine) {}

    // Adds received bytes. False once a line has passed the cap.
    bool Append(const void* bytes, size_t n);
    // The next complete line, without its CR, in place of line; false when
    // no complete line waits (or after an overflow).
    bool Next(std::string& line);
    // The first line waiting, as a view that stays valid until the next
    // call; false as for Next.
    bool NextView(std::string_view& line);

    bool Overflowed() const { return mOverflowed; }
    size_t Pending() const { return mBuffer.size() - mStart; }
    size_t MaxLine() const { return mMaxLine; }
    void SetMaxLine(size_t maxLine) { mMaxLine = maxLine; }
    void Reset();

private:
    void Compact();
    // Moves mScan to the CR that ends the first waiting line (true), or to
    // the end of the bytes when none has come yet; marks an overflow.
    bool FindLineEnd();

    std::string mBuffer;
    size_t mStart = 0;  // first byte not yet handed out
    size_t mScan = 0;   // the bytes from mStart up to here hold no CR
    size_t mMaxLine;
    bool mOverflowed = false;
};
