/*
 * Turns bytes of Mac-script text into Unicode through ICU to case, classify and compare them, and
 * maps fonts and encodings to scripts. Casing, class, comparison and parse-table calls start at
 * TextOf, which builds the converters, lead-byte table and case memos for a script and encoding
 * once and keeps them. Casing then walks the bytes character by character, except in encodings
 * with shift states, which are cased as one text. The system script and current font steer
 * FontScript and NearestMacTextEncodings, while the other calls take their script as an argument.
 * Caches and converters are shared, so calls must come from one thread at a time.
 */
#include "platform/carbon/ScriptManager.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/encoding/ScriptInfo.h"

namespace platform::carbon {
namespace {

// Also the fallback of FontScript for fonts it cannot place and of NearestMacTextEncodings for
// bases outside its table.
ScriptCode sSystemScript = smRoman;
std::string sCurrentFont = "System";

// Both ends belong to the range.
struct Range {
    uint8_t first;
    uint8_t last;
};

// Lead bytes of the double-byte Mac scripts, for encodings ICU cannot parse.
void FillFixedParseTable(uint8_t table[256], ScriptCode script)
{
    // Only sets ones, so the table must arrive zeroed; for a script without a case below it stays
    // all zero and every byte counts as a single character.
    auto mark = [table](std::initializer_list<Range> ranges) {
        for (Range r : ranges)
            for (int b = r.first; b <= r.last; ++b) table[b] = 1;
    };
    switch (script) {
    case smJapanese: mark({{0x81, 0x9F}, {0xE0, 0xFC}}); break;
    case smTradChinese: mark({{0x81, 0xFE}}); break;
    case smKorean: mark({{0xA1, 0xFD}}); break;
    case smSimpChinese: mark({{0xA1, 0xFC}}); break;
    default: break;
    }
}

void CloseConverter(UConverter* c)
{
    if (c) ucnv_close(c);
}
using ConverterPtr = std::unique_ptr<UConverter, decltype(&CloseConverter)>;

// Empty when the encoding has no ICU name or ICU cannot open it. A strict converter fails on
// anything it cannot map, which is how Decode and Encode notice a missing character; a lenient one
// keeps ICU's default of writing a substitute.
ConverterPtr OpenConverter(TextEncoding encoding, bool strict)
{
    // The deleter is a function pointer, so even an empty pointer has to be given it.
    ConverterPtr none(nullptr, &CloseConverter);
    const char* name = platform::encoding::ConverterNameOfEncoding(encoding);
    if (!name) return none;
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr c(ucnv_open(name, &status), &CloseConverter);
    if (U_FAILURE(status)) return none;
    if (strict) {
        ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        if (U_FAILURE(status)) return none;
    }
    return c;
}

// ReadEncoding refuses these bases, since the text handled here is bytes of a script and not
// Unicode.
bool IsUnicodeEncoding(TextEncoding e)
{
    const uint32_t base = platform::encoding::GetTextEncodingBase(e);
    return base >= 0x100 && base <= 0x1FF;
}

// How the text of one script and encoding is read: its converters, its lead
// bytes, and the case partners found so far (0: not looked up yet).
struct ScriptText {
    // The script asked for, even where the converters read another encoding.
    ScriptCode script = smRoman;
    ConverterPtr strict{nullptr, &CloseConverter};   // stops at bytes or characters it cannot map
    ConverterPtr lenient{nullptr, &CloseConverter};  // substitutes them
    bool stateful = false;                           // shift states: cased as a whole text
    // 1 for a byte that starts a two-byte character. It stays zero for single-byte scripts, which
    // also keeps Partner from indexing upper2 and lower2 while they are empty.
    uint8_t lead[256] = {};
    // Indexed by the byte and holding the partner plus one, so 0 can mean not looked up.
    uint16_t upper1[256] = {};
    uint16_t lower1[256] = {};
    // Indexed by lead byte * 256 + trail byte and holding the partner itself; sized to 65536
    // entries for double-byte scripts only.
    std::vector<uint16_t> upper2;
    std::vector<uint16_t> lower2;
};

// The encoding the bytes of a script's text are read in (see the header).
TextEncoding ReadEncoding(ScriptCode script, TextEncoding encoding)
{
    // Script codes and Mac encodings share their numbers, so the cast gives the script's own
    // encoding.
    const TextEncoding own = TextEncoding(script);
    if (encoding == kScriptEncoding || encoding == own || IsUnicodeEncoding(encoding)) return own;
    ConverterPtr c = OpenConverter(encoding, false);
    if (!c) return own;
    // A multi-byte encoding is accepted only for a double-byte script, because other scripts get
    // no lead-byte table to split its characters with. So smRoman with a single-byte encoding
    // reads that encoding, but with a double-byte one falls back to its own.
    if (ucnv_getMaxCharSize(c.get()) == 1 || IsDoubleByteScript(script)) return encoding;
    return own;
}

// The reference stays good for the rest of the process: entries are never erased, and each sits
// behind a unique_ptr, so growth of the map does not move it.
ScriptText& TextOf(ScriptCode script, TextEncoding encoding)
{
    // Keyed by the arguments as given; the last one found is kept at hand,
    // since casing and classing text asks for the same one again and again.
    static std::unordered_map<uint64_t, std::unique_ptr<ScriptText>> sTexts;
    // No key can equal this start value, since a key has at most 16 bits set above the encoding;
    // sLast is therefore never read while null.
    static uint64_t sLastKey = ~uint64_t(0);
    static ScriptText* sLast = nullptr;
    // The cast to uint16_t stops a negative script from being sign-extended: script -1 with
    // kScriptEncoding would otherwise give the start value of sLastKey. Script 1 with
    // kScriptEncoding gives 0x1FFFFFFFF.
    const uint64_t key = uint64_t(uint16_t(script)) << 32 | encoding;
    if (key == sLastKey) return *sLast;
    auto found = sTexts.find(key);
    if (found != sTexts.end()) {
        sLastKey = key;
        sLast = found->second.get();
        return *sLast;
    }

    const TextEncoding read = ReadEncoding(script, encoding);
    auto text = std::make_unique<ScriptText>();
    text->script = script;
    text->strict = OpenConverter(read, true);
    text->lenient = OpenConverter(read, false);
    if (text->lenient) {
        const UConverterType type = ucnv_getType(text->lenient.get());
        // In these encodings escape sequences decide what later bytes mean, so a character cannot
        // be read by itself.
        text->stateful = type == UCNV_ISO_2022 || type == UCNV_HZ;
    }
    if (IsDoubleByteScript(script)) {
        UBool starters[256] = {};
        UErrorCode status = U_ZERO_ERROR;
        // ICU reports starters only for some converter types; for the rest the status fails and
        // the fixed ranges of the script are used.
        if (text->lenient && !text->stateful) ucnv_getStarters(text->lenient.get(), starters, &status);
        if (text->lenient && !text->stateful && U_SUCCESS(status)) {
            for (int b = 0; b < 256; ++b) text->lead[b] = starters[b] ? 1 : 0;
        } else {
            FillFixedParseTable(text->lead, script);
        }
        text->upper2.assign(0x10000, 0);
        text->lower2.assign(0x10000, 0);
    }
    sLastKey = key;
    sLast = sTexts.emplace(key, std::move(text)).first->second.get();
    return *sLast;
}

// The code point of one character of n bytes, or -1 when it cannot be read.
int32_t Decode(ScriptText& text, const char* bytes, int n)
{
    // Without a converter only ASCII can be read with certainty.
    if (!text.strict) return n == 1 && uint8_t(bytes[0]) < 0x80 ? uint8_t(bytes[0]) : -1;
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    // The converter is reused for each character, so state left by a failed or incomplete one must
    // not leak into the next.
    ucnv_resetToUnicode(text.strict.get());
    const int32_t count = ucnv_toUChars(text.strict.get(), units, 4, bytes, n, &status);
    if (U_FAILURE(status) || count < 1) return -1;
    int32_t i = 0;
    UChar32 cp;
    U16_NEXT(units, i, count, cp);
    // Units left over mean that the bytes stand for more than one code point, which has no single
    // case partner. A surrogate pair passes, as U16_NEXT consumes both units.
    return i == count ? cp : -1;
}

// The bytes of one code point, or 0 when the encoding has no such character.
int Encode(ScriptText& text, UChar32 cp, char* out, int capacity)
{
    if (!text.strict) {
        if (cp >= 0x80) return 0;
        out[0] = char(cp);
        return 1;
    }
    UChar units[2];
    int32_t length = 0;
    UBool error = false;
    U16_APPEND(units, length, 2, cp, error);
    if (error) return 0;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(text.strict.get());
    const int32_t n = ucnv_fromUChars(text.strict.get(), out, capacity, units, length, &status);
    return U_FAILURE(status) ? 0 : n;
}

// The case partner of one character of n bytes as a value of the same
// width (byte, or lead byte * 256 + trail byte); the character itself when
// its partner does not exist in the encoding or takes another width.
uint16_t Partner(ScriptText& text, const char* bytes, int n, bool upper)
{
    const uint16_t self = n == 1 ? uint8_t(bytes[0]) : uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]));
    uint16_t& memo = n == 1 ? (upper ? text.upper1 : text.lower1)[self] : (upper ? text.upper2 : text.lower2)[self];
    // For 'a' (0x61) the upper-case memo holds 0x42, and taking one off gives 'A' (0x41). Two-byte
    // values come back as stored.
    if (memo) return memo - (n == 1 ? 1 : 0);
    uint16_t result = self;
    const int32_t cp = Decode(text, bytes, n);
    if (cp >= 0) {
        const UChar32 mapped = upper ? u_toupper(cp) : u_tolower(cp);
        char out[8];
        // The width must match because the text is cased in place. In ISO 8859-1, 0xFF has its
        // capital at U+0178, outside the encoding, so Encode answers 0 and the byte stays.
        if (mapped != cp && Encode(text, mapped, out, sizeof out) == n)
            result = n == 1 ? uint8_t(out[0]) : uint16_t(uint8_t(out[0]) << 8 | uint8_t(out[1]));
    }
    // Single bytes are stored one above their value, so that byte 0 is a known partner.
    memo = uint16_t(result + (n == 1 ? 1 : 0));
    return result;
}

