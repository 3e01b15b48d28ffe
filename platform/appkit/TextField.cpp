/*
 * Implements a text field that lays out its text with Pango, draws it with Cairo and handles
 * selecting and copying by mouse and keyboard. The text is held as UTF-8 and the selection as two
 * byte offsets into it, an anchor that stays and an end that moves; callers see UTF-16 ranges,
 * converted on the way in and out. Mouse hits, word selection and drawing all go through one
 * cached layout, which is rebuilt when its inputs change. While a field editor is set, it receives
 * the mouse events and the field leaves its own text undrawn. The class and its selectors are
 * registered at the end.
 */
#include "platform/appkit/TextField.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/quartz/GraphicsContext.h"
#include "platform/text/FontConfiguration.h"

namespace platform::appkit {

namespace {

// Left and right of the text inside the bounds, as AppKit's cell keeps it.
constexpr double kTextInset = 2;

// AppKit reports arrow keys as private-use characters. These take three bytes in UTF-8, so
// FirstCodePoint needs its three-byte case: EF 9C 82 decodes to F702.
constexpr uint32_t kLeftArrowCharacter = 0xF702;
constexpr uint32_t kRightArrowCharacter = 0xF703;

uint32_t FirstCodePoint(const char* s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    // Null and empty strings give 0, as does a four-byte character, which none of the key tests in
    // this file match.
    if (!p || !*p) return 0;
    if (p[0] < 0x80) return p[0];
    if ((p[0] & 0xE0) == 0xC0 && p[1]) return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    if ((p[0] & 0xF0) == 0xE0 && p[1] && p[2]) return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return 0;
}

// UTF-16 units of the UTF-8 bytes before the offset.
unsigned long Utf16Before(const std::string& s, size_t offset)
{
    // Characters of one to three bytes are one unit, those of four bytes a surrogate pair of two.
    // A one-, a two- and a four-byte character before offset 7 make 1 + 1 + 2 = 4 units. An offset
    // inside a character counts that character whole.
    unsigned long units = 0;
    for (size_t i = 0; i < offset && i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

// The byte offset at a count of UTF-16 units (the end when beyond it).
size_t OffsetOfUtf16(const std::string& s, unsigned long units)
{
    size_t i = 0;
    while (i < s.size() && units > 0) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        const unsigned long u = n == 4 ? 2 : 1;
        // A count that ends in the middle of a surrogate pair stops before its character, so the
        // offset does not split it.
        if (u > units) break;
        units -= u;
        // The limit keeps a character cut off at the end of the string from pushing the offset
        // past it.
        i = std::min(s.size(), i + n);
    }
    return i;
}

size_t NextOffset(const std::string& s, size_t i)
{
    if (i >= s.size()) return s.size();
    // Bytes of the form 10xxxxxx continue a character, so the step ends on the next lead byte.
    // This moves by code points: a base letter and its combining mark take two steps.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

size_t PreviousOffset(const std::string& s, size_t i)
{
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

// UTF-8 to UTF-16 big-endian, as the 'utxt' flavour holds text.
std::string Utf16BigEndian(const std::string& s)
{
    glong n = 0;
    // The conversion returns null for invalid UTF-8, and the result is then empty.
    gunichar2* units = g_utf8_to_utf16(s.data(), glong(s.size()), nullptr, &n, nullptr);
    std::string out;
    if (!units) return out;
    out.reserve(size_t(n) * 2);
    for (glong i = 0; i < n; ++i) {
        // The high byte goes first whatever the machine's byte order: "A" becomes 00 41.
        out.push_back(char(units[i] >> 8));
        out.push_back(char(units[i] & 0xFF));
    }
    g_free(units);
    return out;
}

} // namespace

objc::Ref<TextField> TextField::Make(Rect frame) { return objc::Ref<TextField>::Adopt(new TextField(frame)); }

TextField::TextField(Rect frame) : Control(frame) { Control::SetStringValue(""); }

TextField::~TextField()
{
    if (layout_) g_object_unref(layout_);
}

void TextField::SetStringValue(const std::string& value)
{
    Control::SetStringValue(value);
    utf8_ = value;
    // An editor at work holds its own copy of the text in UTF-16, so it must be given the new
    // value too.
    if (editor_) editor_->SetText(Utf16FromUtf8(value));
    // Layout() compares font, width and the like but not the text, so a new text has to drop the
    // cached layout here or the old one would still be drawn.
    if (layout_) g_object_unref(layout_);
    layout_ = nullptr;
    // The old byte offsets could lie past the end of the new text or inside one of its characters.
    anchor_ = end_ = 0;
    setNeedsDisplay(true);
}

objc::Ref<MutableAttributedString> TextField::attributedStringValue() const
{
    // The attributes are copied because the shared dictionary must not change. The font is added
    // to the copy since the field keeps it apart from attributes_.
    auto attributes = std::make_shared<AttributeDictionary>(*attributes_);
    attributes->Set(NSFontAttributeName, font());
    glong n = 0;
    gunichar2* units = g_utf8_to_utf16(utf8_.data(), glong(utf8_.size()), nullptr, &n, nullptr);
    // Text that cannot be converted gives an empty string. The units are copied before they are
    // freed.
    std::u16string text(units ? reinterpret_cast<const char16_t*>(units) : u"", units ? size_t(n) : 0);
    g_free(units);
    return MutableAttributedString::Make(text, AttributesRef(std::move(attributes)));
}

void TextField::setAttributedStringValue(MutableAttributedString* value)
{
    if (!value) return;
    const std::u16string& text = value->string();
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), glong(text.size()), nullptr,
                                  nullptr, nullptr);
    // UTF-16 with an unpaired surrogate does not convert; the field then gets an empty text.
    const std::string plain = utf8 ? utf8 : "";
    g_free(utf8);
    TextRange range;
    // A field has one set of attributes: those at the first character apply to the whole text, and
    // later runs lose theirs.
    AttributeDictionary attributes = *value->attributesAtIndex(0, &range);
    if (const text::Font* const* f = attributes.GetAs<const text::Font*>(NSFontAttributeName); f && *f) setFont(*f);
    // The control's own font is the one that counts, so a second one is not kept here where it
    // could go stale after setFont.
    attributes.Remove(NSFontAttributeName);
    attributes_ = std::make_shared<const AttributeDictionary>(std::move(attributes));
    SetStringValue(plain);
}

void TextField::setSelectable(bool flag)
{
    selectable_ = flag;
    // DrawText and copy look at the offsets and not at selectable_, so a selection left standing
    // would still be shown and copied.
    if (!flag) anchor_ = end_ = 0;
    setNeedsDisplay(true);
}

void TextField::setBordered(bool flag)
{
    bordered_ = flag;
    setNeedsDisplay(true);
}

void TextField::setBezeled(bool flag)
{
    bezeled_ = flag;
    setNeedsDisplay(true);
}

void TextField::setDrawsBackground(bool flag)
{
    drawsBackground_ = flag;
    setNeedsDisplay(true);
}

void TextField::setBackgroundColor(quartz::Color color)
{
    background_ = color;
    setNeedsDisplay(true);
}

void TextField::setTextColor(quartz::Color color)
{
    textColor_ = color;
    setNeedsDisplay(true);
}

void TextField::setWraps(bool flag)
{
    wraps_ = flag;
    setNeedsDisplay(true);
}

// ---- Selection

Range TextField::selectedRange() const
{
    // A selection made backwards has its end before its anchor, so the two are sorted before the
    // range is formed. Equal offsets give length 0, a caret.
    const size_t from = std::min(anchor_, end_), to = std::max(anchor_, end_);
    const unsigned long start = Utf16Before(utf8_, from);
    return {start, Utf16Before(utf8_, to) - start};
}

void TextField::setSelectedRange(Range range)
{
    const size_t from = OffsetOfUtf16(utf8_, range.location);
    // Limiting the length keeps the sum from wrapping round: location 3 with the largest length
    // gives the largest number, which OffsetOfUtf16 turns into the end of the text.
    const size_t to = OffsetOfUtf16(utf8_, range.location + std::min(range.length, ~0ul - range.location));
    SelectBytes(from, to);
}

void TextField::SelectBytes(size_t anchor, size_t end)
{
    // Offsets past the end are cut to it, but not moved to a character boundary; callers pass
    // offsets that already lie on one.
    anchor_ = std::min(anchor, utf8_.size());
    end_ = std::min(end, utf8_.size());
    setNeedsDisplay(true);
}

void TextField::selectAll(objc::Object*)
{
    if (selectable_) SelectBytes(0, utf8_.size());
}

std::string TextField::SelectedText() const
{
    const size_t from = std::min(anchor_, end_), to = std::max(anchor_, end_);
    return utf8_.substr(from, to - from);
}

void TextField::copy(objc::Object*)
{
    const std::string text = SelectedText();
    // Returning before the scrap is cleared lets a copy with nothing selected leave its earlier
    // contents alone.
    if (text.empty()) return;
    ClearCurrentScrap();
    PutScrapFlavor(kScrapFlavorUnicode, Utf16BigEndian(text));
}

bool TextField::resignFirstResponder()
{
    // The selection is not kept past the focus (a field handing it to its
    // field editor keeps the editor's).
    anchor_ = end_;
    setNeedsDisplay(true);
    return Control::resignFirstResponder();
}

// ---- Layout

Rect TextField::TextRect() const
{
    const Rect b = bounds();
    const bool framed = bordered_ || bezeled_;
    // For bounds of 100 by 20 the text gets x 2 and width 96 without a frame, and x 3, y 1, width
    // 94 and height 18 with one.
    const double inset = kTextInset + (framed ? 1 : 0);
    return quartz::MakeRect(inset, framed ? 1 : 0, std::max(0.0, b.size.width - 2 * inset),
                            std::max(0.0, b.size.height - (framed ? 2 : 0)));
}

PangoLayout* TextField::Layout() const
{
    // The layout is built on first use and kept until one of the compared inputs changes or
    // SetStringValue drops it. Whatever new property affects the layout must join both the
    // comparison and the values stored below. The pointer returned is owned by the field, so
    // callers must not release it.
    const Rect r = TextRect();
    double underline = 0;
    const bool underlined = attributes_->GetNumber(NSUnderlineStyleAttributeName, &underline) && underline != 0;
    if (layout_ && layoutFont_ == font() && layoutAlignment_ == alignment() && layoutWraps_ == wraps_ &&
        layoutWidth_ == r.size.width && layoutUnderline_ == underlined)
        return layout_;
    if (layout_) g_object_unref(layout_);
    layoutFont_ = font(), layoutAlignment_ = alignment(), layoutWraps_ = wraps_, layoutWidth_ = r.size.width;
    layoutUnderline_ = underlined;
    PangoLayout* layout = layout_ = pango_layout_new(text::SharedPangoContext());
    pango_layout_set_font_description(layout, font()->Description());
    if (underlined) {
        PangoAttrList* list = pango_attr_list_new();
        pango_attr_list_insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);
    }
    pango_layout_set_text(layout, utf8_.data(), int(utf8_.size()));
    // Pango measures in units of 1/1024, so a width of 96 becomes 98304. The width of -1 set below
    // for unwrapped text turns wrapping off.
    pango_layout_set_width(layout, int(r.size.width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (!wraps_) {
        // One paragraph per line of the text, each cut at the right edge.
        pango_layout_set_width(layout, -1);
    }
    // Natural and Justified both come out as left alignment.
    const TextAlignment a = alignment();
    pango_layout_set_alignment(layout, a == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                       : a == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_LEFT);
    return layout;
}

double TextField::LayoutOriginX(PangoLayout* layout) const
{
    const Rect r = TextRect();
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double x = r.MinX();
    // Wrapped text is aligned by Pango within the layout's width. Without a width Pango can align
    // lines only against each other, so the whole block is moved here: text 40 wide in a rectangle
    // at 2 with width 96 starts at 30 when centred and at 58 when right-aligned. Text too wide for
    // the field gets a smaller or negative origin and is clipped.
    if (!wraps_) {
        if (alignment() == TextAlignment::Center) x += (r.size.width - w) / 2;
        else if (alignment() == TextAlignment::Right) x += r.size.width - w;
    }
    return x;
}

size_t TextField::OffsetAtPoint(Point local) const
{
    PangoLayout* layout = Layout();
    const Rect r = TextRect();
    const double dx = LayoutOriginX(layout);
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout, int((local.x - dx) * PANGO_SCALE), int((local.y - r.MinY()) * PANGO_SCALE), &index,
                             &trailing);
    size_t offset = size_t(std::max(0, index));
    // Pango returns the byte index of the cluster's start, and in trailing 0 for its leading half
    // or the cluster's length in characters for the other half. A click on the right half of a
    // letter with one combining mark steps over both.
    for (int i = 0; i < trailing; ++i) offset = NextOffset(utf8_, offset);
    return std::min(offset, utf8_.size());
}

// ---- Events

void TextField::mouseDown(Event* event)
{
    // A label neither highlights nor sends its action.
    if (!event || !selectable_ || !isEnabled()) return;
    // A field being edited passes the click to its field editor.
    if (editor_) {
        editor_->TextView::mouseDown(event);  // its own handling: the click was reported already
        return;
    }
    if (Window* w = window(); w && w->FirstResponderView() != this) w->makeFirstResponder(this);
    // The focus may have started editing: the editor places the caret.
    if (editor_) {
        editor_->TextView::mouseDown(event);  // its own handling: the click was reported already
        return;
    }
    // The null view stands for window coordinates, the ones an event's location is given in.
    const size_t at = OffsetAtPoint(convertPointFromView(event->locationInWindow(), nullptr));
    // A drag extends a selection begun by a single click; a word or the
    // whole text stays as chosen.
    selecting_ = event->clickCount() < 2;
    if (event->clickCount() >= 3) {
        SelectBytes(0, utf8_.size());
    } else if (event->clickCount() == 2) {
        // The word round the click: the characters between word boundaries.
        PangoLayout* layout = Layout();
        // Pango keeps one attribute entry per character position, the end included, so the byte
        // offset is first turned into a character index and the results turned back.
        int n = 0;
        const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &n);
        const long chars = g_utf8_strlen(utf8_.data(), long(utf8_.size()));
        long c = g_utf8_pointer_to_offset(utf8_.data(), utf8_.data() + at);
        // This keeps the index inside the attribute array, whose last entry is for the end of the
        // text.
        c = std::min(c, long(n) - 1);
        long start = c, end = c;
        while (start > 0 && !attrs[start].is_word_start) --start;
        while (end < chars && !attrs[end].is_word_end) ++end;
        // In "ab cd" with the click at 4, the start goes back to 3 and the end forward to 5, which
        // selects "cd".
        SelectBytes(size_t(g_utf8_offset_to_pointer(utf8_.data(), start) - utf8_.data()),
                    size_t(g_utf8_offset_to_pointer(utf8_.data(), end) - utf8_.data()));
    } else {
        // With shift held the old anchor stays and just the end moves to the click; otherwise both
        // meet there as a caret.
        const bool extend = event->modifierFlags() & kShiftKeyMask;
        SelectBytes(extend ? anchor_ : at, at);
    }
}

void TextField::mouseDragged(Event* event)
{
    if (editor_) {
        editor_->TextView::mouseDragged(event);
        return;
    }
    // This flag is false after a double or triple click, so small movements of the mouse do not
    // undo the chosen word or text.
    if (!event || !selecting_) return;
    // The anchor stays where the press put it, so dragging to its left yields an end smaller than
    // the anchor.
    SelectBytes(anchor_, OffsetAtPoint(convertPointFromView(event->locationInWindow(), nullptr)));
}

void TextField::mouseUp(Event* event)
{
    if (editor_) {
        editor_->TextView::mouseUp(event);
        return;
    }
    // The release point is taken as a last drag, which covers movement since the latest drag
    // event. It must run before the flag is cleared, or mouseDragged would ignore it.
    if (selecting_ && event) mouseDragged(event);
    selecting_ = false;
}

void TextField::keyDown(Event* event)
{
    if (!event || !selectable_) {
        View::keyDown(event);
        return;
    }
    const unsigned long flags = event->modifierFlags();
    // The fallback to the plain characters applies when the string without modifiers is empty.
    const uint32_t c = FirstCodePoint(event->charactersIgnoringModifiers()[0] ? event->charactersIgnoringModifiers()
                                                                                : event->characters());
    if ((flags & kCommandKeyMask) && (c == 'a' || c == 'A')) {
        selectAll(nullptr);
        return;
    }
    if ((flags & kCommandKeyMask) && (c == 'c' || c == 'C')) {
        copy(nullptr);
        return;
    }
    if (c == kLeftArrowCharacter || c == kRightArrowCharacter) {
        // The step starts from the moving end, not from the selection's near edge. With "abcd"
        // selected from 1 to 3, a plain right arrow puts the caret at 4, and with shift the
        // selection becomes 1 to 4.
        const size_t moved = c == kLeftArrowCharacter ? PreviousOffset(utf8_, end_) : NextOffset(utf8_, end_);
        SelectBytes(flags & kShiftKeyMask ? anchor_ : moved, moved);
        return;
    }
    View::keyDown(event);
}

// ---- Drawing

void TextField::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    const Rect b = bounds();
    const look::Palette& palette = look::GetPalette();
    cairo_save(cr);
    if (drawsBackground_) {
        cairo_set_source_rgba(cr, background_.red, background_.green, background_.blue, background_.alpha);
        cairo_rectangle(cr, 0, 0, b.size.width, b.size.height);
        cairo_fill(cr);
    }
    if (bordered_ || bezeled_)
        look::StrokeRoundedRect(cr, b, 0, isEnabled() ? palette.border : palette.borderDisabled,
                                look::GetMetrics().borderWidth);

