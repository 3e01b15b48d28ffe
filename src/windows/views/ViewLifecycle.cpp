// Creation of Window and ContainerControl objects and the order of their
// construction events, the registration of controls and menu handlers,
// implicit instances, the open events, CancelClose, closing and
// destruction.
#include "windows/views/ViewLifecycle.h"

#include <ombrix/exceptions.h>
#include <ombrix/windows.h>

#include <string>
#include <unordered_set>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/views/ControlPanes.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

// An unchecked cast that relies on the view beginning with its object header. Null stays null, so
// callers test the result.
RuntimeView* View(RuntimeObject* object) { return reinterpret_cast<RuntimeView*>(object); }

// Maps a class name to its implicit instance. An entry with null is a reservation made by
// RuntimeGetImplicitWindow; an entry with a view holds one reference on it, which
// RemoveFromImplicitWindowList gives back.
StringMap<RuntimeView*>* gImplicitWindows = nullptr;

string ClassName(RuntimeView* view) { return string(view->header.classPtr ? view->header.classPtr->name : nullptr); }

// The objects of compiled code that live on a window without being
// controls implement "_PaneChild": _SetWindow, Window, _Index, _SetIndex.
RuntimeCode PaneChildMethod(RuntimeObject* object, int slot)
{
    if (!object || !object->classPtr) return nullptr;
    // Searches the object's own class first and then its ancestors, so the most derived
    // implementation is used. Slots follow the order named above, 0 to 3. The first matching
    // interface decides, even if it has too few slots and the answer is null.
    for (RuntimeClass* cls = object->classPtr; cls; cls = cls->super) {
        for (int32_t i = 0; i < cls->interfaceCount; ++i) {
            const RuntimeInterfaceEntry& entry = cls->interfaces[i];
            if (entry.interface && entry.interface->name && string(entry.interface->name).Compare(string("_PaneChild")) == 0)
                return slot < entry.slotCount ? entry.vtable[slot] : nullptr;
        }
    }
    return nullptr;
}

bool IsPaneChild(RuntimeObject* object) { return PaneChildMethod(object, 0) != nullptr; }

// The window pane of the outermost view.
Window* OutermostPane(RuntimeView* view)
{
    while (view->mParentView) view = view->mParentView;
    // Null as long as the outermost view has no window, for example while a container is built
    // before it is placed.
    return view->mImp;
}

} // namespace

extern "C" {

// Prepares a new view in a fixed order: implicit list, Layout event, maps, then either the
// controls of a container or a whole window. A container stops after its controls because it gets
// no window of its own here.
OMBRIX_API void RuntimeCreateWindow(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view) return;
    view->mEmbeddedWidthSet = 0;
    view->mEmbeddedHeightSet = 0;
    const bool container = IsContainerControl(view);
    if (!container && gImplicitWindows) {
        RuntimeView* existing = nullptr;
        // Only a reserved entry is filled. If the class already has its implicit instance, or
        // nobody asked for one, a further window of that class stays out of the list.
        if (gImplicitWindows->GetEntry(ClassName(view), existing) && !existing) {
            gImplicitWindows->AddEntry(ClassName(view), view);
            // This is the reference the list holds on the view.
            RuntimeLockObject(object);
        }
    }
    if (container) {
        RuntimeLockObject(object);
        RuntimeObject* control = CreateInstance(EmbeddedWindowControlClass());
        view->mEmbeddedWindowControl = reinterpret_cast<RuntimeControl*>(control);
        if (control) reinterpret_cast<EmbeddedWindowControlObject*>(control)->mView = view;
    }
    // Layout comes before the maps are made and before the window is built. The window's
    // constructor reads the title and bounds from the view, so they must be in place by then.
    FireViewEvent(view, kWindowLayout);
    view->mControls = new ViewObjectMap(256);
    view->mMenuHandlers = new MenuHandlerMap(256);
    if (container) {
        Rect& b = view->mBounds;
        // Moves the rectangle to the origin and keeps its size: top 20, left 30, bottom 120, right
        // 230 becomes 0, 0, 100, 200. The right side is computed in full before the assignment, so
        // it still reads the old values.
        b = Rect{0, 0, int16_t(b.bottom - b.top), int16_t(b.right - b.left)};
        if (RuntimeControl* control = view->mEmbeddedWindowControl) {
            Rect& c = control->mBounds;
            c = Rect{0, 0, int16_t(c.bottom - c.top), int16_t(c.right - c.left)};
        }
        // The flag stays 0 during the event so that WindowAddControl only registers the controls,
        // and turns 1 afterwards so that later additions count as made at run time.
        view->mInitialControlsCreated = 0;
        FireViewEvent(view, kWindowCreateControls);
        view->mInitialControlsCreated = 1;
        return;
    }
    CreateStandAloneWindow(view);
}

