/*
 * Keeps a tree of runtime menu items and the platform's menus in step. A controller joins one
 * runtime item to one platform item: as the item's target it turns a choice into a click, and as
 * the delegate of the submenu it makes it prepares that menu for opening. Changes to titles, keys
 * and children go straight to the platform item. The application menu must be built before a bar
 * is installed, since becomeMenubar moves a controller's top-level items in behind it. Two
 * file-level variables hold the bar in force and the next slot for special items.
 */
#include "cocoa/OXMenuController.h"

#include <ombrix/exceptions.h>
#include <ombrix/menus.h>

#include <errno.h>

#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/MenuBar.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/Log.h"
#include "text/TextTransforms.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuDispatch.h"
#include "windows/menus/MenuShortcut.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
using appkit::Application;
using appkit::MenuItem;
using objc::MakeRef;
using objc::Ref;
using objc::SelectorFromString;

namespace {

// Holds a reference of its own, taken in becomeMenubar and released when another bar takes over or
// the shared state is reset.
OXMenuController* sSharedMainMenu = nullptr;
// The slot in the application menu for the next item that moveIfSpecial brings there. It starts at
// 2, behind the Services item and the separator that populateApplicationMenu puts at 0 and 1.
int32_t sSpecialItemsIndex = 2;

objc::SEL Sel(const char* name) { return SelectorFromString(name); }

objc::SEL MenuActionSelector()
{
    static const objc::SEL selector = Sel("menuAction:");
    return selector;
}

std::string UTF8Of(stringStorage* text)
{
    const string utf8 = string(text).GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

stringStorage* RuntimeText(const char* utf8)
{
    const std::string text = utf8 ? utf8 : "";
    return string::FromBytes(text.data(), text.size(), kEncodingUTF8).ExtractStringStorage();
}

// The application menu: the submenu of the main menu's item titled "Apple".
appkit::Menu* ApplicationMenu()
{
    Application* app = Application::Shared();
    appkit::Menu* main = app ? app->mainMenu() : nullptr;
    MenuItem* apple = main ? main->itemWithTitle("Apple") : nullptr;
    return apple ? apple->submenu() : nullptr;
}

// A missing or empty program name gives "No name", so the Hide and Quit titles built from it have
// a name in them.
const char* ApplicationName()
{
    // The main bundle's name is the program's.
    return program_invocation_short_name && *program_invocation_short_name ? program_invocation_short_name
                                                                            : "No name";
}

} // namespace

// The platform item starts untitled and with this controller as its target, so that choosing it
// arrives in menuAction.
OXMenuController::OXMenuController(RunMenuItem* item)
    : mOXMenuItem(item), mMenuItem(MakeRef<MenuItem>("", MenuActionSelector(), ""))
{
    OX_CLASSIC_ASSERT_TEXT(item, "item");
    mMenuItem->setTarget(this);
    mMenuItem->setEnabled(true);
}

OXMenuController::~OXMenuController()
{
    // Menus and others can hold the platform item longer than this controller lives. It leaves its
    // menu and loses its target, or a later choice would be sent to an object that is gone. A
    // target other than this controller is left alone.
    if (Menu* holder = mMenuItem->menu()) holder->removeItem(mMenuItem.get());
    if (mMenuItem->target() == this) mMenuItem->setTarget(nullptr);
    if (sSharedMainMenu == this) sSharedMainMenu = nullptr;
    mOXUserData = nullptr;
    mOXMenuItem = nullptr;
}

// Null when the item has no menu implementation, or when its controller is missing or of another
// class; callers skip such kids.
OXMenuController* OXMenuController::ControllerOf(RunMenuItem* item)
{
    CocoaMenu* imp = MenuImpOf(item);
    objc::Object* controller = imp ? imp->GetMenuController() : nullptr;
    return controller && controller->isKindOfClass(StaticClass()) ? static_cast<OXMenuController*>(controller)
                                                                   : nullptr;
}

OXMenuController* OXMenuController::sharedMainMenu() { return sSharedMainMenu; }

// Back to the state before a bar was installed. The platform's main menu and the items already
// moved into the application menu are not touched.
void OXMenuController::ResetSharedState()
{
    if (sSharedMainMenu) sSharedMainMenu->release();
    sSharedMainMenu = nullptr;
    sSpecialItemsIndex = 2;
}

// Leaves a main menu with a single item that holds the application menu. ApplicationMenu finds it
// again by the title "Apple", and the code for the installed bar counts on it staying at index 0.
void OXMenuController::buildAppMenu()
{
    Application* app = Application::Shared();
    if (!app) return;
    auto mainMenu = MakeRef<Menu>("MainMenu");
    auto first = MakeRef<MenuItem>("Apple", Sel("noAction:"), "");
    first->setTarget(app);
    mainMenu->addItem(first.get());
    auto applicationMenu = MakeRef<Menu>("Apple");
    objc::SEL setAppleMenu = Sel("setAppleMenu:");
    // Sent by name and only when the application responds to it; the menu is filled and installed
    // either way.
    if (app->respondsToSelector(setAppleMenu)) objc::SendAction(app, setAppleMenu, applicationMenu.get());
    populateApplicationMenu(applicationMenu.get());
    first->setSubmenu(applicationMenu.get());
    app->setMainMenu(mainMenu.get());
    appkit::SetMenuBarApplicationName(ApplicationName());
    appkit::RefreshMenuBar();
}

// The order of the items matters to moveIfSpecial. Services and a separator take 0 and 1, Hide,
// Hide Others and Show All 2 to 4, a separator 5 and Quit 6. Special items go in from 2 on, ahead
// of Hide, and the quit item is found as the last one however many were inserted.
void OXMenuController::populateApplicationMenu(Menu* menu)
{
    if (!menu) return;
    Application* app = Application::Shared();
    const std::string name = ApplicationName();
    auto add = [&](const std::string& title, const char* action, const char* key, unsigned long mask) {
        auto item = MakeRef<MenuItem>(title.c_str(), action ? Sel(action) : nullptr, key);
        item->setKeyEquivalentModifierMask(mask);
        // An item without an action gets no target either; that is the Services item, which only
        // opens its submenu.
        if (action) item->setTarget(app);
        menu->addItem(item.get());
        return item;
    };
    auto services = add("Services", nullptr, "", appkit::kMenuCommandKey);
    auto servicesMenu = MakeRef<Menu>("Services");
    services->setSubmenu(servicesMenu.get());
    menu->addItem(MenuItem::separatorItem());
    add("Hide " + name, "hide:", "h", appkit::kMenuCommandKey);
    add("Hide Others", "hideOtherApplications:", "h", appkit::kMenuCommandKey | appkit::kMenuOptionKey);
    add("Show All", "unhideAllApplications:", "", appkit::kMenuCommandKey);
    menu->addItem(MenuItem::separatorItem());
    add("Quit " + name, "terminate:", "q", appkit::kMenuCommandKey);
}

// The answer comes from the controller that owns the item, which need not be the one asked. An
// item found nowhere below gets this controller's own state.
OXMenuController::BOOL OXMenuController::validateMenuItem(MenuItem* item) const
{
    const OXMenuController* owner = ControllerFor(item);
    return owner ? owner->mEnabled : mEnabled;
}

// Searches depth first through the runtime tree for the controller whose platform item this is. No
// item at all counts as this controller's own.
const OXMenuController* OXMenuController::ControllerFor(const MenuItem* item) const
{
    if (!item || item == mMenuItem.get()) return this;
    // Below a contextual redirect every item's target is the root's
    // controller; the language tree says whose NSMenuItem each is.
    if (!mOXMenuItem || !mOXMenuItem->mImp) return nullptr;
    for (RunMenuItem* kid : mOXMenuItem->mImp->Children())
        if (const OXMenuController* controller = ControllerOf(kid))
            if (const OXMenuController* found = controller->ControllerFor(item)) return found;
    return nullptr;
}

OXMenuController::BOOL OXMenuController::bold() const
{
    return (mMenuItem->attributedTitleTraits() & appkit::kMenuBoldTrait) != 0;
}

OXMenuController::BOOL OXMenuController::italic() const
{
    return (mMenuItem->attributedTitleTraits() & appkit::kMenuItalicTrait) != 0;
}

// A separator's title reads as the "-" that made it.
stringStorage* OXMenuController::title() const
{
    return RuntimeText(mMenuItem->isSeparatorItem() ? "-" : mMenuItem->title());
}
stringStorage* OXMenuController::commandKey() const { return RuntimeText(mMenuItem->keyEquivalent()); }

// Gives -1 for an item that is in no menu. On the top level of the bar in force the application
// menu is counted too, so the first item after it has index 1.
long OXMenuController::index() const
{
    Menu* holder = mMenuItem->menu();
    return holder ? holder->indexOfItem(mMenuItem.get()) : -1;
}

// For the bar in force the submenu is the main menu itself, so the application menu is part of the
// count: three top-level items give 4.
long OXMenuController::count() const
{
    Menu* submenu = mMenuItem->submenu();
    return submenu ? submenu->numberOfItems() : 0;
}

// An index outside 0 to count() - 1 raises the out-of-bounds exception. An item whose target is
// not a controller, such as the application menu's, gives null without one.
void* OXMenuController::itemAtIndex(long index) const
{
    if (index < 0 || index >= count()) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    MenuItem* item = mMenuItem->submenu()->itemAtIndex(index);
    objc::Object* target = item->target();
    if (!target || !target->isKindOfClass(StaticClass())) return nullptr;
    RunMenuItem* run = static_cast<OXMenuController*>(target)->mOXMenuItem;
    // The lock is taken for the caller, who gets the item together with it.
    RuntimeLockObject(AsObject(run));
    return run;
}

void* OXMenuController::child(stringStorage* name) const
{
    if (!mOXMenuItem || !mOXMenuItem->mImp) return nullptr;
    return mOXMenuItem->mImp->Child(string(name));
}

void* OXMenuController::child_withIndex(stringStorage* name, long index) const
{
    if (!mOXMenuItem || !mOXMenuItem->mImp) return nullptr;
    return mOXMenuItem->mImp->Child(string(name), index);
}

void OXMenuController::setEnabled(BOOL flag)
{
    // Stored before the update below, since validation reads the flag back through
    // validateMenuItem.
    mEnabled = flag != 0;
    // Only this item's validation changed: revalidating the whole menu per
    // item would make an enabling pass quadratic in a menu's size.
    if (Menu* holder = mMenuItem->menu()) holder->updateItem(mMenuItem.get());
}

void OXMenuController::setChecked(BOOL flag) { mMenuItem->setState(flag ? 1 : 0); }

// With no traits left the attributed title is removed and the plain title shows. From bold and
// italic, setBold(false) leaves italic alone; setItalic(false) after it gives 0 and clears.
void OXMenuController::RefreshTitleTraits(unsigned traits)
{
    if (traits == 0)
        mMenuItem->clearAttributedTitle();
    else
        mMenuItem->setAttributedTitleTraits(traits);
}

void OXMenuController::setBold(BOOL flag)
{
    const unsigned traits = mMenuItem->attributedTitleTraits();
    RefreshTitleTraits(flag ? traits | appkit::kMenuBoldTrait : traits & ~unsigned(appkit::kMenuBoldTrait));
}

void OXMenuController::setItalic(BOOL flag)
{
    const unsigned traits = mMenuItem->attributedTitleTraits();
    RefreshTitleTraits(flag ? traits | appkit::kMenuItalicTrait : traits & ~unsigned(appkit::kMenuItalicTrait));
}

// Puts another platform item in the place of the present one: it takes over the index in the menu,
// and the submenu unless it brings its own. Its target is not set here, so a caller that wants
// choices to reach this controller sets it first, as setTitle does.
void OXMenuController::setNSMenuItem(MenuItem* item)
{
    if (!item || item == mMenuItem.get()) return;
    Ref<MenuItem> old = mMenuItem;
    Ref<MenuItem> replacement = Ref<MenuItem>::Retain(item);
    if (Menu* holder = old->menu()) {
        const long at = holder->indexOfItem(old.get());
        holder->removeItemAtIndex(at);
        holder->insertItem_atIndex(replacement.get(), at);
    }
    if (old->submenu() && !replacement->submenu()) replacement->setSubmenu(old->submenu());
    // The old item may still be held elsewhere and must not go on sending its choices here.
    if (old->target() == this) old->setTarget(nullptr);
    mMenuItem = replacement;
}

void OXMenuController::setTarget(objc::Object* target)
{
    // A controller that is its own target (the root of a contextual
    // redirect) does not retain itself, or it would never go.
    mTargetIsSelf = target == this;
    mTarget = mTargetIsSelf ? nullptr : Ref<objc::Object>::Retain(target);
}

// The text without its ampersands decides what the item is: "-" swaps in a separator and ends
// there, while other text turns a separator back into an ordinary item before the title is set.
void OXMenuController::setTitle(stringStorage* text)
{
    const string stripped = StripAmpersand(string(text), nullptr);
    const std::string title = UTF8Of(stripped.Storage());
    if (title == "-") {
        setNSMenuItem(MenuItem::separatorItem());
        return;
    }
    if (mMenuItem->isSeparatorItem()) {
        // A separator given a title again is an item again.
        auto item = MakeRef<MenuItem>("", MenuActionSelector(), "");
        item->setTarget(this);
        setNSMenuItem(item.get());
    }
    if (CocoaMenu* imp = MenuImpOf(mOXMenuItem)) imp->SetDirty(true);
    // A new title starts plain, so bold and italic have to be set after the title.
    mMenuItem->clearAttributedTitle();
    mMenuItem->setTitle(title.c_str());
    if (Menu* submenu = mMenuItem->submenu()) submenu->setTitle(title.c_str());
    // Only an item on the top level of the bar in force shows in the bar, so other titles change
    // without a refresh.
    if (Menu* holder = mMenuItem->menu(); holder && sSharedMainMenu && holder == sSharedMainMenu->mMenuItem->submenu())
        appkit::RefreshMenuBar();
}

void OXMenuController::setCommandKey(stringStorage* text)
{
    const MenuCommandKey key = ParseMenuCommandKey(UTF8Of(text));
    // Text that parses to no key leaves the present shortcut in place.
    if (key.key.empty()) return;
    mMenuItem->setKeyEquivalent(key.key.c_str());
    mMenuItem->setKeyEquivalentModifierMask(key.modifierMask);
}

// An item with one of these exact names gets the matching edit action and no target: "EditCopy"
// sends "copy:". In AppKit an action without a target goes along the responder chain, so the
// focused view gets it and not this controller. Other names change nothing.
void OXMenuController::objectNameUpdated(const char* name)
{
    static const struct {
        const char* name;
        const char* action;
    } kEditActions[] = {{"EditCopy", "copy:"},       {"EditCut", "cut:"},   {"EditPaste", "paste:"},
                        {"EditClear", "clear:"},     {"EditSelectAll", "selectAll:"},
                        {"EditUndo", "undo:"},       {"EditRedo", "redo:"}};
    if (!name) return;
    for (const auto& edit : kEditActions)
        if (std::string(name) == edit.name) {
            mMenuItem->setAction(Sel(edit.action));
            mMenuItem->setTarget(nullptr);
            return;
        }
}

// Makes the submenu at first use. With this controller as its delegate, menuWillOpen arrives here;
// with automatic enabling on, the menu asks for each item's validation.
auto OXMenuController::ChildMenu() -> Menu*
{
    if (!mMenuItem->submenu()) {
        auto submenu = MakeRef<Menu>(mMenuItem->title());
        submenu->setDelegate(this);
        submenu->setAutoenablesItems(true);
        mMenuItem->setSubmenu(submenu.get());
    }
    return mMenuItem->submenu();
}

void OXMenuController::addChild(void* raw)
{
    auto* kid = static_cast<RunMenuItem*>(raw);
    // Done ahead of the check on the kid, so the submenu exists afterwards even when the kid has
    // no controller.
    ChildMenu();
    OXMenuController* controller = ControllerOf(kid);
    if (!controller) return;
    MenuItem* item = controller->mMenuItem.get();
    Ref<MenuItem> keep = Ref<MenuItem>::Retain(item);
    // A platform item can be in one menu at a time, so it leaves its old one before it is added;
    // this also lets a kid be moved to the end of the same menu.
    if (Menu* holder = item->menu()) holder->removeItem(item);
    mMenuItem->submenu()->addItem(item);
    if (Menu* sub = item->submenu(); sub && std::string(sub->title()) != item->title()) sub->setTitle(item->title());
    // Comes after the insertion, as a special item is taken out of this submenu again and goes to
    // the application menu.
    controller->moveIfSpecial();
    if (sSharedMainMenu == this) appkit::RefreshMenuBar();
}

void OXMenuController::insertChild_atIndex(void* raw, long index)
{
    auto* kid = static_cast<RunMenuItem*>(raw);
    ChildMenu();
    OXMenuController* controller = ControllerOf(kid);
    if (!controller) return;
    MenuItem* item = controller->mMenuItem.get();
    Ref<MenuItem> keep = Ref<MenuItem>::Retain(item);
    if (Menu* holder = item->menu()) holder->removeItem(item);
    Menu* submenu = mMenuItem->submenu();
    // The main menu of an installed bar keeps the application menu first.
    const long offset = sSharedMainMenu == this ? 1 : 0;
    // The item count is read after the item has left its old menu, which may be this one. In a bar
    // of the application menu and two others, index 0 becomes 1, and index 5 becomes 6 and is cut
    // to 3, the end.
    submenu->insertItem_atIndex(item, std::min(index + offset, submenu->numberOfItems()));
    controller->moveIfSpecial();
    if (sSharedMainMenu == this) appkit::RefreshMenuBar();
}

void OXMenuController::removeChild(void* raw)
{
    OXMenuController* controller = ControllerOf(static_cast<RunMenuItem*>(raw));
    Menu* submenu = mMenuItem->submenu();
    if (!submenu || !controller) return;
    submenu->removeItem(controller->mMenuItem.get());
    if (sSharedMainMenu == this) appkit::RefreshMenuBar();
}

void OXMenuController::removeChildAtIndex(long index)
{
    Menu* submenu = mMenuItem->submenu();
    if (!submenu) return;
    // The same shift as for insertion: child 0 of the bar in force is platform item 1, and the
    // application menu stays.
    submenu->removeItemAtIndex(index + (sSharedMainMenu == this ? 1 : 0));
    if (sSharedMainMenu == this) appkit::RefreshMenuBar();
}

// A target that was set explicitly gets the action in place of the runtime item, with this
// controller as the sender, so that the receiver can tell which item was chosen. If it lacks the
// action, an alert is shown and the choice goes no further. With no target the runtime item is
// clicked.
void OXMenuController::menuAction(objc::Object*)
{
    if (objc::Object* target = this->target()) {
        if (target->respondsToSelector(mAction)) {
            objc::SendAction(target, mAction, this);
            return;
        }
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/OXMenuController", 267, "false",
                                 "OXMenuController unable to run selector on target");
        return;
    }
    if (mOXMenuItem) RuntimeMenuItemClick(AsObject(mOXMenuItem), 0, nullptr);
}

