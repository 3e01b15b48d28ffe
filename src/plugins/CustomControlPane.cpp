/*
 * Passes a pane's events on to the callback table of the plug-in that supplies the control. A
 * typical handler fetches the table, checks that the control and the wanted callback exist,
 * selects the pane and makes the call; without a callback it gives a default answer or leaves the
 * event to SubPane. Mouse and key calls are guarded: pane, ancestors and control are locked
 * meanwhile, and the handler learns whether the pane survived. Drawing, state, idle and close
 * calls run under the exception handling alone. Once Close has set mClosing, guarded calls are
 * refused and idle calls stop.
 */
#include "plugins/CustomControlPane.h"

#include <optional>

#include "app/ApplicationObject.h"
#include "app/EventFocus.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/PluginCairo.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "plugins/CocoaPluginPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace {

constexpr int32_t kIdlePeriod = 10;
constexpr short kCommandModifier = 0x100;

// A negative amount grows the rectangle: a left of 20 and a right of 60 become 16 and 64 with -4.
Rect Inset(const Rect& r, int by)
{
    return Rect{int16_t(r.top + by), int16_t(r.left + by), int16_t(r.bottom - by), int16_t(r.right - by)};
}

// How a guarded call ended.
enum class Guard { kRefused, kAlive, kDied };

// Protects the pane, runs the call into the plug-in under the App object's
// exception handling, and tells whether the pane survived it.
template <class Call>
Guard Guarded(RuntimeCustomControlPane* pane, Call&& call)
{
    // A refusal has locked nothing and made no call, so there is nothing to undo.
    if (!pane->Protect()) return Guard::kRefused;
    RunUnderApplicationExceptionHandling([&call] { call(); });
    // After kDied the pane may no longer exist. Callers must then return without touching a
    // member, which is why they keep the plug-in's answer in a local variable.
    return pane->UnprotectCausesDeath() ? Guard::kDied : Guard::kAlive;
}

// An unguarded call: only the exception handling.
template <class Call>
void Unguarded(Call&& call)
{
    RunUnderApplicationExceptionHandling([&call] { call(); });
}

} // namespace

// The task holds a plain pointer to the pane. That works because the pane owns the task and drops
// it in Close and in its destructor.
PluginBackgroundTask::PluginBackgroundTask(RuntimeCustomControlPane* pane) : BackgroundTask(kIdlePeriod), mPane(pane) {}

void PluginBackgroundTask::PerformTask() { mPane->PerformIdle(); }

RuntimeCustomControlPane::RuntimeCustomControlPane(CustomObject* control, SubPane* parent, int panelIndex, Rect bounds)
    : SubPane(parent, panelIndex, bounds), mControl(control)
{
    mEnabled = 1;
    // A plug-in without an idle callback gets no task, so its pane costs nothing at idle time.
    if (const OMBRcontrolCallbacks* callbacks = Callbacks(); callbacks && callbacks->idleFunction)
        mIdle = std::make_unique<PluginBackgroundTask>(this);
    // The result is not kept here, because the delegate's constructor hands itself to the pane
    // through SetPaneDelegate.
    new CocoaPluginPaneDelegate(this, parent, bounds);
    FinishConstruction();
}

RuntimeCustomControlPane::~RuntimeCustomControlPane()
{
    // The task goes first, since it points back at this pane.
    mIdle.reset();
    // A control that outlives its pane no longer points at it.
    if (mControl && mControl->control.mImp == this) mControl->control.mImp = nullptr;
}

// A missing control, load entry or record gives 0, so each flag tested by the callers reads as not
// set.
uint32_t RuntimeCustomControlPane::ControlFlags() const
{
    return mControl && mControl->loaded && mControl->loaded->record ? mControl->loaded->record->flags : 0;
}

// Must be paired with UnprotectCausesDeath when it answers true, and not when it answers false.
bool RuntimeCustomControlPane::Protect()
{
    if (mClosing) return false;
    // The ancestors are locked as well, because the plug-in may close a container or the window
    // and take this pane along.
    for (SubPane* p = this; p; p = p->GetParent()) p->Lock();
    if (mControl) RuntimeLockObject(AsObject(mControl));
    return true;
}

