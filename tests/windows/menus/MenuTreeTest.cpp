// The menu tree: children by name or text, inserting and removing, lookups
// inside and outside menu item arrays, swapping, closing, installing clones,
// and what an item's implementation keeps and reads back.
#include "MenuTestSupport.h"

#include <ombrix/exceptions.h>

#include "core/startup/Startup.h"
#include "platform/appkit/Menu.h"
#include "platform/objc/Send.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuTree.h"

namespace menu_test {
namespace {

// The class name of the exception the call raised, "" when none.
template <typename F>
std::string Raised(F call)
{
    std::string raised;
    OMBRIX_TRY { call(); }
    OMBRIX_CATCH(e)
    {
        string name(e.get()->classPtr->name);
        raised = name.CString();
    }
    return raised;
}

class MenuTree : public MenuTest {};

TEST_F(MenuTree, ChildFindsByNameOrElseTextInChildOrder)
{
    HeldObject menu = NewItem(MenuItemClass(), "File");
    HeldObject open = NewItem(MenuItemClass(), "Open", "FileOpen");
    HeldObject save = NewItem(MenuItemClass(), "FileOpen", "FileSave");  // its text is the other's name
    // save goes in first on purpose. With open ahead of it, "fileopen" would find open by its
    // name, and the test could not tell a search child by child from one that tries all names
    // before any text.
    Append(menu.get(), save.get());
    Append(menu.get(), open.get());
    // The lower-case text matches save by its text and open by its name, so case is ignored in
    // both. The lookup answers a reference the caller must release, which is why Adopt takes it
    // over.
    HeldObject byText = HeldObject::Adopt(RuntimeMenuItemChild(menu.get(), Text("fileopen")));
    EXPECT_EQ(byText.get(), save.get()) << "an earlier text match beats a later name match";
    HeldObject byName = HeldObject::Adopt(RuntimeMenuItemChild(menu.get(), Text("FILESAVE")));
    EXPECT_EQ(byName.get(), save.get());
    EXPECT_EQ(RuntimeMenuItemChild(menu.get(), Text("Quit")), nullptr);
    EXPECT_EQ(RuntimeMenuItemCount(menu.get()), 2);
}

TEST_F(MenuTree, InsertAtCountAppendsAndBeyondRaises)
{
    HeldObject menu = NewItem(MenuItemClass(), "Edit");
    HeldObject a = NewItem(MenuItemClass(), "A"), b = NewItem(MenuItemClass(), "B");
    Append(menu.get(), a.get());
    // Index 1 equals the count, one past the last child, and is the highest index Insert accepts
    // here.
    EXPECT_EQ(Raised([&] { RuntimeMenuItemInsert(menu.get(), 1, b.get()); }), "");
    HeldObject last = HeldObject::Adopt(RuntimeMenuItemItem(menu.get(), 1));
    EXPECT_EQ(last.get(), b.get());
    // With two children, Insert refuses 3 but would still take 2. Item and RemoveIndex need an
    // existing child, so for them the range ends at 1, and the 2 on the next line already raises.
    EXPECT_EQ(Raised([&] { RuntimeMenuItemInsert(menu.get(), 3, b.get()); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { RuntimeMenuItemItem(menu.get(), 2); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { RuntimeMenuItemRemoveIndex(menu.get(), -1); }), "OutOfBoundsException");
    // A nil parent raises, in contrast to the nil children below, which are passed over without an
    // exception.
    EXPECT_EQ(Raised([&] { RuntimeMenuItemCount(nullptr); }), "NilObjectException");
    // A nil child is ignored by Append, Insert and Remove.
    RuntimeMenuItemAppend(menu.get(), nullptr);
    RuntimeMenuItemInsert(menu.get(), 0, nullptr);
    RuntimeMenuItemRemoveItem(menu.get(), nullptr);
    EXPECT_EQ(RuntimeMenuItemCount(menu.get()), 2);
}

TEST_F(MenuTree, RemovingAnItemThatOccursTwiceRemovesBothAndBothReferences)
{
    HeldObject menu = NewItem(MenuItemClass(), "View");
    HeldObject item = NewItem(MenuItemClass(), "Twice");
    // The later checks are relative to this count, so they do not depend on how many references a
    // new item starts with.
    const int32_t before = item.get()->refCount;
    // The qualified call names the AddChild of Menu itself, so an override in a derived class is
    // not run. The same child may be added twice, and each entry takes a reference of its own.
    Imp(menu.get())->Menu::AddChild(AsMenuItem(item.get()));
    Imp(menu.get())->Menu::AddChild(AsMenuItem(item.get()));
    EXPECT_EQ(item.get()->refCount, before + 2);
    // One call has to drop both entries. If it stopped at the first match, the menu would still
    // count 1 and the item would keep one reference too many.
    RuntimeMenuItemRemoveItem(menu.get(), item.get());
    EXPECT_EQ(RuntimeMenuItemCount(menu.get()), 0);
    EXPECT_EQ(item.get()->refCount, before);
}

TEST_F(MenuTree, LookupOutsideArraysSkipsArrayMembers)
{
    HeldObject bar = NewItem(MenuBarClass(), nullptr);
    HeldObject file = NewItem(MenuItemClass(), "File", "FileMenu");
    HeldObject recent = NewItem(MenuItemClass(), "Recent", "Recent");
    // The last argument is the index. Having one, even 0, makes the item a member of a menu item
    // array, and that decides which of the lookups below can find it.
    RuntimeMenuItemIndexSetter(recent.get(), 0, 0);
    Append(bar.get(), file.get());
    Append(file.get(), recent.get());
    // The name matches, yet the plain lookup passes over the item because it has an index. The
    // array lookup that follows gives name and index together and finds it.
    EXPECT_EQ(RuntimeMenuItemLookup(bar.get(), Text("Recent")), nullptr);
    HeldObject member = HeldObject::Adopt(RuntimeMenuItemLookupArray(bar.get(), Text("Recent"), 0));
    EXPECT_EQ(member.get(), recent.get());
    // file has no index, so the plain lookup reaches it, and the different case of the name does
    // not matter.
    HeldObject deep = HeldObject::Adopt(RuntimeMenuItemLookup(bar.get(), Text("filemenu")));
    EXPECT_EQ(deep.get(), file.get());
    EXPECT_EQ(RuntimeMenuItemLookup(bar.get(), Text("")), nullptr);
    // A nil root answers nil instead of raising, so callers can look up without checking for a
    // menu first.
    EXPECT_EQ(RuntimeMenuItemLookup(nullptr, Text("Recent")), nullptr);
}

TEST_F(MenuTree, CurrentMenuBarIsTheApplicationsWithoutAWindowAndFindsNames)
{
    // There is no application object before MakeApplicationObject and no window offers a bar, so
    // no bar is in force. A reference by name then answers nil rather than raising.
    EXPECT_EQ(CurrentMenuBar(), nullptr);
    EXPECT_EQ(RuntimeMenuReference(Text("FileQuit")), nullptr);
    RuntimeObject* app = MakeApplicationObject();
    HeldObject bar = NewItem(MenuBarClass(), nullptr);
    HeldObject file = NewItem(MenuItemClass(), "File", "FileMenu");
    HeldObject quit = NewItem(QuitMenuItemClass(), "Quit", "FileQuit");
    Append(bar.get(), file.get());
    Append(file.get(), quit.get());
    AppMenuBarSetter(app, 0, bar.get());
    HeldObject current = HeldObject::Adopt(CurrentMenuBar());
    EXPECT_EQ(current.get(), bar.get());
    // quit is a child of file and not of the bar itself, so the reference has to search below the
    // first level of the current bar.
    HeldObject found = HeldObject::Adopt(RuntimeMenuReference(Text("FileQuit")));
    EXPECT_EQ(found.get(), quit.get());
    // A window's menu bar wins over the application's.
    static RuntimeObject* sWindowBar = nullptr;
    HeldObject windowBar = NewItem(MenuBarClass(), nullptr);
    // The lambda below captures nothing and reaches the bar through this static. It must be set
    // before CurrentMenuBar is called again.
    sWindowBar = windowBar.get();
    GetMenuServices().frontWindowMenuBar = [] {
        // The service hands its caller a reference. The answer of CurrentMenuBar is adopted below
        // and released at the end of the scope, so without this lock that release would use up the
        // reference windowBar holds.
        RuntimeLockObject(sWindowBar);
        return sWindowBar;
    };
    HeldObject front = HeldObject::Adopt(CurrentMenuBar());
    EXPECT_EQ(front.get(), windowBar.get());
    // Takes the bar out of the application while both are still alive, before the held objects let
    // go of their references at the end of the scope.
    AppMenuBarSetter(app, 0, nullptr);
}

TEST_F(MenuTree, RemoveByNameAndSwapWorkOnTheFirstChildOfThatName)
{
    HeldObject menu = NewItem(MenuItemClass(), "Edit");
    HeldObject cut = NewItem(MenuItemClass(), "Cut", "EditCut");
    HeldObject copy = NewItem(MenuItemClass(), "Copy", "EditCopy");
    HeldObject paste = NewItem(MenuItemClass(), "Paste", "EditPaste");
    HeldObject other = NewItem(MenuItemClass(), "Duplicate", "EditDuplicate");
    for (RuntimeObject* item : {cut.get(), copy.get(), paste.get()}) Append(menu.get(), item);
    // other takes the place of copy at index 1 and the count stays 3. The name is matched without
    // regard to case.
    RuntimeMenuItemSwap(menu.get(), Text("editcopy"), other.get());
    ASSERT_EQ(RuntimeMenuItemCount(menu.get()), 3);
    EXPECT_EQ(Imp(menu.get())->ChildAt(1), AsMenuItem(other.get()));
    // With no child of that name nothing is put in either. copy stays out of the menu, as the
    // count of 2 after the one real removal confirms.
    RuntimeMenuItemSwap(menu.get(), Text("NoSuchName"), copy.get());
    RuntimeMenuItemRemoveByName(menu.get(), Text("EditCut"));
    RuntimeMenuItemRemoveByName(menu.get(), Text("NoSuchName"));
    ASSERT_EQ(RuntimeMenuItemCount(menu.get()), 2);
    // Removing cut from index 0 moves other from 1 to 0, with paste behind it.
    EXPECT_EQ(Imp(menu.get())->ChildAt(0), AsMenuItem(other.get()));
}

TEST_F(MenuTree, CloseRemovesTheItemFromEveryMenuOfTheCurrentBar)
{
    HeldObject loose = NewItem(MenuItemClass(), "Loose");
    RuntimeCloseMenuItem(loose.get());  // no current menu bar: nothing to remove from
    RuntimeCloseMenuItem(nullptr);
    RuntimeObject* app = MakeApplicationObject();
    HeldObject bar = NewItem(MenuBarClass(), nullptr);
    HeldObject file = NewItem(MenuItemClass(), "File"), edit = NewItem(MenuItemClass(), "Edit");
    HeldObject shared = NewItem(MenuItemClass(), "Shared");
    Append(bar.get(), file.get());
    Append(bar.get(), edit.get());
    Append(file.get(), shared.get());
    // The item now hangs under two menus at once, each holding a reference, so closing it must
    // visit every menu and not stop at the first one that has it.
    Append(edit.get(), shared.get());
    // RuntimeCloseMenuItem takes no menu and works on the bar in force, so the bar has to be set
    // before the call.
    AppMenuBarSetter(app, 0, bar.get());
    RuntimeCloseMenuItem(shared.get());
    EXPECT_EQ(RuntimeMenuItemCount(file.get()), 0);
    EXPECT_EQ(RuntimeMenuItemCount(edit.get()), 0);
    // The one reference left is that of the test's own handle, so both menus gave theirs up.
    EXPECT_EQ(shared.get()->refCount, 1);
    AppMenuBarSetter(app, 0, nullptr);
}

TEST_F(MenuTree, InstallCloneJoinsItsArrayWithTheNextIndex)
{
    HeldObject bar = NewItem(MenuBarClass(), nullptr);
    HeldObject file = NewItem(MenuItemClass(), "File");
    HeldObject window = NewItem(MenuItemClass(), "Window");
    HeldObject first = NewItem(MenuItemClass(), "One", "Recent"), second = NewItem(MenuItemClass(), "Two", "Recent");
    HeldObject after = NewItem(MenuItemClass(), "Close", "FileClose");
    RuntimeMenuItemIndexSetter(first.get(), 0, 0);
    // The gap between 0 and 3 is deliberate. The new index is one past the highest, 3 + 1 = 4;
    // counting the members would give 2, and taking the lowest free index would give 1.
    RuntimeMenuItemIndexSetter(second.get(), 0, 3);
    Append(bar.get(), file.get());
    Append(bar.get(), window.get());
    for (RuntimeObject* item : {first.get(), second.get(), after.get()}) Append(file.get(), item);
    HeldObject clone = NewItem(MenuItemClass(), "Three", "Recent");
    // The clone arrives with the name of the array but no index. The bar finds the menu that holds
    // items of that name, gives the clone its index and inserts it behind the members.
    MenuBarInstallClone(bar.get(), clone.get());
    EXPECT_EQ(RuntimeMenuItemIndexGetter(clone.get(), 0), 4);
    // The members are at 0 and 1, so the clone goes to 2 and after moves on to 3.
    EXPECT_EQ(Imp(file.get())->ChildAt(2), AsMenuItem(clone.get())) << "placed before the other item";

    // Members that end their menu: the clone is appended.
    HeldObject w0 = NewItem(MenuItemClass(), "Doc", "WindowItem");
    RuntimeMenuItemIndexSetter(w0.get(), 0, 0);
    Append(window.get(), w0.get());
    HeldObject w1 = NewItem(MenuItemClass(), "Doc 2", "WindowItem");
    MenuBarInstallClone(bar.get(), w1.get());
    // The only member has index 0, so the clone gets 0 + 1 = 1. Here the index equals the
    // position, because the array starts the menu and has no gap.
    EXPECT_EQ(RuntimeMenuItemIndexGetter(w1.get(), 0), 1);
    EXPECT_EQ(Imp(window.get())->ChildAt(1), AsMenuItem(w1.get()));

    HeldObject stray = NewItem(MenuItemClass(), "Stray", "NoArray");
    MenuBarInstallClone(bar.get(), stray.get());
    EXPECT_EQ(stray.get()->refCount, 1) << "no menu holds an item of that name";
}

TEST_F(MenuTree, IterationIsBreadthFirstAndStopsWhenAsked)
{
    HeldObject root = NewItem(MenuItemClass(), "root");
    HeldObject a = NewItem(MenuItemClass(), "a"), b = NewItem(MenuItemClass(), "b");
    HeldObject a1 = NewItem(MenuItemClass(), "a1"), b1 = NewItem(MenuItemClass(), "b1");
    Append(root.get(), a.get());
    Append(root.get(), b.get());
    Append(a.get(), a1.get());
    Append(b.get(), b1.get());
    // The callbacks capture nothing, so they collect into a static. It outlives a single run of
    // the test and has to be cleared before each iteration.
    static std::vector<std::string> seen;
    seen.clear();
    IterateOverRunMenuItems(AsMenuItem(root.get()), [](RunMenuItem* item, long) {
        seen.push_back(TextOf(AsObject(item)));
        return true;
    }, 0);
    // Both children come before either grandchild, where a depth-first walk would give a, a1, b,
    // b1. The root itself is not visited.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a1", "b1"}));
    seen.clear();
    // The long passed to the iteration reaches the callback with every item and serves here as the
    // limit. After a, b and a1 the size is 3, 3 < 3 is false, and b1 is never visited.
    IterateOverRunMenuItems(AsMenuItem(root.get()), [](RunMenuItem* item, long stopAt) {
        seen.push_back(TextOf(AsObject(item)));
        return long(seen.size()) < stopAt;
    }, 3);
    EXPECT_EQ(seen.size(), 3u);
    HeldObject quit = NewItem(QuitMenuItemClass(), "Quit");
    // quit sits three levels below the root, under b and b1, so the lookup by class must search
    // the whole tree. When no item has the class, it answers null.
    Append(b1.get(), quit.get());
    HeldObject found = HeldObject::Adopt(AsObject(MenuItemLookupByClass(AsMenuItem(root.get()), QuitMenuItemClass())));
    EXPECT_EQ(found.get(), quit.get());
    EXPECT_EQ(MenuItemLookupByClass(AsMenuItem(root.get()), PrefsMenuItemClass()), nullptr);
}

TEST_F(MenuTree, TheImplementationReadsThePlatformItemAndKeepsWhatWasSet)
{
    HeldObject item = NewItem(MenuItemClass(), "Save &As", "FileSaveAs");
    EXPECT_EQ(TextOf(item.get()), "Save As") << "the ampersand marker is stripped on the platform item";
    // The text lives in two places: the getter reads the platform item without the marker, while
    // mText keeps the string exactly as it was set.
    EXPECT_STREQ(Imp(item.get())->mText.CString(), "Save &As");
    RuntimeMenuItemCommandKeySetter(item.get(), 0, Text("Cmd-Shift-S"));
    // The getter answers only the key, in lower case and without the modifiers. Code that needs
    // the whole shortcut has to read mCommandKey.
    string key = string::Adopt(RuntimeMenuItemCommandKeyGetter(item.get(), 0));
    EXPECT_STREQ(key.CString(), "s");
    EXPECT_STREQ(Imp(item.get())->mCommandKey.CString(), "Cmd-Shift-S");
    RuntimeMenuItemEnabledSetter(item.get(), 0, false);
    EXPECT_FALSE(RuntimeMenuItemEnabledGetter(item.get(), 0));
    // The getter and the field now disagree, so mEnabled cannot stand in for the state the item
    // shows at present.
    EXPECT_EQ(Imp(item.get())->mEnabled, 1) << "Disable leaves the stored flag";
    RuntimeMenuItemBoldSetter(item.get(), 0, true);
    // Both traits are set so that clearing bold afterwards can show that italics is left alone.
    RuntimeMenuItemItalicsSetter(item.get(), 0, true);
    EXPECT_TRUE(RuntimeMenuItemBoldGetter(item.get(), 0));
    RuntimeMenuItemBoldSetter(item.get(), 0, false);
    EXPECT_FALSE(RuntimeMenuItemBoldGetter(item.get(), 0)) << "false clears the trait";
    EXPECT_TRUE(RuntimeMenuItemItalicsGetter(item.get(), 0));
    RuntimeMenuItemCheckedSetter(item.get(), 0, true);
    EXPECT_TRUE(RuntimeMenuItemCheckedGetter(item.get(), 0));
}

TEST_F(MenuTree, ASeparatorTakesATitleAgain)
{
    // A text of a single dash turns the platform item into a separator, which has no action to
    // send.
    HeldObject item = NewItem(MenuItemClass(), "-");
    auto* controller = Imp(item.get())->GetMenuController();
    auto* ns = platform::objc::Send<platform::appkit::MenuItem*>(controller, platform::objc::SelectorFromString("nsMenuItem"));
    ASSERT_NE(ns, nullptr);
    EXPECT_TRUE(ns->isSeparatorItem());
    EXPECT_EQ(ns->action(), nullptr);
    RuntimeMenuItemTextSetter(item.get(), 0, Text("Back"));
    // The platform item is fetched again, so the test does not assume that the controller keeps
    // the same one when a separator becomes an ordinary item.
    ns = platform::objc::Send<platform::appkit::MenuItem*>(controller, platform::objc::SelectorFromString("nsMenuItem"));
    EXPECT_FALSE(ns->isSeparatorItem());
    EXPECT_EQ(TextOf(item.get()), "Back");
}

TEST_F(MenuTree, RebuildingKeepsTitleKeyStateAndEnabling)
{
    HeldObject menu = NewItem(MenuItemClass(), "File");
    HeldObject item = NewItem(MenuItemClass(), "Print", "FilePrint");
    HeldObject grandchild = NewItem(MenuItemClass(), "Deep");
    Append(menu.get(), item.get());
    Append(item.get(), grandchild.get());
    RuntimeMenuItemCommandKeySetter(item.get(), 0, Text("Cmd-P"));
    RuntimeMenuItemCheckedSetter(item.get(), 0, true);
    RuntimeMenuItemEnabledSetter(item.get(), 0, false);
    // Clearing these two and leaving the grandchild dirty shows how far IsMenuDirty looks. item is
    // clean and is the only child of menu, so menu answers false; item has the dirty grandchild as
    // a direct child and answers true.
    for (RuntimeObject* i : {menu.get(), item.get()}) Imp(i)->SetDirty(false);
    EXPECT_TRUE(Imp(grandchild.get())->IsDirty());
    EXPECT_FALSE(Imp(menu.get())->IsMenuDirty()) << "a dirty grandchild alone does not count";
    EXPECT_TRUE(Imp(item.get())->IsMenuDirty());

    // The old controller is retained so that its memory cannot be reused. Otherwise the new one
    // might get the same address, and the comparison below would fail although the rebuild had
    // worked.
    auto old = platform::objc::Ref<platform::objc::Object>::Retain(Imp(item.get())->GetMenuController());
    Imp(item.get())->RebuildItem(nullptr);
    EXPECT_NE(Imp(item.get())->GetMenuController(), old.get());
    EXPECT_EQ(TextOf(item.get()), "Print");
    string key = string::Adopt(RuntimeMenuItemCommandKeyGetter(item.get(), 0));
    EXPECT_STREQ(key.CString(), "p");
    EXPECT_TRUE(RuntimeMenuItemCheckedGetter(item.get(), 0));
    // Disabling leaves mEnabled at 1, so a rebuild that went by the stored flag alone would bring
    // the item back enabled.
    EXPECT_FALSE(RuntimeMenuItemEnabledGetter(item.get(), 0));
    EXPECT_FALSE(Imp(item.get())->IsDirty());
    // The child's controller was rebuilt into the new one.
    EXPECT_EQ(platform::objc::Send<long>(Imp(item.get())->GetMenuController(), platform::objc::SelectorFromString("count")), 1);
}

TEST_F(MenuTree, NilItemsRaiseInMembersAndLookupsAnswerNil)
{
    EXPECT_EQ(Raised([] { RuntimeMenuItemTextGetter(nullptr, 0); }), "NilObjectException");
    // Parent and child are both nil here. The nil parent still raises, although a nil child alone
    // would be ignored.
    EXPECT_EQ(Raised([] { RuntimeMenuItemAppend(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(Raised([] { RuntimeMenuItemPopUp(nullptr, 0, 0); }), "NilObjectException");
    EXPECT_EQ(Raised([] { RuntimeMenuItemClick(nullptr, 0, nullptr); }), "NilObjectException");
    // Unlike the members above, the lookups, the array reference and the clone take nil as nothing
    // to find and answer nil.
    EXPECT_EQ(Raised([] { RuntimeMenuItemLookup(nullptr, nullptr); }), "");
    EXPECT_EQ(RuntimeMenuArrayReference(nullptr), nullptr);
    EXPECT_EQ(RuntimeCloneMenu(nullptr), nullptr);
}

} // namespace
} // namespace menu_test
