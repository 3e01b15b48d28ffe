/*
 * Builds menu trees and runs their items' actions. A menu holds references to its items and an
 * item to its submenu, while the links back up do not own, so changes to the tree and both
 * destructors must reset them. Key equivalents, pop-up menus and performActionForItemAtIndex all
 * end in PerformItem, which goes by the enabled state as it stands; performKeyEquivalent therefore
 * calls WillOpen on the menus involved first.
 */
#include "platform/appkit/Menu.h"

#include <cctype>
#include <cstring>

#include "platform/appkit/Application.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/Send.h"

namespace platform::appkit {

namespace {

objc::SEL ValidateSelector()
{
    static const objc::SEL selector = objc::SelectorFromString("validateMenuItem:");
    return selector;
}

// Who answers an item's action: its target, or without one the
// application and then the application's delegate.
objc::Object* ActionReceiver(const MenuItem* item)
{
    // An explicit target is returned without asking whether it responds to the action; Validate
    // deals with that.
    if (item->target()) return item->target();
    Application* application = Application::Shared();
    if (!application || !item->action()) return nullptr;
    if (application->respondsToSelector(item->action())) return application;
    objc::Object* delegate = application->delegate();
    if (delegate && delegate->respondsToSelector(item->action())) return delegate;
    return nullptr;
}

// Decides whether an item should be enabled. Without an action, only an item with a submenu is.
// With one, a receiver must be found, and if it implements validateMenuItem: its reply settles the
// matter.
bool Validate(MenuItem* item)
{
    if (item->isSeparatorItem()) return false;
    if (!item->action()) return item->hasSubmenu();
    objc::Object* receiver = ActionReceiver(item);
    if (!receiver) return false;
    if (receiver->respondsToSelector(ValidateSelector()))
        return objc::Send<objc::BOOL>(receiver, ValidateSelector(), static_cast<objc::Object*>(item)) != 0;
    return receiver->respondsToSelector(item->action());
}

// std::tolower is undefined for negative values other than EOF, so a char must pass through
// unsigned char first.
char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Whether the item's key equivalent answers the key: the same text (ASCII
// letters without regard to case) and the same modifiers; an upper-case
// letter as the equivalent stands for the letter with shift.
bool KeyMatches(const MenuItem* item, const char* characters, size_t length, unsigned long modifierFlags)
{
    const char* key = item->keyEquivalent();
    // Equal lengths also keep the loop below within both strings.
    if (!*key || std::strlen(key) != length) return false;
    unsigned long mask = item->keyEquivalentModifierMask();
    // "S" with the command mask needs command and shift, "s" with the same mask command alone. The
    // letters are compared without case, so the modifiers are what tells the two apart.
    if (length == 1 && std::isupper(static_cast<unsigned char>(key[0]))) mask |= kMenuShiftKey;
    if ((modifierFlags & kMenuModifierKeys) != mask) return false;
    for (size_t i = 0; i < length; ++i)
        if (LowerAscii(key[i]) != LowerAscii(characters[i])) return false;
    return true;
}

// Searches depth first: an item's own equivalent, then its submenu, then the next item. The first
// match wins, enabled or not. The result is borrowed, so a caller that runs other code before
// using it must retain it.
MenuItem* FindKeyEquivalent(const std::vector<objc::Ref<MenuItem>>& items, const char* characters, size_t length,
                            unsigned long modifierFlags)
{
    for (const auto& item : items) {
        if (KeyMatches(item.get(), characters, length, modifierFlags)) return item.get();
        if (Menu* submenu = item->submenu())
            if (MenuItem* found = submenu->ItemForKeyEquivalent(characters, modifierFlags)) return found;
    }
    return nullptr;
}

} // namespace

MenuItem::MenuItem(const char* title, objc::SEL action, const char* keyEquivalent)
    : title_(title ? title : ""), action_(action), keyEquivalent_(keyEquivalent ? keyEquivalent : "")
{
}

MenuItem::~MenuItem()
{
    if (submenu_) submenu_->setSupermenu(nullptr);
}

// The item belongs to the autorelease pool: a caller that keeps it must retain it or add it to a
// menu. Validate refuses separators, so update leaves it disabled.
MenuItem* MenuItem::separatorItem()
{
    MenuItem* item = new MenuItem("", nullptr, "");
    item->separator_ = true;
    item->enabled_ = false;
    item->autorelease();
    return item;
}

void MenuItem::setSubmenu(Menu* menu)
{
    // The old submenu is unlinked before the assignment, which may free it, and only if it still
    // points to this item's menu.
    if (submenu_ && submenu_->supermenu() == menu_) submenu_->setSupermenu(nullptr);
    submenu_ = objc::Ref<Menu>::Retain(menu);
    if (menu) menu->setSupermenu(menu_);
}

void MenuItem::setMenu(Menu* menu)
{
    if (menu == menu_) return;
    if (menu_) {
        menu_->removeItem(this);
        return;
    }
    if (menu) menu->addItem(this);
}

Menu::Menu(const char* title) : title_(title ? title : "") {}

// Items held elsewhere outlive the menu, so their pointers to it are cleared here. A submenu is
// unlinked only if this menu is still its supermenu.
Menu::~Menu()
{
    for (auto& item : items_) {
        item->menu_ = nullptr;
        if (item->submenu_ && item->submenu_->supermenu() == this) item->submenu_->setSupermenu(nullptr);
    }
}

void Menu::addItem(MenuItem* item) { insertItem_atIndex(item, numberOfItems()); }

// An index equal to numberOfItems() appends; a call that fails the checks changes nothing.
void Menu::insertItem_atIndex(MenuItem* item, long index)
{
    // An item belongs to one menu at a time.
    if (!item || item->menu_ || index < 0 || index > numberOfItems()) return;
    item->menu_ = this;
    if (item->submenu_) item->submenu_->setSupermenu(this);
    items_.insert(items_.begin() + index, objc::Ref<MenuItem>::Retain(item));
}

void Menu::removeItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    // This reference carries the item past the erase, so if the menu held the last one, the item
    // is destroyed only when the vector is consistent again.
    objc::Ref<MenuItem> item = items_[static_cast<size_t>(index)];
    item->menu_ = nullptr;
    if (item->submenu_ && item->submenu_->supermenu() == this) item->submenu_->setSupermenu(nullptr);
    items_.erase(items_.begin() + index);
}

