/*
 * Decodes the text as UTF-8 so the separator matches whole characters, and copies the bytes
 * between matches into pieces, which stays empty when the separator is outside 0 to 255.
 */
#include "core/util/Assert.h"
#include "text/StringUtils.h"
#include "text/UTF8.h"

void SplitString(const string& s, long separator, SimpleVector<string>& pieces)
{
    const string utf8 = s.GetUTF8String();
    pieces.deleteAll();
    if (!OX_CHECK_TEXT(static_cast<unsigned long>(separator) <= 255, "(unsigned long)sepChar <= 255")) return;
    const char* start = utf8.CString();
    const char* end = start + utf8.Length();
    const char* pieceStart = start;
    for (const char* p = start; p < end;) {
        const char* character = p;
        if (UTF8DecodeAndAdvance(&p, end) == uint32_t(separator)) {
            pieces.push_back(string::FromBytes(pieceStart, size_t(character - pieceStart), kEncodingUTF8));
            pieceStart = p;
        }
    }
    // Empty pieces between separators are kept, but not one at the end: "a,,b," gives "a", "" and
    // "b".
    if (pieceStart < end) pieces.push_back(string::FromBytes(pieceStart, size_t(end - pieceStart), kEncodingUTF8));
}
