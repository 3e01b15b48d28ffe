// Virtual volumes through the FolderItem entry points, as compiled code
// uses them: making and reopening volumes on disk, items and streams inside
// them, a volume inside a volume, copies in and out, and the lifetime of the
// volume object behind its items.
#include <ombrix/streams.h>

#include <memory>

#include "FolderItemTestSupport.h"
#include "files/virtualvolumes/FolderItemImpVirtual.h"
#include "files/virtualvolumes/VirtualVolumeObject.h"

using namespace fitest;

namespace {

// A string for one call: the call borrows its storage, the temporary keeps it.
string Str(const std::string& text) { return string::Adopt(Text(text)); }

// The item answered need not exist yet: tests make one for a free name and then create a file or
// folder through it. The Str temporary lives until the full expression ends, so the borrowed
// storage outlasts the call.
Owned Child(RuntimeObject* item, const std::string& name) { return Owned(FolderChild(item, Str(name).Storage())); }
Owned Root(RuntimeObject* volume) { return Owned(VirtVolRootGetter(volume, 0)); }
std::string Name(RuntimeObject* item) { return Take(fileNameGetter(item, 0)); }

// Creates the file, so the item must not exist yet; creating over an existing one answers null.
// The ASSERT leaves just this helper, and the calling test runs on after a failure.
void WriteText(RuntimeObject* item, const std::string& text)
{
    Owned stream(FolderItemCreateBinaryFile(item, Str("").Storage()));
    ASSERT_TRUE(stream.get());
    BinaryStreamWrite(stream, Str(text).Storage());
    BinaryStreamClose(stream);
}

std::string ReadText(RuntimeObject* item)
{
    Owned stream(FolderItemOpenBinaryFile(item, false));
    if (!stream.get()) return "<none>";
    return Take(BinaryStreamRead(stream, 1 << 20, nullptr));
}

// The names in a folder item, in list order.
std::vector<std::string> Names(RuntimeObject* folder)
{
    std::vector<std::string> names;
    const int32_t count = folderCountGetter(folder, 0);
    // FolderItemItem counts from 1, so the loop runs from 1 through count inclusive.
    for (int32_t n = 1; n <= count; ++n) names.push_back(Name(Owned(FolderItemItem(folder, n))));
    return names;
}

// Walks the class's linked list of rows; null when no row has the name, which callers assert
// before using the row.
const ObjectMethod* MethodNamed(ObjectDefinition* cls, const char* name)
{
    for (const ObjectMethod* m = cls->methods; m; m = m->next)
        if (m->name == name) return m;
    return nullptr;
}

const InstanceVariable* PropertyNamed(ObjectDefinition* cls, const char* name)
{
    for (const InstanceVariable* p = cls->properties; p; p = p->next)
        if (p->name == name) return p;
    return nullptr;
}

TEST(VirtualVolume, ClassRows)
{
    SetUpFolderItemTests();
    ObjectDefinition* volume = VirtualVolumeClass();
    EXPECT_EQ(std::string(volume->className.CString()), "VirtualVolume");
    const InstanceVariable* rootRow = PropertyNamed(volume, "Root");
    ASSERT_TRUE(rootRow);
    EXPECT_EQ(rootRow->type, FolderItemClass());
    EXPECT_EQ(std::string(rootRow->getterLinkName), "VirtVolRootGetter");
    // A null setter makes the property read-only.
    EXPECT_EQ(rootRow->setter, nullptr);
    ASSERT_TRUE(MethodNamed(volume, "Flush"));
    for (const char* name : {"CreateVirtualVolume", "OpenAsVirtualVolume"}) {
        const ObjectMethod* row = MethodNamed(FolderItemClass(), name);
        ASSERT_TRUE(row) << name;
        EXPECT_EQ(row->row.returnType, volume) << name;
    }
    const InstanceVariable* property = PropertyNamed(FolderItemClass(), "VirtualVolume");
    ASSERT_TRUE(property);
    EXPECT_EQ(property->type, volume);
}

TEST(VirtualVolume, ANewVolumeAndItsRoot)
{
    SetUpFolderItemTests();
    TestFolder folder;
    Owned file = ItemAt(folder / "new.vol");
    Owned volume(FolderItemCreateVirtualVolume(file));
    ASSERT_TRUE(volume.get());
    Owned root = Root(volume);
    EXPECT_EQ(Name(root), "/");
    EXPECT_EQ(Take(folderAbsolutePathGetter(root, 0)), "/");
    EXPECT_TRUE(fileDirectoryGetter(root, 0));
    EXPECT_TRUE(fileExistsGetter(root, 0));
    EXPECT_EQ(folderCountGetter(root, 0), 0);
    EXPECT_EQ(fileDirIDGetter(root, 0), 2);
    // The root ends the chain of parents: its parent is null, not the folder on disk that holds
    // the volume's file.
    EXPECT_EQ(Owned(folderParentGetter(root, 0)).get(), nullptr);
    // Compares object identity: an item answers the very volume object it came from, not a second
    // one over the same file.
    EXPECT_EQ(Owned(folderVirtVolGetter(root, 0)).get(), volume.get());
    EXPECT_EQ(Owned(folderVirtVolGetter(file, 0)).get(), nullptr);  // an ordinary item
}

TEST(VirtualVolume, RefusedAndForeignFiles)
{
    SetUpFolderItemTests();
    TestFolder folder;
    WriteFile(folder / "plain.txt", "just text\n");
    // Opening must refuse a file that is no volume and also leave its bytes as they were, which
    // the next line checks.
    EXPECT_EQ(Owned(FolderItemOpenAsVirtualVolume(ItemAt(folder / "plain.txt"))).get(), nullptr);
    EXPECT_EQ(ReadFile(folder / "plain.txt"), "just text\n");
    EXPECT_EQ(Owned(FolderItemOpenAsVirtualVolume(ItemAt(folder / "missing.vol"))).get(), nullptr);

    WriteFile(folder / "locked.vol", "");
    Owned locked = ItemAt(folder / "locked.vol");
    // With the lock on, making a volume over the existing empty file must answer null. The lock
    // comes off again at the end, so no locked file is left behind by the test.
    fileLockedSetter(locked, 0, true);
    EXPECT_EQ(Owned(FolderItemCreateVirtualVolume(locked)).get(), nullptr);
    fileLockedSetter(locked, 0, false);
}

TEST(VirtualVolume, ATreeSurvivesReopening)
{
    SetUpFolderItemTests();
    TestFolder folder;
    // Declared outside the block because the date has to outlast the first volume and be compared
    // after reopening.
    double created = 0;
    {
        // Every item, stream and volume reference of this block ends with it. The second half
        // therefore reads what reached the disk, with no explicit flush having been asked for.
        Owned volume(FolderItemCreateVirtualVolume(ItemAt(folder / "tree.vol")));
        Owned root = Root(volume);
        Owned docs = Child(root, "Docs");
        FolderItemCreateAsFolder(docs);
        Owned deeper = Child(docs, "Deeper");
        FolderItemCreateAsFolder(deeper);
        WriteText(Child(docs, "a.txt"), "alpha");
        WriteText(Child(deeper, "b.bin"), std::string(5000, 'b'));
        Owned c = Child(root, "c");
        Owned out(FolderItemCreateTextFile(c));
        TextOutputStreamWriteLine(out, Str("a line").Storage());
        TextOutputStreamClose(out);
        created = Imp(c)->GetCreationDate();
        // The root's own path is "/", and each level below adds a slash and its name, so paths
        // inside a volume begin with two slashes.
        EXPECT_EQ(Take(folderAbsolutePathGetter(Child(deeper, "b.bin"), 0)), "//Docs/Deeper/b.bin");
    }
    Owned volume(FolderItemOpenAsVirtualVolume(ItemAt(folder / "tree.vol")));
    ASSERT_TRUE(volume.get());
    Owned root = Root(volume);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Docs", "c"}));
    Owned docs = Child(root, "DOCS");  // any letter case
    EXPECT_TRUE(fileDirectoryGetter(docs, 0));
    // List order is the order of making: "Deeper" was created before "a.txt".
    EXPECT_EQ(Names(docs), (std::vector<std::string>{"Deeper", "a.txt"}));
    EXPECT_EQ(ReadText(Child(docs, "a.txt")), "alpha");
    EXPECT_EQ(ReadText(Child(Child(docs, "Deeper"), "b.bin")), std::string(5000, 'b'));
    EXPECT_EQ(fileLengthGetter(Child(Child(docs, "Deeper"), "b.bin"), 0), 5000u);
    Owned c = Child(root, "c");
    EXPECT_EQ(Imp(c)->GetCreationDate(), created);
    EXPECT_EQ(Imp(c)->GetFourCharType(), 0x3F3F3F3Fu);
    Owned in(FolderItemOpenAsTextFile(c));
    // WriteLine ends the text with a line ending; taking the first 6 characters compares "a line"
    // without depending on which ending it is.
    EXPECT_EQ(Take(TextInputStreamReadAll(in, nullptr)).substr(0, 6), "a line");
}

TEST(VirtualVolume, ItemsByNameIndexAndAcrossRenames)
{
    SetUpFolderItemTests();
    TestFolder folder;
    Owned volume(FolderItemCreateVirtualVolume(ItemAt(folder / "names.vol")));
    Owned root = Root(volume);
    // The same item is used before and after the file is made: its exists answer follows the
    // volume and is not fixed when the item is fetched.
    Owned a = Child(root, "a");
    EXPECT_FALSE(fileExistsGetter(a, 0));
    WriteText(a, "first");
    EXPECT_TRUE(fileExistsGetter(a, 0));
    EXPECT_EQ(FolderItemCreateBinaryFile(a, Str("").Storage()), nullptr);  // exists already
    EXPECT_EQ(FolderChild(a, Str("x").Storage()), nullptr);                // a plain file has no children
    WriteText(Child(root, "b"), "second");
    // Two children exist, so index 3 lies past the end and answers null; index 2 is the last, as
    // counting starts at 1.
    EXPECT_EQ(Owned(FolderItemTrueItem(root, 3)).get(), nullptr);
    EXPECT_EQ(Name(Owned(FolderItemTrueItem(root, 2))), "b");

    // A rename to a sibling's name is allowed; the first in list order wins.
    fileNameSetter(Child(root, "b"), 0, Str("A").Storage());
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "A"}));
    // The lookup ignores letter case, so "a" now matches both files. Reading "first" shows that
    // the earlier entry was taken; the renamed one holds "second".
    EXPECT_EQ(ReadText(Child(root, "a")), "first");

    // Dates: a folder's cannot be set, a file's modification date alone.
    Owned sub = Child(root, "sub");
    FolderItemCreateAsFolder(sub);
    EXPECT_FALSE(Imp(sub)->SetModificationDate(1000.0));
    // Read before the modification date is set, to show that setting one date leaves the other
    // alone.
    const double created = Imp(a)->GetCreationDate();
    EXPECT_TRUE(Imp(a)->SetModificationDate(1000.0));
    EXPECT_EQ(Imp(a)->GetModificationDate(), 1000.0);
    EXPECT_EQ(Imp(a)->GetCreationDate(), created);
}

