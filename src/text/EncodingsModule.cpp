// The Encodings module: the catalogue of well-known encodings.
#include <ombrix/textencodings.h>

#include <iterator>

#include "text/EncodingsCatalogue.h"
#include "text/TextEncoding.h"
#include "text/TextEncodingObjects.h"

namespace {

// Where an entry's object comes from: looked up by its code, made anew from base and format, or
// taken from the encoding of the system font.
enum class Source { Shared, Made, SystemFont };

// One row of the catalogue. The source decides which of the other fields EncodingsGetter reads;
// the name is read by MappedInternetName alone and plays no part in making the object.
struct Entry {
    Source source;
    // A whole encoding code in a Shared entry, but only the base part in a Made one. It is not
    // read for SystemFont.
    uint32_t base;
    // Read for Made entries only; a Shared entry has its format inside the code already.
    uint32_t format;
    const char* name;  // the fallback internet name
};

// Shorthand for the rows with format 0. Unicode rows that need another format are written out in
// full.
constexpr Entry Made(uint32_t base, const char* name) { return {Source::Made, base, 0, name}; }

// Index i is entry i - 1.
constexpr Entry kCatalogue[] = {
    {Source::Shared, kEncodingUTF8, 0, "UTF-8"},
    {Source::Shared, kEncodingUTF16, 0, "UTF-16"},
    {Source::Made, 0x100, 3, "UTF-32"},
    Made(0x0, "macintosh"), Made(0x1, "Shift_JIS"), Made(0x2, "Big5"), Made(0x3, "EUC-KR"),
    Made(0x4, "X-MAC-ARABIC"), Made(0x5, "X-MAC-HEBREW"), Made(0x6, "X-MAC-GREEK"), Made(0x7, "X-MAC-CYRILLIC"),
    Made(0x9, "X-MAC-DEVANAGARI"), Made(0xA, "X-MAC-GURMUKHI"), Made(0xB, "X-MAC-GUJARATI"),
    Made(0xC, "X-MAC-ORIYA"), Made(0xD, "X-MAC-BENGALI"), Made(0xE, "X-MAC-TAMIL"), Made(0xF, "X-MAC-TELUGU"),
    Made(0x10, "X-MAC-KANNADA"), Made(0x11, "X-MAC-MALAYALAM"), Made(0x12, "X-MAC-SINHALESE"),
    Made(0x13, "X-MAC-BURMESE"), Made(0x14, "X-MAC-KHMER"),
    Made(0x15, "TIS-620"), Made(0x16, "X-MAC-LAOTIAN"), Made(0x17, "X-MAC-GEORGIAN"), Made(0x18, "X-MAC-ARMENIAN"),
    Made(0x19, "GB2312"), Made(0x1A, "X-MAC-TIBETAN"), Made(0x1B, "X-MAC-MONGOLIAN"), Made(0x1C, "X-MAC-ETHIOPIC"),
    Made(0x1D, "X-MAC-CE"), Made(0x1E, "X-MAC-VIETNAMESE"), Made(0x1F, "X-MAC-EXTARABIC"),
    Made(0x21, "Adobe-Symbol-Encoding"), Made(0x22, "X-MAC-DINGBATS"), Made(0x23, "X-MAC-TURKISH"),
    Made(0x24, "X-MAC-CROATIAN"), Made(0x25, "X-MAC-ICELANDIC"), Made(0x26, "X-MAC-ROMANIAN"),
    Made(0x27, "MacCeltic"), Made(0x28, "MacGaelic"),
    Made(0x201, "ISO-8859-1"), Made(0x202, "ISO-8859-2"), Made(0x203, "ISO-8859-3"), Made(0x204, "ISO-8859-4"),
    Made(0x205, "ISO-8859-5"), Made(0x206, "ISO-8859-6-I"), Made(0x207, "ISO-8859-7"), Made(0x208, "ISO-8859-8-I"),
    Made(0x209, "ISO-8859-9"), Made(0x20A, "ISO-8859-10"),
    Made(0x20D, "ISO-8859-13"), Made(0x20E, "ISO-8859-14"), Made(0x20F, "ISO-8859-15"),
    Made(0x400, "cp437"), Made(0x405, "cp737"), Made(0x406, "cp775"),
    Made(0x410, "cp850"), Made(0x411, "DOSGreek1"), Made(0x412, "cp852"), Made(0x413, "DOSCyrillic"),
    Made(0x414, "cp857"), Made(0x415, "DOSPortugese"), Made(0x416, "cp861"), Made(0x417, "DOS-862"),
    Made(0x418, "DOSCanadianFrench"), Made(0x419, "cp864"), Made(0x41A, "DOSNordic"), Made(0x41B, "cp866"),
    Made(0x41C, "IBM869"), Made(0x41D, "TIS-620"),
    Made(0x420, "Shift_JIS"), Made(0x421, "GBK"), Made(0x422, "EUC-KR"), Made(0x423, "Big5"),
    Made(0x500, "windows-1252"), Made(0x500, "windows-1252"),
    Made(0x501, "windows-1250"), Made(0x502, "windows-1251"), Made(0x503, "windows-1253"),
    Made(0x504, "windows-1254"), Made(0x505, "windows-1255"), Made(0x506, "windows-1256"),
    Made(0x507, "windows-1257"), Made(0x508, "windows-1258"),
    Made(0x510, "Johab"),
    {Source::Shared, kEncodingASCII, 0, "US-ASCII"},
    Made(0xA01, "Shift_JIS"), Made(0xA02, "KOI8-R"), Made(0xA04, "ISO-8859-1"),
    {Source::Made, 0x100, 4, "UTF-16BE"}, {Source::Made, 0x100, 5, "UTF-16LE"},
    {Source::Made, 0x100, 6, "UTF-32BE"}, {Source::Made, 0x100, 7, "UTF-32LE"},
    {Source::SystemFont, 0, 0, "System Default"},
};
// The position in the table is the public index, so a row added or removed in the middle moves
// every later encoding to another index. This check catches a changed count, but not two rows that
// were swapped.
static_assert(std::size(kCatalogue) == 96, "the catalogue has 96 entries");

} // namespace

