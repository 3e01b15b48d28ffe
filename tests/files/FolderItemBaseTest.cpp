// The base algorithms of the folder-item interface, over a small in-memory
// file system whose items can be told to refuse chosen operations, and the
// temporary-file tasks over the interface.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/BackgroundTask.h"
#include "app/TempFileShutDownTask.h"
#include "FolderItemTestSupport.h"
#include "files/RandomAccessMechanism.h"
#include "files/folderitems/FolderItemImp.h"
#include "files/folderitems/TempFileDeleter.h"

using namespace fitest;

namespace {

struct Node {
    bool folder = false;
    std::string bytes;
    uint32_t type = 0, creator = 0;
    double modified = 100;
};

// The whole file system: paths ("/a/b") to nodes, and what it refuses.
struct Volume {
    std::map<std::string, Node> nodes{{"/", Node{true}}};
    std::set<std::string> refuse;     // "delete:/x", "create", "write", "open:/x"
    size_t zeroReadAt = size_t(-1);   // a read at this offset brings nothing
    int reads = 0;

    // Finds direct children by prefix: for "/t", "/t/sub" gives "sub", while "/t/sub/1" has a
    // further slash and is left out. The root needs its own prefix, since "//" would match
    // nothing, and the test against the folder keeps "/" out of its own list. The map is ordered,
    // so the names come sorted, and the tests rely on that order.
    std::vector<std::string> Children(const std::string& folder) const
    {
        std::vector<std::string> names;
        const std::string prefix = folder == "/" ? "/" : folder + "/";
        for (const auto& [path, node] : nodes)
            if (path != folder && path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
                names.push_back(path.substr(prefix.size()));
        return names;
    }
};

// Keeps a position but no bytes: each read and write looks up the node by path, so all stores on
// one path see each other's changes at once, and the volume must outlive them.
class MemoryStore final : public RandomAccessMechanism {
public:
    MemoryStore(Volume& volume, std::string path, bool write) : mVolume(volume), mPath(std::move(path)), mWrite(write) {}
    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override
    {
        // Counted before any check, so reads that fail or bring nothing count too.
        ++mVolume.reads;
        if (read) *read = 0;
        const std::string& bytes = mVolume.nodes[mPath].bytes;
        // Success with no bytes and no move of the position; tested ahead of the end so that it
        // can strike anywhere in a file.
        if (mPosition == mVolume.zeroReadAt) return true;
        if (mPosition >= bytes.size()) return false;
        const size_t n = std::min<size_t>(count, bytes.size() - mPosition);
        std::memcpy(buffer, bytes.data() + mPosition, n);
        mPosition += n;
        if (read) *read = uint32_t(n);
        return true;
    }
    bool WriteData(const void* buffer, uint32_t count) override
    {
        if (!mWrite || mVolume.refuse.count("write")) return false;
        std::string& bytes = mVolume.nodes[mPath].bytes;
        // Grows the file only when the write passes its end; a gap left by a seek is filled with
        // zero bytes.
        if (bytes.size() < mPosition + count) bytes.resize(mPosition + count);
        std::memcpy(bytes.data() + mPosition, buffer, count);
        mPosition += count;
        return true;
    }
    bool Close() override { return true; }
    bool IsEOF() override { return mPosition >= mVolume.nodes[mPath].bytes.size(); }
    bool SeekFromStart(uint64_t position) override
    {
        mPosition = size_t(position);
        return true;
    }
    uint64_t GetLength() override { return mVolume.nodes[mPath].bytes.size(); }
    bool SetLength(uint64_t length) override
    {
        mVolume.nodes[mPath].bytes.resize(size_t(length));
        return true;
    }
    uint64_t GetPosition() override { return mPosition; }

private:
    Volume& mVolume;
    std::string mPath;
    bool mWrite;
    size_t mPosition = 0;
};

// An item is only a path on a shared volume and may name nothing yet, which is how copy targets
// are made. Clone, GetParent and the child getters return new items that the caller owns.
class MemoryItem final : public FolderItemImp {
public:
    MemoryItem(Volume& volume, std::string path) : mVolume(volume), mPath(std::move(path)) {}
    FolderItemImp* Clone() override { return new MemoryItem(mVolume, mPath); }
    bool IsVirtual() const override { return true; }
    bool Exists() override { return mVolume.nodes.count(mPath) != 0; }
    bool IsDirectory() override { return Exists() && mVolume.nodes[mPath].folder; }
    string GetName() override { return string(mPath == "/" ? "/" : mPath.substr(mPath.rfind('/') + 1).c_str()); }
    string GetAbsolutePath() override { return string(mPath.c_str()); }
    // Refuses a name that is taken, so an old file has to be removed before another takes its
    // name. On success the item follows its node to the new path.
    bool SetName(const string& name) override
    {
        if (!Exists()) return false;
        const std::string to = Folder() + (Folder() == "/" ? "" : "/") + Bytes(name);
        if (mVolume.nodes.count(to)) return false;
        mVolume.nodes[to] = mVolume.nodes[mPath];
        mVolume.nodes.erase(mPath);
        mPath = to;
        return true;
    }
    FolderItemImp* GetParent() override { return mPath == "/" ? nullptr : new MemoryItem(mVolume, Folder()); }
    int32_t GetChildCount() override { return IsDirectory() ? int32_t(mVolume.Children(mPath).size()) : 0; }
    FolderItemImp* GetChildByIndex(long index, long) override
    {
        const std::vector<std::string> names = mVolume.Children(mPath);
        if (index < 0 || size_t(index) >= names.size()) return nullptr;
        return new MemoryItem(mVolume, Join(names[size_t(index)]));
    }
    FolderItemImp* GetChildByName(const string& name, long) override
    {
        // Gives an item for a child that does not exist too, so that it can be created; null comes
        // only when this item is no folder.
        return IsDirectory() ? new MemoryItem(mVolume, Join(Bytes(name))) : nullptr;
    }
    RandomAccessMechanism* OpenFile(bool, bool write) override
    {
        if (!Exists() || IsDirectory() || mVolume.refuse.count("open:" + mPath)) return nullptr;
        return new MemoryStore(mVolume, mPath, write);
    }
    RandomAccessMechanism* CreateFile(const string&) override
    {
        if (mVolume.refuse.count("create") || !mVolume.nodes.count(Folder())) {
            mLastError = -34;
            return nullptr;
        }
        // Replaces an existing node whole: type, creator and date are reset along with the bytes.
        mVolume.nodes[mPath] = Node{};
        return new MemoryStore(mVolume, mPath, true);
    }
    bool DeleteFile() override
    {
        ResetLastErrorCode();
        // A folder with children is refused, so a tree has to be deleted from the bottom up.
        if (!Exists() || mVolume.refuse.count("delete:" + mPath) || !mVolume.Children(mPath).empty()) {
            mLastError = -45;
            return false;
        }
        mVolume.nodes.erase(mPath);
        return true;
    }
    uint32_t GetFourCharType() override { return Exists() ? mVolume.nodes[mPath].type : kUnknownFourCharCode; }
    uint32_t GetFourCharCreator() override { return Exists() ? mVolume.nodes[mPath].creator : kUnknownFourCharCode; }
    // The comma yields true whatever code was stored, 0 included, and a missing item stops at
    // Exists before nodes[] could create it.
    bool SetFourCharType(unsigned long code) override { return Exists() && (mVolume.nodes[mPath].type = uint32_t(code), true); }
    bool SetFourCharCreator(unsigned long code) override
    {
        return Exists() && (mVolume.nodes[mPath].creator = uint32_t(code), true);
    }
    double GetModificationDate() override { return Exists() ? mVolume.nodes[mPath].modified : 0; }
    bool SetModificationDate(double seconds) override { return Exists() && (mVolume.nodes[mPath].modified = seconds, true); }

private:
    std::string Folder() const { return mPath.rfind('/') == 0 ? "/" : mPath.substr(0, mPath.rfind('/')); }
    std::string Join(const std::string& name) const { return (mPath == "/" ? "" : mPath) + "/" + name; }

