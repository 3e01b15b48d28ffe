// Styled-text files of the portable editor from outside: an arbitrary data
// fork beside an arbitrary resource fork (or a well-formed fork holding an
// arbitrary 'styl' 128), read under the read limit and put into the text
// engine with its styles. The engine keeps no more characters than the
// data fork had bytes, and what it saves reads back to the same text and
// style scrap.
//
// Input: a mode byte (even: the rest after the data fork is a 'styl'
// resource; odd: it is the resource fork itself; bits 1-2 pick the
// encoding the text is taken in), a 16-bit big-endian length of the data
// fork, the data fork, the rest.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "StyledFileFuzz.h"
#include "files/mac/FolderItemImpMac2.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/text/FontConfiguration.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "textedit/atsuedit/AtsuStyledFiles.h"

namespace carbon = platform::carbon;

namespace {

fuzz_support::QuietAssert gAsserts;

constexpr uint32_t kEncodings[] = {0xFFFF /* the selection's */, 0 /* MacRoman */, 1 /* Mac Japanese */,
                                   0x08000100 /* UTF-8 */};

std::unique_ptr<FolderItemImp> Item(const std::string& path)
{
    return std::unique_ptr<FolderItemImp>(FolderItemImpMac2::ConstructFromPOSIXPath(path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sFonts = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    (void)sFonts;
    if (size < 3 || size > 1 << 16) return 0;
    SetAtsuEditFileReadLimit(8192);
    const uint32_t encoding = kEncodings[(data[0] >> 1) & 3];
    const std::string path = fuzz_support::StyledFileFolder() + "/file";
    const std::string copy = fuzz_support::StyledFileFolder() + "/copy";
    const std::string dataFork = fuzz_support::WriteStyledFileFixture(path, data, size);

    std::vector<char> text;
    std::string style;
    const bool read = ReadStyledFile(Item(path).get(), &text, &style);
    fuzz_support::Check(read == (dataFork.size() <= AtsuEditFileReadLimit()));
    fuzz_support::Check(carbon::CountOpenForks() == 0);
    if (!read) {
        fuzz_support::RemoveStyledFile(path);
        return 0;
    }
    fuzz_support::Check(std::string(text.begin(), text.end()) == dataFork);

    AtsuEdit engine;
    engine.SetBounds({0, 0, 100, 300});
    engine.SetTextAndStyleData(text.data(), long(text.size()), style.data(), long(style.size()), encoding);
    fuzz_support::Check(engine.GetTextLength() <= text.size());
    fuzz_support::Check(engine.mSelStart == 0 && engine.mSelEnd == 0);

    // Saved and read again: the same bytes and styles.
    char* bytes = nullptr;
    uint32_t count = 0;
    engine.GetAsciiText(0, engine.GetTextLength(), &bytes, &count);
    const std::unique_ptr<char[]> owned(bytes);
    const string scrap = engine.GetTextStyle(engine.mTextEncoding);
    WriteStyledFile(Item(copy).get(), owned.get(), count, scrap);
    std::vector<char> text2;
    std::string style2;
    fuzz_support::Check(ReadStyledFile(Item(copy).get(), &text2, &style2));
    fuzz_support::Check(std::string(text2.begin(), text2.end()) == std::string(owned.get(), count));
    fuzz_support::Check(style2 == std::string(scrap.CString(), scrap.Length()));
    fuzz_support::Check(carbon::CountOpenForks() == 0);
    fuzz_support::RemoveStyledFile(path);
    fuzz_support::RemoveStyledFile(copy);
    return 0;
}