// Runs the open events once the window has been created. Containers are left out: they open with
// the window that holds them, or in CreateStandAloneWindow.
OMBRIX_API void WindowDefaultConstructor(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view || IsContainerControl(view)) return;
    FireWindowOpenEvents(view);
}

// Registers an item under its name and index, and serves two phases. During initial creation the
// item brings its own index and gets no pane; afterwards it is given an index, a pane and its Open
// event at once.
OMBRIX_API void WindowAddControl(RuntimeObject* object, stringStorage* nameStorage, RuntimeObject* item)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "self");
    if (!item || !view->mControls) return;
    const string name(nameStorage);
    RuntimeControl* control = AsControl(item);
    const bool paneChild = IsPaneChild(item);
    int32_t index = kNoControlIndex;
    if (view->mInitialControlsCreated) {
        // An item added at run time takes the lowest free index for its name. If the name already
        // has entries 0 and 1, the new item becomes 2, and it is told its index before it is
        // entered in the map.
        index = 0;
        while (view->mControls->HasEntry(ControlMapKey(name, index))) ++index;
        if (control) control->mIndex = index;
        if (paneChild) {
            RuntimeCode setIndex = PaneChildMethod(item, 3);
            OX_CLASSIC_ASSERT_TEXT(setIndex, "fp");
            reinterpret_cast<void (*)(RuntimeObject*, int32_t)>(setIndex)(item, index);
        }
    } else if (control) {
        index = control->mIndex;
    } else if (paneChild) {
        RuntimeCode getIndex = PaneChildMethod(item, 2);
        OX_CLASSIC_ASSERT_TEXT(getIndex, "fp");
        index = reinterpret_cast<int32_t (*)(RuntimeObject*)>(getIndex)(item);
    }
    if (control) {
        // The window pane can be null here when a container is filled before it has been placed;
        // the test further down then skips making a pane.
        control->mWindow = view;
        control->mWindowPane = OutermostPane(view);
        if (!control->mName) control->mName = name.ExtractStringStorage();
    }
    view->mControls->AddEntry(ControlMapKey(name, index), item);
    // The map's reference on the item. ReleaseViewObjects releases it when the window closes.
    RuntimeLockObject(item);

    // Panes are made here only for controls added after the initial ones. A control that stands
    // for an embedded view is left out.
    if (view->mInitialControlsCreated && control && control->mWindowPane && !EmbeddedViewOf(control)) {
        control->mTabIndex = -1;
        CreateNewControlPane(control);
        if (SubPane* pane = control->mImp) {
            StringMapIterator<RuntimeObject*> entries(view->mControls);
            RuntimeObject* other = nullptr;
            // Looks for a control of the same class whose pane has become the parent of the new
            // one, as can happen when a copy lies on top of its original. The new pane moves up to
            // that control's own parent, so that the two are siblings and the copy does not depend
            // on the original.
            while (entries.Next(other)) {
                RuntimeControl* o = AsControl(other);
                if (!o || o == control || other->classPtr != item->classPtr || !o->mImp) continue;
                if (pane->Embedder() == o->mImp) {
                    SubPane* grand = o->mImp->Embedder();
                    o->mImp->RemoveChild(pane);
                    if (grand) grand->AddChild(pane);
                }
            }
            if (SubPane* parent = pane->Embedder(); parent && parent != control->mWindowPane)
                parent->SetTabPanelVisible(parent->mTabPanelVisible);
        }
        // Open fires after the pane exists, so the handler can already work with it.
        FireControlEvent(control, kControlOpen);
        if (control->mImp) control->mImp->InvalidatePane(false);
    }
}

OMBRIX_API void WindowAddMenuHandler(RuntimeObject* object, stringStorage* nameStorage, void* handler)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "self");
    const string name(nameStorage);
    // An empty name is ignored, as the issue decides (the classic check
    // would stop the program).
    if (name.Length() == 0 || !handler) return;
    // Close deletes the map, and a view may get here without one, so it is made on demand.
    if (!view->mMenuHandlers) view->mMenuHandlers = new MenuHandlerMap(256);
    view->mMenuHandlers->AddEntry(name, handler);
}

