// The edit pane's text, selection styles, range styles, appearance and
// clipboard over its engine. A styled pane styles the range or selection
// an operation names; a plain one styles the whole text. Changes of text
// or selection end with the change notifications; style changes mark the
// scroll bars dirty (line heights may change) and invalidate the content.
#include <ombrix/exceptions.h>

#include <algorithm>
#include <cmath>

#include "core/util/Assert.h"
#include "graphics/fonts/FontLookup.h"
#include "text/TextEncoding.h"
#include "textedit/atsuedit/AtsuEditControl.h"

namespace {

// Puts the pane's public calls into the engine's terms: language alignments, 0xRRGGBB colours,
// fractional sizes and start-plus-length ranges become engine values, and the getters turn them
// back. Most style setters get their range from StyleRange, which is where a plain pane's request
// widens to the whole text, then call the engine and finish with StylesChanged. Text setters
// finish the text and selection first and notify afterwards. Scrolling is put off:
// mScrollBarsDirty and mPositionToReveal are only set here, and RedrawCore acts on them before it
// next draws.
constexpr uint32_t kFlavor(const char (&code)[5])
{
    // The first character lands in the highest byte, so "TEXT" gives 0x54455854. The casts to
    // uint8_t keep a character above 127 from sign-extending over the other bytes, and the array
    // type admits only literals of exactly four characters.
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 |
           uint32_t(uint8_t(code[3]));
}

// Language alignment (0 default, 1 left, 2 centre, 3 right) to the engine's.
int EngineAlignment(long a) { return a == 2 ? AtsuEdit::kCentre : a == 3 ? AtsuEdit::kRight : AtsuEdit::kLeft; }

// A whole size in points; NaN and sizes beyond the engine's range become 0.
int32_t WholeSize(float size)
{
    // Tested before the conversion because casting a NaN or an out-of-range float to an integer is
    // undefined.
    if (!std::isfinite(size) || size < 0 || size > 32767) return 0;
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    return int32_t(size);
}

} // namespace

// ---- Ranges

std::pair<int32_t, int32_t> AtsuEditControl::StyleRange(int32_t start, int32_t end) const
{
    // The pair 0, -1 means the whole text to the engine, as in setFont, and the arguments are
    // ignored.
    if (!mStyled) return {0, -1};
    // Clamping keeps a negative end from turning into that whole-text mark: a start of 5 with an
    // end of -1 gives 5, 0.
    return {std::max(0, start), std::max(0, end)};
}

std::pair<int32_t, int32_t> AtsuEditControl::SelectionRange() const
{
    return StyleRange(int32_t(mSelStart), int32_t(mSelEnd));
}

// Ends a style change that can alter line heights. The bars are not adjusted here: RedrawCore sees
// the flag and calls AdjustScrollbar before drawing. Colour changes leave heights alone, so their
// setters call just InvalidateContent.
void AtsuEditControl::StylesChanged()
{
    mScrollBarsDirty = 1;
    InvalidateContent();
}

// Size 0 is the theme's size for the pane's font. (It is looked up with or
// without a drawing context: a size 0 left in the text would hide it.)
float AtsuEditControl::ThemeSizeFor(float size)
{
    // The lookup goes by mFont, the pane's own font, even when the size is meant for a range set
    // in another font.
    if (size != 0) return size;
    return LookupFontSizeByName(mFont.name, 0);
}

// ---- Text

string AtsuEditControl::GetText(uint32_t encoding) { return GetTextString(0, -1, encoding); }

// The qualified name is needed: a plain GetTextLength() here would call this method again without
// end.
long AtsuEditControl::GetTextLength() { return long(AtsuEdit::GetTextLength()); }

string AtsuEditControl::GetSelText(uint32_t encoding)
{
    if (mSelStart == mSelEnd) return string("");
    // The second argument is an end position, not a length; -1 there would mean the end of the
    // text, as in GetText.
    return GetTextString(mSelStart, int32_t(mSelEnd), encoding);
}

