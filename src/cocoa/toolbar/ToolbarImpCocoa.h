// The AppKit toolbar of a Toolbar control: the pane (ToolbarImpCocoa), its
// controller (OXToolbarController, which owns the window's NSToolbar, is
// its delegate, makes one OXNSToolbarItem per button, builds pop-up views
// for drop-down buttons and turns clicks and menu choices into the
// control's Action and DropDownMenuAction), and the icon pop-up view of a
// drop-down button with an icon (OXPopUpToolbarButton).
//
// Besides the AppKit behaviour: removing a button drops the controller's
// entry for it; a new DropDownMenu rebuilds the button's item; the
// narrowest-title search starts from the largest width; when the pane goes
// the window's toolbar goes with it and the menus it wired let go of the
// controller.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "controls/toolbar/ToolbarControls.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Toolbar.h"
#include "platform/appkit/Window.h"

class OXToolbarController;

class ToolbarImpCocoa final : public ToolbarImp {
public:
    ToolbarImpCocoa(ToolbarControl* control, Rect bounds);
    ~ToolbarImpCocoa() override;

    void Append(ToolButtonObject* button) override { Insert(Count(), button); }
    void Insert(long index, ToolButtonObject* button) override;
    void Remove(long index) override;
    void SetDropDownMenu(ToolButtonObject* button, RunMenuItem* menu) override;
    void ToggleButton(ToolButtonObject* button, bool pushed) override;

    OXToolbarController* Controller() const { return mController.get(); }

private:
    platform::objc::Ref<OXToolbarController> mController;
};

class OXNSToolbarItem final : public platform::appkit::ToolbarItem {
    OX_OBJC_CLASS(OXNSToolbarItem, platform::appkit::ToolbarItem)
public:
    // "initWithItemIdentifier:withOXToolbarItem:"; autoreleased.
    static OXNSToolbarItem* Make(const char* identifier, ToolItemObject* item);
    ToolItemObject* oxToolbarItem() const { return mOXToolbarItem; }
    void setOXToolbarItem(ToolItemObject* item) { mOXToolbarItem = item; }

private:
    OXNSToolbarItem(const char* identifier, ToolItemObject* item) : ToolbarItem(identifier), mOXToolbarItem(item) {}
    ~OXNSToolbarItem() override = default;
    ToolItemObject* mOXToolbarItem;  // not counted
};

class OXToolbarController final : public platform::objc::Object, public platform::appkit::ToolbarDelegate {
    OX_OBJC_CLASS(OXToolbarController, platform::objc::Object)
public:
    using BOOL = platform::objc::BOOL;
    using Object = platform::objc::Object;
    using Window = platform::appkit::Window;
    using Toolbar = platform::appkit::Toolbar;
    using ToolbarItem = platform::appkit::ToolbarItem;

    // "initWithOXToolbar:withNSWindow:"; one reference for the caller.
    static platform::objc::Ref<OXToolbarController> Make(ToolbarImpCocoa* pane, Window* window);

    Toolbar* toolbar() const { return mToolbar; }
    // The pane goes: the window's toolbar goes too and nothing reaches the pane.
    void Detach();

    // ---- Delegate
    ToolbarItem* toolbarItemForItemIdentifier(Toolbar*, const std::string& identifier, bool) override;
    std::vector<std::string> toolbarAllowedItemIdentifiers(Toolbar*) override { return mAllowedItems; }
    std::vector<std::string> toolbarDefaultItemIdentifiers(Toolbar*) override { return {}; }
    std::vector<std::string> toolbarSelectableItemIdentifiers(Toolbar*) override;
    BOOL validateToolbarItem(Object* item);

    // ---- Actions
    void clickAction(Object* sender);
    void menuClick(Object* sender);
    // Target, action and user data of every item's controller below the
    // menu item, depth first.
    static void updateOXMenu(RunMenuItem* menu, Object* target, platform::objc::SEL action, void* userData);
    // Toggle buttons as one radio group: the button gets the flag (and the
    // selection when set), every other toggle button is unpushed.
    void toggleButton_to(ToolButtonObject* button, bool flag);

    // ---- Items
    void insertOXToolbarItem_atIndex(ToolItemObject* item, long index);
    void removeItemAtIndex(long index);
    OXNSToolbarItem* makeItemWithOXToolButton(ToolButtonObject* button);
    platform::appkit::View* buildOXPopupButtonWithItem(ToolButtonObject* button);
    platform::appkit::View* buildNSPopupButtonWithItem(ToolButtonObject* button);
    // The widest and narrowest title of the menu's items, depth first: the
    // attributed title's width, else 9 points a character.
    static void computeWidthForItem(RunMenuItem* menu, long* widest, long* narrowest);

    const std::map<std::string, platform::objc::Ref<OXNSToolbarItem>>& Items() const { return mItems; }
    unsigned long UniqueID() const { return mUniqueID; }

protected:
    ~OXToolbarController() override;

private:
    OXToolbarController() = default;
    std::string NewIdentifier();

    platform::objc::Ref<Window> mWindow;
    bool mAddedToWindow = false;
    std::vector<std::string> mAllowedItems;
    std::map<std::string, platform::objc::Ref<OXNSToolbarItem>> mItems;
    Toolbar* mToolbar = nullptr;  // kept alive by the window, and by the controller while it lives
    platform::objc::Ref<Toolbar> mToolbarRef;
    ToolbarImpCocoa* mOXToolbar = nullptr;
    unsigned long mUniqueID = 0;
};

// The view of a drop-down button with an icon: the icon, a down arrow when
// the button is separate-drop-down, and a click pops the menu up.
class OXPopUpToolbarButton final : public platform::appkit::View {
    OX_OBJC_CLASS(OXPopUpToolbarButton, platform::appkit::View)
public:
    // "initWithFrame:"; one reference for the caller.
    static platform::objc::Ref<OXPopUpToolbarButton> Make(platform::appkit::Rect frame);

    platform::appkit::Menu* menu() const { return mMenu.get(); }
    void setMenu(platform::appkit::Menu* menu) { mMenu = platform::objc::Ref<platform::appkit::Menu>::Retain(menu); }
    platform::appkit::Image* image() const { return mImage.get(); }
    void setImage(platform::appkit::Image* image);
    bool showsDownArrow() const { return mDownarrow; }
    void setShowDownArrow(bool flag);
    void mouseDown(platform::appkit::Event* event) override;
    void drawRect(platform::appkit::Rect dirty) override;

private:
    explicit OXPopUpToolbarButton(platform::appkit::Rect frame) : View(frame) { setFlipped(true); }
    ~OXPopUpToolbarButton() override = default;

    platform::objc::Ref<platform::appkit::Menu> mMenu;
    platform::objc::Ref<platform::appkit::Image> mImage;
    bool mDownarrow = false;
};
