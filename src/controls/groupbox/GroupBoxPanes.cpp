/*
 * Passes mouse events on a group box to the control's handlers and implements the two portable
 * looks of the box. GroupBox does the mouse work for both: a click that the handler accepts
 * captures the mouse for the drag and release that follow. AppearanceGroupBox forwards title,
 * font, place and enabled state to its native worker, while EditGroupBox stores them and paints
 * from them in Redraw. Both keep the caption as given and show it without its '&' markers, so the
 * getter returns what was set.
 */
#include <algorithm>

#include "app/EventFocus.h"
#include "controls/groupbox/GroupBox.h"
#include "controls/native/AppearanceSupport.h"
#include "graphics/context/Graphics.h"
#include "text/TextTransforms.h"

namespace {

using MouseDownCode = bool (*)(RuntimeObject*, int32_t, int32_t);
using MouseCode = void (*)(RuntimeObject*, int32_t, int32_t);

} // namespace

// ---- GroupBox

bool GroupBox::HandleClick(int x, int y, int)
{
    if (!mControl) return false;
    RuntimeCode down = GroupBoxEventCode(&mControl->control, kGroupMouseDown);
    if (!down) return false;
    Lock();
    // Handlers get coordinates relative to the box: with mBounds.left at 20, a click at x 35
    // arrives as 15.
    const bool taken = reinterpret_cast<MouseDownCode>(down)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
    // A true result means the pane was closed by the handler, so the method leaves before it
    // touches a member or captures the mouse for this pane.
    if (Unlock()) return true;
    if (!taken) return false;
    CaptureMouse(this);
    return true;
}

void GroupBox::HandleMouseDrag(int x, int y)
{
    // Tested again on each event, since groupBoxDestructor may have cleared the link after the
    // click.
    if (!mControl) return;
    RuntimeCode drag = GroupBoxEventCode(&mControl->control, kGroupMouseDrag);
    if (!drag) return;
    Lock();
    reinterpret_cast<MouseCode>(drag)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
    Unlock();
}

void GroupBox::HandleMouseUp(int x, int y)
{
    if (!mControl) return;
    RuntimeCode up = GroupBoxEventCode(&mControl->control, kGroupMouseUp);
    if (!up) return;
    Lock();
    reinterpret_cast<MouseCode>(up)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
    Unlock();
}

// ---- The Appearance group box

namespace {
constexpr int kGroupBoxTextTitleProc = 160;
}

OSGroupBox::OSGroupBox(const FontStructure& font, AppearanceGroupBox* owner, int panelIndex, Rect bounds,
                       const string& title)
    : OSControl(font, owner, panelIndex, bounds, title, kGroupBoxTextTitleProc, 0, 0, 1), mOwner(owner)
{
}

SubPane* OSGroupBox::GetOwnerPane() { return mOwner; }

// The worker is built from the caption parameter, not from mCaption: mWorker is declared first, so
// mCaption does not exist yet at that point.
AppearanceGroupBox::AppearanceGroupBox(SubPane* parent, int panelIndex, Rect bounds, const string& caption,
                                       const FontStructure& font)
    : GroupBox(parent, panelIndex, bounds),
      mWorker(new OSGroupBox(font, this, panelIndex, bounds, StripAmpersand(caption, nullptr))),
      mCaption(caption)
{
}

void AppearanceGroupBox::setCaption(const string& caption)
{
    mCaption = caption;
    mWorker->setTitle(StripAmpersand(caption, nullptr));
    InvalidatePane(true);
}

void AppearanceGroupBox::setFont(const FontStructure& font) { mWorker->setFont(font); }

void AppearanceGroupBox::MovePane(const Rect& bounds, bool redraw)
{
    // The worker is a child pane, so moving the box shifts it along; it is
    // then given the same rectangle (the size too). Moving it first would
    // move it twice.
    GroupBox::MovePane(bounds, redraw);
    mWorker->MovePane(bounds, redraw);
}

void AppearanceGroupBox::EnablePane(bool enable, bool redraw)
{
    SubPane::EnablePane(enable, redraw);
    mWorker->EnablePane(enable, redraw);
}

// ---- The drawn group box