// Gives the controllers of the whole tree below one target and action, so that one object hears of
// each choice. An item without a submenu ends the descent, and kids without a controller are
// passed over.
void OXMenuController::recursiveSetTarget_action_oxUserData(objc::Object* target, SEL action, void* data)
{
    setTarget(target);
    mAction = action;
    mOXUserData = data;
    if (!mMenuItem->submenu() || !mOXMenuItem || !mOXMenuItem->mImp) return;
    for (RunMenuItem* kid : mOXMenuItem->mImp->Children())
        if (OXMenuController* controller = ControllerOf(kid))
            controller->recursiveSetTarget_action_oxUserData(target, action, data);
}

// Only notes the choice; popupContextualMenuAtPoint returns it once the menu has closed. The
// sender is the controller that menuAction passed along.
void OXMenuController::contextualMenuClick(objc::Object* sender)
{
    if (sender && sender->isKindOfClass(StaticClass()))
        mContextualItemClicked = static_cast<OXMenuController*>(sender)->mOXMenuItem;
}

void OXMenuController::menuWillOpen(Menu*)
{
    // The submenus are linked before the enabling pass, which then works on a connected tree.
    recursiveConnectMenu();
    if (mOXMenuItem) EnableMenuItemsFor(AsObject(mOXMenuItem));
}

