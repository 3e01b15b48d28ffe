// The navigator's face and mouse: four arrow buttons (first, previous at the
// left; next, last at the right) around a framed caption box, each arrow
// black while its group can be used and grey otherwise; a click on a usable
// button is tracked until the mouse goes up inside it, then offered to the
// delegate before the pane moves.
#include <ombrix/arrays.h>

#include <algorithm>
#include <cmath>

#include "app/EventFocus.h"
#include "controls/datacontrol/DataControl.h"
#include "controls/labels/StaticText.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "graphics/context/QuickDrawTypes.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kGrey{0x6000, 0x6000, 0x6000};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The face of a button while the mouse holds it down.
constexpr RGBColor kPressed{0xC8C8, 0xC8C8, 0xC8C8};

// The right and bottom edges are excluded, so buttons that share an edge never both claim a point.
// With areas 0 to 30 and 30 to 60, x = 30 belongs to the second only.
bool Inside(int x, int y, const Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Takes left, top, right, bottom, while Rect stores top, left, bottom, right; the reordering
// happens here. Coordinates are cut to 16 bits.
Rect MakeRect(int left, int top, int right, int bottom)
{
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

// An upper bound of 0 gives the array one element at index 0, so the appended values run from x1
// at 1 to y3 at 6.
void FillTriangle(Graphics* g, int x1, int y1, int x2, int y2, int x3, int y3)
{
    // The points stand from index 1 on, where DrawPolygon reads them.
    RuntimeArrayObject* points = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 0);
    auto* array = reinterpret_cast<RuntimeArray*>(points);
    for (int v : {x1, y1, x2, y2, x3, y3}) RuntimeIntArrayAppend(array, v);
    g->DrawPolygon(array, true);
    // The array belongs to this function and is released once the polygon is drawn.
    RuntimeUnlockArray(array);
}

} // namespace

// A button is square unless the pane is too narrow, and never wider than 35. At 200 by 30 the
// width is 30; at 100 by 30 it is 100 / 5 = 20; at 400 by 60 the 60 is cut to 35. The four buttons
// thus take at most four fifths of the pane and leave the rest to the caption.
int DataControl::CalculateButtonWidth()
{
    const int w = mBounds.right - mBounds.left;
    const int h = mBounds.bottom - mBounds.top;
    const int width = w < 5 * h ? w / 5 : h;
    return std::min(width, 35);
}

// Drawing, hit testing and mouse tracking all take the areas from here, so they agree. For a pane
// from 0 to 200 with width 30 the buttons start at 0, 30, 140 and 170. Any other number gives an
// empty area.
Rect DataControl::ButtonArea(int button) const
{
    const int w = const_cast<DataControl*>(this)->CalculateButtonWidth();
    const int l = mBounds.left, r = mBounds.right;
    switch (button) {
    case 1: return MakeRect(l, mBounds.top, l + w, mBounds.bottom);
    case 2: return MakeRect(l + w, mBounds.top, l + 2 * w, mBounds.bottom);
    case 3: return MakeRect(r - 2 * w, mBounds.top, r - w, mBounds.bottom);
    case 4: return MakeRect(r - w, mBounds.top, r, mBounds.bottom);
    default: return MakeRect(0, 0, 0, 0);
    }
}

Rect DataControl::BackArea() const
{
    const int w = const_cast<DataControl*>(this)->CalculateButtonWidth();
    return MakeRect(mBounds.left, mBounds.top, mBounds.left + 2 * w, mBounds.bottom);
}

Rect DataControl::ForwardArea() const
{
    const int w = const_cast<DataControl*>(this)->CalculateButtonWidth();
    return MakeRect(mBounds.right - 2 * w, mBounds.top, mBounds.right, mBounds.bottom);
}

// Both left-hand buttons share one flag, so the area of the pair is marked for redrawing.
void DataControl::SetBackEnabled(bool enabled)
{
    const Rect area = BackArea();
    mBackEnabled = enabled;
    InvalidatePaneRect(&area, true);
}

void DataControl::SetForwardEnabled(bool enabled)
{
    const Rect area = ForwardArea();
    mForwardEnabled = enabled;
    InvalidatePaneRect(&area, true);
}

