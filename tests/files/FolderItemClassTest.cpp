// The FolderItem class over FSRef items on real folders, through its entry
// points as compiled code calls them.
#include <sys/stat.h>
#include <unistd.h>

#include <ombrix/resourceforks.h>

#include "FolderItemTestSupport.h"
#include "core/classes/ClassServices.h"
#include "core/classes/ObjectDefinition.h"
#include "values/dates/DateObject.h"

using namespace fitest;

namespace {

// FolderChild follows an alias to its target and FolderTrueChild stays on the alias itself;
// `follow` picks between them. The text is unlocked only after the call has returned, because the
// callee reads it during the call.
Owned Child(RuntimeObject* folder, const std::string& name, bool follow = true)
{
    stringStorage* text = Text(name);
    Owned child(follow ? FolderChild(folder, text) : FolderTrueChild(folder, text));
    RuntimeUnlockString(text);
    return child;
}

std::string NameOf(RuntimeObject* item) { return Take(fileNameGetter(item, 0)); }

} // namespace

TEST(FolderItemClass, AnItemThatDoesNotExistYetKnowsItsPlaceAndExistsOnceMade)
{
    TestFolder folder;
    Owned dir = ItemAt(folder.Path());
    Owned file = Child(dir, "later.txt");
    ASSERT_NE(file.get(), nullptr);
    // A missing file is still a usable item, not nil. Existence reads false and the last error
    // code is 101, yet the name, path and parent can all be asked for.
    EXPECT_FALSE(fileExistsGetter(file, 0));
    EXPECT_EQ(fileLastErrorCodeGetter(file, 0), 101);
    EXPECT_EQ(NameOf(file), "later.txt");
    EXPECT_EQ(Bytes(Imp(file)->GetPOSIXPath()), folder / "later.txt");
    Owned parent(folderParentGetter(file, 0));
    EXPECT_EQ(Bytes(Imp(parent)->GetPOSIXPath()), folder.Path());

    // Made by another means: the item validates on its next use.
    WriteFile(folder / "later.txt", "abc");
    EXPECT_TRUE(fileExistsGetter(file, 0));
    // The same object is asked again after the write, so an answer kept from the earlier "does not
    // exist" would fail here. The length 3 is that of "abc".
    EXPECT_EQ(fileLengthGetter(file, 0), 3u);
    EXPECT_FALSE(fileDirectoryGetter(file, 0));
}