// Follows the runtime tree and links a submenu to its parent only where the link differs, so a
// tree that is already connected is walked without changes.
void OXMenuController::recursiveConnectMenu()
{
    if (!mOXMenuItem || !mOXMenuItem->mImp) return;
    Menu* own = mMenuItem->submenu();
    for (RunMenuItem* kid : mOXMenuItem->mImp->Children()) {
        OXMenuController* controller = ControllerOf(kid);
        if (!controller) continue;
        if (Menu* sub = controller->mMenuItem->submenu(); sub && sub->supermenu() != own) sub->setSupermenu(own);
        if (kid->mImp && kid->mImp->Count() > 0) controller->recursiveConnectMenu();
    }
}

// The platform's main menu stays the same object; what changes is whose items follow the
// application menu in it. The old bar takes its items back, this controller becomes the shared
// one, and its own items move over. Without a main menu only the shared controller changes, and
// for the bar already in force nothing does.
void OXMenuController::becomeMenubar()
{
    Application* app = Application::Shared();
    Menu* main = app ? app->mainMenu() : nullptr;
    if (sSharedMainMenu != this) {
        // The bar that was in force takes its top-level items back into a
        // menu of its own, so that switching back to it shows them again.
        if (OXMenuController* old = sSharedMainMenu; old && main && old->mMenuItem->submenu() == main) {
            auto own = MakeRef<Menu>(old->mMenuItem->title());
            own->setDelegate(old);
            own->setAutoenablesItems(true);
            // Takes index 1 each time, as the rest move up after a removal. From Apple, File, Edit
            // it moves File and then Edit, which keeps their order, and stops with the application
            // menu alone.
            while (main->numberOfItems() > 1) {
                Ref<MenuItem> item = Ref<MenuItem>::Retain(main->itemAtIndex(1));
                main->removeItemAtIndex(1);
                own->addItem(item.get());
            }
            old->mMenuItem->setSubmenu(own.get());
        }
        if (sSharedMainMenu) sSharedMainMenu->release();
        // The shared pointer needs its own reference, so that the bar in force stays alive when
        // its other holders let it go.
        retain();
        sSharedMainMenu = this;
    }
    if (!main) return;
    // This bar's items are already in the main menu. Going on would remove them in the next loop
    // with no other menu to refill it from.
    if (mMenuItem->submenu() == main) return;
    while (main->numberOfItems() > 1) main->removeItemAtIndex(main->numberOfItems() - 1);
    if (!main->delegate()) main->setDelegate(this);
    if (Menu* applicationMenu = ApplicationMenu(); applicationMenu && !applicationMenu->delegate())
        applicationMenu->setDelegate(this);
    // Runs while the items are still in this controller's own menu, so the special ones go to the
    // application menu and are not carried into the bar.
    setupSpecialMenus();
    if (Ref<Menu> own = Ref<Menu>::Retain(mMenuItem->submenu())) {
        while (own->numberOfItems() > 0) {
            Ref<MenuItem> item = Ref<MenuItem>::Retain(own->itemAtIndex(0));
            own->removeItemAtIndex(0);
            main->addItem(item.get());
        }
    }
    // From here on the main menu is this controller's submenu, so children added later appear in
    // the bar directly; that is why index arguments are shifted by one for the shared controller.
    mMenuItem->setSubmenu(main);
    appkit::RefreshMenuBar();
}

