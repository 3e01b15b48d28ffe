// Removal of the '&' mnemonic markers of menu and button captions.
#include <string>

#include "text/CharTables.h"
#include "text/TextTransforms.h"
#include "text/UTF8.h"

namespace {

// The caption rebuilt without its markers, walking characters of the given
// widths; mnemonicOf gives the mnemonic of the character at a byte offset.
template <typename Width, typename Mnemonic>
string Strip(const string& caption, long unit, Width widthAt, Mnemonic mnemonicOf, unsigned long* mnemonic)
{
    // The walk covers whole units only: a UTF-16 caption of 5 bytes is walked over 4, and the odd
    // byte is appended unchanged after the loop.
    const char* bytes = caption.CString();
    const long length = caption.Length() / unit * unit;
    auto isAmpersand = [&](long i) {
        // UTF-16 units are read low byte first here, so '&' is the byte pair 26 00. In the other
        // branch the width test keeps the lead byte of a two-byte character from counting as a
        // marker.
        if (unit == 2) return bytes[i] == '&' && bytes[i + 1] == 0;
        return bytes[i] == '&' && widthAt(i) == 1;
    };
    std::string out;
    out.reserve(size_t(caption.Length()));
    bool found = false;
    for (long i = 0; i < length;) {
        // A lead byte at the very end claims two bytes where one is left; the clamp keeps the copy
        // inside the text.
        const long n = widthAt(i) > length - i ? length - i : widthAt(i);
        if (!isAmpersand(i)) {
            out.append(bytes + i, size_t(n));
            i += n;
            continue;
        }
        found = true;
        i += n;
        // A marker with nothing after it is dropped and sets no mnemonic.
        if (i >= length) break;
        // The character after a marker stays and is never a marker itself.
        const long next = widthAt(i) > length - i ? length - i : widthAt(i);
        // "&File" becomes "File" with mnemonic 'F', while "A&&B" becomes "A&B" and leaves the
        // mnemonic at 0. With several markers the last one wins: "&A&B" gives 'B'.
        if (!isAmpersand(i)) *mnemonic = mnemonicOf(i, next);
        out.append(bytes + i, size_t(next));
        i += next;
    }
    if (!found) return caption;
    out.append(bytes + length, size_t(caption.Length() - length));
    return string::FromBytes(out.data(), out.size(), caption.Encoding());
}

} // namespace

void StripAmpersand(string* caption, unsigned long* mnemonic)
{
    // Gives Strip a place to write, so it never has to test the pointer.
    unsigned long ignored = 0;
    if (!mnemonic) mnemonic = &ignored;
    *mnemonic = 0;
    if (!caption || caption->Length() == 0) return;
    // s, bytes and the lambdas below all refer to the caption being replaced. That works because
    // Strip returns its finished result before the assignment changes *caption.
    const string& s = *caption;
    const uint32_t e = s.Encoding();
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.CString());

    if (e == kEncodingUTF16) {
        *caption = Strip(
            s, 2, [](long) { return 2L; },
            [bytes](long i, long) { return static_cast<unsigned long>(bytes[i] | bytes[i + 1] << 8); }, mnemonic);
    } else if (CheckDBCSEncoding(e)) {
        const unsigned char* lead = dbcsTable;
        *caption = Strip(
            s, 1, [lead, bytes](long i) { return lead[bytes[i]] ? 2L : 1L; },
            [bytes, e](long i, long n) -> unsigned long {
                // A one-byte character reports its own byte value; a two-byte one is converted and
                // reports its first UTF-16 unit, or 0 when the conversion yields nothing.
                if (n == 1) return bytes[i];
                const string units = string::FromBytes(bytes + i, size_t(n), e).GetUTF16String();
                if (units.Length() < 2) return 0;
                const auto* u = reinterpret_cast<const unsigned char*>(units.CString());
                return static_cast<unsigned long>(u[0] | u[1] << 8);
            },
            mnemonic);
    } else {
        // UTF-8 can be walked byte by byte, since every byte of a multi-byte character is 0x80 or
        // above and never equals '&'. Only the mnemonic needs the whole character decoded.
        const bool utf8 = e == kEncodingUTF8;
        const char* end = s.CString() + s.Length();
        *caption = Strip(
            s, 1, [](long) { return 1L; },
            [&s, bytes, utf8, end](long i, long) -> unsigned long {
                return utf8 ? UTF8Decode(s.CString() + i, end) : bytes[i];
            },
            mnemonic);
    }
}

string StripAmpersand(const string& caption, unsigned long* mnemonic)
{
    string copy = caption;
    StripAmpersand(&copy, mnemonic);
    return copy;
}
