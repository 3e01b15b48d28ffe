/*
 * Keeps the stored state of menu items and their platform controllers in step. Most setters write
 * the Menu field first and then message the controller, while Enable and Disable go to the
 * controller alone. Additions to the child list go through the Menu base, which may refuse them,
 * and are passed on only if the list grew. A rebuild walks the tree from the top, replacing
 * controllers and filling the new ones mainly from the stored fields, which is why those fields
 * must stay current. A controller is told to detach from its item before it is let go.
 */
#include "windows/menus/CocoaMenu.h"

#include <ombrix/strings.h>

#include "core/util/Assert.h"
#include "platform/appkit/Geometry.h"
#include "platform/objc/Send.h"
#include "windows/menus/MenuServices.h"

namespace objc = platform::objc;
using objc::BOOL;
using objc::Send;

namespace {

// The lambda gives each place of use its own static, so a selector is looked up by name once there
// and then reused.
#define OX_SEL(name)                                                      \
    [] {                                                                  \
        static const objc::SEL selector = objc::SelectorFromString(name); \
        return selector;                                                  \
    }()

string AdoptText(stringStorage* storage) { return string::Adopt(storage); }

// Answers whether a child can be used. For a missing child or one without an implementation it
// shows an alert and returns false, and the loops then go on with the next child. The line
// argument is a fixed number from the caller and does not follow the source.
bool CheckChild(RunMenuItem* kid, unsigned line)
{
    if (kid && kid->mImp) return true;
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaMenu", line, "menu", nullptr);
    return false;
}

} // namespace

CocoaMenu::CocoaMenu(RunMenuItem* item)
{
    // The factory is optional; without it the controller stays empty, and the readers fall back to
    // the stored fields.
    if (auto make = GetMenuServices().makeController) mController = objc::Ref<objc::Object>::Adopt(make(item));
}

CocoaMenu::CocoaMenu() = default;

CocoaMenu::~CocoaMenu()
{
    // Moving the controller to a local empties the member first, so anything that reaches this
    // object during the detach finds no controller. The local releases it on return, after the
    // message.
    objc::Ref<objc::Object> controller = std::move(mController);
    if (controller) Send<void>(controller.get(), OX_SEL("detachOXMenuItem"));
}

RunMenuItem* CocoaMenu::LookupMenuCommand(unsigned long command)
{
    if (!mController) return nullptr;
    auto* item = static_cast<RunMenuItem*>(Send<void*>(mController.get(), OX_SEL("menuItemForCommand:"), command));
    // The caller gets a reference of its own and has to release it, unlike with
    // PopupContextualMenu, which returns the item unlocked.
    RuntimeLockObject(AsObject(item));
    return item;
}

// mEnabled is not written here or in Disable; the controller holds this state, so RebuildItem has
// to read it before the old controller goes.
void CocoaMenu::Enable() { Send<void>(mController.get(), OX_SEL("setEnabled:"), BOOL(1)); }
void CocoaMenu::Disable() { Send<void>(mController.get(), OX_SEL("setEnabled:"), BOOL(0)); }

void CocoaMenu::SetText(const string& text)
{
    mText = text;
    Send<void>(mController.get(), OX_SEL("setTitle:"), text.Storage());
}

void CocoaMenu::SetName(const string& name)
{
    mName = name;
    // The converted string stays in a local so that the C pointer remains valid during the
    // message.
    const string utf8 = name.GetUTF8String();
    Send<void>(mController.get(), OX_SEL("objectNameUpdated:"), utf8.CString());
}

void CocoaMenu::SetCheck(uint8_t flag)
{
    // The byte is stored as given, but the controller gets a strict 0 or 1: a flag of 2 is sent as
    // 1.
    mChecked = flag;
    Send<void>(mController.get(), OX_SEL("setChecked:"), BOOL(flag != 0));
}

void CocoaMenu::SetCommandKey(const string& key)
{
    mCommandKey = key;
    Send<void>(mController.get(), OX_SEL("setCommandKey:"), key.Storage());
}

void CocoaMenu::SetBold(uint8_t flag)
{
    mBold = flag;
    Send<void>(mController.get(), OX_SEL("setBold:"), BOOL(flag != 0));
}

void CocoaMenu::SetItalic(uint8_t flag)
{
    mItalic = flag;
    Send<void>(mController.get(), OX_SEL("setItalic:"), BOOL(flag != 0));
}

void CocoaMenu::SetUnderline(uint8_t flag)
{
    mUnderline = flag;
    Send<void>(mController.get(), OX_SEL("setUnderline:"), BOOL(flag != 0));
}

void CocoaMenu::AddChild(RunMenuItem* kid)
{
    // The base refuses a nil child or one without an implementation and returns nothing, so the
    // count shows whether it was taken. If it is 3 before and after, the controller must not hear
    // of the child, or the two lists would differ.
    const long before = Count();
    Menu::AddChild(kid);
    if (Count() != before) Send<void>(mController.get(), OX_SEL("addChild:"), static_cast<void*>(kid));
}

void CocoaMenu::InsertChild(RunMenuItem* kid, long index)
{
    const long before = Count();
    Menu::InsertChild(kid, index);
    // An index out of range raises in the base and leaves the count as it was, so the controller
    // never sees a bad index.
    if (Count() != before)
        Send<void>(mController.get(), OX_SEL("insertChild:atIndex:"), static_cast<void*>(kid), index);
}