// Makes an object and ties it to the window without registering it: it is not in the map and its
// index is kNoControlIndex until WindowAddControl gives it a place. The window is set this early
// so that the object can already find it.
OMBRIX_API RuntimeObject* WindowAllocateObject(RuntimeObject* object, RuntimeClass* cls)
{
    RuntimeObject* made = RuntimeNewObject(cls);
    if (!made) return nullptr;
    if (RuntimeControl* control = AsControl(made)) control->mWindow = View(object);
    // Objects that are not controls have no known fields for window and index, so they are told
    // through their interface methods.
    if (IsPaneChild(made)) {
        RuntimeCode setWindow = PaneChildMethod(made, 0);
        RuntimeCode setIndex = PaneChildMethod(made, 3);
        OX_CLASSIC_ASSERT_TEXT(setWindow, "fp");
        OX_CLASSIC_ASSERT_TEXT(setIndex, "fp2");
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(setWindow)(made, object);
        reinterpret_cast<void (*)(RuntimeObject*, int32_t)>(setIndex)(made, kNoControlIndex);
    }
    return made;
}

OMBRIX_API void RuntimeViewDestructor(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view) return;
    RuntimeUnlockObject(view->mDockItem);
    view->mDockItem = nullptr;
    if (view->mControls) {
        // The iterator is on the heap so that it can be freed before the map it walks; a local one
        // would outlive the map.
        StringMapIterator<RuntimeObject*>* entries = new StringMapIterator<RuntimeObject*>(view->mControls);
        RuntimeObject* value = nullptr;
        // ReleaseViewObjects leaves entries for controls that something else still holds. Their
        // link to this view is cleared here, or they would point at a destroyed object. No
        // reference is dropped, because the map's own went when the window closed.
        while (entries->Next(value))
            if (RuntimeControl* c = AsControl(value); c && c->mWindow == view) c->mWindow = nullptr;
        delete entries;
        delete view->mControls;
        view->mControls = nullptr;
    }
    delete view->mMenuHandlers;
    view->mMenuHandlers = nullptr;
    RuntimeUnlockString(view->mTitle);
    DetachViewGraphics(view);
    RuntimeUnlockObject(view->mBackdrop);
    RuntimeUnlockObject(view->mMouseCursor);
    RuntimeUnlockObject(view->mMenuBar);
    RuntimeUnlockString(view->mInitialParent);
    if (view->mEmbeddedWindowControl) RuntimeUnlockObject(&view->mEmbeddedWindowControl->header);
    // The fields are cleared once their references are gone, so nothing can reach the released
    // objects through the view.
    view->mTitle = nullptr;
    view->mBackdrop = view->mMouseCursor = view->mMenuBar = nullptr;
    view->mInitialParent = nullptr;
    view->mEmbeddedWindowControl = nullptr;
}

// Returns the implicit instance with a reference for the caller, or null. The first request for a
// class reserves an entry and gives null; RuntimeCreateWindow then fills the entry, and the next
// request finds the view. Requests in between also give null and do not touch the reservation.
OMBRIX_API RuntimeObject* RuntimeGetImplicitWindow(stringStorage* classNameStorage)
{
    const string className(classNameStorage);
    if (!gImplicitWindows) gImplicitWindows = new StringMap<RuntimeView*>(256);
    RuntimeView* found = nullptr;
    if (gImplicitWindows->GetEntry(className, found)) {
        if (found) RuntimeLockObject(&found->header);
        return found ? &found->header : nullptr;
    }
    gImplicitWindows->AddEntry(className, nullptr);
    return nullptr;
}

OMBRIX_API int32_t windowControlCountGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    if (!view || !view->mControls) return 0;
    int32_t count = 0;
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    RuntimeObject* value = nullptr;
    while (entries.Next(value))
        if (IsControl(value)) ++count;
    return count;
}

// The index counts controls only, as windowControlCountGetter does. With a control, a plain object
// and another control in the map, index 1 is the last one. The caller receives a reference.
OMBRIX_API RuntimeObject* windowControl(RuntimeObject* object, int32_t index)
{
    RuntimeView* view = View(object);
    if (view && view->mControls && index >= 0) {
        StringMapIterator<RuntimeObject*> entries(view->mControls);
        RuntimeObject* value = nullptr;
        while (entries.Next(value)) {
            if (!IsControl(value)) continue;
            if (index-- == 0) {
                RuntimeLockObject(value);
                return value;
            }
        }
    }
    // A negative index, a missing map and an index past the last control all end here.
    RaiseOutOfBoundsException();
    return nullptr;
}

