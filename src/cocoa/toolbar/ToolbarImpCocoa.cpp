/*
 * Mirrors a Toolbar control's buttons into the window's AppKit toolbar and sends clicks and menu
 * choices back to the control. The pane passes list changes to its controller, which files a
 * button's item under a generated identifier before it asks the toolbar to insert that identifier;
 * the toolbar then gets the item through the delegate lookup. Clicks return through target and
 * action, menu choices through user data wired into the menu items. Controller and items point
 * back by raw pointers, so Detach has to cut these links before the pane goes.
 */
#include "cocoa/toolbar/ToolbarImpCocoa.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "cocoa/OXMenuController.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/pictures/PictureImages.h"
#include "platform/appkit/Control.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/appkit/PopUpButton.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/quartz/GraphicsContext.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/RunMenuItem.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using objc::BOOL;
using objc::NO;
using objc::YES;

namespace {

constexpr const char* kToolbarIdentifier = "com.ombrixsoft.ombrix.toolbar";
// The number comes from a counter in each controller, so an identifier is unique within one
// toolbar but can recur in another window's.
constexpr const char* kItemIdentifierFormat = "com.ombrixsoft.ombrix.genericToolItem%lu";

objc::SEL Sel(const char* name) { return objc::SelectorFromString(name); }

// Copies by the stored length, not up to a terminator; a null string gives an empty one.
std::string Text(stringStorage* s) { return s ? std::string(StringToCString(s), s->length) : std::string(); }

// A break anywhere in the chain gives null, and the controller is then made without a window.
appkit::Window* NSWindowOf(ToolbarControl* control)
{
    Window* pane = control ? control->control.mWindowPane : nullptr;
    WindowImp* imp = pane ? pane->GetWindowImp() : nullptr;
    return imp ? imp->GetNSWindow() : nullptr;
}

OXMenuController* ControllerOfMenu(RunMenuItem* menu) { return menu ? OXMenuController::ControllerOf(menu) : nullptr; }

// The NSMenu a drop-down shows: the submenu of the menu's NSMenuItem.
appkit::Menu* SubmenuOf(RunMenuItem* menu)
{
    OXMenuController* c = ControllerOfMenu(menu);
    return c && c->nsMenuItem() ? c->nsMenuItem()->submenu() : nullptr;
}

// The result belongs to the current autorelease pool: autorelease hands the pool the one reference
// and leak keeps the Ref from releasing it a second time. Whoever keeps the image must retain it.
appkit::Image* IconImage(RuntimeObject* picture)
{
    if (!picture) return nullptr;
    platform::quartz::ImageRef pixels = imageWithOXPicture(picture);
    if (!pixels) return nullptr;
    objc::Ref<appkit::Image> image = appkit::Image::Make(pixels);
    image->autorelease();
    return image.leak();
}

// The global point (y down) of a point of the view (its own coordinates).
appkit::Point GlobalPoint(appkit::View* view, appkit::Point local)
{
    appkit::Window* w = view ? view->window() : nullptr;
    if (!w) return local;
    const appkit::Point base = view->convertPointToView(local, nullptr);
    const appkit::Point origin = w->contentOriginOnScreen();
    // Window coordinates grow upwards and the result grows downwards, so y is flipped within the
    // content height. With the origin at {100, 50}, a height of 600 and a base of {10, 580}, the
    // result is {110, 70}.
    return {origin.x + base.x, origin.y + (w->contentSize().height - base.y)};
}

// Characters of UTF-8 text.
long CharacterCount(const char* text)
{
    long n = 0;
    // Counts the bytes that do not have the form 10xxxxxx, that is, the first byte of each
    // character: "é" is two bytes and counts once. Null text gives 0.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) n += (*p & 0xC0) != 0x80;
    return n;
}

} // namespace

// ---- ToolbarImpCocoa