// An item that is not in this menu gives index -1, which removeItemAtIndex ignores.
void Menu::removeItem(MenuItem* item) { removeItemAtIndex(indexOfItem(item)); }

void Menu::removeAllItems()
{
    while (!items_.empty()) removeItemAtIndex(numberOfItems() - 1);
}

MenuItem* Menu::itemAtIndex(long index) const
{
    if (index < 0 || index >= numberOfItems()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

long Menu::indexOfItem(MenuItem* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

// The first of several equal titles wins. A null title finds the first item whose title is empty,
// which may be a separator.
MenuItem* Menu::itemWithTitle(const char* title) const
{
    const std::string wanted = title ? title : "";
    for (const auto& item : items_)
        if (item->title_ == wanted) return item.get();
    return nullptr;
}

void Menu::PerformItem(MenuItem* item)
{
    if (!item || !item->enabled_ || !item->action_) return;
    // The action may remove the item from its menu, so a reference holds it until the send
    // returns.
    objc::Ref<MenuItem> keep = objc::Ref<MenuItem>::Retain(item);
    if (item->target_) {
        objc::SendAction(item->target_, item->action_, item);
        return;
    }
    Application* application = Application::Shared();
    if (!application) return;
    if (application->respondsToSelector(item->action_))
        objc::SendAction(application, item->action_, item);
    else if (application->delegate())
        objc::SendAction(application->delegate(), item->action_, item);
}

// Validates nothing first; an index out of range gives a null item, which PerformItem ignores.
void Menu::performActionForItemAtIndex(long index) { PerformItem(itemAtIndex(index)); }

void Menu::update()
{
    if (!autoenables_) return;
    // The items are held, so a validation that changes the menu cannot free one.
    std::vector<objc::Ref<MenuItem>> items = items_;
    for (auto& item : items) item->enabled_ = Validate(item.get());
}

void Menu::updateItem(MenuItem* item)
{
    if (autoenables_ && item && item->menu_ == this) item->enabled_ = Validate(item);
}

// The delegate is told before update runs, so items it adds or changes are validated in the same
// opening. The extra reference keeps the menu alive if the delegate releases it.
void Menu::WillOpen()
{
    static const objc::SEL willOpen = objc::SelectorFromString("menuWillOpen:");
    objc::Ref<Menu> keep = objc::Ref<Menu>::Retain(this);
    if (delegate_ && delegate_->respondsToSelector(willOpen)) objc::SendAction(delegate_, willOpen, this);
    update();
}

MenuItem* Menu::ItemForKeyEquivalent(const char* characters, unsigned long modifierFlags)
{
    if (!characters || !*characters) return nullptr;
    return FindKeyEquivalent(items_, characters, std::strlen(characters), modifierFlags);
}

bool Menu::performKeyEquivalent(const char* characters, unsigned long modifierFlags)
{
    objc::Ref<Menu> keep = objc::Ref<Menu>::Retain(this);
    MenuItem* found = ItemForKeyEquivalent(characters, modifierFlags);
    if (!found) return false;
    objc::Ref<MenuItem> item = objc::Ref<MenuItem>::Retain(found);
    // The menus from the item's up to this one are brought up to date first,
    // the item's own menu last, as opening them would.
    std::vector<Menu*> chain;
    // For an item in menu C, under B, under this menu A, the chain is C, B, A, and the reverse
    // walk opens A, B, C. It stops at this menu even if that has a supermenu of its own.
    for (Menu* menu = item->menu(); menu; menu = menu == this ? nullptr : menu->supermenu()) chain.push_back(menu);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->WillOpen();
    // Tested after the updates above, which may have changed the state. A disabled match ends the
    // call without a search for another.
    if (!item->isEnabled()) return false;
    PerformItem(item.get());
    return true;
}

// True means that an item was chosen, not that its action ran: PerformItem still skips a disabled
// one.
bool Menu::popUpMenuPositioningItem_atLocation(MenuItem*, Point location)
{
    objc::Ref<Menu> keep = objc::Ref<Menu>::Retain(this);
    MenuItem* chosen = TrackMenu(this, location);
    if (!chosen) return false;
    objc::Ref<MenuItem> item = objc::Ref<MenuItem>::Retain(chosen);
    PerformItem(item.get());
    return true;
}

std::string KeyEquivalentText(const MenuItem* item)
{
    std::string key = item->keyEquivalent();
    if (key.empty()) return {};
    unsigned long mask = item->keyEquivalentModifierMask();
    // The same shift rule as in KeyMatches, so the text names the keys that match: with the
    // command mask, "S" shows shift, command and S, while "s" shows command and S. The test must
    // come before the upper-casing below, or "s" would gain a shift too.
    if (key.size() == 1 && std::isupper(static_cast<unsigned char>(key[0]))) mask |= kMenuShiftKey;
    std::string text;
    if (mask & kMenuControlKey) text += "\u2303";
    if (mask & kMenuOptionKey) text += "\u2325";
    if (mask & kMenuShiftKey) text += "\u21E7";
    if (mask & kMenuCommandKey) text += "\u2318";
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text + key;
}

// The registrations bind selector names to member functions. A selector has one colon for each
// argument, so insertItem:atIndex: goes to a method with two; keep both in step when a signature
// changes.
OX_OBJC_DEFINE_CLASS(MenuItem, "NSMenuItem");
OX_OBJC_CLASS_METHOD(MenuItem, "separatorItem", &MenuItem::separatorItem);
OX_OBJC_METHOD(MenuItem, "title", &MenuItem::title);
OX_OBJC_METHOD(MenuItem, "setTitle:", &MenuItem::setTitle);
OX_OBJC_METHOD(MenuItem, "hasAttributedTitle", &MenuItem::hasAttributedTitle);
OX_OBJC_METHOD(MenuItem, "attributedTitleTraits", &MenuItem::attributedTitleTraits);
OX_OBJC_METHOD(MenuItem, "setAttributedTitleTraits:", &MenuItem::setAttributedTitleTraits);
OX_OBJC_METHOD(MenuItem, "clearAttributedTitle", &MenuItem::clearAttributedTitle);
OX_OBJC_METHOD(MenuItem, "action", &MenuItem::action);
OX_OBJC_METHOD(MenuItem, "setAction:", &MenuItem::setAction);
OX_OBJC_METHOD(MenuItem, "keyEquivalent", &MenuItem::keyEquivalent);
OX_OBJC_METHOD(MenuItem, "setKeyEquivalent:", &MenuItem::setKeyEquivalent);
OX_OBJC_METHOD(MenuItem, "keyEquivalentModifierMask", &MenuItem::keyEquivalentModifierMask);
OX_OBJC_METHOD(MenuItem, "setKeyEquivalentModifierMask:", &MenuItem::setKeyEquivalentModifierMask);
OX_OBJC_METHOD(MenuItem, "state", &MenuItem::state);
OX_OBJC_METHOD(MenuItem, "setState:", &MenuItem::setState);
OX_OBJC_METHOD(MenuItem, "target", &MenuItem::target);
OX_OBJC_METHOD(MenuItem, "setTarget:", &MenuItem::setTarget);
OX_OBJC_METHOD(MenuItem, "submenu", &MenuItem::submenu);
OX_OBJC_METHOD(MenuItem, "setSubmenu:", &MenuItem::setSubmenu);
OX_OBJC_METHOD(MenuItem, "hasSubmenu", &MenuItem::hasSubmenu);
OX_OBJC_METHOD(MenuItem, "menu", &MenuItem::menu);
OX_OBJC_METHOD(MenuItem, "setMenu:", &MenuItem::setMenu);
OX_OBJC_METHOD(MenuItem, "isEnabled", &MenuItem::isEnabled);
OX_OBJC_METHOD(MenuItem, "setEnabled:", &MenuItem::setEnabled);
OX_OBJC_METHOD(MenuItem, "isSeparatorItem", &MenuItem::isSeparatorItem);
OX_OBJC_METHOD(MenuItem, "tag", &MenuItem::tag);
OX_OBJC_METHOD(MenuItem, "setTag:", &MenuItem::setTag);

OX_OBJC_DEFINE_CLASS(Menu, "NSMenu");
OX_OBJC_METHOD(Menu, "title", &Menu::title);
OX_OBJC_METHOD(Menu, "setTitle:", &Menu::setTitle);
OX_OBJC_METHOD(Menu, "addItem:", &Menu::addItem);
OX_OBJC_METHOD(Menu, "insertItem:atIndex:", &Menu::insertItem_atIndex);
OX_OBJC_METHOD(Menu, "removeItemAtIndex:", &Menu::removeItemAtIndex);
OX_OBJC_METHOD(Menu, "removeItem:", &Menu::removeItem);
OX_OBJC_METHOD(Menu, "removeAllItems", &Menu::removeAllItems);
OX_OBJC_METHOD(Menu, "numberOfItems", &Menu::numberOfItems);
OX_OBJC_METHOD(Menu, "itemAtIndex:", &Menu::itemAtIndex);
OX_OBJC_METHOD(Menu, "indexOfItem:", &Menu::indexOfItem);
OX_OBJC_METHOD(Menu, "itemWithTitle:", &Menu::itemWithTitle);
OX_OBJC_METHOD(Menu, "performActionForItemAtIndex:", &Menu::performActionForItemAtIndex);
OX_OBJC_METHOD(Menu, "delegate", &Menu::delegate);
OX_OBJC_METHOD(Menu, "setDelegate:", &Menu::setDelegate);
OX_OBJC_METHOD(Menu, "autoenablesItems", &Menu::autoenablesItems);
OX_OBJC_METHOD(Menu, "setAutoenablesItems:", &Menu::setAutoenablesItems);
OX_OBJC_METHOD(Menu, "supermenu", &Menu::supermenu);
OX_OBJC_METHOD(Menu, "setSupermenu:", &Menu::setSupermenu);
OX_OBJC_METHOD(Menu, "update", &Menu::update);
OX_OBJC_METHOD(Menu, "updateItem:", &Menu::updateItem);
OX_OBJC_METHOD(Menu, "performKeyEquivalent:modifierFlags:", &Menu::performKeyEquivalent);
OX_OBJC_METHOD(Menu, "popUpMenuPositioningItem:atLocation:", &Menu::popUpMenuPositioningItem_atLocation);

} // namespace platform::appkit
