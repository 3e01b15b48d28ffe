// The POSIX path items and the process helper beside the plain calls doing
// the same job: an ascending walk of a folder by index, copying a large
// file, and capturing a command's output.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlainCopy.h"
#include "bench/ScratchFolder.h"
#include "files/mac/MacNames.h"
#include "files/posix/FolderItemImpPOSIX.h"
#include "files/posix/UnixHelper.h"

extern char** environ;

namespace {

std::string Scratch(const std::string& name)
{
    static ScratchFolder folder("ombrix-bench-paths-");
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
    return std::unique_ptr<FolderItemImp>(new FolderItemImpPOSIX(NameString(path), nullptr));
}

std::string FolderOf(int n)
{
    const std::string folder = Scratch("walk" + std::to_string(n));
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return folder;
    mkdir(folder.c_str(), 0700);
    for (int i = 0; i < n; ++i) Touch(folder + "/f" + std::to_string(i), 0);
    return folder;
}

// Every child of a folder by ascending index, against readdir and one lstat
// per entry. The item keeps the listing while the folder is unchanged (one
// stat of the folder per index checks that), so the walk reads it once.
void BM_PosixWalk_Ours(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<FolderItemImp> folder = Item(FolderOf(n));
    for (auto _ : state) {
        uint64_t total = 0;
        const int32_t count = folder->GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<FolderItemImp> child(folder->GetChildByIndex(i, 0));
            total += uint64_t(child->GetName().Length());
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PosixWalk_Ours)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PosixWalk_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::string folder = FolderOf(n);
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.c_str());
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
        closedir(dir);
        uint64_t total = 0;
        for (const std::string& name : names) {
            struct stat info {};
            const std::string path = folder + "/" + name;
            if (lstat(path.c_str(), &info) == 0) total += name.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PosixWalk_Ref)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Copying 100 MB over an existing file: ours into a fresh sibling renamed
// over it, the reference copy_file_range into a fresh file. The rename over
// an existing file makes ext4 write the new blocks out at once (its
// replace-by-rename rule), which the reference does not ask for.
void BM_PosixCopy_Ours(benchmark::State& state)
{
    const std::string source = Scratch("big");
    Touch(source, 100u << 20);
    std::unique_ptr<FolderItemImp> item = Item(source);
    std::unique_ptr<FolderItemImp> target = Item(Scratch("big-copy"));
    for (auto _ : state) benchmark::DoNotOptimize(item->CopyFileTo(target.get()));
    unlink(Scratch("big-copy").c_str());
}
BENCHMARK(BM_PosixCopy_Ours)->Unit(benchmark::kMillisecond);

void BM_PosixCopy_Ref(benchmark::State& state)
{
    const std::string source = Scratch("big");
    Touch(source, 100u << 20);
    for (auto _ : state) {
        unlink(Scratch("big-copy").c_str());
        plain::CopyFile(source, Scratch("big-copy"));
    }
    unlink(Scratch("big-copy").c_str());
}
BENCHMARK(BM_PosixCopy_Ref)->Unit(benchmark::kMillisecond);

const char kCommand[] = "head -c 67108864 /dev/zero";

// 64 MB of a command's output: ExecuteShell against posix_spawn of the
// same bash command and read() on its pipe into a growing string.
void BM_ExecuteShell64MB_Ours(benchmark::State& state)
{
    const string command(kCommand);
    for (auto _ : state) benchmark::DoNotOptimize(UnixHelper::ExecuteShell(command, true).Length());
}
BENCHMARK(BM_ExecuteShell64MB_Ours)->Unit(benchmark::kMillisecond);

void BM_ExecuteShell64MB_Ref(benchmark::State& state)
{
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) break;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char bash[] = "/bin/bash", dashC[] = "-c";
        std::string command = kCommand;
        char* argv[] = {bash, dashC, command.data(), nullptr};
        pid_t pid = 0;
        posix_spawn(&pid, bash, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string output;
        char piece[1 << 16];
        ssize_t got;
        while ((got = read(fds[0], piece, sizeof piece)) > 0) output.append(piece, size_t(got));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // The result as ExecuteShell hands it: a library string.
        benchmark::DoNotOptimize(NameString(output).Length());
    }
}
BENCHMARK(BM_ExecuteShell64MB_Ref)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
