// Between FolderItems, FSSpecs and paths: the plug-in entry points, the
// parent of an FSSpec, the older Finder information, and volume roots.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "FolderItemTestSupport.h"
#include "files/mac/FileManagerUtilities.h"
#include "core/entrypoints/ToolboxHelpers.h"
#include "platform/carbon/Files.h"

using namespace fitest;

namespace {

// Drives items through the plug-in calls in both directions: an item goes out as an FSSpec, an
// FSRef or a path, and what comes back is turned into an item again. Most checks compare the
// result as a POSIX path or as raw record fields with a scratch folder made through plain file
// calls. This helper prints a null item as "<nil>", so a failed lookup shows up as a mismatch and
// not as a crash. Volume 0 stands for the root, where parents end and the special cases lie.
std::string Posix(RuntimeObject* item) { return item ? Bytes(Imp(item)->GetPOSIXPath()) : "<nil>"; }

} // namespace

TEST(Bridge, FSSpecsOfItemsAndTheirParents)
{
    TestFolder folder;
    mkdir((folder / "sub").c_str(), 0700);
    WriteFile(folder / "sub/file", "");
    Owned file = ItemAt(folder / "sub/file");
    Owned sub = ItemAt(folder / "sub");
    FSSpec spec{};
    EXPECT_TRUE(OMBRFSSpecFromFolderItem(file, &spec));
    // The name is a Pascal string: name[0] holds the length, here 4, and the text starts at name +
    // 1 without a terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]), "file");
    // A folder's DirID is its parent's directory ID, not its own.
    int32_t subID = 0, parentID = 0;
    ASSERT_TRUE(platform::carbon::GetDirectoryID(folder / "sub", subID));
    ASSERT_TRUE(platform::carbon::GetDirectoryID(folder.Path(), parentID));
    const int32_t fileParent = spec.parID;
    EXPECT_EQ(fileParent, subID);
    EXPECT_EQ(fileDirIDGetter(sub, 0), parentID);
    EXPECT_EQ(fileVRefNumGetter(file, 0), -100);

    FSSpec parent{};
    // The file's spec is {subID, "file"}, so its parent is the spec that names "sub" inside the
    // scratch folder. Turning that spec into an item must lead back to "sub".
    EXPECT_EQ(GetFSParent(&spec, &parent), 0);
    Owned parentItem(FolderItemFromFSSpec(&parent));
    EXPECT_EQ(Posix(parentItem), folder / "sub");
    EXPECT_EQ(GetFSParent(nullptr, &parent), -50);
    Owned root(getVolume(0));
    FSSpec rootSpec{};
    FolderItemSpec(root, &rootSpec);
    const int32_t rootParent = rootSpec.parID;
    // A volume root has the parent ID 1, which is no real directory. Asking for the parent of such
    // a spec therefore ends with -43, not with another spec.
    EXPECT_EQ(rootParent, 1);
    EXPECT_EQ(GetFSParent(&rootSpec, &parent), -43);
    EXPECT_EQ(FolderItemFromFSSpec(nullptr), nullptr);

    // An item without an implementation leaves the caller's FSSpec alone.
    Owned empty(RuntimeNewObject(LookupObjectDefinition(FolderItemClass())));
    FSSpec untouched{};
    // 12345 is a marker. The call below still returns true, so the return value alone doesn't tell
    // a caller that the spec was filled in.
    untouched.parID = 12345;
    EXPECT_TRUE(OMBRFSSpecFromFolderItem(empty, &untouched));
    const int32_t untouchedParent = untouched.parID;
    EXPECT_EQ(untouchedParent, 12345);
    EXPECT_EQ(FolderItemGetImp(nullptr), nullptr);
}

