#include "windows/controls/ContextualMenus.h"

#include <ombrix/menus.h>
#include <ombrix/windows.h>

#include "app/WindowServices.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "text/String.h"
#include "windows/controls/ControlNesting.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/RunMenuItem.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

// The click being handled: where it started (held), the control it started
// on (nil for a window), the menu collecting the items (held), the click's
// global point.
struct ClickState {
    RuntimeObject* start = nullptr;
    RuntimeControl* startControl = nullptr;
    RuntimeObject* display = nullptr;
    int32_t x = 0, y = 0;
    // Set when a view's controller asked for the menu: it is handed over to
    // be shown by the platform, not popped up here.
    bool handOver = false;
};
ClickState sClick;
// The menu and starting object of the last click handed over (one
// reference each), for the controller that asked.
ContextualMenuHandOver sHanded;

void DropHanded()
{
    ContextualMenuHandOver handed = sHanded;
    sHanded = ContextualMenuHandOver{};
    RuntimeUnlockObject(handed.menu);
    RuntimeUnlockObject(handed.start);
}

void Report(long line, const char* condition, const char* message)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, line, condition, message);
}

bool EnsureDisplay()
{
    if (sClick.display) return true;
    RuntimeClass* cls = LookupObjectDefinition(MenuItemClass());
    sClick.display = cls ? RuntimeNewObject(cls) : nullptr;
    if (!sClick.display) {
        Report(__LINE__, "sDisplay", "The contextual menu could not be made");
        return false;
    }
    RuntimeMenuItemDefaultConstructor(sClick.display);
    return true;
}

// The first step of a click: the start recorded, the point made global.
bool Begin(RuntimeObject* start, RuntimeControl* control, RuntimeView* view, int32_t x, int32_t y)
{
    RuntimeViewWindow* window = view ? GetRuntimeViewWindow(view) : nullptr;
    if (!window) return false;
    RuntimeLockObject(start);
    sClick.start = start;
    sClick.startControl = control;
    LocalToGlobal(window, &x, &y);
    sClick.x = x;
    sClick.y = y;
    return true;
}

// The last item, when it is a separator, goes; then a menu with items is
// shown on the starting control's pane (or the window's content), the
// click's state cleared first so a click started from the choice is a new
// one, and the choice offered up the chain.
void Finish()
{
    ClickState click = sClick;
    sClick = ClickState{};
    if (!click.display) {
        RuntimeUnlockObject(click.start);
        return;
    }
    int32_t count = RuntimeMenuItemCount(click.display);
    if (count > 0) {
        RuntimeObject* last = RuntimeMenuItemItem(click.display, count - 1);  // no reference
        stringStorage* text = last ? RuntimeMenuItemTextGetter(last, 0) : nullptr;
        if (string(text).Compare(string("-")) == 0) {
            RuntimeMenuItemRemoveIndex(click.display, count - 1);
            --count;
        }
        RuntimeUnlockString(text);
    }
    if (click.handOver) {
        // The controller shows it; the starting control's pane is handed it
        // as the view's contextual menu.
        if (count > 0) {
            CocoaPaneDelegate* delegate =
                click.startControl && click.startControl->mImp ? click.startControl->mImp->GetCocoaDelegate() : nullptr;
            if (delegate) delegate->SetContextualMenu(AsMenuItem(click.display));
            DropHanded();
            sHanded = ContextualMenuHandOver{click.display, click.start};
            return;  // both references go to the hand-over
        }
        RuntimeUnlockObject(click.display);
        RuntimeUnlockObject(click.start);
        return;
    }
    SubPane* shower = nullptr;
    if (click.startControl) shower = click.startControl->mImp;
    else if (click.start && IsViewObject(click.start))
        shower = GetViewSubPane(reinterpret_cast<RuntimeView*>(click.start));
    if (count > 0 && shower) {
        // The pane's controller holds the menu while it is up and lets go
        // after, unless the pane died meanwhile.
        SubPaneWatcher watcher(shower);
        CocoaPaneDelegate* delegate = shower->GetCocoaDelegate();
        if (delegate) delegate->SetContextualMenu(AsMenuItem(click.display));
        RuntimeObject* chosen = RuntimeMenuItemPopUp(click.display, click.x, click.y);
        if (watcher.pane && delegate) delegate->SetContextualMenu(nullptr);
        if (chosen) controlHandleMenuSelection(click.start, chosen);
        RuntimeUnlockObject(chosen);
    }
    RuntimeUnlockObject(click.display);
    RuntimeUnlockObject(click.start);
}

