/*
 * Holds the portable state of a menu item and its ordered list of children, and keeps their
 * reference counts. Each entry in the list owns one reference, taken when the child is added and
 * given back on removal or destruction; tag and icons follow the same rule. The lookups that
 * return a child lock it first, so their callers have to release it. CocoaMenu calls the list
 * methods here first and then mirrors the change on the platform side.
 */
#include "windows/menus/Menu.h"

#include <ombrix/exceptions.h>

#include <algorithm>
#include <utility>

#include "core/util/Assert.h"
#include "windows/menus/CocoaMenu.h"

Menu::Menu() = default;

Menu::~Menu()
{
    // Releasing a child may run its finalizer, which touches nothing here.
    std::vector<RunMenuItem*> children = std::exchange(mChildren, {});
    for (RunMenuItem* kid : children) RuntimeUnlockObject(AsObject(kid));
    RuntimeUnlockObject(std::exchange(mTag, nullptr));
    RuntimeUnlockObject(std::exchange(mDisabledIcon, nullptr));
    RuntimeUnlockObject(std::exchange(mEnabledIcon, nullptr));
}

RunMenuItem* Menu::LookupMenuCommand(unsigned long) { return nullptr; }

void Menu::SetTag(RuntimeObject* tag)
{
    // The new object is locked before the old one is released. If both are the same object with a
    // single reference, the other order would destroy it before it was stored again.
    RuntimeLockObject(tag);
    RuntimeUnlockObject(std::exchange(mTag, tag));
}

void Menu::SetDisabledIcon(RuntimeObject* picture)
{
    RuntimeLockObject(picture);
    RuntimeUnlockObject(std::exchange(mDisabledIcon, picture));
}

void Menu::SetEnabledIcon(RuntimeObject* picture)
{
    RuntimeLockObject(picture);
    RuntimeUnlockObject(std::exchange(mEnabledIcon, picture));
}

void Menu::AddChild(RunMenuItem* kid)
{
    // A refused child leaves the list unchanged, which CocoaMenu detects by comparing counts.
    if (!OX_CHECK_TEXT(kid, "kid") || !OX_CHECK_TEXT(kid->mImp, "kid->mImp")) return;
    RuntimeLockObject(AsObject(kid));
    mChildren.push_back(kid);
}

void Menu::InsertChild(RunMenuItem* kid, long index)
{
    if (!OX_CHECK_TEXT(kid, "kid") || !OX_CHECK_TEXT(kid->mImp, "kid->mImp")) return;
    // An index equal to the count is allowed and appends: with 3 children, 0 to 3 are valid and 4
    // raises.
    if (index < 0 || index > Count()) {
        RaiseOutOfBoundsException();
        return;
    }
    RuntimeLockObject(AsObject(kid));
    mChildren.insert(mChildren.begin() + index, kid);
}

void Menu::RemoveChild(RunMenuItem* kid)
{
    if (!kid) return;
    // Removes every occurrence, going backwards so that an erase does not shift entries still to
    // be visited: taking A out of [A, B, A] leaves [B].
    for (long i = Count() - 1; i >= 0; --i) {
        // The bound is tested again because the release in an earlier pass may have run code that
        // shortened the list.
        if (i >= Count() || mChildren[size_t(i)] != kid) continue;
        mChildren.erase(mChildren.begin() + i);
        RuntimeUnlockObject(AsObject(kid));
    }
}

void Menu::RemoveChild(long index)
{
    if (index < 0 || index >= Count()) {
        RaiseOutOfBoundsException();
        return;
    }
    RunMenuItem* kid = mChildren[size_t(index)];
    mChildren.erase(mChildren.begin() + index);
    // Released only after the entry is gone, so a finalizer finds the list already consistent.
    RuntimeUnlockObject(AsObject(kid));
}

RunMenuItem* Menu::Item(long index)
{
    if (index < 0 || index >= Count()) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    RunMenuItem* kid = mChildren[size_t(index)];
    RuntimeLockObject(AsObject(kid));
    return kid;
}

RunMenuItem* Menu::Child(const string& name)
{
    RunMenuItem* byText = nullptr;
    for (RunMenuItem* kid : mChildren) {
        if (!OX_CHECK_TEXT(kid->mImp, "m")) continue;
        const Menu* m = static_cast<const Menu*>(kid->mImp);
        // Name and text count equally and the first child in list order wins, so an earlier match
        // by text beats a later one by name.
        if (m->mName.Compare(name) == 0 || m->mText.Compare(name) == 0) {
            byText = kid;
            break;
        }
    }
    RuntimeLockObject(AsObject(byText));
    return byText;
}

RunMenuItem* Menu::Child(const string& name, long index)
{
    for (RunMenuItem* kid : mChildren) {
        if (!OX_CHECK_TEXT(kid->mImp, "m")) continue;
        const Menu* m = static_cast<const Menu*>(kid->mImp);
        // The index compared is the one stored by SetIndex, not the position in the list; it tells
        // apart children that share a name. No match gives nil and raises nothing.
        if (m->mName.Compare(name) == 0 && m->mIndex == index) {
            RuntimeLockObject(AsObject(kid));
            return kid;
        }
    }
    return nullptr;
}
