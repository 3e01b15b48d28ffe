// Folder items on the disk beside the plain system calls doing the same job:
// asking whether a file exists and how long it is, walking a folder's items
// by index, and copying a large file.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlainCopy.h"
#include "bench/ScratchFolder.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "platform/carbon/FileRefs.h"

namespace carbon = platform::carbon;

namespace {

std::string Scratch(const std::string& name)
{
    static ScratchFolder folder("ombrix-bench-items-");
    return folder / name;
}

void Touch(const std::string& path, size_t bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::vector<char> chunk(1 << 20, 'x');
    for (size_t done = 0; done < bytes; done += chunk.size())
        std::fwrite(chunk.data(), 1, std::min(chunk.size(), bytes - done), file);
    std::fclose(file);
}

std::unique_ptr<FolderItemImp> Item(const std::string& path)
{
    return std::unique_ptr<FolderItemImp>(FolderItemImpMac2::ConstructFromPOSIXPath(path));
}

// A folder of n empty files.
std::string FolderOf(int n)
{
    const std::string folder = Scratch("walk" + std::to_string(n));
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return folder;
    mkdir(folder.c_str(), 0700);
    for (int i = 0; i < n; ++i) Touch(folder + "/f" + std::to_string(i), 0);
    return folder;
}

// Exists and Length of one file, 10^5 times: two questions to the system
// each time on both sides (the item is checked, then measured). Both
// answers are about the file the item found: the path must still name the
// same device and inode.
void BM_ExistsLength_Ours(benchmark::State& state)
{
    const std::string path = Scratch("one");
    Touch(path, 1234);
    std::unique_ptr<FolderItemImp> item = Item(path);
    for (auto _ : state) {
        uint64_t total = 0;
        for (int i = 0; i < 100000; ++i) total += item->Exists() ? item->GetLength() : 0;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ExistsLength_Ours)->Unit(benchmark::kMillisecond);

void BM_ExistsLength_Ref(benchmark::State& state)
{
    const std::string path = Scratch("one");
    Touch(path, 1234);
    struct stat found {};
    lstat(path.c_str(), &found);
    const auto same = [&](const struct stat& info) { return info.st_dev == found.st_dev && info.st_ino == found.st_ino; };
    for (auto _ : state) {
        uint64_t total = 0;
        for (int i = 0; i < 100000; ++i) {
            struct stat exists {}, measured {};
            if (lstat(path.c_str(), &exists) == 0 && same(exists) && lstat(path.c_str(), &measured) == 0 &&
                same(measured))
                total += S_ISREG(measured.st_mode) ? uint64_t(measured.st_size) : 0;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ExistsLength_Ref)->Unit(benchmark::kMillisecond);

// Every item of a folder by index with its length, the folder read afresh
// each time (the generation moves). Both sides ask the system twice per
// item: whether the folder changed since it was read (a folder changed
// mid-walk is read again, so that each index names what the folder holds
// now), then the length of the child, checked to be the inode the reading
// found. The reference reads the folder with readdir and sorts the names.
void BM_ItemWalk_Ours(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<FolderItemImp> folder = Item(FolderOf(n));
    for (auto _ : state) {
        FileSystemYield();
        uint64_t total = 0;
        const int32_t count = folder->GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<FolderItemImp> child(folder->GetChildByIndex(i, 0));
            total += child->GetLength() + uint64_t(child->GetName().Length());
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ItemWalk_Ours)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct PlainListing {
    struct stat folder {};
    std::vector<std::pair<std::string, ino_t>> entries;
};

bool ReadListing(const std::string& path, PlainListing& listing)
{
    if (stat(path.c_str(), &listing.folder) != 0) return false;
    listing.entries.clear();
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') listing.entries.emplace_back(entry->d_name, entry->d_ino);
    closedir(dir);
    std::sort(listing.entries.begin(), listing.entries.end());
    return true;
}

bool ListingCurrent(const std::string& path, const PlainListing& listing)
{
    struct stat now {};
    return stat(path.c_str(), &now) == 0 && now.st_dev == listing.folder.st_dev &&
           now.st_ino == listing.folder.st_ino && now.st_mtim.tv_sec == listing.folder.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == listing.folder.st_mtim.tv_nsec;
}

void BM_ItemWalk_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string folder = FolderOf(n);
    PlainListing listing;
    for (auto _ : state) {
        ReadListing(folder, listing);
        uint64_t total = 0;
        for (size_t i = 0; i < listing.entries.size(); ++i) {
            if (!ListingCurrent(folder, listing) && (!ReadListing(folder, listing) || i >= listing.entries.size()))
                break;
            const auto& [name, inode] = listing.entries[i];
            struct stat info {};
            const std::string path = folder + "/" + name;
            if (lstat(path.c_str(), &info) == 0 && info.st_ino == inode)
                total += (S_ISREG(info.st_mode) ? uint64_t(info.st_size) : 0) + name.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ItemWalk_Ref)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Copying a file of 100 MB to a new name in the same folder.
void BM_CopyFile_Ours(benchmark::State& state)
{
    const std::string source = Scratch("big");
    Touch(source, 100u << 20);
    std::unique_ptr<FolderItemImp> item = Item(source);
    std::unique_ptr<FolderItemImp> target = Item(Scratch("big-copy"));
    for (auto _ : state) {
        unlink(Scratch("big-copy").c_str());
        FileSystemYield();
        benchmark::DoNotOptimize(item->CopyFileTo(target.get()));
    }
    unlink(Scratch("big-copy").c_str());
}
BENCHMARK(BM_CopyFile_Ours)->Unit(benchmark::kMillisecond);

void BM_CopyFile_Ref(benchmark::State& state)
{
    const std::string source = Scratch("big");
    Touch(source, 100u << 20);
    for (auto _ : state) {
        unlink(Scratch("big-copy").c_str());
        plain::CopyFile(source, Scratch("big-copy"));
    }
    unlink(Scratch("big-copy").c_str());
}
BENCHMARK(BM_CopyFile_Ref)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
