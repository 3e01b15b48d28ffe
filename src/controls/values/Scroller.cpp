/*
 * Keeps a scroll bar's or slider's value in a native control and tells a delegate whenever it
 * moves. Calls from the program go through SetValue and the range setters, which compare the value
 * before and after; mouse tracking writes the native value directly and then calls UpdatePosition,
 * which compares it with mLastValue. Both ways end in ValueChanged, which refreshes the thumb
 * before it calls the delegate. An upright slider stores its value mirrored, so values are
 * converted on the way in and out. The two globals belong to the manual thumb drag in progress, so
 * they can serve one drag at a time.
 */
#include "controls/values/Scroller.h"

#include <algorithm>

#include "controls/native/AppearanceSupport.h"
#include "controls/values/ScrollerClasses.h"
#include "controls/values/ValuePaneServices.h"
#include "core/startup/Startup.h"
#include "graphics/context/Graphics.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/QuickDrawPort.h"
#include "windows/controls/RuntimeControl.h"

namespace carbon = platform::carbon;

// Also the value the thumb goes back to while the mouse is too far from the bar.
long gStartValue = 0;
// Added to each result of CalcValueFromPoint, so it must be 0 while the starting point itself is
// measured.
long gValueSlop = 0;

namespace {

// True selects the 16-bit Control Manager value calls, and values are then clamped to 16 bits
// first.
bool Before85() { return gMacSystemVersion < 0x850; }

// Clamps because a bare cast would wrap: 40000 becomes 32767 here, but int16_t(40000) is -25536.
long Clamp16(long v) { return std::clamp<long>(v, -32768, 32767); }

// Procedure IDs of the factories.
constexpr int kSliderProc = 48, kSliderLiveProc = 49, kClassicScrollBarProc = 16;
constexpr int kScrollBarProc = 384, kScrollBarLiveProc = 386;

// Writes the control without reporting anything. Tracking code calls UpdatePosition afterwards;
// MovePane relies on the silence.
void SetNative(carbon::ControlRef control, long value)
{
    if (Before85())
        carbon::SetControlValue(control, int16_t(Clamp16(value)));
    else
        carbon::SetControl32BitValue(control, int32_t(value));
}

// Builds a slider directly as a Scroller, but gets a scroll bar from the installed pane service.
// The result is null when that service has no scroll bar maker, so callers must check it.
Scroller* MakeScroller(uint8_t orientation, ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                       bool live, bool slider)
{
    bool appearance = AppearanceManagerInstalled();
    if (slider) {
        // With the Appearance Manager a live slider gets 49 and a plain one 48; without it both
        // get 16, and liveness rests on the live flag alone.
        int procID = appearance ? (live ? kSliderLiveProc : kSliderProc) : kClassicScrollBarProc;
        return new Scroller(orientation, delegate, parent, panelIndex, bounds, procID, live, true, 0);
    }
    int kind = appearance ? (live ? kScrollBarLiveProc : kScrollBarProc) : kClassicScrollBarProc;
    auto make = GetValuePaneServices().makeScrollBar;
    if (!make) return nullptr;
    Scroller* scroller = make(orientation, delegate, parent, panelIndex, bounds, kind, live, 0);
    // Set again here so that IsVertical agrees with the factory that was called, whatever the
    // maker stored.
    if (scroller) scroller->mOrientation = orientation;
    return scroller;
}

} // namespace

// The stored orientation and the shape are separate facts: the wheel follows mOrientation, while
// mirroring follows IsUpright, which is worked out from the current bounds.
Scroller::Scroller(uint8_t orientation, ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                   int procID, bool live, bool slider, int)
    : OSControl(parent, panelIndex, bounds, string(), procID, 0, 0, 1),
      mSlider(slider),
      mDelegate(delegate),
      mLive(live),
      mOrientation(orientation)
{
    mProcID = int16_t(procID);
    // A native slider keeps its value in a Control Manager control; the
    // platform's scroll bars (slider 0) keep theirs in AppKit.
    if (slider) MakeControl(string(), procID, 0, 0, 1);
}

