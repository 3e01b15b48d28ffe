// Menus ("NSMenu", "NSMenuItem"): titled items with a target and an action,
// and submenus. Performing an item sends its action to its target, or,
// without one, to the application and then its delegate.
#pragma once

#include <string>
#include <vector>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

class Menu;

class MenuItem final : public objc::Object {
    OX_OBJC_CLASS(MenuItem, objc::Object)
public:
    MenuItem(const char* title, objc::SEL action, const char* keyEquivalent);
    static MenuItem* separatorItem();  // autoreleased

    const char* title() const { return title_.c_str(); }
    void setTitle(const char* title) { title_ = title ? title : ""; }
    objc::SEL action() const { return action_; }
    void setAction(objc::SEL action) { action_ = action; }
    const char* keyEquivalent() const { return keyEquivalent_.c_str(); }
    // The target is not retained.
    objc::Object* target() const { return target_; }
    void setTarget(objc::Object* target) { target_ = target; }
    Menu* submenu() const { return submenu_.get(); }
    void setSubmenu(Menu* menu);
    // The menu that holds the item, not retained.
    Menu* menu() const { return menu_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSeparatorItem() const { return separator_; }

protected:
    ~MenuItem() override;

private:
    friend class Menu;
    std::string title_;
    objc::SEL action_;
    std::string keyEquivalent_;
    objc::Object* target_ = nullptr;
    objc::Ref<Menu> submenu_;
    Menu* menu_ = nullptr;
    bool enabled_ = true;
    bool separator_ = false;
};

class Menu final : public objc::Object {
    OX_OBJC_CLASS(Menu, objc::Object)
public:
    explicit Menu(const char* title);

    const char* title() const { return title_.c_str(); }
    void addItem(MenuItem* item);
    void insertItem_atIndex(MenuItem* item, long index);
    void removeItemAtIndex(long index);
    void removeItem(MenuItem* item);
    long numberOfItems() const { return static_cast<long>(items_.size()); }
    // nullptr for an index out of range.
    MenuItem* itemAtIndex(long index) const;
    long indexOfItem(MenuItem* item) const;  // -1 when absent
    // Sends the item's action; nothing for an index out of range, a
    // disabled item or an item without an action.
    void performActionForItemAtIndex(long index);

protected:
    ~Menu() override;

private:
    std::string title_;
    std::vector<objc::Ref<MenuItem>> items_;
};

} // namespace platform::appkit
