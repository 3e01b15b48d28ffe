// Measuring and drawing TextEdit records: each line (up to a Return) is
// laid out by Pango with the record's styles, from its Mac Roman bytes.
#include <pango/pangocairo.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/appkit/ControlLook.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/Regions.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextEditRuns.h"
#include "platform/encoding/TextEncodingConverter.h"
#include "platform/quartz/Context.h"
#include "platform/text/Font.h"
#include "platform/text/FontConfiguration.h"
#include "platform/text/ScriptFonts.h"

namespace platform::carbon {

namespace {

// The UTF-8 form of each Mac Roman byte.
const std::array<std::string, 256>& RomanTable()
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        UConverter* cv = encoding::OpenConverter(0);
        for (int b = 0; b < 256; ++b) {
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

text::FontRequest RequestOf(const TextStyle& s)
{
    std::string family = text::FamilyOfNumber(s.tsFont);
    if (family.empty()) family = text::ScriptAppFontFamily(0);
    return {family, double(s.tsSize > 0 ? s.tsSize : 12), (s.tsFace & 1) != 0, (s.tsFace & 2) != 0};
}

TextStyle PlainStyle(TEHandle te) { return {te->txFont, te->txFace, te->txSize, {0, 0, 0}}; }

// One line laid out: the layout, a map from byte offsets (within the line)
// to the layout's UTF-8 indexes, and the line's metrics.
struct LineLayout {
    PangoLayout* layout = nullptr;
    std::vector<int> index;  // size = bytes + 1
    int16_t ascent = 0;
    int16_t height = 0;
    ~LineLayout()
    {
        if (layout) g_object_unref(layout);
    }
};

void AddAttributes(PangoAttrList* list, const TextStyle& s, int from, int to, bool colour)
{
    auto add = [&](PangoAttribute* a) {
        a->start_index = guint(from);
        a->end_index = guint(to);
        pango_attr_list_insert(list, a);
    };
    add(pango_attr_font_desc_new(text::Font::Get(RequestOf(s)).Description()));
    if (s.tsFace & 1) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (s.tsFace & 2) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    if (s.tsFace & 4) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (s.tsFace & 32) add(pango_attr_stretch_new(PANGO_STRETCH_CONDENSED));
    if (s.tsFace & 64) add(pango_attr_stretch_new(PANGO_STRETCH_EXPANDED));
    if (colour) add(pango_attr_foreground_new(s.tsColor.red, s.tsColor.green, s.tsColor.blue));
}

int32_t LineEnd(int32_t line, TEHandle te)
{
    return line + 1 < int32_t(te->lineStarts.size()) ? te->lineStarts[size_t(line) + 1] - 1 : int32_t(te->text.size());
}

void Layout(int32_t line, TEHandle te, bool colour, LineLayout& out)
{
    TECalText(te);
    const int32_t from = te->lineStarts[size_t(line)];
    const int32_t to = LineEnd(line, te);
    const auto& table = RomanTable();
    std::string utf8;
    out.index.assign(size_t(to - from) + 1, 0);
    for (int32_t i = from; i < to; ++i) {
        out.index[size_t(i - from)] = int(utf8.size());
        utf8 += table[uint8_t(te->text[size_t(i)])];
    }
    out.index[size_t(to - from)] = int(utf8.size());
    out.layout = pango_layout_new(text::SharedPangoContext());
    pango_layout_set_text(out.layout, utf8.data(), int(utf8.size()));
    PangoAttrList* list = pango_attr_list_new();
    te::LineMetrics m;
    auto note = [&](const TextStyle& s) {
        const te::LineMetrics lm = te::MetricsOf(s);
        m.ascent = std::max(m.ascent, lm.ascent);
        m.height = std::max<int16_t>(m.height, lm.height);
    };
    if (!te->styled) {
        AddAttributes(list, PlainStyle(te), 0, int(utf8.size()), false);
        note(PlainStyle(te));
    } else {
        note(te::StyleAt(te->runs, from));
        auto it = std::upper_bound(te->runs.begin(), te->runs.end(), from,
                                   [](int32_t o, const TEStyleRun& r) { return o < r.start; });
        if (it != te->runs.begin()) --it;
        for (; it != te->runs.end() && it->start < std::max(to, from + 1); ++it) {
            const int32_t a = std::max(it->start, from);
            const int32_t b = std::next(it) == te->runs.end() ? to : std::min(std::next(it)->start, to);
            if (b > a) {
                AddAttributes(list, it->style, out.index[size_t(a - from)], out.index[size_t(b - from)], colour);
                note(it->style);
            }
        }
    }
    pango_layout_set_attributes(out.layout, list);
    pango_attr_list_unref(list);
    if (!te->styled && te->lineHeight > 0) {
        m.height = te->lineHeight;
        m.ascent = te->fontAscent;
    }
    out.ascent = m.ascent;
    out.height = m.height;
}

int16_t LineTop(int32_t line, TEHandle te)
{
    int32_t y = te->destRect.top;
    LineLayout l;
    if (!te->styled) {
        Layout(0, te, false, l);
        return int16_t(std::clamp<int32_t>(y + line * l.height, INT16_MIN, INT16_MAX));
    }
    for (int32_t i = 0; i < line; ++i) {
        LineLayout each;
        Layout(i, te, false, each);
        y += each.height;
    }
    return int16_t(std::clamp<int32_t>(y, INT16_MIN, INT16_MAX));
}

int XOf(const LineLayout& l, int32_t byteInLine)
{
    PangoRectangle strong;
    pango_layout_get_cursor_pos(l.layout, l.index[size_t(byteInLine)], &strong, nullptr);
    return int(std::lround(double(strong.x) / PANGO_SCALE));
}

// Scrolls the destination so the selection's active end shows in the view.
void SelView(TEHandle te)
{
    te->selViewPending = false;
    const QDPoint p = TEGetPoint(te->selEnd, te);
    const int16_t h = TEGetHeight(0, 0, te);
    int dx = 0, dy = 0;
    if (p.h < te->viewRect.left) dx = te->viewRect.left - p.h;
    if (p.h > te->viewRect.right - 1) dx = te->viewRect.right - 1 - p.h;
    if (p.v < te->viewRect.top) dy = te->viewRect.top - p.v;
    if (p.v + h > te->viewRect.bottom) dy = te->viewRect.bottom - (p.v + h);
    te->destRect.left = int16_t(te->destRect.left + dx);
    te->destRect.right = int16_t(std::clamp(te->destRect.right + dx, -32768, 32767));
    te->destRect.top = int16_t(te->destRect.top + dy);
    te->destRect.bottom = int16_t(te->destRect.bottom + dy);
}

} // namespace

namespace te {
LineMetrics MetricsOf(const TextStyle& style)
{
    const text::Font& f = text::Font::Get(RequestOf(style));
    const double ascent = std::ceil(f.Ascender());
    const double height = std::max(std::ceil(f.LineHeight()), ascent + std::ceil(-f.Descender()));
    return {int16_t(ascent), int16_t(height)};
}
} // namespace te

int16_t TEGetHeight(int32_t endLine, int32_t startLine, TEHandle te)
{
    if (!te) return 0;
    TECalText(te);
    const int32_t last = int32_t(te->lineStarts.size()) - 1;
    startLine = std::clamp(startLine, 0, last);
    endLine = std::clamp(endLine, startLine, last);
    int32_t total = 0;
    for (int32_t i = startLine; i <= endLine; ++i) {
        LineLayout l;
        Layout(i, te, false, l);
        total += l.height;
    }
    return int16_t(std::min<int32_t>(total, INT16_MAX));
}

QDPoint TEGetPoint(int32_t offset, TEHandle te)
{
    if (!te) return {0, 0};
    TECalText(te);
    offset = std::clamp(offset, 0, int32_t(te->text.size()));
    auto it = std::upper_bound(te->lineStarts.begin(), te->lineStarts.end(), offset);
    const int32_t line = int32_t(it - te->lineStarts.begin()) - 1;
    LineLayout l;
    Layout(line, te, false, l);
    const int x = te->destRect.left + XOf(l, offset - te->lineStarts[size_t(line)]);
    return {LineTop(line, te), int16_t(std::clamp(x, -32768, 32767))};
}

int32_t TEGetOffset(QDPoint pt, TEHandle te)
{
    if (!te) return 0;
    TECalText(te);
    const int32_t lines = int32_t(te->lineStarts.size());
    int32_t line = 0;
    int32_t y = te->destRect.top;
    for (; line < lines - 1; ++line) {
        LineLayout l;
        Layout(line, te, false, l);
        if (pt.v < y + l.height) break;
        y += l.height;
        if (!te->styled) {  // a plain record's lines are all as tall
            line = std::clamp<int32_t>(l.height > 0 ? (pt.v - te->destRect.top) / l.height : 0, 0, lines - 1);
            break;
        }
    }
    if (pt.v < te->destRect.top) line = 0;
    LineLayout l;
    Layout(line, te, false, l);
    const int32_t from = te->lineStarts[size_t(line)];
    const int32_t count = LineEnd(line, te) - from;
    // The nearest caret place: past the middle of a byte is after it.
    int32_t best = 0;
    int bestDistance = INT32_MAX;
    for (int32_t i = 0; i <= count; ++i) {
        const int d = std::abs(te->destRect.left + XOf(l, i) - pt.h);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return from + best;
}

void TEClick(QDPoint pt, bool extend, TEHandle te)
{
    if (!te) return;
    const int32_t at = TEGetOffset(pt, te);
    int32_t anchor = at;
    if (extend) anchor = at < te->selStart ? te->selEnd : te->selStart;
    TESetSelect(anchor, at, te);
    bool tracked = false;
    while (StillDown()) {
        QDPoint p;
        GetMouse(&p);
        TESetSelect(anchor, TEGetOffset(p, te), te);
        tracked = true;
    }
    if (tracked) {  // the release's own place
        QDPoint p;
        GetMouse(&p);
        TESetSelect(anchor, TEGetOffset(p, te), te);
    }
}

void TEUpdate(const QDRect& rect, TEHandle te)
{
    if (!te) return;
    if (te->selViewPending) SelView(te);
    te->drawCount += 1;
    if (!PortCanDraw()) return;
    GrafPort* port = GetPort();
    cairo_t* cr = port->context->Cairo();
    cairo_save(cr);
    const QDRect& v = te->viewRect;
    const int16_t left = std::max(v.left, rect.left), top = std::max(v.top, rect.top);
    const int16_t right = std::min(v.right, rect.right), bottom = std::min(v.bottom, rect.bottom);
    cairo_rectangle(cr, left, top, std::max(0, right - left), std::max(0, bottom - top));
    cairo_clip(cr);
    ClipCairoToPort(cr, port);
    TECalText(te);
    const auto& palette = appkit::look::GetPalette();
    int32_t y = te->destRect.top;
    for (int32_t line = 0; line < int32_t(te->lineStarts.size()) && y < bottom; ++line) {
        LineLayout l;
        Layout(line, te, true, l);
        const int32_t from = te->lineStarts[size_t(line)];
        const int32_t to = LineEnd(line, te);
        if (y + l.height > top) {
            // The selection's highlight, in an active record; to the view's
            // right edge where it runs on past the line's Return.
            const int32_t a = std::max(te->selStart, from), b = std::min(te->selEnd, to);
            if (te->active && te->selStart != te->selEnd && te->selStart <= to && te->selEnd >= from) {
                const int x0 = te->destRect.left + XOf(l, a - from);
                const int x1 = te->selEnd > to ? right : te->destRect.left + XOf(l, b - from);
                if (x1 > x0) {
                    cairo_set_source_rgba(cr, palette.selection.red, palette.selection.green, palette.selection.blue,
                                          palette.selection.alpha);
                    cairo_rectangle(cr, x0, y, x1 - x0, l.height);
                    cairo_fill(cr);
                }
            }
            const quartz::Color fore = quartz::Color::FromRGB16(port->foreColor.red, port->foreColor.green,
                                                                port->foreColor.blue);
            cairo_set_source_rgb(cr, fore.red, fore.green, fore.blue);
            PangoLayoutIter* iter = pango_layout_get_iter(l.layout);
            const int baseline = PANGO_PIXELS(pango_layout_iter_get_baseline(iter));
            pango_layout_iter_free(iter);
            cairo_move_to(cr, te->destRect.left, y + l.ascent - baseline);
            pango_cairo_update_layout(cr, l.layout);
            pango_cairo_show_layout(cr, l.layout);
            if (te->active && te->caretShown && te->selStart == te->selEnd && te->selStart >= from &&
                te->selStart <= to) {
                const int x = te->destRect.left + XOf(l, te->selStart - from);
                cairo_set_source_rgb(cr, fore.red, fore.green, fore.blue);
                cairo_rectangle(cr, x, y, 1, l.height);
                cairo_fill(cr);
            }
        }
        y += l.height;
    }
    cairo_restore(cr);
}

} // namespace platform::carbon