// A special item moves with everything below it, so its kids are not searched.
void OXMenuController::setupSpecialMenus()
{
    if (moveIfSpecial()) return;
    if (!mMenuItem->submenu() || !mOXMenuItem || !mOXMenuItem->mImp) return;
    // Walks a copy of the list, so that a change to the kids during the walk cannot disturb the
    // loop.
    for (RunMenuItem* kid : std::vector<RunMenuItem*>(mOXMenuItem->mImp->Children()))
        if (OXMenuController* controller = ControllerOf(kid)) controller->setupSpecialMenus();
}

// Returns 1 when the item is of a special class, even if there is no application menu to receive
// it; it leaves its own menu in that case too. The other special items are moved, but a quit item
// is not: the application menu's last item takes over its target and action, and its own platform
// item is removed.
OXMenuController::BOOL OXMenuController::moveIfSpecial()
{
    RuntimeObject* item = AsObject(mOXMenuItem);
    if (!item) return 0;
    Menu* applicationMenu = ApplicationMenu();
    // A class the application never registered has no instances: no report.
    if (ObjectIsa(item, QuitMenuItemClass(), false)) {
        if (applicationMenu && applicationMenu->numberOfItems() > 0) {
            MenuItem* quit = applicationMenu->itemAtIndex(applicationMenu->numberOfItems() - 1);
            quit->setTarget(mMenuItem->target());
            quit->setAction(mMenuItem->action());
        }
        if (Menu* holder = mMenuItem->menu()) holder->removeItem(mMenuItem.get());
        return 1;
    }
    for (ObjectDefinition* special : {PrefsMenuItemClass(), AppleMenuItemClass(), ApplicationMenuItemClass()}) {
        if (!ObjectIsa(item, special, false)) continue;
        // Already moved by an earlier installation: it keeps its place.
        if (applicationMenu && mMenuItem->menu() == applicationMenu) return 1;
        Ref<MenuItem> keep = mMenuItem;
        if (Menu* holder = mMenuItem->menu()) holder->removeItem(mMenuItem.get());
        if (applicationMenu) {
            // The slot is capped at the number of items, for an application menu too short to have
            // it.
            applicationMenu->insertItem_atIndex(mMenuItem.get(),
                                                std::min<long>(sSpecialItemsIndex, applicationMenu->numberOfItems()));
            // Raised only when an item went in, so that special items keep the order they arrived
            // in: the first goes to 2, the second to 3, and Hide is pushed on to 4.
            ++sSpecialItemsIndex;
        }
        return 1;
    }
    return 0;
}

