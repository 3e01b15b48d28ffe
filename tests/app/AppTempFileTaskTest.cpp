// The temporary-file shut-down task, over items of the POSIX file system.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/TempFileShutDownTask.h"
#include "common/Watchdog.h"

namespace {

// An item named by its path, with the operations the task uses. Children
// come in name order; aliases (symbolic links) are never followed.
class PathItem {
public:
    explicit PathItem(std::string path) : path_(std::move(path)) {}
    virtual ~PathItem() = default;

    // The copy shares nothing with this item but the path text, so either can be destroyed first.
    // Nothing here keeps hold of it; it belongs to the caller.
    PathItem* Clone() const { return new PathItem(path_); }
    bool IsDirectory() const
    {
        struct stat info {};
        // lstat looks at a link itself, so a link to a directory answers false and is not taken
        // for a folder. A path that is missing answers false too.
        return lstat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    int32_t GetChildCount() const { return int32_t(Children().size()); }
    // Each call lists the directory anew, so an index counts what is there now: with a, b and c,
    // deleting a makes b the child at 0. An index out of range gives null.
    PathItem* GetChildByIndex(int32_t index, int32_t) const
    {
        std::vector<std::string> children = Children();
        if (index < 0 || size_t(index) >= children.size()) return nullptr;
        return new PathItem(path_ + "/" + children[size_t(index)]);
    }
    bool DeleteFile() const
    {
        if (path_ == sUndeletable) return false;
        // rmdir refuses a directory that still has entries, so a folder can go only after its
        // children. A link takes the unlink branch, which removes the link and not its target.
        return (IsDirectory() ? rmdir(path_.c_str()) : unlink(path_.c_str())) == 0;
    }

    // An item the file system refuses to delete.
    static inline std::string sUndeletable;

private:
    // A path that cannot be opened as a directory gives an empty list, so a plain file has no
    // children.
    std::vector<std::string> Children() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(path_.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        // readdir promises no order. Sorting fixes which child is first, which the test with the
        // undeletable item depends on.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string path_;
};

using Task = TempFileShutDownTaskOf<PathItem>;

bool Exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The temporary stream is closed at the end of the statement, so the file is complete on return.
// The parent directory must exist already; a failed open is not reported.
void Touch(const std::string& path) { std::ofstream(path) << "data"; }

class TempFileTask : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ombrix-temp-XXXXXX";
        // mkdtemp writes the chosen name into its argument, so the pattern has to be a writable
        // array.
        root_ = mkdtemp(pattern);
    }
    void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }
    std::string root_;
};

TEST_F(TempFileTask, FoldersAreEmptiedFromTheInsideOutThenRemovedAtShutDown)
{
    const std::string folder = root_ + "/TempFolder";
    mkdir(folder.c_str(), 0700);
    mkdir((folder + "/a").c_str(), 0700);
    mkdir((folder + "/a/b").c_str(), 0700);
    Touch(folder + "/a/b/deep");
    Touch(folder + "/a/file");
    Touch(folder + "/z");
    Touch(root_ + "/TempData1");

    auto* task = new Task;
    PathItem folderItem(folder), fileItem(root_ + "/TempData1"), gone(root_ + "/never-written");
    task->Add(&folderItem);
    task->Add(&fileItem);
    task->Add(&gone);
    task->Add(nullptr);
    // Four calls to Add give three items: the null is ignored, while the path that does not exist
    // is still counted.
    EXPECT_EQ(task->Count(), 3u);
    EXPECT_EQ(ShutdownTaskList(), task);
    EXPECT_TRUE(Exists(folder)) << "nothing goes before the shut-down";

    runShutdownAll();
    // With rmdir refusing full directories, this holds only if deep went before b, b before a, and
    // a before TempFolder.
    EXPECT_FALSE(Exists(folder));
    EXPECT_FALSE(Exists(root_ + "/TempData1"));
    EXPECT_EQ(ShutdownTaskList(), nullptr);
}

TEST_F(TempFileTask, AnAliasIsDeletedAsItselfAndWhatItPointsToStays)
{
    const std::string folder = root_ + "/TempFolder";
    const std::string kept = root_ + "/kept";
    mkdir(folder.c_str(), 0700);
    mkdir(kept.c_str(), 0700);
    Touch(kept + "/precious");
    ASSERT_EQ(symlink(kept.c_str(), (folder + "/alias").c_str()), 0);

    PathItem item(folder);
    DeleteFolderItem(&item);
    EXPECT_FALSE(Exists(folder));
    EXPECT_TRUE(Exists(kept + "/precious"));
}

TEST_F(TempFileTask, AnItemThatCannotBeDeletedStaysAndSoDoesItsFolder)
{
    const std::string folder = root_ + "/TempFolder";
    mkdir(folder.c_str(), 0700);
    mkdir((folder + "/a").c_str(), 0700);
    Touch(folder + "/a/inside");
    Touch(folder + "/b");
    Touch(folder + "/c");
    PathItem::sUndeletable = folder + "/a/inside";

    PathItem item(folder);
    DeleteFolderItem(&item);
    // The name is static and would outlast this test; it also has to be cleared before the second
    // deletion below can succeed.
    PathItem::sUndeletable.clear();
    EXPECT_TRUE(Exists(folder + "/a/inside"));
    // Every round takes the first child, which is the one that stayed.
    EXPECT_TRUE(Exists(folder + "/b"));
    EXPECT_TRUE(Exists(folder));

    // Once it can go, everything goes.
    DeleteFolderItem(&item);
    EXPECT_FALSE(Exists(folder));
}

} // namespace
