// The Toolbar control's item list and members, the live toolbars, and the
// ToolItem and ToolButton accessors that push their changes to them.
//
// The control's list holds every ToolItem, the pane only the ToolButtons;
// an index of the list maps to the pane's entry of the same button (the
// number of ToolButtons before it), so a toolbar that mixes plain items
// with buttons keeps the two in step.
#include <ombrix/exceptions.h>

#include <utility>

#include "controls/toolbar/ToolbarControls.h"
#include "windows/menus/RunMenuItem.h"

namespace {

// The toolbars whose pane has been created. ToolbarCreatePane adds them and ToolbarFinalizer takes
// them out; the pointers are not counted, so an entry must not outlast its control. As a local
// static, the list is built on first use, whatever the order in which other globals are
// initialised.
SimpleVector<ToolbarControl*>& Live()
{
    static SimpleVector<ToolbarControl*> sToolbars;
    return sToolbars;
}

ToolbarControl* Of(RuntimeObject* o) { return reinterpret_cast<ToolbarControl*>(o); }
// Gives nil both before a pane exists and when the control's pane is of another type, so callers
// test the result instead of mImp.
ToolbarImp* PaneOf(ToolbarControl* t) { return dynamic_cast<ToolbarImp*>(t->control.mImp); }
ToolItemObject* ItemOf(RuntimeObject* o) { return reinterpret_cast<ToolItemObject*>(o); }
ToolButtonObject* ButtonOf(RuntimeObject* o) { return reinterpret_cast<ToolButtonObject*>(o); }
RuntimeObject* HeaderOf(ToolItemObject* item) { return &item->header; }

// The pane's index of the list entry at index: the ToolButtons before it.
long PaneIndex(ToolbarControl* t, uint32_t index)
{
    // For a list of button A, a plain item and button B, index 2 gives 1. Only entries before the
    // index count, so the result is the same just before and just after an insertion at that
    // index.
    long n = 0;
    for (uint32_t i = 0; i < index && i < t->mItems->size(); ++i)
        if (AsToolButton(HeaderOf((*t->mItems)[i]))) ++n;
    return n;
}

// The first place of the item in the list, or -1.
long IndexOf(ToolbarControl* t, ToolItemObject* item)
{
    // The finalizer takes the list away before it releases the items, so a search made meanwhile
    // finds nothing.
    if (!t->mItems) return -1;
    for (uint32_t i = 0; i < t->mItems->size(); ++i)
        if ((*t->mItems)[i] == item) return long(i);
    return -1;
}

// Calls work(toolbar, pane) for every live toolbar with a pane that holds the item.
template <class Work>
void ForToolbarsHolding(ToolItemObject* item, Work&& work)
{
    // A copy: the work may build or drop toolbars.
    SimpleVector<ToolbarControl*> live = Live();
    for (ToolbarControl* t : live)
        if (ToolbarImp* pane = PaneOf(t); pane && IndexOf(t, item) >= 0) work(t, pane);
}

} // namespace

const SimpleVector<ToolbarControl*>& LiveToolbars() { return Live(); }

void UpdateToolbars(ToolItemObject* item)
{
    SimpleVector<ToolbarControl*> live = Live();
    for (ToolbarControl* t : live) {
        // Only the first place of the item in each toolbar is refreshed; later duplicates in the
        // same list stay as they are.
        const long index = IndexOf(t, item);
        if (index < 0) continue;
        RuntimeObject* toolbar = &t->control.header;
        // Held across the two steps: the list's reference goes with Remove.
        RuntimeLockObject(HeaderOf(item));
        ToolbarRemoveItem(toolbar, int32_t(index));
        // The same index still fits after the removal: the last of three items is at 2, the list
        // shrinks to two, and Insert accepts 2. Taking the button out and putting it back makes
        // the pane build its entry anew from the changed fields.
        ToolbarInsertItem(toolbar, int32_t(index), HeaderOf(item));
        RuntimeUnlockObject(HeaderOf(item));
    }
}

void UpdateToolButtonPushedState(ToolButtonObject* button)
{
    // Changes the state in place, so the button is not removed and inserted as in UpdateToolbars.
    ForToolbarsHolding(&button->item,
                       [&](ToolbarControl*, ToolbarImp* pane) { pane->ToggleButton(button, button->mPushed == 1); });
}

void UpdateToolButtonDropDownMenu(ToolButtonObject* button)
{
    ForToolbarsHolding(&button->item,
                       [&](ToolbarControl*, ToolbarImp* pane) { pane->SetDropDownMenu(button, button->mDropDownMenu); });
}

