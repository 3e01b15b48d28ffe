/*
 * Turns mouse events into a pressed state, repaints and delegate calls, and paints the button from
 * that state. A press sets mPressed and captures the mouse, dragging clears or sets it as the
 * pointer crosses the edge, and the release reports a click only if it is still set. Painting runs
 * from Redraw through DrawHeaders to DrawButtonContent, which asks CaptionOrigin for the text
 * position. A delegate may destroy the button during a call, so such calls are either bracketed by
 * Protect and UnprotectCausesDeath or come last in their method.
 */
#include "controls/bevel/BevelButton.h"

#include <algorithm>

#include "app/EventFocus.h"
#include "controls/native/AppearanceSupport.h"
#include "controls/native/OSControl.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "platform/carbon/Appearance.h"

namespace carbon = platform::carbon;

namespace {

// Integer division rounds down: a full component of 65535 becomes 32767 here and 21845 in Third.
RGBColor Halved(RGBColor c) { return {uint16_t(c.red / 2), uint16_t(c.green / 2), uint16_t(c.blue / 2)}; }
RGBColor Third(RGBColor c) { return {uint16_t(c.red / 3), uint16_t(c.green / 3), uint16_t(c.blue / 3)}; }

// Leaves the foreground colour changed; DrawHeaders saves it before its first line and restores it
// at the end.
void Line(Graphics* g, const RGBColor& color, int x0, int y0, int x1, int y1)
{
    g->RGBForeColor(&color);
    g->MoveTo(x0, y0);
    g->LineTo(x1, y1);
}

} // namespace

BevelButton::BevelButton(BevelButtonDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                         Rect bounds, const string& caption, BevelButtonType type)
    : SubPane(parent, panelIndex, bounds), mBevelDelegate(delegate), mCaption(caption), mType(type)
{
    // Although setFont is virtual, a call from the constructor runs this class's version, not that
    // of a subclass.
    setFont(font);
    ReassignParent(parent);
    SubPane::FinishConstruction();
}

BevelButton::~BevelButton()
{
    carbon::DisposeHandle(mColorIcon);
    mColorIcon = nullptr;
}

bool BevelButton::PointInside(int x, int y) const
{
    // Left and top belong to the button, right and bottom do not: with left 10 and right 30, x
    // from 10 to 29 is inside.
    return x >= mBounds.left && x < mBounds.right && y >= mBounds.top && y < mBounds.bottom;
}

// ---- Values and captions

void BevelButton::setValue(long value)
{
    // Setting a new value leaves the sort direction alone. Setting 1 again turns the direction
    // from 1 to -1 and back, while a direction of 0 stays 0. Repeating another value, such as 0,
    // returns without a repaint.
    if (value != getValue()) {
        mValue = int32_t(value);
    } else if (value == 1) {
        // The sorted column clicked again: the direction turns.
        if (mSortDirection == 1)
            mSortDirection = -1;
        else if (mSortDirection == -1)
            mSortDirection = 1;
    } else {
        return;
    }
    if (IsTrulyVisible()) SubPane::InvalidatePane(true);
}

void BevelButton::setTitle(const string& caption)
{
    mCaption = caption;
    InvalidatePane(true);
}

void BevelButton::setFont(const FontStructure& font)
{
    mFontName = font.name;
    SetFontSize(font.size);
    SetFontUnit(font.textUnit);
    // Packs the style into bits: bold 1, italic 2, underline 4, so bold and underlined gives 5.
    mTextStyle = (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0);
    if (IsTrulyVisible()) InvalidatePane(true);
}

void BevelButton::setIcon(carbon::Handle colorIcon)
{
    // Passing the handle already held must not dispose of it, or mColorIcon would point to a
    // released icon.
    if (colorIcon != mColorIcon) carbon::DisposeHandle(mColorIcon);
    mColorIcon = colorIcon;
    if (IsTrulyVisible()) InvalidatePane(true);
}

void BevelButton::SetTextAlignment(alignmentOptions alignment, long offset)
{
    mAlignment = alignment;
    mAlignmentOffset = int32_t(offset);
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/bevelButton", 1314, "false", "We should never be in this code");
    InvalidatePane(true);
}

// ---- Mouse

bool BevelButton::HandleClick(int x, int y, int)
{
    if (!mEnabled || mClickable != 1 || !PointInside(x, y)) return false;
    // The pressed look is painted before the delegate hears of the press, so it shows even if the
    // delegate takes long.
    mPressed = 1;
    SelectPane();
    Update();
    if (mBevelDelegate) {
        if (!Protect()) return true;
        mBevelDelegate->BevelButtonDown(this);
        // True means that the button did not outlive the delegate's call, so no member may be
        // touched and the mouse is not captured. The click still counts as handled.
        if (UnprotectCausesDeath()) return true;
    }
    CaptureMouse(this);
    return true;
}

