/*
 * Turns styled UTF-16 text into Pango layouts and answers line breaking, measuring, drawing, hit
 * testing and cursor movement from them. A layout borrows the caller's text and styles, and its
 * runs together cover exactly its text range. Queries usually pass ValidRange, pick a line with
 * LineStartOf and LineEndOf, and get it shaped by LineLayout. Each layout caches one shaped line,
 * so a reference from LineLayout describes only the range requested last. A change to text, runs,
 * controls or tabs calls Changed to invalidate that cache; soft breaks do not, because the line's
 * bounds are part of the cache key.
 */
#include "platform/atsui/TextLayouts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/atsui/Fonts.h"
#include "platform/atsui/Styles.h"
#include "platform/text/FontConfiguration.h"

namespace platform::atsui {

namespace {

// Returns a reference so that the setter and the getter share one process-wide slot, null until a
// port is set.
cairo_t*& ThePort()
{
    static cairo_t* port = nullptr;
    return port;
}

bool IsTerminator(UniChar c) { return c == 0x0D || c == 0x0A; }

UniCharArrayOffset TextEnd(ATSUTextLayout l) { return l->offset + l->length; }

// LineLayout compares this number with the one stored in its cache, so raising it forces the next
// request to shape the text again.
void Changed(ATSUTextLayout l) { ++l->version; }

// UTF-16 to UTF-8, with the UTF-8 byte of every unit (and of the end); the
// second unit of a pair maps to the byte after its character, unpaired
// surrogates become U+FFFD.
void ToUTF8(const UniChar* units, size_t count, std::string& out, std::vector<int>& byteAt)
{
    out.clear();
    byteAt.assign(count + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        byteAt[i] = static_cast<int>(out.size());
        uint32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // Each half carries 10 bits. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, written as the four bytes F0 9F 98 80.
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
            // With "a", that pair and "b", byteAt becomes 0, 1, 5, 5, 6: the second half shares
            // its byte with the unit that follows.
            byteAt[++i] = static_cast<int>(out.size());
            continue;
        }
        if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
        if (u == 0) u = 0x20;  // Pango stops at NUL
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    // The extra last entry lets callers look up the end of the text like any other offset.
    byteAt[count] = static_cast<int>(out.size());
}

// The unit offset (relative) of a UTF-8 byte index.
UniCharCount UnitOfByte(const std::vector<int>& byteAt, int byte)
{
    // byteAt never decreases, which the binary search needs. Of several units with the same byte
    // the first is returned: for "ab" and a carriage return the entries are 0, 1, 2, 2, and byte 2
    // gives unit 2, the place before the terminator.
    auto it = std::lower_bound(byteAt.begin(), byteAt.end(), byte);
    return static_cast<UniCharCount>(it - byteAt.begin());
}

PangoFontDescription* DescriptionOf(ATSUStyle style)
{
    // The caller owns the returned description and must free it.
    const FontFace* face = FontByID(StyleFont(style));
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, face ? face->family.c_str() : "DejaVu Sans");
    // Bold and italic come from either the font's own face or the QuickDraw attribute. Setting
    // both on a bold face still asks for plain bold, not for something heavier.
    bool bold = (face && face->bold) || StyleBool(style, kATSUQDBoldfaceTag);
    bool italic = (face && face->italic) || StyleBool(style, kATSUQDItalicTag);
    pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    if (StyleBool(style, kATSUQDCondensedTag)) pango_font_description_set_stretch(d, PANGO_STRETCH_CONDENSED);
    // Set after condensed, so extended wins when a style has both.
    if (StyleBool(style, kATSUQDExtendedTag)) pango_font_description_set_stretch(d, PANGO_STRETCH_EXPANDED);
    Fixed size = StyleSize(style);
    // A size of zero or less falls back to 12, so Pango is never asked for an empty or negative
    // size.
    if (size <= 0) size = FixedFromInt(12);
    // An absolute size is in device units and is not scaled by the font map's resolution: 12.0
    // becomes 12 * 1024 = 12288 Pango units.
    pango_font_description_set_absolute_size(d, DoubleFromFixed(size) * PANGO_SCALE);
    if (style && !style->variations.empty() && face) {
        std::string v;
        for (auto& [axis, value] : style->variations) {
            // The axis number is unpacked into its four characters, highest byte first. An axis
            // 0x77676874 with the value 700 yields "wght=700.000000", and several axes are joined
            // by commas.
            char tag[5] = {static_cast<char>(axis >> 24), static_cast<char>(axis >> 16), static_cast<char>(axis >> 8),
                           static_cast<char>(axis), 0};
            if (!v.empty()) v += ",";
            v += tag;
            v += "=" + std::to_string(DoubleFromFixed(value));
        }
        pango_font_description_set_variations(d, v.c_str());
    }
    return d;
}

// Lays out [start, end) as one line (a trailing terminator is left out),
// reusing the layout's cached line when nothing changed.
OpaqueLayout::Cached& LineLayout(ATSUTextLayout l, UniCharArrayOffset start, UniCharArrayOffset end)
{
    auto& c = l->cache;
    // All four conditions are needed: the same bounds with a newer version mean that text, runs,
    // controls or tabs may have changed. On a hit the byte map is still valid as well.
    if (c.layout && c.version == l->version && c.start == start && c.end == end) return c;
    // The PangoLayout is created once and then refilled for every range; ATSUDisposeTextLayout
    // releases it.
    if (!c.layout) c.layout = pango_layout_new(text::SharedPangoContext());
    c.version = l->version;
    c.start = start;
    c.end = end;
    // All terminators at the end of the range are left out, not just one. Those inside it stay,
    // and single paragraph mode below keeps them from starting new lines.
    UniCharArrayOffset shown = end;
    while (shown > start && IsTerminator(l->text[shown - 1])) --shown;
    std::string utf8;
    ToUTF8(l->text + start, shown - start, utf8, c.byteAt);
    // The units left out map to the end of the shown text, so offsets up to end remain valid
    // indices. For "ab" and a carriage return the map 0, 1, 2 grows to 0, 1, 2, 2.
    c.byteAt.resize(end - start + 1, c.byteAt.back());
    PangoAttrList* attrs = pango_attr_list_new();
    UniCharArrayOffset runStart = l->offset;
    bool first = true;
    for (const LayoutRun& run : l->runs) {
        UniCharArrayOffset runEnd = runStart + run.length;
        UniCharArrayOffset a = std::max(runStart, start), b = std::min(runEnd, shown);
        // Runs outside the shown part are skipped. When nothing is shown, the first run with a
        // style still supplies a font, so that an empty line has a height.
        if ((a < b || (first && shown == start)) && run.style) {
            // Pango attributes count in UTF-8 bytes of the shown text, so run bounds are made
            // relative to start and translated through the byte map.
            unsigned ba = static_cast<unsigned>(c.byteAt[a - start]);
            unsigned bb = a < b ? static_cast<unsigned>(c.byteAt[b - start]) : G_MAXUINT;
            PangoFontDescription* d = DescriptionOf(run.style);
            // The first run's font also becomes the layout's base font, which covers whatever no
            // attribute reaches.
            if (first) pango_layout_set_font_description(c.layout, d);
            first = false;
            PangoAttribute* font = pango_attr_font_desc_new(d);
            font->start_index = ba;
            font->end_index = bb;
            // The list takes ownership of each inserted attribute. The attribute made its own copy
            // of the description, so d can be freed right after.
            pango_attr_list_insert(attrs, font);
            pango_font_description_free(d);
            if (StyleBool(run.style, kATSUQDUnderlineTag)) {
                PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
                u->start_index = ba;
                u->end_index = bb;
                pango_attr_list_insert(attrs, u);
            }
            RGBColor color = StyleColor(run.style);
            PangoAttribute* fg = pango_attr_foreground_new(color.red, color.green, color.blue);
            fg->start_index = ba;
            fg->end_index = bb;
            pango_attr_list_insert(attrs, fg);
        }
        runStart = runEnd;
    }
    // Without transient font matching Pango must not borrow glyphs from other fonts; characters
    // the style's font lacks then show as missing.
    if (!l->transientFontMatching) pango_attr_list_insert(attrs, pango_attr_fallback_new(FALSE));
    pango_layout_set_text(c.layout, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_set_attributes(c.layout, attrs);
    // The layout holds its own reference to the list, so ours is dropped here.
    pango_attr_list_unref(attrs);
    // The layout is reused, so width and tabs are set on every rebuild, also when they are at
    // their defaults. No width means no wrapping: the range stays on one line.
    pango_layout_set_width(c.layout, -1);
    pango_layout_set_single_paragraph_mode(c.layout, TRUE);
    if (!l->tabs.empty()) {
        // FALSE declares the positions to be in Pango units, which is why each one is multiplied
        // by PANGO_SCALE below.
        PangoTabArray* tabs = pango_tab_array_new(static_cast<int>(l->tabs.size()), FALSE);
        for (size_t i = 0; i < l->tabs.size(); ++i)
            pango_tab_array_set_tab(tabs, static_cast<int>(i), PANGO_TAB_LEFT,
                                    static_cast<int>(DoubleFromFixed(l->tabs[i].tabPosition) * PANGO_SCALE));
        pango_layout_set_tabs(c.layout, tabs);
        pango_tab_array_free(tabs);
    } else {
        pango_layout_set_tabs(c.layout, nullptr);
    }
    return c;
}

UniCharArrayOffset LineStartOf(ATSUTextLayout l, UniCharArrayOffset offset)
{
    // A soft break belongs to the line it starts. With breaks at 12 and 22, offset 11 lies on the
    // first line, offset 12 on the line from 12, and offset 25 on the line from 22.
    auto it = std::upper_bound(l->softBreaks.begin(), l->softBreaks.end(), offset);
    return it == l->softBreaks.begin() ? l->offset : *(it - 1);
}

UniCharArrayOffset LineEndOf(ATSUTextLayout l, UniCharArrayOffset lineStart)
{
    // Expects the start of a line. With breaks at 12 and 22, a line start of 12 gives 22, and 22
    // gives the end of the text.
    auto it = std::upper_bound(l->softBreaks.begin(), l->softBreaks.end(), lineStart);
    return it == l->softBreaks.end() ? TextEnd(l) : *it;
}

// Reads a line's control, or the layout's if the line has none. An unset control overwrites value
// with zeros, so the fallback has to be returned explicitly instead of being left in place.
template <typename T>
T ControlOr(ATSUTextLayout l, UniCharArrayOffset lineStart, ATSUAttributeTag tag, T fallback)
{
    T value = fallback;
    if (ATSUGetLineControl(l, lineStart, tag, sizeof value, &value, nullptr) == kATSUNotSetErr) return fallback;
    return value;
}

// Where flush puts the line that starts at lineStart: the share of the
// room left on the line, trailing white space not counted.
double FlushShift(ATSUTextLayout l, UniCharArrayOffset lineStart, UniCharArrayOffset lineEnd)
{
    Fract flush = ControlOr<Fract>(l, lineStart, kATSULineFlushFactorTag, 0);
    Fixed width = ControlOr<Fixed>(l, lineStart, kATSULineWidthTag, 0);
    // Without flush or without a positive width there is nothing to distribute, and the line need
    // not be shaped.
    if (flush == 0 || width <= 0) return 0;
    UniCharArrayOffset visible = lineEnd;
    while (visible > lineStart && (IsTerminator(l->text[visible - 1]) || l->text[visible - 1] == 0x20 ||
                                   l->text[visible - 1] == 0x09))
        --visible;
    auto& c = LineLayout(l, lineStart, lineEnd);
    PangoRectangle logical;
    int x = 0;
    pango_layout_index_to_line_x(c.layout, c.byteAt[visible - lineStart], FALSE, nullptr, &x);
    pango_layout_get_extents(c.layout, nullptr, &logical);
    double room = DoubleFromFixed(width) - static_cast<double>(x) / PANGO_SCALE;
    return room > 0 ? room * (static_cast<double>(flush) / kFractOne) : 0;
}

void Metrics(OpaqueLayout::Cached& c, double& ascent, double& descent)
{
    PangoRectangle logical;
    pango_layout_get_extents(c.layout, nullptr, &logical);
    // Pango measures the baseline from the top of the layout, so that distance is the ascent and
    // the rest of the logical height is the descent.
    ascent = static_cast<double>(pango_layout_get_baseline(c.layout)) / PANGO_SCALE;
    descent = static_cast<double>(logical.height) / PANGO_SCALE - ascent;
}

bool ValidRange(ATSUTextLayout l, UniCharArrayOffset& start, UniCharCount& length)
{
    // Both arguments are changed in place: the special start value becomes the real offset, and
    // the length is cut to fit. For text from 10 to 30, start 25 with length 50 becomes length 5.
    if (start == static_cast<UniCharArrayOffset>(kATSUFromTextBeginning)) start = l->offset;
    if (start < l->offset || start > TextEnd(l)) return false;
    // The last test catches a sum that wrapped around, which would otherwise look like a small,
    // valid end.
    if (length == kATSUToTextEnd || start + length > TextEnd(l) || start + length < start) length = TextEnd(l) - start;
    return true;
}

std::vector<PangoLogAttr> LogAttrs(ATSUTextLayout l, std::vector<int>& byteAt, std::string& utf8)
{
    ToUTF8(l->text + l->offset, l->length, utf8, byteAt);
    glong chars = g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.size()));
    // Pango wants one entry per character plus one for the position after the last, so empty text
    // still has one entry.
    std::vector<PangoLogAttr> attrs(static_cast<size_t>(chars) + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1, pango_language_get_default(), attrs.data(),
                        static_cast<int>(attrs.size()));
    return attrs;
}

} // namespace

