// Styled text files of the TextEdit panes, checked on disk in a scratch
// folder: the data fork holds the bytes, the sidecar's resource fork the
// 'styl' 128 scrap; files with and without forks, a data fork past the
// record's limit, and bad style resources, which load the text plain.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/StyleScrap.h"
#include "platform/carbon/TextEdit.h"
#include "support/ScratchFolder.h"
#include "support/StyleResourceOnDisk.h"
#include "textedit/tepane/TEStyledFiles.h"

namespace carbon = platform::carbon;
using carbon::TEHandle;

namespace {



carbon::FSSpec SpecOf(const std::string& path)
{
    carbon::FSSpec spec{};
    EXPECT_EQ(carbon::FSSpecFromPath(path, spec), carbon::noErr) << path;
    return spec;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

using test_support::StylOnDisk;

// Puts a sidecar beside the file whose fork holds 'styl' 128 with the bytes.
void PutStylOnDisk(const std::string& path, const std::string& styl)
{
    ASSERT_TRUE(test_support::PutStylOnDisk(path, styl));
}

ScrpSTElement Element(int32_t start, uint8_t face, uint16_t red = 0)
{
    ScrpSTElement e{};
    e.scrpStartChar = start;
    e.scrpHeight = 15;
    e.scrpAscent = 12;
    e.scrpFace = face;
    e.scrpSize = 12;
    e.scrpColor = {red, 0, 0};
    return e;
}

struct Record {
    explicit Record(bool styled) : te(styled ? carbon::TEStyleNew({0, 0, 100, 32767}, {0, 0, 100, 300})
                                             : carbon::TENew({0, 0, 100, 32767}, {0, 0, 100, 300}))
    {
        te->crOnly = -1;
    }
    ~Record() { carbon::TEDispose(te); }
    std::string Text() const { return std::string(carbon::TEGetText(te)); }
    TEHandle te;
};

class StyledFiles : public testing::Test {
protected:
    void TearDown() override { carbon::CloseAllResourceFiles(); }
    test_support::ScratchFolder dir{"ombrix-testyles"};
};

TEST_F(StyledFiles, AStyledRecordRoundTripsThroughBothForks)
{
    Record source(true);
    const char text[] = "plain bold red";
    carbon::TESetText(text, int32_t(sizeof text - 1), source.te);
    carbon::TESetSelect(6, 10, source.te);
    carbon::TESetStyle(carbon::doFace, {0, 1, 12, {}}, false, source.te);
    carbon::TESetSelect(11, 14, source.te);
    carbon::TESetStyle(carbon::doColor, {0, 0, 12, {0xFFFF, 0, 0}}, false, source.te);
    carbon::TESetSelect(2, 3, source.te);
    const std::string path = dir / "note";
    ASSERT_TRUE(SaveStyledTextFile(SpecOf(path), source.te));
    // The selection is as it was.
    EXPECT_EQ(source.te->selStart, 2);
    EXPECT_EQ(source.te->selEnd, 3);
    // On disk: the bytes in the data fork, the whole text's scrap as 'styl' 128.
    EXPECT_EQ(ReadFile(path), text);
    source.te->selStart = 0;
    source.te->selEnd = 14;
    const std::optional<std::string> expected = carbon::TEGetStyleScrapHandle(source.te);
    EXPECT_EQ(StylOnDisk(path), expected);
    EXPECT_EQ(DecodeStyleScrap(reinterpret_cast<const uint8_t*>(expected->data()), expected->size()).size(), 4u);
    carbon::OSType type = 0, creator = 0;
    ASSERT_EQ(carbon::FSpGetFInfo(SpecOf(path), type, creator), carbon::noErr);
    EXPECT_EQ(type, carbon::FourCharCode("TEXT"));
    EXPECT_EQ(creator, carbon::FourCharCode("ttxt"));

    Record loaded(true);
    EXPECT_TRUE(LoadStyledTextFile(SpecOf(path), loaded.te));
    EXPECT_EQ(loaded.Text(), text);
    EXPECT_EQ(loaded.te->runs, source.te->runs);
    // Loading leaves the current resource file as it was and closes the fork.
    EXPECT_EQ(carbon::CurResFile(), 0);
    EXPECT_EQ(carbon::CountOpenForks(), 0);
}

TEST_F(StyledFiles, PlainRecordsAndFilesWithoutForks)
{
    Record plain(false);
    carbon::TESetText("just text", 9, plain.te);
    const std::string path = dir / "plain.txt";
    // An older styled file of that name goes with its sidecar: nothing stale stays.
    WriteFile(path, "old");
    PutStylOnDisk(path, EncodeStyleScrap({Element(0, 1)}));
    ASSERT_TRUE(Exists(carbon::SidecarPathOf(path)));
    ASSERT_TRUE(SaveStyledTextFile(SpecOf(path), plain.te));
    EXPECT_EQ(ReadFile(path), "just text");
    EXPECT_EQ(StylOnDisk(path), std::nullopt);

    // A file with no resource fork goes in plain, in a styled record too,
    // in the style at the insertion point.
    Record styled(true);
    carbon::TESetText("> ", 2, styled.te);
    carbon::TESetSelect(0, 2, styled.te);
    carbon::TESetStyle(carbon::doFace, {0, 2, 12, {}}, false, styled.te);
    carbon::TESetSelect(2, 2, styled.te);
    EXPECT_TRUE(LoadStyledTextFile(SpecOf(path), styled.te));
    EXPECT_EQ(styled.Text(), "> just text");
    ASSERT_EQ(styled.te->runs.size(), 1u);
    EXPECT_EQ(styled.te->runs[0].style.tsFace, 2);

    // A styled file into a plain record: the text alone.
    WriteFile(dir / "styled", "abc");
    PutStylOnDisk(dir / "styled", EncodeStyleScrap({Element(0, 1), Element(1, 4)}));
    Record other(false);
    EXPECT_TRUE(LoadStyledTextFile(SpecOf(dir / "styled"), other.te));
    EXPECT_EQ(other.Text(), "abc");

    // An empty data fork loads nothing, successfully.
    WriteFile(dir / "empty", "");
    Record empty(true);
    EXPECT_TRUE(LoadStyledTextFile(SpecOf(dir / "empty"), empty.te));
    EXPECT_EQ(empty.Text(), "");
}

TEST_F(StyledFiles, FailuresAnswerFalseAndChangeNothing)
{
    Record r(true);
    carbon::TESetText("kept", 4, r.te);
    // No file.
    EXPECT_FALSE(LoadStyledTextFile(SpecOf(dir / "missing"), r.te));
    EXPECT_EQ(r.Text(), "kept");
    // A folder is no file.
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0700), 0);
    EXPECT_FALSE(LoadStyledTextFile(SpecOf(dir / "folder"), r.te));
    // No memory for the block.
    WriteFile(dir / "some", "some text");
    const carbon::Size previous = carbon::SetHandleSizeLimit(4);
    EXPECT_FALSE(LoadStyledTextFile(SpecOf(dir / "some"), r.te));
    carbon::SetHandleSizeLimit(previous);
    EXPECT_EQ(r.Text(), "kept");
    // A folder with something in it where the file would go stays as it is.
    WriteFile(dir / "folder/inside", "x");
    EXPECT_FALSE(SaveStyledTextFile(SpecOf(dir / "folder"), r.te));
    EXPECT_EQ(ReadFile(dir / "folder/inside"), "x");
    // A read-only folder takes no new file.
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0500), 0);
    if (::geteuid() != 0) {
        EXPECT_FALSE(SaveStyledTextFile(SpecOf(dir / "locked/new"), r.te));
    }
    ::chmod((dir / "locked").c_str(), 0700);
    EXPECT_FALSE(LoadStyledTextFile(SpecOf(dir / "some"), nullptr));
    EXPECT_FALSE(SaveStyledTextFile(SpecOf(dir / "x"), nullptr));
}

