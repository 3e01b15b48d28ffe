/*
 * Finds paragraphs by walking the text once per pass, with no table of positions kept.
 * ForEachCharacter hides the encoding: it decodes just enough to tell a visitor whether a
 * character is a return or line feed. CountParagraphs and FindParagraph both keep a previousEnding
 * flag to see where a run of line endings begins. FindParagraph counts first and then walks again,
 * so each lookup costs two passes.
 */
#include "textedit/Paragraphs.h"

#include <ombrix/strings.h>

#include "text/CharTables.h"

namespace {

constexpr uint32_t kEncodingUTF32BE = 0x18000100;
constexpr uint32_t kEncodingUTF32LE = 0x1C000100;

// Calls visit(isLineEnding) once per character of the text.
template <class Visit>
void ForEachCharacter(const string& text, Visit visit)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.CString());
    const long n = text.Length();
    const uint32_t e = text.Encoding();
    auto ending = [](uint32_t c) { return c == 0x0D || c == 0x0A; };
    if (e == kEncodingUTF16 || e == kEncodingUTF16LE || e == kEncodingUTF16BE) {
        const bool big = e == kEncodingUTF16BE;
        long i = 0;
        for (; i + 1 < n; i += 2) visit(ending(big ? uint32_t(p[i]) << 8 | p[i + 1] : uint32_t(p[i + 1]) << 8 | p[i]));
        return;  // an odd last byte is no character, as Len counts

    }
    if (e == kEncodingUTF32 || e == kEncodingUTF32LE || e == kEncodingUTF32BE) {
        const bool big = e == kEncodingUTF32BE;
        long i = 0;
        for (; i + 3 < n; i += 4) {
            const uint32_t c = big ? uint32_t(p[i]) << 24 | uint32_t(p[i + 1]) << 16 | uint32_t(p[i + 2]) << 8 | p[i + 3]
                                   : uint32_t(p[i + 3]) << 24 | uint32_t(p[i + 2]) << 16 | uint32_t(p[i + 1]) << 8 | p[i];
            visit(ending(c));
        }
        return;

    }
    if (e == kEncodingUTF8) {
        // Continuation bytes (0x80 to 0xBF) are passed over, so a character is visited once, at
        // its first byte.
        for (long i = 0; i < n; ++i)
            if ((p[i] & 0xC0) != 0x80) visit(ending(p[i]));
        return;
    }
    if (e != kEncodingASCII && e != kEncodingMacRoman && n > 0 && CheckDBCSEncoding(e)) {
        for (long i = 0; i < n;) {
            visit(ending(p[i]));
            i += 1 + dbcsTable[p[i]];
        }
        return;
    }
    for (long i = 0; i < n; ++i) visit(ending(p[i]));
}

} // namespace

long CountParagraphs(const string& text)
{
    long characters = 0, runs = 0;
    bool previousEnding = false;
    ForEachCharacter(text, [&](bool isEnding) {
        ++characters;
        if (isEnding && !previousEnding) ++runs;
        previousEnding = isEnding;
    });
    if (characters == 0) return 0;
    // "a", return, line feed, "b" has one run and ends on text: 1 + 1 = 2. "a" and a return gives
    // 1 + 0 = 1.
    return runs + (previousEnding ? 0 : 1);
}

bool FindParagraph(const string& text, long index, ParagraphSpan* out)
{
    const long count = CountParagraphs(text);
    if (count == 0 || index < 0) return false;
    if (index >= count) index = count - 1;
    // Paragraph k starts after the k-th run of line endings and ends where
    // the next run begins (or at the end of the text).
    long position = 0, runsSeen = 0, start = 0, end = -1;
    bool previousEnding = false;
    // For index 1 in "a", return, line feed, "b", the run at position 1 raises runsSeen to 1, "b"
    // sets start to 3, and no later run sets end. It becomes 4 below, so the length is 1.
    ForEachCharacter(text, [&](bool isEnding) {
        if (end < 0) {
            if (isEnding && !previousEnding) {
                if (runsSeen == index) end = position;
                ++runsSeen;
            } else if (!isEnding && previousEnding && runsSeen == index) {
                start = position;
            }
        }
        previousEnding = isEnding;
        ++position;
    });
    if (end < 0) end = position;
    out->start = start;
    out->length = end - start;
    return true;
}