void HighlightRegion::Offset(int dh, int dv)
{
    // Moves the rectangles in place by whole pixels; an empty region stays empty.
    for (auto& r : rects) {
        r.left += dh;
        r.right += dh;
        r.top += dv;
        r.bottom += dv;
    }
}

// The rectangles are only appended, so they can overlap or repeat. Code that paints them one by
// one with an inverting operation would have to allow for that.
void HighlightRegion::Unite(const HighlightRegion& other) { rects.insert(rects.end(), other.rects.begin(), other.rects.end()); }

HighlightRect HighlightRegion::Bounds() const
{
    // An empty region gives a default rectangle, since front() must not be called without
    // elements.
    if (rects.empty()) return {};
    HighlightRect b = rects.front();
    for (auto& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

// Only the pointer is kept, without a cairo reference. The context has to outlive its time as the
// port, or the port must be set to null first.
void SetCurrentPort(cairo_t* port) { ThePort() = port; }
cairo_t* CurrentPort() { return ThePort(); }

OSStatus ATSUCreateTextLayoutWithTextPtr(const UniChar* text, UniCharArrayOffset offset, UniCharCount length,
                                         UniCharCount total, ItemCount runCount, const UniCharCount* runLengths,
                                         const ATSUStyle* styles, ATSUTextLayout* layout)
{
    // The text is not copied, so the buffer must stay valid while the layout uses it, or be
    // replaced through ATSUTextMoved or ATSUSetTextPointerLocation.
    if (!layout || !text || offset + length > total || (runCount && (!runLengths || !styles))) return paramErr;
    auto* l = new OpaqueLayout;
    l->text = text;
    l->offset = offset;
    l->length = length;
    l->total = total;
    UniCharCount covered = 0;
    for (ItemCount i = 0; i < runCount; ++i) {
        // A run gets no more than is left uncovered. For length 10, run lengths 4 and 20 become 4
        // and 6; a run after that would become 0.
        UniCharCount n = runLengths[i] == kATSUToTextEnd ? length - covered : std::min(runLengths[i], length - covered);
        l->runs.push_back({n, styles[i]});
        covered += n;
    }
    // At least one run is required, because the last run is extended next and later code takes its
    // style from the runs.
    if (l->runs.empty()) {
        delete l;
        return kATSUNoStyleRunsAssignedErr;
    }
    // Text beyond the given runs joins the last one, so the run lengths add up to the length of
    // the text. The run searches and the editing calls below depend on this.
    l->runs.back().length += length - covered;
    *layout = l;
    return noErr;
}

OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout source, ATSUTextLayout* layout)
{
    if (!source) return kATSUInvalidTextLayoutErr;
    if (!layout) return paramErr;
    auto* l = new OpaqueLayout(*source);
    // The copy must not share the source's PangoLayout, which would otherwise be changed by both
    // and released twice. Text and styles remain shared, as they are borrowed pointers.
    l->cache = {};
    *layout = l;
    return noErr;
}

OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout)
{
    if (!layout) return kATSUInvalidTextLayoutErr;
    // The shaped line is the only resource released besides the layout itself; text and styles
    // stay with the caller.
    if (layout->cache.layout) g_object_unref(layout->cache.layout);
    delete layout;
    return noErr;
}