// A command is the address of a runtime item as a number. The search goes depth first through the
// platform's submenus and passes over an item whose target is not a controller, together with its
// submenu. Null when no item matches.
void* OXMenuController::menuItemForCommand(unsigned long command)
{
    if (reinterpret_cast<uintptr_t>(mOXMenuItem) == command) return mOXMenuItem;
    Menu* submenu = mMenuItem->submenu();
    if (!submenu) return nullptr;
    for (long i = 0; i < submenu->numberOfItems(); ++i) {
        MenuItem* item = submenu->itemAtIndex(i);
        objc::Object* target = item->target();
        OXMenuController* controller =
            target && target->isKindOfClass(StaticClass()) ? static_cast<OXMenuController*>(target) : nullptr;
        if (controller && reinterpret_cast<uintptr_t>(controller->mOXMenuItem) == command)
            return controller->mOXMenuItem;
        if (controller && item->submenu())
            if (void* found = controller->menuItemForCommand(command)) return found;
    }
    return nullptr;
}

void* OXMenuController::popupContextualMenuAtPoint(appkit::Point point)
{
    // Cleared first, so that closing the menu without a choice returns null and not the item
    // chosen the time before.
    mContextualItemClicked = nullptr;
    // Keeps this controller alive while the menu is open, even if its other holders release it
    // meanwhile.
    Ref<OXMenuController> keep = Ref<OXMenuController>::Retain(this);
    // Points the whole tree at this controller, so a choice at any depth comes back through
    // contextualMenuClick.
    recursiveSetTarget_action_oxUserData(this, Sel("contextualMenuClick:"), nullptr);
    Menu* submenu = mMenuItem->submenu();
    if (!submenu) return nullptr;
    submenu->popUpMenuPositioningItem_atLocation(submenu->itemAtIndex(0), point);
    return mContextualItemClicked;
}

