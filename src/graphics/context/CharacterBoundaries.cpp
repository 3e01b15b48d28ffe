/*
 * Finds where a text's bytes can be cut without splitting a character. The constructor sorts the
 * encoding into a kind, and AtOrBefore and After then step byte by byte until IsBoundary agrees.
 * Double-byte text works the other way round: IsBoundary asks AtOrBefore, which walks the
 * characters from the start, so the cost grows with the index.
 */
#include "graphics/context/CharacterBoundaries.h"

#include <cstring>

#include "text/CharTables.h"

// Keeps a pointer to the text's bytes, not a copy, so the text must stay alive and unchanged while
// this object is in use.
CharacterBoundaries::CharacterBoundaries(const string& text)
    : bytes_(reinterpret_cast<const unsigned char*>(text.CString())), length_(int32_t(text.Length()))
{
    uint32_t encoding = text.Encoding();
    if (encoding == kEncodingUTF8)
        kind_ = Kind::UTF8;
    else if (encoding == kEncodingUTF16 || encoding == kEncodingUTF16LE)
        kind_ = Kind::UTF16LE;
    else if (encoding == kEncodingUTF16BE)
        kind_ = Kind::UTF16BE;
    else if (encoding == kEncodingUTF32 || encoding == 0x18000100 || encoding == 0x1C000100)
        kind_ = Kind::UTF32;  // in host order, big-endian, little-endian
    else if (encoding != kEncodingASCII && encoding != kEncodingMacRoman && encoding != kEncodingUnknown &&
             CheckDBCSEncoding(encoding)) {
        kind_ = Kind::DoubleByte;
        std::memcpy(lead_, dbcsTable, sizeof lead_);
    }
}

uint16_t CharacterBoundaries::UnitAt(int32_t index) const
{
    return kind_ == Kind::UTF16BE ? uint16_t(bytes_[index] << 8 | bytes_[index + 1])
                                  : uint16_t(bytes_[index] | bytes_[index + 1] << 8);
}

bool CharacterBoundaries::IsBoundary(int32_t index) const
{
    if (index <= 0 || index >= length_) return true;
    switch (kind_) {
    case Kind::UTF8: return (bytes_[index] & 0xC0) != 0x80;
    case Kind::UTF16LE:
    case Kind::UTF16BE:
        // An odd index falls inside a unit. In the little-endian bytes 3D D8 00 DE, index 2 lies
        // between 0xD83D and 0xDE00 and is refused.
        if (index % 2 != 0) return false;
        // Between the two halves of a surrogate pair is no boundary.
        return !(UnitAt(index - 2) >= 0xD800 && UnitAt(index - 2) <= 0xDBFF && index + 1 < length_ &&
                 UnitAt(index) >= 0xDC00 && UnitAt(index) <= 0xDFFF);
    case Kind::UTF32: return index % 4 == 0;
    case Kind::DoubleByte: return AtOrBefore(index) == index;
    case Kind::Bytes: return true;
    }
    return true;
}

int32_t CharacterBoundaries::AtOrBefore(int32_t index) const
{
    if (index <= 0) return 0;
    if (index >= length_) return length_;
    if (kind_ == Kind::DoubleByte) {
        // A trail byte can look like a lead byte, so characters are counted from the start.
        int32_t at = 0;
        while (at < index) {
            int32_t size = lead_[bytes_[at]] && at + 1 < length_ ? 2 : 1;
            // Stops when the next character would pass index: with a two-byte character at 0,
            // index 1 gives 0.
            if (at + size > index) break;
            at += size;
        }
        return at;
    }
    while (index > 0 && !IsBoundary(index)) --index;
    return index;
}

int32_t CharacterBoundaries::After(int32_t index) const
{
    if (index < 0) index = 0;
    if (index >= length_) return length_;
    if (kind_ == Kind::DoubleByte) {
        // Index may lie inside a character, so the step is taken from that character's start: for
        // one at bytes 4 and 5, index 5 gives 6.
        int32_t at = AtOrBefore(index);
        int32_t size = lead_[bytes_[at]] && at + 1 < length_ ? 2 : 1;
        return at + size;
    }
    ++index;
    while (index < length_ && !IsBoundary(index)) ++index;
    return index;
}
