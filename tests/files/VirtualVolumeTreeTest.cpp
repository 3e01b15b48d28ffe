// The folder tree of virtual volumes and the byte store over its files: the
// bytes of headers and folder lists, names, creating, deleting and moving,
// lengths and positions of VFile, and damaged folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "VirtualVolumeTestSupport.h"
#include "files/virtualvolumes/VFSVolume.h"
#include "files/virtualvolumes/VFile.h"
#include "files/virtualvolumes/VHFSVolume.h"

using namespace vvtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kText = 0x54455854;  // 'TEXT'

std::string Text(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

// A new volume in memory for one test. The bytes are declared before the tree, so they exist when
// the store takes its reference to them and are destroyed only after the tree is gone.
struct Tree {
    Tree() : tree(VHFSVolume::Create(new BytesStore(bytes), true)) { root = tree->GetRoot(); }
    // The bytes of a file's data from a position, through the block store.
    Bytes Data(uint32_t id, int64_t at, uint32_t count)
    {
        VFSVolume* store = tree->BlockStore();
        const int16_t file = store->OpenFile(id);
        Bytes data(count);
        store->SetFilePosition(file, at);
        // The count goes in by address and then sizes the result, so a short read gives a shorter
        // vector instead of padding. Long and Double index the result unchecked and need all 4 or
        // 8 bytes to be there.
        store->ReadFileData(file, &count, data.data());
        store->CloseFile(file);
        data.resize(count);
        return data;
    }
    uint32_t Long(uint32_t id, int64_t at) { return Big32(Data(id, at, 4), 0); }
    double Double(uint32_t id, int64_t at) { return BigDouble(Data(id, at, 8), 0); }
    // Gives the names in the order of the folder's list, so comparisons with it test the order as
    // well as the contents.
    std::vector<std::string> Names(const VFileRef& folder)
    {
        std::vector<VFileRef> children;
        tree->GetChildren(folder, children);
        std::vector<std::string> names;
        for (const VFileRef& child : children) names.push_back(Text(child.name));
        return names;
    }
    Bytes bytes;
    std::unique_ptr<VHFSVolume> tree;
    VFileRef root;
};

TEST(VHFSVolume, RootAndAFirstFile)
{
    Tree t;
    EXPECT_EQ(t.root.id, 2u);
    EXPECT_EQ(Text(t.root.name), "/");
    EXPECT_EQ(t.root.type, kVFolderType);
    // A folder's length counts what follows its 256-byte header. An empty folder holds just the
    // 32-bit child count at 256, hence 4.0.
    EXPECT_EQ(t.Double(2, 0), 4.0);
    EXPECT_EQ(t.Long(2, 256), 0u);
    // The name field runs from 32 to 256, right up to the contents. All of it is compared, so
    // leftover bytes behind the name would show.
    EXPECT_EQ(t.Data(2, 32, 224), [] {
        Bytes field(224, 0);
        field[0] = '/';
        return field;
    }());
    // The root has no parent, and the answer is a reference with id 0 and type 0. Refused
    // creations in the next test are recognised by type 0 too.
    EXPECT_EQ(t.tree->GetParent(t.root).id, 0u);
    EXPECT_EQ(t.tree->GetParent(t.root).type, 0u);

    const VFileRef file = t.tree->CreateFile(t.root, string("Notes"), 0x3F3F3F3F);
    EXPECT_EQ(file.id, 3u);
    // The header is not part of the length: a file without contents has 0.0 although its name and
    // parent are already stored.
    EXPECT_EQ(t.Double(3, 0), 0.0);
    EXPECT_EQ(t.Long(3, 8), 0x3F3F3F3Fu);
    EXPECT_EQ(t.Long(3, 12), 2u);
    EXPECT_EQ(t.Double(3, 16), t.Double(3, 24));
    const Bytes name = t.Data(3, 32, 6);
    EXPECT_EQ(name, (Bytes{'N', 'o', 't', 'e', 's', 0}));
    EXPECT_EQ(t.Long(2, 256), 1u);
    EXPECT_EQ(t.Long(2, 260), 3u);
    // The count and one child id take 4 + 4 bytes. The ids start at 260, directly behind the
    // count.
    EXPECT_EQ(t.Double(2, 0), 8.0);
    EXPECT_EQ(t.tree->GetParent(file).id, 2u);
}

TEST(VHFSVolume, NamesAndTypesThatAreRefused)
{
    Tree t;
    const std::string longName(300, 'a');
    const VFileRef made = t.tree->CreateFile(t.root, string(longName.c_str()), kText);
    // The field of 224 bytes leaves 223 for the name and one for the closing zero; the rest of the
    // 300 is dropped without refusing the file.
    EXPECT_EQ(Text(made.name), std::string(223, 'a'));
    EXPECT_EQ(Text(t.tree->FindChild(t.root, string(longName.substr(0, 223).c_str())).name), std::string(223, 'a'));
    // A name cut inside a character keeps whole characters only.
    std::string accents;
    // Each of these characters takes two bytes, 300 in all. A cut at 223 would split the 112th
    // character, so 111 whole ones remain, which is 222 bytes.
    for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";
    const VFileRef cut = t.tree->CreateFile(t.root, string::FromBytes(accents.data(), accents.size(), kEncodingUTF8),
                                            kText);
    EXPECT_EQ(cut.name.Length(), 222);
    EXPECT_EQ(t.tree->CreateFile(t.root, string(""), kText).type, 0u);
    // The folder type is refused here because a folder also needs its child count, which
    // CreateDirectory writes.
    EXPECT_EQ(t.tree->CreateFile(t.root, string("x"), kVFolderType).type, 0u);
    EXPECT_EQ(t.tree->CreateFile(t.root, string("x"), 0).type, 0u);
    EXPECT_EQ(t.tree->CreateFile(made, string("x"), kText).type, 0u);  // not a folder

    const VFileRef folder = t.tree->CreateDirectory(t.root, string("Folder"));
    EXPECT_EQ(folder.type, kVFolderType);
    EXPECT_EQ(t.Double(folder.id, 0), 4.0);
    EXPECT_EQ(t.Names(folder), std::vector<std::string>{});
    VFileRef folderCopy = folder;
    // The type cannot be changed on a folder either, since its contents are a list of ids and not
    // data.
    EXPECT_FALSE(t.tree->SetFileType(folderCopy, kText));
}

TEST(VHFSVolume, DeletingAndUnlinking)
{
    Tree t;
    const VFileRef folder = t.tree->CreateDirectory(t.root, string("F"));
    const VFileRef inner = t.tree->CreateFile(folder, string("inner"), kText);
    const VFileRef a = t.tree->CreateFile(t.root, string("a"), kText);
    const VFileRef b = t.tree->CreateFile(t.root, string("b"), kText);
    // The refusal must leave the list untouched, which the names below confirm. Once inner is
    // deleted, the same call on the folder succeeds.
    EXPECT_FALSE(t.tree->DeleteFile(folder));  // has a child
    EXPECT_FALSE(t.tree->DeleteFile(t.root));
    EXPECT_EQ(t.Names(t.root), (std::vector<std::string>{"F", "a", "b"}));
    // Read before the delete to compare with afterwards. The list shrinks but the length does not,
    // so the number of children has to come from the count at 256 and not from the length.
    const double length = t.Double(2, 0);
    ASSERT_TRUE(t.tree->DeleteFile(a));
    // Taking an id out of the middle keeps the order of the others.
    EXPECT_EQ(t.Names(t.root), (std::vector<std::string>{"F", "b"}));
    EXPECT_EQ(t.Double(2, 0), length);  // the data length stays
    EXPECT_EQ(t.tree->BlockStore()->OpenFile(a.id), -1);  // its blocks are free
    ASSERT_TRUE(t.tree->DeleteFile(inner));
    ASSERT_TRUE(t.tree->DeleteFile(folder));
    EXPECT_EQ(t.Names(t.root), (std::vector<std::string>{"b"}));
    // Unlinking an id the folder does not list changes nothing.
    EXPECT_TRUE(t.tree->UnlinkFile(a, t.root));
    EXPECT_EQ(t.Names(t.root), (std::vector<std::string>{"b"}));
    // The lookup ignores case: "B" finds the file created as "b".
    EXPECT_EQ(t.tree->FindChild(t.root, string("B")).id, b.id);
}

TEST(VHFSVolume, MovesAndRefusedMoves)
{
    Tree t;
    VFileRef top = t.tree->CreateDirectory(t.root, string("top"));
    VFileRef below = t.tree->CreateDirectory(top, string("below"));
    VFileRef file = t.tree->CreateFile(t.root, string("f"), kText);
    // A copy of the whole store, so that a change to any header, list or block by the move below
    // would be noticed.
    const Bytes before = t.bytes;
    EXPECT_TRUE(t.tree->MoveFile(file, t.root));  // already there: nothing written
    EXPECT_EQ(t.bytes, before);
    EXPECT_FALSE(t.tree->MoveFile(top, top));
    // A folder must not move below itself: top and below would then be each other's parents, and
    // neither could be reached from the root.
    EXPECT_FALSE(t.tree->MoveFile(top, below));
    EXPECT_FALSE(t.tree->MoveFile(t.root, below));
    ASSERT_TRUE(t.tree->MoveFile(file, below));
    EXPECT_EQ(t.Names(t.root), (std::vector<std::string>{"top"}));
    EXPECT_EQ(t.Names(below), (std::vector<std::string>{"f"}));
    EXPECT_EQ(t.tree->GetParent(file).id, below.id);
    // The moved folder goes to the end of the new parent's list, behind top, its former parent.
    ASSERT_TRUE(t.tree->MoveFile(below, t.root));
    EXPECT_EQ(t.Names(t.root), (std::vector<std::string>{"top", "below"}));
}

TEST(VHFSVolume, ListsSurviveReopeningAndTheCacheAgreesWithTheDisk)
{
    Bytes bytes;
    {
        // The volume lives only in this block, so it is closed before the same bytes are opened
        // again. What is read below comes from the bytes alone.
        std::unique_ptr<VHFSVolume> tree(VHFSVolume::Create(new BytesStore(bytes), true));
        VFileRef root = tree->GetRoot();
        for (int n = 0; n < 40; ++n) tree->CreateFile(root, string(("f" + std::to_string(n)).c_str()), kText);
        // Deletes f0, f3 and so on up to f39, which is 14 files. The capital F relies on lookups
        // ignoring case. f1, f2 and f5 are not multiples of three and remain for the steps below.
        for (int n = 0; n < 40; n += 3) tree->DeleteFile(tree->FindChild(root, string(("F" + std::to_string(n)).c_str())));
        VFileRef renamed = tree->FindChild(root, string("f1"));
        // Renaming does not require a unique name among the children, and both entries must
        // survive the reopening.
        tree->SetFileName(renamed, string("f2"));  // two children named f2 now
        VFileRef sub = tree->CreateDirectory(root, string("sub"));
        VFileRef moved = tree->FindChild(root, string("f5"));
        tree->MoveFile(moved, sub);
    }
    std::vector<std::string> cached, fresh;
    for (int pass = 0; pass < 2; ++pass) {
        VHFSVolume tree(new BytesStore(bytes), true);
        ASSERT_TRUE(tree.IsValid());
        std::vector<VFileRef> children;
        tree.GetChildren(tree.GetRoot(), children);
        for (const VFileRef& child : children) (pass ? fresh : cached).push_back(Text(child.name));
    }
    EXPECT_EQ(cached, fresh);
    // 40 files less the 14 deleted and less f5, which went into sub, plus sub itself: 26. The
    // rename changes no count.
    EXPECT_EQ(cached.size(), 40u - 14u - 1u + 1u);
    EXPECT_EQ(std::count(cached.begin(), cached.end(), "f2"), 2);
}

TEST(VHFSVolume, DamagedFoldersAndParentCycles)
{
    Tree t;
    VFileRef a = t.tree->CreateDirectory(t.root, string("a"));
    VFileRef b = t.tree->CreateDirectory(a, string("b"));
    t.tree->CreateFile(t.root, string("x"), kText);
    // The volume is closed before its bytes are patched, so no open tree is working on them
    // meanwhile.
    t.tree.reset();
    // Writes one 32-bit value through the block store, below the folder tree, and so can store
    // what the tree's own calls would refuse. The position counts from the start of the header.
    auto patch = [&](uint32_t id, int64_t at, uint32_t value) {
        VFSVolume store(new BytesStore(t.bytes), true);
        const int16_t file = store.OpenFile(id);
        store.SetFilePosition(file, at);
        store.WriteFileLong(file, value);
        store.CloseFile(file);
    };
    patch(2, 256, 1000000);  // a child count far beyond the root's contents
    // Offset 12 of the header holds the parent id. The root still lists a, but a now names b as
    // its parent, so the two disagree.
    patch(a.id, 12, b.id);   // a's parent is b, b's parent is a
    VHFSVolume tree(new BytesStore(t.bytes), true);
    ASSERT_TRUE(tree.IsValid());
    std::vector<VFileRef> children;
    EXPECT_TRUE(tree.GetChildren(tree.GetRoot(), children));
    // Only the ids within the root's contents; the folder that claims
    // another parent is left out of the root's list.
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(Text(children[0].name), "x");
    // With a count that does not fit the contents, unlinking fails instead of rewriting the list.
    // In a sound folder, unlinking an id that is not listed returns true.
    EXPECT_FALSE(tree.UnlinkFile(children[0], tree.GetRoot()));
    // The walk up the circular parents of b, which looks for the item among
    // them, ends.
    VFileRef x = children[0], bRef = b;
    bRef.type = kVFolderType;
    EXPECT_FALSE(tree.MoveFile(x, bRef));  // the damaged root cannot give it up
}

TEST(VFile, LengthsPositionsAndClose)
{
    Tree t;
    VFileRef ref = t.tree->CreateFile(t.root, string("ten"), kText);
    {
        // This first handle is gone before the file is opened again, so the length of 10 checked
        // below was read back from the volume.
        std::unique_ptr<VFile> file(t.tree->OpenFile(ref));
        ASSERT_TRUE(file->WriteData("0123456789", 10));
    }
    std::unique_ptr<VFile> file(t.tree->OpenFile(ref));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetLength(), 10u);
    char buffer[20];
    uint32_t got = 0;
    // Asking for more than is left is no error: 20 bytes are requested, 10 arrive and the call
    // returns true. At the end the count is 0, so callers should look at the count.
    EXPECT_TRUE(file->ReadData(buffer, 20, &got));
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(file->GetPosition(), 10u);
    file->ReadData(buffer, 20, &got);
    EXPECT_EQ(got, 0u);
    EXPECT_TRUE(file->IsEOF());
    // One block of 1024 bytes: 992 data bytes, 736 behind the header.
    EXPECT_TRUE(file->SeekFromStart(736));
    // The limit for seeking is the room already allocated, 992 - 256 = 736, and not the length of
    // 10. One byte further is refused.
    EXPECT_FALSE(file->SeekFromStart(737));
    ASSERT_TRUE(file->SeekFromStart(500));
    // Writing at 500 moves the end to 500 + 4, although nothing was written between 10 and 500.
    ASSERT_TRUE(file->WriteData("abcd", 4));
    EXPECT_EQ(file->GetLength(), 504u);
    // A flush between two writes: the second follows the first.
    file->FlushToDisk();
    ASSERT_TRUE(file->WriteData("ef", 2));
    // Shortening changes the recorded length and leaves the data in place. The block store still
    // finds all six bytes at 256 + 500, the position behind the header.
    file->SetLength(3);
    EXPECT_TRUE(file->Close());
    // Closing works once; from then on a second Close and a read both report failure.
    EXPECT_FALSE(file->Close());
    EXPECT_EQ(t.Double(ref.id, 0), 3.0);
    EXPECT_EQ(t.Data(ref.id, 256 + 500, 6), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(t.tree->GetFileInfo(ref).dataLength, 3.0);
    char after[4];
    EXPECT_FALSE(file->ReadData(after, 4, &got));
}

TEST(VFile, ContentsStayBelowTwoGigabytes)
{
    Tree t;
    VFileRef ref = t.tree->CreateFile(t.root, string("big"), kText);
    std::unique_ptr<VFile> file(t.tree->OpenFile(ref));
    // 2 to the power of 31 is one more than the largest length, 0x7FFFFFFF, which is accepted
    // below. The cast makes the shift 64 bits wide.
    EXPECT_FALSE(file->SeekFromStart(uint64_t(1) << 31));
    file->SetLength(0x7FFFFFFF);
    EXPECT_EQ(file->GetLength(), 0x7FFFFFFFu);
}

} // namespace
