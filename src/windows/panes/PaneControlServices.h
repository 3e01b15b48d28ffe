// What panes need of the control objects that own them (the controls
// subsystem, built above the panes): a control's tab index, its locking
// flags and bounds, whether it wants mouse events, and the firing of its
// mouse, wheel and drop events. Each entry is null until the controls
// subsystem installs it; a pane then does without (no tab index, no locks,
// no mouse events, nothing fired).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/util/Rect.h"

#include <ombrix/objects.h>

struct RuntimeControl;
struct DragItemObject;
struct Window;
struct SubPane;
struct RuntimeView;

enum ControlLock : uint32_t { kLockLeft = 1, kLockTop = 2, kLockRight = 4, kLockBottom = 8 };

struct PaneControlServices {
    // ---- Controls (10)
    // The TabIndex property; -1 for none.
    int32_t (*tabIndex)(RuntimeControl* control) = nullptr;
    // The LockLeft, LockTop, LockRight and LockBottom properties as ControlLock bits.
    uint32_t (*lockFlags)(RuntimeControl* control) = nullptr;
    // Stores the control's bounds (window coordinates).
    void (*setBounds)(RuntimeControl* control, const Rect& bounds) = nullptr;
    // Whether the control has a MouseMove, MouseEnter or MouseExit handler
    // (moveOnly: a MouseMove handler).
    bool (*wantsMouseEvents)(RuntimeControl* control, bool moveOnly) = nullptr;
    void (*fireMouseEnter)(RuntimeControl* control) = nullptr;
    void (*fireMouseExit)(RuntimeControl* control) = nullptr;
    void (*fireMouseMove)(RuntimeControl* control, int x, int y) = nullptr;
    // The MouseWheel event; true when the handler used the wheel.
    bool (*fireMouseWheel)(RuntimeControl* control, int x, int y, int deltaX, int deltaY) = nullptr;
    // The DropObject event with the item and its action; false when the
    // control's class does not implement it.
    bool (*fireDropObject)(RuntimeControl* control, DragItemObject* item, int32_t action) = nullptr;
    // A key with the option modifier that no pane took: raises AcceleratorKey
    // on the window's first enabled, visible label whose mnemonic it is;
    // false when there is none.
    bool (*acceleratorKey)(Window* window, unsigned char ch) = nullptr;
    // Shows a push button pane that the window found to be its default
    // (cancel) button with the state the button stores.
    void (*markPushButton)(SubPane* pane, bool cancel) = nullptr;
    // Every tab and page panel of a window's view shows its current page.
    void (*enforceTabPanels)(RuntimeView* view) = nullptr;

    // ---- Windows (the Window and ContainerControl classes)
    // The window pane of a window or container view, with (h, v) moved from
    // the view's coordinates to that window's; nil when it has none.
    Window* (*windowPaneOfView)(RuntimeObject* view, int32_t* h, int32_t* v) = nullptr;

    // ---- Movies (8)
    // Unloads the movies of the players in a closing window.
    void (*killWindowMovies)(Window* window) = nullptr;

    // ---- Pictures (8)
    // Whether a Picture object has a drawable.
    bool (*pictureHasDrawable)(RuntimeObject* picture) = nullptr;
    // A new Picture (one reference) of TIFF image bytes; nil when they are none.
    RuntimeObject* (*pictureFromTIFF)(const void* bytes, size_t size) = nullptr;
};

PaneControlServices& GetPaneControlServices();