ToolbarImpCocoa::ToolbarImpCocoa(ToolbarControl* control, Rect bounds) : ToolbarImp(control, bounds)
{
    objc::AutoreleaseScope pool;
    mController = OXToolbarController::Make(this, NSWindowOf(control));
}

ToolbarImpCocoa::~ToolbarImpCocoa()
{
    objc::AutoreleaseScope pool;
    // The menus of drop-down buttons no longer reach the controller.
    for (ToolButtonObject* button : mButtons)
        if (button->mDropDownMenu) OXToolbarController::updateOXMenu(button->mDropDownMenu, nullptr, nullptr, nullptr);
    // Another reference, such as the one clickAction holds during a click, can keep the controller
    // alive after this pane, so its pointer to the pane is cleared explicitly and not left to its
    // destructor.
    if (mController) mController->Detach();
    mController = nullptr;
}

void ToolbarImpCocoa::Insert(long index, ToolButtonObject* button)
{
    // An index equal to Count() is valid and appends, which is what Append relies on.
    if (!button || index < 0 || index > Count()) return;
    objc::AutoreleaseScope pool;
    ToolbarImp::Insert(index, button);
    // List and toolbar use the same index, so separators and spaces take up a position in both.
    if (mController) mController->insertOXToolbarItem_atIndex(&button->item, index);
}

void ToolbarImpCocoa::Remove(long index)
{
    if (index < 0 || index >= Count()) return;
    objc::AutoreleaseScope pool;
    ToolbarImp::Remove(index);
    if (mController) mController->removeItemAtIndex(index);
}

// The menu argument is ignored: the new item is built from the button's mDropDownMenu, which must
// already hold the new menu at this call. A button that is not in the list changes nothing.
void ToolbarImpCocoa::SetDropDownMenu(ToolButtonObject* button, RunMenuItem*)
{
    // The item is built again around the new menu, at its place.
    for (long i = 0; i < Count(); ++i) {
        if (Item(i) != button) continue;
        // The lock holds the button over the gap between Remove and Insert, when the list no
        // longer has it.
        RuntimeLockObject(&button->item.header);
        Remove(i);
        Insert(i, button);
        RuntimeUnlockObject(&button->item.header);
        return;
    }
}

void ToolbarImpCocoa::ToggleButton(ToolButtonObject* button, bool pushed)
{
    if (button && button->mStyle != kToolStylePushButton && mController) mController->toggleButton_to(button, pushed);
}

// ---- OXNSToolbarItem

OXNSToolbarItem* OXNSToolbarItem::Make(const char* identifier, ToolItemObject* item)
{
    // The pool owns the one reference from new; the controller takes its own when it files the
    // item in mItems.
    auto* made = new OXNSToolbarItem(identifier, item);
    made->autorelease();
    return made;
}

// ---- OXToolbarController

objc::Ref<OXToolbarController> OXToolbarController::Make(ToolbarImpCocoa* pane, Window* window)
{
    auto controller = objc::Ref<OXToolbarController>::Adopt(new OXToolbarController);
    controller->mWindow = objc::Ref<Window>::Retain(window);
    controller->mOXToolbar = pane;
    objc::Ref<Toolbar> toolbar = objc::Ref<Toolbar>::Adopt(new Toolbar(kToolbarIdentifier));
    // The delegate is set before the toolbar reaches the window, so that any request for items
    // already finds the controller.
    toolbar->setDelegate(controller.get());
    toolbar->setVisible(true);
    toolbar->setAllowsUserCustomization(true);
    toolbar->setDisplayMode(0);
    // The raw pointer is the one the methods use and test, with null meaning detached; the Ref
    // beside it keeps the toolbar alive.
    controller->mToolbar = toolbar.get();
    controller->mToolbarRef = toolbar;
    // The standard items are allowed from the start; makeItemWithOXToolButton adds each generated
    // identifier later.
    controller->mAllowedItems = {appkit::kToolbarSeparatorItemIdentifier, appkit::kToolbarSpaceItemIdentifier,
                                 appkit::kToolbarFlexibleSpaceItemIdentifier,
                                 appkit::kToolbarCustomizeToolbarItemIdentifier};
    if (window) window->setToolbar(toolbar.get());
    return controller;
}

