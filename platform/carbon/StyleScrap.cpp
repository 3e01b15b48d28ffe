/*
 * Converts style elements to and from the scrap's bytes and offers two ways of handling starts
 * that do not suit the text. MeasureStyleScrap compares the header's count with the size given,
 * and decoding goes only as far as its held count, so no read passes the end of the data. The
 * strict reader drops the whole scrap at the first bad start, while the clamped one corrects
 * starts in place.
 */
#include "platform/carbon/StyleScrap.h"

#include <algorithm>

#include "platform/atsui/StyleStream.h"

using platform::atsui::ReadBE16;
using platform::atsui::ReadBE32;
using platform::atsui::WriteBE16;
using platform::atsui::WriteBE32;

// Fields are stored one by one at fixed offsets, so the host's byte order and struct padding do
// not matter. The last one, at 18, ends at byte 20; the caller must provide that much room.
void WriteScrpSTElement(uint8_t* at, const ScrpSTElement& e)
{
    WriteBE32(at, static_cast<uint32_t>(e.scrpStartChar));
    WriteBE16(at + 4, static_cast<uint16_t>(e.scrpHeight));
    WriteBE16(at + 6, static_cast<uint16_t>(e.scrpAscent));
    WriteBE16(at + 8, static_cast<uint16_t>(e.scrpFont));
    at[10] = e.scrpFace;
    at[11] = e.filler;
    WriteBE16(at + 12, static_cast<uint16_t>(e.scrpSize));
    WriteBE16(at + 14, e.scrpColor.red);
    WriteBE16(at + 16, e.scrpColor.green);
    WriteBE16(at + 18, e.scrpColor.blue);
}

ScrpSTElement ReadScrpSTElement(const uint8_t* at)
{
    ScrpSTElement e{};
    e.scrpStartChar = static_cast<int32_t>(ReadBE32(at));
    e.scrpHeight = static_cast<int16_t>(ReadBE16(at + 4));
    e.scrpAscent = static_cast<int16_t>(ReadBE16(at + 6));
    e.scrpFont = static_cast<int16_t>(ReadBE16(at + 8));
    e.scrpFace = at[10];
    e.filler = at[11];
    e.scrpSize = static_cast<int16_t>(ReadBE16(at + 12));
    e.scrpColor = {ReadBE16(at + 14), ReadBE16(at + 16), ReadBE16(at + 18)};
    return e;
}

std::string EncodeStyleScrap(const std::vector<ScrpSTElement>& elements)
{
    // The header's count is signed 16-bit, so elements past 32767 are left out.
    size_t count = std::min<size_t>(elements.size(), INT16_MAX);
    std::string out(2 + kScrpSTElementSize * count, '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    WriteBE16(p, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) WriteScrpSTElement(p + 2 + kScrpSTElementSize * i, elements[i]);
    return out;
}

StyleScrapExtent MeasureStyleScrap(const uint8_t* data, size_t size)
{
    StyleScrapExtent extent;
    if (!data || size < 2) return extent;
    const auto count = static_cast<int16_t>(ReadBE16(data));
    // Tested while still signed: a negative count turned into size_t would be huge.
    if (count < 1) return extent;
    extent.given = size_t(count);
    // The division drops a partial last element: a count of 3 in 50 bytes gives (50 - 2) / 20 = 2
    // held.
    extent.held = std::min(extent.given, (size - 2) / kScrpSTElementSize);
    return extent;
}

std::vector<ScrpSTElement> DecodeStyleScrap(const uint8_t* data, size_t size)
{
    std::vector<ScrpSTElement> out;
    const size_t held = MeasureStyleScrap(data, size).held;
    out.reserve(held);
    for (size_t i = 0; i < held; ++i) out.push_back(ReadScrpSTElement(data + 2 + kScrpSTElementSize * i));
    return out;
}

std::vector<ScrpSTElement> ReadStyleScrapStrict(const uint8_t* data, size_t size, int64_t length)
{
    if (!MeasureStyleScrap(data, size).Whole()) return {};
    std::vector<ScrpSTElement> elements = DecodeStyleScrap(data, size);
    // Below any valid start, so that the first element may start at 0.
    int64_t previous = -1;
    for (const ScrpSTElement& e : elements) {
        if (e.scrpStartChar < 0 || (e.scrpStartChar >= length && length > 0) || e.scrpStartChar <= previous) return {};
        previous = e.scrpStartChar;
    }
    return elements;
}

std::vector<ScrpSTElement> ReadStyleScrapClamped(const uint8_t* data, size_t size, int64_t length)
{
    std::vector<ScrpSTElement> elements = DecodeStyleScrap(data, size);
    const int64_t end = std::clamp<int64_t>(length, 0, INT32_MAX);
    int64_t previous = 0;
    for (ScrpSTElement& e : elements) {
        // The lower bound rises with each element: in a text of 10 bytes the starts 5, 3, 40
        // become 5, 5, 10.
        previous = std::clamp<int64_t>(e.scrpStartChar, previous, end);
        e.scrpStartChar = static_cast<int32_t>(previous);
    }
    return elements;
}
