/*
 * Lays text out one paragraph at a time with Pango and finds characters, carets, selections and
 * lines in it. Rebuild splits the storage into paragraphs at the first query after an
 * invalidation; TextEdited patches that list instead, and must run after the storage has changed
 * but before the next query. LayoutOf makes a layout on demand and records its height, TopOf sums
 * heights into positions, and topsValid_ counts the leading paragraphs whose tops hold. Queries
 * convert between UTF-16 units and Pango's UTF-8 bytes through ByteOffset and UnitOffset. Draw
 * paints the visible paragraphs, then may release distant layouts.
 */
#include "platform/appkit/ParagraphLayouts.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/TextBoundaries.h"
#include "platform/text/Font.h"
#include "platform/text/FontConfiguration.h"

namespace platform::appkit {

namespace {

// Layouts kept beyond this many are let go after drawing, but for those near what was drawn.
constexpr long kKeptLayouts = 256;
constexpr long kKeptAround = 32;

bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// The code point at i and its length in units; a lone surrogate is U+FFFD.
char32_t CodePointAt(std::u16string_view s, size_t i, size_t* units)
{
    const char16_t c = s[i];
    if (IsHigh(c) && i + 1 < s.size() && IsLow(s[i + 1])) {
        *units = 2;
        // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
    }
    *units = 1;
    return IsHigh(c) || IsLow(c) ? 0xFFFD : c;
}

// Must agree with AppendUtf8: ByteOffset and UnitOffset count with this what LayoutOf wrote with
// that, and a difference would shift carets and selections.
int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

uint16_t Channel(double v) { return uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

} // namespace

ParagraphLayouts::ParagraphLayouts(const MutableAttributedString& storage) : storage_(storage) {}

ParagraphLayouts::~ParagraphLayouts()
{
    for (Paragraph& p : paragraphs_) Drop(p);
}

// The measured height and width stay in the paragraph, so tops hold without the layout. A second
// call does nothing, which keeps liveLayouts_ equal to the number of layouts held.
void ParagraphLayouts::Drop(Paragraph& p)
{
    if (!p.layout) return;
    g_object_unref(p.layout);
    p.layout = nullptr;
    --liveLayouts_;
}

void ParagraphLayouts::SetDefaultFont(const text::Font* font)
{
    if (font == font_) return;
    font_ = font;
    InvalidateAll();
}

void ParagraphLayouts::SetDefaultAlignment(TextAlignment alignment)
{
    if (alignment == alignment_) return;
    alignment_ = alignment;
    InvalidateAll();
}

void ParagraphLayouts::SetContainerWidth(double width)
{
    width = std::max(0.0, width);
    if (width == width_) return;
    width_ = width;
    // Unwrapped text keeps its line breaks: only the placement of aligned lines moves.
    if (wraps_) InvalidateAll();
}

void ParagraphLayouts::SetWraps(bool wraps)
{
    if (wraps == wraps_) return;
    wraps_ = wraps;
    InvalidateAll();
}

// Zero means no mask. Otherwise the mask stands in for each code point and byte offsets change
// with it: under a three-byte mask "ab" takes 6 bytes instead of 2.
void ParagraphLayouts::SetMaskCharacter(char32_t mask)
{
    if (mask == mask_) return;
    mask_ = mask;
    InvalidateAll();
}

void ParagraphLayouts::InvalidateAll()
{
    for (Paragraph& p : paragraphs_) Drop(p);
    paragraphs_.clear();
    topsValid_ = 0;
    built_ = false;
}

// Appends the paragraphs between two positions to out; the first must be a paragraph's start. A
// two-unit separator at 1 in a text of 4 units gives start 0, length 1, separator 2, then start 3,
// length 1, separator 0. An empty text still gives one empty paragraph when toTheEnd is set, so
// after Rebuild the list has at least one entry and callers may index it.
void ParagraphLayouts::Scan(long from, long to, std::vector<Paragraph>& out, bool toTheEnd) const
{
    const std::u16string_view text = storage_.string();
    const long n = long(text.size());
    long start = from;
    for (long i = from; i < to; ++i) {
        const long sep = ParagraphSeparatorLength(text, i);
        if (!sep) continue;
        Paragraph p;
        p.start = start, p.length = i - start, p.separator = sep;
        out.push_back(p);
        // The loop's own increment takes the last unit of the separator, so a two-unit one is not
        // seen twice.
        i += sep - 1;
        start = i + 1;
    }
    // The last paragraph of the text has no separator (it may be empty).
    if (toTheEnd && to >= n) {
        Paragraph p;
        p.start = start, p.length = n - start;
        out.push_back(p);
    }
}

void ParagraphLayouts::Rebuild()
{
    if (built_) return;
    for (Paragraph& p : paragraphs_) Drop(p);
    paragraphs_.clear();
    Scan(0, storage_.length(), paragraphs_, true);
    topsValid_ = 0;
    built_ = true;
}

// The edited range is in the new text and delta is the change in length, while paragraphs_ still
// has old positions. Typing "\n" at 4 in "ab\ncd\nef" passes {4, 1} and 1: the paragraph at old
// units 3 to 6 becomes new units 3 to 7 and is scanned into starts 3 and 5, and the one that began
// at 6 moves to 7.
void ParagraphLayouts::TextEdited(TextRange edited, long delta)
{
    if (!built_) return;
    const std::u16string_view text = storage_.string();
    const long n = long(text.size());
    // The old paragraphs from the one before the edit's start (a removed
    // separator joins it to the next) to the one holding the old end.
    const long oldEnd = edited.End() - delta;
    long a = ParagraphIndexOf(edited.location);
    // An insertion at a paragraph's start can change the one before: a "\n" typed right after its
    // "\r" makes the two one separator.
    if (a > 0 && paragraphs_[size_t(a)].start == edited.location) --a;
    long b = ParagraphIndexOf(oldEnd);
    // The new text of those paragraphs, up to where the next old one starts.
    const Paragraph& last = paragraphs_[size_t(b)];
    long to = last.start + last.length + last.separator + delta;
    if (last.separator == 0) to = n;
    // The region must end just after a separator of the new text (an edit
    // may have removed the one that ended it, or put a "\r" before the
    // "\n" that starts the next paragraph): else it takes the next one in.
    const auto endsParagraph = [&](long at) {
        if (at >= n) return true;
        if (at == 0) return false;
        const char16_t c = text[size_t(at - 1)];
        const bool separator = c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
        return separator && !(c == u'\r' && text[size_t(at)] == u'\n');
    };
    while (!endsParagraph(to) && b + 1 < ParagraphCount()) {
        ++b;
        const Paragraph& next = paragraphs_[size_t(b)];
        to = next.separator ? next.start + next.length + next.separator + delta : n;
    }
    // When the "a" of "a\n" is replaced, the region reaches the end of the text, yet the empty
    // paragraph after it lies outside and stays in the list; scanning to the end would add it a
    // second time.
    std::vector<Paragraph> fresh;
    // The region holds the text's last paragraph only when it reaches past the old last one.
    Scan(paragraphs_[size_t(a)].start, std::min(to, n), fresh, b + 1 == ParagraphCount());
    // One paragraph for one keeps its height until laid out again: the
    // tops after it stay right unless the height changes.
    const bool oneForOne = fresh.size() == 1 && a == b;
    const double oldHeight = paragraphs_[size_t(a)].height;
    // Erasing without Drop would leak the layouts and leave liveLayouts_ too high.
    for (long i = a; i <= b; ++i) Drop(paragraphs_[size_t(i)]);
    const double top = paragraphs_[size_t(a)].top;
    paragraphs_.erase(paragraphs_.begin() + a, paragraphs_.begin() + b + 1);
    for (Paragraph& p : fresh) p.top = top;
    if (oneForOne) fresh.front().height = oldHeight;
    paragraphs_.insert(paragraphs_.begin() + a, fresh.begin(), fresh.end());
    // Later paragraphs only shift: their layouts and slanted byte ranges count from the
    // paragraph's own start and stay usable.
    for (size_t i = size_t(a) + fresh.size(); i < paragraphs_.size(); ++i) paragraphs_[i].start += delta;
    // Paragraph a keeps its old top, since nothing above it changed. Those after it need summing
    // again, unless one paragraph replaced one whose height is known; a negative height counts as
    // unknown.
    if (!oneForOne || oldHeight < 0) topsValid_ = std::min(topsValid_, a + 1);
}

// Finds the last paragraph that starts at or before the index. With starts 0, 3 and 6, index 2
// gives 0, 3 gives 1 and 99 gives 2, so a separator belongs to the paragraph it ends. The cast
// lets a const query fill the list on first use.
long ParagraphLayouts::ParagraphIndexOf(long index) const
{
    const_cast<ParagraphLayouts*>(this)->Rebuild();
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), index,
                               [](long i, const Paragraph& p) { return i < p.start; });
    if (it == paragraphs_.begin()) return 0;
    return long(it - paragraphs_.begin()) - 1;
}