TEST(Bridge, PathsForPlugInsAreBounded)
{
    TestFolder folder;
    Owned item = ItemAt(folder / "p");
    // The path call takes no buffer size, so the caller has to provide PATH_MAX bytes.
    std::vector<char> buffer(PATH_MAX);
    ASSERT_TRUE(OMBRPathFromFolderItem(buffer.data(), item));
    EXPECT_EQ(std::string(buffer.data()), Take(folderAbsolutePathGetter(item, 0)));
    EXPECT_EQ(Take(OMBRpathFromFolderItem(item)), std::string(buffer.data()));
    // A null item counts as success and writes an empty string, replacing the path left by the
    // call before.
    EXPECT_TRUE(OMBRPathFromFolderItem(buffer.data(), nullptr));
    EXPECT_EQ(std::string(buffer.data()), "");

    // A colon path longer than PATH_MAX is refused, and the buffer is left:
    // a folder whose POSIX path just fits has a colon path (with "Root" in
    // front and ':' at the end) that does not.
    std::string deep = folder.Path();
    // Each round adds 201 characters, '/' and 200 letters, because one file name can't be long
    // enough by itself. The loop stops before the path would reach PATH_MAX - 3.
    while (deep.size() + 201 < PATH_MAX - 3) {
        deep += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    // Fills the path up to exactly PATH_MAX - 3 characters. With a PATH_MAX of 4096 that is 4093,
    // and the colon form has 4 + 4093 + 1 = 4098, which is too long.
    deep += "/" + std::string(PATH_MAX - 3 - deep.size() - 1, 'e');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0) << deep.size();
    Owned far = ItemAt(deep);
    // The null item above left an empty string, so a marker is needed to show that a refusal
    // writes nothing, not even a shortened path.
    buffer[0] = 'x';
    EXPECT_FALSE(OMBRPathFromFolderItem(buffer.data(), far));
    EXPECT_EQ(buffer[0], 'x');

    const std::string colon = Take(folderAbsolutePathGetter(item, 0));
    // "p" was never created on disk, so this also shows that a colon path can name an item that
    // doesn't exist yet. Only an unknown volume name gives null.
    Owned byPath(FolderItemFromPath(colon.c_str()));
    EXPECT_EQ(Posix(byPath), folder / "p");
    EXPECT_EQ(FolderItemFromPath("NoSuchVolume:x:y"), nullptr);
}

TEST(Bridge, TheOlderEightByteFinderInformationStillReads)
{
    TestFolder folder;
    WriteFile(folder / "old", "");
    // Four bytes of type followed by four of creator, with no terminator, which is why the length
    // 8 is passed explicitly.
    const char bytes[8] = {'T', 'E', 'X', 'T', 't', 't', 'x', 't'};
    if (setxattr((folder / "old").c_str(), "user.ombrix.finderinfo", bytes, 8, 0) != 0)
        GTEST_SKIP() << "no extended attributes here";
    Owned item = ItemAt(folder / "old");
    EXPECT_EQ(Take(fileMacTypeGetter(item, 0)), "TEXT");
    EXPECT_EQ(Take(fileMacCreatorGetter(item, 0)), "ttxt");
    stringStorage* type = Text("JPEG");
    fileMacTypeSetter(item, 0, type);
    RuntimeUnlockString(type);
    // With a null buffer and size 0, getxattr only reports the size of the value. Setting the type
    // has replaced the 8-byte record by one of 32 bytes.
    EXPECT_EQ(getxattr((folder / "old").c_str(), "user.ombrix.finderinfo", nullptr, 0), 32);
    // Only the type was set. The creator survives because the old short record is carried over
    // into the new one.
    EXPECT_EQ(Take(fileMacCreatorGetter(item, 0)), "ttxt");
}

TEST(Bridge, VolumeRootsStayValidWhenClonedOrAssigned)
{
    SetUpFolderItemTests();
    Owned root(getVolume(0));
    std::unique_ptr<FolderItemImp> clone(Imp(root)->Clone());
    // Moves the file generation on, so the clone has to prove itself again and can't rely on what
    // was known when it was made.
    FileSystemYield();
    EXPECT_TRUE(clone->Exists());
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(Bytes(clone->GetName()), "Root");
    Owned copy(RuntimeNewObject(LookupObjectDefinition(FolderItemClass())));
    // The target starts as an item without an implementation and has to become a working root
    // through the assignment alone.
    FolderItemCopyCtor(copy, root);
    EXPECT_TRUE(fileDirectoryGetter(copy, 0));
    EXPECT_EQ(Take(fileURLPathGetter(copy, 0)), "file:///");
}