void BevelButton::HandleMouseDrag(int x, int y)
{
    SelectPane();
    bool inside = PointInside(x, y);
    // Repaints only when the pointer crosses the edge, not on each move.
    if (inside && !mPressed) {
        mPressed = 1;
        Update();
    } else if (!inside && mPressed) {
        mPressed = 0;
        Update();
    }
    if (mBevelDelegate) mBevelDelegate->BevelMouseDrag(this, x, y);
}

void BevelButton::HandleMouseUp(int, int)
{
    // A release outside the bounds finds mPressed already cleared by the drag, which is how a
    // click is cancelled.
    if (!mPressed) return;
    mPressed = 0;
    Update();
    if (mBevelDelegate) mBevelDelegate->BevelButtonClicked(this);
}

void BevelButton::HandleMouseEnter()
{
    if (mEnabled && mClickable) mHover = 1;
}

void BevelButton::HandleMouseExit()
{
    if (mEnabled) mHover = 0;
}

int BevelButton::HandleAction(int action)
{
    if (action == 2000 && mBevelDelegate) {
        if (Protect()) {
            mBevelDelegate->BevelButtonClicked(this);
            // The result can be ignored because nothing after it uses the button.
            UnprotectCausesDeath();
        }
        return true;
    }
    return SubPane::HandleAction(action);
}

void BevelButton::Update()
{
    // A delegate that returns true has painted the button, so the pane's own update is skipped.
    if (mBevelDelegate && mBevelDelegate->BevelUpdate(this)) return;
    SubPane::Update();
}

// ---- States

void BevelButton::Activate()
{
    SubPane::Activate();
    UpdateControlState();
}

void BevelButton::Deactivate()
{
    SubPane::Deactivate();
    UpdateControlState();
}

void BevelButton::EnablePane(bool enable, bool redraw)
{
    // Compared before the base class changes mEnabled; an unchanged state causes no repaint.
    if (bool(mEnabled) == enable) return;
    SubPane::EnablePane(enable, redraw);
    if (mControlHandle)
        UpdateControlState();
    else if (IsTrulyVisible())
        Update();
}

void BevelButton::UpdateControlState()
{
    // Only a native control has a state of its own; none is made here.
    if (!mControlHandle) return;
    Update();
}

// ---- Drawing

void BevelButton::Redraw(Graphics* graphics)
{
    if (!graphics) return;
    graphics->SelectGraphics();
    Rect visible;
    // Drawing offscreen does not depend on what is visible in the window, so the flag skips this
    // test.
    if (!mDrawingOffscreen && !GetVisibleUpdateBounds(&visible)) return;
    // A plain bevel button shows its portable look.
    DrawHeaders(graphics);
}

void BevelButton::DrawIntoOffscreen(Graphics* graphics)
{
    if (!graphics) return;
    GraphicsClipSaver clip(graphics);
    if (SubPane* parent = GetParent()) {
        Rect r = parent->mBounds;
        // Keeps the drawing off the parent's one-pixel border: a parent of width 100 at left 0
        // clips to 1 through 99. The saver undoes the clip on return.
        r = {int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom - 1), int16_t(r.right - 1)};
        graphics->ClipRect(r);
    }
    mDrawingOffscreen = 1;
    Redraw(graphics);
    mDrawingOffscreen = 0;
}

void BevelButton::DrawHeaders(Graphics* g)
{
    if (!g) return;
    RGBColor saved = g->mForeColor;
    RGBColor face, highlight, shadow;
    KaleidoscopeColor(1, &face, nullptr);
    KaleidoscopeColor(5, &highlight, nullptr);
    KaleidoscopeColor(6, &shadow, nullptr);
    // A set value and a held mouse button give the same pushed-in look: all three colours are
    // halved and the bevel's light and dark sides swap.
    bool in = mValue != 0 || mPressed;
    if (in) {
        face = Halved(face);
        highlight = Halved(highlight);
        shadow = Halved(shadow);
    }
    const Rect& b = mBounds;
    Rect inside{int16_t(b.top + 2), int16_t(b.left + 2), int16_t(b.bottom - 2), int16_t(b.right - 2)};
    g->RGBForeColor(&face);
    g->FillRect(&inside);
    // The inner bevel: light above and left when out, dark when in.
    const RGBColor& upper = in ? shadow : highlight;
    const RGBColor& lower = in ? highlight : shadow;
    Line(g, upper, b.left + 1, b.bottom - 2, b.left + 1, b.top + 1);
    Line(g, upper, b.left + 1, b.top + 1, b.right - 2, b.top + 1);
    Line(g, lower, b.right - 2, b.top + 1, b.right - 2, b.bottom - 2);
    Line(g, lower, b.right - 2, b.bottom - 2, b.left + 1, b.bottom - 2);
    // When out, the outermost pixels get a second, fainter bevel at a third of the colours; when
    // in, a plain black frame takes its place.
    if (!in) {
        RGBColor outerLight = Third(highlight), outerDark = Third(shadow);
        Line(g, outerDark, b.left, b.bottom - 1, b.right - 1, b.bottom - 1);
        Line(g, outerDark, b.right - 1, b.bottom - 1, b.right - 1, b.top);
        Line(g, outerLight, b.right - 1, b.top, b.left, b.top);
        Line(g, outerLight, b.left, b.top, b.left, b.bottom - 1);
    } else {
        RGBColor black{0, 0, 0};
        g->RGBForeColor(&black);
        g->FrameRect(&b);
    }
    DrawButtonContent(g);
    g->RGBForeColor(&saved);
}

