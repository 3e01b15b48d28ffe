// Character styles of the text engine: the typing style, setters and
// getters by range, fonts and the encodings that follow them, and runs
// exchanged with StyleRun and Range objects.
#include <ombrix/strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/util/Assert.h"
#include "graphics/fonts/FontLookup.h"
#include "platform/atsui/Fonts.h"
#include "platform/atsui/FunctionTable.h"
#include "platform/encoding/ScriptInfo.h"
#include "textedit/StyleRuns.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "textedit/atsuedit/AtsuStyleSetters.h"

using namespace platform::atsui;
namespace enc = platform::encoding;

namespace {

// Indexed by the attribute number itself in SetBoolAttribute and GetBoolAttribute, so the order
// must match the numbering from kBold to kExtended. Both callers check the range first.
constexpr ATSUAttributeTag kBoolTags[] = {kATSUQDBoldfaceTag, kATSUQDItalicTag, kATSUQDUnderlineTag,
                                          kATSUQDCondensedTag, kATSUQDExtendedTag};

// Gate for GetStyleCount and GetStyleRun: unless both functions are found, the count is 0 and the
// run is null.
bool FlattenFunctionsExist()
{
    return LookupFunction("ATSUFlattenStyleRunsToStream") && LookupFunction("ATSUUnflattenStyleRunsFromStream");
}

// Walks the runs from offset 0; calls visit(start, length, style) until it
// returns false or the runs end (error, empty run, repeated run, text end).
template <typename Visit>
void WalkRuns(AtsuEdit& edit, Visit visit)
{
    // The length is read once, so visit must not change the text during the walk.
    uint32_t total = edit.GetTextLength();
    uint32_t offset = 0;
    uint32_t lastStart = UINT32_MAX;
    // Equality is allowed, so an empty text still gets one query. A query at the text end that
    // answers with the last run again is stopped by the lastStart test.
    while (offset <= total) {
        ATSUStyle style = nullptr;
        uint32_t start = 0, length = 0;
        if (edit.GetRunStyle(offset, &style, &start, &length, false) != noErr) return;
        if (length == 0 || start == lastStart) return;
        lastStart = start;
        if (!visit(start, length, style)) return;
        offset = start + length;
    }
}

// A font name that gives no encoding is recorded as 0, the value SetFont also uses for the system
// font, rather than as the unknown marker.
uint32_t EncodingFollowingFont(uint32_t e) { return e == enc::kTextEncodingUnknown ? 0 : e; }

} // namespace

// [start, end) cut to the text; a negative start is 0, a negative end the text end.
std::pair<uint32_t, uint32_t> AtsuEdit::ClampRange(int32_t start, int32_t end) const
{
    // Each end is cut on its own: with 10 characters, (-1, -1) gives {0, 10} and (12, 20) gives
    // {10, 10}. The two are not put in order, so a start above the end comes back that way.
    uint32_t total = GetTextLength();
    uint32_t s = start < 0 ? 0 : std::min(static_cast<uint32_t>(start), total);
    uint32_t e = end < 0 ? total : std::min(static_cast<uint32_t>(end), total);
    return {s, e};
}

// Which of the text encodings a font change over [start, end) sets: the
// whole text's when the range covers it all, the selection's when it
// covers the selection (the whole text covers it too).
AtsuEdit::EncodingScope AtsuEdit::FontChangeScope(int32_t start, int32_t end) const
{
    bool toEnd = end < 0 || static_cast<uint32_t>(end) >= GetTextLength();
    if (start < 1 && toEnd) return EncodingScope::kWholeText;
    // With the selection at [3, 5), a change over [2, 6) sets the selection's encoding and one
    // over [4, 6) sets none. A change over the empty range at a caret inside the text also counts
    // as covering the selection.
    if (start <= static_cast<int32_t>(mSelStart) && (end < 0 || static_cast<uint32_t>(end) >= mSelEnd))
        return EncodingScope::kSelection;
    return EncodingScope::kNone;
}

