/*
 * Wraps one PangoLayout and remembers the font, text, width and alignment last set, so that a
 * setter given the same value returns without making Pango lay out again. The layout belongs to
 * the font map it was made on; only SetFont() checks the generation and moves it to a new map, so
 * call it before measuring or drawing when the map may have changed. Size(), FirstBaseline() and
 * Draw() then read the same layout, converting from Pango's units of 1/1024 point.
 */
#include "platform/text/TextLayout.h"

#include <cmath>
#include <cstring>

#include "platform/text/FontConfiguration.h"

namespace platform::text {

TextLayout::TextLayout() : layout_(pango_layout_new(SharedPangoContext())), fontGeneration_(FontMapGeneration())
{
    pango_layout_set_auto_dir(layout_, TRUE);
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

// May replace the PangoLayout, so a pointer from Layout() must not be kept across this call. The
// font is remembered by address and read again in Draw(), so it has to outlive its use here.
void TextLayout::SetFont(const Font& font, bool underline)
{
    if (fontGeneration_ != FontMapGeneration()) {
        // The font map was replaced: start over on the new one.
        g_object_unref(layout_);
        layout_ = pango_layout_new(SharedPangoContext());
        pango_layout_set_auto_dir(layout_, TRUE);
        fontGeneration_ = FontMapGeneration();
        font_ = nullptr;
        // The setters skip values equal to the remembered ones. Each member is therefore put back
        // to what a new layout starts with before its old value is set again; otherwise the new
        // layout would stay empty, unwrapped and naturally aligned.
        std::string text = std::move(text_);
        text_.clear();
        SetText(text);
        double width = wrapWidth_;
        wrapWidth_ = -1;
        SetWrapWidth(width);
        Alignment alignment = alignment_;
        alignment_ = Alignment::Natural;
        SetAlignment(alignment);
    }
    if (&font != font_) {
        pango_layout_set_font_description(layout_, font.Description());
        font_ = &font;
    }
    if (underline != underline_) {
        underline_ = underline;
        if (underline) {
            PangoAttrList* attributes = pango_attr_list_new();
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            pango_layout_set_attributes(layout_, attributes);
            pango_attr_list_unref(attributes);
        } else {
            pango_layout_set_attributes(layout_, nullptr);
        }
    }
}

void TextLayout::SetText(const char* utf8, size_t length)
{
    // When both texts are empty, the pointer is not read.
    if (length == text_.size() && (length == 0 || text_.compare(0, length, utf8, length) == 0)) return;
    // The caller's bytes are kept as given, not the repaired form, so setting the same malformed
    // text again is still recognised as unchanged.
    text_.assign(utf8, length);
    const char* end;
    if (g_utf8_validate(utf8, gssize(length), &end) && std::memchr(utf8, 0, length) == nullptr) {
        pango_layout_set_text(layout_, utf8, int(length));
        return;
    }
    // Pango takes valid UTF-8 without zero bytes only: those and malformed
    // bytes become U+FFFD.
    std::string clean;
    // Each zero byte grows to three, so "a", zero, "b" becomes five bytes. Byte positions in the
    // PangoLayout then differ from those in the caller's text.
    clean.reserve(length + 8);
    for (size_t i = 0; i < length; ++i) {
        if (utf8[i] == 0)
            clean += "\xEF\xBF\xBD";
        else
            clean += utf8[i];
    }
    gchar* valid = g_utf8_make_valid(clean.data(), gssize(clean.size()));
    // No zero byte is left at this point, so strlen() finds the true end.
    pango_layout_set_text(layout_, valid, int(std::strlen(valid)));
    g_free(valid);
}

void TextLayout::SetWrapWidth(double width)
{
    // Written as a negated test so that NaN fails it too; NaN, infinity, 0 and negative widths all
    // become -1, which Pango reads as no wrapping.
    if (!(width > 0) || !std::isfinite(width)) width = -1;
    if (width == wrapWidth_) return;
    wrapWidth_ = width;
    // The cap keeps the product within int: 1e6 times 1024 is about 1.02e9, below 2^31. A width of
    // 100.5 becomes 102912.
    pango_layout_set_width(layout_, width > 0 ? int(std::min(width, 1e6) * PANGO_SCALE) : -1);
    // A word too long for a line of its own is broken between characters.
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
}

void TextLayout::SetAlignment(Alignment alignment)
{
    if (alignment == alignment_) return;
    alignment_ = alignment;
    // With automatic direction Pango swaps the meaning of left and right for a right-to-left
    // paragraph, so Natural puts Hebrew on the right although it passes PANGO_ALIGN_LEFT. Turning
    // it off keeps an explicit side where it was asked for.
    pango_layout_set_auto_dir(layout_, alignment == Alignment::Natural);
    pango_layout_set_alignment(layout_, alignment == Alignment::Centre  ? PANGO_ALIGN_CENTER
                                        : alignment == Alignment::Right ? PANGO_ALIGN_RIGHT
                                                                        : PANGO_ALIGN_LEFT);
}

quartz::Size TextLayout::Size() const
{
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    // Without a wrap width the logical rectangle may start left of 0 (a
    // negative bearing): the width is the extent from the origin.
    return {double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
}

double TextLayout::FirstBaseline() const { return double(pango_layout_get_baseline(layout_)) / PANGO_SCALE; }

void TextLayout::Draw(quartz::Context& context, bool flipped, const quartz::Rect& rect, const quartz::Color& color,
                      bool clip) const
{
    cairo_t* cr = context.Cairo();
    cairo_save(cr);
    cairo_path_t* path = cairo_has_current_point(cr) ? cairo_copy_path(cr) : nullptr;
    cairo_new_path(cr);
    quartz::Rect r = quartz::StandardizeRect(rect);
    // Into a space with y growing downwards and the origin at the text's top-left.
    if (flipped) {
        cairo_translate(cr, r.origin.x, r.origin.y);
    } else {
        // For a rectangle from y 10 to 30, the origin moves to 30 and the flip makes y grow
        // downwards, so a point 5 below the top lands at 25.
        cairo_translate(cr, r.origin.x, r.MaxY());
        cairo_scale(cr, 1, -1);
    }
    if (clip) {
        cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
        cairo_clip(cr);
    }
    context.SetCairoSource(color);
    if (!font_ || !font_->SyntheticOblique()) {
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout_);
    } else {
        // Each line slanted about its own baseline.
        PangoLayoutIter* iter = pango_layout_get_iter(layout_);
        do {
            // The line's x carries its alignment offset, and the baseline is measured from the top
            // of the layout.
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            double x = double(logical.x) / PANGO_SCALE;
            double baseline = double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
            cairo_save(cr);
            cairo_matrix_t shear;
            // With y growing downwards, points above the baseline have negative y, and the
            // negative factor moves them right: at a shear of tan(14°), a point 10 above moves by
            // about 2.5.
            cairo_matrix_init(&shear, 1, 0, -kSyntheticObliqueShear, 1, 0, 0);
            // Translating before shearing puts the fixed line of the shear on this baseline; the
            // other way round, lower lines would drift sideways.
            cairo_translate(cr, x, baseline);
            cairo_transform(cr, &shear);
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
            cairo_restore(cr);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
    cairo_new_path(cr);
    if (path) {
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
    cairo_restore(cr);
}

} // namespace platform::text
