/*
 * Paints a label and asks for a repaint when its settings change. GenericDraw sets the clip, font
 * and colour and passes the caption to DoDrawing, which has the context wrap it or cuts it into
 * lines for DrawStaticTextLine. The setters, Activate and Deactivate store state and invalidate
 * the pane, so the next draw picks it up.
 */
#include <cmath>

#include "controls/labels/StaticText.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "graphics/context/QuickDrawTypes.h"
#include "text/TextTransforms.h"

RGBColor StaticTextColor(uint32_t packed, bool dimmed)
{
    // Multiplying by 257 repeats the byte, so 0xFF becomes 0xFFFF and 0x80 becomes 0x8080. Dimming
    // pulls both ends toward grey: 0 gives 0x6000 and 0xFFFF gives 0x9FFF. The sum needs more than
    // 16 bits, hence the 32-bit channels.
    uint32_t c[3] = {((packed >> 16) & 0xFF) * 257, ((packed >> 8) & 0xFF) * 257, (packed & 0xFF) * 257};
    if (dimmed)
        for (uint32_t& channel : c) channel = (channel + 0x18000) / 4;
    return {uint16_t(c[0]), uint16_t(c[1]), uint16_t(c[2])};
}

void DrawStaticTextLine(StaticText*, Graphics* g, const Rect& r, int y, const string& line, int alignment)
{
    const int w = int(std::ceil(g->StringWidth(line, false)));
    int x = r.left;
    if (alignment == 1) x = r.left + (r.right - r.left - w) / 2;
    else if (alignment == 2) x = r.right - w;
    g->DrawString(line, x, y, nullptr);
}

void StaticTextGeneric::GenericDraw(Graphics* g, const Rect& r)
{
    if (!IsTrulyVisible()) return;
    const string text = StripAmpersand(mCaption, nullptr);
    if (!text.Length()) return;
    g->SelectGraphics();
    GraphicsClipSaver clip(g);
    g->ClipRect(r);
    g->TextFont(mFont.name);
    g->TextSize(mFont.size);
    g->TextUnit(mFont.textUnit);
    g->TextFace(mFont.getMacStyle());
    // BaselineWith centres in the pane's own height, not in that of r, so r should be as tall as
    // the pane.
    const int y = r.top + BaselineWith(g);
    const RGBColor saved = g->mForeColor;
    const RGBColor color = StaticTextColor(mTextColor, !(mActive && mEnabled));
    g->RGBForeColor(&color);
    DoDrawing(g, text, y, r);
    g->RGBForeColor(&saved);
}

void StaticTextGeneric::DoDrawing(Graphics* g, const string& text, int y, const Rect& r)
{
    if (mMultiline) {
        // Wrapped text is laid out from the rectangle; y is not used.
        g->DrawWrapText(text, r, mAlignment);
        return;
    }
    const char* bytes = text.CString();
    const long n = text.Length();
    const int advance = g->FontHeight() + g->FontLeading();
    long start = 0;
    for (long i = 0; i < n; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        // An empty line draws nothing but still advances y: for A, CR LF, CR, B the letter B lands
        // two advances below A.
        if (i > start) DrawStaticTextLine(this, g, r, y, mid(text, start, i - start), mAlignment);
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
        y += advance;
    }
    if (n > start) DrawStaticTextLine(this, g, r, y, mid(text, start, n - start), mAlignment);
}

void StaticTextGeneric::SetCaption(const string& caption)
{
    // Compared before the assignment, since afterwards the two would be equal.
    const bool changed = caption.CompareWithCase(mCaption) != 0;  // case counts
    mCaption = caption;
    if (changed) InvalidatePane(true);
}

void StaticTextGeneric::SetFont(const FontStructure* font)
{
    mFont = *font;
    InvalidatePane(true);
}

void StaticTextGeneric::SetMultiline(bool multiline)
{
    mMultiline = multiline;
    InvalidatePane(true);
}

void StaticTextGeneric::SetAlignment(short alignment)
{
    mAlignment = alignment;
    InvalidatePane(true);
}

void StaticTextGeneric::SetTextColor(long color)
{
    const bool changed = uint32_t(color) != mTextColor;
    mTextColor = uint32_t(color);
    if (changed) InvalidatePane(true);
}

void StaticTextGeneric::Activate()
{
    if (mClosing || mActive) return;
    mActive = 1;
    InvalidatePane(true);
    SubPane::Activate();
}

void StaticTextGeneric::Deactivate()
{
    // Without mAutoDeactivate the label stays active and is not dimmed with its window.
    if (mClosing || !mActive || !mAutoDeactivate) return;
    mActive = 0;
    InvalidatePane(true);
    SubPane::Deactivate();
}
