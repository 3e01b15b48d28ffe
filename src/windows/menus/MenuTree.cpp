// Lookups and changes of the menu tree by name, the current menu bar, and
// installing a clone beside its siblings.
#include "windows/menus/MenuTree.h"

#include <ombrix/exceptions.h>
#include <ombrix/menus.h>

#include <deque>
#include <vector>

#include "app/ApplicationQuit.h"
#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuServices.h"

namespace {

// The child of root with that name and index, searched depth first.
RunMenuItem* LookupBelow(RunMenuItem* root, const string& name, int32_t index)
{
    CocoaMenu* imp = MenuImpOf(root);
    if (!imp) return nullptr;
    for (RunMenuItem* kid : imp->Children()) {
        if (!OX_CHECK_TEXT(kid && kid->mImp, "item")) continue;
        // Name and index must both match. A kid is tested before its own children, and those
        // before the next sibling, so a match inside the first submenu wins over a later one at
        // the top level.
        if (kid->mImp->mName.Compare(name) == 0 && kid->mImp->mIndex == index) return kid;
        if (RunMenuItem* found = LookupBelow(kid, name, index)) return found;
    }
    return nullptr;
}

// The menus of a tree breadth first: root, then each item with children in the order met.
std::vector<RunMenuItem*> MenusBreadthFirst(RunMenuItem* root)
{
    std::vector<RunMenuItem*> menus;
    if (!MenuImpOf(root)) return menus;
    menus.push_back(root);
    // The list grows while it is walked, which an index survives and an iterator would not. Root
    // is kept even without children; other items enter only when they have some, so leaves are
    // left out.
    for (size_t i = 0; i < menus.size(); ++i)
        for (RunMenuItem* kid : menus[i]->mImp->Children())
            if (kid && kid->mImp && kid->mImp->Count() > 0) menus.push_back(kid);
    return menus;
}

// Looks at direct children only and answers the position of the first match, or -1.
long FirstChildNamed(CocoaMenu* imp, const string& name)
{
    for (long i = 0; i < imp->Count(); ++i) {
        RunMenuItem* kid = imp->ChildAt(i);
        if (kid && kid->mImp && kid->mImp->mName.Compare(name) == 0) return i;
    }
    return -1;
}

} // namespace

void IterateOverRunMenuItems(RunMenuItem* root, bool (*callback)(RunMenuItem*, long), long data)
{
    if (!callback) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/menubar", 1041, "callback",
                                 "You didn't specify a callback to call for iterating over menu items");
        return;
    }
    if (!MenuImpOf(root)) return;
    // The queue holds bare pointers and takes no references, so the callback must not free an item
    // that is still waiting.
    std::deque<RunMenuItem*> queue(root->mImp->Children().begin(), root->mImp->Children().end());
    while (!queue.empty()) {
        RunMenuItem* item = queue.front();
        queue.pop_front();
        if (!callback(item, data)) return;
        // Children are read after the callback has run, so those it adds to the item are visited
        // too.
        if (CocoaMenu* imp = MenuImpOf(item)) queue.insert(queue.end(), imp->Children().begin(), imp->Children().end());
    }
}

RunMenuItem* MenuItemLookupByClass(RunMenuItem* root, const ObjectDefinition* defn)
{
    if (!root || !defn || !root->mImp) return nullptr;
    for (RunMenuItem* kid : root->mImp->Children()) {
        if (!kid) continue;
        // Root itself is never tested, and a kid that matches is returned before anything below it
        // is looked at.
        if (ObjectIsa(AsObject(kid), defn, false)) {
            RuntimeLockObject(AsObject(kid));
            return kid;
        }
        if (RunMenuItem* found = MenuItemLookupByClass(kid, defn)) return found;
    }
    return nullptr;
}