OXToolbarController::~OXToolbarController() { Detach(); }

void OXToolbarController::Detach()
{
    // Cleared ahead of the early return, so that clickAction and menuClick stop here whatever
    // state the toolbar is in.
    mOXToolbar = nullptr;
    // Makes a second call harmless: the destructor calls Detach again after the pane has done so.
    if (!mToolbar) return;
    mToolbar->setDelegate(nullptr);
    // Nothing the toolbar keeps reaches this controller or the tool items any more.
    for (const auto& item : mToolbar->items()) {
        if (item->target() == this) item->setTarget(nullptr);
        if (auto* control = dynamic_cast<appkit::Control*>(item->view()); control && control->target() == this)
            control->setTarget(nullptr);
    }
    // The toolbar may hold an item longer than mItems does. Without its tool item,
    // validateToolbarItem answers NO for it and clickAction returns.
    for (auto& [identifier, item] : mItems) item->setOXToolbarItem(nullptr);
    // A different toolbar set on the window in the meantime stays in place.
    if (mWindow && mWindow->toolbar() == mToolbar) mWindow->setToolbar(nullptr);
    mToolbar = nullptr;
    mToolbarRef = nullptr;
    mItems.clear();
    mWindow = nullptr;
}

std::string OXToolbarController::NewIdentifier()
{
    char identifier[96];
    // The prefix is 37 characters and a 64-bit counter has at most 20 digits, so the text fits the
    // buffer. The counter starts at 0 and never steps back, so a rebuilt button gets a new
    // identifier instead of the one it had.
    std::snprintf(identifier, sizeof identifier, kItemIdentifierFormat, mUniqueID++);
    return identifier;
}

appkit::ToolbarItem* OXToolbarController::toolbarItemForItemIdentifier(Toolbar*, const std::string& identifier, bool)
{
    // Hands out the item filed earlier and makes none, so insertion has to fill mItems first.
    // Identifiers of separators and spaces are not in the map and give null.
    auto found = mItems.find(identifier);
    return found == mItems.end() ? nullptr : found->second.get();
}

// Worked out afresh from the current styles at each request; only toggle buttons can show the
// toolbar's selection.
std::vector<std::string> OXToolbarController::toolbarSelectableItemIdentifiers(Toolbar*)
{
    std::vector<std::string> selectable;
    for (const auto& [identifier, item] : mItems)
        if (ToolButtonObject* button = AsToolButton(item->oxToolbarItem() ? &item->oxToolbarItem()->header : nullptr))
            if (button->mStyle == kToolStyleToggleButton) selectable.push_back(identifier);
    return selectable;
}

BOOL OXToolbarController::validateToolbarItem(Object* sender)
{
    auto* item = dynamic_cast<OXNSToolbarItem*>(sender);
    if (!item || !item->oxToolbarItem()) return NO;
    // Read from the tool item at each validation, so a change of mEnabled shows at the next one
    // without a call to the toolbar item.
    return item->oxToolbarItem()->mEnabled ? YES : NO;
}

void OXToolbarController::clickAction(Object* sender)
{
    auto* item = dynamic_cast<OXNSToolbarItem*>(sender);
    ToolItemObject* tool = item ? item->oxToolbarItem() : nullptr;
    if (!tool || !mOXToolbar) return;
    // The action can run code that closes the window and destroys the pane, which drops its
    // reference to this controller. This reference and the lock on the tool keep both usable until
    // the method ends.
    objc::Ref<OXToolbarController> keep = objc::Ref<OXToolbarController>::Retain(this);
    RuntimeLockObject(&tool->header);
    mOXToolbar->TriggerAction(tool);
    // mToolbar is tested again because a Detach during the action sets it to null. The flip comes
    // after the action, so the handler still sees the old mPushed, and a value the handler sets is
    // the one that gets flipped.
    if (ToolButtonObject* button = AsToolButton(&tool->header); button && mToolbar)
        toggleButton_to(button, button->mPushed == 0);
    RuntimeUnlockObject(&tool->header);
}

