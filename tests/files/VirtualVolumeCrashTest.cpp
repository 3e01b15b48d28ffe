// Crash consistency of virtual volumes: a flushed volume whose host file is
// cut short (at every block boundary, and inside blocks) opens as invalid or
// can be walked completely without a crash or a loop, and every file whose
// blocks and whose folders' blocks all lie before the cut reads back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "VirtualVolumeTestSupport.h"
#include "files/virtualvolumes/VFSVolume.h"
#include "files/virtualvolumes/VFile.h"
#include "files/virtualvolumes/VHFSVolume.h"

using namespace vvtest;

namespace {

using Bytes = std::vector<uint8_t>;

struct Made {
    uint32_t id;
    std::vector<uint32_t> folders;  // the folders that hold it, up to the root
    Bytes contents;
};

// A volume with files of several sizes in nested folders, flushed.
Bytes MakeVolume(std::vector<Made>& files)
{
    Bytes bytes;
    std::unique_ptr<VHFSVolume> tree(VHFSVolume::Create(new BytesStore(bytes), true));
    const VFileRef root = tree->GetRoot();
    const VFileRef a = tree->CreateDirectory(root, string("a"));
    const VFileRef b = tree->CreateDirectory(a, string("b"));
    const VFileRef c = tree->CreateDirectory(root, string("c"));
    const std::pair<VFileRef, std::vector<uint32_t>> places[] = {
        {root, {2}}, {a, {a.id, 2}}, {b, {b.id, a.id, 2}}, {c, {c.id, 2}}};
    const size_t sizes[] = {0, 1, 700, 736, 737, 2000, 5000};
    int n = 0;
    for (size_t size : sizes)
        for (const auto& [folder, chain] : places) {
            const VFileRef ref = tree->CreateFile(folder, string(("f" + std::to_string(n++)).c_str()), 0x54455854);
            Bytes contents(size);
            for (size_t i = 0; i < size; ++i) contents[i] = uint8_t(i * 7 + size);
            std::unique_ptr<VFile> file(tree->OpenFile(ref));
            file->WriteData(contents.data(), uint32_t(size));
            file->Close();
            files.push_back({ref.id, chain, contents});
        }
    // One deleted file leaves free blocks behind.
    const VFileRef gone = tree->FindChild(c, string("f23"));
    EXPECT_TRUE(tree->DeleteFile(gone));
    files.erase(std::remove_if(files.begin(), files.end(), [&](const Made& m) { return m.id == gone.id; }),
                files.end());
    tree->FlushToDisk();
    return bytes;
}

// Every block's start, length and owner, walking the tiled blocks.
struct Block {
    size_t start, length;
    uint32_t owner;
};
std::vector<Block> Blocks(const Bytes& bytes)
{
    std::vector<Block> blocks;
    for (size_t start = 8; start + 32 <= bytes.size();) {
        const size_t length = size_t(BigDouble(bytes, start + 12));
        blocks.push_back({start, length, Big32(bytes, start + 4)});
        start += length;
    }
    return blocks;
}

// Lists every folder and reads every file; the contents read by file id.
std::map<uint32_t, Bytes> Walk(VHFSVolume& tree)
{
    std::map<uint32_t, Bytes> read;
    std::function<void(const VFileRef&, int)> walk = [&](const VFileRef& folder, int depth) {
        std::vector<VFileRef> children;
        tree.GetChildren(folder, children);
        ASSERT_LT(depth, 10);
        for (const VFileRef& child : children) {
            if (child.type == kVFolderType) {
                walk(child, depth + 1);
                continue;
            }
            std::unique_ptr<VFile> file(tree.OpenFile(child));
            if (!file) continue;
            Bytes contents(size_t(file->GetLength()));
            uint32_t got = 0;
            if (!contents.empty()) file->ReadData(contents.data(), uint32_t(contents.size()), &got);
            contents.resize(got);
            read[child.id] = contents;
        }
    };
    walk(tree.GetRoot(), 0);
    return read;
}

TEST(VirtualVolumeCrash, CopiesCutAnywhereOpenOrRefuseAndKeepWhatLiesBefore)
{
    std::vector<Made> files;
    const Bytes whole = MakeVolume(files);
    const std::vector<Block> blocks = Blocks(whole);
    ASSERT_GT(blocks.size(), 20u);
    std::map<uint32_t, size_t> endOf;  // the end of each file's last-lying block
    for (const Block& block : blocks)
        endOf[block.owner] = std::max(endOf[block.owner], block.start + block.length);

    std::vector<size_t> cuts = {0, 4, 8, 20, 36, 47};
    for (const Block& block : blocks)
        for (size_t offset : {size_t(0), size_t(5), size_t(30), block.length - 2}) cuts.push_back(block.start + offset);
    cuts.push_back(whole.size());
    int opened = 0, checked = 0;
    for (size_t cut : cuts) {
        Bytes copy(whole.begin(), whole.begin() + long(std::min(cut, whole.size())));
        VHFSVolume tree(new BytesStore(copy), true);
        if (!tree.IsValid()) continue;
        ++opened;
        const std::map<uint32_t, Bytes> read = Walk(tree);
        for (const Made& file : files) {
            bool before = endOf[file.id] <= cut;
            for (uint32_t folder : file.folders) before = before && endOf[folder] <= cut;
            if (!before) continue;
            ++checked;
            auto found = read.find(file.id);
            ASSERT_NE(found, read.end()) << "file " << file.id << " cut at " << cut;
            EXPECT_EQ(found->second, file.contents) << "file " << file.id << " cut at " << cut;
        }
        // The volume takes new work after the cut too.
        VFileRef made = tree.CreateFile(tree.GetRoot(), string("after"), 0x54455854);
        if (made.type) {
            std::unique_ptr<VFile> file(tree.OpenFile(made));
            ASSERT_TRUE(file);
            EXPECT_TRUE(file->WriteData("new", 3));
        }
    }
    EXPECT_GT(opened, int(blocks.size()));
    EXPECT_GT(checked, int(cuts.size()));
}

} // namespace