OSStatus ATSUSetTextPointerLocation(ATSUTextLayout l, const UniChar* text, UniCharArrayOffset offset,
                                    UniCharCount length, UniCharCount total)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!text || offset + length > total) return paramErr;
    // The style of the first run is carried over to the whole new text. Other run styles are lost
    // and have to be set again.
    ATSUStyle first = l->runs.empty() ? nullptr : l->runs.front().style;
    l->text = text;
    l->offset = offset;
    l->length = length;
    l->total = total;
    l->runs.assign(1, {length, first});
    // Soft breaks and line controls are keyed by offsets into the old text, so they go. Layout
    // controls and tabs do not depend on offsets and stay.
    l->softBreaks.clear();
    l->lineControls.clear();
    Changed(l);
    return noErr;
}

OSStatus ATSUGetTextLocation(ATSUTextLayout l, const UniChar** text, UniCharArrayOffset* offset, UniCharCount* length)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (text) *text = l->text;
    if (offset) *offset = l->offset;
    if (length) *length = l->length;
    return noErr;
}

OSStatus ATSUTextInserted(ATSUTextLayout l, UniCharArrayOffset offset, UniCharCount count)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (offset < l->offset || offset > TextEnd(l)) return kATSUInvalidTextRangeErr;
    // Only the bookkeeping is adjusted here. The buffer must hold the new text before the next
    // query shapes it, and if it has moved, ATSUTextMoved has to be called too.
    UniCharArrayOffset runStart = l->offset;
    for (size_t i = 0; i < l->runs.size(); ++i) {
        UniCharArrayOffset runEnd = runStart + l->runs[i].length;
        // The run that holds the offset grows; at a boundary, the run before it.
        if (offset < runEnd || (offset == runEnd && (offset > runStart || i + 1 == l->runs.size())) ||
            i + 1 == l->runs.size()) {
            if (offset == runStart && offset > l->offset && i > 0) --i;
            // With runs of 4 and 6 units, inserting 3 at offset 4 gives 7 and 6: text added at a
            // boundary takes the style before it. At the very start of the text the first run
            // grows.
            l->runs[i].length += count;
            break;
        }
        runStart = runEnd;
    }
    l->length += count;
    l->total += count;
    // A break at the insertion point stays, so the new text starts that line. Inserting 3 units at
    // 5 moves a break at 8 to 11 and leaves one at 5 alone.
    for (auto& b : l->softBreaks)
        if (b > offset) b += count;
    // The keys of a map cannot be changed in place, so it is rebuilt. Line controls follow the
    // same rule as the breaks, which keeps them attached to their lines.
    std::map<UniCharArrayOffset, std::map<ATSUAttributeTag, std::vector<uint8_t>>> moved;
    for (auto& [start, controls] : l->lineControls) moved[start > offset ? start + count : start] = controls;
    l->lineControls = std::move(moved);
    Changed(l);
    return noErr;
}