bool FireConstruct(RuntimeCode code, RuntimeObject* object, int32_t x, int32_t y)
{
    RuntimeObject* menu = sClick.display;
    RuntimeLockObject(object);
    RuntimeLockObject(menu);
    const bool result =
        reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*, int32_t, int32_t)>(code)(object, menu, x, y);
    RuntimeUnlockObject(menu);
    RuntimeUnlockObject(object);
    return result;
}

bool FireWindowContextualMenuAction(RuntimeView* view, RuntimeObject* item)
{
    RuntimeCode code = ViewEvent(view, kWindowContextualMenuAction);
    if (!code) return false;
    RuntimeLockObject(item);
    const bool result = reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*)>(code)(&view->header, item);
    RuntimeUnlockObject(item);
    return result;
}

} // namespace

int32_t ContextualClickOnRectControl(RuntimeControl* control, int32_t x, int32_t y, bool* handled)
{
    if (!control) {
        Finish();
        return 0;
    }
    if (!sClick.start && !Begin(&control->header, control, control->mWindow, x, y)) return 0;
    if (!EnsureDisplay()) {
        Finish();
        return 0;
    }
    RuntimeControl* current = control;
    RuntimeLockObject(&current->header);
    while (current) {
        if (RuntimeCode code = RectControlEvent(current, kRectConstructContextualMenu)) {
            int32_t lx = sClick.x, ly = sClick.y;
            GlobalToLocal(current->mImp, &lx, &ly);
            if (FireConstruct(code, &current->header, lx, ly)) {
                if (handled) *handled = true;
                RuntimeUnlockObject(&current->header);
                Finish();
                return 0;
            }
        }
        RuntimeControl* parent = FindControlParent(current);
        if (!parent) {
            RuntimeView* view = current->mWindow;
            if (view) RuntimeLockObject(&view->header);
            RuntimeUnlockObject(&current->header);
            if (view) {
                ContextualClickOnWindow(view, sClick.x, sClick.y, handled);
                RuntimeUnlockObject(&view->header);
            } else {
                Finish();
            }
            return 0;
        }
        RuntimeUnlockObject(&current->header);
        current = parent;  // the parent lookup's reference
    }
    return 0;
}

int32_t ContextualClickOnWindow(RuntimeView* view, int32_t x, int32_t y, bool* handled)
{
    if (!view) {
        Finish();
        return 0;
    }
    if (!sClick.start && !Begin(&view->header, nullptr, view, x, y)) {
        Report(__LINE__, "wnd", "A contextual click on a window without a window pane");
        return 0;
    }
    if (!EnsureDisplay()) {
        Finish();
        return 0;
    }
    int32_t lx = sClick.x, ly = sClick.y;
    GlobalToLocal(GetRuntimeViewWindow(view), &lx, &ly);
    RuntimeCode code = ViewEvent(view, kWindowConstructContextualMenu);
    const bool taken = code && FireConstruct(code, &view->header, lx, ly);
    if (!taken && IsContainerControl(view)) {
        if (RuntimeObject* parent = eWindowParentGetter(&view->header, 0)) {
            ContextualClickOnRectControl(AsControl(parent), sClick.x, sClick.y, handled);
            RuntimeUnlockObject(parent);
            return 0;
        }
        if (RuntimeObject* outer = eWindowContainingWindowGettter(&view->header, 0)) {
            ContextualClickOnWindow(reinterpret_cast<RuntimeView*>(outer), sClick.x, sClick.y, handled);
            RuntimeUnlockObject(outer);
            return 0;
        }
    }
    if (taken && handled) *handled = true;
    Finish();
    return 0;
}