    Volume& mVolume;
    std::string mPath;
};

void AddFile(Volume& v, const std::string& path, const std::string& bytes, uint32_t type = 0)
{
    v.nodes[path] = Node{false, bytes, type, type};
}

} // namespace

TEST(FolderItemBase, CopyFileToTheItemItselfAndEmptyAndChunkedFiles)
{
    Volume v;
    AddFile(v, "/a", std::string(4097, 'x'), 0x41424344);
    AddFile(v, "/empty", "");
    MemoryItem a(v, "/a");
    // Creating the target first would empty the source, so a copy onto itself must be noticed and
    // answered with true, both for the same object and for another item with the same path.
    EXPECT_TRUE(a.CopyFileTo(&a));
    MemoryItem same(v, "/a");
    EXPECT_TRUE(a.CopyFileTo(&same));
    EXPECT_EQ(v.nodes["/a"].bytes.size(), 4097u);

    MemoryItem copy(v, "/b");
    v.reads = 0;
    ASSERT_TRUE(a.CopyFileTo(&copy));
    EXPECT_EQ(v.nodes["/b"].bytes, std::string(4097, 'x'));
    EXPECT_EQ(v.nodes["/b"].type, 0x41424344u);
    EXPECT_EQ(v.reads, 2);  // 4096, then 1
    AddFile(v, "/c4096", std::string(4096, 'y'));
    MemoryItem c(v, "/c4096");
    MemoryItem d(v, "/d");
    v.reads = 0;
    ASSERT_TRUE(c.CopyFileTo(&d));
    // A file of exactly 4096 bytes takes one read: the end is known without a second read that
    // brings nothing.
    EXPECT_EQ(v.reads, 1);

    MemoryItem empty(v, "/empty");
    MemoryItem emptyCopy(v, "/e2");
    ASSERT_TRUE(empty.CopyFileTo(&emptyCopy));
    // Looked up with count first, because nodes[] would create a missing "/e2" with empty bytes
    // and the next check would pass.
    EXPECT_TRUE(v.nodes.count("/e2"));
    EXPECT_EQ(v.nodes["/e2"].bytes, "");
}

TEST(FolderItemBase, CopyIntoAFolderReplacesAndAFailureLeavesTheOldTargetWhole)
{
    Volume v;
    v.nodes["/dir"] = Node{true};
    AddFile(v, "/src", "new content", 7);
    AddFile(v, "/dir/src", "old");
    MemoryItem src(v, "/src");
    MemoryItem dir(v, "/dir");
    ASSERT_TRUE(src.CopyFileTo(&dir));
    EXPECT_EQ(v.nodes["/dir/src"].bytes, "new content");
    EXPECT_EQ(v.nodes["/dir/src"].creator, 7u);

    AddFile(v, "/dir/src", "old");
    // Creating still works here and only writing fails, so a working copy exists for a moment and
    // has to be deleted again. The old bytes survive because the target is replaced only after the
    // writing is complete.
    v.refuse.insert("write");
    EXPECT_FALSE(src.CopyFileTo(&dir));
    EXPECT_EQ(v.nodes["/dir/src"].bytes, "old");
    EXPECT_EQ(v.Children("/dir"), std::vector<std::string>{"src"});  // no working copy left
    v.refuse.clear();

    // A read that brings nothing before the end fails the copy.
    v.zeroReadAt = 4096;
    // The first read brings bytes 0 to 4095, the second none although 904 remain. Taken for the
    // end, this would leave a cut copy; taken for progress, it would loop without end.
    AddFile(v, "/big", std::string(5000, 'z'));
    MemoryItem big(v, "/big");
    MemoryItem target(v, "/target");
    EXPECT_FALSE(big.CopyFileTo(&target));
    EXPECT_FALSE(v.nodes.count("/target"));
    v.zeroReadAt = size_t(-1);

    // MoveFileTo deletes the source only after a copy that worked.
    v.refuse.insert("create");
    MemoryItem moved(v, "/moved");
    EXPECT_FALSE(src.MoveFileTo(&moved));
    EXPECT_TRUE(v.nodes.count("/src"));
    v.refuse.clear();
    EXPECT_TRUE(src.MoveFileTo(&moved));
    EXPECT_FALSE(v.nodes.count("/src"));
    EXPECT_EQ(v.nodes["/moved"].bytes, "new content");
}

TEST(FolderItemBase, DeleteFolderStopsAtTheFirstChildThatStays)
{
    Volume v;
    AddFile(v, "/f", "x");
    MemoryItem file(v, "/f");
    EXPECT_FALSE(file.DeleteFolder());
    EXPECT_TRUE(v.nodes.count("/f"));

    v.nodes["/t"] = Node{true};
    v.nodes["/t/sub"] = Node{true};
    AddFile(v, "/t/sub/1", "");
    AddFile(v, "/t/a", "");
    AddFile(v, "/t/b", "");
    AddFile(v, "/t/c", "");
    // The children come as a, b, c, sub, so a is gone and c and sub are untouched when b refuses.
    v.refuse.insert("delete:/t/b");
    MemoryItem tree(v, "/t");
    EXPECT_FALSE(tree.DeleteFolder());
    // The code was set on the child's own item object, so DeleteFolder has to copy it to the
    // folder's.
    EXPECT_EQ(tree.LastError(), -45);
    EXPECT_FALSE(v.nodes.count("/t/a"));
    EXPECT_TRUE(v.nodes.count("/t/b"));
    EXPECT_TRUE(v.nodes.count("/t/c"));  // not visited after the failure
    EXPECT_TRUE(v.nodes.count("/t"));
    v.refuse.clear();
    EXPECT_TRUE(tree.DeleteFolder());
    EXPECT_FALSE(v.nodes.count("/t"));
    EXPECT_FALSE(v.nodes.count("/t/sub/1"));
}

TEST(FolderItemBase, URLsOfFoldersFilesAndTheRoot)
{
    Volume v;
    v.nodes["/Disk"] = Node{true};
    v.nodes["/Disk/My Docs"] = Node{true};
    AddFile(v, "/Disk/My Docs/f", "");
    EXPECT_EQ(Bytes(MemoryItem(v, "/Disk/My Docs").GetURL()), "file:///Disk/My%20Docs/");
    EXPECT_EQ(Bytes(MemoryItem(v, "/Disk/My Docs/f").GetURL()), "file:///Disk/My%20Docs/f");
    EXPECT_EQ(Bytes(MemoryItem(v, "/").GetURL()), "file:///");
    EXPECT_EQ(Bytes(FolderItemImp::DecodeURL(MemoryItem(v, "/Disk/My Docs").GetURL(), ':')), "Disk:My Docs:");
}

TEST(FolderItemBase, TheWriteProbeWritesNoByteAndRestoresDates)
{
    Volume v;
    v.nodes["/dir"] = Node{true};
    AddFile(v, "/dir/TestFile", "");
    AddFile(v, "/dir/0TestFile", "");
    v.nodes["/dir"].modified = 42;
    MemoryItem dir(v, "/dir");
    // "TestFile" and "0TestFile" are taken, so the probe puts another 0 in front and uses
    // "00TestFile".
    EXPECT_TRUE(dir.IsCurrentlyWriteable());
    EXPECT_FALSE(v.nodes.count("/dir/00TestFile"));  // made and deleted
    EXPECT_EQ(v.nodes["/dir"].modified, 42);

    AddFile(v, "/dir/empty", "");
    MemoryItem empty(v, "/dir/empty");
    v.refuse.insert("write");
    EXPECT_TRUE(empty.IsCurrentlyWriteable());  // opened for writing, nothing written
    v.refuse.clear();
    v.refuse.insert("open:/dir/empty");
    EXPECT_FALSE(empty.IsCurrentlyWriteable());
    v.refuse.clear();

    // A scratch file that cannot be deleted at once is left to a deleter.
    v.refuse.insert("delete:/dir/00TestFile");
    // The folder counts as writeable once the scratch file was made, even though it cannot be
    // removed yet.
    EXPECT_TRUE(dir.IsCurrentlyWriteable());
    ASSERT_EQ(TempFileDeleter::Live().size(), 1u);
    TempFileDeleter* deleter = TempFileDeleter::Live()[0];
    deleter->PerformTask();
    EXPECT_EQ(TempFileDeleter::Live().size(), 1u);
    v.refuse.clear();
    deleter->PerformTask();  // deleted: the task goes
    EXPECT_EQ(TempFileDeleter::Live().size(), 0u);
    EXPECT_FALSE(v.nodes.count("/dir/00TestFile"));
}

TEST(FolderItemBase, TheTemporaryFileDeleterGivesUp)
{
    Volume v;
    AddFile(v, "/stuck", "");
    v.refuse.insert("delete:/stuck");
    new TempFileDeleter(new MemoryItem(v, "/stuck"));
    // Runs one try fewer than the limit, with the task still live each time; the next try after
    // the loop is the last one, and the task goes while the file stays.
    for (int i = 0; i < TempFileDeleter::kMaximumTries - 1; ++i) {
        ASSERT_EQ(TempFileDeleter::Live().size(), 1u);
        TempFileDeleter::Live()[0]->PerformTask();
    }
    ASSERT_EQ(TempFileDeleter::Live().size(), 1u);
    TempFileDeleter::Live()[0]->PerformTask();
    EXPECT_EQ(TempFileDeleter::Live().size(), 0u);
    EXPECT_TRUE(v.nodes.count("/stuck"));
}

TEST(FolderItemBase, SaveInfoMarkerNeedsFourBytes)
{
    EXPECT_FALSE(FolderItemImp::IsSaveInfoString(string()));
    // The marker starts with a zero byte, so it needs FromBytes and a length: as a C string it
    // would be empty.
    EXPECT_TRUE(FolderItemImp::IsSaveInfoString(string::FromBytes("\x00\xF1\xD1\x73", 4, kEncodingUnknown)));
    FolderItemImp plain;
    EXPECT_EQ(Bytes(plain.GetSaveInfo(nullptr, kSaveInfoDefaultMode)), "");
    EXPECT_EQ(plain.ResolveAlias(64), &plain);
    EXPECT_EQ(plain.GetFourCharType(), kUnknownFourCharCode);
    EXPECT_EQ(plain.GetSelectedFilterIndex(), -1);
    std::unique_ptr<FolderItemImp> clone(plain.Clone());
    EXPECT_NE(clone, nullptr);
}

TEST(FolderItemBase, TheShutDownTaskDeletesTemporaryTreesOfDiskItems)
{
    TestFolder folder;
    mkdir((folder / "tmp").c_str(), 0700);
    mkdir((folder / "tmp/inner").c_str(), 0700);
    WriteFile(folder / "tmp/inner/f", "");
    WriteFile(folder / "outside", "");
    // The link inside the tree leads outside. It has to be removed itself and not followed, or the
    // file it names would go.
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "tmp/alias").c_str()), 0);
    Owned item = ItemAt(folder / "tmp");
    // This item does not exist; it is added and counted all the same, and must not stop the other
    // deletions.
    Owned gone = ItemAt(folder / "gone");
    {
        auto* task = new TempFileShutDownTask;
        task->Add(Imp(item));
        task->Add(Imp(gone));
        EXPECT_EQ(task->Count(), 2u);
        // The test makes no other call to start the work, so it is the end of the task that
        // deletes the trees.
        delete task;
    }
    EXPECT_FALSE(Exists(folder / "tmp"));
    EXPECT_TRUE(Exists(folder / "outside"));
}
