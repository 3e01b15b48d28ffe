// Fonts, colours and the styles of the selection of the TextEdit pane. A
// styled record keeps runs and the operations apply to the selection; a
// plain record has one font, face, size and colour for all its text.
#include <cmath>

#include "graphics/fonts/FontLookup.h"
#include "platform/text/ScriptFonts.h"
#include "textedit/tepane/TEEditControl.h"

namespace carbon = platform::carbon;

namespace {

// The colour is not filled in, so callers must leave doColor out of the mode. Sizes are cut toward
// zero: a looked-up 12.9 becomes 12.
carbon::TextStyle StyleOfFont(const FontStructure& f)
{
    carbon::TextStyle style;
    style.tsFont = LookupFontID(f.name);
    style.tsFace = f.getMacStyle();
    style.tsSize = int16_t(std::trunc(LookupFontSizeByName(f.name, f.size)));
    return style;
}

} // namespace

// Applies to all the text and resets both the default and the current font; a styled record is
// selected whole for this, then its selection is put back.
void TEEditControl::setFont(const FontStructure& font)
{
    mDefaultFont = font;
    mCurrentFont = font;
    const carbon::TextStyle style = StyleOfFont(font);
    if (!mStyled) {
        mText->txFont = style.tsFont;
        mText->txFace = style.tsFace;
        mText->txSize = style.tsSize;
        // Measured again from the font when next laid out.
        mText->lineHeight = 0;
        mText->fontAscent = 0;
        mText->linesDirty = true;
        carbon::TECalText(mText);
        if (PaneVisible()) InvalidatePane(true);
        return;
    }
    const bool hidden = !PaneVisible();
    // TESetStyle is asked to redraw, which an invisible pane must not do. HidePen calls nest, so
    // each needs its ShowPen.
    if (hidden) carbon::HidePen();
    const int32_t start = mText->selStart, end = mText->selEnd;
    carbon::TESetSelect(0, carbon::kTEMaxLength, mText);
    carbon::TESetStyle(carbon::doFont | carbon::doFace | carbon::doSize, style, true, mText);
    carbon::TESetSelect(start, end, mText);
    if (hidden) carbon::ShowPen();
}

void TEEditControl::getFont(FontStructure& font) { font = mCurrentFont; }

void TEEditControl::setTextColor(const RGBColor* color)
{
    if (!color) return;
    mDefaultTextColor = *color;
    mTextColor = *color;
    if (mStyled) {
        const int32_t start = mText->selStart, length = mText->selEnd - mText->selStart;
        carbon::TESetSelect(0, carbon::kTEMaxLength, mText);
        // Reused with everything selected to recolour all the runs; the old selection returns
        // afterwards.
        setSelectionTextColor(*color);
        carbon::TESetSelect(start, start + length, mText);
    } else if (PaneVisible()) {
        InvalidatePane(true);
    }
}

bool TEEditControl::getSelectionStyle(uint8_t face)
{
    int16_t mode = carbon::doFace;
    carbon::TextStyle style;
    if (!carbon::TEContinuousStyle(&mode, &style, mText) || !(mode & carbon::doFace)) return false;
    // Face 0 asks whether the text is plain. Otherwise one shared bit is enough: face 3 over text
    // of face 1 gives true.
    return face == 0 ? style.tsFace == 0 : (style.tsFace & face) != 0;
}

void TEEditControl::setSelectionStyle(uint8_t face, bool on)
{
    SelectPane();
    carbon::TextStyle style;
    if (on) {
        style.tsFace = face;
        carbon::TESetStyle(carbon::doFace, style, true, mText);
        return;
    }
    carbon::TextStyle from, to;
    // Each possible face is mapped to itself without the given bits, so mixed runs keep their
    // other styles: removing 1 turns 3 into 2 and 1 into 0. Results are never larger than f, so
    // the rising loop does not convert a run twice. Face 0 clears everything.
    for (int f = face == 0 ? 0 : 1; f < 128; ++f) {
        from.tsFace = uint8_t(f);
        to.tsFace = face == 0 ? 0 : uint8_t(f & ~face);
        carbon::TEReplaceStyle(carbon::doFace, from, to, false, mText);
    }
}

void TEEditControl::toggleSelectionStyle(uint8_t face)
{
    SelectPane();
    carbon::TextStyle style;
    style.tsFace = face;
    carbon::TESetStyle(carbon::doToggle | carbon::doFace, style, true, mText);
}

string TEEditControl::getSelectionTextFont()
{
    int16_t mode = carbon::doFont;
    carbon::TextStyle style;
    if (!carbon::TEContinuousStyle(&mode, &style, mText) || !(mode & carbon::doFont)) return string("");
    return string(platform::text::FamilyOfNumber(style.tsFont).c_str());
}

float TEEditControl::getSelectionTextSize()
{
    int16_t mode = carbon::doSize;
    carbon::TextStyle style;
    // 0 stands for a selection of mixed sizes, as the empty string does for mixed fonts.
    if (!carbon::TEContinuousStyle(&mode, &style, mText) || !(mode & carbon::doSize)) return 0;
    return float(style.tsSize);
}

void TEEditControl::getSelectionTextColor(RGBColor* color)
{
    if (!color) return;
    int16_t mode = carbon::doColor;
    carbon::TextStyle style;
    // Mixed colours come back as black, which a caller cannot tell from text that is really black.
    if (!carbon::TEContinuousStyle(&mode, &style, mText) || !(mode & carbon::doColor)) {
        *color = {0, 0, 0};
        return;
    }
    *color = {style.tsColor.red, style.tsColor.green, style.tsColor.blue};
}

void TEEditControl::setSelectionTextFont(const string& name)
{
    // Kept up to date for styled records too, since HandleUnicodeInput picks the encoding of typed
    // characters from mCurrentFont.
    mCurrentFont.name = name;
    if (mStyled) {
        SelectPane();
        carbon::TextStyle style;
        style.tsFont = LookupFontID(name);
        carbon::TESetStyle(carbon::doFont, style, true, mText);
        return;
    }
    // A plain record has one font, so the change goes through setFont, which also overwrites the
    // default; that is saved and put back. The second copy keeps setFont from reading its argument
    // out of the member it assigns.
    const FontStructure keep = mDefaultFont;
    const FontStructure current = mCurrentFont;
    setFont(current);
    mDefaultFont = keep;
}

void TEEditControl::setSelectionTextSize(float size)
{
    mCurrentFont.size = size;
    if (mStyled) {
        SelectPane();
        carbon::TextStyle style;
        // The fraction is dropped, so 9.75 sets 9, while mCurrentFont keeps 9.75.
        style.tsSize = int16_t(std::trunc(size));
        carbon::TESetStyle(carbon::doSize, style, true, mText);
        return;
    }
    const FontStructure keep = mDefaultFont;
    const FontStructure current = mCurrentFont;
    setFont(current);
    mDefaultFont = keep;
}

void TEEditControl::setSelectionTextColor(const RGBColor& color)
{
    // mDefaultTextColor stays as it was, unlike in setTextColor. For a plain record the colour is
    // only stored here and the pane invalidated to show it.
    mTextColor = color;
    if (mStyled) {
        SelectPane();
        carbon::TextStyle style;
        style.tsColor = {color.red, color.green, color.blue};
        carbon::TESetStyle(carbon::doColor, style, true, mText);
    } else if (PaneVisible()) {
        InvalidatePane(true);
    }
}
