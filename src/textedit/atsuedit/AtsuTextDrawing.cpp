// Drawing and measuring of the helper library: text wrapped in a box, text
// at the pen, the corners of rotated text, and a layout over part of
// another's text.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/atsui/Styles.h"
#include "textedit/atsuedit/AtsuHelpers.h"
#include "textedit/atsuedit/AtsuPara.h"
#include "textedit/atsuedit/QuartzText.h"

using namespace platform::atsui;

namespace {

// The value starts at 0 and the call's status is dropped, so a control that yields nothing reads
// as 0. atsuDrawTextInBox relies on this to tell that no line width was set.
Fixed LayoutFixed(ATSUTextLayout layout, ATSUAttributeTag tag)
{
    Fixed value = 0;
    atsuGetOneLayoutControl(layout, tag, 4, &value);
    return value;
}

} // namespace

// Breaks the layout's whole text into lines, finds one ascent and descent for all of them, then
// draws line after line. Plain text moves down from the top of the box; text turned by -90 degrees
// starts at the right edge and moves left.
OSStatus atsuDrawTextInBox(ATSUTextLayout layout, const HighlightRect& box)
{
    if (!layout) return kATSUInvalidTextLayoutErr;
    // Only exactly -90 degrees counts as vertical text; with any other angle the lines still
    // advance downwards.
    bool rotated = LayoutFixed(layout, kATSULineRotationTag) == FixedFromInt(-90);
    Fixed width = LayoutFixed(layout, kATSULineWidthTag);
    // Rotated lines run along the height of the box, so that is their wrapping length: a box 300
    // wide and 100 high wraps them at 100.
    if (width == 0) width = FixedFromInt(rotated ? box.bottom - box.top : box.right - box.left);
    const UniChar* text = nullptr;
    UniCharArrayOffset offset = 0;
    UniCharCount length = 0;
    ATSUGetTextLocation(layout, &text, &offset, &length);
    ItemCount breaks = 0;
    OSStatus status = ATSUBatchBreakLines(layout, offset, length, width, &breaks);
    if (status != noErr) return status;
    // The first call only counted the breaks; this array gets exactly that many places for the
    // second call to fill.
    std::vector<UniCharArrayOffset> starts(breaks);
    ItemCount found = 0;
    ATSUGetSoftLineBreaks(layout, offset, length, breaks, starts.data(), &found);
    if (found != breaks) return noErr;  // the breaks do not add up: nothing is drawn
    // With the text's start and end added, each neighbouring pair bounds one line. Breaks 10 and
    // 20 in a text of 25 units from offset 0 give 0, 10, 20, 25, which is three lines.
    starts.insert(starts.begin(), offset);
    starts.push_back(offset + length);
    Fixed ascent = 0, descent = 0;
    // The largest ascent and descent are used for all lines, which keeps the baselines evenly
    // spaced. Ascents of 9 and 12 with descents of 3 and 4 put them 16 apart.
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        Fixed a = 0, d = 0;
        ATSUGetUnjustifiedBounds(layout, starts[i], starts[i + 1] - starts[i], nullptr, nullptr, &a, &d);
        ascent = std::max(ascent, a);
        descent = std::max(descent, d);
    }
    Fixed x = FixedFromInt(rotated ? box.right : box.left), y = FixedFromInt(box.top);
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        // The ascent is added before drawing and the descent after it, as the draw position is the
        // baseline. From a top of 20 with ascent 12 and descent 4 the baselines fall at 32 and 48.
        if (rotated)
            x -= ascent;
        else
            y += ascent;
        status = ATSUDrawText(layout, starts[i], starts[i + 1] - starts[i], x, y);
        if (status != noErr) return status;
        if (rotated)
            x -= descent;
        else
            y += descent;
    }
    return noErr;
}