extern "C" {

// ---- Toolbar

OMBRIX_API void ToolbarInitializer(RuntimeObject* o) { Of(o)->mItems = new SimpleVector<ToolItemObject*>; }

OMBRIX_API void ToolbarFinalizer(RuntimeObject* o)
{
    ToolbarControl* t = Of(o);
    // Leaves the live list first, so that no update started during the teardown reaches this
    // toolbar.
    SimpleVector<ToolbarControl*>& live = Live();
    for (uint32_t i = 0; i < live.size(); ++i)
        if (live[i] == t) {
            live.erase(i);
            ShrinkAfterRemove(live);
            break;
        }
    // The pane is told to drop its link to the control while the control's fields are still there.
    if (ToolbarImp* pane = PaneOf(t)) pane->DetachOwner();
    // The field is nil before any item is released. Releasing the last reference can run an item's
    // finalizer, and nothing should find a half-released list through this control.
    SimpleVector<ToolItemObject*>* items = std::exchange(t->mItems, nullptr);
    if (!items) return;
    for (ToolItemObject* item : *items) RuntimeUnlockObject(HeaderOf(item));
    delete items;
}

OMBRIX_API void ToolbarAppendItem(RuntimeObject* o, RuntimeObject* item)
{
    if (!o || !item) return RaiseNilObjectException();
    ToolbarControl* t = Of(o);
    // Each entry of the list owns one reference, so an item added twice is locked twice. Remove
    // and the finalizer give these references back.
    RuntimeLockObject(item);
    t->mItems->push_back(ItemOf(item));
    // A plain ToolItem goes into the list only. Without a pane the button waits there until
    // ToolbarCreatePane appends it.
    if (ToolbarImp* pane = PaneOf(t))
        if (ToolButtonObject* button = AsToolButton(item)) pane->Append(button);
}

OMBRIX_API int32_t ToolbarItemCount(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException(), 0;
    return int32_t(Of(o)->mItems->size());
}

OMBRIX_API void ToolbarInsertItem(RuntimeObject* o, int32_t index, RuntimeObject* item)
{
    if (!o || !item) return RaiseNilObjectException();
    ToolbarControl* t = Of(o);
    // An index equal to the size is allowed and adds at the end.
    if (index < 0 || uint32_t(index) > t->mItems->size()) return RaiseOutOfBoundsException();
    RuntimeLockObject(item);
    InsertAt(*t->mItems, uint32_t(index), ItemOf(item));
    if (ToolbarImp* pane = PaneOf(t))
        if (ToolButtonObject* button = AsToolButton(item)) pane->Insert(PaneIndex(t, uint32_t(index)), button);
}

OMBRIX_API RuntimeObject* ToolbarGetItem(RuntimeObject* o, int32_t index)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    ToolbarControl* t = Of(o);
    if (index < 0 || uint32_t(index) >= t->mItems->size()) return nullptr;
    RuntimeObject* item = HeaderOf((*t->mItems)[uint32_t(index)]);
    // For a button the pane's entry at the mapped index is preferred; the list's own item is the
    // fallback when the pane has none there.
    if (ToolbarImp* pane = PaneOf(t); pane && AsToolButton(item))
        if (ToolButtonObject* shown = pane->Item(PaneIndex(t, uint32_t(index)))) item = HeaderOf(&shown->item);
    // The caller receives a reference of its own and has to release it.
    RuntimeLockObject(item);
    return item;
}

OMBRIX_API void ToolbarRemoveItem(RuntimeObject* o, int32_t index)
{
    if (!o) return RaiseNilObjectException();
    ToolbarControl* t = Of(o);
    if (index < 0 || uint32_t(index) >= t->mItems->size()) return;
    ToolItemObject* item = (*t->mItems)[uint32_t(index)];
    // The pane index and the button test are taken before the erase, because afterwards the index
    // names the next item. In a list of button A, a plain item and button B, removing 2 removes
    // entry 1 of the pane.
    const long paneIndex = PaneIndex(t, uint32_t(index));
    const bool shown = AsToolButton(HeaderOf(item)) != nullptr;
    t->mItems->erase(uint32_t(index));
    ShrinkAfterRemove(*t->mItems);
    // The pane lets go of its own reference before the list's goes.
    if (ToolbarImp* pane = PaneOf(t); pane && shown) pane->Remove(paneIndex);
    RuntimeUnlockObject(HeaderOf(item));
}

OMBRIX_API void ToolbarCreatePane(RuntimeObject* o)
{
    if (!o) return;
    ToolbarControl* t = Of(o);
    RuntimeControl* c = &t->control;
    c->mLockLeft = c->mLockTop = c->mLockRight = 1;
    ToolbarImp* pane = ToolbarImp::New(t, c->mBounds);
    if (!pane) return;
    // Set before the toolbar joins the live list, so that each toolbar enters it with a pane that
    // PaneOf can find.
    c->mImp = pane;
    Live().push_back(t);
    // Catches up on items added before the pane existed. Appending in list order is what makes
    // PaneIndex valid from here on.
    for (ToolItemObject* item : *t->mItems)
        if (ToolButtonObject* button = AsToolButton(HeaderOf(item))) pane->Append(button);
    // Only the disabled and hidden states are passed on; an enabled, visible control sends nothing
    // to its new pane.
    if (!c->mEnabled) pane->HandleAction(6);
    if (!c->mVisible) pane->HandleAction(8);
}