    const Rect r = TextRect();
    if (!editor_) DrawText(cr, r);
    // Restoring also lifts the clip set by DrawText, which would otherwise cut the focus ring to
    // the text area.
    cairo_restore(cr);
    const Window* w = window();
    // While the field is edited the window's first responder is the editor and not the field, so
    // that case is tested separately, along with the window being key. A ring type of 1 draws no
    // ring.
    if (focusRingType_ != 1 &&
        (ShowsFocus() || (editor_ && w && w->FirstResponderView() == editor_.get() && w->isKeyWindow()))) {
        // The ring lies outside the rectangle it surrounds; a view draws only
        // inside its bounds, so it surrounds the bounds made smaller by it.
        const double inset = look::GetMetrics().focusRingWidth + look::GetMetrics().focusRingGap;
        look::DrawFocusRing(cr, quartz::MakeRect(inset, inset, std::max(0.0, b.size.width - 2 * inset),
                                                 std::max(0.0, b.size.height - 2 * inset)), 0);
    }
}

void TextField::DrawText(cairo_t* cr, Rect r) const
{
    // The field editor over the text draws it while the field is edited.
    const look::Palette& palette = look::GetPalette();
    // The clip is wider than the text rectangle by the inset on each side, so parts of glyphs that
    // reach slightly past its edges still show. It stays in force until the caller restores the
    // context.
    cairo_rectangle(cr, r.MinX() - kTextInset, r.MinY(), r.size.width + 2 * kTextInset, r.size.height);
    cairo_clip(cr);
    PangoLayout* layout = Layout();
    // A centred or right-aligned origin can be fractional; rounding puts text and selection at the
    // same whole coordinate.
    const double x = std::round(LayoutOriginX(layout));
    // The selection behind the text.
    if (anchor_ != end_) {
        const int from = int(std::min(anchor_, end_)), to = int(std::max(anchor_, end_));
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        const quartz::Color& sel = palette.selection;
        cairo_set_source_rgba(cr, sel.red, sel.green, sel.blue, sel.alpha);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            int* xr = nullptr;
            int n = 0;
            // One line can yield several ranges, since a selection in text of mixed direction need
            // not be contiguous on screen. They come as pairs of start and end in Pango units, in
            // an array that must be freed for each line.
            pango_layout_line_get_x_ranges(line, from, to, &xr, &n);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            for (int i = 0; i < n; ++i)
                cairo_rectangle(cr, x + xr[2 * i] / double(PANGO_SCALE), r.MinY() + logical.y / double(PANGO_SCALE),
                                (xr[2 * i + 1] - xr[2 * i]) / double(PANGO_SCALE), logical.height / double(PANGO_SCALE));
            g_free(xr);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        // The rectangles of all lines are collected into one path and filled together, before the
        // text is drawn so that it stays on top.
        cairo_fill(cr);
    }
    const quartz::Color color = isEnabled() ? textColor_ : palette.textDisabled;
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    // Pango draws the layout with its top left corner at the current point.
    cairo_move_to(cr, x, r.MinY());
    pango_cairo_show_layout(cr, layout);
}

} // namespace platform::appkit