// Converts the text to Unicode, cases it and converts it back. The bytes are written only at the
// very end, so a failure at any step leaves the text as it was.
void CaseWholeText(ScriptText& text, char* bytes, long length, bool upper)
{
    if (!text.lenient || length <= 0) return;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(text.lenient.get());
    std::vector<UChar> units(size_t(length) * 2 + 4);
    const int32_t n = ucnv_toUChars(text.lenient.get(), units.data(), int32_t(units.size()), bytes, int32_t(length),
                                    &status);
    if (U_FAILURE(status)) return;
    // Full case mapping can lengthen text, as sharp s becomes SS; three units for each one is the
    // most it can take.
    std::vector<UChar> mapped(size_t(n) * 3 + 4);
    const int32_t m = upper ? u_strToUpper(mapped.data(), int32_t(mapped.size()), units.data(), n, "", &status)
                            : u_strToLower(mapped.data(), int32_t(mapped.size()), units.data(), n, "", &status);
    if (U_FAILURE(status)) return;
    std::vector<char> out(size_t(length) + 64);
    // The same converter now runs the other way and must start again from its initial shift state.
    ucnv_reset(text.lenient.get());
    const int32_t k = ucnv_fromUChars(text.lenient.get(), out.data(), int32_t(out.size()), mapped.data(), m, &status);
    // The caller's buffer has exactly length bytes, so a result of another size is dropped whole
    // and not cut or padded.
    if (U_SUCCESS(status) && k == length) std::memcpy(bytes, out.data(), size_t(length));
}