TextRange ParagraphLayouts::ParagraphContent(long paragraph) const
{
    const_cast<ParagraphLayouts*>(this)->Rebuild();
    const Paragraph& p = paragraphs_[size_t(std::clamp(paragraph, 0L, ParagraphCount() - 1))];
    return {p.start, p.length};
}

TextRange ParagraphLayouts::ParagraphRange(long paragraph) const
{
    const_cast<ParagraphLayouts*>(this)->Rebuild();
    const Paragraph& p = paragraphs_[size_t(std::clamp(paragraph, 0L, ParagraphCount() - 1))];
    return {p.start, p.length + p.separator};
}

// Walks from the paragraph's start. A unit outside the content is clamped, which puts an index on
// the separator at the content's end, and one in the middle of a surrogate pair counts the whole
// pair: for "a" and a pair without a mask, units 1, 2 and 3 give bytes 1, 5 and 5.
int ParagraphLayouts::ByteOffset(const Paragraph& p, long unit) const
{
    const std::u16string_view text = storage_.string();
    const size_t end = size_t(p.start + std::clamp(unit, 0L, p.length));
    int bytes = 0;
    for (size_t i = size_t(p.start); i < end;) {
        size_t units = 1;
        const char32_t c = CodePointAt(text, i, &units);
        bytes += Utf8Length(mask_ ? mask_ : c);
        i += units;
    }
    return bytes;
}

