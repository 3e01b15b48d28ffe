// The control record every control object starts with, and the Control
// class that owns it: the events CreatePane, Open and Close, the
// initializer and finalizer, Close from code, and a CreatePane for
// controls without a pane. Windows and containers (which register
// controls, build their panes and fire their open and close events) and
// every control class of the controls subsystem (which adds its own fields
// after this record and its own CreatePane) share it, so it lives with the
// windows, below the controls.
#pragma once

#include <ombrix/controls.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstddef>
#include <cstdint>

#include "core/util/Rect.h"
#include "core/util/StringMap.h"

struct ObjectDefinition;
struct ObjectHook;
struct SubPane;
struct Window;
struct RuntimeView;

// A control not in a control array.
constexpr int32_t kNoControlIndex = int32_t(0x80000000);

struct RuntimeControl {
    RuntimeObject header;
    RuntimeControl* mInitialParent;    // the control it was laid out in; nil when none
    SubPane* mImp;                     // the pane; nil before CreatePane and after Close
    stringStorage* mName;              // held
    int32_t mIndex;                    // kNoControlIndex outside a control array
    int32_t mPanelIndex;               // the page of the enclosing panel plus 1; 0 none
    uint8_t mVisible;
    uint8_t mEnabled;
    uint8_t mAutoDeactivate;
    uint8_t mMouseInside;              // 1 between MouseEnter and MouseExit
    uint8_t mLockLeft;
    uint8_t mLockTop;
    uint8_t mLockRight;
    uint8_t mLockBottom;
    uint8_t mTabStop;
    Rect mBounds;                      // in the coordinates of the window that shows it
    Window* mWindowPane;               // the window pane its pane lives in
    RuntimeView* mWindow;              // the owning Window or ContainerControl; not held
    RuntimeObject* mMouseCursor;       // held
    stringStorage* mHelpTag;           // held
    StringMap<void*>* mMenuHandlers;   // made on first use
    int32_t mTabIndex;                 // -1 none
};

static_assert(offsetof(RuntimeControl, mInitialParent) == sizeof(RuntimeObject));
static_assert(offsetof(RuntimeControl, mName) > offsetof(RuntimeControl, mImp));
static_assert(offsetof(RuntimeControl, mVisible) == offsetof(RuntimeControl, mPanelIndex) + 4);
static_assert(offsetof(RuntimeControl, mTabStop) == offsetof(RuntimeControl, mVisible) + 8);
static_assert(offsetof(RuntimeControl, mWindow) > offsetof(RuntimeControl, mWindowPane));
static_assert(offsetof(RuntimeControl, mTabIndex) > offsetof(RuntimeControl, mMenuHandlers));

// The class "Control", and its event rows in order.
ObjectDefinition* ControlClass();
enum ControlHookRow { kControlCreatePane = 0, kControlOpen = 1, kControlClose = 2 };
const ObjectHook* ControlHook(ControlHookRow row);

// Whether the object is a control (of Control or a subclass).
bool IsControl(RuntimeObject* object);
RuntimeControl* AsControl(RuntimeObject* object);

// Fires an event without parameters of the control's ControlHooks, when
// the control's class implements it; answers whether it did.
bool FireControlEvent(RuntimeControl* control, ControlHookRow row);

// The key of a control in its view's controls map: its name, or name$index
// for a member of a control array.
string ControlMapKey(const string& name, int32_t index);

