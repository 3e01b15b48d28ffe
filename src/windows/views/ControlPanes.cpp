// A control's pane made from its properties, and containers embedded on a
// window, in another container or on a page of a panel.
#include "windows/views/ControlPanes.h"

#include <ombrix/exceptions.h>
#include <ombrix/windows.h>

#include "core/exceptions/ExceptionClasses.h"
#include "core/util/Assert.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/views/ViewLifecycle.h"

namespace {

// Moves both edges of each axis by the same amount, so the size stays: left 10 and right 110 moved
// by 20 become 30 and 130.
void Offset(Rect& r, int dh, int dv)
{
    r.left = int16_t(r.left + dh);
    r.right = int16_t(r.right + dh);
    r.top = int16_t(r.top + dv);
    r.bottom = int16_t(r.bottom + dv);
}

// Only shows the report. The callers undo what they must and return by themselves.
void ReportCheck(long line, const char* condition, const char* message)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/CommonRunView", line, condition, message);
}

} // namespace

// The control's CreatePane event has to leave the new pane in mImp; when it does not, there is
// nothing to set up and the rest is skipped. The stored properties and the event delegate are then
// put on the pane, and ConstructionCompleted comes last, when all of them are in place.
void CreateNewControlPane(RuntimeControl* control)
{
    if (!control) {
        ReportCheck(2284, "n", "We weren't passed in a control, we got nil.");
        return;
    }
    FireControlEvent(control, kControlCreatePane);
    SubPane* pane = control->mImp;
    if (!pane) return;
    pane->SetRunControl(control);
    pane->SetTabPanelIndex(control->mPanelIndex);
    // A negative index leaves the pane's order unset; cast to unsigned, -1 would become
    // 4294967295.
    if (control->mTabIndex >= 0) pane->SetTabOrderIndex(uint32_t(control->mTabIndex));
    // Action 8 is sent for a control that is not visible and action 6 for one that is not enabled.
    if (!control->mVisible) pane->HandleAction(8);
    if (!control->mEnabled) pane->HandleAction(6);
    pane->SetTabStop(control->mTabStop);
    // The controls of the same view whose panes hold this one are its
    // containers: the pane's ancestors bound to such a control. Walking up
    // finds the same ones as asking every control of the view, without
    // making the building of a window quadratic in its controls.
    if (RuntimeView* view = control->mWindow; view && view->mControls) {
        for (SubPane* above = pane->Embedder(); above; above = above->Embedder()) {
            RuntimeControl* outer = above->mRunControl;
            // Skips panes bound to no control, to this control itself, to a control of another
            // view, or to a control whose main pane is a different one.
            if (!outer || outer == control || outer->mWindow != view || outer->mImp != above) continue;
            // The control's own flag is tested too, because a control that is itself disabled or
            // hidden was already sent the action above.
            if (!outer->mEnabled && control->mEnabled) pane->HandleAction(6);
            if (!outer->mVisible && control->mVisible) pane->HandleAction(8);
        }
    }
    if (control->mHelpTag) pane->SetHelpTag(string(control->mHelpTag));
    pane->mAutoDeactivate = control->mAutoDeactivate;
    pane->addDelegate(new RuntimePaneDelegate(control));
    pane->ConstructionCompleted();
}

// Embedding a container registers its hosting control in the same map that is being walked, so the
// iterator cannot be used afterwards and the walk begins again. A new pass skips what earlier ones
// finished: controls that have a pane and containers that have a parent view.
void BuildControlPanes(RuntimeView* view, RuntimeViewWindow* window)
{
    if (!view->mControls) return;
    bool restart = true;
    while (restart) {
        restart = false;
        StringMapIterator<RuntimeObject*> entries(view->mControls);
        RuntimeObject* value = nullptr;
        while (entries.Next(value)) {
            // Hosting controls are left out because EmbedWithinInternal makes their panes, after
            // it has placed them.
            if (RuntimeControl* control = AsControl(value); control && !control->mImp && !EmbeddedViewOf(control)) {
                control->mWindowPane = window;
                CreateNewControlPane(control);
            }
            if (IsViewObject(value)) {
                auto* inner = reinterpret_cast<RuntimeView*>(value);
                if (IsContainerControl(inner) && !inner->mParentView) {
                    const Rect& b = inner->mBounds;
                    EmbedWithinInternal(inner, view, b.left, b.top, -1, -1, true);
                    restart = true;
                    break;
                }
            }
        }
    }
}