void AtsuEdit::SetFontEncoding(EncodingScope scope, uint32_t encoding)
{
    if (scope == EncodingScope::kNone) return;
    if (scope == EncodingScope::kWholeText) mTextEncoding = encoding;
    mSelTextEncoding = encoding;
}

// The typing style answers a getter over an empty range at the caret.
bool AtsuEdit::TypingStyleAnswers(uint32_t start, uint32_t end) const
{
    return start == end && start == mSelStart && mTypingStyle;
}

// Calls visit(style) for each run touching [start, end) until it answers
// false; a run reaching end is the last one.
template <typename Visit>
void AtsuEdit::WalkRangeRuns(uint32_t start, uint32_t end, Visit visit)
{
    uint32_t offset = start, lastStart = UINT32_MAX;
    while (true) {
        ATSUStyle style = nullptr;
        uint32_t runStart = 0, runLength = 0;
        // offset equals end only for an empty range, because the loop leaves before a later query
        // could reach end. There the run before the caret is preferred, the same one
        // ApplyStyleChange copies for a new typing style.
        if (GetRunStyle(offset, &style, &runStart, &runLength, offset == end) != noErr) return;
        if (runStart == lastStart) return;
        lastStart = runStart;
        if (!visit(style)) return;
        // With runs [0, 4) and [4, 10) and the range [2, 6), the queries are at 2 and 4; the
        // second run reaches past 6 and ends the walk. A zero length would give no progress, so it
        // ends it too.
        if (runLength == 0 || runStart + runLength >= end) return;
        offset = runStart + runLength;
    }
}

// Takes the platform, script and language of the font's first name record, asks for the best name
// with them and converts that to UTF-8. If either call fails the result is an empty string.
string AtsuEdit::FontNameOf(ATSUFontID font)
{
    uint16_t platform = 0, script = 0, language = 0;
    if (ATSUGetIndFontName(font, 0, 0, nullptr, nullptr, nullptr, &platform, &script, &language) != noErr)
        return string();
    // Copies passed by address and read back into the record below, so the bytes are decoded with
    // the values the search leaves there, not necessarily those it was given.
    int32_t p = platform, s = script, l = language;
    char name[256];
    size_t length = 0;
    if (atsuFindBestFontName(font, 4, &p, &s, &l, 255, name, &length, nullptr) != noErr) return string();
    // Keeps the copy inside the buffer even if the reported length is larger than the 255 bytes
    // asked for.
    length = std::min<size_t>(length, 255);
    FontNameRecord record{4, static_cast<uint16_t>(p), static_cast<uint16_t>(s), static_cast<uint16_t>(l),
                          std::string(name, length)};
    std::string utf8 = NameRecordUTF8(record);
    return string::FromBytes(utf8.data(), utf8.size(), kEncodingUTF8);
}

OSStatus AtsuEdit::GetRunStyle(uint32_t offset, ATSUStyle* style, uint32_t* runStart, uint32_t* runLength,
                               bool preferPrevious)
{
    // The typing style belongs to a bare caret, so it answers only when the selection is empty and
    // sits exactly at offset. Otherwise the paragraph holding offset answers.
    if (mSelStart == mSelEnd && mSelStart == offset && mTypingStyle) {
        if (style) *style = mTypingStyle;
        if (runStart) *runStart = offset;
        // The typing style covers no text yet. The zero length makes WalkRangeRuns stop after
        // visiting it, and WalkRuns stop without visiting it.
        if (runLength) *runLength = 0;
        return noErr;
    }
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(offset);
    // A caret at the start of a paragraph continues the paragraph before
    // only inside it: runs never cross a paragraph boundary.
    uint32_t inside = offset - iter.mStart;
    OSStatus status = iter.Para()->GetRunStyle(inside, style, runStart, runLength, preferPrevious);
    // Back to offsets in the whole text: in a paragraph starting at 20, offset 25 is asked as 5,
    // and a run start of 3 becomes 23. The addition happens on failure too, so callers pass an
    // initialised runStart.
    if (runStart) *runStart += iter.mStart;
    return status;
}