// Shared frame of SetText and SetTextData. The callback runs after the old text is gone and before
// the caret returns to 0, and it is finished when this returns, so the callers' lambdas may
// capture their arguments by reference.
void AtsuEditControl::ReplaceAll(const std::function<void()>& insert)
{
    DeleteText(0, AtsuEdit::GetTextLength());
    insert();
    AtsuEdit::SetSelection(0, 0);
    UpdateIdealCaretPos();
    mScrollBarsDirty = 1;
    // The notifications come after the caret and its ideal position are settled, so handlers that
    // read the pane find the new text with the caret at 0.
    TextChange();
    SelChange();
    InvalidateContent();
}

void AtsuEditControl::SetText(const string& text)
{
    ReplaceAll([&] { InsertString(text); });
}

void AtsuEditControl::SetTextData(const char* bytes, long length)
{
    ReplaceAll([&] { InsertText(bytes, length); });
}

void AtsuEditControl::SetSelText(const string& text)
{
    DeleteText(mSelStart, mSelEnd - mSelStart);
    InsertString(text);
    // Read after the insertion, so it is the place where InsertString left the selection.
    // RedrawCore scrolls there at the next drawing and resets the field to -1.
    mPositionToReveal = int32_t(mSelStart);
    TextChange();
    SelChange();
    InvalidateContent();
}

void AtsuEditControl::SetTextAndStyle(const string& text, const string& style)
{
    // Empty text has no encoding worth asking for: it goes on as a null pointer, length 0 and
    // kEncodingUnknown. An empty style likewise becomes null.
    const uint32_t encoding = text.Length() ? text.Encoding() : kEncodingUnknown;
    SetTextAndStyleData(text.Length() ? text.CString() : nullptr, long(text.Length()),
                        style.Length() ? style.CString() : nullptr, long(style.Length()), encoding);
}

void AtsuEditControl::SetTextAndStyleData(const char* text, long textLength, const char* style, long styleLength,
                                          uint32_t encoding)
{
    // The base class does the work under the same name, so the call must be qualified or it would
    // recurse.
    AtsuEdit::SetTextAndStyleData(text, textLength, style, styleLength, encoding);
    mScrollBarsDirty = 1;
    TextChange();
    SelChange();
    InvalidateContent();
}

// The scrap is built for the encoding of the pane's font, mFont, not for that of the selection's
// font.
string AtsuEditControl::GetTextStyle() { return AtsuEdit::GetTextStyle(GetEncodingFromFont(mFont.name)); }

// ---- Selection styles

void AtsuEditControl::SetSelectionBoolAttribute(int attribute, bool on)
{
    const auto [start, end] = SelectionRange();
    SetBoolAttribute(attribute, on ? kOn : kOff, start, end);
    StylesChanged();
}

bool AtsuEditControl::GetSelectionBoolAttribute(int attribute)
{
    // Just kOn counts, so a selection that is partly bold, which the engine reports as kMixed,
    // gives false.
    return GetBoolAttribute(attribute, int32_t(mSelStart), int32_t(mSelEnd)) == kOn;
}

bool AtsuEditControl::getSelectionPlain()
{
    return !getSelectionBold() && !getSelectionItalic() && !getSelectionUnderline();
}

void AtsuEditControl::setSelectionPlain(bool)
{
    // A plain pane's whole text is spelled out here as 0 to the text length instead of the 0, -1
    // that StyleRange gives.
    const int32_t start = mStyled ? int32_t(mSelStart) : 0;
    const int32_t end = mStyled ? int32_t(mSelEnd) : int32_t(AtsuEdit::GetTextLength());
    for (int attribute : {kBold, kItalic, kUnderline, kCondensed, kExtended})
        SetBoolAttribute(attribute, kOff, start, end);
    InvalidateContent();
}

void AtsuEditControl::setSelectionTextFont(const string& name)
{
    const auto [start, end] = SelectionRange();
    SetFont(name, start, end);
    StylesChanged();
}

