/*
 * Shows a value against a maximum, or a moving indeterminate bar while the maximum is below 1. The
 * language object keeps its own value and maximum: the setters hand a change to the pane, if there
 * is one, and then store it, and ProgressBarCreatePane starts a new pane from the stored numbers.
 * The pane works in one of two ways, through a Control Manager control when mNative is set and
 * otherwise by drawing the bar itself. A background task calling Ticker moves the indeterminate
 * bar; it is made only once ActivateTicker has run and goes when the maximum reaches 1, on Close
 * or with the pane. Mouse input is passed to the object's event handlers.
 */
#include "controls/values/ProgressBar.h"

#include <ombrix/classes.h>

#include <algorithm>

#include "app/EventFocus.h"
#include "controls/native/LookDrawing.h"
#include "controls/native/OSControl.h"
#include "controls/values/ValuePaneServices.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/startup/Startup.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "platform/appkit/BarLook.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace carbon = platform::carbon;

namespace {

constexpr int32_t kTickerPeriod = 10;  // ticks: a sixth of a second

bool Before85() { return gMacSystemVersion < 0x850; }

// The older call takes 16 bits, so the value is clamped first: 40000 becomes 32767, where a plain
// cast would wrap to -25536.
void SetNativeValue(carbon::ControlRef control, int32_t value)
{
    if (Before85())
        carbon::SetControlValue(control, int16_t(std::clamp<int32_t>(value, -32768, 32767)));
    else
        carbon::SetControl32BitValue(control, value);
}

void SetNativeMaximum(carbon::ControlRef control, int32_t maximum)
{
    if (Before85())
        carbon::SetControlMaximum(control, int16_t(std::clamp<int32_t>(maximum, -32768, 32767)));
    else
        carbon::SetControl32BitMaximum(control, maximum);
}

void SetIndeterminate(carbon::ControlRef control, bool on)
{
    bool flag = on;
    carbon::SetControlData(control, 0, carbon::kControlProgressBarIndeterminateTag, sizeof flag, &flag);
}

// Runs a Control Manager call on the pane's control with the pen hidden
// while the pane cannot be seen.
template <typename Call>
void WithNative(ProgressBar* bar, Call&& call)
{
    bar->SelectPane();
    ControlDrawing(bar, nullptr, [&] {
        // Visibility is read once, so HidePen and ShowPen stay paired even if the call changes
        // what is visible.
        bool hidden = !bar->IsTrulyVisible();
        if (hidden) carbon::HidePen();
        call();
        if (hidden) carbon::ShowPen();
    });
}

// These values index sProgressEvents, so both must keep the same order.
enum ProgressEventRow { kProgressMouseDown, kProgressMouseDrag, kProgressMouseUp };

EventRow sProgressEvents[] = {
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer"},
};

PropertyRow sProgressProperties[] = {
    {.name = "Value", .type = &integerType, OX_GETTER(progressValueGetter), OX_SETTER(progressValueSetter)},
    {.name = "Maximum", .type = &integerType, OX_GETTER(progressMaximumGetter), OX_SETTER(progressMaximumSetter)},
};

EventInstanceRow sProgressHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(ProgressBarCreatePane)}};

// Finds the object's handler for an event, nil when there is none. The class is defined first
// because the lookup needs the row's hook, which the table above leaves unset. A nil control gives
// nil too, so a caller that gets code back knows its mOwner is set.
RuntimeCode ProgressEvent(ProgressBarControl* control, ProgressEventRow row)
{
    if (!control) return nullptr;
    ProgressBarClass();
    return FindObjectCode(&control->control.header, sProgressEvents[row].hook);
}

// Nil when the object has no pane yet or its pane is of another kind; the setters then only store
// the number.
ProgressBar* PaneOf(RuntimeObject* object)
{
    return object ? dynamic_cast<ProgressBar*>(reinterpret_cast<RuntimeControl*>(object)->mImp) : nullptr;
}

} // namespace

// The task calls straight into the bar, so it must not outlive it; the destructor and Close both
// delete it.
void ProgressBackgroundTask::PerformTask() { mBar->Ticker(); }

ProgressBar::ProgressBar(SubPane* parent, int panelIndex, Rect bounds, int value, int maximum)
    : SubPane(parent, panelIndex, bounds), mValue(value), mMaximum(maximum)
{
}

// Close may have run already. It leaves mTicker null, and deleting null does nothing.
ProgressBar::~ProgressBar()
{
    delete mTicker;
    mTicker = nullptr;
    carbon::DisposeControl(mNative);
}