OMBRIX_API int32_t WindowGetObjectCount(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    return view && view->mControls ? int32_t(view->mControls->Count()) : 0;
}

// Counts each entry, control or not, in the same order as the map, so an index here need not match
// the one windowControl uses. An index out of range gives null and raises nothing.
OMBRIX_API RuntimeObject* WindowGetObject(RuntimeObject* object, int32_t index)
{
    RuntimeView* view = View(object);
    if (!view || !view->mControls || index < 0) return nullptr;
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    RuntimeObject* value = nullptr;
    while (entries.Next(value)) {
        if (index-- == 0) {
            RuntimeLockObject(value);
            return value;
        }
    }
    return nullptr;
}

OMBRIX_API stringStorage* WindowGetObjectName(RuntimeObject* object, int32_t index)
{
    RuntimeView* view = View(object);
    if (!view || !view->mControls || index < 0) return nullptr;
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    while (entries.Next()) {
        // The name comes from the map's key, not from the object's own name field.
        if (index-- == 0) return entries.Key().ExtractStringStorage();
    }
    return nullptr;
}

OMBRIX_API RuntimeObject* RuntimeControlReference(RuntimeObject* object, stringStorage* name)
{
    RuntimeView* view = View(object);
    RuntimeObject* found = nullptr;
    // The name is used as the key just as it stands. An element of a control array is found
    // through the next function, which builds the key from name and index.
    if (!view || !view->mControls || !view->mControls->GetEntry(string(name), found)) return nullptr;
    RuntimeLockObject(found);
    return found;
}

OMBRIX_API RuntimeObject* RuntimeControlArrayItemReference(RuntimeObject* object, stringStorage* name, int32_t index)
{
    RuntimeView* view = View(object);
    RuntimeObject* found = nullptr;
    if (!view || !view->mControls || !view->mControls->GetEntry(ControlMapKey(string(name), index), found))
        return nullptr;
    RuntimeLockObject(found);
    return found;
}

} // extern "C"

void RemoveFromImplicitWindowList(RuntimeView* view)
{
    if (!gImplicitWindows || !view) return;
    RuntimeView* found = nullptr;
    // Another window of the same class may be the implicit one, or the entry may only be reserved.
    // Both are left in place.
    if (!gImplicitWindows->GetEntry(ClassName(view), found) || found != view) return;
    gImplicitWindows->DeleteEntry(ClassName(view));
    // The entry goes before the reference, so the list never names a view it no longer holds.
    RuntimeUnlockObject(&view->header);
}

// Opens from the inside out: nested containers, then each control, then the view itself, so a
// window's Open handler finds its controls already opened. A view without a control map fires
// nothing at all.
void FireWindowOpenEvents(RuntimeView* view)
{
    if (!view || !view->mControls) return;
    // Held across the handlers, any of which may close the window and drop its references.
    RuntimeLockObject(&view->header);
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    RuntimeObject* value = nullptr;
    while (entries.Next(value)) {
        if (IsViewObject(value) && IsContainerControl(View(value))) {
            FireWindowOpenEvents(View(value));
            FireEWindowInitialResizeEvent(View(value));
        }
        if (RuntimeControl* control = AsControl(value)) {
            FireControlEvent(control, kControlOpen);
            if (control->mWindowPane && control->mWindowPane->GetWindowImp())
                control->mWindowPane->GetWindowImp()->hasFinishedOpen();
            if (control->mImp && control->mImp->GetCocoaDelegate()) control->mImp->GetCocoaDelegate()->hasFinishedOpen();
        }
    }
    FireViewEvent(view, kWindowOpen);
    // A window's own Open has run: its window may activate and draw now. Its
    // controls tell it too, but a window without controls would never hear.
    if (view->mImp && view->mImp->GetWindowImp()) view->mImp->GetWindowImp()->hasFinishedOpen();
    RuntimeUnlockObject(&view->header);
}

void FireEWindowInitialResizeEvent(RuntimeView* view)
{
    RuntimeControl* control = view ? view->mEmbeddedWindowControl : nullptr;
    if (!control || !control->mImp) return;
    SubPane* pane = control->mImp;
    // Replays the control's stored state as actions, because the pane has not been told of it yet.
    // An enabled but hidden control sends 5 and then 8. The bounds follow last.
    pane->HandleAction(control->mEnabled ? 5 : 6);
    pane->HandleAction(control->mVisible ? 7 : 8);
    pane->ResizePane(&control->mBounds, false);
}