void AtsuEditControl::setSelectionTextSize(float size)
{
    const auto [start, end] = SelectionRange();
    // ThemeSizeFor has to run first: it replaces a 0 by the theme's size, which WholeSize then
    // cuts to whole points like any other.
    SetIntAttribute(kSize, WholeSize(ThemeSizeFor(size)), start, end);
    StylesChanged();
}

void AtsuEditControl::setSelectionTextColor(const RGBColor& color)
{
    const auto [start, end] = SelectionRange();
    SetTextColor(atsui::RGBColor{color.red, color.green, color.blue}, start, end);
    InvalidateContent();
}

string AtsuEditControl::getSelectionTextFont() { return GetFont(int32_t(mSelStart), int32_t(mSelEnd)); }

float AtsuEditControl::getSelectionTextSize()
{
    // A selection of several sizes comes back as -1, the engine's mark for mixed sizes, which
    // GetSizeRange tests for.
    return float(GetIntAttribute(kSize, int32_t(mSelStart), int32_t(mSelEnd)));
}

void AtsuEditControl::getSelectionTextColor(RGBColor* color)
{
    if (!OX_CHECK_TEXT(color, "col")) return;
    // A plain pane has one colour for all its text, so mTextColor answers without asking the
    // engine.
    if (!mStyled) {
        *color = mTextColor;
        return;
    }
    atsui::RGBColor c{0, 0, 0};
    GetTextColor(&c, int32_t(mSelStart), int32_t(mSelEnd));
    *color = RGBColor{c.red, c.green, c.blue};
}

void AtsuEditControl::SetSelAlignment(long a)
{
    // Alignment gets the selection as it stands, without StyleRange, in a plain pane too.
    AtsuEdit::SetAlignment(EngineAlignment(a), int32_t(mSelStart), int32_t(mSelEnd));
    InvalidateContent();
}

long AtsuEditControl::GetSelAlignment()
{
    // Undoes EngineAlignment, except that 0 was turned into kLeft on the way in and so comes back
    // as 1. The engine's value 3 is reported as -1 here but as 0 by GetAlignmentRange.
    switch (GetAlignment(int32_t(mSelStart), int32_t(mSelEnd))) {
    case kRight: return 3;
    case kLeft: return 1;
    case kCentre: return 2;
    case 3: return -1;
    default: return 0;
    }
}

// ---- Range styles

void AtsuEditControl::SetBoldRange(long start, long length, bool value)
{
    // The engine wants an end, not a length: start 3 with length 4 becomes 3 to 7. A start of -2
    // with length 5 becomes 0 to 3, as the end is worked out before the clamping.
    const auto [s, e] = StyleRange(int32_t(start), int32_t(start + length));
    SetBoolAttribute(kBold, value ? kOn : kOff, s, e);
    StylesChanged();
}

void AtsuEditControl::SetItalicRange(long start, long length, bool value)
{
    const auto [s, e] = StyleRange(int32_t(start), int32_t(start + length));
    SetBoolAttribute(kItalic, value ? kOn : kOff, s, e);
    StylesChanged();
}

void AtsuEditControl::SetUnderlineRange(long start, long length, bool value)
{
    const auto [s, e] = StyleRange(int32_t(start), int32_t(start + length));
    SetBoolAttribute(kUnderline, value ? kOn : kOff, s, e);
    StylesChanged();
}

void AtsuEditControl::SetFontRange(long start, long length, const string& name)
{
    const auto [s, e] = StyleRange(int32_t(start), int32_t(start + length));
    SetFont(name, s, e);
    StylesChanged();
}

void AtsuEditControl::SetSizeRange(long start, long length, float size)
{
    const auto [s, e] = StyleRange(int32_t(start), int32_t(start + length));
    SetIntAttribute(kSize, WholeSize(ThemeSizeFor(size)), s, e);
    StylesChanged();
}