// Names the base class to get the unmirrored value. A plain GetValue would come back here through
// Presented and recurse without end.
long Scroller::NativeValue() { return OSControl::GetValue(); }

// Mirrors within the range: for 10 to 50, native 20 is presented as 50 - 20 + 10 = 40. The formula
// is its own inverse, so SetValue uses it in the other direction.
long Scroller::Presented(long native)
{
    if (mSlider && IsUpright()) return OSControl::GetMaximum() - native + OSControl::GetMinimum();
    return native;
}

long Scroller::GetValue() { return Presented(NativeValue()); }
long Scroller::GetMinimum() { return OSControl::GetMinimum(); }
long Scroller::GetMaximum() { return OSControl::GetMaximum(); }

// The delegate comes last because it may run program code; the pane is not touched after it here.
void Scroller::ValueChanged(long oldValue, long newValue)
{
    UpdateThumb();
    if (mDelegate) mDelegate->ScrollerValueChanged(this, oldValue, newValue);
}

void Scroller::UpdateThumb()
{
    // Without Control Manager 2 there is no view size to set, so the page step does not show in
    // the thumb.
    if (!ControlManager2Installed() || !m_macControl) return;
    SelectPane();
    carbon::GrafPort port;
    carbon::PortScope scope(&port);
    // With the pen hidden, pen drawing during the view size change leaves no mark; the
    // invalidation below brings the visible redraw. HidePen and ShowPen nest, so they must stay
    // paired.
    carbon::HidePen();
    carbon::SetControlViewSize(m_macControl, mPageStep);
    carbon::ShowPen();
    if (IsTrulyVisible()) InvalidatePane(true);
}

void Scroller::SetPageStep(long step)
{
    if (step == mPageStep) return;
    mPageStep = int32_t(step);
    UpdateThumb();
}

void Scroller::SetSpan(long)
{
    if (ControlManager2Installed()) UpdateThumb();
}

void Scroller::SetValue(long value)
{
    // Setting the present value again raises no event and redraws nothing.
    if (value == GetValue()) return;
    if (Before85()) value = Clamp16(value);
    long old = GetValue();
    // With a range of 0 to 100, setting 70 on an upright slider stores 30, which GetValue turns
    // back into 70.
    if (mSlider && IsUpright()) value = GetMaximum() - value + GetMinimum();
    OSControl::SetValue(value);
    long now = GetValue();
    // Compares what was read back, not what was asked for. On a 16-bit system a bar at 32767 that
    // is set to 40000 stays at 32767 and reports nothing.
    if (now != old) {
        // Kept in native terms, so that the next UpdatePosition does not report this change a
        // second time.
        mLastValue = int32_t(NativeValue());
        ValueChanged(old, now);
    }
}

// A range end changed: the value the end moved is reported, else the thumb follows.
void Scroller::ChangeRangeEnd(long end, bool maximum)
{
    if (end == (maximum ? GetMaximum() : GetMinimum())) return;
    if (Before85()) end = Clamp16(end);
    long old = GetValue();
    if (maximum) OSControl::SetMaximum(end);
    else OSControl::SetMinimum(end);
    // Read back because moving an end may move the value too. If a maximum lowered from 100 to 50
    // pulls a value of 80 down with it, the delegate hears of 80 and 50.
    long now = GetValue();
    if (now == old) {
        UpdateThumb();
    } else {
        mLastValue = int32_t(NativeValue());
        ValueChanged(old, now);
    }
}

void Scroller::SetMinimum(long minimum) { ChangeRangeEnd(minimum, false); }

void Scroller::SetMaximum(long maximum) { ChangeRangeEnd(maximum, true); }

// ---- Pane events

