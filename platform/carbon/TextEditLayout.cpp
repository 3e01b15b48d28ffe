// Measuring TextEdit records: lines found at Returns and, with word wrap,
// at the destination's width; each line laid out by Pango with the
// record's styles from its Mac Roman bytes.
#include "platform/carbon/TextEditLayout.h"

#include <pango/pangocairo.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/carbon/TextEditRuns.h"
#include "platform/encoding/TextEncodingConverter.h"
#include "platform/text/FontConfiguration.h"
#include "platform/text/ScriptFonts.h"

namespace platform::carbon {

namespace te {

const std::array<std::string, 256>& RomanTable()
{
    // Built on the first call and kept, so the converter is opened once for all layouts.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        UConverter* cv = encoding::OpenConverter(0);
        for (int b = 0; b < 256; ++b) {
            // Bytes below 32 become spaces, so no NUL, tab or line break reaches Pango from the
            // text, and a layout without a wrap width stays one line. With no converter, ASCII
            // still passes and bytes from 128 up become spaces.
            if (b < 32 || b == 127 || !cv) {
                t[size_t(b)] = b < 128 && b >= 32 ? std::string(1, char(b)) : std::string(" ");
                continue;
            }
            char in = char(b);
            UChar units[4];
            UErrorCode status = U_ZERO_ERROR;
            int32_t n = ucnv_toUChars(cv, units, 4, &in, 1, &status);
            char out[8];
            int32_t made = 0;
            status = U_ZERO_ERROR;
            u_strToUTF8(out, int32_t(sizeof out), &made, units, n, &status);
            t[size_t(b)] = U_SUCCESS(status) ? std::string(out, size_t(made)) : std::string("?");
        }
        if (cv) ucnv_close(cv);
        return t;
    }();
    return table;
}

bool IsWordByte(uint8_t byte)
{
    static const std::array<bool, 256> word = [] {
        std::array<bool, 256> w{};
        const auto& table = RomanTable();
        // Starts past the space, leaving it and the control bytes false. The first code point of
        // the table's string decides; a malformed one decodes as negative and is no word byte.
        for (int b = 33; b < 256; ++b) {
            if (b == 127) continue;
            const std::string& s = table[size_t(b)];
            int32_t i = 0;
            UChar32 c = 0;
            U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, int32_t(s.size()), c);
            w[size_t(b)] = c >= 0 && u_isalnum(c);
        }
        return w;
    }();
    return word[byte];
}

text::FontRequest RequestOf(const TextStyle& s)
{
    // A font number without a family falls back to ScriptAppFontFamily(0), and a size of 0 or less
    // to 12. Drawing, layout and metrics all make their requests here, so they agree on the font.
    std::string family = text::FamilyOfNumber(s.tsFont);
    if (family.empty()) family = text::ScriptAppFontFamily(0);
    return {family, double(s.tsSize > 0 ? s.tsSize : 12), (s.tsFace & 1) != 0, (s.tsFace & 2) != 0};
}

TextStyle PlainStyle(TEHandle te) { return {te->txFont, te->txFace, te->txSize, {0, 0, 0}}; }

TextStyle StyleOfByte(TEHandle te, int32_t offset) { return te->styled ? StyleAt(te->runs, offset) : PlainStyle(te); }

int ExtraWidthOf(uint8_t face)
{
    // Shadow replaces outline's pixel instead of adding to it: faces 8 and 16 together give 2, 16
    // and 64 give 3. Outline with condensed comes to 0, and AddAttributes then sets no letter
    // spacing.
    const int widened = (face & 16) ? 2 : (face & 8) ? 1 : 0;
    return widened + ((face & 64) ? 1 : 0) - ((face & 32) ? 1 : 0);
}

LineLayout::~LineLayout()
{
    if (layout) g_object_unref(layout);
}