void OXToolbarController::menuClick(Object* sender)
{
    auto* menu = dynamic_cast<OXMenuController*>(sender);
    if (!menu || !mOXToolbar) return;
    // The cast holds because updateOXMenu stores a ToolButtonObject pointer whenever it wires this
    // action; any other user data under "menuClick:" would break it. Null means the menu has been
    // unwired.
    auto* button = static_cast<ToolButtonObject*>(menu->oxUserData());
    auto* hit = static_cast<RunMenuItem*>(menu->oxMenuItem());
    if (!button) return;
    // As in clickAction, the handler may destroy the pane and with it the last other reference to
    // this controller.
    objc::Ref<OXToolbarController> keep = objc::Ref<OXToolbarController>::Retain(this);
    mOXToolbar->TriggerDropDownMenuAction(&button->item, hit);
}

void OXToolbarController::updateOXMenu(RunMenuItem* menu, Object* target, objc::SEL action, void* userData)
{
    CocoaMenu* imp = MenuImpOf(menu);
    if (!imp) return;
    // Only the items below are wired; the controller of the menu passed in stays as it is. The
    // recursion ends at an item without a menu implementation. Null arguments undo the wiring, as
    // the pane's destructor does.
    for (RunMenuItem* kid : imp->Children()) {
        if (OXMenuController* c = OXMenuController::ControllerOf(kid)) {
            c->setTarget(target);
            c->setAction(action);
            c->setOXUserData(userData);
        }
        updateOXMenu(kid, target, action, userData);
    }
}

void OXToolbarController::toggleButton_to(ToolButtonObject* button, bool flag)
{
    if (!mToolbar) return;
    // The map runs in identifier order, not toolbar order, which does not matter here as each
    // button is set independently. With A pushed, a call for B with true leaves A at 0, B at 1 and
    // B selected; a further call for B with false leaves both at 0 and clears the selection.
    for (auto& [identifier, item] : mItems) {
        ToolButtonObject* b = AsToolButton(item->oxToolbarItem() ? &item->oxToolbarItem()->header : nullptr);
        if (!b || b->mStyle != kToolStyleToggleButton) continue;
        if (b == button) {
            b->mPushed = flag;
            mToolbar->setSelectedItemIdentifier(flag ? identifier.c_str() : nullptr);
        } else {
            b->mPushed = 0;
        }
    }
}

OXNSToolbarItem* OXToolbarController::makeItemWithOXToolButton(ToolButtonObject* button)
{
    const std::string identifier = NewIdentifier();
    // The identifier has to be among the allowed ones before the caller inserts it.
    mAllowedItems.push_back(identifier);
    OXNSToolbarItem* item = OXNSToolbarItem::Make(identifier.c_str(), &button->item);
    if (button->mCaption) item->setLabel(Text(button->mCaption).c_str());
    item->setTarget(this);
    item->setAction(Sel("clickAction:"));
    item->setEnabled(true);
    if (button->item.mHelpTag) item->setToolTip(Text(button->item.mHelpTag).c_str());
    if (button->mIcon) item->setImage(IconImage(button->mIcon));
    // AppKit shows this menu item in place of the button where the item itself has no room, as in
    // the overflow menu.
    if (OXMenuController* menu = ControllerOfMenu(button->mDropDownMenu))
        item->setMenuFormRepresentation(menu->nsMenuItem());
    return item;
}