// Builds a temporary style and layout, sets them up from the arguments and hands the drawing to
// atsuDrawTextInBox. Once the style exists, each step runs only while status is noErr and there is
// no early return, so the cleanup at the end is always reached.
OSStatus atsuTextBox(const UniChar* text, uint32_t length, const HighlightRect& box, int16_t justification,
                     Fract justificationFactor, int16_t direction, bool matchFonts)
{
    if (!text) return paramErr;
    ATSUStyle style = nullptr;
    OSStatus status = ATSUCreateStyle(&style);
    if (status != noErr) return status;
    // Owns the base style and the copies made for font matching, all of which cleanup disposes of.
    std::vector<ATSUStyle> styles{style};
    ATSUTextLayout layout = nullptr;
    // Captures by reference, so it sees the layout and the style copies that are created after
    // this point. The layout goes first because it still refers to the styles.
    auto cleanup = [&] {
        if (layout) ATSUDisposeTextLayout(layout);
        for (ATSUStyle s : styles) ATSUDisposeStyle(s);
    };
    status = atsuSetStyleFromGrafPtr(style, nullptr, false);
    // A factor of one keeps punctuation from hanging outside the line's edges.
    if (status == noErr) status = atsuSetFractAttribute(style, kFractOne, kATSUHangingInhibitFactorTag);
    if (status == noErr) {
        UniCharCount run = length;
        status = ATSUCreateTextLayoutWithTextPtr(text, 0, length, length, 1, &run, &style, &layout);
    }
    // -1 puts lines at the far edge, 1 centres them with a factor of one half, and other values
    // leave them at the near edge.
    Fract flush = justification == -1 ? kFractOne : justification == 1 ? kFractOne / 2 : 0;
    if (status == noErr) status = atsuSetLayoutOptions(layout, 1);
    // Flush and justification need a line width to work against. Without them the control stays
    // unset and atsuDrawTextInBox takes the width from the box.
    if (status == noErr && (flush != 0 || justificationFactor != 0)) {
        int width = direction == 1 ? box.bottom - box.top : box.right - box.left;
        status = atsuSetFixedLayoutControl(layout, FixedFromInt(width), kATSULineWidthTag);
        if (status == noErr) status = atsuSetFractLayoutControl(layout, flush, kATSULineFlushFactorTag);
        if (status == noErr)
            status = atsuSetFractLayoutControl(layout, justificationFactor, kATSULineJustificationFactorTag);
        // Keeps the last line from being stretched to the full width.
        if (status == noErr) status = atsuSetLayoutOptions(layout, kATSLineLastNoJustification);
    }
    // Vertical text needs both settings: the style turns the characters, the layout turns the
    // line. The angle must remain exactly -90, the value atsuDrawTextInBox tests for.
    if (status == noErr && direction == 1) {
        status = atsuSetShortAttribute(style, 1, kATSUVerticalCharacterTag);
        if (status == noErr) status = atsuSetFixedLayoutControl(layout, FixedFromInt(-90), kATSULineRotationTag);
    }
    if (status == noErr && matchFonts) {
        // Each run that needs another font gets a copy of the style with it.
        UniCharArrayOffset at = 0;
        while (at < length) {
            ATSUFontID font = 0;
            UniCharArrayOffset changed = 0;
            UniCharCount changedLength = 0;
            // A substitute font for 3 units at 5 restyles those units and moves the search on to
            // 8. When no font fits, transient matching takes over and the search ends. An empty
            // range also ends it, since at would not advance and the loop would not finish.
            OSStatus match = ATSUMatchFontsToText(layout, at, length - at, &font, &changed, &changedLength);
            if (match == kATSUFontsNotMatched) {
                ATSUSetTransientFontMatching(layout, true);
                break;
            }
            if (match != kATSUFontsMatched || changedLength == 0) break;
            ATSUStyle copy = nullptr;
            ATSUCreateAndCopyStyle(style, &copy);
            styles.push_back(copy);
            atsuSetIntAttribute(copy, static_cast<int32_t>(font), kATSUFontTag);
            ATSUSetRunStyle(layout, copy, changed, changedLength);
            at = changed + changedLength;
        }
    }
    if (status == noErr) {
        if (AtsuCurrentPort()->cr) SetCurrentPort(AtsuCurrentPort()->cr);
        status = atsuDrawTextInBox(layout, box);
    }
    cleanup();
    return status;
}