bool Scroller::HandleClick(int x, int y, int modifiers)
{
    if (mEnabled && mOwner) {
        // The program's MouseDown handler comes first and gets coordinates relative to the pane: x
        // 120 in a pane whose left is 100 arrives as 20. Without a handler, or when it answers
        // false, the click goes on to native tracking.
        if (RuntimeCode code = ScrollerControlEvent(mOwner, mSlider, kScrollerMouseDown)) {
            // The handler may close the window. The lock keeps the pane in memory until Unlock,
            // whose true result means that no member may be touched any more.
            Lock();
            bool handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(
                &mOwner->header, x - mBounds.left, y - mBounds.top);
            if (Unlock()) return true;  // destroyed by the handler
            if (handled) return true;
        }
    }
    return OSControl::HandleClick(x, y, modifiers);
}

void Scroller::HandleMouseDrag(int x, int y)
{
    if (!mOwner) return;
    RuntimeCode code = ScrollerControlEvent(mOwner, mSlider, kScrollerMouseDrag);
    if (!code) return;
    Lock();
    reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(&mOwner->header, x - mBounds.left,
                                                                       y - mBounds.top);
    Unlock();
}

void Scroller::HandleMouseUp(int x, int y)
{
    if (!mOwner) return;
    if (RuntimeCode code = ScrollerControlEvent(mOwner, mSlider, kScrollerMouseUp))
        reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(&mOwner->header, x - mBounds.left,
                                                                           y - mBounds.top);
}

bool Scroller::HandleMouseWheel(long, long, long deltaX, long deltaY)
{
    // Only the bar's own axis counts. A delta of 3 with a line step of 5 moves the value by 15,
    // through SetValue, so mirroring and reporting apply as usual.
    long delta = IsVertical() ? deltaY : deltaX;
    if (delta == 0) return false;
    SetValue(GetValue() + delta * mLineStep);
    return true;
}

int Scroller::HandleAction(int action)
{
    // These two actions set and clear the flag that Redraw reads, and still go on to the base.
    if (action == 1000) mActiveFlag = 1;
    if (action == 1001) mActiveFlag = 0;
    return OSControl::HandleAction(action);
}

void Scroller::Redraw(Graphics* graphics)
{
    if (!IsTrulyVisible() || !graphics) return;
    if (!mActiveFlag && !mSlider && !AppearanceManagerInstalled()) {
        // An inactive bar of the classic look: an empty framed box.
        graphics->SelectGraphics();
        graphics->EraseRect(&mBounds);
        graphics->FrameRect(&mBounds);
        return;
    }
    OSControl::Redraw(graphics);
}

void Scroller::MovePane(const Rect& bounds, bool redraw)
{
    // A change of shape turns mirroring on or off, so the native value is mirrored to keep the
    // presented one. A wide slider from 0 to 100 at 30 becomes native 70 when made tall, still
    // presented as 30. This must precede the base call, since IsUpright reads the old bounds.
    if (mSlider && m_macControl) {
        bool upright = bounds.bottom - bounds.top >= bounds.right - bounds.left;
        if (upright != IsUpright()) {
            long native = NativeValue();
            SetNative(m_macControl, OSControl::GetMinimum() + OSControl::GetMaximum() - native);
        }
    }
    OSControl::MovePane(bounds, redraw);
}

bool Scroller::UpdateBounds(Rect* bounds)
{
    OSControl::UpdateBounds(bounds);
    carbon::QDRect region;
    // Takes the union with the control's structure region, so the rectangle can grow but not
    // shrink. If the region can't be had, the base's bounds stand.
    if (m_macControl &&
        carbon::GetControlRegion(m_macControl, carbon::kControlStructureMetaPart, &region) == carbon::noErr) {
        bounds->top = std::min(bounds->top, region.top);
        bounds->left = std::min(bounds->left, region.left);
        bounds->bottom = std::max(bounds->bottom, region.bottom);
        bounds->right = std::max(bounds->right, region.right);
    }
    return true;
}

// ---- Native tracking