TEST(FolderItemClass, ChildIndexesAtBothEnds)
{
    TestFolder folder;
    // The files are written in the order b, a, c, so "a" at index 1 and "c" at index 3 cannot come
    // from creation order.
    for (const char* name : {"b", "a", "c"}) WriteFile(folder / name, name);
    WriteFile(folder / "._a", "sidecar");  // hidden from listings
    Owned dir = ItemAt(folder.Path());
    // Four files are on disk, but the "._a" sidecar is left out of the count as well as of the
    // indexes.
    EXPECT_EQ(folderCountGetter(dir, 0), 3);
    Owned first(FolderItemItem(dir, 1));
    Owned last(FolderItemItem(dir, 3));
    EXPECT_EQ(NameOf(first), "a");
    EXPECT_EQ(NameOf(last), "c");
    // Indexes start at 1. With three items, 1 to 3 give an item and 4, just past the end, gives
    // nil without raising. Anything below 1, here 0 and -1, raises OutOfBoundsException instead,
    // so callers can loop until nil but must not start at zero.
    EXPECT_EQ(FolderItemItem(dir, 4), nullptr);
    EXPECT_EQ(RaisedBy([&] { FolderItemItem(dir, 0); }).className, "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { FolderItemTrueItem(dir, -1); }).className, "OutOfBoundsException");
}

TEST(FolderItemClass, ParentOfASubclassIsOfTheSubclassAndTheTopHasNone)
{
    TestFolder folder;
    mkdir((folder / "x").c_str(), 0700);
    Owned plain = ItemAt(folder / "x");
    RuntimeObject* mine = RuntimeNewObject(FolderItemSubclass());
    // The subclass object is created bare and gets its place on disk from the copy constructor, so
    // this must run before the parent or a child is asked for.
    FolderItemCopyCtor(mine, plain);
    Owned held(mine);
    Owned parent(folderParentGetter(mine, 0));
    ASSERT_NE(parent.get(), nullptr);
    // The class pointers are compared directly: items derived from `mine` must carry the class of
    // the item they were asked from, not plain FolderItem. The child "y" does not exist on disk,
    // and it still gets the subclass.
    EXPECT_EQ(parent.get()->classPtr, FolderItemSubclass());
    Owned child = Child(mine, "y");
    ASSERT_NE(child.get(), nullptr);
    EXPECT_EQ(child.get()->classPtr, FolderItemSubclass());

    // Volume indexes start at 0, unlike child indexes. The root volume has no parent, and its type
    // reads "disk" where an ordinary folder's reads "fold".
    Owned root(getVolume(0));
    ASSERT_NE(root.get(), nullptr);
    EXPECT_EQ(folderParentGetter(root, 0), nullptr);
    EXPECT_EQ(Take(fileMacTypeGetter(root, 0)), "disk");
    Owned dir = ItemAt(folder.Path());
    EXPECT_EQ(Take(fileMacTypeGetter(dir, 0)), "fold");
    EXPECT_EQ(Take(fileMacCreatorGetter(dir, 0)), "MACS");
}

TEST(FolderItemClass, MacTypePaddingAndEmptyText)
{
    TestFolder folder;
    WriteFile(folder / "f", "");
    Owned file = ItemAt(folder / "f");
    stringStorage* ab = Text("ab");
    // A type is four characters wide, so the two given here are padded with spaces on the right:
    // "ab" reads back as "ab" plus two spaces.
    fileMacTypeSetter(file, 0, ab);
    RuntimeUnlockString(ab);
    EXPECT_EQ(Take(fileMacTypeGetter(file, 0)), "ab  ");
    stringStorage* empty = Text("");
    // Empty text leaves the type as it was; it neither clears it nor pads it to four spaces.
    fileMacTypeSetter(file, 0, empty);
    RuntimeUnlockString(empty);
    EXPECT_EQ(Take(fileMacTypeGetter(file, 0)), "ab  ");
    // Longer text is cut after four characters, so "ttxtLONGER" is stored as "ttxt".
    stringStorage* creator = Text("ttxtLONGER");
    fileMacCreatorSetter(file, 0, creator);
    RuntimeUnlockString(creator);
    EXPECT_EQ(Take(fileMacCreatorGetter(file, 0)), "ttxt");
    // This string is not handed to Take, because its encoding has to be read from the storage
    // before it is unlocked.
    stringStorage* type = fileMacTypeGetter(file, 0);
    EXPECT_EQ(string(type).Encoding(), kEncodingMacRoman);
    RuntimeUnlockString(type);
}

TEST(FolderItemClass, LockedFilesRefuseWritingRenamingAndDeleting)
{
    TestFolder folder;
    WriteFile(folder / "keep", "data");
    Owned file = ItemAt(folder / "keep");
    fileLockedSetter(file, 0, true);
    EXPECT_TRUE(fileLockedGetter(file, 0));
    // The mask 0222 covers the write bits of owner, group and others; locking must clear all
    // three.
    EXPECT_EQ(ModeOf(folder / "keep") & 0222, 0u);

    // Delete, rename and open for writing are each tried on the locked file, and each must leave
    // error 102.
    FolderItemDelete(file);
    EXPECT_EQ(fileLastErrorCodeGetter(file, 0), 102);
    stringStorage* other = Text("other");
    fileNameSetter(file, 0, other);
    RuntimeUnlockString(other);
    EXPECT_EQ(fileLastErrorCodeGetter(file, 0), 102);
    EXPECT_EQ(Imp(file)->OpenFile(true, true), nullptr);
    EXPECT_EQ(fileLastErrorCodeGetter(file, 0), 102);
    // Creating over the locked file must fail before anything is truncated. The content check
    // below, still "data", covers this step and the refused ones before it.
    EXPECT_EQ(Imp(file)->CreateFile(string("text")), nullptr);
    EXPECT_FALSE(fileIsWriteableGetter(file, 0));
    EXPECT_EQ(ReadFile(folder / "keep"), "data");

    fileLockedSetter(file, 0, false);
    EXPECT_FALSE(fileLockedGetter(file, 0));
    // After unlocking, only the owner's write bit, 0200, is required to be back.
    EXPECT_EQ(ModeOf(folder / "keep") & 0200, 0200u);
    EXPECT_TRUE(fileIsWriteableGetter(file, 0));
}

TEST(FolderItemClass, DeleteRemovesFilesAndEmptyFoldersOnly)
{
    TestFolder folder;
    mkdir((folder / "full").c_str(), 0700);
    WriteFile(folder / "full/inner", "x");
    Owned full = ItemAt(folder / "full");
    // A folder with something in it is refused with 104, and its content must survive the attempt.
    FolderItemDelete(full);
    EXPECT_EQ(fileLastErrorCodeGetter(full, 0), 104);
    EXPECT_TRUE(Exists(folder / "full/inner"));

    // The tree deletion is the implementation's, which no member calls.
    EXPECT_TRUE(Imp(full)->DeleteFolder());
    EXPECT_FALSE(Exists(folder / "full"));
    // The item object outlives the folder it names and simply reports that nothing is there.
    EXPECT_FALSE(fileExistsGetter(full, 0));
}

TEST(FolderItemClass, CreateAsFolderRenameAndLastErrorCode)
{
    TestFolder folder;
    Owned dir = ItemAt(folder / "made");
    FolderItemCreateAsFolder(dir);
    EXPECT_TRUE(fileDirectoryGetter(dir, 0));
    // Creating the folder a second time does not count as success: the name is taken, so the code
    // becomes 105.
    FolderItemCreateAsFolder(dir);
    EXPECT_EQ(fileLastErrorCodeGetter(dir, 0), 105);  // -48 the name is taken

    stringStorage* renamed = Text("renamed");
    fileNameSetter(dir, 0, renamed);
    RuntimeUnlockString(renamed);
    // The item follows its own rename: the same object now gives the new name, and the old path is
    // gone from disk.
    EXPECT_EQ(NameOf(dir), "renamed");
    EXPECT_TRUE(Exists(folder / "renamed"));
    EXPECT_FALSE(Exists(folder / "made"));

    fileLastErrorCodeSetter(dir, 0, 5);
    EXPECT_EQ(fileLastErrorCodeGetter(dir, 0), 5);
    // No constructor runs on this object, so it stands for no place on disk. Reading is tolerant
    // and gives 0 or empty text, while setting the error code or copying from it raises
    // NilObjectException.
    Owned empty(RuntimeNewObject(LookupObjectDefinition(FolderItemClass())));
    EXPECT_EQ(RaisedBy([&] { fileLastErrorCodeSetter(empty, 0, 5); }).className, "NilObjectException");
    EXPECT_EQ(fileLastErrorCodeGetter(empty, 0), 0);
    EXPECT_EQ(Take(fileNameGetter(empty, 0)), "");
    EXPECT_EQ(RaisedBy([&] { FolderItemCopyCtor(empty, empty); }).className, "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { FolderItemCopyFileTo(dir, nullptr); }).className, "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { FolderItemMoveFileTo(dir, nullptr); }).className, "NilObjectException");
}