int32_t LineLayout::ByteOfIndex(int i) const
{
    // Finds the last byte whose UTF-8 form starts at or before i. For "aéb" the index is 0, 1, 3,
    // 4, so 2, in the middle of the é, gives byte 1.
    auto it = std::upper_bound(index.begin(), index.end(), i);
    return std::max<int32_t>(0, int32_t(it - index.begin()) - 1);
}

namespace {

void AddAttributes(PangoAttrList* list, const TextStyle& s, int from, int to)
{
    // The attribute's range is in UTF-8 indexes, not Mac Roman offsets, so callers go through
    // out.index. Once inserted, the attribute belongs to the list.
    auto add = [&](PangoAttribute* a) {
        a->start_index = guint(from);
        a->end_index = guint(to);
        pango_attr_list_insert(list, a);
    };
    add(pango_attr_font_desc_new(text::Font::Get(RequestOf(s)).Description()));
    if (s.tsFace & 1) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (s.tsFace & 2) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    if (const int extra = ExtraWidthOf(s.tsFace)) add(pango_attr_letter_spacing_new(extra * PANGO_SCALE));
}

} // namespace

void LayoutRange(TEHandle te, int32_t from, int32_t to, int wrapWidth, LineLayout& out)
{
    const auto& table = RomanTable();
    std::string utf8;
    utf8.reserve(size_t(to - from) + 8);
    out.from = from;
    // The extra entry is the end of the text; the caret after the last byte and the end of the
    // last style run are looked up there.
    out.index.assign(size_t(to - from) + 1, 0);
    for (int32_t i = from; i < to; ++i) {
        out.index[size_t(i - from)] = int(utf8.size());
        utf8 += table[uint8_t(te->text[size_t(i)])];
    }
    out.index[size_t(to - from)] = int(utf8.size());
    if (out.layout) g_object_unref(out.layout);
    out.layout = pango_layout_new(text::SharedPangoContext());
    pango_layout_set_text(out.layout, utf8.data(), int(utf8.size()));
    if (wrapWidth > 0) {
        pango_layout_set_width(out.layout, wrapWidth * PANGO_SCALE);
        pango_layout_set_wrap(out.layout, PANGO_WRAP_WORD_CHAR);
    }
    PangoAttrList* list = pango_attr_list_new();
    if (wrapWidth > 0) {
        PangoAttribute* noHyphens = pango_attr_insert_hyphens_new(FALSE);  // a word broken at a byte shows no hyphen
        pango_attr_list_insert(list, noHyphens);
    }
    LineMetrics m;
    auto note = [&](const TextStyle& s) {
        const LineMetrics lm = MetricsOf(s);
        m.ascent = std::max(m.ascent, lm.ascent);
        m.height = std::max<int16_t>(m.height, lm.height);
    };
    if (!te->styled) {
        AddAttributes(list, PlainStyle(te), 0, int(utf8.size()));
        note(PlainStyle(te));
    } else {
        // Noted before the loop so that an empty line, for which no run passes b > a, still gets
        // its height from the style at from.
        note(StyleAt(te->runs, from));
        auto it = std::upper_bound(te->runs.begin(), te->runs.end(), from,
                                   [](int32_t o, const TEStyleRun& r) { return o < r.start; });
        // Steps back to the run that holds from. With runs at 0, 4 and 9 and the range 2..6, the
        // loop then styles 2..4 and 4..6 and stops at 9.
        if (it != te->runs.begin()) --it;
        for (; it != te->runs.end() && it->start < std::max(to, from + 1); ++it) {
            const int32_t a = std::max(it->start, from);
            const int32_t b = std::next(it) == te->runs.end() ? to : std::min(std::next(it)->start, to);
            if (b > a) {
                AddAttributes(list, it->style, out.index[size_t(a - from)], out.index[size_t(b - from)]);
                note(it->style);
            }
        }
    }
    pango_layout_set_attributes(out.layout, list);
    pango_attr_list_unref(list);
    // A plain record's own line height replaces the font's, for an empty line too. LineTop and
    // TEGetOffset multiply and divide by one height, so a plain record's lines must not differ.
    if (!te->styled && te->lineHeight > 0) {
        m.height = te->lineHeight;
        m.ascent = te->fontAscent;
    }
    out.ascent = m.ascent;
    out.height = m.height;
}