void Scroller::TrackControl(int part, int x, int y, int modifiers)
{
    if (!m_macControl) return;
    // The baseline against which UpdatePosition detects the first movement of this click.
    mLastValue = int32_t(NativeValue());
    carbon::QDPoint start{int16_t(y), int16_t(x)};
    // Handlers run while the mouse is held: the pane outlives the loop even
    // when one closes its window.
    Lock();
    ControlDrawing(this, nullptr, [&] {
        switch (part) {
        case carbon::kControlUpButtonPart:
        case carbon::kControlDownButtonPart:
        case carbon::kControlPageUpPart:
        case carbon::kControlPageDownPart: {
            bool line = part == carbon::kControlUpButtonPart || part == carbon::kControlDownButtonPart;
            long step = line ? mLineStep : mPageStep;
            bool back = part == carbon::kControlUpButtonPart || part == carbon::kControlPageUpPart;
            // The step is in native terms: with a page step of 10, page up stores -10 and page
            // down 10. ScrollCallback adds it on each call while the part is held.
            mTrackingStep = int32_t(back ? -step : step);
            carbon::TrackControl(m_macControl, start, &Scroller::ScrollCallback);
            break;
        }
        case carbon::kControlIndicatorPart:
            if (mLive) {
                if (AppearanceManagerInstalled()) {
                    // A step of 0 tells ScrollCallback that the Control Manager moves the thumb
                    // itself and that only reporting is left.
                    mTrackingStep = 0;
                    carbon::SetControlAction(m_macControl, &Scroller::ScrollCallback);
                    // An action of -1 makes TrackControl use the procedure just installed in the
                    // control.
                    carbon::TrackControl(m_macControl, start, reinterpret_cast<carbon::ControlActionUPP>(-1));
                } else {
                    gStartValue = NativeValue();
                    gValueSlop = 0;
                    // Keeps the thumb from jumping to the mouse. If the value is 40 and the
                    // starting point computes to 37, the slop is 3, and a later point that
                    // computes to 47 gives 50.
                    gValueSlop = gStartValue - CalcValueFromPoint(m_macControl, mBounds.bottom - mBounds.top >
                                                                                   mBounds.right - mBounds.left,
                                                                  {int16_t(y), int16_t(x)}, mSlider);
                    carbon::BeginMouseTracking(start, ControlWindowOf(this));
                    carbon::HiliteControl(m_macControl, carbon::kControlIndicatorPart);
                    while (carbon::StillDown()) {
                        // Selected anew on each pass, as a handler run by the last one may have
                        // left another port current.
                        SelectPane();
                        TrackActiveThumb();
                    }
                    carbon::HiliteControl(m_macControl, 0);
                }
            } else {
                // Without live scrolling no action procedure runs, so the whole drag is reported
                // once, after the release.
                carbon::TrackControl(m_macControl, start, nullptr);
                UpdatePosition();
            }
            break;
        default:
            carbon::TrackControl(m_macControl, start, nullptr);
            break;
        }
    });
    Unlock();
}

void Scroller::ScrollCallback(carbon::ControlRef control, carbon::ControlPartCode part)
{
    // Part 0 means that the mouse has left the held part, so stepping pauses.
    if (part == 0) return;
    auto* scroller = dynamic_cast<Scroller*>(reinterpret_cast<OSControl*>(carbon::GetControlReference(control)));
    if (!scroller) return;
    ClipToUpdateBounds(scroller);
    if (part == carbon::kControlIndicatorPart && scroller->mTrackingStep == 0) {
        scroller->UpdatePosition();
        return;
    }
    long native = scroller->NativeValue();
    // The last step is cut to fit: from 95 with a step of 10 and a maximum of 100 it goes to 100,
    // and further calls return early.
    long wanted = std::clamp<long>(native + scroller->mTrackingStep, scroller->OSControl::GetMinimum(),
                                   scroller->OSControl::GetMaximum());
    if (wanted == native) return;
    AppearanceThemeStateSaver saver;
    saver.StoreState();
    EstablishSpecialBackground(scroller);
    SetNative(control, wanted);
    scroller->UpdatePosition();
    saver.RestoreState();
}

void Scroller::UpdatePosition()
{
    long value = NativeValue();
    if (value == mLastValue) {
        UpdateThumb();
        return;
    }
    long old = mLastValue;
    // Stored before the report, so that a nested call from a handler does not report the same move
    // again.
    mLastValue = int32_t(value);
    // Reported as the language sees the values (mirrored for an upright slider).
    ValueChanged(Presented(old), Presented(value));
}