// Logs one line for each controller, indented by a tab per level; a negative depth counts as 0. An
// item whose target is not a controller gets the fixed line and is not followed further.
void OXMenuController::logMenuTree(long depth)
{
    const std::string tabs(size_t(std::max(0L, depth)), '\t');
    objc::Object* target = mMenuItem->target();
    objc::NSLog("%s%s- NSMenuItem = %s target=%s HasAction=%s ", tabs.c_str(), mMenuItem->title(),
              DescriptionText().c_str(), target ? target->DescriptionText().c_str() : "(null)",
              target && target->respondsToSelector(MenuActionSelector()) ? "YES" : "NO");
    Menu* submenu = mMenuItem->submenu();
    for (long i = 0; submenu && i < submenu->numberOfItems(); ++i) {
        objc::Object* t = submenu->itemAtIndex(i)->target();
        if (t && t->isKindOfClass(StaticClass()))
            static_cast<OXMenuController*>(t)->logMenuTree(depth + 1);
        else
            objc::NSLog("Does NOT respond to logMenuTree:");
    }
}

// A check for debugging that logs its outcome and changes nothing. The platform item must still
// have this controller as its target, and the runtime item must be there with its menu
// implementation.
OXMenuController::BOOL OXMenuController::validate() const
{
    if (mMenuItem->target() != this) {
        objc::NSLog("OXMenuController validate FALIED. Not equal to the nested controller");
        return 0;
    }
    if (!mOXMenuItem || !mOXMenuItem->mImp) {
        objc::NSLog("OXMenuController validate FALIED. RunMenuItem is NULL");
        return 0;
    }
    objc::NSLog("OXMenuController validated %s - %s", mMenuItem->title(), DescriptionText().c_str());
    return 1;
}