OSStatus ATSUTextDeleted(ATSUTextLayout l, UniCharArrayOffset offset, UniCharCount count)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (offset < l->offset || offset > TextEnd(l)) return kATSUInvalidTextRangeErr;
    // A count reaching past the text is cut to what is there, which also keeps the sums below from
    // overflowing.
    count = std::min(count, TextEnd(l) - offset);
    UniCharArrayOffset end = offset + count;
    UniCharArrayOffset runStart = l->offset;
    for (auto& run : l->runs) {
        UniCharArrayOffset runEnd = runStart + run.length;
        UniCharArrayOffset a = std::max(runStart, offset), b = std::min(runEnd, end);
        UniCharCount cut = a < b ? b - a : 0;
        // runStart moves on by the length before the cut, because offset and end are positions in
        // the old text. With runs of 4 and 6, deleting 3 at offset 3 cuts 1 and 2 units and leaves
        // 3 and 4.
        runStart = runEnd;
        run.length -= cut;
    }
    if (l->runs.size() > 1) {
        // Remembered before empty runs are removed, so that a text deleted completely keeps one
        // empty run whose style applies to what is inserted next.
        ATSUStyle keep = l->runs.front().style;
        std::erase_if(l->runs, [](const LayoutRun& r) { return r.length == 0; });
        if (l->runs.empty()) l->runs.push_back({0, keep});
        // Neighbours left with the same style become one run.
        std::vector<LayoutRun> merged;
        for (const LayoutRun& r : l->runs) {
            if (!merged.empty() && merged.back().style == r.style)
                merged.back().length += r.length;
            else
                merged.push_back(r);
        }
        l->runs = std::move(merged);
    }
    l->length -= count;
    l->total -= count;
    std::vector<UniCharArrayOffset> breaks;
    for (auto b : l->softBreaks) {
        // Deleting 3 units at 5 turns the breaks 5, 7, 8, 12 into 5 and 9: those after the start
        // and up to the end of the deleted part vanish, later ones move back. Line controls are
        // treated alike below.
        if (b > offset && b <= end) continue;
        breaks.push_back(b > end ? b - count : b);
    }
    l->softBreaks = std::move(breaks);
    std::map<UniCharArrayOffset, std::map<ATSUAttributeTag, std::vector<uint8_t>>> moved;
    for (auto& [start, controls] : l->lineControls) {
        if (start > offset && start <= end) continue;
        moved[start > end ? start - count : start] = controls;
    }
    l->lineControls = std::move(moved);
    Changed(l);
    return noErr;
}

OSStatus ATSUTextMoved(ATSUTextLayout l, const UniChar* text)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!text) return paramErr;
    l->text = text;
    // The new buffer is expected to hold text of the same extent, as offsets, runs and breaks are
    // kept. The cached line is dropped because it was shaped from the old buffer.
    Changed(l);
    return noErr;
}

OSStatus ATSUSetRunStyle(ATSUTextLayout l, ATSUStyle style, UniCharArrayOffset start, UniCharCount length)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!style) return kATSUInvalidStyleErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    if (l->length == 0) {
        // Empty text has no units to style, but the style is kept in one empty run, which gives
        // the caret height and the next insertion its style.
        l->runs.assign(1, {0, style});
        Changed(l);
        return noErr;
    }
    if (length == 0) return noErr;
    UniCharArrayOffset end = start + length;
    std::vector<LayoutRun> runs;
    UniCharArrayOffset runStart = l->offset;
    bool placed = false;
    for (const LayoutRun& run : l->runs) {
        UniCharArrayOffset runEnd = runStart + run.length;
        // Each old run contributes what lies before the range and what lies after it; the new run
        // is put in between. Styling 3 to 7 inside one run of 10 gives lengths 3, 4 and 3.
        if (runStart < start) runs.push_back({std::min(runEnd, start) - runStart, run.style});
        // placed makes sure that a range spanning several old runs is inserted only once, at the
        // first run that reaches past its start.
        if (!placed && runEnd > start) {
            runs.push_back({length, style});
            placed = true;
        }
        if (runEnd > end) runs.push_back({runEnd - std::max(runStart, end), run.style});
        runStart = runEnd;
    }
    std::erase_if(runs, [](const LayoutRun& r) { return r.length == 0; });
    // The pieces add up to the old total, so the runs still cover the text exactly. Neighbours
    // with the same style are not joined here.
    l->runs = std::move(runs);
    Changed(l);
    return noErr;
}

OSStatus ATSUGetRunStyle(ATSUTextLayout l, UniCharArrayOffset offset, ATSUStyle* style, UniCharArrayOffset* runStart,
                         UniCharCount* runLength)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (offset < l->offset || offset > TextEnd(l)) return kATSUInvalidTextRangeErr;
    UniCharArrayOffset start = l->offset;
    for (size_t i = 0; i < l->runs.size(); ++i) {
        UniCharArrayOffset end = start + l->runs[i].length;
        // At a boundary the run that starts there is reported, whereas inserted text joins the run
        // before. The last run also answers for the end of the text and for empty text.
        if (offset < end || i + 1 == l->runs.size()) {
            if (style) *style = l->runs[i].style;
            if (runStart) *runStart = start;
            if (runLength) *runLength = l->runs[i].length;
            return noErr;
        }
        start = end;
    }
    return kATSUNoStyleRunsAssignedErr;
}

