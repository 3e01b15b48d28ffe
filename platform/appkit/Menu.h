// Menus ("NSMenu", "NSMenuItem"): titled items with a target and an action,
// key equivalents with modifier masks, a state, submenus and separators.
// Performing an item sends its action to its target, or, without one, to
// the application and then its delegate. A menu that auto-enables its items
// asks each item's target on `update` (validateMenuItem:, or whether it
// answers the action); its delegate hears menuWillOpen: before it opens.
// Open menus are tracked and drawn by MenuTracking.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/appkit/Geometry.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

class Menu;

// Modifier mask bits of key equivalents (the event modifier flags).
enum : unsigned long {
    kMenuShiftKey = 1ul << 17,
    kMenuControlKey = 1ul << 18,
    kMenuOptionKey = 1ul << 19,
    kMenuCommandKey = 1ul << 20,
    kMenuModifierKeys = kMenuShiftKey | kMenuControlKey | kMenuOptionKey | kMenuCommandKey,
};

// Font traits of an attributed title.
enum : unsigned { kMenuItalicTrait = 1, kMenuBoldTrait = 2 };

class MenuItem final : public objc::Object {
    OX_OBJC_CLASS(MenuItem, objc::Object)
public:
    MenuItem(const char* title, objc::SEL action, const char* keyEquivalent);
    static MenuItem* separatorItem();  // autoreleased

    const char* title() const { return title_.c_str(); }
    void setTitle(const char* title) { title_ = title ? title : ""; }
    // An attributed title is the title drawn with font traits; clearing it
    // draws the plain title again.
    bool hasAttributedTitle() const { return attributed_; }
    unsigned attributedTitleTraits() const { return attributed_ ? traits_ : 0; }
    void setAttributedTitleTraits(unsigned traits)
    {
        attributed_ = true;
        traits_ = traits;
    }
    void clearAttributedTitle()
    {
        attributed_ = false;
        traits_ = 0;
    }
    objc::SEL action() const { return action_; }
    void setAction(objc::SEL action) { action_ = action; }
    const char* keyEquivalent() const { return keyEquivalent_.c_str(); }
    void setKeyEquivalent(const char* key) { keyEquivalent_ = key ? key : ""; }
    unsigned long keyEquivalentModifierMask() const { return modifierMask_; }
    void setKeyEquivalentModifierMask(unsigned long mask) { modifierMask_ = mask & kMenuModifierKeys; }
    // 0 off, 1 on.
    long state() const { return state_; }
    void setState(long state) { state_ = state; }
    // The target is not retained.
    objc::Object* target() const { return target_; }
    void setTarget(objc::Object* target) { target_ = target; }
    Menu* submenu() const { return submenu_.get(); }
    void setSubmenu(Menu* menu);
    bool hasSubmenu() const { return submenu_.get() != nullptr; }
    // The menu that holds the item, not retained.
    Menu* menu() const { return menu_; }
    // Detaches the item from its menu (nullptr) ; any other menu adds it.
    void setMenu(Menu* menu);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSeparatorItem() const { return separator_; }
    // A number the owner keeps with the item (a pop-up button's row tag).
    intptr_t tag() const { return tag_; }
    void setTag(intptr_t tag) { tag_ = tag; }

protected:
    ~MenuItem() override;

private:
    friend class Menu;
    std::string title_;
    objc::SEL action_;
    std::string keyEquivalent_;
    unsigned long modifierMask_ = kMenuCommandKey;
    long state_ = 0;
    objc::Object* target_ = nullptr;
    objc::Ref<Menu> submenu_;
    Menu* menu_ = nullptr;
    unsigned traits_ = 0;
    intptr_t tag_ = 0;
    bool attributed_ = false;
    bool enabled_ = true;
    bool separator_ = false;
};

class Menu final : public objc::Object {
    OX_OBJC_CLASS(Menu, objc::Object)
public:
    explicit Menu(const char* title);

    const char* title() const { return title_.c_str(); }
    void setTitle(const char* title) { title_ = title ? title : ""; }
    void addItem(MenuItem* item);
    void insertItem_atIndex(MenuItem* item, long index);
    void removeItemAtIndex(long index);
    void removeItem(MenuItem* item);
    void removeAllItems();
    long numberOfItems() const { return static_cast<long>(items_.size()); }
    // nullptr for an index out of range.
    MenuItem* itemAtIndex(long index) const;
    long indexOfItem(MenuItem* item) const;  // -1 when absent
    // The first item with that title, or nullptr.
    MenuItem* itemWithTitle(const char* title) const;
    // Sends the item's action; nothing for an index out of range, a
    // disabled item or an item without an action.
    void performActionForItemAtIndex(long index);

    // The delegate is not retained.
    objc::Object* delegate() const { return delegate_; }
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }
    bool autoenablesItems() const { return autoenables_; }
    void setAutoenablesItems(bool flag) { autoenables_ = flag; }
    // The menu this one is a submenu of, not retained.
    Menu* supermenu() const { return supermenu_; }
    void setSupermenu(Menu* menu) { supermenu_ = menu; }

    // Validates the items when the menu auto-enables them: an item without
    // an action is enabled only when it has a submenu; one whose target (or,
    // without a target, the application or its delegate) answers
    // validateMenuItem: takes that answer; otherwise it is enabled when the
    // target answers its action.
    void update();
    // The same validation for one item of the menu.
    void updateItem(MenuItem* item);
    // Tells the delegate the menu is about to open (menuWillOpen:), then
    // updates it.
    void WillOpen();

    // A key-down with these characters and modifier flags: the first item,
    // depth first through the submenus, whose key equivalent and modifier
    // mask match; when it is enabled after its menu's update, its action is
    // performed and the answer is true.
    bool performKeyEquivalent(const char* characters, unsigned long modifierFlags);
    // The item that performKeyEquivalent would match (enabled or not), or nullptr.
    MenuItem* ItemForKeyEquivalent(const char* characters, unsigned long modifierFlags);

    // Pops the menu up with its top left at the global point (the item
    // argument is not used), tracks it (MenuTracking.h) and performs the
    // chosen item's action; true when an item was chosen.
    bool popUpMenuPositioningItem_atLocation(MenuItem* item, Point location);

    // Sends the item's action as a choice of the item (the menu need not hold it).
    static void PerformItem(MenuItem* item);

protected:
    ~Menu() override;

private:
    std::string title_;
    std::vector<objc::Ref<MenuItem>> items_;
    objc::Object* delegate_ = nullptr;
    Menu* supermenu_ = nullptr;
    bool autoenables_ = true;
};

// The text of a key equivalent as a menu shows it: the modifier symbols
// (control, option, shift, command) and the key in upper case.
std::string KeyEquivalentText(const MenuItem* item);

} // namespace platform::appkit