void DataControl::SetCaption(const string& caption)
{
    mCaption = caption;
    InvalidatePane(true);
}

void DataControl::SetTextAlign(int16_t align)
{
    mTextAlign = align;
    InvalidatePane(true);
}

void DataControl::SetTextColor(uint32_t color)
{
    if (color == mTextColor) return;
    mTextColor = color;
    InvalidatePane(true);
}

void DataControl::SetFont(const FontStructure& font)
{
    // Redraws only when CopyFont returns true.
    if (mFont.CopyFont(font)) InvalidatePane(true);
}

// GetBaseline and Redraw both select the font here, so the reported baseline matches the drawn
// text.
void DataControl::SelectFont(Graphics* g)
{
    g->TextFont(mFont.name);
    g->TextSize(mFont.size);
    g->TextUnit(mFont.textUnit);
    g->TextFace(mFont.getMacStyle());
}

void DataControl::MovePane(const Rect& bounds, bool redraw)
{
    SubPane::MovePane(bounds, redraw);
    // The base class moves the pane first, because the button width is worked out from the updated
    // mBounds. ResizePane follows the same order.
    AdjustButtonBounds(CalculateButtonWidth());
}

void DataControl::ResizePane(const Rect* bounds, bool redraw)
{
    SubPane::ResizePane(bounds, redraw);
    AdjustButtonBounds(CalculateButtonWidth());
}

void DataControl::EnablePane(bool enable, bool redraw)
{
    if (bool(mEnabled) == enable) return;
    SubPane::EnablePane(enable, redraw);
    if (redraw) InvalidatePane(true);
}

bool DataControl::GetBaseline(int& baseline)
{
    Graphics* g = getGraphics();
    if (!g) return false;
    SelectFont(g);
    // Counted from the top of the pane, by the formula Redraw uses: height 30, ascent 11 and font
    // height 14 give 11 + 8 = 19.
    baseline = g->FontAscent() + (mHeight - g->FontHeight()) / 2;
    g->Release();
    return true;
}