static OSStatus SetControls(std::map<ATSUAttributeTag, std::vector<uint8_t>>& into, ItemCount count,
                            const ATSUAttributeTag* tags, const size_t* sizes, const void* const* values)
{
    if (count && (!tags || !sizes || !values)) return paramErr;
    // All values are checked before the first is stored, so a refused call changes no control.
    // Sizes from 1 to 1024 bytes are accepted whatever the tag, since nothing here knows the
    // proper size of each control.
    for (ItemCount i = 0; i < count; ++i)
        if (!values[i] || sizes[i] == 0 || sizes[i] > 1024) return kATSUInvalidAttributeSizeErr;
    for (ItemCount i = 0; i < count; ++i) {
        const auto* bytes = static_cast<const uint8_t*>(values[i]);
        into[tags[i]].assign(bytes, bytes + sizes[i]);
    }
    return noErr;
}

static OSStatus GetControl(const std::map<ATSUAttributeTag, std::vector<uint8_t>>& from, ATSUAttributeTag tag,
                           size_t size, void* value, size_t* actualSize)
{
    auto found = from.find(tag);
    if (found == from.end()) {
        // An unset control clears the whole buffer, so it must really be size bytes long.
        // ATSUDrawText relies on this to get a null context.
        if (value) std::memset(value, 0, size);
        if (actualSize) *actualSize = tag == kATSUCGContextTag ? sizeof(void*) : 4;
        return kATSUNotSetErr;
    }
    if (actualSize) *actualSize = found->second.size();
    // Copies the shorter of the two lengths; bytes of the buffer beyond a shorter stored value
    // keep what they had.
    if (value) std::memcpy(value, found->second.data(), std::min(size, found->second.size()));
    return noErr;
}

OSStatus ATSUSetLayoutControls(ATSUTextLayout l, ItemCount count, const ATSUAttributeTag* tags, const size_t* sizes,
                               const void* const* values)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    OSStatus status = SetControls(l->controls, count, tags, sizes, values);
    Changed(l);
    return status;
}

OSStatus ATSUGetLayoutControl(ATSUTextLayout l, ATSUAttributeTag tag, size_t size, void* value, size_t* actualSize)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    return GetControl(l->controls, tag, size, value, actualSize);
}

OSStatus ATSUCopyLayoutControls(ATSUTextLayout source, ATSUTextLayout target)
{
    if (!source || !target) return kATSUInvalidTextLayoutErr;
    // The target's layout controls are replaced, not merged. Line controls stay as they are on
    // both sides and still take precedence in the target.
    target->controls = source->controls;
    Changed(target);
    return noErr;
}

OSStatus ATSUSetLineControls(ATSUTextLayout l, UniCharArrayOffset lineStart, ItemCount count,
                             const ATSUAttributeTag* tags, const size_t* sizes, const void* const* values)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (lineStart < l->offset || lineStart > TextEnd(l)) return kATSUInvalidTextRangeErr;
    // Controls are filed under the exact start offset of a line and are found only by a query with
    // that same offset. If the lines are broken differently, they no longer apply to the line that
    // contains the offset.
    OSStatus status = SetControls(l->lineControls[lineStart], count, tags, sizes, values);
    Changed(l);
    return status;
}

OSStatus ATSUGetLineControl(ATSUTextLayout l, UniCharArrayOffset lineStart, ATSUAttributeTag tag, size_t size,
                            void* value, size_t* actualSize)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    auto found = l->lineControls.find(lineStart);
    // The choice is made tag by tag: a line with its own width still takes its flush from the
    // layout.
    if (found != l->lineControls.end() && found->second.count(tag))
        return GetControl(found->second, tag, size, value, actualSize);
    // A line without its own control reads the layout's.
    return GetControl(l->controls, tag, size, value, actualSize);
}

OSStatus ATSUSetTabArray(ATSUTextLayout l, const ATSUTab* tabs, ItemCount count)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (count && !tabs) return paramErr;
    l->tabs.assign(tabs, tabs + count);
    Changed(l);
    return noErr;
}

OSStatus ATSUSetTransientFontMatching(ATSUTextLayout l, bool on)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    l->transientFontMatching = on;
    // The flag decides whether LineLayout adds the attribute that turns font fallback off, so the
    // line has to be shaped again.
    Changed(l);
    return noErr;
}

OSStatus ATSUGetTransientFontMatching(ATSUTextLayout l, bool* on)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (on) *on = l->transientFontMatching;
    return noErr;
}

OSStatus ATSUBreakLine(ATSUTextLayout l, UniCharArrayOffset lineStart, Fixed lineWidth, bool useAsSoftBreak,
                       UniCharArrayOffset* lineBreak)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (lineStart < l->offset || lineStart > TextEnd(l)) return kATSUInvalidTextRangeErr;
    // A width of zero or the special value means the width control of the line, then that of the
    // layout. If neither is set the result is 0, and the rest of the text counts as one line.
    if (lineWidth == 0 || lineWidth == static_cast<Fixed>(kATSUUseLineControlWidth))
        lineWidth = ControlOr<Fixed>(l, lineStart, kATSULineWidthTag, 0);
    UniCharArrayOffset end = TextEnd(l);
    if (lineWidth <= 0 || lineStart == end) {
        if (lineBreak) *lineBreak = end;
        return noErr;
    }
    // Lay the rest out at the width and take Pango's first line.
    auto& c = LineLayout(l, lineStart, end);
    // This alters the cached layout in a way its key does not record. The width must be put back
    // to -1 before returning, or later measuring and drawing of the same range would see wrapped
    // lines.
    pango_layout_set_width(c.layout, static_cast<int>(DoubleFromFixed(lineWidth) * PANGO_SCALE));
    pango_layout_set_wrap(c.layout, PANGO_WRAP_WORD_CHAR);
    PangoLayoutLine* first = pango_layout_get_line_readonly(c.layout, 0);
    int lines = pango_layout_get_line_count(c.layout);
    UniCharArrayOffset found = end;
    bool inWord = false;
    if (lines > 1 && first) {
        int byte = first->start_index + first->length;
        found = lineStart + UnitOfByte(c.byteAt, byte);
        // At least one unit is taken even when nothing fits. A loop that continues from the
        // returned break therefore moves forward.
        if (found <= lineStart) found = lineStart + 1;
        if (found > end) found = end;
        // A break between two word characters means the word did not fit.
        PangoLayoutLine* second = pango_layout_get_line_readonly(c.layout, 1);
        if (second) {
            UniChar before = l->text[found - 1];
            // With room for five letters "abcdefgh" breaks between e and f, which counts as inside
            // a word; a break after a space, tab, hyphen or terminator does not. The test against
            // end has to come before the read of the unit at found.
            inWord = before != 0x20 && before != 0x09 && before != 0x2D && !IsTerminator(before) &&
                     found < end && l->text[found] != 0x20;
            int n = 0;
            const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(c.layout, &n);
            // Log attributes are counted in characters, so the byte index is converted first.
            // Where Pango allows a line break, such as between ideographs, the break is not
            // reported as splitting a word.
            int ch = static_cast<int>(g_utf8_pointer_to_offset(pango_layout_get_text(c.layout),
                                                               pango_layout_get_text(c.layout) + byte));
            if (attrs && ch < n && attrs[ch].is_line_break) inWord = false;
        }
    }
    // Changing the width makes Pango discard its lines, so first must not be used after this
    // point.
    pango_layout_set_width(c.layout, -1);
    if (lineBreak) *lineBreak = found;
    if (useAsSoftBreak && found < end) {
        // LineStartOf and LineEndOf search by bisection, so breaks are inserted in order and
        // without duplicates. A break at the end of the text is not stored, because no line starts
        // there.
        auto it = std::lower_bound(l->softBreaks.begin(), l->softBreaks.end(), found);
        if (it == l->softBreaks.end() || *it != found) l->softBreaks.insert(it, found);
    }
    return inWord ? kATSULineBreakInWord : noErr;
}