// ---- ToolItem

OMBRIX_API void ToolItemInitializer(RuntimeObject* o)
{
    ItemOf(o)->mEnabled = 1;
    ItemOf(o)->mSecondFlag = 1;
}

OMBRIX_API void ToolItemFinalizer(RuntimeObject* o)
{
    ToolItemObject* item = ItemOf(o);
    // Each field is cleared before its reference is released, so code run by the release sees nil
    // and not an object on its way out.
    if (RuntimeObject* v = std::exchange(item->mVariant, nullptr)) RuntimeUnlockObject(v);
    RuntimeUnlockString(std::exchange(item->mHelpTag, nullptr));
    RuntimeUnlockString(std::exchange(item->mName, nullptr));
}

OMBRIX_API void ToolItemEnabledSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    ItemOf(o)->mEnabled = value;
    UpdateToolbars(ItemOf(o));
}

OMBRIX_API void ToolItemHelpTagSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    // Takes a reference to the new text and gives up the one to the old, so the assignment below
    // is a bare pointer copy.
    RuntimeLockUnlockStrings(text, ItemOf(o)->mHelpTag);
    ItemOf(o)->mHelpTag = text;
    UpdateToolbars(ItemOf(o));
}

// ---- ToolButton

OMBRIX_API void ToolButtonInitializer(RuntimeObject* o) { ButtonOf(o)->mStyle = kToolStylePushButton; }

OMBRIX_API void ToolButtonFinalizer(RuntimeObject* o)
{
    // Releases only what ToolButton adds; the name, help tag and variant are left to
    // ToolItemFinalizer.
    ToolButtonObject* b = ButtonOf(o);
    RuntimeUnlockString(std::exchange(b->mCaption, nullptr));
    if (RuntimeObject* icon = std::exchange(b->mIcon, nullptr)) RuntimeUnlockObject(icon);
    if (RunMenuItem* menu = std::exchange(b->mDropDownMenu, nullptr)) RuntimeUnlockObject(AsObject(menu));
}

OMBRIX_API void ToolButtonCaptionSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    RuntimeLockUnlockStrings(text, ButtonOf(o)->mCaption);
    ButtonOf(o)->mCaption = text;
    UpdateToolbars(ItemOf(o));
}

OMBRIX_API void ToolButtonIconSetter(RuntimeObject* o, intptr_t, RuntimeObject* picture)
{
    if (!o) return RaiseNilObjectException();
    RuntimeLockUnlockObjects(picture, ButtonOf(o)->mIcon);
    ButtonOf(o)->mIcon = picture;
    UpdateToolbars(ItemOf(o));
}

OMBRIX_API void ToolButtonStyleSetter(RuntimeObject* o, intptr_t, int32_t style)
{
    if (!o) return RaiseNilObjectException();
    ButtonOf(o)->mStyle = style;
    UpdateToolbars(ItemOf(o));
}

OMBRIX_API bool ToolButtonPushedGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return RaiseNilObjectException(), false;
    return ButtonOf(o)->mPushed != 0;
}

OMBRIX_API void ToolButtonPushedSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    ToolButtonObject* b = ButtonOf(o);
    b->mPushed = value;
    // The value is stored for every style but shown only on a toggle button: Pushed = true on a
    // push button can be read back, yet no pane is told.
    if (b->mStyle == kToolStyleToggleButton) UpdateToolButtonPushedState(b);
}

OMBRIX_API void ToolButtonDropDownMenuSetter(RuntimeObject* o, intptr_t, RuntimeObject* menu)
{
    if (!o) return RaiseNilObjectException();
    ToolButtonObject* b = ButtonOf(o);
    // The field may be nil, and the old menu is converted with AsObject only when there is one.
    RuntimeLockUnlockObjects(menu, b->mDropDownMenu ? AsObject(b->mDropDownMenu) : nullptr);
    b->mDropDownMenu = menu ? AsMenuItem(menu) : nullptr;
    // With other styles the menu is only kept in the field. A later change of Style goes through
    // UpdateToolbars, which inserts the button again with the menu already set.
    if (b->mStyle == kToolStyleDropDown || b->mStyle == kToolStyleSeparateDropDown) UpdateToolButtonDropDownMenu(b);
}

} // extern "C"