void ProgressBar::MakeNativeControl()
{
    // One native control per pane: a second call changes nothing.
    if (mNative) return;
    Rect r = mBounds;
    // The control is one pixel larger than the pane on each side. MovePane and InvalidatePane grow
    // their rectangles the same way, so the three must change together.
    carbon::QDRect bounds{int16_t(r.top - 1), int16_t(r.left - 1), int16_t(r.bottom + 1), int16_t(r.right + 1)};
    // The creation call takes a 16-bit maximum, so it gets a clamped one and the real range
    // follows below. A maximum of 100000 starts as 32767 and is then set in full where the 32-bit
    // call is used.
    mNative = carbon::NewControl(ControlWindowOf(this), bounds, nullptr, IsTrulyVisible(), 0, 0,
                                 int16_t(std::clamp(mMaximum, 1, 32767)), carbon::kControlProgressBarProc,
                                 reinterpret_cast<intptr_t>(this));
    if (!mNative) return;
    carbon::AutoEmbedControl(mNative, ControlWindowOf(this));
    if (mMaximum >= 1) {
        SetNativeMaximum(mNative, mMaximum);
        SetNativeValue(mNative, mValue);
    } else {
        // The control gets a range of 10 while mMaximum stays below 1, which is what marks the bar
        // as indeterminate throughout the pane.
        SetNativeMaximum(mNative, 10);
        SetIndeterminate(mNative, true);
    }
}

void ProgressBar::ActivateTicker()
{
    // Noted before the early return, so a bar that starts with a real maximum can still get its
    // ticker when SetMaximum later drops below 1.
    mTickerActivated = 1;
    if (mMaximum >= 1 || AnimatesItself()) return;
    if (mNative) SetIndeterminate(mNative, true);
    // The check keeps a repeated call from starting a second task and losing the first.
    if (!mTicker) mTicker = new ProgressBackgroundTask(this, kTickerPeriod);
}

// One animation step, run by the background task. A hidden bar or one with a real maximum does
// nothing. A native control gets an idle message and moves itself; otherwise the phase advances
// and the bar is redrawn at once.
void ProgressBar::Ticker()
{
    if (!IsTrulyVisible() || mMaximum >= 1) return;
    if (mNative) {
        SelectPane();
        carbon::SendControlMessage(mNative, carbon::kControlMsgIdle, nullptr);
        Update();
        return;
    }
    // From 0 the phase runs 4, 8, 12 and back to 0, so at one step every 10 ticks the pattern
    // repeats after 40 ticks, two thirds of a second.
    mPhase = (mPhase + 4) % 16;
    if (Graphics* g = getGraphics()) {
        Redraw(g);
        g->Release();
    }
}

// The bar's end as an offset from the left edge, from 0 to mWidth - 3. The value is clamped to the
// range first, so one beyond the maximum draws a full bar. An indeterminate bar gives 0, which
// also avoids dividing by zero.
int32_t ProgressBar::CalcBarPos()
{
    if (mMaximum < 1) return 0;
    int64_t v = std::clamp(mValue, 0, mMaximum);
    int64_t maximum = mMaximum;
    // Value and maximum are halved together until the maximum is at most 1000, which keeps the
    // ratio nearly the same. With a width of 103, 1000 of 4000 becomes 250 of 1000, and 100 * 250
    // / 1000 puts the end at 25.
    while (maximum > 1000) {
        v /= 2;
        maximum /= 2;
    }
    return int32_t(int64_t(mWidth - 3) * v / maximum);
}

void ProgressBar::SetValue(int value)
{
    if (value == mValue) return;
    if (mNative) {
        mValue = value;
        WithNative(this, [&] { SetNativeValue(mNative, value); });
        return;
    }
    Refresh();
    // The old end must be worked out before mValue changes. With the left edge at 10, a width of
    // 103 and a maximum of 100, going from 20 to 30 moves the end from 30 to 40, and the strip
    // runs from 28 to 44. A change too small to move the end by a pixel draws nothing.
    int32_t old = mBounds.left + CalcBarPos();
    mValue = value;
    int32_t now = mBounds.left + CalcBarPos();
    if (old != now && IsTrulyVisible()) {
        // The strip between the old and the new end, drawn at once.
        Rect strip{mBounds.top, int16_t(std::min(old, now) - 2), int16_t(mBounds.top + 14), int16_t(std::max(old, now) + 4)};
        if (Graphics* g = getGraphics()) {
            GraphicsClipSaver clip(g);
            // Redraw paints the whole bar; the clip limits what reaches the screen to the strip.
            g->ClipRect(strip);
            Redraw(g);
            g->Release();
        }
    }
}