appkit::View* OXToolbarController::buildOXPopupButtonWithItem(ToolButtonObject* button)
{
    appkit::Image* icon = IconImage(button->mIcon);
    appkit::Size size{32, 32};
    // The view takes the icon's pixel size, one point a pixel, and stays at 32 by 32 when there is
    // no image.
    if (icon && icon->CGImage()) size = {double(icon->CGImage()->Width()), double(icon->CGImage()->Height())};
    objc::Ref<appkit::View> holder = appkit::View::Make(appkit::Rect{{0, 0}, size});
    objc::Ref<OXPopUpToolbarButton> popup = OXPopUpToolbarButton::Make(appkit::Rect{{0, 0}, size});
    popup->setImage(icon);
    if (button->mDropDownMenu) {
        // The button travels as user data so that menuClick can tell which button a choice belongs
        // to; the pointer is not counted, and the pane's destructor clears it.
        updateOXMenu(button->mDropDownMenu, this, Sel("menuClick:"), button);
        popup->setMenu(SubmenuOf(button->mDropDownMenu));
    }
    if (button->mStyle == kToolStyleSeparateDropDown) popup->setShowDownArrow(true);
    holder->addSubview(popup.get());
    holder->autorelease();
    return holder.leak();
}

appkit::View* OXToolbarController::buildNSPopupButtonWithItem(ToolButtonObject* button)
{
    objc::Ref<appkit::PopUpButton> popup = appkit::PopUpButton::Make(appkit::Rect{{0, 0}, {32, 32}}, true);
    popup->setBezelStyle(appkit::kRoundedBezelStyle);
    popup->setPullsDown(false);
    popup->setTitle("");
    if (button->mDropDownMenu) {
        updateOXMenu(button->mDropDownMenu, this, Sel("menuClick:"), button);
        popup->setMenu(SubmenuOf(button->mDropDownMenu));
    }
    // A pop-up sender is not a menu controller: this action does nothing;
    // the choices arrive through the menu items.
    popup->setTarget(this);
    popup->setAction(Sel("menuClick:"));
    popup->autorelease();
    return popup.leak();
}

// Widens the range the caller passes in, so the caller must start with 0 for the widest and
// LONG_MAX for the narrowest. Titles in nested submenus count as well.
void OXToolbarController::computeWidthForItem(RunMenuItem* menu, long* widest, long* narrowest)
{
    CocoaMenu* imp = MenuImpOf(menu);
    if (!imp) return;
    for (RunMenuItem* kid : imp->Children()) {
        OXMenuController* c = OXMenuController::ControllerOf(kid);
        appkit::MenuItem* item = c ? c->nsMenuItem() : nullptr;
        if (item) {
            double width;
            if (item->hasAttributedTitle()) {
                // Starts from the default control font and takes over only bold and italic from
                // the title's own attributes.
                platform::text::FontRequest request = appkit::look::DefaultControlFont().Request();
                request.bold = (item->attributedTitleTraits() & appkit::kMenuBoldTrait) != 0;
                request.italic = (item->attributedTitleTraits() & appkit::kMenuItalicTrait) != 0;
                width = appkit::look::MeasureTitle(item->title(), &platform::text::Font::Get(request)).width;
            } else {
                // An estimate without measuring: "Open" has 4 characters and counts as 36.
                width = 9.0 * double(CharacterCount(item->title()));
            }
            // Two separate tests, since the first title has to set both ends. The conversion drops
            // the fraction: 40.7 is stored as 40.
            if (width > double(*widest)) *widest = long(width);
            if (width < double(*narrowest)) *narrowest = long(width);
        }
        computeWidthForItem(kid, widest, narrowest);
    }
}