OSStatus ATSUBatchBreakLines(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length, Fixed lineWidth,
                             ItemCount* breakCount)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    UniCharArrayOffset end = start + length;
    // Breaks after start go; a break at start is where this run of lines begins.
    std::erase_if(l->softBreaks, [&](UniCharArrayOffset b) { return b > start && b <= end; });
    ItemCount count = 0;
    UniCharArrayOffset at = start;
    while (at < end) {
        UniCharArrayOffset next = end;
        OSStatus status = ATSUBreakLine(l, at, lineWidth, true, &next);
        // A break inside a word is an ordinary result here, not a failure.
        if (status != noErr && status != kATSULineBreakInWord) return status;
        // Each step shapes the text from at up to the end of the layout, so a break can lie at or
        // past the end of the requested range; that ends the loop.
        if (next >= end || next <= at) break;
        ++count;
        at = next;
    }
    // Breaks are counted, not lines: text broken at 12 and 22 reports 2 and has three lines.
    if (breakCount) *breakCount = count;
    return noErr;
}

OSStatus ATSUSetSoftLineBreak(ATSUTextLayout l, UniCharArrayOffset offset)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    // The start and the end of the text are line boundaries already, so only offsets strictly
    // between them are accepted.
    if (offset <= l->offset || offset >= TextEnd(l)) return kATSUInvalidTextRangeErr;
    auto it = std::lower_bound(l->softBreaks.begin(), l->softBreaks.end(), offset);
    if (it == l->softBreaks.end() || *it != offset) l->softBreaks.insert(it, offset);
    return noErr;
}

OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length, ItemCount maxCount,
                               UniCharArrayOffset* breaks, ItemCount* count)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    ItemCount n = 0;
    for (auto b : l->softBreaks) {
        // Breaks at either end of the range are included.
        if (b < start || b > start + length) continue;
        if (breaks && n < maxCount) breaks[n] = b;
        ++n;
    }
    // Without an array the total is reported, so a caller can ask for the count first. With one,
    // the number actually written is reported.
    if (count) *count = breaks ? std::min(n, maxCount) : n;
    return noErr;
}

OSStatus ATSUClearSoftLineBreaks(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    // Both ends are included, so a break exactly at start goes too, while ATSUBatchBreakLines
    // keeps that one.
    std::erase_if(l->softBreaks, [&](UniCharArrayOffset b) { return b >= start && b <= start + length; });
    return noErr;
}

OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length, Fixed* before,
                                  Fixed* after, Fixed* ascent, Fixed* descent)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    // The results are zeroed first, so an empty range returns defined values.
    if (before) *before = 0;
    if (after) *after = 0;
    if (ascent) *ascent = 0;
    if (descent) *descent = 0;
    if (length == 0) return noErr;
    // The range is shaped as a line of its own. Flush and line width play no part, and terminators
    // at its end add no width.
    auto& c = LineLayout(l, start, start + length);
    PangoRectangle logical;
    pango_layout_get_extents(c.layout, nullptr, &logical);
    double a = 0, d = 0;
    Metrics(c, a, d);
    if (before) *before = FixedFromDouble(static_cast<double>(logical.x) / PANGO_SCALE);
    if (after) *after = FixedFromDouble(static_cast<double>(logical.x + logical.width) / PANGO_SCALE);
    if (ascent) *ascent = FixedFromDouble(a);
    if (descent) *descent = FixedFromDouble(d);
    return noErr;
}

OSStatus ATSUMeasureText(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length, Fixed* before, Fixed* after,
                         Fixed* ascent, Fixed* descent)
{
    return ATSUGetUnjustifiedBounds(l, start, length, before, after, ascent, descent);
}

OSStatus ATSUMeasureTextImage(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length, Fixed x, Fixed y,
                              HighlightRect* image)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!image) return paramErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    *image = {};
    if (length == 0) return noErr;
    auto& c = LineLayout(l, start, start + length);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(c.layout, &ink, nullptr);
    int baseline = pango_layout_get_baseline(c.layout) / PANGO_SCALE;
    int ox = static_cast<int>(std::lround(DoubleFromFixed(x)));
    // Here y is the baseline, while Pango's ink rectangle counts from the top of the layout, so
    // the baseline is subtracted below. With x 10, y 100, a baseline of 15 and ink at (1, 3) sized
    // 40 by 12, the result is 11, 88, 51, 100.
    int oy = static_cast<int>(std::lround(DoubleFromFixed(y)));
    *image = {ox + ink.x, oy + ink.y - baseline, ox + ink.x + ink.width, oy + ink.y - baseline + ink.height};
    return noErr;
}

