// The language object of every Window and ContainerControl: the window's
// stored settings, the map of the controls and other objects registered on
// it, its menu handlers, and once the window is on screen its pane.
// A ContainerControl has no pane of its own while embedded: an
// EmbeddedWindowControl stands for it on its host.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstddef>
#include <cstdint>

#include "core/util/Rect.h"
#include "core/util/SimpleVector.h"
#include "core/util/StringMap.h"

struct RuntimeControl;
struct RuntimeViewWindow;
struct SubPane;

using ViewObjectMap = StringMap<RuntimeObject*>;
using MenuHandlerMap = StringMap<void*>;

// A menu handler of compiled code: called with its owner and the menu
// item's index, it answers whether it handled the item.
using MenuHandlerFunction = bool (*)(RuntimeObject* owner, int32_t index);

struct RuntimeView {
    RuntimeObject header;
    uint8_t mVisible;
    uint8_t mCloseBox;
    uint8_t mGrowIcon;
    uint8_t mZoomIcon;
    uint8_t mMinimizeButton;
    uint8_t mComposite;
    uint8_t mLiveResize;
    RuntimeViewWindow* mImp;         // the live pane of a stand-alone window
    RuntimeObject* mGraphics;        // held
    Rect mBounds;                    // content rectangle, global coordinates
    Rect mInitialBounds;
    Rect mRestoreBounds;
    stringStorage* mTitle;           // held
    RuntimeObject* mBackdrop;        // held
    int32_t mFrame;
    int32_t mPlacement;
    int32_t mBackColor;
    int16_t mMinWidth;
    int16_t mMinHeight;
    int16_t mMaxWidth;
    int16_t mMaxHeight;
    RuntimeObject* mMouseCursor;     // held
    uint8_t mHasBackColor;
    uint8_t mMenuBarVisible;
    uint8_t mFullScreen;
    uint8_t mFullScreenPending;
    int32_t mMacProcId;
    ViewObjectMap* mControls;        // each value holds one reference
    RuntimeObject* mMenuBar;         // held
    void* mOwned;                    // nothing sets it
    RuntimeObject* mDockItem;        // held
    uint8_t mInitialControlsCreated;
    MenuHandlerMap* mMenuHandlers;
    int32_t mEmbeddedWidth;
    int32_t mEmbeddedHeight;
    uint8_t mEmbeddedWidthSet;
    uint8_t mEmbeddedHeightSet;
    RuntimeControl* mEmbeddedWindowControl;  // a container's hosting control
    RuntimeView* mParentView;        // the view a container is embedded in
    uint8_t mSharesKeyboard;
    stringStorage* mInitialParent;   // held
};

static_assert(offsetof(RuntimeView, mVisible) == sizeof(RuntimeObject));
static_assert(offsetof(RuntimeView, mImp) > offsetof(RuntimeView, mLiveResize));
static_assert(offsetof(RuntimeView, mControls) > offsetof(RuntimeView, mMacProcId));
static_assert(offsetof(RuntimeView, mInitialParent) > offsetof(RuntimeView, mSharesKeyboard));

// The object of a container's hosting control: a canvas record (the control
// record, then the canvas fields) and the pointer back to its view.
struct EmbeddedWindowControlObject;

// The classes "Window", "ContainerControl" and "MDIWindow".
struct ObjectDefinition;
struct ObjectHook;
ObjectDefinition* WindowBaseClass();
ObjectDefinition* ContainerControlClass();
ObjectDefinition* MDIWindowClass();

// The events of Window, by row.
enum WindowHookRow {
    kWindowLayout, kWindowCreateControls, kWindowAddMenuHandlers, kWindowSetupBindings, kWindowOpen, kWindowClose,
    kWindowCancelClose, kWindowKeyDown, kWindowKeyUp, kWindowMouseMove, kWindowMouseEnter, kWindowMouseExit,
    kWindowPaint, kWindowMouseDown, kWindowMouseDrag, kWindowMouseUp, kWindowEnableMenuItems, kWindowResized,
    kWindowResizing, kWindowMoved, kWindowDropObject, kWindowActivate, kWindowDeactivate, kWindowMinimize,
    kWindowMaximize, kWindowRestore, kWindowMouseWheel, kWindowConstructContextualMenu,
    kWindowContextualMenuAction, kWindowDragEnter, kWindowDragExit, kWindowDragOver, kWindowHookCount
};
const ObjectHook* WindowHook(WindowHookRow row);
// The view's handler of the event, nil when it has none.
RuntimeCode ViewEvent(RuntimeView* view, WindowHookRow row);
// Fires an event without parameters; answers whether the view handles it.
bool FireViewEvent(RuntimeView* view, WindowHookRow row);

// Whether the object is a Window (or ContainerControl); whether the view is a ContainerControl.
bool IsViewObject(RuntimeObject* object);
bool IsContainerControl(RuntimeView* view);
// The name of the view's class.
string ClassNameOf(RuntimeView* view);

// The views of a window: the view, then depth first the views of every
// embedded container in its controls.
void FindAllViews(RuntimeView* view, SimpleVector<RuntimeView*>& out);
// The objects of the controls maps of all those views, the views last first.
void FindAllViewObjects(RuntimeView* view, SimpleVector<RuntimeObject*>& out);
// The controls among those objects, taken last first.
void FindAllControls(RuntimeView* view, SimpleVector<RuntimeControl*>& out);
// The views that take part in the window's key and menu handling.
void FindViewsWhichShareKeyboard(RuntimeView* view, SimpleVector<RuntimeView*>& out);

// The window pane of the view, or for an embedded container the window of its control.
RuntimeViewWindow* GetRuntimeViewWindow(RuntimeView* view);
// The window pane, or the pane of a container's control.
SubPane* GetViewSubPane(RuntimeView* view);

// Closes the view's window (CancelClose first, on every view of the window,
// last first); answers true when closing was refused.
bool UnifiedClose(RuntimeView* view, bool appQuitting);

// The menu handler registered on the view under a menu item's name, nil
// when none; menu dispatch calls it as handler(view, index).
MenuHandlerFunction FindViewMenuHandler(RuntimeView* view, const string& itemName);
