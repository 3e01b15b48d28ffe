// The application's resource file and the files stored in the application's
// own file: the format, its bounds, the start-up's findings and the
// version numbers of the information list.
#include "AppTestSupport.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "app/ApplicationVersion.h"
#include "core/startup/Startup.h"
#include "core/startup/StoredFiles.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/corefoundation/Bundle.h"

namespace {

using namespace apptest;
using platform::carbon::FourCharCode;
using platform::carbon::ResourceSpec;
namespace carbon = platform::carbon;

// Puts the most significant byte first, as the resource file and the stored-file table expect: 77
// becomes 00 00 00 4D. The braces build the string from four characters, so zero bytes are kept.
std::string BigEndian(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Truncates, so a test that writes the same path again in a loop leaves nothing of the earlier
// contents.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// A folder of its own for each test, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/ombrix-app-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TemporaryFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(AppResourceFile, WellFormedFilesAreReadAndTheFirstOfTwoEntriesCounts)
{
    std::vector<ResourceSpec> resources = {
        {FourCharCode("SIZE"), -1, "\x04\x00"},
        {FourCharCode("OXRf"), 128, BigEndian(77)},
        {FourCharCode("OXRf"), 128, BigEndian(99)},
        {FourCharCode("none"), 0, ""},
    };
    auto image = carbon::ResourceFileImage::Parse(carbon::BuildResourceFile(resources));
    ASSERT_TRUE(image);
    // Both entries with ID 128 are counted, although Find gives the first, 77, and the second
    // cannot be reached through it.
    EXPECT_EQ(image->Count(), 4u);
    auto table = image->Find(FourCharCode("OXRf"), 128);
    ASSERT_TRUE(table);
    EXPECT_EQ(std::string(table->begin(), table->end()), BigEndian(77));
    // A resource without data is found with size 0, which differs from one that is absent.
    EXPECT_EQ(image->Find(FourCharCode("none"), 0)->size(), 0u);
    // Type and ID must both match: SIZE exists under -1 and not under 0, and the case of the type
    // counts.
    EXPECT_FALSE(image->Find(FourCharCode("SIZE"), 0));
    EXPECT_FALSE(image->Find(FourCharCode("size"), -1));
}

TEST(AppResourceFile, AFileWhosePartsLieOutsideItIsRejected)
{
    const std::string header = "OXRS" + std::string("\x00\x01\x00\x00", 4);
    // One table entry of 16 bytes. With the 8-byte header and the 4-byte count, the data after a
    // single entry starts at 28, and offsets count from the start of the file. The explicit length
    // 4 keeps the zero bytes in the string.
    auto entry = [](uint32_t offset, uint32_t length) {
        return BigEndian(FourCharCode("DATA")) + std::string("\x00\x80\x00\x00", 4) + BigEndian(offset) +
               BigEndian(length);
    };
    struct Row {
        const char* what;
        std::string bytes;
        bool valid;
    };
    // With "abcd" after one entry the file has 32 bytes: 28 + 4 just fits, while 28 + 5 and offset
    // 33 do not. 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and seem to fit, so the bounds
    // must be checked without that overflow. A count of 2 with one entry would need 44 bytes where
    // 28 exist.
    const Row rows[] = {
        {"empty", "", false},
        {"header only, no count", header, false},
        {"no resources", header + BigEndian(0), true},
        {"other magic", "OXRT" + std::string("\x00\x01\x00\x00", 4) + BigEndian(0), false},
        {"other version", "OXRS" + std::string("\x00\x02\x00\x00", 4) + BigEndian(0), false},
        {"table longer than the file", header + BigEndian(2) + entry(28, 0), false},
        {"count near 2^32", header + BigEndian(0xFFFFFFFF) + entry(28, 0), false},
        {"data ends at the end", header + BigEndian(1) + entry(28, 4) + "abcd", true},
        {"data one past the end", header + BigEndian(1) + entry(28, 5) + "abcd", false},
        {"offset past the end", header + BigEndian(1) + entry(33, 0) + "abcd", false},
        {"offset and length wrap", header + BigEndian(1) + entry(0xFFFFFFF0, 0x20) + "abcd", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(carbon::ResourceFileImage::Parse(Bytes(row.bytes)).has_value(), row.valid) << row.what;
}

TEST(AppResourceFile, InformationListValues)
{
    // The first key merely begins with the one looked for, so a key must match up to the equals
    // sign. The carriage return is no part of the value, and the first of two equal keys wins.
    const std::string list = "CFBundleVersionX=9\r\nCFBundleVersion=1.2.3\r\nnoequals\nCFBundleVersion=4\nEmpty=\n";
    EXPECT_EQ(carbon::FindInfoValue(list, "CFBundleVersion"), "1.2.3");
    // A key with nothing after the equals sign gives an empty value, while a line without an
    // equals sign, checked below, gives none at all.
    EXPECT_EQ(carbon::FindInfoValue(list, "Empty"), "");
    EXPECT_EQ(carbon::FindInfoValue(list, "cfbundleversion"), std::nullopt) << "keys keep their case";
    EXPECT_EQ(carbon::FindInfoValue(list, "noequals"), std::nullopt);
    EXPECT_EQ(carbon::FindInfoValue("Last=line without end", "Last"), "line without end");
}

TEST(AppResourceFile, AnOpenFileKeepsItsNumberAndTheCurrentFileCanBeSwitched)
{
    TemporaryFolder folder;
    std::string first = folder.path() + "/one.rsrc", second = folder.path() + "/two.rsrc";
    // Both files hold the same type and ID with different text, so the data read back tells which
    // file was searched.
    std::vector<ResourceSpec> one = {{FourCharCode("TEXT"), 1, "one"}};
    std::vector<ResourceSpec> two = {{FourCharCode("TEXT"), 1, "two"}};
    WriteFile(first, carbon::BuildResourceFile(one));
    WriteFile(second, carbon::BuildResourceFile(two));
    WriteFile(folder.path() + "/bad.rsrc", std::string("not a resource file"));

    carbon::ResFileRefNum a = carbon::FSOpenResourceFile(first);
    carbon::ResFileRefNum b = carbon::FSOpenResourceFile(second);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(carbon::CurResFile(), b);
    // Opening a file again returns the number it already has, and also makes it the current file
    // again.
    EXPECT_EQ(carbon::FSOpenResourceFile(first), a);
    EXPECT_EQ(carbon::CurResFile(), a);
    std::vector<uint8_t> data;
    ASSERT_TRUE(carbon::Get1Resource(FourCharCode("TEXT"), 1, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "one");
    carbon::UseResFile(b);
    ASSERT_TRUE(carbon::Get1Resource(FourCharCode("TEXT"), 1, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "two");
    carbon::UseResFile(999);
    EXPECT_EQ(carbon::CurResFile(), b) << "an unknown number is ignored";
    EXPECT_EQ(carbon::FSOpenResourceFile(folder.path() + "/bad.rsrc"), 0);
    EXPECT_EQ(carbon::FSOpenResourceFile(folder.path() + "/missing.rsrc"), 0);
    carbon::CloseResFile(b);
    // Closing the current file leaves no current file, although the first one is still open. The
    // next lookup therefore finds nothing, even though that file holds TEXT 1.
    EXPECT_EQ(carbon::CurResFile(), 0);
    EXPECT_FALSE(carbon::Get1Resource(FourCharCode("TEXT"), 1, data));
    // Open files are kept outside this test's variables, so they are closed here to leave none for
    // later tests.
    carbon::CloseAllResourceFiles();
}

// An application file with three stored files after its own bytes, and its
// resource file beside it.
class StoredFiles : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        application_ = folder_.path() + "/MyApp";
    }

    // Writes the program's bytes, a count, one offset for each file, and the contents. Offsets
    // count from the end of the table, and no lengths are stored. For "first file", "" and "third"
    // the table holds 3, 0, 10, 10.
    void WriteApplication(const std::string& program, const std::vector<std::string>& files)
    {
        std::string table = BigEndian(uint32_t(files.size()));
        std::string contents;
        for (const std::string& file : files) {
            table += BigEndian(uint32_t(contents.size()));
            contents += file;
        }
        WriteFile(application_, program + table + contents);
    }

    // The start-up looks for the resource file under the application's path with ".rsrc" added, so
    // both names must stay in step.
    void WriteResources(const std::vector<ResourceSpec>& resources)
    {
        WriteFile(application_ + ".rsrc", carbon::BuildResourceFile(resources));
    }

    // The path has to be set before the initialisation, which reads the application's file and its
    // resource file. Tests therefore write both files before calling this.
    void Start()
    {
        stringStorage* path = StringFromCString(application_.c_str());
        RuntimeSetApplicationPath(path);
        RuntimeUnlockString(path);
        CocoaRuntimeInit();
    }

    std::string ReadStored(int16_t fork, int64_t offset, size_t count)
    {
        std::string bytes(count, '\0');
        EXPECT_EQ(carbon::FSReadForkAt(fork, uint64_t(offset), bytes.data(), count), carbon::noErr);
        return bytes;
    }

    TemporaryFolder folder_;
    std::string application_;
};

TEST_F(StoredFiles, EachStoredFileIsFoundAtItsOffsetInTheApplicationsFile)
{
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x7f escape.
    const std::string program = "\x7f" "ELF the program's own bytes";
    WriteApplication(program, {"first file", "", "third"});
    // The OXRf resource 128 holds the position of the table, which here directly follows the
    // program's bytes.
    WriteResources({{FourCharCode("OXRf"), 128, BigEndian(uint32_t(program.size()))}});
    Start();
    ASSERT_NE(gApplResFile, 0);

    // Indexes start at 1. The second file is empty and is checked separately below.
    const std::pair<int32_t, std::string> expected[] = {{1, "first file"}, {3, "third"}};
    for (const auto& [index, contents] : expected) {
        int16_t fork = 0;
        int64_t offset = 0;
        FSSpec spec{};
        ASSERT_TRUE(FindFileResource(index, &fork, &offset, &spec)) << index;
        EXPECT_EQ(ReadStored(fork, offset, contents.size()), contents);
        // The spec returned is the application's own, since the stored files lie inside that file.
        EXPECT_EQ(std::memcmp(&spec, &applSpec, sizeof spec), 0);
        EXPECT_EQ(carbon::PathFromFSSpec(applSpec), application_);
    }
    int16_t fork = 0;
    int64_t offset = 0;
    EXPECT_TRUE(FindFileResource(2, &fork, &offset, nullptr)) << "an empty stored file";

    // The caller's current resource file stays current whatever the answer.
    std::vector<ResourceSpec> other = {{FourCharCode("TEXT"), 1, "x"}};
    WriteFile(folder_.path() + "/other.rsrc", carbon::BuildResourceFile(other));
    carbon::ResFileRefNum callers = carbon::FSOpenResourceFile(folder_.path() + "/other.rsrc");
    // With three stored files, 0, -1 and 4 are out of range and 1 is valid. The lookup needs the
    // application's resource file, so it must put the caller's file back on failure as well as on
    // success.
    for (int32_t index : {0, -1, 4, 1}) {
        EXPECT_EQ(FindFileResource(index, &fork, &offset, nullptr), index == 1) << index;
        EXPECT_EQ(carbon::CurResFile(), callers) << index;
    }
}

TEST_F(StoredFiles, TablesAndOffsetsOutsideTheFileFindNothing)
{
    const std::string program = "program";
    struct Row {
        const char* what;
        std::string tail;    // after the program's bytes
        uint32_t position;   // of the table
        int32_t index;
        bool found;
    };
    // The program takes 7 bytes, so the table starts at 7 and, with one entry, the contents at 15.
    // With "abcd" the file ends at 19: offset 4 lands exactly there and is accepted as an empty
    // file, while offset 5 gives 20 and is refused. A count of 2 needs 12 bytes of table where 8
    // exist.
    const Row rows[] = {
        {"table at the end of the file", "", 7, 1, false},
        {"count beyond the file", BigEndian(2) + BigEndian(0), 7, 1, false},
        {"count near 2^32", BigEndian(0xFFFFFFFF) + BigEndian(0), 7, 1, false},
        {"offset past the end", BigEndian(1) + BigEndian(5) + "abcd", 7, 1, false},
        {"offset at the end", BigEndian(1) + BigEndian(4) + "abcd", 7, 1, true},
        {"table position past the end", BigEndian(1) + BigEndian(0), 0xFFFFFFF0, 1, false},
    };
    for (const Row& row : rows) {
        std::string file = program + row.tail;
        // Stands in for reading the application's file: it fails when the range passes the end, so
        // the table code runs without any file on disk.
        auto read = [&](uint64_t position, uint8_t* bytes, size_t count) {
            if (position + count > file.size()) return false;
            std::memcpy(bytes, file.data() + position, count);
            return true;
        };
        EXPECT_EQ(StoredFileOffset(read, file.size(), row.position, row.index).has_value(), row.found) << row.what;
    }

    // The same through the application's file.
    WriteFile(application_, program + BigEndian(3) + BigEndian(0));
    WriteResources({{FourCharCode("OXRf"), 128, BigEndian(7)}});
    Start();
    int16_t fork = 0;
    int64_t offset = 0;
    EXPECT_FALSE(FindFileResource(1, &fork, &offset, nullptr));
}

TEST_F(StoredFiles, WithoutATableResourceThereAreNoStoredFiles)
{
    WriteApplication("program", {"a"});
    for (bool withResourceFile : {false, true}) {
        // The second round has two near misses: a full position under the wrong ID, 129, and the
        // right ID, 128, with two bytes where a position takes four.
        if (withResourceFile) WriteResources({{FourCharCode("OXRf"), 129, BigEndian(7)}, {FourCharCode("OXRf"), 128, "ab"}});
        // Clears what the previous round's start-up found, so that Start looks at the files
        // afresh.
        ResetStartupForTesting();
        Start();
        int16_t fork = 0;
        int64_t offset = 0;
        EXPECT_FALSE(FindFileResource(1, &fork, &offset, nullptr)) << withResourceFile;
    }
}

TEST_F(StoredFiles, TheSizeResourceMarksABackgroundOnlyApplication)
{
    WriteApplication("program", {});
    struct Row {
        std::string flags;
        bool background;
    };
    // The first row sets just the bit 0x0400 and the second, 0xFBFF, every other bit, so that bit
    // alone decides. The last row is one byte long, too short for the flags, and counts as not
    // set. The explicit lengths keep the zero byte.
    const Row rows[] = {{std::string("\x04\x00", 2), true}, {std::string("\xFB\xFF", 2), false}, {"\x04", false}};
    for (const Row& row : rows) {
        ResetStartupForTesting();
        WriteResources({{FourCharCode("SIZE"), -1, row.flags}});
        Start();
        EXPECT_EQ(gBackgroundApp, row.background);
    }
}

TEST_F(StoredFiles, AFolderPathMakesTheFolderTheApplicationsFolder)
{
    stringStorage* path = StringFromCString(folder_.path().c_str());
    RuntimeSetApplicationPath(path);
    RuntimeUnlockString(path);
    int32_t dirID = 0;
    ASSERT_TRUE(carbon::GetDirectoryID(folder_.path(), dirID));
    // For a folder, parID is the ID of the folder itself and not of the one around it. Setting the
    // path is enough for this; Start is not called.
    EXPECT_EQ(int32_t(applSpec.parID), dirID);
    EXPECT_EQ(gFakeApplicationPath, folder_.path());
}

TEST(AppVersion, TheFieldsOfAVersionText)
{
    struct Row {
        const char* text;
        VersionNumbers expected;
    };
    // Each character that is not a digit ends a field, so "1.0d5" gives 1, 0, 5 and "v7" an empty
    // first field and then 7. Fields that are absent give 0, except the fourth, which gives 3; a
    // fourth field that is present but empty gives 0, as in "1.0.0..7". A sixth field is dropped,
    // and a number too large for 32 bits stops at 2147483647.
    const Row rows[] = {
        {"2.1.3", {{2, 1, 3, 3, 0}}},
        {"1.0d5", {{1, 0, 5, 3, 0}}},
        {"1..2", {{1, 0, 2, 3, 0}}},
        {"4.3.2.1.9.8", {{4, 3, 2, 1, 9}}},
        {"1.0.0..7", {{1, 0, 0, 0, 7}}},
        {"", {{0, 0, 0, 3, 0}}},
        {"99999999999.1", {{2147483647, 1, 0, 3, 0}}},
        {"v7", {{0, 7, 0, 3, 0}}},
    };
    for (const Row& row : rows) {
        VersionNumbers numbers = ParseVersionNumbers(row.text);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(numbers.numbers[i], row.expected.numbers[i]) << row.text << " " << i;
    }
}

TEST_F(StoredFiles, TheVersionPropertiesComeFromTheInformationList)
{
    WriteApplication("program", {});
    WriteResources({{FourCharCode("plst"), 0,
                     "CFBundleVersion=2.1.3\nCFBundleShortVersionString=2.1\nCFBundleGetInfoString=MyApp 2.1, "
                     "\xC2\xA9 2026\n"}});
    Start();
    // Drops the version kept from an earlier read, so the numbers come from the list just written.
    ForgetApplicationVersion();
    // Index 5 lies past the five numbers and gives -1.
    const int32_t expected[] = {2, 1, 3, 3, 0, -1};
    for (int32_t index = 0; index < 6; ++index) EXPECT_EQ(AppIntegerVersionStuffGetter(nullptr, index), expected[index]);

    auto text = [](intptr_t index) {
        // Adopt takes over the reference that the getter returns, so nothing has to be unlocked
        // here.
        string value = string::Adopt(AppStringVersionStuffGetter(nullptr, index));
        return std::string(value.GetUTF8String().CString());
    };
    EXPECT_EQ(text(0), "2.1");
    EXPECT_EQ(text(1), "MyApp 2.1, \xC2\xA9 2026");
    EXPECT_EQ(text(2), "");

    // Without the key every number is 0 and the stage is final.
    ResetStartupForTesting();
    // The list is stored under ID 1 and not 0, so it must not be found and its 5 must not appear
    // among the numbers.
    WriteResources({{FourCharCode("plst"), 1, "CFBundleVersion=5"}});
    Start();
    ForgetApplicationVersion();
    for (int32_t index = 0; index < 5; ++index) EXPECT_EQ(AppIntegerVersionStuffGetter(nullptr, index), index == 3 ? 3 : 0);
    // Leaves no remembered version behind for the tests that follow.
    ForgetApplicationVersion();
}

} // namespace
