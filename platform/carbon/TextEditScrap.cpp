// TextEdit's private scrap and its passage to and from the scrap.
#include <optional>
#include <string>

#include "platform/appkit/Scrap.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextEditRuns.h"
#include "platform/carbon/TextEditScrap.h"
#include "platform/encoding/TextEncodingConverter.h"

namespace platform::carbon {

namespace {

constexpr uint32_t kStyleFlavor = 0x7374796C;  // 'styl'

// The text in Mac Roman, with its style data when there is any; without it, TEPaste inserts the
// text unstyled.
struct PrivateScrap {
    std::string text;
    std::optional<std::string> style;
};

PrivateScrap& Scrap()
{
    // One scrap for the whole process, so text copied from one record can be pasted into another.
    static PrivateScrap scrap;
    return scrap;
}

namespace enc = platform::encoding;

constexpr enc::TextEncoding kMacRoman = 0;
// UTF-16 big-endian: the Unicode base with the 16-bit big-endian format.
constexpr enc::TextEncoding kUtf16BE = enc::CreateTextEncoding(0x100, 0, 4);

// The whole input through a converter, the output grown as needed.
std::string Convert(std::string_view input, enc::TextEncoding from, enc::TextEncoding to)
{
    enc::TECObjectRef converter = nullptr;
    if (enc::TECCreateConverter(&converter, from, to) != 0) return {};
    std::string out;
    uint8_t buffer[4096];
    size_t at = 0;
    // A full output buffer is no failure: the loop goes on from the first unread byte. Any other
    // status ends it and keeps what was converted so far, and a call that neither reads nor writes
    // ends it too, so it cannot spin.
    while (at < input.size()) {
        size_t used = 0, made = 0;
        const enc::OSStatus status = enc::TECConvertText(converter, reinterpret_cast<const uint8_t*>(input.data()) + at,
                                                         input.size() - at, &used, buffer, sizeof buffer, &made);
        out.append(reinterpret_cast<const char*>(buffer), made);
        at += used;
        if (status != 0 && status != enc::kTECOutputBufferFullStatus) break;
        if (used == 0 && made == 0) break;
    }
    // Fetches what the converter still holds once the input is used up, again a buffer at a time.
    for (;;) {
        size_t made = 0;
        const enc::OSStatus status = enc::TECFlushText(converter, buffer, sizeof buffer, &made);
        out.append(reinterpret_cast<const char*>(buffer), made);
        if (status != enc::kTECOutputBufferFullStatus || made == 0) break;
    }
    enc::TECDisposeConverter(converter);
    return out;
}

} // namespace

void TECopy(TEHandle te)
{
    if (!te) return;
    PrivateScrap& scrap = Scrap();
    // An empty selection is copied too: it empties the private text and drops the earlier style.
    scrap.text = te->text.substr(size_t(te->selStart), size_t(te->selEnd - te->selStart));
    scrap.style = te->selStart == te->selEnd ? std::nullopt : TEGetStyleScrapHandle(te);
}

void TECut(TEHandle te)
{
    if (!te) return;
    // Copies first, as TEDelete removes the very bytes the scrap takes.
    TECopy(te);
    TEDelete(te);
}

bool TEPaste(TEHandle te)
{
    if (!te) return false;
    const PrivateScrap& scrap = Scrap();
    // Capped at one past the limit, so a huge scrap fits the 32-bit sum and is still refused. The
    // text outside the selection counts: with n bytes there, the scrap may bring at most
    // kTEMaxLength - n.
    const int32_t length = int32_t(std::min<size_t>(scrap.text.size(), kTEMaxLength + 1));
    const int32_t after = int32_t(te->text.size()) - (te->selEnd - te->selStart) + length;
    if (after > kTEMaxLength) return false;  // refused whole: the selection stays
    TEDelete(te);
    // Style data is used when the record is styled and the scrap has some; a plain record takes
    // the text alone.
    if (te->styled && scrap.style) {
        if (!TEStyleInsert(scrap.text.data(), length, &*scrap.style, te)) return false;
    } else if (!TEInsert(scrap.text.data(), length, te)) {
        return false;
    }
    te->selStart = te->selEnd;
    return true;
}

std::string MacRomanToUtf16BE(std::string_view roman) { return Convert(roman, kMacRoman, kUtf16BE); }
std::string Utf16BEToMacRoman(std::string_view units) { return Convert(units, kUtf16BE, kMacRoman); }

std::optional<std::string> TEGetScrapText()
{
    // Mac Roman text is taken as it is when present; the Unicode form is converted only in its
    // absence.
    if (std::optional<std::string> text = appkit::GetScrapFlavor(appkit::kScrapFlavorText)) return text;
    if (const std::string* units = appkit::ScrapFlavorBytes(appkit::kScrapFlavorUnicode))
        return Utf16BEToMacRoman(*units);
    return std::nullopt;
}

int16_t TEToScrap()
{
    const PrivateScrap& scrap = Scrap();
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, scrap.text);
    appkit::PutScrapFlavor(appkit::kScrapFlavorUnicode, MacRomanToUtf16BE(scrap.text));
    // Written only when the private scrap has style data, so plain text goes out in the two text
    // forms alone.
    if (scrap.style) appkit::PutScrapFlavor(kStyleFlavor, *scrap.style);
    return 0;
}

int16_t TEFromScrap()
{
    PrivateScrap& scrap = Scrap();
    std::optional<std::string> text = TEGetScrapText();
    // Returns before the private scrap is touched, so its earlier contents can still be pasted.
    if (!text) return -102;  // noTypeErr
    scrap.text = std::move(*text);
    // Assigned even when the scrap has no style, which clears the old one; otherwise it would be
    // applied to text it was not made for.
    scrap.style = appkit::GetScrapFlavor(kStyleFlavor);
    return 0;
}

// The view points into the private scrap and holds until TECopy, TECut or TEFromScrap replaces the
// text.
std::string_view TEScrapText() { return Scrap().text; }

} // namespace platform::carbon