void CaseText(char* bytes, long length, ScriptCode script, TextEncoding encoding, bool upper)
{
    if (!bytes || length <= 0) return;
    ScriptText& text = TextOf(script, encoding);
    if (text.stateful) return CaseWholeText(text, bytes, length, upper);
    // Stepping over both bytes matters since a trail byte may look like a letter: in Japanese,
    // 0x83 0x61 is one character, and casing 0x61 alone would turn it into another.
    for (long i = 0; i < length;) {
        const auto b = uint8_t(bytes[i]);
        // A lead byte at the very end has no trail byte to read and is treated as a single byte.
        if (text.lead[b] && i + 1 < length) {
            const uint16_t p = Partner(text, bytes + i, 2, upper);
            bytes[i] = char(p >> 8);
            bytes[i + 1] = char(p & 0xFF);
            i += 2;
        } else {
            bytes[i] = char(Partner(text, bytes + i, 1, upper));
            ++i;
        }
    }
}

// Scripts without a case here, smCentralEuroRoman among them, are collated as English.
const char* CollationLocale(ScriptCode script)
{
    switch (script) {
    case smJapanese: return "ja";
    case smTradChinese: return "zh_Hant";
    case smKorean: return "ko";
    case smArabic: return "ar";
    case smHebrew: return "he";
    case smGreek: return "el";
    case smCyrillic: return "ru";
    case smThai: return "th";
    case smSimpChinese: return "zh_Hans";
    case smVietnamese: return "vi";
    default: return "en";
    }
}

