// Styled text files from outside: an arbitrary data fork beside an
// arbitrary resource fork (or a sound fork holding an arbitrary 'styl' 128)
// loaded into a styled TextEdit record. The record takes at most the first
// kStyledFileMaxBytes bytes, keeps its runs sorted inside its text, and
// what it saves loads back to the same text and runs.
//
// Input: a mode byte (even: the rest of the input after the data fork is a
// 'styl' resource put in a sound fork; odd: it is the resource fork
// itself), a 16-bit big-endian length of the data fork, the data fork, the rest.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/TextEdit.h"
#include "textedit/tepane/TEStyledFiles.h"

namespace carbon = platform::carbon;

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/ombrix-fuzz-testyledfiles-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    // Registered after the name is made, so it runs while the name still lives.
    static const bool removed = std::atexit([] { rmdir(Folder().c_str()); }) == 0;  // each run deletes its files
    (void)removed;
    return folder;
}

carbon::FSSpec SpecOf(const std::string& path)
{
    carbon::FSSpec spec{};
    fuzz_support::Check(carbon::FSSpecFromPath(path, spec) == carbon::noErr);
    return spec;
}

carbon::TEHandle NewRecord()
{
    carbon::TEHandle te = carbon::TEStyleNew({0, 0, 100, 32767}, {0, 0, 100, 300});
    te->crOnly = -1;
    return te;
}

void CheckRuns(carbon::TEHandle te)
{
    const int32_t length = int32_t(te->text.size());
    fuzz_support::Check(!te->runs.empty() && te->runs.front().start == 0);
    for (size_t i = 1; i < te->runs.size(); ++i)
        fuzz_support::Check(te->runs[i].start > te->runs[i - 1].start && te->runs[i].start < length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 1 << 17) return 0;
    const bool rawFork = data[0] & 1;
    const size_t dataSize = std::min<size_t>(size_t(data[1]) << 8 | data[2], size - 3);
    const std::string dataFork(reinterpret_cast<const char*>(data + 3), dataSize);
    const std::vector<uint8_t> rest(data + 3 + dataSize, data + size);

    const std::string path = Folder() + "/file";
    const std::string copy = Folder() + "/copy";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << dataFork;
    carbon::AppleDouble sidecar;
    if (rawFork) {
        sidecar.Set(carbon::kEntryResourceFork, rest);
    } else {
        carbon::ResourceForkMap map;
        carbon::ForkResource styl;
        styl.id = 128;
        styl.data = rest;
        map.types.push_back({carbon::FourCharCode("styl"), {styl}});
        std::optional<std::vector<uint8_t>> fork = map.Build();
        if (fork) sidecar.Set(carbon::kEntryResourceFork, *fork);
    }
    carbon::WriteSidecar(path, sidecar);

    carbon::TEHandle te = NewRecord();
    const bool loaded = LoadStyledTextFile(SpecOf(path), te);
    fuzz_support::Check(loaded == (dataFork.size() <= size_t(kStyledFileMaxBytes)));
    fuzz_support::Check(std::string(carbon::TEGetText(te)) == dataFork.substr(0, size_t(kStyledFileMaxBytes)));
    CheckRuns(te);
    fuzz_support::Check(carbon::CountOpenForks() == 0);

    fuzz_support::Check(SaveStyledTextFile(SpecOf(copy), te));
    carbon::TEHandle again = NewRecord();
    fuzz_support::Check(LoadStyledTextFile(SpecOf(copy), again));
    fuzz_support::Check(again->text == te->text && again->runs == te->runs);
    carbon::TEDispose(again);
    carbon::TEDispose(te);
    carbon::FSpDelete(SpecOf(path));
    carbon::FSpDelete(SpecOf(copy));
    return 0;
}
