/*
 * Maps a four-character type code to its uniform type identifier by scanning a constant table, and
 * returns an empty string for a code not in it.
 */
#include "platform/launchservices/TypeIdentifiers.h"

namespace platform::launchservices {

namespace {

struct Row {
    uint32_t type;
    const char* identifier;
};

// The parameter takes exactly four characters plus the terminator, so a three-letter code needs
// its trailing space, as in "RTF ". The first character lands in the highest byte: "TEXT" becomes
// 0x54455854.
constexpr uint32_t Code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

constexpr Row kRows[] = {
    {Code("TEXT"), "com.apple.traditional-mac-plain-text"},
    {Code("utxt"), "public.utf16-plain-text"},
    {Code("ut16"), "public.utf16-external-plain-text"},
    {Code("styl"), "com.apple.traditional-mac-styled-text"},
    {Code("RTF "), "public.rtf"},
    {Code("PICT"), "com.apple.pict"},
    {Code("TIFF"), "public.tiff"},
    {Code("JPEG"), "public.jpeg"},
    {Code("PNGf"), "public.png"},
    {Code("GIFf"), "com.compuserve.gif"},
    {Code("BMP "), "com.microsoft.bmp"},
    {Code("PDF "), "com.adobe.pdf"},
    {Code("url "), "public.url"},
    {Code("furl"), "public.file-url"},
    {Code("hfs "), "com.apple.finder.node"},
    {Code("snd "), "com.apple.sound"},
    {Code("moov"), "com.apple.quicktime-movie"},
};

} // namespace

std::string PreferredIdentifierForOSType(uint32_t osType)
{
    for (const Row& row : kRows)
        if (row.type == osType) return row.identifier;
    return {};
}

} // namespace platform::launchservices