// True means the window must stay open. A view without the handler never objects.
bool FireCancelCloseEvent(RuntimeView* view, bool appQuitting)
{
    OX_CLASSIC_ASSERT_TEXT(view, "form");
    // A minimized window with a sheet still attached is brought forward and refuses to close; its
    // handler is not asked.
    if (RuntimeViewWindow* pane = view->mImp; pane && pane->IsWindowMinimized()) {
        for (Window* w = Window::FirstWindow(); w; w = w->NextWindow()) {
            if (w->mWindowType == Window::sheetWindow && w->mParentWindow == pane) {
                pane->SelectWindow();
                return true;
            }
        }
    }
    RuntimeCode code = ViewEvent(view, kWindowCancelClose);
    if (!code) return false;
    // Only an answer of exactly 1 cancels; any other number lets the close go on.
    return reinterpret_cast<int32_t (*)(RuntimeObject*, int32_t)>(code)(&view->header, appQuitting) == 1;
}

// Asks all views first and closes only if none objects, so one refusal leaves everything open.
// True is returned for a cancelled close alone; false covers a finished close as well as a view
// that is null or has no pane.
bool UnifiedClose(RuntimeView* view, bool appQuitting)
{
    if (!view) return false;
    SubPane* pane = GetViewSubPane(view);
    if (!pane) return false;
    // CancelClose handlers can themselves close the window, so the pane is locked until all of
    // them have answered.
    pane->Lock();
    SimpleVector<RuntimeView*> views;
    FindAllViews(view, views);
    for (uint32_t i = views.size(); i-- > 0;) {
        RuntimeViewWindow* window = GetRuntimeViewWindow(views[i]);
        // Views without a window and windows already closing are not asked again.
        if (!window || window->mClosing) continue;
        if (FireCancelCloseEvent(views[i], appQuitting)) {
            pane->Unlock();
            return true;
        }
    }
    // Taken before the pane is unlocked, because the pane may go at that moment and with it the
    // last other reference to the view, which is still used below.
    RuntimeLockObject(&view->header);
    // If the pane is already gone there is nothing left to close. Otherwise a window closes
    // through its pane and an embedded container through its control.
    if (!pane->Unlock()) {
        if (view->mImp) {
            view->mImp->Close();
        } else if (RuntimeControl* control = view->mEmbeddedWindowControl) {
            ControlClose(&control->header);
        }
    }
    view->mImp = nullptr;
    RuntimeUnlockObject(&view->header);
    return false;
}

void ReleaseViewObjects(RuntimeView* view)
{
    if (!view->mControls) return;
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    RuntimeObject* value = nullptr;
    std::unordered_set<RuntimeControl*> kept;
    while (entries.Next(value)) {
        RuntimeControl* control = AsControl(value);
        // The map's reference goes; a control still held elsewhere keeps
        // its entry, so its accessors still find their window. The window
        // holds one more of a control with a pane: its pane's delegate,
        // which goes with the window's panes.
        const int32_t held = 1 + (control && control->mImp && control->mImp->mRunControl == control ? 1 : 0);
        // A control with a pane has a held count of 2. At a count of 2 nobody else has it and its
        // entry goes; at 3 a variable still holds it and the entry stays.
        const bool last = value->refCount <= held;
        if (!control || last) entries.Delete();
        // Such a control is in no other entry still to come (each held one)
        // and, unless one was kept, in none before: its finalizer has nothing
        // left to look for, and scanning the rest of the map for each control
        // would make closing quadratic.
        if (control && !last) kept.insert(control);
        if (control && last && !kept.count(control)) control->mWindow = nullptr;
        // Comes last in the loop, because the object may be finalized here and must not be read
        // afterwards.
        RuntimeUnlockObject(value);
    }
}

// Empties the view's Graphics object before letting go of it, so code that kept a reference is
// left with an object without a context. Both Close and RuntimeViewDestructor call this; the
// second call finds mGraphics null and returns.
void DetachViewGraphics(RuntimeView* view)
{
    if (!view || !view->mGraphics) return;
    RuntimeGraphics* graphics = GraphicsObject(view->mGraphics);
    if (Graphics* context = graphics->mImp) {
        graphics->mImp = nullptr;
        context->Release();
    }
    RuntimeUnlockObject(view->mGraphics);
    view->mGraphics = nullptr;
}