void AtsuEditControl::SetColorRange(long start, long length, unsigned long color)
{
    const auto [s, e] = StyleRange(int32_t(start), int32_t(start + length));
    // Multiplying by 257 repeats the byte in both halves of the 16-bit channel, so 0x80 becomes
    // 0x8080 and 255 becomes the full 65535.
    const atsui::RGBColor c{uint16_t(((color >> 16) & 0xFF) * 257), uint16_t(((color >> 8) & 0xFF) * 257),
                            uint16_t((color & 0xFF) * 257)};
    SetTextColor(c, s, e);
    InvalidateContent();
}

namespace {

// Folds the engine's three answers into two booleans: a mixed range returns false and sets *mixed,
// which is how a caller tells it from a range that is off. The mixed pointer may be null.
bool BoolRange(AtsuEdit& edit, int attribute, long start, long length, bool* mixed)
{
    const int value = edit.GetBoolAttribute(attribute, int32_t(start), int32_t(start + length));
    if (mixed) *mixed = value == AtsuEdit::kMixed;
    return value == AtsuEdit::kOn;
}

} // namespace

bool AtsuEditControl::GetBoldRange(long start, long length, bool* mixed)
{
    return BoolRange(*this, kBold, start, length, mixed);
}

bool AtsuEditControl::GetItalicRange(long start, long length, bool* mixed)
{
    return BoolRange(*this, kItalic, start, length, mixed);
}

bool AtsuEditControl::GetUnderlineRange(long start, long length, bool* mixed)
{
    return BoolRange(*this, kUnderline, start, length, mixed);
}

string AtsuEditControl::GetFontRange(long start, long length, bool* mixed)
{
    string name = GetFont(int32_t(start), int32_t(start + length));
    // An empty name is the engine's sign for a range without a single font.
    if (mixed) *mixed = name.Length() == 0;
    return name;
}

float AtsuEditControl::GetSizeRange(long start, long length, bool* mixed)
{
    const int32_t size = GetIntAttribute(kSize, int32_t(start), int32_t(start + length));
    // The -1 is also returned as the size, so a caller that passes no mixed pointer can still
    // recognise it.
    if (mixed) *mixed = size == -1;
    return float(size);
}

unsigned long AtsuEditControl::GetColorRange(long start, long length, bool*)
{
    RGBColor c = mTextColor;
    if (mStyled) {
        atsui::RGBColor engine{0, 0, 0};
        GetTextColor(&engine, int32_t(start), int32_t(start + length));
        c = RGBColor{engine.red, engine.green, engine.blue};
    }
    // Dividing by 257 reverses the scaling in SetColorRange exactly: 0x8080 gives 0x80 again. A
    // channel that is no multiple of 257 is rounded down.
    return (unsigned long)(c.red / 257) << 16 | (unsigned long)(c.green / 257) << 8 | (unsigned long)(c.blue / 257);
}

StyleRunData* AtsuEditControl::GetStyleRun(long index)
{
    // The cast relies on the engine's result being laid out as a StyleRunData. In the other
    // direction InsertStyleRun hands over the header member, with no cast.
    return reinterpret_cast<StyleRunData*>(AtsuEdit::GetStyleRun(index));
}

RangeObject* AtsuEditControl::MakeTextRangeForStyle(long index)
{
    return reinterpret_cast<RangeObject*>(AtsuEdit::MakeTextRangeForStyle(index));
}

void AtsuEditControl::InsertStyleRun(StyleRunData* run, long index)
{
    if (!run) {
        RaiseNilObjectException();
        // Needed after the raise, so that run->header is not reached through a null pointer.
        return;
    }
    AtsuEdit::InsertStyleRun(&run->header, index);
    StylesChanged();
}

void AtsuEditControl::AppendStyleRun(StyleRunData* run)
{
    if (!run) {
        RaiseNilObjectException();
        return;
    }
    // The new run goes one past the current count: with three runs the index is 4.
    AtsuEdit::InsertStyleRun(&run->header, GetStyleCount() + 1);
    StylesChanged();
}

void AtsuEditControl::RemoveStyleRun(long index)
{
    AtsuEdit::RemoveStyleRun(index);
    StylesChanged();
}