TEST(Bridge, FullPathsOfFSSpecsAndNow)
{
    TestFolder folder;
    mkdir((folder / "Docs").c_str(), 0700);
    WriteFile(folder / "Docs/Notes", "");
    platform::carbon::FSSpec spec{};
    ASSERT_EQ(platform::carbon::FSSpecFromPath(folder / "Docs/Notes", spec), 0);
    string path;
    ASSERT_EQ(GetFullPath(&spec, path), 0);
    std::string expected = "Root";
    // The scratch path begins with '/', so "/tmp/x" becomes "Root:tmp:x" with no extra separator
    // after the volume name.
    for (char c : folder.Path()) expected += c == '/' ? ':' : c;
    EXPECT_EQ(Bytes(path), expected + ":Docs:Notes");
    ASSERT_EQ(platform::carbon::FSSpecFromPath(folder / "Docs", spec), 0);
    ASSERT_EQ(GetFullPath(&spec, path), 0);
    // A folder's full path ends in a colon and a file's doesn't, which is how the two forms are
    // told apart.
    EXPECT_EQ(Bytes(path), expected + ":Docs:");
    platform::carbon::FSSpec volume{};
    // A volume's spec built by hand: parent ID 1 and the volume's own name, with the length byte 4
    // set before the four letters.
    volume.vRefNum = -100;
    volume.parID = 1;
    volume.name[0] = 4;
    std::memcpy(volume.name + 1, "Root", 4);
    ASSERT_EQ(GetFullPath(&volume, path), 0);
    EXPECT_EQ(Bytes(path), "Root:");
    EXPECT_EQ(GetFullPath(nullptr, path), -50);
    EXPECT_GT(Now(), 3.7e9);  // after 2021, in seconds since 1904
}

TEST(Bridge, ACatalogLookupOfAnFSSpecGivesAFoldersOwnDirectoryID)
{
    TestFolder folder;
    mkdir((folder / "sub").c_str(), 0700);
    WriteFile(folder / "sub/file", "");
    int32_t subID = 0;
    ASSERT_TRUE(platform::carbon::GetDirectoryID(folder / "sub", subID));
    struct Case {
        std::string path;
        int32_t status;
        int32_t dirID;
        bool folder;
    };
    const Case cases[] = {
        {folder / "sub", 0, subID, true},
        {folder / "sub/file", 0, 0, false},
        {folder / "sub/missing", -43, 0, false},  // fnfErr
    };
    for (const Case& c : cases) {
        FSSpec spec{};
        // The cast relies on the plug-in FSSpec and the platform one having the same layout.
        platform::carbon::FSSpecFromPath(c.path, *reinterpret_cast<platform::carbon::FSSpec*>(&spec));
        // Starts at 7 so that the 0 expected for a file and for a missing item must have been
        // written by the call.
        int32_t dirID = 7;
        bool isFolder = false;
        EXPECT_EQ(DirIDFromFSSpec(&spec, &dirID, &isFolder), c.status) << c.path;
        EXPECT_EQ(dirID, c.dirID) << c.path;
        EXPECT_EQ(isFolder, c.folder) << c.path;
    }
}

namespace {

// Builds a counted name: length is in UTF-16 units and there is no terminator. The text must fit
// in 255 units.
HFSUniStr255 UniName(const std::u16string& text)
{
    HFSUniStr255 name{};
    name.length = uint16_t(text.size());
    for (size_t i = 0; i < text.size(); ++i) name.unicode[i] = uint16_t(text[i]);
    return name;
}

std::u16string Units(const HFSUniStr255& name) { return std::u16string(name.unicode, name.unicode + name.length); }

} // namespace