Point BevelButton::CaptionOrigin(Graphics* g)
{
    int32_t w = mWidth;
    int32_t tw = int32_t(g->StringWidth(mCaption, false));
    int32_t left = mBounds.left, top = mBounds.top;
    int32_t offset = mAlignmentOffset;
    // Room kept for the sort arrow, only when the button is on and has a direction.
    int32_t reserve = getValue() != 0 && mSortDirection != 0 ? 15 : 0;
    int32_t x;
    switch (mAlignment) {
    case AlignCenter: x = tw < w - 10 ? left + offset + (w - tw) / 2 : left + offset + 5; break;
    case AlignRight:
    case AlignDecimal:
        if (mAlignment == AlignDecimal) offset = 0;
        if (tw < w - 10 - reserve) {
            // Moves the text clear of the arrow. With width 100, text 40, left 0 and offset 0, the
            // offset becomes -15 and x is 100 - 15 - 40 - 5 = 40; without the arrow it is 55.
            if (reserve != 0 && offset > -reserve) offset = -reserve;
            x = left + w + offset - tw - 5;
        } else {
            x = left + offset + 5;
        }
        break;
    default: x = left + offset + 5; break;
    }
    // A negative offset could otherwise push the caption over the left edge.
    x = std::max(x, left + 1);
    int32_t y = top + (g->FontAscent() + mHeight) / 2 - 1;
    // Point takes the vertical coordinate first.
    return {int16_t(y), int16_t(x)};
}

void BevelButton::DrawButtonContent(Graphics* g)
{
    if (!g) return;
    ApplyFont(g);
    RGBColor saved = g->mForeColor;
    RGBColor text;
    if (!mActive || !mEnabled) {
        carbon::QDColor inactive;
        carbon::GetThemeTextColor(carbon::kThemeTextColorBevelButtonInactive, 32, true, &inactive);
        text = {inactive.red, inactive.green, inactive.blue};
    } else {
        KaleidoscopeColor(2, &text, nullptr);
    }
    g->RGBForeColor(&text);
    Point at = CaptionOrigin(g);
    // The limit of width less 10 matches the 5-pixel margins CaptionOrigin leaves on both sides.
    g->DrawConstrainedString(mCaption, at.h, at.v, mWidth - 10, string("..."), nullptr);
    g->RGBForeColor(&saved);
}

void BevelButton::DrawMacThemedHeaders(Graphics* g)
{
    if (!g) return;
    carbon::ThemeButtonDrawInfo info;
    info.state = mActive && mEnabled && mPressed ? carbon::kThemeStatePressed
                 : mActive && mEnabled           ? carbon::kThemeStateActive
                                                 : carbon::kThemeStateInactive;
    info.value = mValue > 0 ? carbon::kThemeButtonOn : carbon::kThemeButtonOff;
    if (mType == 1 || mType == 4)
        info.adornment = mSortDirection == 1 ? uint16_t(carbon::kThemeAdornmentHeaderButtonNoShadow |
                                                        carbon::kThemeAdornmentHeaderButtonSortUp)
                                             : uint16_t(carbon::kThemeAdornmentHeaderButtonNoShadow);
    else if (mType == 2)
        info.adornment = carbon::kThemeAdornmentArrowDoubleArrow;
    Rect r = mBounds;
    int32_t tw = int32_t(g->StringWidth(mCaption, false));
    // Without a direction, or with a caption that needs the room, the sort
    // arrow is pushed out of the clip.
    if (info.value == carbon::kThemeButtonOn && (mSortDirection == 0 || tw >= mWidth - 15)) r.right = int16_t(r.right + 32);
    ControlDrawing(this, g, [&] { carbon::DrawThemeButton({r.top, r.left, r.bottom, r.right}, uint16_t(mThemeButtonKind), info); });
    DrawButtonContent(g);
}
