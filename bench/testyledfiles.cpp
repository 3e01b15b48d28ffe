// Loading a styled text file into a styled TextEdit record: its 32,000-byte
// data fork and a 'styl' resource of 10^2 and 10^4 runs in the resource
// fork of its sidecar, against reading the bytes of both files (the data
// file and the sidecar) into strings. Ours also parses the sidecar and the
// fork's map, copies the resource into a handle, checks the scrap and
// builds the record's runs in one pass over them. At 10^4 runs most of the
// time is the allocator giving the heap's top back to the system and
// faulting it in again on the next load (the blocks of the fork, the
// handle and the runs pass its trim threshold); with glibc's trim and mmap
// thresholds raised the ratio falls from about 20 to about 6.
#include <benchmark/benchmark.h>

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/StyleScrap.h"
#include "platform/carbon/TextEdit.h"
#include "textedit/tepane/TEStyledFiles.h"

namespace {

namespace carbon = platform::carbon;

constexpr int32_t kTextBytes = 32000;

const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/ombrix-bench-testyledfiles-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    // Registered after the name is made, so it runs while the name still lives.
    static const bool removed = std::atexit([] {
        nftw(Folder().c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 4,
             FTW_DEPTH | FTW_PHYS);
    }) == 0;
    (void)removed;
    return folder;
}

// The file of the given number of runs, made once.
std::string FileOf(int64_t runs)
{
    const std::string path = Folder() + "/styled-" + std::to_string(runs);
    static std::vector<int64_t> made;
    if (std::find(made.begin(), made.end(), runs) != made.end()) return path;
    std::string text;
    while (text.size() < size_t(kTextBytes)) text += "lorem ipsum dolor sit amet\r";
    text.resize(size_t(kTextBytes));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::vector<ScrpSTElement> elements;
    for (int64_t i = 0; i < runs; ++i) {
        ScrpSTElement e{};
        e.scrpStartChar = int32_t(i * kTextBytes / runs);
        e.scrpHeight = 15;
        e.scrpAscent = 12;
        e.scrpFace = uint8_t(i % 8);
        e.scrpSize = 12;
        e.scrpColor = {uint16_t(i % 2 ? 0xFFFF : 0), 0, 0};
        elements.push_back(e);
    }
    const std::string scrap = EncodeStyleScrap(elements);
    carbon::ResourceForkMap map;
    carbon::ForkResource styl;
    styl.id = 128;
    styl.data.assign(scrap.begin(), scrap.end());
    map.types.push_back({carbon::FourCharCode("styl"), {styl}});
    carbon::AppleDouble sidecar;
    sidecar.Set(carbon::kEntryResourceFork, *map.Build());
    carbon::WriteSidecar(path, sidecar);
    made.push_back(runs);
    return path;
}

void BM_LoadStyledFile_Ours(benchmark::State& state)
{
    const std::string path = FileOf(state.range(0));
    carbon::FSSpec spec{};
    carbon::FSSpecFromPath(path, spec);
    for (auto _ : state) {
        carbon::TEHandle te = carbon::TEStyleNew({0, 0, 100, 32767}, {0, 0, 100, 300});
        te->crOnly = -1;
        if (!LoadStyledTextFile(spec, te) || int64_t(te->runs.size()) < state.range(0) / 2) state.SkipWithError("load");
        benchmark::DoNotOptimize(te->runs.data());
        carbon::TEDispose(te);
    }
}

// The file's bytes in one read of its size.
std::string ReadAll(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(size_t(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

void BM_LoadStyledFile_Ref(benchmark::State& state)
{
    const std::string path = FileOf(state.range(0));
    const std::string sidecar = carbon::SidecarPathOf(path);
    for (auto _ : state) {
        std::string text = ReadAll(path);
        std::string fork = ReadAll(sidecar);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(fork.data());
    }
}

} // namespace

BENCHMARK(BM_LoadStyledFile_Ours)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadStyledFile_Ref)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