bool RuntimeCustomControlPane::UnprotectCausesDeath()
{
    // Releasing the control may destroy it, which closes the pane and
    // clears mControl; the pane itself stays until the last Unlock.
    if (mControl) RuntimeUnlockObject(AsObject(mControl));
    // Read between releasing the control and the unlocking below: the release can change both
    // members, and after the last Unlock they may no longer be there to read.
    bool died = !mControl || mClosing;
    SubPane* p = this;
    while (p) {
        SubPane* above = p->GetParent(); // taken before p may go
        // The loss of an ancestor counts as death too, even if this pane's own Unlock did not
        // report it.
        if (p->Unlock()) died = true;
        p = above;
    }
    return died;
}

// The callers let SubPane do its part first, so the plug-in hears of a change that has already
// been made.
void RuntimeCustomControlPane::NotifyPluginStateChanged(unsigned long change)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!callbacks || !callbacks->stateChangedFunction) return;
    RuntimeObject* object = AsObject(mControl);
    Unguarded([&] { callbacks->stateChangedFunction(object, uint32_t(change)); });
}

// ---- Drawing

void RuntimeCustomControlPane::DrawThrough(void (*draw)(RuntimeObject*, RuntimeObject*), Graphics* graphics)
{
    if (!graphics || !mControl) return;
    graphics->SelectGraphics();
    // The plug-in draws through a language-level Graphics object made for this one call; a failure
    // to make it skips the drawing.
    RuntimeGraphics* object = NewGraphicsObject(graphics);
    if (!object) return;
    RuntimeObject* control = AsObject(mControl);
    {
        // A plug-in drawing straight with Cairo finds the control's own
        // space: its top left at the origin, y downwards.
        std::optional<PluginCairoScope> cairo;
        // Only a Cocoa context gets the Cairo scope. For a pane at left 20 and top 30, the
        // plug-in's point (0, 0) becomes (20, 30), which the context's own transform then carries
        // on. The scope closes before the graphics is detached below.
        if (auto* cocoa = dynamic_cast<CocoaGraphics*>(graphics))
            cairo.emplace(&object->header, platform::quartz::AffineTransform::Concat(
                                               platform::quartz::AffineTransform::MakeTranslation(mBounds.left, mBounds.top),
                                               cocoa->AffineTransform()));
        Unguarded([&] { draw(control, &object->header); });
    }
    // The object may be kept by the plug-in: it draws nothing afterwards.
    if (Graphics* kept = object->mImp) {
        // Cleared before the release, so a kept object is never left with a pointer to a graphics
        // it no longer holds.
        object->mImp = nullptr;
        kept->Release();
    }
    // Gives up the reference from NewGraphicsObject; the object lives on only if someone else
    // holds one.
    RuntimeUnlockObject(&object->header);
}

void RuntimeCustomControlPane::DrawFocusRing(Graphics* graphics)
{
    // Both conditions are needed: the ring was found useful in HandleAction, and this pane has the
    // focus now.
    if (!graphics || !mFocusRing || GetFocusPane(false) != this) return;
    // The ring is drawn just outside the rectangle it is given; the pane's
    // view clips to its bounds, so it is given the bounds inset by 3 (not
    // 1) and lies inside them.
    const Rect ring = Inset(mBounds, 3);
    graphics->DrawFocusRing(&ring);
}

void RuntimeCustomControlPane::Redraw(Graphics* graphics)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (callbacks && callbacks->drawFunction) DrawThrough(callbacks->drawFunction, graphics);
    // Drawn after the plug-in's content, which would otherwise paint over it, and drawn even when
    // there is no draw callback.
    DrawFocusRing(graphics);
}

void RuntimeCustomControlPane::DrawIntoOffscreen(Graphics* graphics)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (callbacks && callbacks->drawOffscreenFunction) {
        // The offscreen callback replaces SubPane's drawing entirely, and no focus ring is added
        // on this path.
        DrawThrough(callbacks->drawOffscreenFunction, graphics);
        return;
    }
    SubPane::DrawIntoOffscreen(graphics);
}

// ---- Mouse

bool RuntimeCustomControlPane::HandleClick(int x, int y, int modifiers)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->mouseDownFunction) return false;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    bool track = false;
    // A pane that died or was closing reports the click as handled, so the mouse is not captured
    // for a pane that may be gone.
    if (Guarded(this, [&] { track = callbacks->mouseDownFunction(control, x, y, modifiers); }) != Guard::kAlive)
        return true;
    // The plug-in declined to track the mouse: nothing is captured and the click counts as not
    // handled.
    if (!track) return false;
    CaptureMouse(this);
    return true;
}

