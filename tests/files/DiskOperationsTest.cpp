// FSRef items changing the disk: creating, copying, moving and trashing
// (also across devices), revalidation, sidecars, and long folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "FolderItemTestSupport.h"
#include "files/mac/FolderItemImpMac2.h"
#include "platform/carbon/FileRefs.h"
#include "platform/carbon/FinderInfo.h"

using namespace fitest;
namespace carbon = platform::carbon;

namespace {

// Changes the disk through FolderItems or their implementation objects, then mostly reads the
// result back with plain file helpers, so an item's own view isn't the only witness. Copies and
// moves report their status in the last error code of the source item, not of the destination.
// What an item or a folder listing remembers is tied to a file generation that FileSystemYield
// moves on, so the place of that call matters in the tests about outside changes. The helper
// prints a null item as "<nil>".
std::string Posix(RuntimeObject* item) { return item ? Bytes(Imp(item)->GetPOSIXPath()) : "<nil>"; }

// A folder on another device than the sandbox (tmpfs), removed afterwards.
class OtherDevice {
public:
    // mkdtemp writes the final name into its argument, so the pattern has to be a writable array.
    // On failure the path stays empty, and the test checks for that before using it.
    OtherDevice()
    {
        char pattern[] = "/dev/shm/ombrix-files-XXXXXX";
        const char* made = mkdtemp(pattern);
        mPath = made ? made : "";
    }
    ~OtherDevice()
    {
        RemoveTree(mPath);
        RemoveTree("/dev/shm/.Trash-" + std::to_string(getuid()) + "/files/" + mLeafInTrash);
    }
    const std::string& Path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }
    std::string mLeafInTrash;

private:
    std::string mPath;
};

// A path that can't be examined counts as being on a different device, because both stat calls
// must succeed for a true answer.
bool SameDevice(const std::string& a, const std::string& b)
{
    struct stat x {}, y {};
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev;
}

} // namespace

TEST(DiskOperations, CreateFileMakesReplacesOrRefuses)
{
    TestFolder folder;
    Owned item = ItemAt(folder / "new");
    std::unique_ptr<RandomAccessMechanism> store(Imp(item)->CreateFile(string("text")));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(fileExistsGetter(item, 0));
    store->WriteData("one", 3);
    // Closed before the file is read by another route, so that the check doesn't depend on bytes
    // still held in the store.
    store->Close();
    store.reset();
    EXPECT_EQ(ReadFile(folder / "new"), "one");
    EXPECT_EQ(Take(fileMacTypeGetter(item, 0)), "TEXT");
    EXPECT_EQ(Take(fileMacCreatorGetter(item, 0)), "ttxt");

    // A folder with contents of that name is left alone.
    mkdir((folder / "full").c_str(), 0700);
    WriteFile(folder / "full/x", "");
    Owned full = ItemAt(folder / "full");
    EXPECT_EQ(Imp(full)->CreateFile(string()), nullptr);
    // 104 is the stored code that the File Manager error -47 maps to, as the table in the last
    // test shows.
    EXPECT_EQ(fileLastErrorCodeGetter(full, 0), 104);
    EXPECT_TRUE(Exists(folder / "full/x"));
    // An empty folder is replaced.
    mkdir((folder / "empty").c_str(), 0700);
    Owned empty = ItemAt(folder / "empty");
    std::unique_ptr<RandomAccessMechanism> replaced(Imp(empty)->CreateFile(string()));
    ASSERT_NE(replaced, nullptr);
    replaced->Close();
    // The same item was a folder a moment ago. It has to notice the replacement without a
    // FileSystemYield in between.
    EXPECT_FALSE(fileDirectoryGetter(empty, 0));
}