TEST(VirtualVolume, MovesInsideTheVolume)
{
    SetUpFolderItemTests();
    TestFolder folder;
    Owned volume(FolderItemCreateVirtualVolume(ItemAt(folder / "moves.vol")));
    Owned root = Root(volume);
    Owned sub = Child(root, "sub");
    FolderItemCreateAsFolder(sub);
    WriteText(Child(root, "new"), "new bytes");
    WriteText(Child(sub, "old"), "old bytes");
    // Onto an existing file: it is replaced, and the source takes its name.
    FolderItemMoveFileTo(Child(root, "new"), Child(sub, "old"));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"sub"}));
    EXPECT_EQ(Names(sub), (std::vector<std::string>{"old"}));
    EXPECT_EQ(ReadText(Child(sub, "old")), "new bytes");
    // Into a folder, keeping the name; a folder into itself is refused.
    FolderItemMoveFileTo(Child(sub, "old"), root);
    // A moved item goes to the end of its new folder's list, after "sub".
    EXPECT_EQ(Names(root), (std::vector<std::string>{"sub", "old"}));
    // No answer is checked here; that sub stays usable and in place shows in the lines below,
    // which create a folder in it and read its path.
    FolderItemMoveFileTo(sub, sub);
    Owned inner = Child(sub, "inner");
    FolderItemCreateAsFolder(inner);
    // Moving a folder below its own child would cut both off from the root. The call goes through
    // Imp for its bool answer, and the path afterwards must be unchanged.
    EXPECT_FALSE(Imp(sub)->MoveFileTo(Imp(inner)));
    EXPECT_EQ(Take(folderAbsolutePathGetter(inner, 0)), "//sub/inner");
}