// Cuts the link to the runtime item for a controller that may live on. Afterwards a choice without
// an explicit target does nothing, and child lookups return null.
void OXMenuController::detachOXMenuItem()
{
    if (Menu* holder = mMenuItem->menu()) holder->removeItem(mMenuItem.get());
    mOXMenuItem = nullptr;
}

// Methods are reached by these strings: "menuAction:" and "contextualMenuClick:" are sent by name
// from this file, and "validateMenuItem:" and "menuWillOpen:" are AppKit's names for validation
// and for a menu's delegate. A misspelt string still compiles, but the method is no longer found.
OX_OBJC_DEFINE_CLASS(OXMenuController, "OXMenuController");
OX_OBJC_CLASS_METHOD(OXMenuController, "sharedMainMenu", &OXMenuController::sharedMainMenu);
OX_OBJC_CLASS_METHOD(OXMenuController, "buildAppMenu", &OXMenuController::buildAppMenu);
OX_OBJC_CLASS_METHOD(OXMenuController, "populateApplicationMenu:", &OXMenuController::populateApplicationMenu);
OX_OBJC_METHOD(OXMenuController, "oxMenuItem", &OXMenuController::oxMenuItem);
OX_OBJC_METHOD(OXMenuController, "nsMenuItem", &OXMenuController::nsMenuItem);
OX_OBJC_METHOD(OXMenuController, "target", &OXMenuController::target);
OX_OBJC_METHOD(OXMenuController, "oxUserData", &OXMenuController::oxUserData);
OX_OBJC_METHOD(OXMenuController, "enabled", &OXMenuController::enabled);
OX_OBJC_METHOD(OXMenuController, "validateMenuItem:", &OXMenuController::validateMenuItem);
OX_OBJC_METHOD(OXMenuController, "checked", &OXMenuController::checked);
OX_OBJC_METHOD(OXMenuController, "visible", &OXMenuController::visible);
OX_OBJC_METHOD(OXMenuController, "underline", &OXMenuController::underline);
OX_OBJC_METHOD(OXMenuController, "bold", &OXMenuController::bold);
OX_OBJC_METHOD(OXMenuController, "italic", &OXMenuController::italic);
OX_OBJC_METHOD(OXMenuController, "title", &OXMenuController::title);
OX_OBJC_METHOD(OXMenuController, "commandKey", &OXMenuController::commandKey);
OX_OBJC_METHOD(OXMenuController, "index", &OXMenuController::index);
OX_OBJC_METHOD(OXMenuController, "count", &OXMenuController::count);
OX_OBJC_METHOD(OXMenuController, "itemAtIndex:", &OXMenuController::itemAtIndex);
OX_OBJC_METHOD(OXMenuController, "child:", &OXMenuController::child);
OX_OBJC_METHOD(OXMenuController, "child:withIndex:", &OXMenuController::child_withIndex);
OX_OBJC_METHOD(OXMenuController, "setEnabled:", &OXMenuController::setEnabled);
OX_OBJC_METHOD(OXMenuController, "setChecked:", &OXMenuController::setChecked);
OX_OBJC_METHOD(OXMenuController, "setBold:", &OXMenuController::setBold);
OX_OBJC_METHOD(OXMenuController, "setItalic:", &OXMenuController::setItalic);
OX_OBJC_METHOD(OXMenuController, "setUnderline:", &OXMenuController::setUnderline);
OX_OBJC_METHOD(OXMenuController, "setNSMenuItem:", &OXMenuController::setNSMenuItem);
OX_OBJC_METHOD(OXMenuController, "setTarget:", &OXMenuController::setTarget);
OX_OBJC_METHOD(OXMenuController, "setAction:", &OXMenuController::setAction);
OX_OBJC_METHOD(OXMenuController, "setOXUserData:", &OXMenuController::setOXUserData);
OX_OBJC_METHOD(OXMenuController, "setTitle:", &OXMenuController::setTitle);
OX_OBJC_METHOD(OXMenuController, "setCommandKey:", &OXMenuController::setCommandKey);
OX_OBJC_METHOD(OXMenuController, "objectNameUpdated:", &OXMenuController::objectNameUpdated);
OX_OBJC_METHOD(OXMenuController, "addChild:", &OXMenuController::addChild);
OX_OBJC_METHOD(OXMenuController, "insertChild:atIndex:", &OXMenuController::insertChild_atIndex);
OX_OBJC_METHOD(OXMenuController, "removeChild:", &OXMenuController::removeChild);
OX_OBJC_METHOD(OXMenuController, "removeChildAtIndex:", &OXMenuController::removeChildAtIndex);
OX_OBJC_METHOD(OXMenuController, "menuAction:", &OXMenuController::menuAction);
OX_OBJC_METHOD(OXMenuController, "recursiveSetTarget:action:oxUserData:",
               &OXMenuController::recursiveSetTarget_action_oxUserData);
