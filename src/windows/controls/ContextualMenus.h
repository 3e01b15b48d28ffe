// Contextual menus of controls and windows: a contextual click asks the
// clicked object and then its containers, one after the other, to add
// items to one shared menu (ConstructContextualMenu); the menu is popped
// up through the menus at the click, and the chosen item is offered to the
// same chain (ContextualMenuAction) until one takes it. One click is
// handled at a time; a click started inside a handler joins it.
#pragma once

#include <cstdint>

#include <ombrix/objects.h>

struct RuntimeControl;
struct RuntimeView;

// From the window's contextual-click handling, with the innermost control
// under the point (window coordinates) or the window's own object.
int32_t DisplayObjectContextualMenu(RuntimeObject* object, int32_t x, int32_t y, bool* handled);
// A contextual click at (x, y) in the window of the view: on the innermost
// visible control there, else on the window's background (whose menu shows
// on its content). Answers whether a menu's handler took the click.
bool ContextualClickInView(RuntimeView* view, int32_t x, int32_t y);
// From a control's pane controller when the platform asks the control's
// view for its menu; x, y in window coordinates. The menu is not shown
// here: when it has items it is handed to the control's pane delegate
// (SetContextualMenu), whose controller shows it; a choice comes back
// through controlHandleMenuSelection.
int32_t controlContextualClickOnRectControl(RuntimeControl* control, int32_t x, int32_t y);
// The same for a window's own controller asked for its content's menu at
// (x, y) in window coordinates: the walk starts on the innermost visible
// control there (one without a view of its own) or on the window, and the
// menu (nil when it got no items) and the object the choice goes to come
// back with one reference each.
struct ContextualMenuHandOver {
    RuntimeObject* menu = nullptr;
    RuntimeObject* start = nullptr;
};
ContextualMenuHandOver ContextualMenuForView(RuntimeView* view, int32_t x, int32_t y);
// The walks; a nil control only finishes the click.
int32_t ContextualClickOnRectControl(RuntimeControl* control, int32_t x, int32_t y, bool* handled);
int32_t ContextualClickOnWindow(RuntimeView* view, int32_t x, int32_t y, bool* handled);
// The chosen item offered up the chain from the object; true when taken.
bool controlHandleMenuSelection(RuntimeObject* object, RuntimeObject* item);
// The control's ContextualMenuAction(item); false when not implemented.
bool FireRectControlContextualMenuAction(RuntimeControl* control, RuntimeObject* item);