void OXToolbarController::insertOXToolbarItem_atIndex(ToolItemObject* tool, long index)
{
    ToolButtonObject* button = AsToolButton(tool ? &tool->header : nullptr);
    if (!button || !mToolbar) return;
    // Separators and spaces use AppKit's own identifiers and get no entry in mItems, so clicks,
    // validation and toggling pass them by.
    switch (button->mStyle) {
    case kToolStyleSeparator:
        mToolbar->insertItemWithItemIdentifier_atIndex(appkit::kToolbarSeparatorItemIdentifier, index);
        return;
    case kToolStyleSpace: mToolbar->insertItemWithItemIdentifier_atIndex(appkit::kToolbarSpaceItemIdentifier, index); return;
    case kToolStyleFlexibleSpace:
        mToolbar->insertItemWithItemIdentifier_atIndex(appkit::kToolbarFlexibleSpaceItemIdentifier, index);
        return;
    default: break;
    }
    OXNSToolbarItem* item = makeItemWithOXToolButton(button);
    if (button->mStyle == kToolStyleDropDown || button->mStyle == kToolStyleSeparateDropDown) {
        // The view set below draws the button, so the image that makeItemWithOXToolButton gave the
        // item is taken away.
        item->setImage(nullptr);
        if (button->mIcon) {
            item->setView(buildOXPopupButtonWithItem(button));
            item->setMinSize({32, 32});
            item->setMaxSize({32, 32});
        } else {
            item->setView(buildNSPopupButtonWithItem(button));
            if (button->mDropDownMenu) {
                long widest = 0, narrowest = LONG_MAX;
                computeWidthForItem(button->mDropDownMenu, &widest, &narrowest);
                // A menu without titles leaves the start value, and adding 20 to LONG_MAX would
                // overflow; with 0 both widths become 20.
                if (narrowest == LONG_MAX) narrowest = 0;
                // The 20 points are added to both ends. With the plain titles "Open" and "Save
                // As", 36 and 63 give a minimum of 56 and a maximum of 83.
                item->setMinSize({double(narrowest + 20), 32});
                item->setMaxSize({double(widest + 20), 32});
            } else {
                item->setMinSize({32, 32});
                item->setMaxSize({32, 32});
            }
        }
    }
    // Filed before the insertion, because the toolbar asks toolbarItemForItemIdentifier for the
    // item and would get null otherwise.
    mItems[item->itemIdentifier()] = objc::Ref<OXNSToolbarItem>::Retain(item);
    mToolbar->insertItemWithItemIdentifier_atIndex(item->itemIdentifier(), index);
    // Carries over a pushed state the button had before it got this item.
    if (button->mStyle == kToolStyleToggleButton && button->mPushed)
        mToolbar->setSelectedItemIdentifier(item->itemIdentifier());
}

void OXToolbarController::removeItemAtIndex(long index)
{
    if (!mToolbar) return;
    appkit::ToolbarItem* item = mToolbar->ItemAt(index);
    if (!item) return;
    // Copied before the removal, which may release the item and its text along with it.
    const std::string identifier = item->itemIdentifier();
    mToolbar->removeItemAtIndex(index);
    // Does nothing for a separator or space, whose identifier was never filed.
    mItems.erase(identifier);
}

// ---- OXPopUpToolbarButton

objc::Ref<OXPopUpToolbarButton> OXPopUpToolbarButton::Make(appkit::Rect frame)
{
    return objc::Ref<OXPopUpToolbarButton>::Adopt(new OXPopUpToolbarButton(frame));
}

void OXPopUpToolbarButton::setImage(appkit::Image* image)
{
    // Null is accepted and leaves a button that draws no icon.
    mImage = objc::Ref<appkit::Image>::Retain(image);
    setNeedsDisplay(true);
}

void OXPopUpToolbarButton::setShowDownArrow(bool flag)
{
    mDownarrow = flag;
    setNeedsDisplay(true);
}