TEST(FolderItemClass, DatesAndPermissions)
{
    TestFolder folder;
    WriteFile(folder / "d", "");
    Owned file = ItemAt(folder / "d");
    Owned modified(fileModificationDateGetter(file, 0));
    const double now = DateImp::CurrentTotalSeconds();
    // The file was written moments ago, so 120 seconds of slack is ample.
    EXPECT_NEAR(DateTotalSeconds(modified), now, 120);
    Owned created(fileCreationDateGetter(file, 0));
    EXPECT_GT(DateTotalSeconds(created), 0);

    // Thirty days back is 86400 * 30 = 2592000 seconds, far outside the slack used above, so a
    // setter that did nothing could not pass. The value read back may differ by at most one
    // second.
    Owned earlier(NewDateWithTotalSeconds(now - 86400 * 30));
    fileModificationDateSetter(file, 0, earlier);
    Owned back(fileModificationDateGetter(file, 0));
    EXPECT_NEAR(DateTotalSeconds(back), now - 86400 * 30, 1);
    // The creation date cannot be set; assigning nil does nothing.
    EXPECT_FALSE(Imp(file)->SetCreationDate(now));
    fileModificationDateSetter(file, 0, nullptr);

    FolderItemPermissionsSetter(file, 0640);
    EXPECT_EQ(FolderItemPermissionsGetter(file), 0640);
    // The mask 07777 takes in the setuid, setgid and sticky bits too, so the mode on disk must be
    // exactly 0640 with none of them set.
    EXPECT_EQ(ModeOf(folder / "d") & 07777, 0640u);
    Owned permissions(RuntimeNewObject(LookupObjectDefinition(PermissionsClass())));
    PermissionsCtor(permissions, 0755);
    // The Permissions object is another way to the same mode: 0755 replaces 0640, and the plain
    // getter sees it.
    FolderItemPermissionsObjectSetter(file, permissions);
    EXPECT_EQ(FolderItemPermissionsGetter(file), 0755);
    EXPECT_EQ(RaisedBy([&] { FolderItemPermissionsObjectSetter(file, nullptr); }).className, "NilObjectException");
    FolderItemMakeFileExecutable(file);
    EXPECT_EQ(FolderItemPermissionsGetter(file) & 0111, 0111);
}

