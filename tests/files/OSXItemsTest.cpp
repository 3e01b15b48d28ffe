// The Mac OS X path items: the POSIX path item with FSRefs beside it, over
// real folders in the test sandbox.
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>

#include <ombrix/files.h>

#include "FolderItemTestSupport.h"
#include "files/posix/FolderItemImpOSX.h"
#include "platform/carbon/Volumes.h"

using namespace fitest;
namespace carbon = platform::carbon;

namespace {

using Item = std::unique_ptr<FolderItemImp>;
string Str(const std::string& s) { return string::FromBytes(s.data(), s.size(), kEncodingUTF8); }
std::unique_ptr<FolderItemImpOSX> At(const std::string& path)
{
    // The null pointer means that the caller isn't told whether the parent folder is missing. Each
    // call builds a fresh item, which starts without anything an earlier item may remember.
    return std::unique_ptr<FolderItemImpOSX>(new FolderItemImpOSX(Str(path), nullptr));
}
// Takes ownership of the raw pointer and deletes the item, so pass it what GetParent or
// GetChildByIndex has just returned, never the get() of a smart pointer. A null item gives
// "<nil>".
std::string PosixOf(FolderItemImp* item)
{
    Item owned(item);
    return owned ? Bytes(owned->GetPOSIXPath()) : "<nil>";
}
// Packs four characters with the first in the top byte: "TEXT" gives 0x54455854. The casts to
// uint8_t keep a character above 0x7F from spreading its sign over the higher bytes, and char[5]
// admits just four characters and the closing zero.
constexpr uint32_t Code(const char (&t)[5])
{
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
}

} // namespace

TEST(OSXItems, PathsRefsAndTheColonForm)
{
    SetUpFolderItemTests();
    TestFolder folder;
    mkdir((folder / "dir").c_str(), 0700);
    WriteFile(folder / "dir/f", "x");
    auto dir = At(folder / "dir");
    EXPECT_EQ(Bytes(dir->GetPOSIXPath()), folder / "dir");  // no '/' added
    carbon::FSRef ref;
    EXPECT_TRUE(dir->GetFSRef(&ref));
    EXPECT_EQ(ref.path, folder / "dir");
    const std::string colon = Bytes(dir->GetAbsolutePath());
    // rfind with start 0 can match at the front only, so this asks whether the colon path begins
    // with the volume's name.
    EXPECT_EQ(colon.rfind(carbon::VolumeOfPath(folder.Path()).name, 0), 0u) << colon;
    EXPECT_EQ(colon.substr(colon.size() - 4), ":dir");
    // An item that does not exist keeps an empty FSRef and its folder's.
    bool parentMissing = true;
    FolderItemImpOSX later(Str(folder / "dir/later"), &parentMissing);
    EXPECT_FALSE(parentMissing);
    // ref still holds dir from above; the empty path shows that GetFSRef overwrites it for a
    // missing item too.
    later.GetFSRef(&ref);
    EXPECT_TRUE(ref.path.empty());
    FolderItemImpOSX orphan(Str(folder / "none/later"), &parentMissing);
    EXPECT_TRUE(parentMissing);
    // Clone is a plain path item with the same path.
    Item clone(dir->Clone());
    EXPECT_EQ(dynamic_cast<FolderItemImpOSX*>(clone.get()), nullptr);
    EXPECT_EQ(Bytes(clone->GetPOSIXPath()), folder / "dir");
    // Relative paths count from the program's folder.
    EXPECT_EQ(Bytes(At("")->GetPOSIXPath()), Bytes(FolderItemImpOSX::GetPathToApplication(false)));
    // The parent's path keeps the '/' the name was cut at.
    EXPECT_EQ(PosixOf(At(folder / "dir/f")->GetParent()), folder / "dir/");
    EXPECT_EQ(At("/")->GetParent(), nullptr);
}

TEST(OSXItems, TypeCreatorAndLock)
{
    SetUpFolderItemTests();
    TestFolder folder;
    WriteFile(folder / "doc", "x");
    auto doc = At(folder / "doc");
    EXPECT_TRUE(doc->SetFourCharType(Code("TEXT")));
    EXPECT_TRUE(doc->SetFourCharCreator(Code("ttxt")));
    // Read back through new items, so the codes must have been stored with the file and not just
    // kept in doc.
    EXPECT_EQ(At(folder / "doc")->GetFourCharType(), Code("TEXT"));
    EXPECT_EQ(At(folder / "doc")->GetFourCharCreator(), Code("ttxt"));
    EXPECT_FALSE(doc->GetLocked());
    EXPECT_TRUE(doc->SetLocked(true));
    EXPECT_TRUE(doc->GetLocked());
    // 0222 covers the write bits of owner, group and others; locking clears all three.
    EXPECT_EQ(ModeOf(folder / "doc") & 0222, 0u);
    EXPECT_TRUE(doc->SetLocked(false));
    EXPECT_FALSE(doc->GetLocked());
    auto missing = At(folder / "missing");
    EXPECT_EQ(missing->GetFourCharType(), kUnknownFourCharCode);
    EXPECT_FALSE(missing->SetFourCharType(Code("TEXT")));
    EXPECT_FALSE(missing->GetLocked());
    EXPECT_FALSE(missing->SetLocked(true));
}