// Draws one run at the port's pen with the port's font settings, then moves the pen to the end of
// the text. The pen moves only after a successful draw, and only horizontally.
OSStatus atsuDrawText(const UniChar* text, uint32_t offset, uint32_t length)
{
    if (!text) return paramErr;
    AtsuPortState* port = AtsuCurrentPort();
    ATSUStyle style = nullptr;
    OSStatus status = ATSUCreateStyle(&style);
    if (status != noErr) return status;
    ATSUTextLayout layout = nullptr;
    status = atsuSetStyleFromGrafPtr(style, port, false);
    if (status == noErr) status = atsuSetBooleanAttribute(style, true, kATSUNoCaretAngleTag);
    if (status == noErr) {
        UniCharCount run = length;
        // The layout's total is offset + length, so the characters before offset remain known as
        // context, while the single style run covers only the part that is drawn.
        status = ATSUCreateTextLayoutWithTextPtr(text, offset, length, offset + length, 1, &run, &style, &layout);
    }
    if (status == noErr) status = ATSUSetTransientFontMatching(layout, true);
    if (status == noErr) {
        if (port->cr) SetCurrentPort(port->cr);
        status = ATSUDrawText(layout, offset, length, FixedFromInt(port->penH), FixedFromInt(port->penV));
    }
    if (status == noErr) {
        ATSUCaret caret;
        // The caret after the last character is measured from the start of the line, so its
        // position is the advance: a pen at 10 and a caret at 42.4 leave the pen at 52.
        ATSUOffsetToPosition(layout, offset + length, true, &caret, nullptr, nullptr);
        port->penH = static_cast<int16_t>(port->penH + RoundFixed(caret.fX));
    }
    if (layout) ATSUDisposeTextLayout(layout);
    ATSUDisposeStyle(style);
    return status;
}

// Gives the corners of the text image at (x, y). At right angles the measured rectangle is used as
// it is; at other angles the unrotated rectangle is measured and its corners are turned here.
OSStatus atsuMeasureRotatedTextImage(ATSUTextLayout layout, uint32_t start, uint32_t length, Fixed x, Fixed y,
                                     AtsuFixedPoint* topLeft, AtsuFixedPoint* topRight, AtsuFixedPoint* bottomRight,
                                     AtsuFixedPoint* bottomLeft)
{
    if (!layout) return kATSUInvalidTextLayoutErr;
    Fixed rotation = LayoutFixed(layout, kATSULineRotationTag);
    HighlightRect image;
    auto corners = [&](Fixed ox, Fixed oy, AtsuFixedPoint (&out)[4]) {
        OSStatus status = ATSUMeasureTextImage(layout, start, length, ox, oy, &image);
        out[0] = {FixedFromInt(image.left), FixedFromInt(image.top)};
        out[1] = {FixedFromInt(image.right), FixedFromInt(image.top)};
        out[2] = {FixedFromInt(image.right), FixedFromInt(image.bottom)};
        out[3] = {FixedFromInt(image.left), FixedFromInt(image.bottom)};
        return status;
    };
    AtsuFixedPoint p[4];
    OSStatus status = noErr;
    int degrees = RoundFixed(rotation);
    // The remainder test keeps fractions out: 90.5 degrees takes the general path, and so does
    // 270, which is not in the list.
    if (rotation % kFixedOne == 0 && (degrees == 0 || degrees == 90 || degrees == -90 || degrees == 180 || degrees == -180)) {
        status = corners(x, y, p);
    } else {
        // The rotation is taken off the layout while measuring and put back below. A return added
        // in between would leave the caller's layout unrotated.
        atsuSetFixedLayoutControl(layout, 0, kATSULineRotationTag);
        status = corners(0, 0, p);
        double radians = DoubleFromFixed(rotation) * M_PI / 180.0;
        double c = std::cos(radians), s = std::sin(radians);
        // Measuring at the origin lets each corner be turned about (0, 0) and then moved to (x,
        // y). Vertical coordinates grow downwards, so a positive angle turns anticlockwise: at 30
        // degrees the point (100, 0) goes to about (86.6, -50).
        for (auto& q : p) {
            double qx = DoubleFromFixed(q.x), qy = DoubleFromFixed(q.y);
            q = {FixedFromDouble(qx * c + qy * s + DoubleFromFixed(x)), FixedFromDouble(qy * c - qx * s + DoubleFromFixed(y))};
        }
        atsuSetFixedLayoutControl(layout, rotation, kATSULineRotationTag);
    }
    // A caller may pass null for corners it does not need.
    if (topLeft) *topLeft = p[0];
    if (topRight) *topRight = p[1];
    if (bottomRight) *bottomRight = p[2];
    if (bottomLeft) *bottomLeft = p[3];
    return status;
}