TEST(FolderItemClass, VisibilityAndHiddenExtensions)
{
    TestFolder folder;
    WriteFile(folder / "shown.txt", "");
    WriteFile(folder / ".dot", "");
    Owned shown = ItemAt(folder / "shown.txt");
    Owned dot = ItemAt(folder / ".dot");
    EXPECT_TRUE(fileVisibleGetter(shown, 0));
    // The leading dot alone makes this file invisible. The other one starts visible and is
    // switched both ways through the setter.
    EXPECT_FALSE(fileVisibleGetter(dot, 0));
    fileVisibleSetter(shown, 0, false);
    EXPECT_FALSE(fileVisibleGetter(shown, 0));
    fileVisibleSetter(shown, 0, true);
    EXPECT_TRUE(fileVisibleGetter(shown, 0));

    EXPECT_TRUE(fileExtensionVisibleGetter(shown, 0));
    fileExtensionVisibleSetter(shown, 0, false);
    EXPECT_FALSE(fileExtensionVisibleGetter(shown, 0));
    // With the extension hidden, the display name loses ".txt".
    EXPECT_EQ(Take(fileDisplayNameGetter(shown, 0)), "shown");

    // A wish made before the file exists takes effect when it is made.
    Owned later = ItemAt(folder / "later.txt");
    // False means there is no file yet to carry the setting. The item keeps the wish all the same,
    // and CreateFile applies it, which the last check reads back.
    EXPECT_FALSE(Imp(later)->SetExtensionVisible(false));
    std::unique_ptr<RandomAccessMechanism> store(Imp(later)->CreateFile(string("text")));
    ASSERT_NE(store, nullptr);
    store->Close();
    EXPECT_FALSE(fileExtensionVisibleGetter(later, 0));
}

namespace {

// Walks the class's linked list of methods and returns the first match, or null when there is
// none. Callers assert the result before using the row.
const ObjectMethod* MethodRowNamed(const char* name)
{
    for (const ObjectMethod* m = FolderItemClass()->methods; m; m = m->next)
        if (m->name == name) return m;
    return nullptr;
}

} // namespace

// Rows compiled code calls by their link names: the binary opener under its
// own name, and the icons as an array of Pictures.
TEST(FolderItemClass, OpenersAreCalledByTheirLinkNames)
{
    const ObjectMethod* binary = MethodRowNamed("OpenAsBinaryFile");
    ASSERT_TRUE(binary);
    EXPECT_STREQ(binary->row.method.linkName, "FolderItemOpenBinaryFile");
    // The link name and the code address are checked separately, so a row with the right name but
    // another function behind it fails.
    EXPECT_EQ(binary->row.method.toc, reinterpret_cast<RuntimeCode>(&FolderItemOpenBinaryFile));

    const ObjectMethod* icons = MethodRowNamed("_OpenAsIcons");
    ASSERT_TRUE(icons) << "the row is part of the class once Picture is";
    EXPECT_STREQ(icons->row.method.linkName, "FolderItemOpenAsIcons");
    EXPECT_EQ(icons->row.method.toc, reinterpret_cast<RuntimeCode>(&FolderItemOpenAsIcons));
    const PropertyType* result = icons->row.returnType;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, kPropertyTypeArray);
    EXPECT_EQ(result->dimensions, 1);
    // `pictureClass` is a function that class services may lack, so it is tested before the next
    // line calls it.
    ASSERT_TRUE(GetClassServices().pictureClass);
    EXPECT_EQ(result->elementType, GetClassServices().pictureClass());
}