EditGroupBox::EditGroupBox(SubPane* parent, int panelIndex, Rect bounds, const string& caption,
                           const FontStructure& font)
    : GroupBox(parent, panelIndex, bounds), mDisplayCaption(StripAmpersand(caption, nullptr)), mCaption(caption),
      mFont(font)
{
}

void EditGroupBox::setCaption(const string& caption)
{
    mCaption = caption;
    mDisplayCaption = StripAmpersand(caption, nullptr);
    InvalidatePane(true);
}

void EditGroupBox::setFont(const FontStructure& font)
{
    mFont = font;
    InvalidatePane(true);
}

void EditGroupBox::EnablePane(bool enable, bool redraw)
{
    SubPane::EnablePane(enable, redraw);
    // Redraw picks its colours by mEnabled, so a changed state shows only after a repaint.
    if (redraw) InvalidatePane(true);
}

void EditGroupBox::Redraw(Graphics* g)
{
    if (!mVisible) return;
    const int left = mBounds.left, top = mBounds.top, right = mBounds.right, bottom = mBounds.bottom;
    RGBColor grey{}, white{};
    KaleidoscopeColor(4, &grey, nullptr);
    KaleidoscopeColor(3, &white, nullptr);
    g->SelectGraphics();
    // The font is selected before anything is measured, because the title's width and ascent below
    // depend on it.
    g->TextFont(mFont.name);
    g->TextSize(mFont.size);
    g->TextFace(mFont.getMacStyle());
    const int w = int(g->StringWidth(mDisplayCaption, false));
    const RGBColor saved = g->mForeColor;
    const int ascent = g->FontAscent();
    // Each segment from its own MoveTo: a context's LineTo need not move the pen.
    auto line = [g](int x1, int y1, std::initializer_list<std::pair<int, int>> to) {
        // Tracks the end of the last segment, which becomes the start of the next.
        int x0 = x1, y0 = y1;
        for (auto [x, y] : to) {
            g->MoveTo(x0, y0);
            g->LineTo(x, y);
            x0 = x, y0 = y;
        }
    };
    if (mEtched) {
        // The top edge runs level with the title, just above its baseline. With left 10, top 20,
        // ascent 12 and a title 50 wide, it lies at y 31 and is open from x 16 to x 72, while the
        // text starts at x 19.
        const int a = ascent - 1;
        g->RGBForeColor(&grey);
        line(left + 6, top + a, {{left, top + a}, {left, bottom - 2}, {right - 2, bottom - 2}, {right - 2, top + a},
                                 {left + w + 12, top + a}});
        // The white lines sit one pixel right of and below the grey ones, which gives the etched
        // look. A disabled box leaves them out and shows a flat grey frame.
        if (mEnabled) {
            g->RGBForeColor(&white);
            line(left + 6, top + a + 1, {{left + 1, top + a + 1}, {left + 1, bottom - 3}});
            line(left, bottom - 1, {{right - 1, bottom - 1}, {right - 1, top + a}});
            line(right - 3, top + a + 1, {{left + w + 12, top + a + 1}});
        }
    } else {
        if (!mEnabled) g->RGBForeColor(&grey);
        // Half the text height puts the top edge through the middle of the title: ascent 12 and
        // descent 4 give 8.
        const int m = (ascent + g->FontDescent()) / 2;
        line(left + 6, top + m, {{left, top + m}, {left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top + m},
                                 {left + w + 12, top + m}});
    }
    // The frame may have left grey or white selected, so the caller's colour returns before an
    // enabled title is drawn. A disabled title then switches to grey and restores the colour
    // afterwards.
    if (mEtched || !mEnabled) g->RGBForeColor(&saved);
    if (!mEnabled) g->RGBForeColor(&grey);
    g->DrawString(mDisplayCaption, left + 9, top + ascent, nullptr);
    if (!mEnabled) g->RGBForeColor(&saved);
}

GroupBox* newGroupBox(SubPane* parent, int panelIndex, Rect bounds, const string& caption, const FontStructure& font)
{
    if (AppearanceManagerInstalled()) return new AppearanceGroupBox(parent, panelIndex, bounds, caption, font);
    return new EditGroupBox(parent, panelIndex, bounds, caption, font);
}