void Scroller::TrackActiveThumb()
{
    if (!m_macControl) return;
    bool vertical = mBounds.bottom - mBounds.top > mBounds.right - mBounds.left;
    carbon::QDRect b;
    carbon::GetControlBounds(m_macControl, &b);
    // The mouse may stray this far before the thumb snaps back. A vertical bar spanning 0 to 200
    // down and 300 to 316 across accepts -113 to 313 and 275 to 341.
    int across = 25, along = 113;
    carbon::QDRect slop = vertical ? carbon::QDRect{int16_t(b.top - along), int16_t(b.left - across),
                                                    int16_t(b.bottom + along), int16_t(b.right + across)}
                                   : carbon::QDRect{int16_t(b.top - across), int16_t(b.left - along),
                                                    int16_t(b.bottom + across), int16_t(b.right + along)};
    carbon::QDPoint mouse;
    carbon::GetMouse(&mouse);
    long wished = carbon::PtInQDRect(mouse, slop)
                      ? CalcValueFromPoint(m_macControl, vertical, {mouse.v, mouse.h}, mSlider)
                      : gStartValue;
    if (wished == NativeValue()) return;
    // The background colour is saved because the special background may replace it, and put back
    // before UpdatePosition can run a handler.
    carbon::QDColor back;
    carbon::GetBackColor(&back);
    EstablishSpecialBackground(this);
    ClipToUpdateBounds(this);
    SetNative(m_macControl, wished);
    carbon::RGBBackColor(back);
    UpdatePosition();
}

long CalcValueFromPoint(carbon::ControlRef control, bool vertical, Point point, bool inverted)
{
    if (!control) return 0;
    int64_t minimum = Before85() ? carbon::GetControlMinimum(control) : carbon::GetControl32BitMinimum(control);
    int64_t maximum = Before85() ? carbon::GetControlMaximum(control) : carbon::GetControl32BitMaximum(control);
    int64_t range = maximum - minimum;
    carbon::QDRect b;
    carbon::GetControlBounds(control, &b);
    // 24 pixels at each end are the arrows'. A bar no longer than that
    // has no room to point into: the drag gives no movement of its own.
    int64_t v = 0;
    if (vertical) {
        // With top 0, bottom 248 and a range of 0 to 100, the length is 200. A point at 74 gives
        // 100 * (74 - 24) / 200 = 25, or 75 when inverted, before the slop.
        int64_t length = int64_t(b.bottom) - b.top - 48;
        if (length > 0) v = range * (int64_t(point.v) - (b.top + 24)) / length;
        if (inverted) v = range - v;
    } else {
        int64_t length = int64_t(b.right) - b.left - 48;
        if (length > 0) v = range * (int64_t(point.h) - (b.left + 24)) / length;
    }
    return long(std::clamp<int64_t>(v + gValueSlop, minimum, maximum));
}

// ---- Factories

Scroller* NewHorizontalScroller(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live,
                                bool slider)
{
    return MakeScroller(0, delegate, parent, panelIndex, bounds, live, slider);
}

Scroller* NewVerticalScroller(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live,
                              bool slider)
{
    return MakeScroller(1, delegate, parent, panelIndex, bounds, live, slider);
}

Scroller* newScroller(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live)
{
    // A square rectangle makes a horizontal bar.
    if (bounds.right - bounds.left >= bounds.bottom - bounds.top)
        return NewHorizontalScroller(delegate, parent, panelIndex, bounds, live, false);
    return NewVerticalScroller(delegate, parent, panelIndex, bounds, live, false);
}

Scroller* newSlider(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live, int unused)
{
    bool vertical = bounds.bottom - bounds.top > bounds.right - bounds.left;
    int procID = AppearanceManagerInstalled() ? (live ? kSliderLiveProc : kSliderProc) : kClassicScrollBarProc;
    return new Scroller(vertical ? 1 : 0, delegate, parent, panelIndex, bounds, procID, live, true, unused);
}
