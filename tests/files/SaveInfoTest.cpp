// Save information: its exact bytes, every mode with and without a base,
// items not yet created, documents moved with their items, and damaged
// strings.
#include <sys/stat.h>
#include <unistd.h>

#include "FolderItemTestSupport.h"
#include "files/folderitems/SaveInfo.h"

using namespace fitest;

namespace {

// Gives the save information as raw bytes, zeros included, so the tests can index and cut it. A
// null base asks for information without a relative part.
std::string SaveInfo(RuntimeObject* item, RuntimeObject* base, int32_t mode)
{
    return Take(FolderItemGetSaveInfo(item, base, mode));
}

Owned Relative(RuntimeObject* base, const std::string& info)
{
    // The length is passed explicitly because save information begins with a zero byte and holds
    // more of them.
    stringStorage* text = string::FromBytes(info.data(), info.size(), kEncodingUnknown).ExtractStringStorage();
    Owned found(FolderItemGetRelative(base, text));
    // The text is unlocked only after the lookup has used it. The result may hold null, which
    // callers must check or pass to Posix.
    RuntimeUnlockString(text);
    return found;
}

// Lists the chunk kinds in the order they stand in the string. A failed parse is recorded as a
// test failure but does not stop the caller, and the mode byte read along the way is dropped.
std::vector<uint8_t> Kinds(const std::string& info)
{
    uint8_t mode = 0;
    std::vector<SaveInfoChunk> chunks;
    EXPECT_TRUE(ParseSaveInfo(info, mode, chunks));
    std::vector<uint8_t> kinds;
    for (const SaveInfoChunk& chunk : chunks) kinds.push_back(chunk.kind);
    return kinds;
}

// A null item becomes a text that no path equals, so a failed lookup shows up as a mismatch
// instead of a crash.
std::string Posix(RuntimeObject* item) { return item ? Bytes(Imp(item)->GetPOSIXPath()) : "<nil>"; }

} // namespace

TEST(SaveInfo, ModesWithAndWithoutABase)
{
    TestFolder folder;
    mkdir((folder / "docs").c_str(), 0700);
    WriteFile(folder / "docs/item", "i");
    Owned item = ItemAt(folder / "docs/item");
    Owned base = ItemAt(folder.Path());
    // Each row pairs a request with the expected header mode and chunk kinds. With a base, mode 0
    // writes kind 2 before kind 1, while modes 1 and 2 write one of them. Without a base there is
    // nothing to be relative to, so every requested mode ends up as header mode 2 with the single
    // kind 1.
    struct Case {
        int32_t mode;
        bool withBase;
        uint8_t headerMode;
        std::vector<uint8_t> kinds;
    } cases[] = {
        {0, true, 0, {2, 1}}, {1, true, 1, {2}}, {2, true, 2, {1}},
        {0, false, 2, {1}},   {1, false, 2, {1}}, {2, false, 2, {1}},
    };
    for (const Case& c : cases) {
        const std::string info = SaveInfo(item, c.withBase ? base.get() : nullptr, c.mode);
        // Twelve bytes are the six of the header and the six closing zeros. This must stop the
        // test, since the substr near the end would throw on a string shorter than six bytes.
        ASSERT_GE(info.size(), 12u);
        EXPECT_EQ(info.substr(0, 5), std::string("\x00\xF1\xD1\x73\x01", 5));
        EXPECT_EQ(uint8_t(info[5]), c.headerMode) << c.mode;
        EXPECT_EQ(Kinds(info), c.kinds) << c.mode << c.withBase;
        EXPECT_EQ(info.substr(info.size() - 6), std::string(6, '\0'));
        EXPECT_EQ(Posix(Relative(base, info)), folder / "docs/item") << c.mode;
        stringStorage* text = string::FromBytes(info.data(), info.size(), kEncodingUnknown).ExtractStringStorage();
        // The same bytes must resolve through the call that takes no base, even the mode 1 string
        // whose only chunk is kind 2.
        Owned global(RuntimeGetFolderItem(text, 0));
        RuntimeUnlockString(text);
        EXPECT_EQ(Posix(global), folder / "docs/item");
    }
    // The string reaches compiled code with no encoding.
    stringStorage* raw = FolderItemGetSaveInfo(item, nullptr, 0);
    EXPECT_EQ(string(raw).Encoding(), kEncodingUnknown);
    RuntimeUnlockString(raw);
    // The kind field is one byte then 0; the length is big-endian.
    const std::string info = SaveInfo(item, base, 1);
    EXPECT_EQ(info[6], '\x02');
    EXPECT_EQ(info[7], '\x00');
    // The casts to uint8_t come first because a signed char such as 0xF1 would otherwise widen
    // with its upper bits set and spoil the sum.
    const uint32_t length = uint32_t(uint8_t(info[8])) << 24 | uint32_t(uint8_t(info[9])) << 16 |
                            uint32_t(uint8_t(info[10])) << 8 | uint8_t(info[11]);
    // Mode 1 with a base writes one chunk, so what remains after the 6-byte header, the 6-byte
    // chunk head and the 6 closing zeros is its content: 118 bytes in all would mean a length of
    // 100.
    EXPECT_EQ(length, info.size() - 12 - 6);
}