void OXPopUpToolbarButton::mouseDown(appkit::Event*)
{
    if (!mMenu) return;
    // The chosen item's action may replace this button's item and view, so the view and the menu
    // are both held until it is done.
    objc::Ref<OXPopUpToolbarButton> keep = objc::Ref<OXPopUpToolbarButton>::Retain(this);
    objc::Ref<appkit::Menu> menu = mMenu;
    // The view is flipped, so y equal to its height is the bottom edge and the menu is placed from
    // the lower left corner. A null result means nothing was chosen, and no action is sent.
    if (appkit::MenuItem* chosen = appkit::TrackMenu(menu.get(), GlobalPoint(this, {0, bounds().size.height})))
        appkit::Menu::PerformItem(chosen);
}

void OXPopUpToolbarButton::drawRect(appkit::Rect)
{
    platform::quartz::GraphicsContext* context = platform::quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    const appkit::Rect b = bounds();
    cairo_save(cr);
    // The size tests keep the scale below from dividing by zero.
    if (mImage && mImage->CGImage() && mImage->CGImage()->Width() > 0 && mImage->CGImage()->Height() > 0) {
        const platform::quartz::Image& pixels = *mImage->CGImage();
        cairo_save(cr);
        // Stretches the picture to the whole view: 16 pixels across a width of 32 give a factor of
        // 2. The inner save and restore confine this scale to the icon, so the arrow keeps its
        // size.
        cairo_scale(cr, b.size.width / pixels.Width(), b.size.height / pixels.Height());
        cairo_set_source_surface(cr, pixels.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (mDownarrow) {
        // The arrow in the lower right corner.
        const appkit::look::Color c = appkit::look::GetPalette().text;
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        // In a view of 32 by 32 the corners are (24, 26), (31, 26) and (27.5, 30): 7 wide, 4 high
        // and pointing down, since y grows downwards here.
        cairo_move_to(cr, b.MaxX() - 8, b.MaxY() - 6);
        cairo_line_to(cr, b.MaxX() - 1, b.MaxY() - 6);
        cairo_line_to(cr, b.MaxX() - 4.5, b.MaxY() - 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

OX_OBJC_DEFINE_CLASS(OXNSToolbarItem, "OXNSToolbarItem");
OX_OBJC_METHOD(OXNSToolbarItem, "oxToolbarItem", &OXNSToolbarItem::oxToolbarItem);
OX_OBJC_METHOD(OXNSToolbarItem, "setOXToolbarItem:", &OXNSToolbarItem::setOXToolbarItem);
OX_OBJC_DEFINE_CLASS(OXToolbarController, "OXToolbarController");
OX_OBJC_METHOD(OXToolbarController, "toolbar", &OXToolbarController::toolbar);
OX_OBJC_METHOD(OXToolbarController, "validateToolbarItem:", &OXToolbarController::validateToolbarItem);
// This name and "menuClick:" below must match the strings passed to Sel above; a change in one
// place only would leave the clicks without a method.
OX_OBJC_METHOD(OXToolbarController, "clickAction:", &OXToolbarController::clickAction);
OX_OBJC_METHOD(OXToolbarController, "menuClick:", &OXToolbarController::menuClick);
OX_OBJC_METHOD(OXToolbarController, "toggleButton:to:", &OXToolbarController::toggleButton_to);
OX_OBJC_METHOD(OXToolbarController, "insertOXToolbarItem:atIndex:", &OXToolbarController::insertOXToolbarItem_atIndex);
OX_OBJC_METHOD(OXToolbarController, "removeItemAtIndex:", &OXToolbarController::removeItemAtIndex);
OX_OBJC_DEFINE_CLASS(OXPopUpToolbarButton, "OXPopUpToolbarButton");
OX_OBJC_METHOD(OXPopUpToolbarButton, "menu", &OXPopUpToolbarButton::menu);
OX_OBJC_METHOD(OXPopUpToolbarButton, "setMenu:", &OXPopUpToolbarButton::setMenu);
OX_OBJC_METHOD(OXPopUpToolbarButton, "setShowDownArrow:", &OXPopUpToolbarButton::setShowDownArrow);