TEST_F(StyledFiles, ASaveThatFailsKeepsTheOldFileWhole)
{
    const std::string path = dir / "kept";
    WriteFile(path, "the old text");
    Record r(true);
    const std::string longer(4000, 'x');
    carbon::TESetText(longer.data(), int32_t(longer.size()), r.te);
    {
        // Files may grow to 100 bytes: the new text cannot be written.
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        const auto handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = SaveStyledTextFile(SpecOf(path), r.te);
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, handler);
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(ReadFile(path), "the old text");
    // Nothing of the attempt is left beside it.
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names += entry.path().filename().string() + " ";
    EXPECT_EQ(names, "kept ");
}

TEST_F(StyledFiles, ADataForkPastTheLimitLoadsItsFirstPartAndAnswersFalse)
{
    std::string big(40000, 'a');
    for (size_t i = 0; i < big.size(); i += 100) big[i] = '\r';
    const std::string path = dir / "big";
    WriteFile(path, big);
    // Styles inside the loaded part stay; those past it go.
    PutStylOnDisk(path, EncodeStyleScrap({Element(0, 0), Element(100, 1), Element(32000, 2), Element(39000, 4)}));
    Record r(true);
    EXPECT_FALSE(LoadStyledTextFile(SpecOf(path), r.te));
    EXPECT_EQ(r.Text(), big.substr(0, size_t(kStyledFileMaxBytes)));
    ASSERT_EQ(r.te->runs.size(), 3u);
    EXPECT_EQ(r.te->runs[1].start, 100);
    EXPECT_EQ(r.te->runs[2].start, 32000);
    EXPECT_EQ(r.te->runs[2].style.tsFace, 2);
    // Exactly at the limit is whole.
    WriteFile(path, big.substr(0, size_t(kStyledFileMaxBytes)));
    Record exact(false);
    EXPECT_TRUE(LoadStyledTextFile(SpecOf(path), exact.te));
    EXPECT_EQ(exact.Text().size(), size_t(kStyledFileMaxBytes));
}