OX_OBJC_METHOD(OXMenuController, "contextualMenuClick:", &OXMenuController::contextualMenuClick);
OX_OBJC_METHOD(OXMenuController, "menuWillOpen:", &OXMenuController::menuWillOpen);
OX_OBJC_METHOD(OXMenuController, "recursiveConnectMenu", &OXMenuController::recursiveConnectMenu);
OX_OBJC_METHOD(OXMenuController, "becomeMenubar", &OXMenuController::becomeMenubar);
OX_OBJC_METHOD(OXMenuController, "setupSpecialMenus", &OXMenuController::setupSpecialMenus);
OX_OBJC_METHOD(OXMenuController, "moveIfSpecial", &OXMenuController::moveIfSpecial);
OX_OBJC_METHOD(OXMenuController, "menuItemForCommand:", &OXMenuController::menuItemForCommand);
OX_OBJC_METHOD(OXMenuController, "popupContextualMenuAtPoint:", &OXMenuController::popupContextualMenuAtPoint);
OX_OBJC_METHOD(OXMenuController, "logMenuTree:", &OXMenuController::logMenuTree);
OX_OBJC_METHOD(OXMenuController, "validate", &OXMenuController::validate);
OX_OBJC_METHOD(OXMenuController, "detachOXMenuItem", &OXMenuController::detachOXMenuItem);