// Places a container on its host in this order: the position in the outermost window is worked
// out, the hosting control is registered on the host and given its pane, then the container's own
// controls get theirs and its inner containers are embedded by recursion. A width or height of -1
// keeps the designed size.
void EmbedWithinInternal(RuntimeView* container, RuntimeView* host, int left, int top, int width, int height, bool nested)
{
    OX_CLASSIC_ASSERT_TEXT(container, "templateWindow");
    if (!host) {
        RaiseNilObjectException();
        return;
    }
    RuntimeControl* control = container->mEmbeddedWindowControl;
    // A container is embedded once; mParentView marks it as taken, and a further call returns
    // without a report.
    if (!control || container->mParentView) return;
    container->mParentView = host;
    Rect& b = container->mBounds;
    // Taken before the bounds change, since the hosting control's final size at the end falls back
    // on them.
    const int designWidth = b.right - b.left, designHeight = b.bottom - b.top;
    Offset(b, left, top);
    if (width != -1) b.right = int16_t(b.left + width);
    if (height != -1) b.bottom = int16_t(b.top + height);

    RuntimeView* trueWindow = host;
    int wl = left, wt = top;
    // Climbs to the view that owns the real window, adding the offset of each embedded view on the
    // way: left 10 on a host whose mBounds.left is 100 gives 110. The outermost view's own
    // position is not added, since its bounds are in global coordinates.
    while (trueWindow->mParentView) {
        wl += trueWindow->mBounds.left;
        wt += trueWindow->mBounds.top;
        trueWindow = trueWindow->mParentView;
    }
    if (!trueWindow->mImp) {
        ReportCheck(647, "trueWindow->m_wnd", "Cannot embed within a ContainerControl that has not yet been embedded on the Window");
        // Cleared so that a later call is not turned away as already embedded.
        container->mParentView = nullptr;
        return;
    }
    Offset(control->mBounds, wl, wt);
    const string key = string("_") + ClassNameOf(container);
    // This reference spans the registration and the making of the pane; it is dropped once mWindow
    // has its final value.
    RuntimeLockObject(&control->header);
    WindowAddControl(&host->header, key.Storage(), &control->header);
    // A name that is not in the host's map, or that belongs to something other than a control, is
    // passed over and the fallback below applies.
    if (container->mInitialParent && host->mControls) {
        RuntimeObject* parent = nullptr;
        if (host->mControls->GetEntry(string(container->mInitialParent), parent) && IsControl(parent))
            control->mInitialParent = AsControl(parent);
    }
    // Without a named parent, a container placed on another container goes into that one's hosting
    // control and onto the same panel page.
    if (!control->mInitialParent && host->mEmbeddedWindowControl) {
        control->mInitialParent = host->mEmbeddedWindowControl;
        control->mPanelIndex = host->mEmbeddedWindowControl->mPanelIndex;
    }
    // While the pane is made, mWindow names the outermost view, the one with a live window;
    // CreateNewControlPane also compares it with the windows of the enclosing controls. Afterwards
    // it must name the direct host again.
    control->mWindow = trueWindow;
    control->mWindowPane = trueWindow->mImp;
    CreateNewControlPane(control);
    control->mWindow = host;
    RuntimeUnlockObject(&control->header);
    // A container that does not take the focus joins its window's key and menu handling;
    // ewcEnableMenuItems tests this flag.
    if (!reinterpret_cast<EmbeddedWindowControlObject*>(control)->canvas.mAcceptFocus) container->mSharesKeyboard = 1;

    // The handler takes two objects, and the container is passed as both.
    if (RuntimeCode add = ViewEvent(container, kWindowAddMenuHandlers))
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(add)(&container->header, &container->header);

    bool restart = true;
    // Restarts for the same reason as in BuildControlPanes: an inner container adds its hosting
    // control to this map.
    while (restart && container->mControls) {
        restart = false;
        StringMapIterator<RuntimeObject*> entries(container->mControls);
        RuntimeObject* value = nullptr;
        while (entries.Next(value)) {
            if (RuntimeControl* c = AsControl(value); c && !c->mImp) {
                // A control with a parent of its own keeps that parent and its panel index; the
                // others go into the hosting control and onto its page.
                if (!c->mInitialParent) {
                    c->mInitialParent = control;
                    c->mPanelIndex = control->mPanelIndex;
                }
                // Turns a position within the container into one in the window: a control at 10,
                // 10 in a container whose hosting control lies at 110, 70 moves to 120, 80.
                Offset(c->mBounds, control->mBounds.left, control->mBounds.top);
                c->mWindow = trueWindow;
                c->mWindowPane = trueWindow->mImp;
                CreateNewControlPane(c);
                c->mWindow = container;
            }
            if (IsViewObject(value)) {
                auto* inner = reinterpret_cast<RuntimeView*>(value);
                if (IsContainerControl(inner) && !inner->mParentView) {
                    EmbedWithinInternal(inner, container, inner->mBounds.left, inner->mBounds.top, -1, -1, true);
                    restart = true;
                    break;
                }
            }
        }
    }
    SubPane* pane = control->mImp;
    // Both calls pass the value the pane already has. They come after the container's own panes
    // have been made, the embedder first.
    if (pane && pane->Embedder()) pane->Embedder()->SetTabPanelVisible(pane->Embedder()->mTabPanelVisible);
    if (pane) pane->SetTabPanelVisible(pane->mTabPanelVisible);
    // Sized from the left and top already moved: at left 110, a width of -1 and a designed width
    // of 300 give a right edge of 410.
    control->mBounds.right = int16_t(control->mBounds.left + (width != -1 ? width : designWidth));
    control->mBounds.bottom = int16_t(control->mBounds.top + (height != -1 ? height : designHeight));
    // Only the container the caller embedded fires its Open and first resize events here, Open
    // first. A nested one just has its pane brought to the final bounds.
    if (!nested) {
        FireWindowOpenEvents(container);
        if (pane) pane->Activate();
        FireEWindowInitialResizeEvent(container);
        if (pane && pane->IsTrulyVisible()) pane->InvalidatePane(true);
    } else if (pane) {
        pane->ResizePane(&control->mBounds, false);
    }
}