void RuntimeCustomControlPane::HandleMouseDrag(int x, int y)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->mouseDragFunction) return;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    // The outcome is ignored because nothing of the pane is used after the call. The same holds
    // for the other mouse handlers without an answer.
    Guarded(this, [&] { callbacks->mouseDragFunction(control, x, y); });
}

void RuntimeCustomControlPane::HandleMouseUp(int x, int y)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->mouseUpFunction) return;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    Guarded(this, [&] { callbacks->mouseUpFunction(control, x, y); });
}

void RuntimeCustomControlPane::HandleMouseEnter()
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->mouseEnterFunction) return;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    Guarded(this, [&] { callbacks->mouseEnterFunction(control); });
}

void RuntimeCustomControlPane::HandleMouseExit()
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->mouseExitFunction) return;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    Guarded(this, [&] { callbacks->mouseExitFunction(control); });
}

void RuntimeCustomControlPane::HandleMouseMove(int x, int y)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->mouseMoveFunction) return;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    // The move arrives relative to the pane; the plug-in gets window coordinates.
    const int wx = x + mBounds.left, wy = y + mBounds.top;
    // With the bounds at left 20 and top 30, a move at (5, 7) is reported as (25, 37). Clicks,
    // drags and releases pass their coordinates on unchanged.
    Guarded(this, [&] { callbacks->mouseMoveFunction(control, wx, wy); });
}

// The third argument, unnamed here, is dropped; the plug-in only learns of deltaY.
bool RuntimeCustomControlPane::HandleMouseWheel(long x, long y, long, long deltaY)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->mouseWheelFunction) return false;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    bool handled = false;
    const Guard guard =
        Guarded(this, [&] { handled = callbacks->mouseWheelFunction(control, int32_t(x), int32_t(y), int32_t(deltaY)); });
    // A refused call never reached the plug-in, so the wheel event stays unhandled. If the pane
    // died during the call, the event has been used up.
    if (guard == Guard::kRefused) return false;
    if (guard == Guard::kDied) return true;
    return handled;
}

bool RuntimeCustomControlPane::NeedsMouseEvents()
{
    // Any one of the three callbacks is enough; moves alone are asked about separately in
    // NeedsMouseMoveEvent.
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    return callbacks &&
           (callbacks->mouseEnterFunction || callbacks->mouseExitFunction || callbacks->mouseMoveFunction);
}

bool RuntimeCustomControlPane::NeedsMouseMoveEvent()
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    return callbacks && callbacks->mouseMoveFunction;
}

bool RuntimeCustomControlPane::ChangeCursor(int x, int y)
{
    // The plug-in sets its own cursor, so the request is reported as done and SubPane does not
    // replace it.
    if (ControlFlags() & OMBR_CONTROL_OWN_CURSOR) return true;
    return SubPane::ChangeCursor(x, y);
}

// ---- Focus and keys

void RuntimeCustomControlPane::GainedFocus()
{
    SelectPane();
    if (mFocusRing) {
        // The ring is painted at once instead of waiting for a redraw. The graphics comes with a
        // reference that has to be given back.
        if (Graphics* graphics = getGraphics()) {
            DrawFocusRing(graphics);
            graphics->Release();
        }
    }
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->gainedFocusFunction) return;
    RuntimeObject* control = AsObject(mControl);
    Unguarded([&] { callbacks->gainedFocusFunction(control); });
}

void RuntimeCustomControlPane::LostFocus()
{
    SelectPane();
    if (mFocusRing) {
        if (Window* window = GetSubPaneWindow(this)) {
            // The ring lies between the bounds outset by 6 and inset by 2.
            const Rect ring = Inset(mBounds, -6);
            // The area reaches past the pane's own bounds, so it is invalidated through the
            // window.
            window->InvalidatePaneRect(&ring, true);
        }
        Refresh();
    }
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->lostFocusFunction) return;
    RuntimeObject* control = AsObject(mControl);
    Unguarded([&] { callbacks->lostFocusFunction(control); });
}

