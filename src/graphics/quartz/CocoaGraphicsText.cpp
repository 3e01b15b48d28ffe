// Text of the Quartz drawing context: the font of the drawing state, one
// kept layout, and measuring, drawing and wrapping through it.
#include <cmath>

#include "graphics/quartz/CocoaGraphics.h"

namespace text = platform::text;

// Gathers the text settings into one record. The style fields hold the masked bit of mTextFace, so
// test them for nonzero rather than for 1.
FontStructure CocoaGraphics::CurrentFontStructure() const
{
    FontStructure font;
    font.name = mFontName;
    font.size = mTextSize;
    font.textUnit = mTextUnit;
    font.bold = uint8_t(mTextFace & kFaceBold);
    font.italic = uint8_t(mTextFace & kFaceItalic);
    font.underline = uint8_t(mTextFace & kFaceUnderline);
    return font;
}

// Builds the font only when name, size, unit or one of the three style bits differs from the key
// of the last build; setters therefore need not invalidate anything. Other face bits are masked
// out and cause no rebuild. The reference points into mAttributes, which the next rebuild
// replaces.
const text::Font& CocoaGraphics::CurrentFont()
{
    int32_t face = mTextFace & (kFaceBold | kFaceItalic | kFaceUnderline);
    if (!mAttributes.font || mFontKey.size != mTextSize || mFontKey.face != face || mFontKey.unit != mTextUnit ||
        mFontKey.name.CompareWithCase(mFontName) != 0) {
        mAttributes = DrawingAttributesOf(*AttributesDictionaryFromFont(nullptr, CurrentFontStructure()));
        mFontKey = {mFontName, mTextSize, face, mTextUnit};
    }
    return *mAttributes.font;
}

// Every caller shares the one layout, so the returned reference describes this text only until the
// next call.
text::TextLayout& CocoaGraphics::MakeAttributedString(const string& textIn)
{
    const text::Font& font = CurrentFont();
    if (!mLayout) mLayout = std::make_unique<text::TextLayout>();
    mLayout->SetFont(font, mAttributes.underline);
    // ASCII bytes are already valid UTF-8, so such text needs no conversion; everything else is
    // converted first.
    if (textIn.Encoding() == kEncodingASCII && textIn.ContainsOnlyASCII()) {
        mLayout->SetText(textIn.CString(), size_t(textIn.Length()));
    } else {
        string utf8 = textIn.GetUTF8String();
        mLayout->SetText(utf8.CString(), size_t(utf8.Length()));
    }
    // GetWrapHeight and DrawWrapText leave their own width or alignment on the shared layout.
    // Without this reset, a StringWidth after them would measure wrapped text.
    mLayout->SetWrapWidth(0);
    mLayout->SetAlignment(text::Alignment::Natural);
    return *mLayout;
}

void CocoaGraphics::DrawString(const string& textIn, int32_t h, int32_t v, const Rect* clip)
{
    Bracket([&] {
        text::TextLayout& layout = MakeAttributedString(textIn);
        // The size is taken before the rectangle is placed. With v 50 and an ascender of 12, the
        // rectangle's top is at 38.
        quartz::Size size = layout.Size();
        // The baseline is at (h, v): the text's top is the ascender above it.
        quartz::Rect rect = AdjustRect(quartz::MakeRect(h, v - CurrentFont().Ascender(), size.width, size.height));
        layout.Draw(Port(), PortIsFlipped(), rect,
                    quartz::Color::FromRGB16(mForeColor.red, mForeColor.green, mForeColor.blue), false);
    });
}

double CocoaGraphics::StringWidth(const string& textIn, bool precise)
{
    double width = 0;
    Bracket([&] { width = MakeAttributedString(textIn).Size().width; });
    return width;
}

int32_t CocoaGraphics::GetWrapHeight(const string& textIn, int32_t width)
{
    double height = 0;
    Bracket([&] {
        text::TextLayout& layout = MakeAttributedString(textIn);
        // The wrap width has to be set before the size is asked for, since it decides the number
        // of lines. The height is then cut to a whole number: 30.8 gives 30.
        layout.SetWrapWidth(width);
        height = layout.Size().height;
    });
    return int32_t(std::trunc(height));
}

void CocoaGraphics::DrawWrapText(const string& textIn, const Rect& r, int32_t alignment)
{
    Bracket([&] {
        text::TextLayout& layout = MakeAttributedString(textIn);
        layout.SetAlignment(alignment == 1   ? text::Alignment::Left
                            : alignment == 2 ? text::Alignment::Centre
                            : alignment == 3 ? text::Alignment::Right
                                             : text::Alignment::Natural);
        quartz::Rect rect = ConvertRect(&r);
        // The width is taken from the pane's coordinates, before AdjustRect.
        layout.SetWrapWidth(rect.size.width);
        // The descent is negative, so subtracting it moves the text down: a descender of -3.6
        // truncates to -3, and a top of 20 becomes 23.
        rect.origin.y -= FontDescent();
        layout.Draw(Port(), PortIsFlipped(), AdjustRect(rect),
                    quartz::Color::FromRGB16(mForeColor.red, mForeColor.green, mForeColor.blue), true);
    });
}

// Metrics, each computed in single precision and truncated toward zero.
int32_t CocoaGraphics::FontAscent() { return int32_t(float(CurrentFont().Ascender())); }

int32_t CocoaGraphics::FontDescent() { return int32_t(float(CurrentFont().Descender())); }

int32_t CocoaGraphics::FontHeight() { return int32_t(float(CurrentFont().LineHeight())); }

int32_t CocoaGraphics::FontLeading()
{
    // The line height beyond the ascender and the (negative) descender.
    const text::Font& font = CurrentFont();
    // For a line height of 16, an ascender of 12 and a descender of -3 this is 16 - (12 + 3) = 1.
    return int32_t(float(font.LineHeight()) - (float(font.Ascender()) - float(font.Descender())));
}