TEST_F(StyledFiles, BadStyleResourcesAreIgnoredAsATable)
{
    auto raw = [](std::vector<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); };
    const std::string one = EncodeStyleScrap({Element(0, 1)});
    struct Case {
        const char* what;
        std::string styl;
        size_t runs;  // runs in the record after the load
    } cases[] = {
        {"sound", EncodeStyleScrap({Element(0, 1), Element(3, 2)}), 2},
        {"empty", "", 1},
        {"one byte", "\x01", 1},
        {"count zero", raw({0, 0}), 1},
        {"count negative", raw({0x80, 0x00}) + one.substr(2), 1},
        {"count past the data", raw({0, 3}) + one.substr(2), 1},
        {"element cut short", one.substr(0, one.size() - 1), 1},
        {"offset past the text", EncodeStyleScrap({Element(0, 1), Element(50, 2)}), 1},
        {"offset negative", EncodeStyleScrap({Element(-4, 1)}), 1},
        {"offsets going back", EncodeStyleScrap({Element(0, 1), Element(4, 2), Element(2, 4)}), 1},
        {"offsets repeated", EncodeStyleScrap({Element(0, 1), Element(2, 2), Element(2, 4)}), 1},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "bad";
        WriteFile(path, "abcdef");
        PutStylOnDisk(path, c.styl);
        Record r(true);
        EXPECT_TRUE(LoadStyledTextFile(SpecOf(path), r.te)) << c.what;
        EXPECT_EQ(r.Text(), "abcdef") << c.what;
        EXPECT_EQ(r.te->runs.size(), c.runs) << c.what;
        carbon::FSpDelete(SpecOf(path));
    }
    // A sidecar that is no AppleDouble file leaves the text plain too.
    WriteFile(dir / "foreign", "xyz");
    WriteFile(carbon::SidecarPathOf(dir / "foreign"), "not a sidecar at all, just bytes");
    Record r(true);
    EXPECT_TRUE(LoadStyledTextFile(SpecOf(dir / "foreign"), r.te));
    EXPECT_EQ(r.Text(), "xyz");
}

TEST_F(StyledFiles, AResourceForkTheCallerHasOpenStaysOpen)
{
    Record source(true);
    carbon::TESetText("abc", 3, source.te);
    const std::string path = dir / "open";
    ASSERT_TRUE(SaveStyledTextFile(SpecOf(path), source.te));
    const carbon::ResFileRefNum mine = carbon::FSpOpenResFile(SpecOf(path), carbon::fsRdPerm);
    ASSERT_NE(mine, -1);
    Record loaded(true);
    EXPECT_TRUE(LoadStyledTextFile(SpecOf(path), loaded.te));
    EXPECT_EQ(carbon::CountOpenForks(), 1);
    EXPECT_EQ(carbon::CurResFile(), mine);
    carbon::CloseResFile(mine);
}

} // namespace