bool RuntimeCustomControlPane::AcceptFocus()
{
    // A hidden or disabled pane refuses before the plug-in is asked, whatever its flags say.
    if (!IsTrulyVisible() || !mEnabled) return false;
    if (ControlFlags() & OMBR_CONTROL_ACCEPTS_FOCUS) return true;
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    // The version is tested before the member is read, because an older record does not reach that
    // far.
    if (!mControl || !callbacks || mControl->loaded->record->version < 8 || !callbacks->controlAcceptFocus) return false;
    RuntimeObject* control = AsObject(mControl);
    bool accepts = false;
    // A pane that did not survive the question must not be given the focus, so the plug-in's
    // answer is dropped.
    if (Guarded(this, [&] { accepts = callbacks->controlAcceptFocus(control); }) != Guard::kAlive) return false;
    return accepts;
}

bool RuntimeCustomControlPane::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    // SubPane has the first say; the plug-in only sees keys it left over.
    if (SubPane::HandleKeyPress(ch, keyCode, modifiers)) return true;
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->keyDownFunction) return false;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    bool handled = false;
    // The key counts as used when the pane is gone or closing, whatever the plug-in answered.
    if (Guarded(this, [&] { handled = callbacks->keyDownFunction(control, ch, keyCode, modifiers); }) != Guard::kAlive)
        return true;
    return handled;
}

bool RuntimeCustomControlPane::HandleCmdKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    // The plug-in has one key callback for both kinds of press and tells them apart by this
    // modifier bit: 0x200 arrives as 0x300.
    return HandleKeyPress(ch, keyCode, short(modifiers | kCommandModifier));
}

bool RuntimeCustomControlPane::HandleKeyUp(long ch, long keyCode, short modifiers)
{
    if (SubPane::HandleKeyUp(ch, keyCode, modifiers)) return true;
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    // Records before version 9 end before the key-up callback.
    if (!mControl || !callbacks || mControl->loaded->record->version < 9 || !callbacks->keyUpFunction) return false;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    bool handled = false;
    const Guard guard = Guarded(
        this, [&] { handled = callbacks->keyUpFunction(control, int32_t(ch), int32_t(keyCode), int32_t(modifiers)); });
    // As with a key press, a pane that did not survive the call reports the key as used.
    if (guard != Guard::kAlive) return true;
    return handled;
}

// ---- Actions and state

int RuntimeCustomControlPane::HandleAction(int code)
{
    // Action 1000 decides whether a focus ring is worth drawing and then goes on to SubPane;
    // action 2000 is the control's action event and ends here.
    if (code == 1000) {
        if (!OX_CHECK_TEXT(mControl && mControl->loaded && mControl->loaded->record,
                           "mOwner and mOwner->mControl and mOwner->mControl->ctl"))
            return 0;
        if ((ControlFlags() & OMBR_CONTROL_FOCUS_RING) && AcceptFocus()) {
            // A ring only tells something when another pane could have the focus.
            mFocusRing = 0;
            if (Window* window = GetSubPaneWindow(this)) {
                // The loop walks a copy of the list, because AcceptFocus may run plug-in code
                // while it is in progress.
                const std::vector<SubPane*> order = window->mTabOrder.Panes();
                for (SubPane* other : order)
                    if (other != this && other->IsTrulyVisible() && other->AcceptFocus()) {
                        // One other visible pane that takes the focus is enough. If this pane is
                        // the only one, mFocusRing stays 0 and neither drawing nor focus changes
                        // deal with a ring.
                        mFocusRing = 1;
                        break;
                    }
            }
        }
    } else if (code == 2000) {
        const OMBRcontrolCallbacks* callbacks = Callbacks();
        if (mControl && callbacks && callbacks->actionEventFunction) {
            RuntimeObject* control = AsObject(mControl);
            Unguarded([&] { callbacks->actionEventFunction(control, 0); });
        }
        // Answers 1 even when the plug-in has no action callback, and SubPane is not asked.
        return 1;
    }
    return SubPane::HandleAction(code);
}

void RuntimeCustomControlPane::Activate()
{
    SubPane::Activate();
    NotifyPluginStateChanged(OMBR_STATE_ACTIVATION);
    // Repaints the control, whose look may depend on whether its window is active.
    InvalidatePane(true);
}

void RuntimeCustomControlPane::Deactivate()
{
    SubPane::Deactivate();
    NotifyPluginStateChanged(OMBR_STATE_ACTIVATION);
    InvalidatePane(true);
}

void RuntimeCustomControlPane::EnablePane(bool enable, bool redraw)
{
    SubPane::EnablePane(enable, redraw);
    NotifyPluginStateChanged(OMBR_STATE_ENABLING);
}