// Reads the table without making an object. Index 1 gives "UTF-8" and index 3 "UTF-32"; 0 and 97
// give nil.
const char* MappedInternetName(int index)
{
    return index >= 1 && index <= int(std::size(kCatalogue)) ? kCatalogue[index - 1].name : nullptr;
}

extern "C" {

// Takes an index from 1, gets the object in the way its row asks for, and then notes the index in
// the object. Index 4 is the row Made(0x0, "macintosh"), which becomes getTextEncoding(0, 0, 0).
OMBRIX_API RuntimeObject* EncodingsGetter(int32_t index)
{
    if (index < 1 || index > int32_t(std::size(kCatalogue))) return nullptr;
    const Entry& entry = kCatalogue[index - 1];
    RuntimeObject* object = nullptr;
    switch (entry.source) {
    case Source::Shared: object = AsObject(GetEncodingObjectFromCode(entry.base)); break;
    // The variant is 0 for every row, as the table has no column for it.
    case Source::Made: object = getTextEncoding(int32_t(entry.base), 0, int32_t(entry.format)); break;
    case Source::SystemFont: {
        const string system("System");
        // This can return nil when the font's encoding is unknown, which is why the object is
        // tested before its index is set.
        object = getFontTextEncoding(system.Storage());
        break;
    }
    }
    // Also set on a shared object: it remembers the index it was last fetched through.
    if (object) AsEncoding(object)->mEncodingsIndex = index;
    return object;
}

// Counts from 0 where EncodingsGetter counts from 1: 0 fetches index 1, UTF-8. The range is tested
// before 1 is added, so the largest int32_t cannot overflow.
OMBRIX_API RuntimeObject* EncodingsGetFromIndex(int32_t i)
{
    return i < 0 || i >= int32_t(std::size(kCatalogue)) ? nullptr : EncodingsGetter(i + 1);
}

// Does not go through the table, so this call itself leaves mEncodingsIndex as it is.
OMBRIX_API RuntimeObject* EncodingsGetFromCode(uint32_t code) { return AsObject(GetEncodingObjectFromCode(code)); }

OMBRIX_API int32_t EncodingsCount(void) { return 95; }

} // extern "C"