TEST(OSXItems, TheChildWalkRestartsWhereItMust)
{
    SetUpFolderItemTests();
    TestFolder folder;
    for (const char* name : {"a", "b", "c", "d"}) WriteFile(folder / name, name);
    auto item = At(folder.Path());
    ASSERT_EQ(item->GetChildCount(), 4);
    std::vector<std::string> ascending;
    // The order of this first walk becomes the reference for the jumps below. The set comparison
    // further down needs no particular order, and a child given twice would leave the set one name
    // short.
    for (long i = 0; i < 4; ++i) ascending.push_back(PosixOf(item->GetChildByIndex(i, 0)));
    EXPECT_EQ(item->GetChildByIndex(4, 0), nullptr);
    // Backwards, skipping, and again from 0: the same children.
    EXPECT_EQ(PosixOf(item->GetChildByIndex(3, 0)), ascending[3]);
    EXPECT_EQ(PosixOf(item->GetChildByIndex(1, 0)), ascending[1]);
    EXPECT_EQ(PosixOf(item->GetChildByIndex(0, 0)), ascending[0]);
    EXPECT_EQ(PosixOf(item->GetChildByIndex(2, 0)), ascending[2]);
    EXPECT_EQ(item->GetChildByIndex(-1, 0), nullptr);
    EXPECT_EQ(std::set<std::string>(ascending.begin(), ascending.end()),
              (std::set<std::string>{folder / "a", folder / "b", folder / "c", folder / "d"}));
    Item child(item->GetChildByIndex(0, 0));
    EXPECT_NE(dynamic_cast<FolderItemImpOSX*>(child.get()), nullptr);
    EXPECT_EQ(At(folder / "a")->GetChildCount(), 0);
    EXPECT_EQ(PosixOf(At(folder.Path())->GetChildByName(Str("b"), 0)), folder / "b");
    // ".." isn't refused: it leads to the parent, whose path keeps its '/'. For a folder /x/y the
    // expected text is "/x/".
    EXPECT_EQ(PosixOf(At(folder.Path())->GetChildByName(Str(".."), 0)),
              folder.Path().substr(0, folder.Path().rfind('/') + 1));
    // The link's target is the bare name a, so it has to be resolved against the link's folder and
    // not the current one.
    ASSERT_EQ(symlink("a", (folder / "link").c_str()), 0);
    EXPECT_EQ(PosixOf(At(folder / "link")->ResolveAlias(64)), folder / "a");
}

TEST(OSXItems, CreateCopyAndMoveThroughTheFileManager)
{
    SetUpFolderItemTests();
    TestFolder folder;
    auto file = At(folder / "made");
    {
        // The store must be destroyed before the file is read; the inner scope does that and so
        // finishes the write.
        std::unique_ptr<RandomAccessMechanism> store(file->CreateFile(Str("text")));
        ASSERT_TRUE(store) << file->LastError();
        store->WriteData("new", 3);
    }
    EXPECT_EQ(ReadFile(folder / "made"), "new");
    EXPECT_EQ(At(folder / "made")->GetFourCharType(), Code("TEXT"));
    // Again over the existing file: a safe save, the old content whole
    // until the new store is done.
    {
        auto again = At(folder / "made");
        std::unique_ptr<RandomAccessMechanism> store(again->CreateFile(Str("text")));
        ASSERT_TRUE(store) << again->LastError();
        EXPECT_EQ(ReadFile(folder / "made"), "new");
        store->WriteData("newer", 5);
    }
    EXPECT_EQ(ReadFile(folder / "made"), "newer");

    mkdir((folder / "into").c_str(), 0700);
    auto made = At(folder / "made");
    // A target that is an existing folder receives the copy under the source's name, as into/made;
    // a target that doesn't exist yet names the copy itself.
    ASSERT_TRUE(made->CopyFileTo(At(folder / "into").get())) << made->LastError();
    EXPECT_EQ(ReadFile(folder / "into/made"), "newer");
    ASSERT_TRUE(made->CopyFileTo(At(folder / "renamed copy").get())) << made->LastError();
    EXPECT_EQ(ReadFile(folder / "renamed copy"), "newer");
    // The File Manager never copies over an existing item.
    EXPECT_FALSE(made->CopyFileTo(At(folder / "renamed copy").get()));
    EXPECT_EQ(made->LastError(), carbon::dupFNErr);
    ASSERT_TRUE(made->MoveFileTo(At(folder / "moved").get()));
    EXPECT_FALSE(Exists(folder / "made"));
    EXPECT_EQ(ReadFile(folder / "moved"), "newer");
    // Moving leaves the item's path as it was, so made now names a file that is gone; the copies
    // from it have to come before the move.
    EXPECT_EQ(Bytes(made->GetPOSIXPath()), folder / "made");
    EXPECT_FALSE(At(folder / "nothing")->CopyFileTo(At(folder / "into").get()));
    EXPECT_FALSE(made->CopyFileTo(nullptr));
}

TEST(OSXItems, SpecialFolders)
{
    SetUpFolderItemTests();
    auto any = At("/");
    EXPECT_EQ(PosixOf(any->GetSpecialFolder(1034)), "/etc");
    const std::string home = std::getenv("HOME");
    Item desktop(any->GetSpecialFolder(1009));
    ASSERT_TRUE(desktop);
    EXPECT_NE(dynamic_cast<FolderItemImpOSX*>(desktop.get()), nullptr);
    EXPECT_TRUE(desktop->Exists());
    EXPECT_EQ(Bytes(desktop->GetPOSIXPath()).rfind(home, 0), 0u);
    // An id that yields no folder gives null, so a result has to be tested before use, as desktop
    // is above and as PosixOf does by itself.
    EXPECT_EQ(any->GetSpecialFolder(1014), nullptr);
    EXPECT_EQ(any->GetSpecialFolder(999), nullptr);
    EXPECT_EQ(any->GetSpecialFolder(1048), nullptr);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(PosixOf(any->GetSpecialFolder(1047)), cwd);
}
