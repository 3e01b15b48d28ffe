// The layout of a text view's text ("NSLayoutManager" with its one text
// container): one Pango layout per paragraph, made when first needed and
// made again only for the paragraphs an edit touched. Paragraphs are found
// by position in logarithmic time; their tops are summed lazily from the
// first paragraph whose height changed. Layouts far from what was last
// drawn are let go past a limit (their heights are kept), so a long text
// costs memory for its visible part only.
//
// Coordinates are those of the text container: the origin at the top left
// of the first line, y down. Indexes count UTF-16 units of the storage.
#pragma once

#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "platform/appkit/AttributedString.h"
#include "platform/appkit/Geometry.h"
#include "platform/quartz/Color.h"

namespace platform::text {
class Font;
}

namespace platform::appkit {

class ParagraphLayouts {
public:
    explicit ParagraphLayouts(const MutableAttributedString& storage);
    ~ParagraphLayouts();
    ParagraphLayouts(const ParagraphLayouts&) = delete;
    ParagraphLayouts& operator=(const ParagraphLayouts&) = delete;

    // What characters without their own attributes use. Each change lays
    // everything out again.
    void SetDefaultFont(const text::Font* font);
    void SetDefaultAlignment(TextAlignment alignment);
    // The container's width: lines wrap at it when wrapping, and aligned
    // paragraphs of unwrapped text are placed in it.
    void SetContainerWidth(double width);
    double ContainerWidth() const { return width_; }
    void SetWraps(bool wraps);
    bool Wraps() const { return wraps_; }
    // Shows one mask character per character in place of the text (0: the text).
    void SetMaskCharacter(char32_t mask);

    // The storage changed: the edited range (in the new text) and the change in length.
    void TextEdited(TextRange edited, long changeInLength);
    // Everything is laid out again when next asked.
    void InvalidateAll();

    long ParagraphCount() const
    {
        const_cast<ParagraphLayouts*>(this)->Rebuild();
        return long(paragraphs_.size());
    }
    // The paragraph holding the index (the last one for the text's end).
    long ParagraphIndexOf(long index) const;
    // Its characters without the separator, and with it.
    TextRange ParagraphContent(long paragraph) const;
    TextRange ParagraphRange(long paragraph) const;
    double TopOf(long paragraph);
    double HeightOf(long paragraph);
    // The height of all the text and the width of its widest line.
    double TotalHeight();
    double UsedWidth();
    // How many paragraphs hold a layout now.
    long LiveLayouts() const { return liveLayouts_; }

    // ---- Geometry of characters
    // The index nearest to the point (the caret position a click gives).
    long CharacterIndexAt(Point point);
    // The caret's rectangle at the index: zero width, the line's height.
    Rect CaretRect(long index);
    // Rectangles covering the range, one per line piece.
    std::vector<Rect> RangeRects(TextRange range);
    // The visual line round the index: its first index and the index after its last character.
    TextRange LineRangeAt(long index);
    // The index one line above or below, nearest to x; -1 past the first or last line.
    long IndexOnAdjacentLine(long index, double x, int direction);

    // Draws the paragraphs that meet [top, bottom) with the origin of the
    // container at (0, 0) of cr, in the default colour where the text has none.
    void Draw(cairo_t* cr, double top, double bottom, const quartz::Color& textColor);

private:
    struct Paragraph {
        long start = 0;
        long length = 0;     // without the separator
        long separator = 0;  // its length: 0 for the last paragraph only
        double top = 0;
        double height = -1;     // -1 until laid out; an edited paragraph keeps its old height until then
        bool measured = false;  // the height is that of the current text
        double width = 0;
        PangoLayout* layout = nullptr;
        // Byte ranges of the layout in a font without an italic face, drawn slanted.
        std::vector<std::pair<int, int>> oblique;
    };
    void DrawParagraph(cairo_t* cr, long paragraph, double y);

    void Rebuild();
    // The paragraphs of [from, to); with toTheEnd, the text's last one too.
    void Scan(long from, long to, std::vector<Paragraph>& out, bool toTheEnd) const;
    PangoLayout* LayoutOf(long paragraph);
    void Drop(Paragraph& p);
    // The paragraph whose lines meet y (the first or last beyond the text).
    long ParagraphAtY(double y);
    // Where the paragraph's lines start horizontally.
    double OffsetX(long paragraph);
    void Trim(long keepFrom, long keepTo);
    // Byte offset in the paragraph's UTF-8 of a unit offset, and back.
    int ByteOffset(const Paragraph& p, long unit) const;
    long UnitOffset(const Paragraph& p, int byte) const;

    const MutableAttributedString& storage_;
    std::vector<Paragraph> paragraphs_;
    long topsValid_ = 0;  // tops of paragraphs before this index are right
    long liveLayouts_ = 0;
    const text::Font* font_ = nullptr;
    TextAlignment alignment_ = TextAlignment::Natural;
    double width_ = 0;
    bool wraps_ = true;
    char32_t mask_ = 0;
    bool built_ = false;
};

} // namespace platform::appkit