void DataControl::Redraw(Graphics* g)
{
    if (!IsTrulyVisible() || !g) return;
    const int w = CalculateButtonWidth();
    const int left = mBounds.left, top = mBounds.top, right = mBounds.right, bottom = mBounds.bottom;
    // The arrow size leaves a margin in the button but never falls below 4. With w = 30 and a pane
    // from 0 to 30, s is 17, cy 15, ty 6, h 9 and by 24.
    const int s = std::max(w - 13, 4);
    const int cy = (top + bottom) / 2;
    const int ty = (top + bottom - s) / 2;
    const int h = cy - ty;
    const int by = cy + h;

    g->SelectGraphics();
    GraphicsClipSaver clip(g);
    g->ClipRect(mBounds);
    SelectFont(g);
    AdjustButtonBounds(w);
    const RGBColor saved = g->mForeColor;

    // An inactive or disabled pane greys both groups, whatever their own flags say.
    const bool live = mActive && mEnabled;
    const RGBColor back = live && mBackEnabled ? kBlack : kGrey;
    const RGBColor forward = live && mForwardEnabled ? kBlack : kGrey;

    // The button areas, the held one pressed.
    for (int button = 1; button <= 4 && mDrawsButtonFaces; ++button) {
        const Rect area = ButtonArea(button);
        if (button == mPressedButton) {
            g->RGBForeColor(&kPressed);
            g->PaintRect(&area);
        } else {
            g->EraseRect(&area);
        }
    }

    g->RGBForeColor(&back);
    // With left 0 and the numbers above, xr is 22, the tip is at 13 and the bar runs from 8 to 11,
    // so the whole figure is centred on 15.
    int xr = (2 * left + w + s) / 2 - 1;
    FillTriangle(g, xr, ty, xr - h, cy, xr, by);
    const Rect firstBar = MakeRect(xr - h - 5, ty, xr - h - 2, by + 1);
    g->PaintRect(&firstBar);
    xr = (2 * left + 3 * w + s / 2) / 2 - 1;
    FillTriangle(g, xr, ty, xr - h, cy, xr, by);

    g->RGBForeColor(&forward);
    // The right-hand arrows are measured back from the right edge and point the other way.
    int xl = (2 * right - 3 * w - s / 2) / 2 - 1;
    FillTriangle(g, xl, ty, xl + h, cy, xl, by);
    xl = (2 * right - w - s) / 2 - 1;
    FillTriangle(g, xl, ty, xl + h, cy, xl, by);
    const Rect lastBar = MakeRect(xl + h + 2, ty, xl + h + 5, by + 1);
    g->PaintRect(&lastBar);

    // The caption box: framed in the forward colour, white inside.
    const Rect box = MakeRect(left + 2 * w - 2, top, right - 2 * w + 2, bottom);
    // The box reaches two pixels over the inner buttons on each side; if it has no width it isn't
    // drawn.
    if (box.right > box.left) {
        const Rect inside = MakeRect(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
        g->RGBForeColor(&kWhite);
        g->PaintRect(&inside);
        g->RGBForeColor(&forward);
        g->FrameRect(&box);
    }

    // The caption, aligned within the box and cut with "..." when too wide.
    const RGBColor text = StaticTextColor(mTextColor, !live);
    g->RGBForeColor(&text);
    const int x0 = left + 2 * w + 5;
    // Rounded up so that a fraction of a pixel can't make the text wider than measured.
    const int tw = int(std::ceil(g->StringWidth(mCaption, false)));
    int x = x0;
    if (mTextAlign == 1) x = x0 + (right - 2 * w - x0 - tw - 5) / 2;
    else if (mTextAlign == 2) x = right - 2 * w - tw - 5;
    // A caption too wide for the box would get a start left of x0 when centred or right-aligned;
    // this holds it at x0, and the drawing cuts the end.
    x = std::max(x, x0);
    const int width = right - 2 * w - x0 - 5;
    if (mCaption.Length() && width > 0) {
        const int baseline = g->FontAscent() + (mHeight - g->FontHeight()) / 2;
        g->DrawConstrainedString(mCaption, x, top + baseline, width, string("..."), nullptr);
    }
    // The caller's colour is put back, since the drawing above changed it several times.
    g->RGBForeColor(&saved);
}

bool DataControl::HandleClick(int x, int y, int)
{
    mPressedButton = 0;
    if (!mEnabled) return true;
    for (int button = 1; button <= 4; ++button) {
        const Rect area = ButtonArea(button);
        if (!Inside(x, y, area)) continue;
        const bool usable = button <= 2 ? mBackEnabled : mForwardEnabled;
        // A click on a greyed button ends the search and starts no tracking.
        if (!usable) break;
        mPressedButton = button;
        // With the mouse captured, the release is reported here even when it happens outside the
        // button.
        CaptureMouse(this);
        InvalidatePaneRect(&area, true);
        break;
    }
    return true;
}

void DataControl::HandleMouseUp(int x, int y)
{
    const int button = mPressedButton;
    if (!button) return;
    const Rect area = ButtonArea(button);
    // Cleared before the button acts, so the repaint shows it released and a second mouse-up finds
    // nothing to do.
    mPressedButton = 0;
    InvalidatePaneRect(&area, true);
    if (Inside(x, y, area)) PerformButton(button);
}

// The delegate may run event code that closes the window, so the pane is protected until the end
// and mClosing is tested before any move. A handler that returns true has taken the click, and the
// pane then stays on its row.
void DataControl::PerformButton(int button)
{
    if (!Protect()) return;
    RuntimeDataControl* control = mDataControl;
    bool taken = false;
    if (mControlDelegate && control) {
        switch (button) {
        case 1: taken = mControlDelegate->DataControlMoveFirst(control); break;
        case 2: taken = mControlDelegate->DataControlMovePrev(control); break;
        case 3: taken = mControlDelegate->DataControlMoveNext(control); break;
        case 4: taken = mControlDelegate->DataControlMoveLast(control); break;
        default: break;
        }
    }
    if (!taken && !mClosing) {
        switch (button) {
        case 1: MoveFirst(); break;
        case 2: MovePrev(); break;
        case 3: MoveNext(); break;
        case 4: MoveLast(); break;
        default: break;
        }
    }
    UnprotectCausesDeath();
}
