// A window's toolbar: the language's Toolbar control with its list of
// ToolItem objects (in practice ToolButtons: push and toggle buttons,
// drop-down menus, separators and spaces), the list of live toolbars that
// property changes of an item are pushed through, and the portable pane
// ToolbarImp, which keeps the tool buttons in display order and turns
// clicks into the Toolbar's Action and DropDownMenuAction events. The
// platform layer builds the pane (ToolbarPaneServices); the exported
// members are in include/ombrix/toolbar.h.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/toolbar.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "core/util/SimpleVector.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

struct RunMenuItem;
struct PictureObject;

struct ToolItemObject {
    RuntimeObject header;
    uint8_t mEnabled;          // 1 at initialization
    uint8_t mSecondFlag;       // 1 at initialization; not read
    RuntimeObject* mVariant;   // held; no property reaches it
    stringStorage* mHelpTag;   // held
    stringStorage* mName;      // held
    int32_t mUnused[2];
};

struct ToolButtonObject {
    ToolItemObject item;
    stringStorage* mCaption;   // held
    RuntimeObject* mIcon;      // a Picture, held
    int32_t mStyle;            // ToolStyle (include/ombrix/toolbar.h)
    int32_t mNativeItem;       // the Carbon toolbar's item number
    uint8_t mPushed;
    RunMenuItem* mDropDownMenu;  // held
};

class ToolbarImp;

struct ToolbarControl {
    RuntimeControl control;
    SimpleVector<ToolItemObject*>* mItems;  // every item held once; made by the initializer
};

ObjectDefinition* ToolbarClass();
ObjectDefinition* ToolItemClass();
ObjectDefinition* ToolButtonClass();

// The Toolbar's events, by row.
enum ToolbarHookRow { kToolbarAction = 0, kToolbarDropDownMenuAction = 1 };
RuntimeCode ToolbarEvent(ToolbarControl* toolbar, int row);

// The object when it is of that class (or a subclass), else nil.
ToolButtonObject* AsToolButton(RuntimeObject* object);
ToolbarControl* AsToolbar(RuntimeObject* object);

// The toolbar pane: the buttons in display order, each held once.
class ToolbarImp : public SubPane {
public:
    // The factory: the platform's toolbar (nil while none is installed).
    static ToolbarImp* New(ToolbarControl* control, Rect bounds);

    ToolbarImp(ToolbarControl* control, Rect bounds);
    ~ToolbarImp() override;

    // ---- Its own operations, in slot order
    virtual void Append(ToolButtonObject* button);
    virtual long Count() { return long(mButtons.size()); }
    // Inserts at 0 <= index <= Count; any other index changes nothing.
    virtual void Insert(long index, ToolButtonObject* button);
    // The entry without a reference; nil outside 0 .. Count - 1.
    virtual ToolButtonObject* Item(long index);
    virtual void Remove(long index);
    virtual void SetDropDownMenu(ToolButtonObject*, RunMenuItem*) {}
    virtual void ToggleButton(ToolButtonObject*, bool) {}
    // The Toolbar's Action(item) event.
    virtual void TriggerAction(ToolItemObject* item);
    // The Toolbar's DropDownMenuAction(item, hitItem) event.
    virtual void TriggerDropDownMenuAction(ToolItemObject* item, RunMenuItem* hitItem);

    bool CanContain(SubPane*, bool, bool) override { return false; }

    ToolbarControl* Owner() const { return mOwner; }
    void DetachOwner() { mOwner = nullptr; }

protected:
    ToolbarControl* mOwner;  // not held
    SimpleVector<ToolButtonObject*> mButtons;
};

// The platform's toolbar pane, which the Cocoa layer builds.
struct ToolbarPaneServices {
    ToolbarImp* (*newToolbar)(ToolbarControl* control, Rect bounds) = nullptr;
};
ToolbarPaneServices& GetToolbarPaneServices();

// The toolbars whose panes exist, in the order they were built (not held).
const SimpleVector<ToolbarControl*>& LiveToolbars();

// Pushes a property change of the item to every live toolbar that holds
// it: each removes the item and inserts it again at the same place.
void UpdateToolbars(ToolItemObject* item);
// A toggle button's Pushed to every live toolbar that holds it.
void UpdateToolButtonPushedState(ToolButtonObject* button);
// A drop-down button's menu to every live toolbar that holds it.
void UpdateToolButtonDropDownMenu(ToolButtonObject* button);

// The shrink rule of the lists: a vector with more than twice its growth
// step free (twice its count with a step of 0) gives the room back.
template <class T>
void ShrinkAfterRemove(SimpleVector<T>& v)
{
    const uint32_t free = v.capacity() - v.size();
    if (v.growBy() ? free > 2 * v.growBy() : free > 2 * v.size()) v.resize(v.size());
}

// Inserts at index (0 <= index <= size), moving later entries up.
template <class T>
void InsertAt(SimpleVector<T>& v, uint32_t index, T value)
{
    v.push_back(value);
    for (uint32_t i = v.size() - 1; i > index; --i) v[i] = v[i - 1];
    v[index] = value;
}