OSStatus ATSUDrawText(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length, Fixed x, Fixed y)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    cairo_t* cr = nullptr;
    ATSUGetLayoutControl(l, kATSUCGContextTag, sizeof cr, &cr, nullptr);
    // A context given as a layout control comes first; the current port is only the fallback.
    // Without either, nothing can be drawn.
    if (!cr) cr = CurrentPort();
    if (!cr) return kATSUQuickDrawTextErr;
    if (length == 0) return noErr;
    UniCharArrayOffset lineStart = LineStartOf(l, start);
    UniCharArrayOffset lineEnd = LineEndOf(l, lineStart);
    // Flush depends on the whole line, so it is worked out from the line's bounds even when only a
    // part of it is drawn.
    double shift = FlushShift(l, lineStart, lineEnd);
    auto& line = LineLayout(l, lineStart, lineEnd);
    // The part before start moves the range to where it sits on its line.
    int lead = 0;
    pango_layout_index_to_line_x(line.layout, line.byteAt[start - lineStart], FALSE, nullptr, &lead);
    // Only the line that contains start is drawn. Text that spans several lines needs one call per
    // line, each with its own y.
    UniCharArrayOffset end = std::min(start + length, lineEnd);
    // Shaping the part reuses the cache that line refers to. lead had to be read before this call,
    // as line no longer describes the whole line afterwards.
    auto& c = LineLayout(l, start, end);
    double ascent = 0, descent = 0;
    Metrics(c, ascent, descent);
    cairo_save(cr);
    // The y passed in is the baseline, while Pango draws from the top left corner of the layout,
    // hence the ascent is taken off.
    cairo_move_to(cr, DoubleFromFixed(x) + shift + static_cast<double>(lead) / PANGO_SCALE,
                  DoubleFromFixed(y) - ascent);
    // Adapts the layout to the context's transformation and font options before it is shown.
    pango_cairo_update_layout(cr, c.layout);
    pango_cairo_show_layout(cr, c.layout);
    cairo_restore(cr);
    return noErr;
}

OSStatus ATSUOffsetToPosition(ATSUTextLayout l, UniCharArrayOffset offset, bool isLeading, ATSUCaret* main,
                              ATSUCaret* second, bool* isSplit)
{
    (void)isLeading;  // one caret per offset: the text engine draws left-to-right runs
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!main) return paramErr;
    if (offset < l->offset || offset > TextEnd(l)) return kATSUInvalidTextRangeErr;
    if (isSplit) *isSplit = false;
    if (l->length == 0) {
        *main = {0, 0, kFixedOne, 0};
        if (second) *second = *main;
        return noErr;
    }
    UniCharArrayOffset lineStart = LineStartOf(l, offset);
    UniCharArrayOffset lineEnd = LineEndOf(l, lineStart);
    auto& c = LineLayout(l, lineStart, lineEnd);
    // FlushShift may shape the line as well, but with the same bounds, so c remains valid.
    double shift = FlushShift(l, lineStart, lineEnd);
    auto& again = LineLayout(l, lineStart, lineEnd);
    int x = 0;
    pango_layout_index_to_line_x(again.layout, again.byteAt[offset - lineStart], FALSE, nullptr,
                                 &x);
    double ascent = 0, descent = 0;
    Metrics(c, ascent, descent);
    // The caret is vertical and relative to the line's origin on the baseline: it runs from minus
    // the ascent to the descent at a single x. With one text direction the second caret equals the
    // first.
    Fixed fx = FixedFromDouble(shift + static_cast<double>(x) / PANGO_SCALE);
    *main = {fx, FixedFromDouble(-ascent), fx, FixedFromDouble(descent)};
    if (second) *second = *main;
    return noErr;
}

OSStatus ATSUPositionToOffset(ATSUTextLayout l, UniCharArrayOffset lineStart, Fixed x, Fixed y,
                              UniCharArrayOffset* offset, bool* leading, UniCharArrayOffset* secondary)
{
    (void)y;
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!offset) return paramErr;
    if (lineStart < l->offset || lineStart > TextEnd(l)) return kATSUInvalidTextRangeErr;
    UniCharArrayOffset lineEnd = LineEndOf(l, lineStart);
    if (lineStart == lineEnd) {
        *offset = lineStart;
        if (leading) *leading = true;
        if (secondary) *secondary = lineStart;
        return noErr;
    }
    // x counts from the line's origin without flush, so the shift that drawing adds is subtracted
    // again before Pango is asked.
    double shift = FlushShift(l, lineStart, lineEnd);
    auto& c = LineLayout(l, lineStart, lineEnd);
    PangoLayoutLine* line = pango_layout_get_line_readonly(c.layout, 0);
    int index = 0, trailing = 0;
    pango_layout_line_x_to_index(line, static_cast<int>((DoubleFromFixed(x) - shift) * PANGO_SCALE), &index,
                                 &trailing);
    const char* text = pango_layout_get_text(c.layout);
    const char* at = text + index;
    // Pango returns the character that was hit and how many characters to step over if its
    // trailing half was hit. The check for the closing zero byte stops the walk at the end of the
    // text.
    for (int t = 0; t < trailing && *at; ++t) at = g_utf8_next_char(at);
    // The shaped text has no trailing terminator, so a point past the end of "ab" and a carriage
    // return gives offset 2, before the terminator.
    UniCharArrayOffset found = lineStart + UnitOfByte(c.byteAt, static_cast<int>(at - text));
    *offset = std::min(found, lineEnd);
    if (leading) *leading = trailing == 0;
    if (secondary) *secondary = *offset;
    return noErr;
}

OSStatus ATSUGetTextHighlight(ATSUTextLayout l, Fixed x, Fixed y, UniCharArrayOffset start, UniCharCount length,
                              HighlightRegion* region)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!region) return paramErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    region->rects.clear();
    if (length == 0) return noErr;
    UniCharArrayOffset lineStart = LineStartOf(l, start);
    UniCharArrayOffset lineEnd = LineEndOf(l, lineStart);
    // The region covers only the line that contains start; a caller highlighting several lines
    // asks for each one and can join the results with Unite.
    UniCharArrayOffset end = std::min(start + length, lineEnd);
    ATSUCaret a, b;
    ATSUOffsetToPosition(l, start, true, &a, nullptr, nullptr);
    // The end of the line is reached from inside it, not from the next line.
    if (end == lineEnd && end > start) {
        // ATSUOffsetToPosition would take an offset that is also a soft break as the start of the
        // next line and answer with that line's left edge. The position is therefore read from
        // this line directly.
        double shift = FlushShift(l, lineStart, lineEnd);
        auto& c = LineLayout(l, lineStart, lineEnd);
        int px = 0;
        pango_layout_index_to_line_x(c.layout, c.byteAt[end - lineStart], FALSE, nullptr, &px);
        b = a;
        b.fX = FixedFromDouble(shift + static_cast<double>(px) / PANGO_SCALE);
    } else {
        ATSUOffsetToPosition(l, end, true, &b, nullptr, nullptr);
    }
    int ox = static_cast<int>(std::lround(DoubleFromFixed(x)));
    int oy = static_cast<int>(std::lround(DoubleFromFixed(y)));
    // The two edges are sorted, so the rectangle keeps left before right whichever caret lies
    // further left.
    int left = ox + static_cast<int>(std::lround(DoubleFromFixed(std::min(a.fX, b.fX))));
    int right = ox + static_cast<int>(std::lround(DoubleFromFixed(std::max(a.fX, b.fX))));
    // A range without width still gets one pixel, so that it remains visible.
    if (right == left) ++right;
    region->rects.push_back({left, oy + static_cast<int>(std::lround(DoubleFromFixed(a.fY))), right,
                             oy + static_cast<int>(std::lround(DoubleFromFixed(a.fDeltaY)))});
    return noErr;
}