// One collator per script, closed at exit.
struct Collators {
    std::unordered_map<ScriptCode, UCollator*> byScript;
    ~Collators()
    {
        for (auto& entry : byScript)
            if (entry.second) ucol_close(entry.second);
    }
};

UCollator* CollatorOf(ScriptCode script)
{
    static Collators sCollatorCache;
    auto& sCollators = sCollatorCache.byScript;
    auto found = sCollators.find(script);
    if (found != sCollators.end()) return found->second;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(CollationLocale(script), &status);
    if (U_FAILURE(status)) {
        if (collator) ucol_close(collator);
        // The null is cached as well, so a failed open is not tried again; CompareText then orders
        // by bytes alone.
        collator = nullptr;
    }
    sCollators.emplace(script, collator);
    return collator;
}

// Without a converter each byte becomes the unit of the same value. A failed conversion gives no
// units at all, and CompareText may then have to decide by bytes.
std::vector<UChar> ToUnits(ScriptText& text, const void* bytes, size_t length)
{
    std::vector<UChar> units;
    const auto* p = static_cast<const char*>(bytes);
    if (!text.lenient) {
        for (size_t i = 0; i < length; ++i) units.push_back(uint8_t(p[i]));
        return units;
    }
    units.resize(length * 2 + 4);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(text.lenient.get());
    int32_t n = ucnv_toUChars(text.lenient.get(), units.data(), int32_t(units.size()), p, int32_t(length), &status);
    // Also covers a count larger than the buffer, which ICU reports on overflow.
    if (U_FAILURE(status)) n = 0;
    units.resize(size_t(n));
    return units;
}

// Bytes compare as unsigned, and a text that begins another comes first: "ab" against "abc" gives
// -1.
int ByteOrder(const void* a, size_t aLength, const void* b, size_t bLength)
{
    const int c = std::memcmp(a, b, aLength < bLength ? aLength : bLength);
    if (c) return c < 0 ? -1 : 1;
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

} // namespace

ScriptCode SystemScript() { return sSystemScript; }
void SetSystemScript(ScriptCode script) { sSystemScript = script; }

// The pointer is into sCurrentFont and holds only until the next SetCurrentFontName.
const char* CurrentFontName() { return sCurrentFont.c_str(); }
void SetCurrentFontName(const char* name) { sCurrentFont = name ? name : ""; }

ScriptCode FontScript()
{
    const TextEncoding e = platform::encoding::UpgradeScriptInfoToTextEncoding(sCurrentFont.data(), sCurrentFont.size());
    if (e == platform::encoding::kTextEncodingUnknown) return sSystemScript;
    // Set beforehand because the call below leaves it alone when the encoding is not a Mac one;
    // the system script is then the answer.
    ScriptCode script = sSystemScript;
    RevertTextEncodingToScriptInfo(e, &script);
    return script;
}

bool IsDoubleByteScript(ScriptCode script)
{
    return script == smJapanese || script == smTradChinese || script == smKorean || script == smSimpChinese;
}

OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* script)
{
    // The tests run from low to high: bases up to smUninterp are script codes themselves, so the
    // next test only sees 0x21 to 0x28 and 0xFC.
    const uint32_t base = platform::encoding::GetTextEncodingBase(encoding);
    ScriptCode result;
    if (base <= smUninterp)
        result = ScriptCode(base);
    else if (base <= 0x28 || base == 0xFC)  // Symbol, Dingbats and the Roman variants; VT100
        result = smRoman;
    else if (base == 0x8C)  // Farsi
        result = smArabic;
    else if (base == 0x98)  // Ukrainian
        result = smCyrillic;
    else
        return platform::encoding::paramErr;
    // Reached on success only; on paramErr the caller's variable keeps its value. A null script
    // just tests the encoding.
    if (script) *script = result;
    return platform::encoding::noErr;
}

OSStatus NearestMacTextEncodings(TextEncoding encoding, TextEncoding* best, TextEncoding* alternate)
{
    // An inclusive range of bases and the encoding chosen for it. The ranges must not overlap,
    // because the search does not stop at a match and the last one would win.
    struct Nearest {
        uint16_t first;
        uint16_t last;
        uint16_t mac;
    };
    // Encoding bases and the Mac encoding of the same letters.
    static constexpr Nearest kNearest[] = {
        {0x100, 0x1FF, 0x00}, {0x201, 0x201, 0x00}, {0x202, 0x202, 0x1D}, {0x203, 0x203, 0x00},
        {0x204, 0x204, 0x1D}, {0x205, 0x205, 0x07}, {0x206, 0x206, 0x04}, {0x207, 0x207, 0x06},
        {0x208, 0x208, 0x05}, {0x209, 0x209, 0x23}, {0x20A, 0x20A, 0x00}, {0x20B, 0x20B, 0x15},
        {0x20D, 0x20D, 0x1D}, {0x20E, 0x20E, 0x27}, {0x20F, 0x20F, 0x00}, {0x210, 0x210, 0x26},
        {0x400, 0x400, 0x00}, {0x405, 0x405, 0x06}, {0x406, 0x406, 0x1D}, {0x410, 0x410, 0x00},
        {0x411, 0x411, 0x06}, {0x412, 0x412, 0x1D}, {0x413, 0x413, 0x07}, {0x414, 0x414, 0x23},
        {0x415, 0x415, 0x00}, {0x416, 0x416, 0x25}, {0x417, 0x417, 0x05}, {0x418, 0x418, 0x00},
        {0x419, 0x419, 0x04}, {0x41A, 0x41A, 0x00}, {0x41B, 0x41B, 0x07}, {0x41C, 0x41C, 0x06},
        {0x41D, 0x41D, 0x15}, {0x420, 0x420, 0x01}, {0x421, 0x421, 0x19}, {0x422, 0x422, 0x03},
        {0x423, 0x423, 0x02}, {0x500, 0x500, 0x00}, {0x501, 0x501, 0x1D}, {0x502, 0x502, 0x07},
        {0x503, 0x503, 0x06}, {0x504, 0x504, 0x23}, {0x505, 0x505, 0x05}, {0x506, 0x506, 0x04},
        {0x507, 0x507, 0x1D}, {0x508, 0x508, 0x1E}, {0x510, 0x510, 0x03}, {0x600, 0x600, 0x00},
        {0x620, 0x62F, 0x01}, {0x630, 0x63F, 0x19}, {0x640, 0x64F, 0x03}, {0x650, 0x65F, 0x02},
        {0x820, 0x82F, 0x01}, {0x830, 0x83F, 0x19}, {0x840, 0x84F, 0x03}, {0x920, 0x92F, 0x01},
        {0x930, 0x930, 0x19}, {0x931, 0x931, 0x02}, {0x940, 0x94F, 0x03}, {0xA01, 0xA01, 0x01},
        {0xA02, 0xA02, 0x07}, {0xA03, 0xA03, 0x02}, {0xA04, 0xA04, 0x00}, {0xA05, 0xA05, 0x19},
        {0xA06, 0xA06, 0x02}, {0xA08, 0xA08, 0x07}, {0xC00, 0xCFF, 0x00},
    };
    const uint32_t base = platform::encoding::GetTextEncodingBase(encoding);
    // Kept when no range matches: 0x20C, for one, lies in none and gets the system script's
    // encoding.
    TextEncoding result = TextEncoding(sSystemScript);
    ScriptCode script;
    if (RevertTextEncodingToScriptInfo(encoding, &script) == platform::encoding::noErr) {
        // A Mac encoding is answered by its own base, not by its script, so 0x8C stays 0x8C
        // although its script is smArabic.
        result = base;
    } else {
        for (const Nearest& n : kNearest)
            if (base >= n.first && base <= n.last) result = n.mac;
    }
    if (best) *best = result;
    if (alternate) *alternate = result;
    return platform::encoding::noErr;
}

