#include "platform/appkit/Menu.h"

#include "platform/appkit/Application.h"
#include "platform/objc/Invocation.h"

namespace platform::appkit {

MenuItem::MenuItem(const char* title, objc::SEL action, const char* keyEquivalent)
    : title_(title ? title : ""), action_(action), keyEquivalent_(keyEquivalent ? keyEquivalent : "")
{
}

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::separatorItem()
{
    MenuItem* item = new MenuItem("", nullptr, "");
    item->separator_ = true;
    item->enabled_ = false;
    item->autorelease();
    return item;
}

void MenuItem::setSubmenu(Menu* menu) { submenu_ = objc::Ref<Menu>::Retain(menu); }

Menu::Menu(const char* title) : title_(title ? title : "") {}

Menu::~Menu()
{
    for (auto& item : items_) item->menu_ = nullptr;
}

void Menu::addItem(MenuItem* item) { insertItem_atIndex(item, numberOfItems()); }

void Menu::insertItem_atIndex(MenuItem* item, long index)
{
    // An item belongs to one menu at a time.
    if (!item || item->menu_ || index < 0 || index > numberOfItems()) return;
    item->menu_ = this;
    items_.insert(items_.begin() + index, objc::Ref<MenuItem>::Retain(item));
}

void Menu::removeItemAtIndex(long index)
{
    if (index < 0 || index >= numberOfItems()) return;
    objc::Ref<MenuItem> item = items_[static_cast<size_t>(index)];
    item->menu_ = nullptr;
    items_.erase(items_.begin() + index);
}

void Menu::removeItem(MenuItem* item) { removeItemAtIndex(indexOfItem(item)); }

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

void Menu::performActionForItemAtIndex(long index)
{
    MenuItem* item = itemAtIndex(index);
    if (!item || !item->enabled_ || !item->action_) return;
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

OX_OBJC_DEFINE_CLASS(MenuItem, "NSMenuItem");
OX_OBJC_CLASS_METHOD(MenuItem, "separatorItem", &MenuItem::separatorItem);
OX_OBJC_METHOD(MenuItem, "title", &MenuItem::title);
OX_OBJC_METHOD(MenuItem, "setTitle:", &MenuItem::setTitle);
OX_OBJC_METHOD(MenuItem, "action", &MenuItem::action);
OX_OBJC_METHOD(MenuItem, "setAction:", &MenuItem::setAction);
OX_OBJC_METHOD(MenuItem, "keyEquivalent", &MenuItem::keyEquivalent);
OX_OBJC_METHOD(MenuItem, "target", &MenuItem::target);
OX_OBJC_METHOD(MenuItem, "setTarget:", &MenuItem::setTarget);
OX_OBJC_METHOD(MenuItem, "submenu", &MenuItem::submenu);
OX_OBJC_METHOD(MenuItem, "setSubmenu:", &MenuItem::setSubmenu);
OX_OBJC_METHOD(MenuItem, "menu", &MenuItem::menu);
OX_OBJC_METHOD(MenuItem, "isEnabled", &MenuItem::isEnabled);
OX_OBJC_METHOD(MenuItem, "setEnabled:", &MenuItem::setEnabled);
OX_OBJC_METHOD(MenuItem, "isSeparatorItem", &MenuItem::isSeparatorItem);

OX_OBJC_DEFINE_CLASS(Menu, "NSMenu");
OX_OBJC_METHOD(Menu, "title", &Menu::title);
OX_OBJC_METHOD(Menu, "addItem:", &Menu::addItem);
OX_OBJC_METHOD(Menu, "insertItem:atIndex:", &Menu::insertItem_atIndex);
OX_OBJC_METHOD(Menu, "removeItemAtIndex:", &Menu::removeItemAtIndex);
OX_OBJC_METHOD(Menu, "removeItem:", &Menu::removeItem);
OX_OBJC_METHOD(Menu, "numberOfItems", &Menu::numberOfItems);
OX_OBJC_METHOD(Menu, "itemAtIndex:", &Menu::itemAtIndex);
OX_OBJC_METHOD(Menu, "indexOfItem:", &Menu::indexOfItem);
OX_OBJC_METHOD(Menu, "performActionForItemAtIndex:", &Menu::performActionForItemAtIndex);

} // namespace platform::appkit