void ProgressBar::SetMaximum(int maximum)
{
    if (maximum == mMaximum) return;
    // A real maximum needs no animation, so the task goes before the new range is in place.
    if (maximum >= 1) {
        delete mTicker;
        mTicker = nullptr;
    }
    mMaximum = maximum;
    if (!mNative) {
        InvalidatePane(true);
    } else {
        // On the way to a real maximum the indeterminate flag is cleared first, then the range is
        // set and the value sent again, since it may have changed meaning with the new range.
        WithNative(this, [&] {
            if (maximum < 1) {
                SetIndeterminate(mNative, true);
                SetNativeMaximum(mNative, 10);
            } else {
                SetIndeterminate(mNative, false);
                SetNativeMaximum(mNative, maximum);
                SetNativeValue(mNative, mValue);
            }
        });
    }
    // The same conditions as in ActivateTicker, plus that it has already run: before that a
    // maximum below 1 is only remembered, and ActivateTicker makes the task.
    if (maximum < 1 && !mTicker && mTickerActivated && !AnimatesItself()) mTicker = new ProgressBackgroundTask(this, kTickerPeriod);
}

void ProgressBar::DrawOwnBar(Graphics* graphics)
{
    // While indeterminate CalcBarPos gives 0 and so the fraction is 0; mPhase is then what differs
    // from one frame to the next.
    bool indeterminate = mMaximum < 1;
    int32_t end = CalcBarPos();
    // The fill covers the inside up to the bar's end.
    double fraction = mWidth > 2 ? std::max(0, end - 1) / double(mWidth - 2) : 0;
    platform::appkit::Rect r{{double(mBounds.left), double(mBounds.top)}, {double(mWidth), double(mHeight)}};
    platform::appkit::BarState state;
    state.enabled = mEnabled;
    state.active = mActive;
    DrawWithLook(graphics,
                 [&](cairo_t* cr) { platform::appkit::DrawProgressBar(cr, r, indeterminate, fraction, mPhase, state); });
}

// Draws nothing when hidden or without a context. The native control, if there is one, draws
// itself, and DrawOwnBar is used only without it.
void ProgressBar::Redraw(Graphics* graphics)
{
    if (!IsTrulyVisible() || !graphics) return;
    graphics->SelectGraphics();
    if (mNative) {
        ControlDrawing(this, graphics, [&] { carbon::Draw1Control(mNative); });
        return;
    }
    DrawOwnBar(graphics);
}

void ProgressBar::DrawIntoOffscreen(Graphics* graphics, long x, long y)
{
    if (mNative) {
        DrawPaneControl(graphics, this, mNative, x, y);
        return;
    }
    SubPane::DrawIntoOffscreen(graphics, x, y);
}

void ProgressBar::DrawIntoOffscreen(Graphics* graphics) { DrawIntoOffscreen(graphics, mBounds.left, mBounds.top); }

void ProgressBar::InvalidatePane(bool erase)
{
    // The native control has its own shown state, which is brought in line with the pane's
    // visibility here.
    if (mNative) {
        if (IsTrulyVisible())
            carbon::ShowControl(mNative);
        else
            carbon::HideControl(mNative);
    }
    // Grown by a pixel on each side to cover the native control's larger bounds.
    Rect grown{int16_t(mBounds.top - 1), int16_t(mBounds.left - 1), int16_t(mBounds.bottom + 1),
               int16_t(mBounds.right + 1)};
    InvalidatePaneRect(&grown, erase);
}

void ProgressBar::MovePane(const Rect& bounds, bool redraw)
{
    SubPane::MovePane(bounds, redraw);
    if (!mNative) return;
    carbon::SetControlBounds(mNative, {int16_t(bounds.top - 1), int16_t(bounds.left - 1), int16_t(bounds.bottom + 1),
                                       int16_t(bounds.right + 1)});
    // The shorter side chooses the control's size, so upright bars work too: 200 by 20 gives 20
    // and the large size, 200 by 16 the normal one. It is measured on the pane's bounds, not the
    // grown ones.
    int thickness = std::min(bounds.right - bounds.left, bounds.bottom - bounds.top);
    uint16_t size = thickness > 17 ? carbon::kControlSizeLarge : carbon::kControlSizeNormal;
    carbon::SetControlData(mNative, 0, carbon::kControlSizeTag, sizeof size, &size);
}

void ProgressBar::EnablePane(bool enable, bool redraw)
{
    // Both sides are compared as bool, so an unchanged state skips the base call and the native
    // update.
    if (bool(mEnabled) == enable) return;
    SubPane::EnablePane(enable, redraw);
    if (!mNative) return;
    carbon::GrafPort port;
    carbon::PortScope scope(&port);
    carbon::HidePen();
    // The control looks active only when the pane is both enabled and active. This reads mEnabled,
    // so it has to follow the base call; the hidden pen keeps the change of state from drawing
    // here.
    carbon::HiliteControl(mNative, mEnabled && mActive ? 0 : carbon::kControlInactivePart);
    carbon::ShowPen();
}