void LayoutLine(int32_t line, TEHandle te, LineLayout& out)
{
    // No wrap width is passed, as the breaks are already in lineStarts and wrapping again could
    // split the line. The line number must be below lineStarts.size().
    TECalText(te);
    LayoutRange(te, te->lineStarts[size_t(line)], LineEnd(line, te), 0, out);
}

int32_t LineOf(int32_t offset, TEHandle te)
{
    TECalText(te);
    auto it = std::upper_bound(te->lineStarts.begin(), te->lineStarts.end(), offset);
    return std::max<int32_t>(0, int32_t(it - te->lineStarts.begin()) - 1);
}

int32_t LineEnd(int32_t line, TEHandle te)
{
    if (line + 1 >= int32_t(te->lineStarts.size())) return int32_t(te->text.size());
    const int32_t next = te->lineStarts[size_t(line) + 1];
    return next > 0 && te->text[size_t(next) - 1] == '\r' ? next - 1 : next;
}

int16_t LineTop(int32_t line, TEHandle te)
{
    int32_t y = te->destRect.top;
    if (!te->styled) {
        LineLayout l;
        LayoutRange(te, 0, 0, 0, l);
        return int16_t(std::clamp<int32_t>(y + line * l.height, INT16_MIN, INT16_MAX));
    }
    // Every line above is laid out to learn its height, so the cost grows with the line number.
    for (int32_t i = 0; i < line; ++i) {
        LineLayout each;
        LayoutLine(i, te, each);
        y += each.height;
    }
    return int16_t(std::clamp<int32_t>(y, INT16_MIN, INT16_MAX));
}

int XOf(const LineLayout& l, int32_t byteInLine)
{
    PangoRectangle strong;
    // byteInLine must lie between 0 and the line's byte count, the end included. Rounding here
    // gives caret, highlight and click tracking the same whole pixels.
    pango_layout_get_cursor_pos(l.layout, l.index[size_t(byteInLine)], &strong, nullptr);
    return int(std::lround(double(strong.x) / PANGO_SCALE));
}

LineMetrics MetricsOf(const TextStyle& style)
{
    const text::Font& f = text::Font::Get(RequestOf(style));
    // Rounded up so that no part of a pixel is lost: an ascender of 11.2, a descender of -2.6 and
    // a line height of 14.1 give an ascent of 12 and a height of max(15, 12 + 3) = 15.
    const double ascent = std::ceil(f.Ascender());
    const double height = std::max(std::ceil(f.LineHeight()), ascent + std::ceil(-f.Descender()));
    return {int16_t(ascent), int16_t(height)};
}

} // namespace te