// Every style setter here ends in this method. It returns 1 after going through the paragraphs of
// a non-empty range, and 0 when only the typing style changed or nothing did.
int AtsuEdit::ApplyStyleChange(const StyleSetter* setter, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(setter, "setter")) return 0;
    uint32_t total = GetTextLength();
    // A negative start means the text end here, while ClampRange reads it as 0.
    uint32_t s = start < 0 ? total : std::min(static_cast<uint32_t>(start), total);
    uint32_t e = end < 0 ? total : std::min(static_cast<uint32_t>(end), total);
    // An empty range has no characters to restyle. At the caret it changes the typing style
    // instead; anywhere else, or with text selected, it does nothing.
    if (s == e) {
        if (mSelStart != mSelEnd || mSelStart != s) return 0;
        if (!mTypingStyle) {
            ATSUStyle continued = nullptr;
            // A new typing style begins as a copy of the style before the caret, so turning on
            // bold keeps the font and size being typed. Copying matters: the setter below would
            // otherwise change the style of the existing run.
            if (GetRunStyle(s, &continued, nullptr, nullptr, true) == noErr && continued && continued != mTypingStyle)
                ATSUCreateAndCopyStyle(continued, &mTypingStyle);
            else
                ATSUCreateStyle(&mTypingStyle);
        }
        setter->Apply(mTypingStyle);
        return 0;
    }
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(s);
    // Each paragraph gets its own part of the range in its own offsets. With paragraphs [0, 5) and
    // [5, 12), the range [3, 8) becomes (3, 5) in the first and (0, 3) in the second.
    do {
        if (iter.mStart > e) break;
        int32_t a = static_cast<int32_t>(std::max(s, iter.mStart) - iter.mStart);
        int32_t b = static_cast<int32_t>(std::min(e, iter.mEnd) - iter.mStart);
        // An empty paragraph inside the range has a equal to b, yet it is still passed on so that
        // its style changes with its neighbours.
        if (a < b || iter.Para()->Length() == 0) iter.Para()->ApplyStyleChange(setter, a, b);
        if (iter.mEnd >= e) break;
    } while (iter.Advance());
    return 1;
}

void AtsuEdit::SetTextColor(const RGBColor& color, int32_t start, int32_t end)
{
    StyleColorSetter setter(color);
    ApplyStyleChange(&setter, start, end);
}

void AtsuEdit::SetIntAttribute(int attribute, int32_t value, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(attribute == kSize, "attribute == kSize")) return;
    // Whole points become 16.16 fixed point, so 12 is stored as 0x000C0000. Shifting as unsigned
    // avoids a left shift of a negative signed number.
    StyleIntAttrSetter setter(kATSUSizeTag, static_cast<int32_t>(static_cast<uint32_t>(value) << 16));
    ApplyStyleChange(&setter, start, end);
    AdjustMargins();
}

void AtsuEdit::SetBoolAttribute(int attribute, int value, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(attribute >= kBold && attribute <= kExtended, "attribute in BoolAttribute")) return;
    // Only kOn turns the attribute on; any other value, kMixed included, turns it off.
    StyleBoolAttrSetter setter(kBoolTags[attribute], value == kOn ? 1 : 0);
    ApplyStyleChange(&setter, start, end);
}

void AtsuEdit::SetFont(int16_t fontNumber, int32_t start, int32_t end)
{
    ATSUFontID font = 0;
    // A number with no matching font leaves the styles as they are, but the encoding step below
    // still runs.
    if (ATSUFONDtoFontID(fontNumber, 0, &font) == noErr && font) {
        StyleFontSetter setter(font);
        ApplyStyleChange(&setter, start, end);
    }
    EncodingScope scope = FontChangeScope(start, end);
    if (scope != EncodingScope::kNone) {
        uint32_t e = 0;  // the system font's script: Roman
        if (fontNumber != 0) {
            // The encoding is derived from the family name of the font found; without a face it
            // falls back to 0.
            const FontFace* face = FontByID(font);
            e = face ? EncodingFollowingFont(enc::UpgradeScriptInfoToTextEncoding(face->family.c_str(),
                                                                                face->family.size()))
                     : 0;
        }
        SetFontEncoding(scope, e);
    }
    AdjustMargins();
}