void RuntimeCustomControlPane::VisibilityChanged(bool visible)
{
    SubPane::VisibilityChanged(visible);
    NotifyPluginStateChanged(OMBR_STATE_VISIBILITY);
}

void RuntimeCustomControlPane::MovePane(const Rect& bounds, bool redraw)
{
    SubPane::MovePane(bounds, redraw);
    NotifyPluginStateChanged(OMBR_STATE_BOUNDS);
}

// Sends no bounds notification of its own, unlike MovePane.
void RuntimeCustomControlPane::ResizePane(const Rect* bounds, bool redraw) { SubPane::ResizePane(bounds, redraw); }

// The argument is ignored. The area reaches 4 beyond the bounds on each side, the same area that
// UpdateBounds reports, and the two have to stay in step.
void RuntimeCustomControlPane::InvalidatePane(bool)
{
    SelectPane();
    const Rect r = Inset(mBounds, -4);
    InvalidatePaneRect(&r, true);
}

bool RuntimeCustomControlPane::UpdateBounds(Rect* r)
{
    // The caller may pass null when it only wants the answer.
    if (r) *r = Inset(mBounds, -4);
    return true;
}

bool RuntimeCustomControlPane::OpaqueBounds(Rect* r)
{
    if (!(ControlFlags() & OMBR_CONTROL_OPAQUE)) return false;
    // Only the bounds themselves are opaque, not the margin of 4 that UpdateBounds adds. On a
    // false answer the rectangle is left unchanged.
    if (r) *r = mBounds;
    return true;
}

bool RuntimeCustomControlPane::HasSpecialBackground()
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->setSpecialBackground) return false;
    RuntimeObject* control = AsObject(mControl);
    // The callback is run for its effect and returns no verdict: having one is what makes the
    // background special.
    Unguarded([&] { callbacks->setSpecialBackground(control); });
    return true;
}

void RuntimeCustomControlPane::EnableMenuOptions()
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (mControl && callbacks && callbacks->enableMenuItemsFunction) {
        RuntimeObject* control = AsObject(mControl);
        // The plug-in adjusts its menu items first, then SubPane does its part.
        Unguarded([&] { callbacks->enableMenuItemsFunction(control); });
    }
    SubPane::EnableMenuOptions();
}

bool RuntimeCustomControlPane::HandleRuntimeMenuCommand(RunMenuItem* item)
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (!mControl || !callbacks || !callbacks->menuItemActionFunction) return false;
    RuntimeObject* control = AsObject(mControl);
    bool handled = false;
    Unguarded([&] { handled = callbacks->menuItemActionFunction(control, reinterpret_cast<RuntimeObject*>(item)); });
    return handled;
}

platform::objc::Object* RuntimeCustomControlPane::getControlHandle()
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (mControl && callbacks && callbacks->controlHandleGetter) {
        RuntimeObject* control = AsObject(mControl);
        void* handle = nullptr;
        Unguarded([&] { handle = callbacks->controlHandleGetter(control); });
        // A null handle from the plug-in falls through to SubPane's own.
        if (handle) return static_cast<platform::objc::Object*>(handle);
    }
    return SubPane::getControlHandle();
}

void RuntimeCustomControlPane::PerformIdle()
{
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    // The test of mClosing keeps idle calls away from a plug-in whose close callback is running or
    // has run.
    if (!mControl || !callbacks || !callbacks->idleFunction || mClosing) return;
    SelectPane();
    RuntimeObject* control = AsObject(mControl);
    Unguarded([&] { callbacks->idleFunction(control); });
}

void RuntimeCustomControlPane::Close()
{
    mIdle.reset();
    if (mClosing) return;
    // Set before the close callback runs, so a second Close from inside it returns at the test
    // above and events arriving meanwhile are refused by Protect.
    mClosing = 1;
    const OMBRcontrolCallbacks* callbacks = Callbacks();
    if (mControl && callbacks && callbacks->closeFunction) {
        SelectPane();
        RuntimeObject* control = AsObject(mControl);
        // This call cannot be guarded: with mClosing already set, Protect would refuse it and the
        // plug-in would never hear of the closing.
        Unguarded([&] { callbacks->closeFunction(control); });
    }
    // SubPane's Close runs whole: it skips only a pane already unlocked away.
    SubPane::Close();
}