void TECalText(TEHandle te)
{
    // The starts found serve until linesDirty is set, so a change to the text, its styles, crOnly
    // or the destination's width has to set it. Afterwards lineStarts holds at least the 0, even
    // for an empty text.
    if (!te || (!te->linesDirty && !te->lineStarts.empty())) return;
    te->lineStarts.assign(1, 0);
    const char* data = te->text.data();
    const int32_t length = int32_t(te->text.size());
    // Word wrap: a record whose crOnly is not negative breaks each paragraph
    // to its destination's width.
    const int wrapWidth = te->crOnly < 0 ? 0 : te->destRect.right - te->destRect.left;
    int32_t from = 0;
    // Runs once more when from equals length, so a closing Return opens an empty last line: "ab\r"
    // gives the starts 0 and 3.
    while (from <= length) {
        const void* cr = std::memchr(data + from, '\r', size_t(length - from));
        const int32_t to = cr ? int32_t(static_cast<const char*>(cr) - data) : length;
        if (wrapWidth > 0 && to > from) {
            te::LineLayout paragraph;
            // Not LayoutLine, which calls TECalText: with linesDirty still set, that would recurse
            // without end.
            te::LayoutRange(te, from, to, wrapWidth, paragraph);
            GSList* lines = pango_layout_get_lines_readonly(paragraph.layout);
            // Skips the paragraph's first line, whose start is already in lineStarts.
            for (GSList* l = lines ? lines->next : nullptr; l; l = l->next) {
                const auto* line = static_cast<const PangoLayoutLine*>(l->data);
                int32_t at = from + paragraph.ByteOfIndex(line->start_index);
                // Spaces stay at the end of the line they follow.
                while (at < to && te->text[size_t(at)] == ' ') ++at;
                // A start must lie past the one before and leave bytes for its line, so a break
                // followed by nothing but spaces up to the paragraph's end adds no line.
                if (at > te->lineStarts.back() && at < to) te->lineStarts.push_back(at);
            }
        }
        if (!cr) break;
        te->lineStarts.push_back(to + 1);
        from = to + 1;
    }
    te->linesDirty = false;
}

int16_t TEGetHeight(int32_t endLine, int32_t startLine, TEHandle te)
{
    if (!te) return 0;
    TECalText(te);
    const int32_t last = int32_t(te->lineStarts.size()) - 1;
    // Both ends count, and endLine is raised to startLine when below it, so the result covers at
    // least one line; SelView passes the same line twice to get its height.
    startLine = std::clamp(startLine, 0, last);
    endLine = std::clamp(endLine, startLine, last);
    int32_t total = 0;
    for (int32_t i = startLine; i <= endLine; ++i) {
        te::LineLayout l;
        te::LayoutLine(i, te, l);
        total += l.height;
    }
    return int16_t(std::min<int32_t>(total, INT16_MAX));
}

QDPoint TEGetPoint(int32_t offset, TEHandle te)
{
    if (!te) return {0, 0};
    TECalText(te);
    offset = std::clamp(offset, 0, int32_t(te->text.size()));
    const int32_t line = te::LineOf(offset, te);
    te::LineLayout l;
    te::LayoutLine(line, te, l);
    const int32_t inLine = std::min(offset, te::LineEnd(line, te)) - te->lineStarts[size_t(line)];
    const int x = te->destRect.left + te::XOf(l, inLine);
    return {te::LineTop(line, te), int16_t(std::clamp(x, -32768, 32767))};
}

int32_t TEGetOffset(QDPoint pt, TEHandle te)
{
    if (!te) return 0;
    TECalText(te);
    const int32_t lines = int32_t(te->lineStarts.size());
    int32_t line = 0;
    int32_t y = te->destRect.top;
    // Leaves out the last line, so a point below the text falls on it.
    for (; line < lines - 1; ++line) {
        te::LineLayout l;
        te::LayoutLine(line, te, l);
        if (pt.v < y + l.height) break;
        y += l.height;
        if (!te->styled) {  // a plain record's lines are all as tall
            line = std::clamp<int32_t>(l.height > 0 ? (pt.v - te->destRect.top) / l.height : 0, 0, lines - 1);
            break;
        }
    }
    if (pt.v < te->destRect.top) line = 0;
    te::LineLayout l;
    te::LayoutLine(line, te, l);
    const int32_t from = te->lineStarts[size_t(line)];
    const int32_t count = te::LineEnd(line, te) - from;
    // The nearest caret place: past the middle of a byte is after it.
    int32_t best = 0;
    int bestDistance = INT32_MAX;
    for (int32_t i = 0; i <= count; ++i) {
        // On a tie the earlier place stays: with carets at 0 and 8, a point at 4 gives the first.
        // As count leaves out the Return, a point beyond the line's end lands before it.
        const int d = std::abs(te->destRect.left + te::XOf(l, i) - pt.h);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return from + best;
}

} // namespace platform::carbon