// Answers the start of the code point that holds the byte: for "a" and a pair without a mask,
// bytes 1 to 4 give unit 1 and byte 5 gives 3. A byte past the end gives the paragraph's length.
long ParagraphLayouts::UnitOffset(const Paragraph& p, int byte) const
{
    const std::u16string_view text = storage_.string();
    const size_t end = size_t(p.start + p.length);
    int bytes = 0;
    size_t i = size_t(p.start);
    while (i < end) {
        size_t units = 1;
        const char32_t c = CodePointAt(text, i, &units);
        const int n = Utf8Length(mask_ ? mask_ : c);
        if (bytes + n > byte) break;
        bytes += n;
        i += units;
    }
    return long(i) - p.start;
}

// The number is not clamped and must be in range. The pointer is borrowed: an edit of the
// paragraph, an invalidating setter or a Trim may release it, so it must not be kept across those.
// Once the list is built, laying out does not move its entries, so references into it survive this
// call.
PangoLayout* ParagraphLayouts::LayoutOf(long paragraph)
{
    Rebuild();
    Paragraph& p = paragraphs_[size_t(paragraph)];
    if (p.layout) return p.layout;
    const std::u16string_view text = storage_.string();
    PangoLayout* layout = pango_layout_new(text::SharedPangoContext());
    if (font_) pango_layout_set_font_description(layout, font_->Description());
    if (wraps_) {
        pango_layout_set_width(layout, int(width_ * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // The text as UTF-8, and the attributes of its runs at their byte offsets.
    std::string utf8;
    utf8.reserve(size_t(p.length) + 8);
    // A paragraph is laid out again after Trim let its layout go; without clearing, its slanted
    // ranges would be recorded twice.
    p.oblique.clear();
    PangoAttrList* list = pango_attr_list_new();
    const long end = p.start + p.length;
    long index = p.start;
    TextAlignment alignment = alignment_;
    {
        TextRange run;
        const AttributesRef& first = storage_.attributesAtIndex(p.start, &run);
        if (const auto* a = first->GetAs<TextAlignment>(NSParagraphStyleAttributeName)) alignment = *a;
    }
    while (index < end) {
        TextRange run;
        const AttributesRef& attrs = storage_.attributesAtIndex(index, &run);
        // At least one unit is taken even from an empty run, so the loop moves on.
        const long runEnd = std::min(end, std::max(run.End(), index + 1));
        const unsigned from = unsigned(utf8.size());
        for (size_t i = size_t(index); i < size_t(runEnd);) {
            size_t units = 1;
            const char32_t c = CodePointAt(text, i, &units);
            AppendUtf8(utf8, mask_ ? mask_ : c);
            i += units;
        }
        // A surrogate pair split by a run boundary is read whole by the run before.
        const unsigned to = unsigned(utf8.size());
        const auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = from;
            attribute->end_index = to;
            pango_attr_list_insert(list, attribute);
        };
        if (const auto* font = attrs->GetAs<const text::Font*>(NSFontAttributeName); font && *font) {
            add(pango_attr_font_desc_new((*font)->Description()));
            if ((*font)->SyntheticOblique() && to > from) p.oblique.emplace_back(int(from), int(to));
        }
        double underline = 0;
        if (attrs->GetNumber(NSUnderlineStyleAttributeName, &underline) && underline != 0)
            add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (const auto* color = attrs->GetAs<quartz::Color>(NSForegroundColorAttributeName)) {
            add(pango_attr_foreground_new(Channel(color->red), Channel(color->green), Channel(color->blue)));
            add(pango_attr_foreground_alpha_new(Channel(color->alpha)));
        }
        index = runEnd;
        // Steps over the low half already written. Read again alone it would add a U+FFFD that
        // ByteOffset does not count, and later offsets in the paragraph would be off.
        if (index < end && IsLow(text[size_t(index)]) && index > p.start && IsHigh(text[size_t(index - 1)])) ++index;
    }
    pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
    // Unwrapped layouts get no width to align within; OffsetX moves them instead.
    if (wraps_) {
        pango_layout_set_alignment(layout, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                           : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout, alignment == TextAlignment::Justified);
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double height = logical.height / double(PANGO_SCALE);
    p.width = (logical.x + logical.width) / double(PANGO_SCALE);
    p.layout = layout;
    ++liveLayouts_;
    if (!p.measured || p.height != height) {
        // A paragraph's own top depends on those before it and stays valid. If paragraph 5 grows
        // from 14 to 28, tops 0 to 5 hold and topsValid_ falls to at most 6. Laying out again at
        // the same height leaves the tops alone.
        if (p.height != height) topsValid_ = std::min(topsValid_, paragraph + 1);
        p.height = height;
        p.measured = true;
    }
    return layout;
}

double ParagraphLayouts::HeightOf(long paragraph)
{
    Rebuild();
    Paragraph& p = paragraphs_[size_t(paragraph)];
    if (!p.measured) LayoutOf(paragraph);
    return p.height;
}

// Extends the running sum as far as asked, laying out unmeasured paragraphs on the way: heights
// 10, 20 and 15 give tops 0, 10 and 30. A jump far down a fresh text therefore lays out everything
// above the target.
double ParagraphLayouts::TopOf(long paragraph)
{
    Rebuild();
    paragraph = std::clamp(paragraph, 0L, ParagraphCount() - 1);
    if (topsValid_ == 0) {
        paragraphs_[0].top = 0;
        topsValid_ = 1;
    }
    while (topsValid_ <= paragraph) {
        const long previous = topsValid_ - 1;
        const double top = paragraphs_[size_t(previous)].top + HeightOf(previous);
        // Measuring may have found a new height before the valid ones.
        if (topsValid_ <= previous) continue;
        paragraphs_[size_t(topsValid_)].top = top;
        ++topsValid_;
    }
    return paragraphs_[size_t(paragraph)].top;
}

double ParagraphLayouts::TotalHeight()
{
    Rebuild();
    const long last = ParagraphCount() - 1;
    return TopOf(last) + HeightOf(last);
}

// Needs a measurement of each paragraph, so the first call on a fresh text lays it all out, and
// the layouts made are not trimmed here.
double ParagraphLayouts::UsedWidth()
{
    Rebuild();
    double width = 0;
    for (long i = 0; i < ParagraphCount(); ++i) {
        if (!paragraphs_[size_t(i)].measured) LayoutOf(i);
        width = std::max(width, paragraphs_[size_t(i)].width);
    }
    return width;
}

// A y equal to a top belongs to the paragraph that starts there: with tops 0, 10 and 30, both 10
// and 29 give 1. Below the text the last paragraph is the answer.
long ParagraphLayouts::ParagraphAtY(double y)
{
    Rebuild();
    const long n = ParagraphCount();
    if (y <= 0) return 0;
    // Within the paragraphs whose tops are known: a binary search.
    TopOf(0);
    const auto known = paragraphs_.begin() + topsValid_;
    auto it = std::upper_bound(paragraphs_.begin(), known, y, [](double v, const Paragraph& p) { return v < p.top; });
    long i = long(it - paragraphs_.begin()) - 1;
    // Beyond them: walk on, measuring as we go.
    while (i + 1 < n && TopOf(i + 1) <= y) ++i;
    return std::max(0L, i);
}

// Where an unwrapped paragraph begins across the container. With a width of 100 and text 85 wide,
// centred gives 7 and right-aligned 15; wider text than the container starts at 0. Rebuild is not
// called here, so the list must be built already.
double ParagraphLayouts::OffsetX(long paragraph)
{
    if (wraps_) return 0;
    Paragraph& p = paragraphs_[size_t(paragraph)];
    TextAlignment alignment = alignment_;
    TextRange run;
    if (const auto* a = storage_.attributesAtIndex(p.start, &run)->GetAs<TextAlignment>(NSParagraphStyleAttributeName))
        alignment = *a;
    if (!p.measured) LayoutOf(paragraph);
    const double room = std::max(0.0, width_ - p.width);
    return alignment == TextAlignment::Center ? std::floor(room / 2) : alignment == TextAlignment::Right ? room : 0;
}

long ParagraphLayouts::CharacterIndexAt(Point point)
{
    Rebuild();
    const long i = ParagraphAtY(point.y);
    const double top = TopOf(i);
    PangoLayout* layout = LayoutOf(i);
    const Paragraph& p = paragraphs_[size_t(i)];
    double y = point.y - top;
    // A point above or below the text still picks from the nearest line: in a paragraph 20 high, y
    // is held between 0 and 19.99.
    y = std::clamp(y, 0.0, std::max(0.0, p.height - 0.01));
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(layout, int((point.x - OffsetX(i)) * PANGO_SCALE), int(y * PANGO_SCALE), &byte,
                             &trailing);
    long index = p.start + UnitOffset(p, byte);
    const std::u16string_view text = storage_.string();
    // Trailing is non-zero when the point lies on the far half of a character, which puts the
    // index after it. The limit keeps the index from passing into the separator.
    for (int t = 0; t < trailing && index < p.start + p.length; ++t) index = NextCharacterBoundary(text, index);
    return std::min(index, p.start + p.length);
}

Rect ParagraphLayouts::CaretRect(long index)
{
    Rebuild();
    const long i = ParagraphIndexOf(index);
    PangoLayout* layout = LayoutOf(i);
    const Paragraph& p = paragraphs_[size_t(i)];
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, ByteOffset(p, index - p.start), &strong, nullptr);
    return {{OffsetX(i) + strong.x / double(PANGO_SCALE), TopOf(i) + strong.y / double(PANGO_SCALE)},
            {0, strong.height / double(PANGO_SCALE)}};
}

// A range that ends exactly at a paragraph's start visits that paragraph too, but from and to are
// both 0 there and it is skipped. In "ab\ncd", {1, 2} gives one rectangle for the "b" and one for
// the separator.
std::vector<Rect> ParagraphLayouts::RangeRects(TextRange range)
{
    Rebuild();
    std::vector<Rect> rects;
    if (range.length <= 0) return rects;
    const long first = ParagraphIndexOf(range.location), last = ParagraphIndexOf(range.End());
    for (long i = first; i <= last && i < ParagraphCount(); ++i) {
        const Paragraph& p = paragraphs_[size_t(i)];
        const long from = std::max(range.location, p.start) - p.start;
        const long to = std::min(range.End(), p.start + p.length) - p.start;
        const bool takesSeparator = p.separator && range.End() > p.start + p.length && range.location <= p.start + p.length;
        if (to < from || (to == from && !takesSeparator)) continue;
        PangoLayout* layout = LayoutOf(i);
        const double top = TopOf(i), dx = OffsetX(i);
        const int fromByte = ByteOffset(p, from), toByte = ByteOffset(p, to);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        double lastRight = dx, lastTop = top, lastHeight = 0;
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            const double y = top + logical.y / double(PANGO_SCALE), h = logical.height / double(PANGO_SCALE);
            // Taken before lines outside the range are skipped, so after the loop they describe
            // the paragraph's last line, where the separator sits. The continue below still
            // advances the iterator, since it jumps to the loop's condition.
            lastTop = y, lastHeight = h;
            lastRight = dx + (logical.x + logical.width) / double(PANGO_SCALE);
            if (line->start_index + line->length < fromByte || line->start_index > toByte) continue;
            int* ranges = nullptr;
            int count = 0;
            // Mixed left-to-right and right-to-left text can split one range of bytes into several
            // x ranges.
            pango_layout_line_get_x_ranges(line, fromByte, toByte, &ranges, &count);
            for (int k = 0; k < count; ++k) {
                const double x0 = dx + ranges[2 * k] / double(PANGO_SCALE);
                const double x1 = dx + ranges[2 * k + 1] / double(PANGO_SCALE);
                if (x1 > x0) rects.push_back({{x0, y}, {x1 - x0, h}});
            }
            g_free(ranges);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        // A selected separator shows as the rest of its line.
        if (takesSeparator) {
            // With a width of 200, a line that ends at 80 gets a rectangle 120 wide; one that ends
            // at 250 still gets 4, so the selected separator shows.
            const double right = std::max(lastRight + 4, width_);
            rects.push_back({{lastRight, lastTop}, {right - lastRight, lastHeight}});
        }
    }
    return rects;
}

// The range leaves out the separator, and for a wrapped line its trailing spaces: "one two"
// wrapped after "one " gives {0, 3} for the first line.
TextRange ParagraphLayouts::LineRangeAt(long index)
{
    Rebuild();
    const long i = ParagraphIndexOf(index);
    PangoLayout* layout = LayoutOf(i);
    const Paragraph& p = paragraphs_[size_t(i)];
    int line = 0, x = 0;
    pango_layout_index_to_line_x(layout, ByteOffset(p, index - p.start), 0, &line, &x);
    PangoLayoutLine* l = pango_layout_get_line_readonly(layout, line);
    if (!l) return {p.start, p.length};
    const long start = p.start + UnitOffset(p, l->start_index);
    long end = p.start + UnitOffset(p, l->start_index + l->length);
    // A wrapped line ends before the spaces it wrapped at.
    if (line + 1 < pango_layout_get_line_count(layout)) {
        const std::u16string_view text = storage_.string();
        while (end > start && text[size_t(end - 1)] == u' ') --end;
    }
    return {start, end - start};
}

// Direction is -1 for the line above and 1 for the line below; an answer of -1 means there is no
// such line. The x comes from the caller and not from the index, so repeated moves can pass the
// same x and hold their column across short lines.
long ParagraphLayouts::IndexOnAdjacentLine(long index, double x, int direction)
{
    Rebuild();
    long i = ParagraphIndexOf(index);
    PangoLayout* layout = LayoutOf(i);
    const Paragraph* p = &paragraphs_[size_t(i)];
    int line = 0, lx = 0;
    pango_layout_index_to_line_x(layout, ByteOffset(*p, index - p->start), 0, &line, &lx);
    line += direction;
    if (line < 0 || line >= pango_layout_get_line_count(layout)) {
        i += direction;
        if (i < 0 || i >= ParagraphCount()) return -1;
        layout = LayoutOf(i);
        p = &paragraphs_[size_t(i)];
        line = direction < 0 ? pango_layout_get_line_count(layout) - 1 : 0;
    }
    PangoLayoutLine* l = pango_layout_get_line_readonly(layout, line);
    int byte = 0, trailing = 0;
    pango_layout_line_x_to_index(l, int((x - OffsetX(i)) * PANGO_SCALE), &byte, &trailing);
    long result = p->start + UnitOffset(*p, byte);
    const std::u16string_view text = storage_.string();
    for (int t = 0; t < trailing && result < p->start + p->length; ++t) result = NextCharacterBoundary(text, result);
    // Not past the end of a wrapped line (that is the next line's start).
    const long lineEnd = p->start + UnitOffset(*p, l->start_index + l->length);
    // The end of a wrapped line and the start of the next are the same index, and CaretRect would
    // show it on the next line; stepping back one character keeps the caret on the line asked for.
    if (line + 1 < pango_layout_get_line_count(layout) && result >= lineEnd && lineEnd > p->start)
        result = PreviousCharacterBoundary(text, lineEnd);
    return std::min(result, p->start + p->length);
}

void ParagraphLayouts::Draw(cairo_t* cr, double top, double bottom, const quartz::Color& textColor)
{
    Rebuild();
    const long first = ParagraphAtY(top);
    long last = first;
    for (long i = first; i < ParagraphCount(); ++i) {
        // Asked anew on each turn: drawing the paragraph before may have laid it out at a new
        // height, which moves this one.
        const double y = TopOf(i);
        if (y >= bottom && i > first) break;
        last = i;
        cairo_set_source_rgba(cr, textColor.red, textColor.green, textColor.blue, textColor.alpha);
        DrawParagraph(cr, i, y);
    }
    Trim(first - kKeptAround, last + kKeptAround);
}

void ParagraphLayouts::DrawParagraph(cairo_t* cr, long paragraph, double y)
{
    PangoLayout* layout = LayoutOf(paragraph);
    const Paragraph& p = paragraphs_[size_t(paragraph)];
    const double dx = OffsetX(paragraph);
    if (p.oblique.empty() && !(font_ && font_->SyntheticOblique())) {
        cairo_move_to(cr, dx, y);
        pango_cairo_show_layout(cr, layout);
        return;
    }
    // Runs in a font without an italic face are drawn slanted about the
    // baseline: each line once upright outside them, once sheared inside.
    const bool allOblique = font_ && font_->SyntheticOblique() && p.oblique.empty();
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double baseline = y + pango_layout_iter_get_baseline(iter) / double(PANGO_SCALE);
        const double top = y + logical.y / double(PANGO_SCALE), height = logical.height / double(PANGO_SCALE);
        const double lineX = dx + logical.x / double(PANGO_SCALE);
        // The x ranges of the slanted parts of this line.
        std::vector<std::pair<double, double>> slanted;
        if (allOblique) {
            // Bounds far beyond the line stand for all of it; the hole below then equals the outer
            // rectangle and the upright pass draws nothing.
            slanted.emplace_back(-1e6, 1e6);
        } else {
            for (const auto& [from, to] : p.oblique) {
                int* ranges = nullptr;
                int count = 0;
                pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
                for (int k = 0; k < count; ++k)
                    slanted.emplace_back(dx + ranges[2 * k] / double(PANGO_SCALE), dx + ranges[2 * k + 1] / double(PANGO_SCALE));
                g_free(ranges);
            }
        }
        cairo_save(cr);
        cairo_rectangle(cr, -1e6, top, 2e6, height);
        for (const auto& [x0, x1] : slanted) cairo_rectangle(cr, x1, top, x0 - x1, height);  // holes
        // Under the even-odd rule a point in a slanted range lies inside two rectangles, the
        // line's and the hole's, and so outside the clip.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_move_to(cr, lineX, baseline);
        pango_cairo_show_layout_line(cr, line);
        cairo_restore(cr);
        for (const auto& [x0, x1] : slanted) {
            cairo_save(cr);
            cairo_rectangle(cr, x0, top, x1 - x0, height);
            cairo_clip(cr);
            // The clip is set before the shear, so it stays an upright rectangle that matches the
            // hole. With the origin moved to the baseline's start, points on the baseline stay
            // put, while one 10 above it, at y -10, moves right by 10 times the shear.
            cairo_translate(cr, lineX, baseline);
            cairo_matrix_t shear;
            cairo_matrix_init(&shear, 1, 0, -text::kSyntheticObliqueShear, 1, 0, 0);
            cairo_transform(cr, &shear);
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout_line(cr, line);
            cairo_restore(cr);
        }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

// Past the limit this lets go of every layout outside the two bounds, not just the surplus: after
// paragraphs 100 to 110 are drawn, 68 to 142 keep theirs. Bounds beyond the list do no harm, and
// the measurements stay, so tops remain valid.
void ParagraphLayouts::Trim(long keepFrom, long keepTo)
{
    if (liveLayouts_ <= kKeptLayouts) return;
    for (long i = 0; i < ParagraphCount(); ++i)
        if (i < keepFrom || i > keepTo) Drop(paragraphs_[size_t(i)]);
}

} // namespace platform::appkit