int32_t DisplayObjectContextualMenu(RuntimeObject* object, int32_t x, int32_t y, bool* handled)
{
    if (auto enable = GetWindowServices().enableMenuItems) enable(false);
    bool scratch = false;
    if (!handled) handled = &scratch;
    *handled = false;
    if (!object) return 0;
    RuntimeLockObject(object);
    if (IsRectControl(object)) ContextualClickOnRectControl(AsControl(object), x, y, handled);
    else if (IsViewObject(object)) ContextualClickOnWindow(reinterpret_cast<RuntimeView*>(object), x, y, handled);
    RuntimeUnlockObject(object);
    return 0;
}

namespace {

// The innermost truly visible control under the point; with viewless, only
// among controls whose panes have no platform view (those with one are
// asked for their menu through it).
RuntimeControl* InnermostControlAt(RuntimeView* view, int32_t x, int32_t y, bool viewless = false)
{
    SimpleVector<RuntimeControl*> controls;
    FindAllControls(view, controls);
    RuntimeControl* innermost = nullptr;
    for (uint32_t i = 0; i < controls.size(); ++i) {
        RuntimeControl* c = controls[i];
        SubPane* pane = c->mImp;
        if (!pane || !IsRectControl(&c->header) || !pane->IsTrulyVisible()) continue;
        if (viewless && pane->GetCocoaDelegate() && pane->GetCocoaDelegate()->GetView()) continue;
        const Rect& r = pane->mBounds;
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
        if (!innermost || PaneInside(pane, innermost->mImp)) innermost = c;
    }
    return innermost;
}

} // namespace

bool ContextualClickInView(RuntimeView* view, int32_t x, int32_t y)
{
    RuntimeControl* innermost = InnermostControlAt(view, x, y);
    bool handled = false;
    DisplayObjectContextualMenu(innermost ? &innermost->header : &view->header, x, y, &handled);
    return handled;
}

ContextualMenuHandOver ContextualMenuForView(RuntimeView* view, int32_t x, int32_t y)
{
    if (!view || sClick.start) return {};
    RuntimeControl* innermost = InnermostControlAt(view, x, y, true);
    sClick.handOver = true;
    DisplayObjectContextualMenu(innermost ? &innermost->header : &view->header, x, y, nullptr);
    sClick.handOver = false;  // a click that could not start leaves nothing behind
    ContextualMenuHandOver handed = sHanded;
    sHanded = ContextualMenuHandOver{};
    return handed;
}

int32_t controlContextualClickOnRectControl(RuntimeControl* control, int32_t x, int32_t y)
{
    bool handled = false;
    // A click already running (a handler asked again) joins it as it is.
    const bool starts = !sClick.start;
    if (starts) sClick.handOver = true;
    ContextualClickOnRectControl(control, x, y, &handled);
    if (starts) {
        sClick.handOver = false;
        DropHanded();  // the pane's controller keeps what it was handed
    }
    return 0;
}

bool FireRectControlContextualMenuAction(RuntimeControl* control, RuntimeObject* item)
{
    RuntimeCode code = RectControlEvent(control, kRectContextualMenuAction);
    if (!code) return false;
    RuntimeLockObject(item);
    const bool result = reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*)>(code)(&control->header, item);
    RuntimeUnlockObject(item);
    return result;
}

bool controlHandleMenuSelection(RuntimeObject* object, RuntimeObject* item)
{
    RuntimeObject* current = object;
    RuntimeLockObject(current);
    while (current) {
        const bool rect = IsRectControl(current);
        const bool taken = rect ? FireRectControlContextualMenuAction(AsControl(current), item)
                                : IsViewObject(current) &&
                                      FireWindowContextualMenuAction(reinterpret_cast<RuntimeView*>(current), item);
        if (taken) {
            RuntimeUnlockObject(current);
            return true;
        }
        RuntimeObject* next = nullptr;
        if (rect) {
            next = ControlParentGetter(current, 0);
            if (!next) next = controlWindowGetter(current, 0);
        } else if (IsViewObject(current) && IsContainerControl(reinterpret_cast<RuntimeView*>(current))) {
            next = eWindowParentGetter(current, 0);
            if (!next) next = eWindowContainingWindowGettter(current, 0);
        }
        RuntimeUnlockObject(current);
        current = next;
    }
    return false;
}
