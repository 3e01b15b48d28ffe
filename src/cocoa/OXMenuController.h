// The platform side of one language menu item: owns the item's NSMenuItem
// (and an NSMenu under it once the item has children), turns a choice of
// the NSMenuItem into the language's menu click, and keeps its title, key
// equivalent, state and enabling. Its class methods build the application
// menu; a menu bar's controller installs its bar as the main menu and moves
// the special items (Quit, Preferences, Apple-menu and application-menu
// items) into the application menu. It also pops a menu up and answers the
// item chosen.
//
// The controller does not count a reference on its language item (the item
// owns the controller through its implementation; a counted reference back
// would keep both alive for ever): the implementation detaches it when it
// goes.
#pragma once

#include "platform/appkit/Geometry.h"
#include "platform/appkit/Menu.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/TypeEncoding.h"

struct RunMenuItem;
struct stringStorage;

class OXMenuController final : public platform::objc::Object {
    OX_OBJC_CLASS(OXMenuController, platform::objc::Object)
public:
    using BOOL = platform::objc::BOOL;
    using Menu = platform::appkit::Menu;
    using MenuItem = platform::appkit::MenuItem;
    using SEL = platform::objc::SEL;

    // initWithOXMenuItem:
    explicit OXMenuController(RunMenuItem* item);

    // The controller of the menu bar installed last (not retained for the caller), or nullptr.
    static OXMenuController* sharedMainMenu();
    // Builds the main menu "MainMenu" with its first item "Apple" (action
    // noAction:, target the application) whose submenu is the application
    // menu, fills that and installs it.
    static void buildAppMenu();
    // Services, Hide, Hide Others, Show All and Quit, with separators.
    static void populateApplicationMenu(Menu* menu);
    // Forgets the menu bar and the special items' position (tests).
    static void ResetSharedState();

    void* oxMenuItem() const { return mOXMenuItem; }
    MenuItem* nsMenuItem() const { return mMenuItem.get(); }
    platform::objc::Object* target() const
    {
        return mTargetIsSelf ? const_cast<OXMenuController*>(this) : mTarget.get();
    }
    void* oxUserData() const { return mOXUserData; }
    SEL action() const { return mAction; }
    BOOL enabled() const { return mEnabled; }
    // The enabling of the controller whose NSMenuItem asks (this one's or a
    // descendant's, after a contextual redirect).
    BOOL validateMenuItem(MenuItem* item) const;
    BOOL checked() const { return mMenuItem->state() == 1; }
    BOOL visible() const { return 1; }
    BOOL underline() const { return 0; }
    BOOL bold() const;
    BOOL italic() const;
    // The NSMenuItem's title and key equivalent as runtime strings, one reference for the caller.
    stringStorage* title() const;
    stringStorage* commandKey() const;
    long index() const;
    long count() const;
    // Runtime items with a reference for the caller; itemAtIndex: raises
    // OutOfBoundsException outside the submenu.
    void* itemAtIndex(long index) const;
    void* child(stringStorage* name) const;
    void* child_withIndex(stringStorage* name, long index) const;

    void setEnabled(BOOL flag);
    void setChecked(BOOL flag);
    void setBold(BOOL flag);
    void setItalic(BOOL flag);
    void setUnderline(BOOL) {}
    void setNSMenuItem(MenuItem* item);
    void setTarget(platform::objc::Object* target);
    void setAction(SEL action) { mAction = action; }
    void setOXUserData(void* data) { mOXUserData = data; }
    void setTitle(stringStorage* text);
    void setCommandKey(stringStorage* text);
    void objectNameUpdated(const char* name);

    void addChild(void* item);
    void insertChild_atIndex(void* item, long index);
    void removeChild(void* item);
    void removeChildAtIndex(long index);

    void menuAction(platform::objc::Object* sender);
    void recursiveSetTarget_action_oxUserData(platform::objc::Object* target, SEL action, void* data);
    void contextualMenuClick(platform::objc::Object* sender);
    void menuWillOpen(Menu* menu);
    void recursiveConnectMenu();
    void becomeMenubar();
    void setupSpecialMenus();
    BOOL moveIfSpecial();
    void* menuItemForCommand(unsigned long command);
    void* popupContextualMenuAtPoint(platform::appkit::Point point);
    void logMenuTree(long depth);
    BOOL validate() const;
    // The language item is going: its NSMenuItem leaves its menu.
    void detachOXMenuItem();
    // The controller of a language menu item; nil when it has none.
    static OXMenuController* ControllerOf(RunMenuItem* item);

protected:
    ~OXMenuController() override;

private:
    // The submenu the children go into, made on first use.
    Menu* ChildMenu();
    void RefreshTitleTraits(unsigned traits);
    // The controller whose NSMenuItem it is, searched below this one.
    const OXMenuController* ControllerFor(const MenuItem* item) const;

    RunMenuItem* mOXMenuItem = nullptr;
    platform::objc::Ref<MenuItem> mMenuItem;
    SEL mAction = nullptr;
    platform::objc::Ref<platform::objc::Object> mTarget;
    bool mTargetIsSelf = false;
    void* mOXUserData = nullptr;
    BOOL mEnabled = 1;
    RunMenuItem* mContextualItemClicked = nullptr;
};