TEST(DiskOperations, CopyIntoFoldersToNewNamesAndNeverOverFiles)
{
    TestFolder folder;
    WriteFile(folder / "src", "payload");
    chmod((folder / "src").c_str(), 0640);
    Owned source = ItemAt(folder / "src");
    stringStorage* type = Text("ABCD");
    fileMacTypeSetter(source, 0, type);
    RuntimeUnlockString(type);
    WriteFile(folder / "._src", "fork");
    mkdir((folder / "into").c_str(), 0700);
    Owned into = ItemAt(folder / "into");

    // The destination is an existing folder, so the copy goes inside it under the source's name.
    // The "._src" sidecar, the permissions and the Finder type have to travel with it.
    FolderItemCopyFileTo(source, into);
    EXPECT_EQ(fileLastErrorCodeGetter(source, 0), 0);
    EXPECT_EQ(ReadFile(folder / "into/src"), "payload");
    EXPECT_EQ(ReadFile(folder / "into/._src"), "fork");
    EXPECT_EQ(ModeOf(folder / "into/src") & 07777, 0640u);
    Owned copy = ItemAt(folder / "into/src");
    EXPECT_EQ(Take(fileMacTypeGetter(copy, 0)), "ABCD");

    // This destination doesn't exist, so its last part becomes the name of the copy.
    Owned renamed = ItemAt(folder / "into/other name");
    FolderItemCopyFileTo(source, renamed);
    EXPECT_EQ(ReadFile(folder / "into/other name"), "payload");

    WriteFile(folder / "existing", "keep");
    Owned existing = ItemAt(folder / "existing");
    FolderItemCopyFileTo(source, existing);
    // The refusal is recorded on the source item, although the obstacle is the destination.
    EXPECT_NE(fileLastErrorCodeGetter(source, 0), 0);
    EXPECT_EQ(ReadFile(folder / "existing"), "keep");

    // Folders copy as trees.
    mkdir((folder / "tree").c_str(), 0700);
    mkdir((folder / "tree/sub").c_str(), 0700);
    WriteFile(folder / "tree/sub/leaf", "l");
    Owned tree = ItemAt(folder / "tree");
    FolderItemCopyFileTo(tree, into);
    EXPECT_EQ(ReadFile(folder / "into/tree/sub/leaf"), "l");
    // No working copies are left behind.
    Owned intoAgain = ItemAt(folder / "into");
    // The three are "src", "other name" and "tree". The sidecar "._src" is in the folder too, as
    // checked above, but isn't counted.
    EXPECT_EQ(folderCountGetter(intoAgain, 0), 3);
}

TEST(DiskOperations, MoveRenamesAndTheItemNamesTheOldPlace)
{
    TestFolder folder;
    WriteFile(folder / "m", "move me");
    WriteFile(folder / "._m", "fork");
    mkdir((folder / "dest").c_str(), 0700);
    Owned item = ItemAt(folder / "m");
    Owned dest = ItemAt(folder / "dest");
    FolderItemMoveFileTo(item, dest);
    EXPECT_EQ(fileLastErrorCodeGetter(item, 0), 0);
    EXPECT_FALSE(fileExistsGetter(item, 0));
    // After a move the item still names the old path and so no longer exists. Code that wants the
    // moved file needs a new item for "dest/m".
    EXPECT_EQ(Posix(item), folder / "m");
    EXPECT_EQ(ReadFile(folder / "dest/m"), "move me");
    EXPECT_EQ(ReadFile(folder / "dest/._m"), "fork");
    EXPECT_FALSE(Exists(folder / "._m"));
}

TEST(DiskOperations, CopyMoveAndTrashAcrossDevices)
{
    TestFolder folder;
    OtherDevice other;
    ASSERT_FALSE(other.Path().empty());
    if (SameDevice(folder.Path(), other.Path())) GTEST_SKIP() << "/dev/shm is on the sandbox's device";
    WriteFile(folder / "far", "across");
    Owned item = ItemAt(folder / "far");
    Owned there = ItemAt(other.Path());
    FolderItemCopyFileTo(item, there);
    EXPECT_EQ(ReadFile(other / "far"), "across");
    Owned renamed = ItemAt(other / "moved");
    // A rename can't cross devices, so this move has to copy the data and then remove the source.
    // Both halves are checked below.
    FolderItemMoveFileTo(item, renamed);
    EXPECT_EQ(fileLastErrorCodeGetter(item, 0), 0);
    EXPECT_EQ(ReadFile(other / "moved"), "across");
    EXPECT_FALSE(Exists(folder / "far"));

    // The trash of the item's own file system: never a copy.
    WriteFile(other / "junk", "j");
    Owned junk = ItemAt(other / "junk");
    // Set before the trashing, since a failed assertion leaves the test at once and the destructor
    // then still knows what to remove.
    other.mLeafInTrash = "junk";
    ASSERT_TRUE(Imp(junk)->MoveToTrash());
    const std::string trash = "/dev/shm/.Trash-" + std::to_string(getuid());
    EXPECT_EQ(ReadFile(trash + "/files/junk"), "j");
    const std::string info = ReadFile(trash + "/info/junk.trashinfo");
    // The recorded path is relative to the top of the file system: for
    // /dev/shm/ombrix-files-abc/junk it reads "Path=ombrix-files-abc/junk".
    EXPECT_NE(info.find("Path=" + other.Path().substr(std::string("/dev/shm/").size()) + "/junk"), std::string::npos);
    // The destructor of OtherDevice clears the trashed file but not its info record, so that goes
    // here.
    RemoveTree(trash + "/info/junk.trashinfo");
}