// Lets go of the control and the task before the base closes. Both pointers are cleared, so later
// calls take the paths without a native control and the destructor does not delete the task twice.
void ProgressBar::Close()
{
    carbon::DisposeControl(mNative);
    mNative = nullptr;
    delete mTicker;
    mTicker = nullptr;
    SubPane::Close();
}

// Runs the MouseDown handler with the point measured from the bar's corner: with the left edge at
// 20, a click at 25 arrives as 5. Without a handler the click is not taken.
bool ProgressBar::HandleClick(int x, int y, int)
{
    RuntimeCode code = ProgressEvent(mOwner, kProgressMouseDown);
    if (!code) return false;
    Lock();
    bool handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(
        &mOwner->control.header, x - mBounds.left, y - mBounds.top);
    // When Unlock answers true, the click counts as handled and the method leaves without touching
    // the pane again, so the mouse is not captured.
    if (Unlock()) return true;
    if (!handled) return false;
    // Only a handler that returned True captures the mouse for the drag and release that follow.
    CaptureMouse(this);
    return true;
}

// Passes the drag on in the same local coordinates as MouseDown. They can be negative or beyond
// the bar's size once the mouse has left it.
void ProgressBar::HandleMouseDrag(int x, int y)
{
    RuntimeCode code = ProgressEvent(mOwner, kProgressMouseDrag);
    if (!code) return;
    Lock();
    reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(&mOwner->control.header, x - mBounds.left,
                                                                       y - mBounds.top);
    Unlock();
}

void ProgressBar::HandleMouseUp(int x, int y)
{
    RuntimeCode code = ProgressEvent(mOwner, kProgressMouseUp);
    if (!code) return;
    Lock();
    reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(&mOwner->control.header, x - mBounds.left,
                                                                       y - mBounds.top);
    Unlock();
}

// Defines the class on the first call and answers the same definition afterwards. Asking for the
// superclass happens inside the definition, so callers need no set order.
ObjectDefinition* ProgressBarClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ProgressBar",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(ProgressBarControl),
                                     .properties = sProgressProperties,
                                     .events = sProgressEvents,
                                     .eventInstances = sProgressHooks,
                                 });
    return &sDefinition;
}

extern "C" OMBRIX_API const int32_t kProgressBarInstanceSize = sizeof(ProgressBarControl);

extern "C" {


// Reads the object's own copy, so it works before a pane exists; a nil object gives 0.
OMBRIX_API int32_t progressValueGetter(RuntimeObject* object, intptr_t)
{
    return object ? reinterpret_cast<ProgressBarControl*>(object)->mValue : 0;
}

OMBRIX_API void progressValueSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    if (ProgressBar* pane = PaneOf(object)) pane->SetValue(value);
    // Stored as given, without a clamp: 150 against a maximum of 100 reads back as 150, though the
    // bar is drawn full.
    reinterpret_cast<ProgressBarControl*>(object)->mValue = value;
}

OMBRIX_API int32_t progressMaximumGetter(RuntimeObject* object, intptr_t)
{
    return object ? reinterpret_cast<ProgressBarControl*>(object)->mMaximum : 0;
}

// Works like the value's setter. A number below 1 is accepted and turns the bar indeterminate.
OMBRIX_API void progressMaximumSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    if (ProgressBar* pane = PaneOf(object)) pane->SetMaximum(value);
    reinterpret_cast<ProgressBarControl*>(object)->mMaximum = value;
}

// Builds the pane from the properties stored so far, so a value set earlier is not lost. Without a
// window pane or a factory the object stays without a pane and keeps storing its numbers.
OMBRIX_API void ProgressBarCreatePane(RuntimeObject* object)
{
    auto* bar = reinterpret_cast<ProgressBarControl*>(object);
    RuntimeControl* control = &bar->control;
    auto make = GetValuePaneServices().makeProgressBar;
    if (!control->mWindowPane || !make) return;
    ProgressBar* pane = make(control->mWindowPane, control->mPanelIndex, control->mBounds, bar->mValue, bar->mMaximum);
    if (!pane) return;
    control->mImp = pane;
    // The parent is used only if its own pane already exists; otherwise the bar stays directly in
    // the window pane.
    if (control->mInitialParent && control->mInitialParent->mImp) pane->ReassignParent(control->mInitialParent->mImp);
    pane->mOwner = bar;
    // Comes last, when the pane has its parent and owner, since it may start the task that draws
    // the bar.
    pane->ActivateTicker();
}

} // extern "C"