// Makes a layout over part of another's text, with the matching pieces of its style runs, its
// layout controls, soft breaks and line controls. Offsets keep their meaning, since both layouts
// use the same text pointer.
OSStatus atsuCloneTextLayout(ATSUTextLayout layout, uint32_t start, uint32_t length, bool wholeLines,
                             ATSUTextLayout* newLayout)
{
    if (!newLayout) return paramErr;
    *newLayout = nullptr;
    if (!layout) return kATSUInvalidTextLayoutErr;
    const UniChar* text = nullptr;
    UniCharArrayOffset offset = 0;
    UniCharCount total = 0;
    ATSUGetTextLocation(layout, &text, &offset, &total);
    uint32_t s = start == 0xFFFFFFFF ? offset : std::clamp<uint32_t>(start, offset, offset + total);
    // 0xFFFFFFFF stands for the text's start or end. Other ranges are cut to the text: with 100
    // units from offset 0, start 90 and length 50 give 90 to 100. The sum is made in 64 bits so
    // that it cannot wrap round.
    uint32_t e = length == 0xFFFFFFFF ? offset + total : std::min<uint64_t>(uint64_t(s) + length, offset + total);
    if (wholeLines) {
        // Out to the start of the line holding s and the end of the line holding e.
        for (UniCharArrayOffset b : layout->softBreaks)
            if (b <= s) s = b;
        // The binary search needs softBreaks in rising order. With breaks at 10 and 20, an end of
        // 15 moves to 20 and an end of 20 stays; past the last break the end of the text is taken.
        auto next = std::lower_bound(layout->softBreaks.begin(), layout->softBreaks.end(), e);
        e = next == layout->softBreaks.end() ? offset + total : *next;
    }
    if (s == offset && e == offset + total) return ATSUCreateAndCopyTextLayout(layout, newLayout);
    // Each run is cut to its overlap with s to e. Runs of 10 and 20 units with a range of 5 to 15
    // give two pieces of 5 units each.
    std::vector<UniCharCount> lengths;
    std::vector<ATSUStyle> styles;
    UniCharArrayOffset runStart = offset;
    for (const LayoutRun& run : layout->runs) {
        uint32_t a = std::max(runStart, s), b = std::min(runStart + run.length, e);
        if (a < b) {
            lengths.push_back(b - a);
            styles.push_back(run.style);
        }
        runStart += run.length;
    }
    // An empty range overlaps no run, yet the new layout needs a style, so it gets a run of length
    // zero with the first run's style. This relies on the layout having at least one run.
    if (styles.empty()) {
        lengths.push_back(0);
        styles.push_back(layout->runs.front().style);
    }
    // The total stays that of the whole text, so the characters around the range still serve as
    // context.
    OSStatus status = ATSUCreateTextLayoutWithTextPtr(text, s, e - s, layout->total, static_cast<ItemCount>(styles.size()),
                                                      lengths.data(), styles.data(), newLayout);
    if (status != noErr) {
        *newLayout = nullptr;
        return status;
    }
    ATSUCopyLayoutControls(layout, *newLayout);
    // A break at s or e would only repeat the range's own ends, so just the inner ones are kept.
    // Line controls are keyed by where a line starts, so the one at s is kept as well.
    for (UniCharArrayOffset b : layout->softBreaks)
        if (b > s && b < e) (*newLayout)->softBreaks.push_back(b);
    for (auto& [lineStart, controls] : layout->lineControls)
        if (lineStart >= s && lineStart < e) (*newLayout)->lineControls[lineStart] = controls;
    return noErr;
}