long AtsuEditControl::GetAlignmentRange(long start, long length)
{
    switch (GetAlignment(int32_t(start), int32_t(start + length))) {
    case kRight: return 3;
    case kCentre: return 2;
    case kLeft: return 1;
    default: return 0;
    }
}

void AtsuEditControl::SetAlignmentRange(long start, long length, long alignment)
{
    AtsuEdit::SetAlignment(EngineAlignment(alignment), int32_t(start), int32_t(start + length));
    StylesChanged();
}

// ---- Pane-wide appearance

void AtsuEditControl::setFont(const FontStructure& font)
{
    // Stored before anything else because ThemeSizeFor looks up mFont.name; set later, a size of 0
    // would be resolved for the previous font.
    mFont = font;
    // From here on the range is the whole text in a styled pane as well, so fonts and styles given
    // to single ranges are overwritten.
    SetFont(ConvertToSystemEncoding(font.name), 0, -1);
    SetIntAttribute(kSize, WholeSize(ThemeSizeFor(font.size)), 0, -1);
    SetBoolAttribute(kBold, font.bold ? kOn : kOff, 0, -1);
    SetBoolAttribute(kItalic, font.italic ? kOn : kOff, 0, -1);
    SetBoolAttribute(kUnderline, font.underline ? kOn : kOff, 0, -1);
    // Condensed and extended are switched off outright, not taken from the font, so neither
    // survives from earlier styling.
    SetBoolAttribute(kCondensed, kOff, 0, -1);
    SetBoolAttribute(kExtended, kOff, 0, -1);
    InvalidateContent();
}

void AtsuEditControl::setTextColor(const RGBColor* color)
{
    if (!OX_CHECK_TEXT(color, "col")) return;
    // Kept in both kinds of pane. In a plain one it is the colour the getters report, and
    // UpdateTextColor is called in place of colouring a range.
    mTextColor = *color;
    if (mStyled)
        SetTextColor(atsui::RGBColor{color->red, color->green, color->blue}, 0, -1);
    else
        UpdateTextColor();
    InvalidateContent();
}

void AtsuEditControl::setBackgroundColor(const RGBColor* color)
{
    if (!color) return;
    mBackColor = atsui::RGBColor{color->red, color->green, color->blue};
    InvalidateContent();
}

void AtsuEditControl::setLimitText(long limit)
{
    // Clamped before narrowing: -5 becomes 0, and a long above INT32_MAX becomes INT32_MAX instead
    // of wrapping to a negative limit.
    SetMaxLength(int32_t(std::clamp<long>(limit, 0, INT32_MAX)));
    FireChangeEvents();
    InvalidateContent();
}

// ---- Clipboard
//
// There is one pasteboard here: a scrap reference names the current scrap.

void AtsuEditControl::GetCopyTypes(SimpleVector<unsigned long>& types)
{
    // Types are appended, never cleared, so with nothing selected the caller's list stays as it
    // was.
    if (mSelStart == mSelEnd) return;
    GetPasteTypes(types);
}

void AtsuEditControl::GetPasteTypes(SimpleVector<unsigned long>& types)
{
    types.push_back(kFlavor("utxt"));
    types.push_back(kFlavor("TEXT"));
    if (mStyled) {
        types.push_back(kFlavor("ustl"));
        types.push_back(kFlavor("styl"));
    }
}

void AtsuEditControl::EditCopy() { CopySelection(mStyled); }

int32_t AtsuEditControl::ScrapCopy(void*) { return CopySelection(mStyled); }

void AtsuEditControl::EditCut()
{
    // The copy must come first, since EditClear deletes the very selection it reads.
    EditCopy();
    EditClear();
}

void AtsuEditControl::EditClear()
{
    DeleteText(mSelStart, mSelEnd - mSelStart);
    FireChangeEvents();
    InvalidateContent();
}

void AtsuEditControl::EditPaste()
{
    DoPaste(mStyled);
    FireChangeEvents();
    InvalidateContent();
}

int32_t AtsuEditControl::ScrapPaste(void*)
{
    EditPaste();
    return 0;
}
