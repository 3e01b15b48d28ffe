// The text engine's whole text with its styles in and out in TextEdit form
// (8-bit text and a 'styl' scrap whose starts count bytes of the text in
// its encoding), and the selection copied to the scrap in every flavour.
// These are what the edit pane's SetTextAndStyle, StyledText, Copy and
// styled files use.
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <cstring>

#include "platform/appkit/Scrap.h"
#include "platform/encoding/TextEncodingConverter.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "platform/carbon/StyleScrap.h"

namespace carbon = platform::carbon;
namespace appkit = platform::appkit;

namespace {

constexpr uint32_t kFlavorUStyl = 0x7573746C;  // 'ustl'
constexpr uint32_t kFlavorStyl = 0x7374796C;   // 'styl'
// Passed by a caller to mean the current selection encoding; SetTextAndStyleData replaces it with
// mSelTextEncoding.
constexpr uint32_t kUnknownEncoding = 0xFFFF;
// Returned by CopySelection when there is no text to copy; the scrap is then left as it was.
constexpr int kNoSelectionErr = -9874;

// Counts the characters in a slice of encoded bytes. The slice should begin and end on character
// boundaries, or the count of a split character is not meaningful.
int32_t CharacterCount(const char* bytes, size_t length, uint32_t encoding)
{
    if (length == 0) return 0;
    string piece = string::FromBytes(bytes, length, encoding);
    return StringDBCSLen(piece.Storage());
}

// Copies the handle's bytes and disposes of it, so the caller must not use it afterwards. A null
// or empty handle gives an empty string.
std::string TakeHandle(carbon::Handle h)
{
    std::string out = h && *h ? std::string(*h, size_t(carbon::GetHandleSize(h))) : std::string();
    if (h) carbon::DisposeHandle(h);
    return out;
}

} // namespace

void AtsuEdit::SetTextAndStyleData(const char* text, long textLength, const char* style, long styleLength,
                                   uint32_t encoding)
{
    DeleteText(0, GetTextLength());
    if (encoding == kUnknownEncoding) encoding = mSelTextEncoding;
    size_t length = text && textLength > 0 ? size_t(textLength) : 0;
    bool multiByte = false;
    bool roman = platform::encoding::GetTextEncodingBase(encoding) == 0;
    // Roman bytes already in the selection's encoding are inserted directly; everything else goes
    // through a string tagged with its encoding.
    if (encoding == mSelTextEncoding && roman) {
        InsertText(text, static_cast<long>(length));
    } else {
        string inserted = string::FromBytes(text, length, encoding);
        InsertString(inserted);
        // The starts need converting only if some character takes more than one byte. Otherwise
        // byte offsets and character positions are the same.
        multiByte = !roman && inserted.Length() > 0 && StringDBCSLen(inserted.Storage()) != inserted.Length();
    }
    // The caller's scrap stays as it was: the starts are read into a copy,
    // each clamped to the text and never before the one ahead of it.
    std::vector<ScrpSTElement> elements = ReadStyleScrapClamped(
        reinterpret_cast<const uint8_t*>(style), style && styleLength > 0 ? size_t(styleLength) : 0, int64_t(length));
    if (multiByte && !elements.empty()) {
        size_t previousByte = 0;
        int32_t characters = 0;
        // Only the bytes since the previous start are counted and added to the running total. In
        // UTF-8, an "é" followed by "ab" with starts at bytes 0 and 2 gives characters 0 and 1.
        // The subtraction depends on the starts never decreasing.
        for (ScrpSTElement& e : elements) {
            const size_t byte = size_t(e.scrpStartChar);
            characters += CharacterCount(text + previousByte, byte - previousByte, encoding);
            e.scrpStartChar = characters;
            previousByte = byte;
        }
    }
    SetSelection(0, 0);
    UpdateIdealCaretPos();
    std::string scrap = EncodeStyleScrap(elements);
    ApplyTEStyl(scrap.data(), scrap.size(), 0, -1);
}

// The reverse of the start conversion in SetTextAndStyleData: character starts become byte starts
// in fontEncoding. No style data gives an empty string.
string AtsuEdit::GetTextStyle(uint32_t fontEncoding)
{
    uint32_t total = GetTextLength();
    std::string scrap = TakeHandle(GetTEStyl(0, total));
    if (scrap.empty()) return string();
    string converted = GetTextString(0, -1, fontEncoding);
    if (converted.Length() > 0 && StringDBCSLen(converted.Storage()) != converted.Length()) {
        std::vector<ScrpSTElement> elements =
            ReadStyleScrapClamped(reinterpret_cast<const uint8_t*>(scrap.data()), scrap.size(), total);
        uint32_t previous = 0;
        int32_t bytes = 0;
        for (ScrpSTElement& e : elements) {
            const auto at = static_cast<uint32_t>(e.scrpStartChar);
            // Adds the encoded size of the text between two starts, so for "éab" in UTF-8 the
            // starts 0 and 1 become 0 and 2. Equal starts add nothing.
            if (at > previous) bytes += GetTextString(previous, static_cast<int32_t>(at), fontEncoding).Length();
            e.scrpStartChar = bytes;
            previous = at;
        }
        scrap = EncodeStyleScrap(elements);
    }
    // The result is binary data carried in a string, so it is tagged with no text encoding.
    return string::FromBytes(scrap.data(), scrap.size(), kEncodingUnknown);
}

int AtsuEdit::CopySelection(bool styled)
{
    platform::atsui::UniChar* units = nullptr;
    uint32_t count = 0;
    GetUnicodeText(mSelStart, mSelEnd - mSelStart, &units, &count);
    // Checked before the scrap is cleared, so copying an empty selection does not lose what is
    // already there.
    if (!units || count == 0) {
        delete[] units;
        return kNoSelectionErr;
    }
    std::string utxt(size_t(count) * 2, '\0');
    for (uint32_t i = 0; i < count; ++i) {
        // High byte first whatever the machine's byte order: 0x20AC is written as 20 AC.
        utxt[2 * i] = static_cast<char>(units[i] >> 8);
        utxt[2 * i + 1] = static_cast<char>(units[i] & 0xFF);
    }
    delete[] units;
    appkit::ClearCurrentScrap();
    appkit::PutScrapFlavor(appkit::kScrapFlavorUnicode, utxt);
    char* ascii = nullptr;
    uint32_t asciiLength = 0;
    GetAsciiText(mSelStart, mSelEnd - mSelStart, &ascii, &asciiLength);
    if (ascii && asciiLength) appkit::PutScrapFlavor(appkit::kScrapFlavorText, std::string(ascii, asciiLength));
    delete[] ascii;
    if (styled) {
        // Each styled flavour is left out when it has no data, without making the copy fail.
        std::string ustl = TakeHandle(GetUStyl(mSelStart, mSelEnd - mSelStart));
        if (!ustl.empty()) appkit::PutScrapFlavor(kFlavorUStyl, ustl);
        std::string styl = TakeHandle(GetTEStyl(mSelStart, mSelEnd - mSelStart));
        if (!styl.empty()) appkit::PutScrapFlavor(kFlavorStyl, styl);
    }
    return 0;
}