TEST(SaveInfo, AnItemNotYetCreatedIsNamedInItsFolder)
{
    TestFolder folder;
    Owned later = ItemAt(folder / "not yet");
    const std::string info = SaveInfo(later, nullptr, 2);
    EXPECT_EQ(Kinds(info), (std::vector<uint8_t>{1, 5}));
    Owned found = Relative(nullptr, info);
    ASSERT_NE(found.get(), nullptr);
    EXPECT_FALSE(fileExistsGetter(found, 0));
    EXPECT_EQ(Posix(found), folder / "not yet");
}

TEST(SaveInfo, ADocumentMovedTogetherWithItsItemFindsItThroughTheRelativeChunk)
{
    TestFolder folder;
    mkdir((folder / "project").c_str(), 0700);
    WriteFile(folder / "project/doc", "d");
    WriteFile(folder / "project/data", "x");
    Owned doc = ItemAt(folder / "project/doc");
    Owned data = ItemAt(folder / "project/data");
    // Both strings are taken before the rename, so they describe the old place.
    const std::string relativeOnly = SaveInfo(data, doc, 1);
    const std::string both = SaveInfo(data, doc, 0);

    ASSERT_EQ(rename((folder / "project").c_str(), (folder / "moved").c_str()), 0);
    FileSystemYield();
    Owned movedDoc = ItemAt(folder / "moved/doc");
    EXPECT_EQ(Posix(Relative(movedDoc, relativeOnly)), folder / "moved/data");
    EXPECT_EQ(Posix(Relative(movedDoc, both)), folder / "moved/data");
    // Without the base only the absolute reference is left, and it is gone.
    EXPECT_EQ(Relative(nullptr, both).get(), nullptr);
}

TEST(SaveInfo, ASafeSaveKeepsTheReferenceAndTheRecordedInodeWins)
{
    TestFolder folder;
    WriteFile(folder / "file", "old");
    Owned file = ItemAt(folder / "file");
    fileExtensionVisibleSetter(file, 0, false);
    // Recorded before the save, so the lookup at the end has to cope with a file that was replaced
    // since.
    const std::string info = SaveInfo(file, nullptr, 2);
    // Rewritten by a safe save (a new inode under the same name).
    std::unique_ptr<RandomAccessMechanism> store(Imp(file)->CreateFile(string("text")));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(ReadFile(folder / "file"), "old");  // the old content stays until the close
    store->WriteData("new", 3);
    EXPECT_TRUE(store->Close());
    EXPECT_EQ(ReadFile(folder / "file"), "new");
    EXPECT_FALSE(fileExtensionVisibleGetter(file, 0));  // the replaced file's hidden extension stays
    EXPECT_EQ(Take(fileMacTypeGetter(file, 0)), "TEXT");
    EXPECT_EQ(Posix(Relative(nullptr, info)), folder / "file");
}

TEST(SaveInfo, EveryPrefixOfAValidStringIsHandledWithinItsBytes)
{
    TestFolder folder;
    WriteFile(folder / "p", "");
    Owned item = ItemAt(folder / "p");
    Owned base = ItemAt(folder.Path());
    const std::string info = SaveInfo(item, base, 0);
    for (size_t n = 0; n < info.size(); ++n) {
        const std::string prefix = info.substr(0, n);
        Owned found = Relative(base, prefix);
        // Only a prefix holding a whole reference resolves, and then to the item.
        if (found.get()) {
            EXPECT_EQ(Posix(found), folder / "p") << n;
        }
    }
    EXPECT_FALSE(FolderItemImp::IsSaveInfoString(string("\x00\xF1\xD1")));
    // A header followed directly by the closing zeros is well formed but carries no reference, so
    // the lookup answers null.
    EXPECT_EQ(Relative(base, std::string("\x00\xF1\xD1\x73\x01\x00", 6) + std::string(6, '\0')).get(), nullptr);
    EXPECT_EQ(Relative(base, "/just/a/path").get(), nullptr);
}

TEST(SaveInfo, PathItemsWriteAndReadTheirTextChunks)
{
    const std::string absolute = "/a/b/c";
    const std::string relative = "../b/c";
    const std::string info = WritePathSaveInfo(absolute, &relative, 0);
    EXPECT_EQ(Kinds(info), (std::vector<uint8_t>{2, 1, 3, 4}));
    std::string path;
    const std::string base = "/a/x";
    // Joined to the base, the relative text gives /a/x/../b/c, which reduces to /a/b/c.
    EXPECT_TRUE(ReadPathSaveInfo(info, &base, path));
    EXPECT_EQ(path, absolute);  // neither candidate exists: the relative one, made absolute
    // Mode 1 asks for the relative form alone, but with a null relative path the absolute one is
    // written instead, as the kinds 1, 3, 4 below show.
    EXPECT_TRUE(ReadPathSaveInfo(WritePathSaveInfo(absolute, nullptr, 1), nullptr, path));
    EXPECT_EQ(path, absolute);
    EXPECT_EQ(Kinds(WritePathSaveInfo(absolute, nullptr, 1)), (std::vector<uint8_t>{1, 3, 4}));
}