extern "C" {

OMBRIX_API RuntimeObject* CurrentMenuBar(void)
{
    // The front window's bar already arrives with a reference, so only the application's bar is
    // locked below. Either way the caller gets one reference to release.
    if (auto front = GetMenuServices().frontWindowMenuBar)
        if (RuntimeObject* bar = front()) return bar;
    if (!gApplicationObject) return nullptr;
    RuntimeObject* bar = reinterpret_cast<ApplicationObject*>(gApplicationObject)->MenuBar;
    RuntimeLockObject(bar);
    return bar;
}

OMBRIX_API RuntimeObject* RuntimeMenuItemLookupArray(RuntimeObject* item, stringStorage* name, int32_t index)
{
    if (!item || !name) return nullptr;
    if (!OX_CHECK_TEXT(AsMenuItem(item)->mImp, "self->mImp")) return nullptr;
    const string wanted(name);
    if (wanted.Length() == 0) return nullptr;
    RunMenuItem* found = LookupBelow(AsMenuItem(item), wanted, index);
    // The search takes no reference; this is the one the caller receives.
    RuntimeLockObject(AsObject(found));
    return AsObject(found);
}

OMBRIX_API RuntimeObject* RuntimeMenuItemLookup(RuntimeObject* item, stringStorage* name)
{
    // Matches only items outside any menu array; an indexed item of the same name is passed over.
    return RuntimeMenuItemLookupArray(item, name, kNoMenuIndex);
}

OMBRIX_API RuntimeObject* RuntimeMenuReference(stringStorage* name)
{
    RuntimeObject* bar = CurrentMenuBar();
    if (!bar) return nullptr;
    RuntimeObject* found = nullptr;
    // The bar's reference from CurrentMenuBar covers the search, while the found item carries its
    // own and so can be returned after the bar is let go.
    WhileOwning(bar, [&] { found = RuntimeMenuItemLookup(bar, name); });
    return found;
}

OMBRIX_API RuntimeObject* RuntimeMenuArrayReference(stringStorage*) { return nullptr; }
OMBRIX_API RuntimeObject* RuntimeCloneMenu(RuntimeObject*) { return nullptr; }

OMBRIX_API void RuntimeMenuItemRemoveByName(RuntimeObject* item, stringStorage* name)
{
    if (!item) {
        RaiseNilObjectException();
        return;
    }
    CocoaMenu* imp = MenuImpOf(item);
    if (!OX_CHECK_TEXT(imp, "self->mImp")) return;
    // Only the first direct child of that name goes; others of the same name, and items deeper
    // down, stay.
    const long i = FirstChildNamed(imp, string(name));
    if (i >= 0) imp->RemoveChild(imp->ChildAt(i));
}

OMBRIX_API void RuntimeMenuItemSwap(RuntimeObject* item, stringStorage* name, RuntimeObject* swapWith)
{
    if (!item) {
        RaiseNilObjectException();
        return;
    }
    CocoaMenu* imp = MenuImpOf(item);
    if (!OX_CHECK_TEXT(imp, "self->mImp")) return;
    const long i = FirstChildNamed(imp, string(name));
    if (i < 0) return;
    // Removing first leaves the slot free at the same position: swapping Edit in File, Edit, View
    // finds 1, leaves File, View, and inserts at 1 between them. Without a replacement this is a
    // plain removal.
    imp->RemoveChild(i);
    if (swapWith) imp->InsertChild(AsMenuItem(swapWith), i);
}

OMBRIX_API void RuntimeCloseMenuItem(RuntimeObject* item)
{
    if (!item) return;  // no menu holds a nil child
    RuntimeObject* bar = CurrentMenuBar();
    if (!bar) return;
    WhileOwning(bar, [&] {
        // Every visited menu is held for the walk.
        std::vector<RunMenuItem*> menus = MenusBreadthFirst(AsMenuItem(bar));
        // The locks on all menus come before the first removal, because the item may itself be one
        // of the listed menus, and taking it from its parent could free it, or menus below it,
        // while the later loops still use them.
        for (RunMenuItem* menu : menus) RuntimeLockObject(AsObject(menu));
        for (RunMenuItem* menu : menus) menu->mImp->RemoveChild(AsMenuItem(item));
        for (RunMenuItem* menu : menus) RuntimeUnlockObject(AsObject(menu));
    });
}

// Puts the clone right after the first run of same-named items, in the first menu, breadth first,
// that has one, and numbers it one past the highest index in that run. When no menu holds an item
// of that name, nothing is changed.
OMBRIX_API void MenuBarInstallClone(RuntimeObject* menuBar, RuntimeObject* installThis)
{
    if (!menuBar || !installThis) {
        RaiseNilObjectException();
        return;
    }
    if (!OX_CHECK_TEXT(MenuImpOf(menuBar), "menuBar") || !OX_CHECK_TEXT(MenuImpOf(installThis), "installThis")) return;
    CocoaMenu* clone = MenuImpOf(installThis);
    const string name = clone->mName;
    int32_t next = 0;
    for (RunMenuItem* menu : MenusBreadthFirst(AsMenuItem(menuBar))) {
        CocoaMenu* imp = menu->mImp;
        bool found = false;
        for (long i = 0; i < imp->Count(); ++i) {
            CocoaMenu* kid = MenuImpOf(imp->ChildAt(i));
            if (!kid) continue;
            if (kid->mName.Compare(name) == 0) {
                found = true;
                // Siblings without an index do not count, so indexes 0, 1 and 4 give 5, and a
                // single unindexed sibling leaves next at 0.
                if (kid->mIndex != kNoMenuIndex && kid->mIndex + 1 > next) next = kid->mIndex + 1;
            } else if (found) {
                // The run ended at i, so the clone takes that place: with Open, Recent 0, Recent
                // 1, Quit, it gets index 2 and goes in at position 3, before Quit.
                clone->SetIndex(next);
                imp->InsertChild(AsMenuItem(installThis), i);
                return;
            }
        }
        // The run reached the end of the menu, so there is no later item to insert before.
        if (found) {
            clone->SetIndex(next);
            imp->AddChild(AsMenuItem(installThis));
            return;
        }
    }
}

} // extern "C"
