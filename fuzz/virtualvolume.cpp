// Arbitrary bytes opened as a virtual volume over a memory store: when they
// open, every folder is listed and every file read, then a file is created,
// written, read back, deleted and the volume flushed. Nothing may crash,
// loop or allocate beyond what the store's size allows.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "files/RandomAccessMechanism.h"
#include "files/virtualvolumes/VFile.h"
#include "files/virtualvolumes/VHFSVolume.h"

namespace {

fuzz_support::QuietAssert gAsserts;

class MemoryStore final : public RandomAccessMechanism {
public:
    explicit MemoryStore(std::vector<uint8_t>& bytes) : mBytes(bytes) {}
    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override
    {
        if (read) *read = 0;
        if (mPosition >= mBytes.size()) return count == 0;
        const size_t n = std::min<size_t>(count, mBytes.size() - mPosition);
        std::memcpy(buffer, mBytes.data() + mPosition, n);
        mPosition += n;
        if (read) *read = uint32_t(n);
        return true;
    }
    bool WriteData(const void* buffer, uint32_t count) override
    {
        // A volume never grows far past what it was given.
        fuzz_support::Check(mPosition + count < (mBytes.size() + 1) * 64 + (1 << 20));
        if (mBytes.size() < mPosition + count) mBytes.resize(mPosition + count);
        if (count) std::memcpy(mBytes.data() + mPosition, buffer, count);
        mPosition += count;
        return true;
    }
    bool Close() override { return true; }
    bool IsEOF() override { return mPosition >= mBytes.size(); }
    bool SeekFromStart(uint64_t position) override
    {
        mPosition = size_t(position);
        return true;
    }
    uint64_t GetLength() override { return mBytes.size(); }
    bool SetLength(uint64_t length) override
    {
        fuzz_support::Check(length <= mBytes.size() + (1 << 20));
        mBytes.resize(size_t(length));
        return true;
    }
    uint64_t GetPosition() override { return mPosition; }

private:
    std::vector<uint8_t>& mBytes;
    size_t mPosition = 0;
};

void Walk(VHFSVolume& tree, const VFileRef& folder, int depth)
{
    std::vector<VFileRef> children;
    tree.GetChildren(folder, children);
    // Listed folders always hold their children, so the tree has no cycles.
    fuzz_support::Check(depth < 100000);
    for (const VFileRef& child : children) {
        if (child.type == kVFolderType) {
            Walk(tree, child, depth + 1);
            continue;
        }
        std::unique_ptr<VFile> file(tree.OpenFile(child));
        if (!file) continue;
        uint8_t buffer[4096];
        uint32_t got = 0;
        while (file->ReadData(buffer, sizeof buffer, &got) && got > 0) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (InstallAssertDelegate(&gAsserts), true);
    (void)installed;
    std::vector<uint8_t> bytes(data, data + size);
    VHFSVolume tree(new MemoryStore(bytes), true);
    if (!tree.IsValid()) return 0;
    const VFileRef root = tree.GetRoot();
    Walk(tree, root, 0);

    const VFileRef made = tree.CreateFile(root, string("fuzzed"), 0x54455854);
    if (made.type != 0) {
        std::vector<uint8_t> contents(3000);
        for (size_t i = 0; i < contents.size(); ++i) contents[i] = uint8_t(i);
        {
            std::unique_ptr<VFile> file(tree.OpenFile(made));
            fuzz_support::Check(file != nullptr);
            if (file->WriteData(contents.data(), uint32_t(contents.size()))) {
                std::vector<uint8_t> back(contents.size());
                uint32_t got = 0;
                file->SeekFromStart(0);
                // What was written in this session reads back whole.
                fuzz_support::Check(file->ReadData(back.data(), uint32_t(back.size()), &got) && back == contents);
            }
        }
        tree.DeleteFile(made);
    }
    tree.CreateDirectory(root, string("folder"));
    tree.FlushToDisk();
    return 0;
}