void AtsuEdit::SetFont(const string& name, int32_t start, int32_t end)
{
    string utf8 = name.GetUTF8String();
    std::string text(utf8.CString(), size_t(utf8.Length()));
    int16_t family = LookupFontID(name);
    ATSUFontID font = 0;
    // A family number of 0 is ambiguous: the name may mean the system font or may just be unknown
    // to the family lookup. Names that are "System" or "SmallSystem", or begin with "System.", go
    // to family 0; the rest are searched for by font name.
    if (family != 0) {
        ATSUFONDtoFontID(family, 0, &font);
    } else if (text != "System" && text != "SmallSystem" && text.rfind("System.", 0) != 0) {
        ATSUFindFontFromName(text, &font);
    } else {
        ATSUFONDtoFontID(0, 0, &font);
    }
    if (font) {
        StyleFontSetter setter(font);
        ApplyStyleChange(&setter, start, end);
    }
    // Runs whether or not a font was found, so "System.UTF8" can select UTF-8 as the encoding
    // while the style shows the system font.
    EncodingScope scope = FontChangeScope(start, end);
    if (scope != EncodingScope::kNone) {
        uint32_t e = 0;
        if (text == "System.UTF8")
            e = kEncodingUTF8;
        else if (text == "System.UTF16")
            e = kEncodingUTF16;
        else if (text == "System" || text == "SmallSystem")
            e = enc::GetApplicationTextEncoding();
        else
            e = EncodingFollowingFont(enc::UpgradeScriptInfoToTextEncoding(text.c_str(), text.size()));
        SetFontEncoding(scope, e);
    }
    AdjustMargins();
}

// Returns the one name shared by the range, or an empty string when the names differ or no run has
// a font. It needs no typing style branch: at a bare caret, GetRunStyle hands that style to the
// walk.
string AtsuEdit::GetFont(int32_t start, int32_t end)
{
    auto [s, e] = ClampRange(start, end);
    string result;
    bool have = false, mixed = false;
    WalkRangeRuns(s, e, [&](ATSUStyle style) {
        ATSUFontID font = StyleFont(style);
        // A style without a font is passed over and does not make the range mixed.
        if (!font) return true;
        string name = FontNameOf(font);
        if (!have) {
            result = name;
            // Names that Compare treats as equal but whose bytes differ still count as mixed.
            have = true;
        } else if (name.Compare(result) != 0 || std::strcmp(name.CString(), result.CString()) != 0) {
            mixed = true;
        }
        return !mixed;
    });
    return mixed ? string() : result;
}

int32_t AtsuEdit::GetIntAttribute(int attribute, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(attribute == kSize, "attribute == kSize")) return -1;
    auto [s, e] = ClampRange(start, end);
    if (TypingStyleAnswers(s, e)) return RoundFixed(StyleSize(mTypingStyle));
    // -2 means no run seen yet and -1 means mixed. Sizes 12, 12, 14 keep 12 for two runs, then
    // give -1 and stop the walk. If no run could be read, the answer is 12.
    int32_t size = -2;
    WalkRangeRuns(s, e, [&](ATSUStyle style) {
        // Sizes are compared after rounding, so two that round to the same number count as one.
        int32_t own = RoundFixed(StyleSize(style));
        if (size == -2 || size == own) {
            size = own;
            return true;
        }
        size = -1;
        return false;
    });
    return size == -2 ? 12 : size;
}

int AtsuEdit::GetBoolAttribute(int attribute, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(attribute >= kBold && attribute <= kExtended, "attribute in BoolAttribute")) return kOff;
    ATSUAttributeTag tag = kBoolTags[attribute];
    auto [s, e] = ClampRange(start, end);
    if (TypingStyleAnswers(s, e)) return StyleBool(mTypingStyle, tag) ? kOn : kOff;
    // -1 marks that no run has been seen; it must differ from kOn, kOff and kMixed. A range with
    // no readable run answers kOff.
    int value = -1;
    WalkRangeRuns(s, e, [&](ATSUStyle style) {
        int own = StyleBool(style, tag) ? kOn : kOff;
        if (value == -1 || value == own) {
            value = own;
            return true;
        }
        value = kMixed;
        return false;
    });
    return value == -1 ? kOff : value;
}