void CocoaMenu::RemoveChild(RunMenuItem* kid)
{
    // The item stays alive across the platform removal.
    RuntimeLockObject(AsObject(kid));
    Menu::RemoveChild(kid);
    Send<void>(mController.get(), OX_SEL("removeChild:"), static_cast<void*>(kid));
    RuntimeUnlockObject(AsObject(kid));
}

void CocoaMenu::RemoveChild(long index)
{
    // The range is tested before the removal because Count() changes with it. With 3 children,
    // removing index 2 leaves a count of 2, and a later test would wrongly reject the index.
    if (index < 0 || index >= Count()) {
        Menu::RemoveChild(index);  // raises
        return;
    }
    Menu::RemoveChild(index);
    // The controller gets the same index, which names the same child only while both lists have
    // the same order.
    Send<void>(mController.get(), OX_SEL("removeChildAtIndex:"), index);
}

void CocoaMenu::BecomeMenubar() { Send<void>(mController.get(), OX_SEL("becomeMenubar")); }

// Looks at this item and its direct children only; a dirty grandchild is not noticed here, though
// RebuildDirtyItems does reach it.
bool CocoaMenu::IsMenuDirty() const
{
    if (mDirty) return true;
    for (RunMenuItem* kid : mChildren) {
        if (!CheckChild(kid, 262)) continue;
        if (kid->mImp->IsDirty()) return true;
    }
    return false;
}

void CocoaMenu::RebuildDirtyItems(CocoaMenu* parent)
{
    // RebuildItem renews the whole subtree and clears its flags, so the walk below then finds
    // those children clean and rebuilds nothing twice.
    if (mDirty) RebuildItem(parent);
    // A copy, so that a change to the child list during the rebuild cannot invalidate the loop.
    const std::vector<RunMenuItem*> children = mChildren;
    for (RunMenuItem* kid : children)
        if (CheckChild(kid, 69)) kid->mImp->RebuildDirtyItems(this);
}

void CocoaMenu::RebuildItem(CocoaMenu* parent)
{
    // This class keeps no pointer to its item, so the item has to be asked from the old controller
    // before that is detached. Without a controller there is no item, none is made, and only the
    // children are visited.
    auto* item = mController ? static_cast<RunMenuItem*>(Send<void*>(mController.get(), OX_SEL("oxMenuItem"))) : nullptr;
    // What the old platform item showed goes over to the new one.
    const bool enabled = IsEnabled();
    if (mController) Send<void>(mController.get(), OX_SEL("detachOXMenuItem"));
    mController = nullptr;
    if (auto make = GetMenuServices().makeController; make && item) {
        mController = objc::Ref<objc::Object>::Adopt(make(item));
        // Only values that differ from a plain item are sent: empty strings and cleared flags are
        // skipped.
        if (mText.Length() > 0) Send<void>(mController.get(), OX_SEL("setTitle:"), mText.Storage());
        if (mCommandKey.Length() > 0) Send<void>(mController.get(), OX_SEL("setCommandKey:"), mCommandKey.Storage());
        if (mName.Length() > 0) SetName(mName);
        if (mChecked) Send<void>(mController.get(), OX_SEL("setChecked:"), BOOL(1));
        if (mBold) Send<void>(mController.get(), OX_SEL("setBold:"), BOOL(1));
        if (mItalic) Send<void>(mController.get(), OX_SEL("setItalic:"), BOOL(1));
        if (!enabled) Send<void>(mController.get(), OX_SEL("setEnabled:"), BOOL(0));
    }
    // Parents are rebuilt before their children, so the parent's new controller already exists
    // when a child is added to it.
    if (parent && parent->mController && item)
        Send<void>(parent->mController.get(), OX_SEL("addChild:"), static_cast<void*>(item));
    mDirty = false;
    const std::vector<RunMenuItem*> children = mChildren;
    for (RunMenuItem* kid : children)
        if (CheckChild(kid, 93)) kid->mImp->RebuildItem(this);
}

RunMenuItem* CocoaMenu::PopupContextualMenu(int x, int y)
{
    if (!mController) return nullptr;
    const platform::appkit::Point point{double(x), double(y)};
    return static_cast<RunMenuItem*>(Send<void*>(mController.get(), OX_SEL("popupContextualMenuAtPoint:"), point));
}

bool CocoaMenu::IsEnabled() const
{
    return mController ? Send<BOOL>(mController.get(), OX_SEL("enabled")) != 0 : mEnabled != 0;
}

bool CocoaMenu::IsChecked() const
{
    return mController ? Send<BOOL>(mController.get(), OX_SEL("checked")) != 0 : mChecked != 0;
}

bool CocoaMenu::GetBold() const
{
    return mController ? Send<BOOL>(mController.get(), OX_SEL("bold")) != 0 : mBold != 0;
}

bool CocoaMenu::GetItalic() const
{
    return mController ? Send<BOOL>(mController.get(), OX_SEL("italic")) != 0 : mItalic != 0;
}

bool CocoaMenu::GetUnderline() const
{
    return mController ? Send<BOOL>(mController.get(), OX_SEL("underline")) != 0 : mUnderline != 0;
}

string CocoaMenu::GetText() const
{
    return mController ? AdoptText(Send<stringStorage*>(mController.get(), OX_SEL("title"))) : mText;
}

string CocoaMenu::GetCommandKey() const
{
    return mController ? AdoptText(Send<stringStorage*>(mController.get(), OX_SEL("commandKey"))) : mCommandKey;
}

bool CocoaMenu::Validate() const { return (Send<BOOL>(mController.get(), OX_SEL("validate")) & 0xFF) != 0; }

void CocoaMenu::LogMenuTree() const { Send<void>(mController.get(), OX_SEL("logMenuTree:"), 0L); }