TEST(DiskOperations, TheHomeTrashMakesTakenNamesUnique)
{
    TestFolder folder;
    const std::string trash = SandboxRoot() + "/home/.local/share/Trash";
    // Two files of one name with the contents "0" and "1", so the checks can tell which of them
    // kept the name and which became "same name.2".
    for (int i = 0; i < 2; ++i) {
        WriteFile(folder / "same name", std::to_string(i));
        Owned item = ItemAt(folder / "same name");
        EXPECT_TRUE(Imp(item)->MoveToTrash());
        EXPECT_FALSE(Exists(folder / "same name"));
    }
    EXPECT_EQ(ReadFile(trash + "/files/same name"), "0");
    EXPECT_EQ(ReadFile(trash + "/files/same name.2"), "1");
    const std::string info = ReadFile(trash + "/info/same name.trashinfo");
    // rfind with position 0 only looks at the start, so this asks whether the text begins with
    // that header.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
    EXPECT_NE(info.find("same%20name\nDeletionDate="), std::string::npos);
    // The trash lies outside the TestFolder and would otherwise keep these names taken.
    RemoveTree(trash);
}

TEST(DiskOperations, RevalidationAfterChangesByOthers)
{
    TestFolder folder;
    WriteFile(folder / "a", "1");
    Owned item = ItemAt(folder / "a");
    EXPECT_TRUE(fileExistsGetter(item, 0));
    // Renamed by another process: still valid until the generation moves.
    ASSERT_EQ(rename((folder / "a").c_str(), (folder / "b").c_str()), 0);
    // The answer is true although "a" is gone, because within one generation the reference is
    // trusted without another look at the disk.
    EXPECT_TRUE(dynamic_cast<FolderItemImpMac2*>(Imp(item))->ValidateRef());
    FileSystemYield();
    EXPECT_FALSE(fileExistsGetter(item, 0));
    EXPECT_EQ(fileLastErrorCodeGetter(item, 0), 101);
    EXPECT_EQ(Posix(item), folder / "a");
    // Another file of that name: the item names it now.
    WriteFile(folder / "a", "22");
    // There is no FileSystemYield here: an item that was found missing is looked up again when
    // asked. The length 2 shows that it is the new file, since the old one held 1 byte.
    EXPECT_TRUE(fileExistsGetter(item, 0));
    EXPECT_EQ(fileLengthGetter(item, 0), 2u);

    // GetFSRef of a missing item: its parent and name, only with a name buffer.
    Owned missing = ItemAt(folder / "missing");
    auto* mac = dynamic_cast<FolderItemImpMac2*>(Imp(missing));
    carbon::FSRef ref;
    string name;
    // The FSRef would describe only the parent, and without a name buffer the caller couldn't
    // learn that, so the call fails.
    EXPECT_FALSE(mac->GetFSRef(&ref, nullptr));
    EXPECT_TRUE(mac->GetFSRef(&ref, &name));
    EXPECT_EQ(ref.path, folder.Path());
    EXPECT_EQ(Bytes(name), "missing");
}

