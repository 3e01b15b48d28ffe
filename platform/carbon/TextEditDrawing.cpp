// Drawing TextEdit records into the current port: each line's glyphs in
// segments of one style, so that the faces Pango has no attribute for are
// drawn here: outline (the glyph hollow, its edge a pixel wide), shadow (an
// outline thickened down and to the right), underline, and the slant of an
// italic whose family has no italic face.
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/appkit/ControlLook.h"
#include "platform/carbon/Regions.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextEditLayout.h"
#include "platform/quartz/Context.h"

namespace platform::carbon {

namespace {

// Bits of tsFace. ExtraWidthOf tests 8 and 16 as well: the room outline and shadow need around a
// glyph is made when the line is laid out, not while drawing.
constexpr uint8_t kUnderline = 4;
constexpr uint8_t kOutline = 8;
constexpr uint8_t kShadow = 16;

// Leaves the glyphs' outlines as the current path without painting them. A stroke or fill consumes
// the path, so DrawSegment builds it anew before each stroke and before the clearing fill.
void GlyphPath(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs, double dx, double dy)
{
    cairo_move_to(cr, dx, dy);
    pango_cairo_glyph_string_path(cr, font, glyphs);
}

// Glyphs of one style at the origin, on the baseline.
void DrawSegment(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs, double width, const TextStyle& style,
                 const quartz::Color& colour)
{
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
    // Drawn before the slant is applied, so the bar stays level under sheared glyphs. Pango gives
    // the position as a height above the baseline and cairo's y grows downwards: a position of -2
    // puts the bar's top at y = 2.
    if (style.tsFace & kUnderline) {
        PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
        const double position = double(pango_font_metrics_get_underline_position(metrics)) / PANGO_SCALE;
        const double thickness = std::max(1.0, double(pango_font_metrics_get_underline_thickness(metrics)) / PANGO_SCALE);
        pango_font_metrics_unref(metrics);
        cairo_rectangle(cr, 0, -position, width, thickness);
        cairo_fill(cr);
    }
    // Above the baseline y is negative, so the negative term leans the tops to the right: with a
    // shear of 0.2, a point 10 above the baseline moves by 2 and the baseline itself stays put.
    // DrawLineText's cairo_restore undoes it.
    if (text::Font::Get(te::RequestOf(style)).SyntheticOblique()) {
        cairo_matrix_t shear;
        cairo_matrix_init(&shear, 1, 0, -text::kSyntheticObliqueShear, 1, 0, 0);
        cairo_transform(cr, &shear);
    }
    if (!(style.tsFace & (kOutline | kShadow))) {
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_glyph_string(cr, font, glyphs);
        return;
    }
    // The glyphs' edges widened by a pixel, with the glyphs themselves cut
    // out: what lies below (the highlight) shows through them.
    cairo_push_group(cr);
    // A stroke is centred on its path, so a width of 2 puts one pixel outside the edge and one
    // inside, which the clearing below removes. Pushing the group saved the state, so this width
    // and the CLEAR operator end with the pop.
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    GlyphPath(cr, font, glyphs, 0, 0);
    cairo_stroke(cr);
    if (style.tsFace & kShadow) {
        GlyphPath(cr, font, glyphs, 1, 1);
        cairo_stroke(cr);
        GlyphPath(cr, font, glyphs, 1.5, 1.5);
        cairo_stroke(cr);
    }
    // Clears pixels of the group alone; on the port itself this would wipe the background too. It
    // comes after the shadow's strokes because they reach into the hollow.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    GlyphPath(cr, font, glyphs, 0, 0);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Walks Pango's runs and cuts them again wherever the record's style changes. Pango splits by the
// attributes AddAttributes gives it, and those carry neither underline nor colour, so one run can
// cover bytes that must be drawn differently.
void DrawLineText(cairo_t* cr, TEHandle te, const te::LineLayout& l, double left, double baseline,
                  const quartz::Color& fore)
{
    PangoLayoutIter* iter = pango_layout_get_iter(l.layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // A null run stands for the end of a line. In a do loop, continue still evaluates the
        // condition, so the iterator moves on.
        if (!run) continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        double x = left + double(logical.x) / PANGO_SCALE;
        PangoGlyphString* glyphs = run->glyphs;
        // From a glyph back to its byte in the record: log_clusters counts UTF-8 bytes from the
        // item's start, the item's offset makes that an index into the layout, and ByteOfIndex
        // with l.from leads to the record's offset.
        auto styleOf = [&](int glyph) {
            return te::StyleOfByte(te, l.from + l.ByteOfIndex(run->item->offset + glyphs->log_clusters[glyph]));
        };
        // The body moves i to j itself. The first glyph is taken without comparing styles, so a
        // pass consumes at least one.
        for (int i = 0; i < glyphs->num_glyphs;) {
            const TextStyle style = styleOf(i);
            int j = i;
            int width = 0;
            while (j < glyphs->num_glyphs && (j == i || styleOf(j) == style)) width += glyphs->glyphs[j++].geometry.width;
            // Borrows the run's arrays, so there is nothing to free, and it is good only while the
            // layout lives.
            PangoGlyphString segment{};
            segment.num_glyphs = j - i;
            segment.glyphs = glyphs->glyphs + i;
            segment.log_clusters = glyphs->log_clusters + i;
            const quartz::Color colour =
                te->styled ? quartz::Color::FromRGB16(style.tsColor.red, style.tsColor.green, style.tsColor.blue) : fore;
            cairo_save(cr);
            cairo_translate(cr, x, baseline);
            DrawSegment(cr, run->item->analysis.font, &segment, double(width) / PANGO_SCALE, style, colour);
            cairo_restore(cr);
            x += double(width) / PANGO_SCALE;
            i = j;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
}

// Scrolls the destination so the selection's active end shows in the view.
void SelView(TEHandle te)
{
    te->selViewPending = false;
    // p.v is the top of the line, not its baseline, so p.v + h below is the line's bottom.
    const QDPoint p = TEGetPoint(te->selEnd, te);
    const int16_t h = TEGetHeight(te::LineOf(te->selEnd, te), te::LineOf(te->selEnd, te), te);
    int dx = 0, dy = 0;
    if (p.h < te->viewRect.left) dx = te->viewRect.left - p.h;
    // The caret is a pixel wide, so right - 1 is the last column that shows it: with right at 200
    // and p.h at 230, dx is 199 - 230 = -31.
    if (p.h > te->viewRect.right - 1) dx = te->viewRect.right - 1 - p.h;
    if (p.v < te->viewRect.top) dy = te->viewRect.top - p.v;
    if (p.v + h > te->viewRect.bottom) dy = te->viewRect.bottom - (p.v + h);
    te->destRect.left = int16_t(te->destRect.left + dx);
    te->destRect.right = int16_t(std::clamp(te->destRect.right + dx, -32768, 32767));
    te->destRect.top = int16_t(te->destRect.top + dy);
    te->destRect.bottom = int16_t(te->destRect.bottom + dy);
}

} // namespace

void TEUpdate(const QDRect& rect, TEHandle te)
{
    if (!te) return;
    // Must come before anything is placed, as it moves destRect, from which the lines, highlight
    // and caret take their positions. It also runs when the port cannot draw.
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
    const quartz::Color fore = quartz::Color::FromRGB16(port->foreColor.red, port->foreColor.green, port->foreColor.blue);
    int32_t y = te->destRect.top;
    // Lines above the update area are still laid out, for their height alone, since those of a
    // styled record can differ; the loop ends at the first line below the area.
    for (int32_t line = 0; line < int32_t(te->lineStarts.size()) && y < bottom; ++line) {
        te::LineLayout l;
        te::LayoutLine(line, te, l);
        const int32_t from = te->lineStarts[size_t(line)];
        const int32_t to = te::LineEnd(line, te);
        if (y + l.height > top) {
            // The selection's highlight, in an active record; to the view's
            // right edge where it runs on past the line's end.
            const int32_t a = std::max(te->selStart, from), b = std::min(te->selEnd, to);
            const bool wrapped = line + 1 < int32_t(te->lineStarts.size()) && te->lineStarts[size_t(line) + 1] == to;
            // These tests also keep a - from and b - from within the line's index, which XOf does
            // not check. A selection ending just where this line starts passes, but gives x1 == x0
            // and paints nothing.
            if (te->active && te->selStart != te->selEnd && (te->selStart < to || (te->selStart == to && !wrapped)) &&
                te->selEnd >= from) {
                const int x0 = te->destRect.left + te::XOf(l, a - from);
                const int x1 = te->selEnd > to ? right : te->destRect.left + te::XOf(l, b - from);
                if (x1 > x0) {
                    cairo_set_source_rgba(cr, palette.selection.red, palette.selection.green, palette.selection.blue,
                                          palette.selection.alpha);
                    cairo_rectangle(cr, x0, y, x1 - x0, l.height);
                    cairo_fill(cr);
                }
            }
            DrawLineText(cr, te, l, te->destRect.left, y + l.ascent, fore);
            const bool caretHere = te->selStart >= from && (te->selStart < to || (te->selStart == to && !wrapped));
            if (te->active && te->caretShown && te->selStart == te->selEnd && caretHere) {
                const int x = te->destRect.left + te::XOf(l, te->selStart - from);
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