void AtsuEdit::GetTextColor(RGBColor* color, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(color, "outColor")) return;
    auto [s, e] = ClampRange(start, end);
    if (TypingStyleAnswers(s, e)) {
        *color = StyleColor(mTypingStyle);
        return;
    }
    // A separate flag is needed because every colour value is a possible first colour. Mixed
    // colours give all zeros, which callers cannot tell from real black.
    bool have = false;
    *color = {};
    WalkRangeRuns(s, e, [&](ATSUStyle style) {
        RGBColor own = StyleColor(style);
        if (!have || own == *color) {
            *color = own;
            have = true;
            return true;
        }
        *color = {};
        return false;
    });
}

long AtsuEdit::GetStyleCount()
{
    if (!FlattenFunctionsExist()) return 0;
    long count = 0;
    WalkRuns(*this, [&](uint32_t, uint32_t, ATSUStyle) {
        ++count;
        return true;
    });
    return count;
}

RuntimeObject* AtsuEdit::GetStyleRun(long index)
{
    if (!FlattenFunctionsExist() || index < 0) return nullptr;
    long at = 0;
    uint32_t runStart = 0, runLength = 0;
    ATSUStyle runStyle = nullptr;
    bool found = false;
    WalkRuns(*this, [&](uint32_t start, uint32_t length, ATSUStyle style) {
        // at counts the runs already passed, so the test compares this run's zero-based position.
        // Returning false stops the walk with the run's data captured.
        if (at++ == index) {
            runStart = start, runLength = length, runStyle = style, found = true;
            return false;
        }
        return true;
    });
    if (!found) return nullptr;
    uint32_t total = GetTextLength();
    // The run is cut to the text before its characters are fetched, so its end cannot lie beyond
    // the text length.
    runLength = std::min(runLength, total - runStart);
    string text = GetTextString(runStart, static_cast<int32_t>(runStart + runLength), kEncodingUTF8);
    text.SetEncoding(kEncodingUTF8);
    StyleRunData* run = NewStyleRun(text);
    if (!run) return nullptr;
    run->bold = StyleBool(runStyle, kATSUQDBoldfaceTag);
    run->italic = StyleBool(runStyle, kATSUQDItalicTag);
    run->underline = StyleBool(runStyle, kATSUQDUnderlineTag);
    run->size = static_cast<float>(RoundFixed(StyleSize(runStyle)));
    RGBColor c = StyleColor(runStyle);
    // Each 16-bit channel scaled to 8 bits (c / 257), so 0xFFFF stays 0xFF
    // and 0xFF00 does not turn into 0.
    run->textColor = (uint32_t(c.red / 257) << 16) | (uint32_t(c.green / 257) << 8) | uint32_t(c.blue / 257);
    ATSUFontID font = StyleFont(runStyle);
    // The last font and its name are kept between calls, and shared by all editors, so reading
    // consecutive runs in one font looks its name up once. Font 0 is filtered out above and can
    // serve as the empty marker.
    static ATSUFontID lastFont = 0;
    static string lastName;
    if (font) {
        if (font != lastFont) {
            lastName = FontNameOf(font);
            lastFont = font;
        }
        SetRunFont(run, lastName);
    }
    return &run->header;
}

RuntimeObject* AtsuEdit::MakeTextRangeForStyle(long index)
{
    long at = 0;
    uint32_t runStart = 0, runLength = 0, lastEnd = 0, lastLength = 0;
    bool found = false;
    WalkRuns(*this, [&](uint32_t start, uint32_t length, ATSUStyle) {
        lastEnd = start + length;
        lastLength = length;
        // A negative index matches no run and takes the same path as one past the last.
        // RemoveStyleRun and InsertStyleRun search in the same way.
        if (at++ == index) {
            runStart = start, runLength = length, found = true;
            return false;
        }
        return true;
    });
    if (!found) {
        runStart = lastEnd;
        runLength = lastLength;
    }
    RangeObject* range = NewRange(static_cast<long>(runStart), static_cast<long>(runLength));
    if (!OX_CHECK_TEXT(range, "td")) return nullptr;
    return &range->header;
}