namespace {

// The boundaries of the layout's text that a movement may stop at, as unit
// offsets from the text start (0 and the length included).
std::vector<UniCharArrayOffset> Stops(ATSUTextLayout l, uint32_t movement)
{
    std::vector<int> byteAt;
    std::string utf8;
    auto attrs = LogAttrs(l, byteAt, utf8);
    std::vector<UniCharArrayOffset> stops;
    glong ch = 0;
    for (UniCharArrayOffset u = 0; u <= l->length; ++u) {
        // The second half of a surrogate pair is no boundary.
        if (u > 0 && u < l->length && l->text[l->offset + u] >= 0xDC00 && l->text[l->offset + u] < 0xE000 &&
            l->text[l->offset + u - 1] >= 0xD800 && l->text[l->offset + u - 1] < 0xDC00)
            continue;
        // u starts a code point: its character index is ch.
        if (u > 0) ch = g_utf8_pointer_to_offset(utf8.data(), utf8.data() + byteAt[u]);
        const PangoLogAttr& a = attrs[std::min(static_cast<size_t>(ch), attrs.size() - 1)];
        // For "ab cd" word movement may stop at 0, 2, 3 and 5, both where words start and where
        // they end. Any other movement value uses Pango's cursor positions, which keep a base
        // letter and its combining marks together.
        bool stop = movement == kATSUByWord ? a.is_word_start || a.is_word_end : a.is_cursor_position;
        if (stop || u == 0 || u == l->length) stops.push_back(u);
    }
    return stops;
}

} // namespace

OSStatus ATSUNextCursorPosition(ATSUTextLayout l, UniCharArrayOffset offset, uint32_t movement,
                                UniCharArrayOffset* next)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!next) return paramErr;
    if (offset < l->offset || offset > TextEnd(l)) return kATSUInvalidTextRangeErr;
    *next = offset;
    if (offset == TextEnd(l)) return noErr;
    if (movement == kATSUByCharacter) {
        *next = offset + 1;
        return noErr;
    }
    auto stops = Stops(l, movement);
    // Stops are relative to the start of the text, so the offset is converted on the way in and
    // out. In "ab cd" with the text at offset 10, a word step from 10 leads to 12.
    auto it = std::upper_bound(stops.begin(), stops.end(), offset - l->offset);
    *next = l->offset + (it == stops.end() ? l->length : *it);
    return noErr;
}

OSStatus ATSUPreviousCursorPosition(ATSUTextLayout l, UniCharArrayOffset offset, uint32_t movement,
                                    UniCharArrayOffset* previous)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!previous) return paramErr;
    if (offset < l->offset || offset > TextEnd(l)) return kATSUInvalidTextRangeErr;
    *previous = offset;
    if (offset == l->offset) return noErr;
    if (movement == kATSUByCharacter) {
        *previous = offset - 1;
        return noErr;
    }
    auto stops = Stops(l, movement);
    // lower_bound finds the first stop not before the offset, so the one ahead of it lies strictly
    // earlier. From inside a word the step goes to that word's start.
    auto it = std::lower_bound(stops.begin(), stops.end(), offset - l->offset);
    *previous = l->offset + (it == stops.begin() ? 0 : *(it - 1));
    return noErr;
}

OSStatus ATSUMatchFontsToText(ATSUTextLayout l, UniCharArrayOffset start, UniCharCount length, ATSUFontID* font,
                              UniCharArrayOffset* changedOffset, UniCharCount* changedLength)
{
    if (!l) return kATSUInvalidTextLayoutErr;
    if (!ValidRange(l, start, length)) return kATSUInvalidTextRangeErr;
    FcConfig* config = pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(text::FontMap()));
    auto covers = [&](const FontFace* face, uint32_t u) {
        if (!face) return false;
        // The face's file is read anew for each query, so this is costly for long ranges. The
        // pattern belongs to us, and the character set belongs to the pattern, which is why it is
        // destroyed only after the lookup.
        FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face->file.c_str()),
                                       static_cast<unsigned>(face->index), nullptr, nullptr);
        if (!p) return false;
        FcCharSet* set = nullptr;
        bool has = FcPatternGetCharSet(p, FC_CHARSET, 0, &set) == FcResultMatch && FcCharSetHasChar(set, u);
        FcPatternDestroy(p);
        return has;
    };
    for (UniCharArrayOffset i = start; i < start + length; ++i) {
        uint32_t u = l->text[i];
        // Control characters and line terminators need no glyph and are never reported as missing.
        if (u < 0x20 || IsTerminator(static_cast<UniChar>(u))) continue;
        ATSUStyle style = nullptr;
        ATSUGetRunStyle(l, i, &style, nullptr, nullptr);
        const FontFace* face = FontByID(StyleFont(style));
        if (covers(face, u)) continue;
        // The reported stretch runs on until the same face covers a unit again. Only the first
        // such stretch is returned, so a caller goes on behind it with another call.
        UniCharArrayOffset j = i + 1;
        while (j < start + length && !covers(face, l->text[j])) ++j;
        if (changedOffset) *changedOffset = i;
        if (changedLength) *changedLength = j - i;
        // Candidates are tried in the order of Fonts(), by family and then style, and are tested
        // against the first character of the stretch only.
        for (const FontFace& other : Fonts()) {
            if (covers(&other, u)) {
                if (font) *font = other.id;
                return kATSUFontsMatched;
            }
        }
        (void)config;
        // Offset and length are set in this case too, so the caller knows which text has no font;
        // font is left untouched.
        return kATSUFontsNotMatched;
    }
    if (changedOffset) *changedOffset = start;
    if (changedLength) *changedLength = 0;
    return noErr;
}

} // namespace platform::atsui