// A walk by index names what the folder holds at each index: a folder
// changed by another process between walks or in the middle of one is read
// again. The folder's time is set apart by hand after each change, so that
// the change shows however coarse the clock.
TEST(DiskOperations, WalksByIndexSeeTheFolderAsItIsNow)
{
    TestFolder folder;
    const std::string dir = folder / "walk";
    mkdir(dir.c_str(), 0700);
    WriteFile(dir + "/a", "1");
    WriteFile(dir + "/b", "22");
    WriteFile(dir + "/c", "333");
    long stamp = 1000;
    const auto changed = [&] {
        // The first entry is the access time, which is left alone. The second is the modification
        // time, which goes 1000, 1001, 1002 with successive calls.
        const timespec times[2] = {{0, UTIME_OMIT}, {stamp++, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
    };
    changed();
    Owned walked = ItemAt(dir);
    FolderItemImp* imp = Imp(walked);
    // Asks for the count once and then for each zero-based index. A child that can't be had ends
    // the text with "<nil>", so a listing that shrinks during the walk shows in the comparison.
    const auto walk = [&] {
        std::string seen;
        const int32_t count = imp->GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<FolderItemImp> child(imp->GetChildByIndex(i, 0));
            if (!child) return seen + "<nil>";
            seen += Bytes(child->GetName()) + "=" + std::to_string(child->GetLength()) + " ";
        }
        return seen;
    };
    EXPECT_EQ(walk(), "a=1 b=2 c=3 ");

    // Between walks, with no change of the generation.
    WriteFile(dir + "/ab", "4444");
    changed();
    // "ab" was made last but comes second, so the children are in name order and not in order of
    // creation.
    EXPECT_EQ(walk(), "a=1 ab=4 b=2 c=3 ");

    // In the middle of a walk: an item deleted, one replaced by another file.
    std::unique_ptr<FolderItemImp> first(imp->GetChildByIndex(0, 0));
    // The order is now a, ab, b, c, so index 3 is the old "c" of 3 bytes. It is held across the
    // replacement below.
    std::unique_ptr<FolderItemImp> oldC(imp->GetChildByIndex(3, 0));
    EXPECT_EQ(Bytes(oldC->GetName()), "c");
    ASSERT_EQ(unlink((dir + "/ab").c_str()), 0);
    ASSERT_EQ(unlink((dir + "/c").c_str()), 0);
    WriteFile(dir + "/c", "55555");
    changed();
    // With "ab" gone the order is a, b, c. Index 1 must give "b", where the earlier listing had
    // "ab".
    std::unique_ptr<FolderItemImp> second(imp->GetChildByIndex(1, 0));
    EXPECT_EQ(Bytes(second->GetName()), "b");
    EXPECT_EQ(second->GetLength(), 2u);
    std::unique_ptr<FolderItemImp> third(imp->GetChildByIndex(2, 0));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Bytes(third->GetName()), "c");
    EXPECT_EQ(third->GetLength(), 5u);
    // Index 3 was valid before the deletion and is now one past the end, which gives null.
    EXPECT_EQ(imp->GetChildByIndex(3, 0), nullptr);
    // The item taken before the replacement names the new file once the
    // generation moves.
    FileSystemYield();
    EXPECT_TRUE(oldC->Exists());
    EXPECT_EQ(oldC->GetLength(), 5u);
    EXPECT_EQ(walk(), "a=1 b=2 c=5 ");
}

TEST(DiskOperations, ThirtyThreeThousandChildrenAreListedOnce)
{
    TestFolder folder;
    const std::string dir = folder / "many";
    mkdir(dir.c_str(), 0700);
    // More than 32767, so an index or count squeezed into a signed 16-bit number would fail here.
    const int count = 33000;
    for (int i = 0; i < count; ++i) {
        char name[16];
        // The zero padding makes name order equal number order, so the one-based item i has to be
        // the file numbered i - 1.
        std::snprintf(name, sizeof name, "f%05d", i);
        const int fd = open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    Owned many = ItemAt(dir);
    ASSERT_EQ(folderCountGetter(many, 0), count);
    carbon::FSRef ref;
    ASSERT_EQ(carbon::FSPathMakeRef(dir, ref), carbon::noErr);
    // Holds the folder's listing from before the walk, so that it can be compared with the one
    // handed out afterwards.
    auto listing = carbon::FSGetFolderListing(ref, uint32_t(currentFileGeneration), nullptr);
    for (int32_t i = 1; i <= count; i += 997) {
        Owned child(FolderItemItem(many, i));
        char name[16];
        std::snprintf(name, sizeof name, "f%05d", i - 1);
        ASSERT_EQ(Take(fileNameGetter(child, 0)), name);
    }
    // 32768 is the first index beyond the signed 16-bit range. Counting from one, it names the
    // file numbered 32767.
    Owned past(FolderItemItem(many, 32768));
    EXPECT_EQ(Take(fileNameGetter(past, 0)), "f32767");
    // The walk read the folder once: the listing is the one already held.
    EXPECT_EQ(carbon::FSGetFolderListing(ref, uint32_t(currentFileGeneration), nullptr), listing);
    EXPECT_EQ(FolderItemItem(many, count + 1), nullptr);
}

TEST(DiskOperations, ErrorsMapToTheFolderItemConstants)
{
    // Pairs of a File Manager status and the code an item stores, for example -43 and -35 both
    // becoming 101. The last three pairs show that -5000, 0 and a positive code pass through
    // unchanged.
    const struct {
        int32_t fileManager, stored;
    } cases[] = {{-120, 105}, {-48, 105}, {-37, 105}, {-56, 101}, {-43, 101}, {-35, 101}, {-49, 102}, {-46, 102},
                 {-45, 102},  {-44, 102}, {-25, 102}, {-20, 102}, {-19, 102}, {-47, 104}, {-41, 103}, {-36, 103},
                 {-34, 103},  {-33, 103}, {-5000, -5000}, {0, 0},  {2, 2}};
    for (const auto& c : cases) EXPECT_EQ(FolderItemImpMac::MapFileManagerError(c.fileManager), c.stored);
}