void AtsuEdit::RemoveStyleRun(long index)
{
    long at = 0;
    uint32_t runStart = 0, runLength = 0, lastEnd = 0;
    bool found = false;
    WalkRuns(*this, [&](uint32_t start, uint32_t length, ATSUStyle) {
        lastEnd = start + length;
        if (at++ == index) {
            runStart = start, runLength = length, found = true;
            return false;
        }
        return true;
    });
    // With no such run the length is 0 and the replacement is empty, so no text is removed.
    if (!found) {
        runStart = lastEnd;
        runLength = 0;
    }
    // The selection is read before the edit, then restored from these copies. Removing the run [2,
    // 5) moves a later selection [7, 9) to [4, 6).
    uint32_t s = mSelStart, e = mSelEnd;
    ReplaceText(runStart, runLength, string());
    if (runStart < s) {
        s = s >= runLength ? s - runLength : 0;
        e = e >= runLength ? e - runLength : 0;
    }
    SetSelection(s, e);
}

void AtsuEdit::InsertStyleRun(RuntimeObject* object, long index)
{
    if (!OX_CHECK_TEXT(object, "sr")) return;
    // The cast relies on header being the first member of StyleRunData, matching the &run->header
    // that GetStyleRun returns.
    auto* run = reinterpret_cast<StyleRunData*>(object);
    long at = 0;
    uint32_t offset = 0, lastEnd = 0;
    bool found = false;
    WalkRuns(*this, [&](uint32_t start, uint32_t length, ATSUStyle) {
        lastEnd = start + length;
        if (at++ == index) {
            offset = start, found = true;
            return false;
        }
        return true;
    });
    // An index past the last run appends the new text after it.
    if (!found) offset = lastEnd;
    uint32_t s = mSelStart, e = mSelEnd;
    string text = RunText(run);
    uint32_t before = GetTextLength();
    ReplaceText(offset, 0, text);
    // The inserted length is measured from the growth of the text, because the string's byte
    // length can differ from the number of characters: a two-byte UTF-8 character is one in the
    // text.
    uint32_t n = GetTextLength() - before;
    auto a = static_cast<int32_t>(offset), b = static_cast<int32_t>(offset + n);
    // Each attribute is set on or off explicitly, so the new text does not keep what it picked up
    // from its surroundings. If the run's text is empty, a equals b and the setters can reach only
    // the typing style.
    SetBoolAttribute(kBold, run->bold ? kOn : kOff, a, b);
    SetBoolAttribute(kItalic, run->italic ? kOn : kOff, a, b);
    SetBoolAttribute(kUnderline, run->underline ? kOn : kOff, a, b);
    // A size of 0 reads as 13 points; the caller's run keeps its own value.
    float size = run->size == 0.0f ? 13.0f : run->size;
    // The cast drops the fraction, so 12.7 becomes 12.
    SetIntAttribute(kSize, static_cast<int32_t>(size), a, b);
    // Widens each 8-bit channel by 257, the inverse of the division in GetStyleRun: 0xFF becomes
    // 0xFFFF and 0x80 becomes 0x8080, and both come back unchanged.
    RGBColor color{static_cast<uint16_t>(((run->textColor >> 16) & 0xFF) * 257),
                   static_cast<uint16_t>(((run->textColor >> 8) & 0xFF) * 257),
                   static_cast<uint16_t>((run->textColor & 0xFF) * 257)};
    SetTextColor(color, a, b);
    string font = RunFont(run);
    // A run without a font name leaves the font of the inserted text alone.
    if (font.Length()) SetFont(font, a, b);
    // Inserting 3 characters at 4 moves the selection [6, 8) to [9, 11). A selection that starts
    // exactly at 4 stays put, so a caret there remains before the new text.
    if (offset < s) {
        s += n;
        e += n;
    }
    mSelStart = std::min(s, GetTextLength());
    mSelEnd = std::min(e, GetTextLength());
}