TEST(VirtualVolume, CopiesInAndOut)
{
    SetUpFolderItemTests();
    TestFolder folder;
    WriteFile(folder / "outside.txt", "from the disk");
    Owned volume(FolderItemCreateVirtualVolume(ItemAt(folder / "copies.vol")));
    Owned root = Root(volume);
    // The target is a folder, so the copy keeps the source's name inside it. The copy out below
    // does the same with a folder on disk.
    FolderItemCopyFileTo(ItemAt(folder / "outside.txt"), root);
    EXPECT_EQ(ReadText(Child(root, "outside.txt")), "from the disk");
    WriteText(Child(root, "inside"), std::string(3000, 'i'));
    FolderItemCopyFileTo(Child(root, "inside"), ItemAt(folder.Path()));
    EXPECT_EQ(ReadFile(folder / "inside"), std::string(3000, 'i'));
    // A move out copies, then deletes the source.
    FolderItemMoveFileTo(Child(root, "inside"), ItemAt(folder / "moved"));
    EXPECT_EQ(ReadFile(folder / "moved"), std::string(3000, 'i'));
    EXPECT_FALSE(fileExistsGetter(Child(root, "inside"), 0));
}

TEST(VirtualVolume, TheRootKeepsTheVolumeOpen)
{
    SetUpFolderItemTests();
    TestFolder folder;
    {
        // Declared outside the inner block so that it outlives the volume reference, which goes at
        // the end of that block.
        Owned root;
        {
            Owned volume(FolderItemCreateVirtualVolume(ItemAt(folder / "kept.vol")));
            root = Root(volume);
        }
        // The object is only held by the item now; the volume still works.
        WriteText(Child(root, "late"), "written after the object went");
        // The item for "late" is a temporary that goes at the end of this statement. Once root is
        // cleared below, the stream is the last local holding the volume.
        Owned stream(FolderItemOpenBinaryFile(Child(root, "late"), false));
        root = Owned();
        // The stream alone still holds it.
        EXPECT_EQ(Take(BinaryStreamRead(stream, 100, nullptr)), "written after the object went");
    }
    // The block above has released the stream too, so this opening finds the late write on disk.
    Owned volume(FolderItemOpenAsVirtualVolume(ItemAt(folder / "kept.vol")));
    ASSERT_TRUE(volume.get());
    EXPECT_EQ(ReadText(Child(Root(volume), "late")), "written after the object went");
}

TEST(VirtualVolume, AVolumeInsideAVolume)
{
    SetUpFolderItemTests();
    TestFolder folder;
    {
        Owned outer(FolderItemCreateVirtualVolume(ItemAt(folder / "outer.vol")));
        // The inner volume's file is an item of the outer one, so its blocks are stored as that
        // file's bytes.
        Owned inner(FolderItemCreateVirtualVolume(Child(Root(outer), "inner.vol")));
        ASSERT_TRUE(inner.get());
        WriteText(Child(Root(inner), "deep"), "two levels down");
        // Flushes the inner volume while the outer one is still open beneath it. At the end of the
        // block the locals go in reverse order, the inner reference before the outer.
        VirtVolFlush(inner);
    }
    Owned outer(FolderItemOpenAsVirtualVolume(ItemAt(folder / "outer.vol")));
    ASSERT_TRUE(outer.get());
    // The volumes are opened from the outside in, since the inner file can be reached only through
    // the outer root.
    Owned inner(FolderItemOpenAsVirtualVolume(Child(Root(outer), "inner.vol")));
    ASSERT_TRUE(inner.get());
    EXPECT_EQ(ReadText(Child(Root(inner), "deep")), "two levels down");
}

} // namespace
