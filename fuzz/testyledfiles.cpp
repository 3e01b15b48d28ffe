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
#include "StyledFileFuzz.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/TextEdit.h"
#include "textedit/tepane/TEStyledFiles.h"

namespace carbon = platform::carbon;

namespace {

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
    const std::string path = fuzz_support::StyledFileFolder() + "/file";
    const std::string copy = fuzz_support::StyledFileFolder() + "/copy";
    const std::string dataFork = fuzz_support::WriteStyledFileFixture(path, data, size);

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
    fuzz_support::RemoveStyledFile(path);
    fuzz_support::RemoveStyledFile(copy);
    return 0;
}