using platform::appkit::TextField;
// The bindings stand outside the namespace, so the using declaration above is what lets them name
// the class. Each string is the selector Objective-C callers send, and a colon in it marks an
// argument.
OX_OBJC_DEFINE_CLASS(TextField, "NSTextField");
OX_OBJC_METHOD(TextField, "isEditable", &TextField::isEditable);
OX_OBJC_METHOD(TextField, "setEditable:", &TextField::setEditable);
OX_OBJC_METHOD(TextField, "isSelectable", &TextField::isSelectable);
OX_OBJC_METHOD(TextField, "setSelectable:", &TextField::setSelectable);
OX_OBJC_METHOD(TextField, "isBordered", &TextField::isBordered);
OX_OBJC_METHOD(TextField, "setBordered:", &TextField::setBordered);
OX_OBJC_METHOD(TextField, "isBezeled", &TextField::isBezeled);
OX_OBJC_METHOD(TextField, "setBezeled:", &TextField::setBezeled);
OX_OBJC_METHOD(TextField, "drawsBackground", &TextField::drawsBackground);
OX_OBJC_METHOD(TextField, "setDrawsBackground:", &TextField::setDrawsBackground);
OX_OBJC_METHOD(TextField, "wraps", &TextField::wraps);
OX_OBJC_METHOD(TextField, "setWraps:", &TextField::setWraps);
OX_OBJC_METHOD(TextField, "delegate", &TextField::delegate);
OX_OBJC_METHOD(TextField, "setDelegate:", &TextField::setDelegate);
// These two actions receive the sender as their argument, which both methods ignore.
OX_OBJC_METHOD(TextField, "selectAll:", &TextField::selectAll);
OX_OBJC_METHOD(TextField, "copy:", &TextField::copy);
OX_OBJC_METHOD(TextField, "setAttributedStringValue:", &TextField::setAttributedStringValue);