extern "C" {

OMBRIX_API void EmbedWithin(RuntimeObject* container, RuntimeObject* host, int32_t left, int32_t top, int32_t width,
                            int32_t height)
{
    EmbedWithinInternal(reinterpret_cast<RuntimeView*>(container), reinterpret_cast<RuntimeView*>(host), left, top,
                        width, height, false);
}

OMBRIX_API void EmbedWithinControl(RuntimeObject* container, RuntimeObject* controlObject, int32_t left, int32_t top,
                                   int32_t width, int32_t height)
{
    OX_CLASSIC_ASSERT_TEXT(container, "templateWindow");
    RuntimeControl* control = AsControl(controlObject);
    if (!control) {
        RaiseNilObjectException();
        return;
    }
    auto* view = reinterpret_cast<RuntimeView*>(container);
    // A panel index of 0 means that no page was chosen, so the panel's current page is taken.
    // EmbedWithinPanel sets the index beforehand, and its choice is kept.
    if (control->mImp && control->mImp->IsPagePanel() && view->mEmbeddedWindowControl &&
        !view->mEmbeddedWindowControl->mPanelIndex)
        view->mEmbeddedWindowControl->mPanelIndex = int32_t(control->mImp->CurrentPage());
    if (!control->mWindow) {
        RaiseExceptionClass(InvalidParentExceptionClass());
        return;
    }
    RuntimeUnlockString(view->mInitialParent);
    // The control's name becomes the container's InitialParent, which is how EmbedWithinInternal
    // finds the control again in the map of its window.
    view->mInitialParent = string(control->mName).ExtractStringStorage();
    // The caller's left and top count from the control's corner, so the control's own position is
    // added.
    EmbedWithinInternal(view, control->mWindow, control->mBounds.left + left, control->mBounds.top + top, width,
                        height, false);
}

OMBRIX_API void EmbedWithinPanel(RuntimeObject* container, RuntimeObject* panel, int32_t page, int32_t left,
                                 int32_t top, int32_t width, int32_t height)
{
    auto* view = reinterpret_cast<RuntimeView*>(container);
    OX_CLASSIC_ASSERT_TEXT(view && view->mEmbeddedWindowControl, "templateWindow and templateWindow->mEmbeddedWindowControl");
    // Pages count from 0 here and are stored from 1, so page 0 becomes 1 and is not mistaken for
    // no choice.
    view->mEmbeddedWindowControl->mPanelIndex = page + 1;
    EmbedWithinControl(container, panel, left, top, width, height);
}

} // extern "C"