void FillParseTable(uint8_t table[256], ScriptCode script, TextEncoding encoding)
{
    if (!table) return;
    // A copy, so the caller may change its table without touching the cached one.
    std::memcpy(table, TextOf(script, encoding).lead, 256);
}

void UppercaseText(char* text, long length, ScriptCode script, TextEncoding encoding)
{
    CaseText(text, length, script, encoding, true);
}

void LowercaseText(char* text, long length, ScriptCode script, TextEncoding encoding)
{
    CaseText(text, length, script, encoding, false);
}

int16_t CharacterType(const char* bytes, long offset, ScriptCode script, TextEncoding encoding)
{
    // There is no length to check against: the bytes must reach offset, and the trail byte too
    // when a lead byte stands there.
    if (!bytes || offset < 0) return smCharPunct;
    ScriptText& text = TextOf(script, encoding);
    long start = 0;
    int n = 1;
    // Walks from the start because a byte in the middle may be a lead or a trail byte, and only
    // the characters before it tell which. With 0x82 0xA0 0x41 in Japanese, offset 1 falls in the
    // two-byte character at 0 and offset 2 in the single byte at 2.
    for (;;) {
        n = text.lead[uint8_t(bytes[start])] ? 2 : 1;
        if (offset < start + n) break;
        start += n;
    }
    const int32_t cp = Decode(text, bytes + start, n);
    const uint16_t doubleBit = n == 2 ? smcDoubleMask : 0;
    // An unreadable character counts as plain punctuation but keeps its width flag.
    if (cp < 0) return int16_t(smCharPunct | doubleBit);
    if (u_isUWhiteSpace(cp)) return int16_t(smCharPunct | smPunctBlank | doubleBit);
    if (u_isdigit(cp)) return int16_t(smCharPunct | smPunctNumber | doubleBit);
    if (u_isalpha(cp)) {
        const uint16_t upper = u_isupper(cp) || u_istitle(cp) ? smcUpperMask : 0;
        // Every letter beyond ASCII is smCharEuro, ideographs and kana included. 'A' gives 0x4001,
        // a two-byte full-width A 0xC007. The double-byte flag is the sign bit of the result, so
        // callers should test it with the mask.
        return int16_t((cp < 0x80 ? smCharAscii : smCharEuro) | upper | doubleBit);
    }
    return int16_t(smCharPunct | smPunctNormal | doubleBit);
}

int CompareText(const void* a, size_t aLength, const void* b, size_t bLength, ScriptCode script,
                TextEncoding encoding)
{
    // A null text becomes an empty one with a real address, since memcmp must not be given null
    // even for zero bytes.
    static const char kNothing = 0;
    if (!a) a = &kNothing, aLength = 0;
    if (!b) b = &kNothing, bLength = 0;
    ScriptText& text = TextOf(script, encoding);
    UCollator* collator = CollatorOf(script);
    if (collator) {
        const std::vector<UChar> x = ToUnits(text, a, aLength);
        const std::vector<UChar> y = ToUnits(text, b, bLength);
        const UCollationResult r =
            ucol_strcoll(collator, x.data(), int32_t(x.size()), y.data(), int32_t(y.size()));
        if (r == UCOL_LESS) return -1;
        if (r == UCOL_GREATER) return 1;
    }
    // Reached when the collation ranks the texts equal or there is no collator, so that different
    // bytes never compare as 0.
    return ByteOrder(a, aLength, b, bLength);
}

} // namespace platform::carbon