// The FSRef of an item goes to a plug-in and comes back: the item itself
// with an empty name, its children by name.
TEST(Bridge, FSRefsOfItemsAndTheirChildren)
{
    SetUpFolderItemTests();
    TestFolder folder;
    mkdir((folder / "sub").c_str(), 0700);
    // The escapes are the UTF-8 bytes of two accented letters. The name takes 6 bytes on disk but
    // comes back as 4 UTF-16 units.
    WriteFile(folder / "sub/d\xC3\xA9j\xC3\xA0", "x");
    Owned sub = ItemAt(folder / "sub");
    Owned file = ItemAt(folder / "sub/d\xC3\xA9j\xC3\xA0");

    FSRef ref{};
    HFSUniStr255 name{};
    ASSERT_TRUE(OMBRFSRefFromFolderItem(file, &ref, &name));
    EXPECT_EQ(Units(name), u"d\u00E9j\u00E0");
    const HFSUniStr255 empty{};
    Owned same(OMBRFolderItemFromParentFSRef(&ref, &empty));
    EXPECT_EQ(Posix(same), folder / "sub/d\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(Posix(Owned(OMBRFolderItemFromParentFSRef(&ref, nullptr))), folder / "sub/d\xC3\xA9j\xC3\xA0");

    FSRef folderRef{};
    // An item that exists is described by its FSRef alone, so the name buffer may be left out
    // here.
    ASSERT_TRUE(OMBRFSRefFromFolderItem(sub, &folderRef, nullptr));
    const HFSUniStr255 child = UniName(u"d\u00E9j\u00E0");
    EXPECT_EQ(Posix(Owned(OMBRFolderItemFromParentFSRef(&folderRef, &child))), folder / "sub/d\xC3\xA9j\xC3\xA0");
    const HFSUniStr255 later = UniName(u"later");
    Owned missing(OMBRFolderItemFromParentFSRef(&folderRef, &later));
    EXPECT_EQ(Posix(missing), folder / "sub/later");
    EXPECT_FALSE(fileExistsGetter(missing, 0));

    // An item that does not exist yet: its folder's FSRef and its own name,
    // and nothing without a name buffer.
    FSRef parentOfMissing{};
    HFSUniStr255 missingName{};
    ASSERT_TRUE(OMBRFSRefFromFolderItem(missing, &parentOfMissing, &missingName));
    EXPECT_EQ(Units(missingName), u"later");
    // With no name the FSRef stands for itself, so getting "sub" proves that the record made for
    // the missing item refers to its folder.
    EXPECT_EQ(Posix(Owned(OMBRFolderItemFromParentFSRef(&parentOfMissing, nullptr))), folder / "sub");
    EXPECT_FALSE(OMBRFSRefFromFolderItem(missing, &parentOfMissing, nullptr));
}

TEST(Bridge, FSRefsAreRefusedWhereThereIsNone)
{
    SetUpFolderItemTests();
    TestFolder folder;
    WriteFile(folder / "plain", "");
    FSRef ref{};
    HFSUniStr255 name{};
    EXPECT_FALSE(OMBRFSRefFromFolderItem(nullptr, &ref, &name));
    Owned empty(RuntimeNewObject(LookupObjectDefinition(FolderItemClass())));
    EXPECT_FALSE(OMBRFSRefFromFolderItem(empty, &ref, &name));
    // An item inside a virtual volume has no FSRef.
    Owned file = ItemAt(folder / "v.vol");
    Owned volume(FolderItemCreateVirtualVolume(file));
    ASSERT_TRUE(volume.get());
    Owned root(VirtVolRootGetter(volume, 0));
    EXPECT_FALSE(OMBRFSRefFromFolderItem(root, &ref, &name));
    // A record the library did not make, and none at all.
    FSRef foreign{};
    std::memset(foreign.hidden, 0xAB, sizeof foreign.hidden);
    EXPECT_EQ(OMBRFolderItemFromParentFSRef(&foreign, nullptr), nullptr);
    EXPECT_EQ(OMBRFolderItemFromParentFSRef(nullptr, nullptr), nullptr);
}
