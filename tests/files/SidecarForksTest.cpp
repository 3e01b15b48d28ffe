// AppleDouble sidecars and the classic resource-fork layout, checked against
// bytes built by hand after the published layouts, and the Resource Manager
// over forks kept in sidecars: create, add, write back, reopen, the chain.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/FinderInfo.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"

namespace carbon = platform::carbon;
using filestest::Bytes;
using filestest::ScratchFolder;

namespace {

// Appends the highest byte first: 0x00051607 becomes 00 05 16 07. The shift has to be signed,
// since the loop ends when it drops from 0 to -8.
void Put32(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void Put16(Bytes& out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// The fork with one resource 'TEXT' 128 named "Hello" holding "hi", laid
// out by hand: data at 256, the map after it.
Bytes HandBuiltFork()
{
    Bytes fork;
    Put32(fork, 256);      // data offset
    Put32(fork, 262);      // map offset: 256 + 4 + 2
    Put32(fork, 6);        // data length
    Put32(fork, 56);       // map length: 28 + 22 + 6
    // Sixteen bytes are written so far, so this adds 240 zeros and puts the data section at 256.
    fork.resize(256, 0);   // the rest of the header area
    // Each datum is preceded by its 4-byte length, which is why two bytes of text take six bytes
    // of data section.
    Put32(fork, 2);
    PutText(fork, "hi");
    // The map: the header again, next map, file reference, attributes.
    fork.insert(fork.end(), fork.begin(), fork.begin() + 16);
    Put32(fork, 0);
    Put16(fork, 0);
    Put16(fork, 0);
    // The header copy takes 16 bytes, the next-map field 4, and the file reference, the attributes
    // and the two list offsets 2 each, which makes 28.
    Put16(fork, 28);       // type list from the map's start
    // The type list at 28 holds a 2-byte count and one 8-byte type row, then one 12-byte
    // reference: 28 + 2 + 8 + 12 = 50.
    Put16(fork, 50);       // name list
    // Counts are stored less one, so 0 stands for one type here and for one resource below.
    Put16(fork, 0);        // one type
    PutText(fork, "TEXT");
    Put16(fork, 0);        // one resource
    // The 2-byte count and the single 8-byte row come before the reference list, and the offset is
    // measured from the count.
    Put16(fork, 10);       // its reference list from the type list's start
    Put16(fork, 128);
    Put16(fork, 0);        // name at 0
    fork.push_back(0);     // attributes
    fork.insert(fork.end(), {0, 0, 0});  // data offset
    // Four bytes kept for a handle in memory; they are zero in the file and complete the 12-byte
    // reference.
    Put32(fork, 0);
    // Names are Pascal strings, so the length byte goes first. The name brings the map to 56 bytes
    // and the fork to 318.
    fork.push_back(5);
    PutText(fork, "Hello");
    return fork;
}

struct Entry {
    uint32_t id;
    Bytes bytes;
};

// A version-2 sidecar of the entries, laid out in order after the table.
Bytes HandBuiltSidecar(const std::vector<Entry>& entries)
{
    Bytes out;
    Put32(out, 0x00051607);
    Put32(out, 0x00020000);
    // Sixteen filler bytes follow the magic and the version, so the entry count lands at 24 and
    // the table at 26.
    out.resize(24, 0);
    Put16(out, uint16_t(entries.size()));
    // Entry data starts right after the table, whose rows take 12 bytes each. With two entries of
    // 32 and 8 bytes the offsets are 50 and 82, and the file ends at 90.
    uint32_t offset = uint32_t(26 + 12 * entries.size());
    for (const Entry& entry : entries) {
        Put32(out, entry.id);
        Put32(out, offset);
        Put32(out, uint32_t(entry.bytes.size()));
        offset += uint32_t(entry.bytes.size());
    }
    for (const Entry& entry : entries) out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    return out;
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    filestest::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

Bytes ReadBytes(const std::string& path)
{
    const std::string text = filestest::ReadFile(path);
    return Bytes(text.begin(), text.end());
}

// Also used for a file that has yet to be created, so noErr is expected for a missing last name
// too.
carbon::FSSpec SpecOf(const std::string& path)
{
    carbon::FSSpec spec{};
    EXPECT_EQ(carbon::FSSpecFromPath(path, spec), carbon::noErr) << path;
    return spec;
}

// The text must begin with its own length byte, as in "\x05Hello". The hex escape ends there
// because H is not a hex digit; a name starting with A to F would run into it.
const uint8_t* P(const char* pascal) { return reinterpret_cast<const uint8_t*>(pascal); }

std::string DataOf(carbon::Handle handle)
{
    // A handle points to a pointer, hence the single dereference for the bytes. The size comes
    // from the handle, so data with zeros is copied whole, and null becomes a text that no
    // expected value equals.
    return handle ? std::string(*handle, size_t(carbon::GetHandleSize(handle))) : "<nil>";
}

// Resource files opened by a test are closed after it.
struct ResourceFiles {
    // Being a destructor, it also runs when an ASSERT leaves the test early, so open files and the
    // current file do not carry over into the next test.
    ~ResourceFiles() { carbon::CloseAllResourceFiles(); }
};

} // namespace

TEST(AppleDouble, ReadsTheHandBuiltLayoutAndWritesItBack)
{
    Bytes finder(32, 0);
    finder[0] = 'T', finder[1] = 'E', finder[2] = 'X', finder[3] = 'T';
    // The IDs are deliberately out of numeric order: if Build sorted them, the comparison with the
    // original bytes at the end would fail.
    const Bytes bytes = HandBuiltSidecar({{9, finder}, {3, {'n', 'a', 'm', 'e'}}, {2, HandBuiltFork()}});
    std::optional<carbon::AppleDouble> sidecar = carbon::AppleDouble::Parse(bytes);
    ASSERT_TRUE(sidecar);
    ASSERT_EQ(sidecar->entries.size(), 3u);
    EXPECT_EQ(*sidecar->Find(9), finder);
    EXPECT_EQ(*sidecar->Find(2), HandBuiltFork());
    // An ID that is not in the table gives null, so callers have to check before they dereference.
    EXPECT_EQ(sidecar->Find(4), nullptr);
    EXPECT_EQ(sidecar->Build(), bytes) << "entries in order, one after another";
}

TEST(AppleDouble, RefusesDamagedHeadersAndEntries)
{
    const Bytes good = HandBuiltSidecar({{9, Bytes(32, 1)}, {2, Bytes(8, 2)}});
    // The unpatched bytes must parse first; otherwise the refusals below would prove nothing about
    // the patches.
    ASSERT_TRUE(carbon::AppleDouble::Parse(good));
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    // Entry rows start at 26: ID, offset, length; the second at 38.
    const Case cases[] = {
        {"another magic", 0, {0x00, 0x05, 0x16, 0x00}},
        {"version 1", 4, {0x00, 0x01, 0x00, 0x00}},
        {"more entries than the table holds", 24, {0x00, 0x09}},
        {"an entry past the end", 34, {0x00, 0x00, 0x01, 0x00}},
        {"an offset past the end", 30, {0x7F, 0xFF, 0xFF, 0xFF}},
        {"an entry over the table", 30, {0x00, 0x00, 0x00, 0x10}},
        {"overlapping entries", 42, {0x00, 0x00, 0x00, 0x40}},
        {"the same ID twice", 38, {0x00, 0x00, 0x00, 0x09}},
        {"ID 0", 26, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so exactly one field is wrong at a time.
        Bytes bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + long(c.at));
        EXPECT_FALSE(carbon::AppleDouble::Parse(bad)) << c.what;
    }
    // The header takes 26 bytes, so 25 cut the entry count in half.
    EXPECT_FALSE(carbon::AppleDouble::Parse(Bytes(good.begin(), good.begin() + 25))) << "a short header";
    // An empty entry may point anywhere inside the file.
    Bytes empty = HandBuiltSidecar({{9, {}}, {2, Bytes(4, 7)}});
    // Here the empty entry 9 and the 4-byte entry 2 both start at 50. A zero length covers no
    // bytes, so the shared offset must not count as an overlap.
    EXPECT_TRUE(carbon::AppleDouble::Parse(empty));
}

TEST(ResourceForkLayout, ReadsTheHandBuiltForkAndWritesItByteForByte)
{
    std::optional<carbon::ResourceForkMap> map = carbon::ResourceForkMap::Parse(HandBuiltFork());
    ASSERT_TRUE(map);
    ASSERT_EQ(map->types.size(), 1u);
    EXPECT_EQ(map->types[0].type, carbon::FourCharCode("TEXT"));
    ASSERT_EQ(map->types[0].resources.size(), 1u);
    const carbon::ForkResource& resource = map->types[0].resources[0];
    EXPECT_EQ(resource.id, 128);
    EXPECT_TRUE(resource.hasName);
    EXPECT_EQ(resource.name, "Hello");
    EXPECT_EQ(std::string(resource.data.begin(), resource.data.end()), "hi");
    // Since the hand-built bytes are the reference, this pins the section order, the 256-byte
    // header area and the list offsets that Build writes.
    EXPECT_EQ(map->Build(), HandBuiltFork());

    // The empty fork: no types (count word 0xFFFF), no names.
    std::optional<std::vector<uint8_t>> empty = carbon::ResourceForkMap{}.Build();
    ASSERT_TRUE(empty);
    // The 256-byte header area, no data, the 28 bytes of map header and the 2-byte type count make
    // 286.
    EXPECT_EQ(empty->size(), 286u);
    EXPECT_EQ((*empty)[256 + 28], 0xFF);
    EXPECT_EQ((*empty)[256 + 29], 0xFF);
    std::optional<carbon::ResourceForkMap> back = carbon::ResourceForkMap::Parse(*empty);
    ASSERT_TRUE(back);
    // The count word is read as one less than the number of types, so 0xFFFF has to wrap round to
    // zero and not mean 65,536.
    EXPECT_TRUE(back->types.empty());
}

TEST(ResourceForkLayout, RefusesListsOutsideTheirSections)
{
    const Bytes good = HandBuiltFork();
    // The map starts at 262, its type list at 290, the reference at 300, the names at 312.
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    // The data section is 256 to 262 and the map 262 to 318, 56 bytes long. A data length of 16
    // would reach 272, into the map. A count word of 7 means eight types, 2 + 64 bytes from map
    // offset 28, past 56. A datum at 4 leaves two bytes for its 4-byte length, and a length of 3
    // needs seven bytes where six exist. A name at 16 starts at map offset 50 + 16 = 66.
    const Case cases[] = {
        {"data past the end", 8, {0x00, 0x01, 0x00, 0x00}},
        {"a map past the end", 12, {0x00, 0x00, 0x01, 0x00}},
        {"a map shorter than its header", 12, {0x00, 0x00, 0x00, 0x10}},
        {"data over the map", 8, {0x00, 0x00, 0x00, 0x10}},
        {"a type list past the map", 262 + 24, {0x00, 0x40}},
        {"more types than the list holds", 290, {0x00, 0x07}},
        {"a reference list past the map", 290 + 8, {0x00, 0x30}},
        {"more resources than the list holds", 290 + 6, {0x00, 0x04}},
        {"a datum past the data", 300 + 5, {0x00, 0x00, 0x04}},
        {"a length past the data", 256, {0x00, 0x00, 0x00, 0x03}},
        {"a name past the map", 300 + 2, {0x00, 0x10}},
        {"a name longer than the map", 312, {0x20}},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + long(c.at));
        EXPECT_FALSE(carbon::ResourceForkMap::Parse(bad)) << c.what;
    }
}

TEST(ResourceForkLayout, RefusesToWritePastTheFormatsLimits)
{
    // Data offsets have 24 bits: a resource after 16 MB of data cannot be placed.
    carbon::ResourceForkMap big;
    big.types.push_back({carbon::FourCharCode("DATA"), {}});
    carbon::ForkResource first;
    // 0x1000000 is 16,777,216, one more than the largest 24-bit offset. Any resource placed after
    // this one is therefore out of reach, even an empty one.
    first.data.assign(0x1000000, 0);
    big.types[0].resources.push_back(std::move(first));
    // Only the start of a datum is limited to 24 bits; its length has its own 32-bit field.
    EXPECT_TRUE(big.FitsLayout()) << "the first datum starts at 0";
    big.types[0].resources.push_back(carbon::ForkResource{.id = 2});
    EXPECT_FALSE(big.FitsLayout());
    // Build gives no bytes at all when the layout does not fit, so a caller must test the result
    // before writing it.
    EXPECT_FALSE(big.Build());

    // Name offsets have 16 bits.
    carbon::ResourceForkMap named;
    named.types.push_back({carbon::FourCharCode("STR "), {}});
    // Each name takes 256 bytes with its length byte, so the last of 300 would start at 299 * 256
    // = 76,544, above the 16-bit limit of 65,535.
    for (int i = 0; i < 300; ++i)
        named.types[0].resources.push_back(carbon::ForkResource{.id = carbon::ResID(i), .hasName = true, .name = std::string(255, 'n')});
    EXPECT_FALSE(named.FitsLayout());
    // With 200 names the last starts at 199 * 256 = 50,944. That fits only because the offsets are
    // used as unsigned values, past 32,767.
    named.types[0].resources.resize(200);
    EXPECT_TRUE(named.Build());
}

TEST(ResourceManager, ForksAreCreatedAddedToWrittenBackAndReopened)
{
    ResourceFiles files;
    ScratchFolder folder;
    const std::string path = folder / "doc";
    filestest::WriteFile(path, "data");
    const carbon::FSSpec spec = SpecOf(path);
    EXPECT_EQ(carbon::FSpOpenResFile(spec, carbon::fsCurPerm), -1);
    EXPECT_EQ(carbon::ResError(), carbon::eofErr) << "no fork yet";

    // Creating returns nothing, so success can only be read from ResError, and before the next
    // call that sets it.
    carbon::FSpCreateResFile(spec, 0, 0, -1);
    ASSERT_EQ(carbon::ResError(), carbon::noErr);
    const carbon::ResFileRefNum file = carbon::FSpOpenResFile(spec, carbon::fsCurPerm);
    ASSERT_GT(file, 0);
    EXPECT_EQ(carbon::CurResFile(), file);
    carbon::Handle data = carbon::NewHandle(2);
    std::memcpy(*data, "hi", 2);
    // From a successful add on, the handle belongs to the resource file, which is why it is
    // released below and not disposed.
    carbon::AddResource(data, carbon::FourCharCode("TEXT"), 128, P("\x05Hello"));
    ASSERT_EQ(carbon::ResError(), carbon::noErr);
    EXPECT_EQ(carbon::GetResAttrs(data) & carbon::resChanged, carbon::resChanged);
    carbon::ReleaseResource(data);
    EXPECT_EQ(carbon::ResError(), carbon::resAttrErr) << "a changed resource is kept until written";
    // Writing settles the change, so the release that was refused just before now succeeds.
    carbon::WriteResource(data);
    carbon::ReleaseResource(data);
    EXPECT_EQ(carbon::ResError(), carbon::noErr);
    carbon::CloseResFile(file);
    EXPECT_EQ(carbon::ResError(), carbon::noErr);
    EXPECT_EQ(carbon::CurResFile(), 0);

    // Ours, byte for byte: entry 9 (no Finder information: zeros) and the fork.
    EXPECT_EQ(ReadBytes(folder / "._doc"), HandBuiltSidecar({{9, Bytes(32, 0)}, {2, HandBuiltFork()}}));
    EXPECT_EQ(filestest::ReadFile(path), "data") << "the data fork is untouched";

    const carbon::ResFileRefNum again = carbon::FSpOpenResFile(spec, carbon::fsRdPerm);
    ASSERT_GT(again, 0);
    EXPECT_EQ(carbon::Count1Types(), 1);
    carbon::OSType type = 0;
    // Type indexes start at 1, and an index past the last type gives type 0, as the next call
    // shows.
    carbon::Get1IndType(type, 1);
    EXPECT_EQ(type, carbon::FourCharCode("TEXT"));
    carbon::Get1IndType(type, 2);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(DataOf(carbon::Get1NamedResource(carbon::FourCharCode("TEXT"), P("\x05Hello"))), "hi");
    // Fetched through the 1-forms, which look in the current file only; opening the fork made it
    // current.
    carbon::Handle read = carbon::Get1Resource(carbon::FourCharCode("TEXT"), 128);
    EXPECT_EQ(carbon::HomeResFile(read), again);
    carbon::Handle refused = carbon::NewHandle(0);
    carbon::AddResource(refused, carbon::FourCharCode("TEXT"), 1, nullptr);
    EXPECT_EQ(carbon::ResError(), carbon::addResFailed) << "opened read-only";
    // A refused add leaves the handle outside any resource file, shown by the home -1, so the test
    // has to dispose of it itself.
    EXPECT_EQ(carbon::HomeResFile(refused), -1) << "the handle stays the caller's";
    carbon::DisposeHandle(refused);
    carbon::RemoveResource(read);
    EXPECT_EQ(carbon::ResError(), carbon::rmvResFailed);
    // The read-only opening is still in place here, and asking for write access to the same fork
    // must fail while it is.
    EXPECT_EQ(carbon::FSpOpenResFile(spec, carbon::fsRdWrPerm), -1) << "open read-only already";
}

TEST(ResourceManager, LoadingOffAnswersHandlesWithoutData)
{
    ResourceFiles files;
    ScratchFolder folder;
    filestest::WriteFile(folder / "doc", "");
    WriteBytes(folder / "._doc", HandBuiltSidecar({{2, HandBuiltFork()}}));
    const carbon::ResFileRefNum file = carbon::FSpOpenResFile(SpecOf(folder / "doc"), carbon::fsRdPerm);
    ASSERT_GT(file, 0);
    // Loading is a global switch, so it is turned back on right after the one lookup; left off, it
    // would make later lookups answer empty handles as well.
    carbon::SetResLoad(false);
    carbon::Handle handle = carbon::Get1IndResource(carbon::FourCharCode("TEXT"), 1);
    carbon::SetResLoad(true);
    ASSERT_NE(handle, nullptr);
    // The resource was found but its data was not read, so the handle is valid and has size 0.
    EXPECT_EQ(carbon::GetHandleSize(handle), 0);
    carbon::ResID id = 0;
    uint8_t name[256] = {};
    // The type is not wanted, so null is passed for it. The name comes back as a Pascal string, up
    // to 255 characters after the length byte, hence the 256-byte buffer.
    carbon::GetResInfo(handle, &id, nullptr, name);
    EXPECT_EQ(id, 128);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Hello");
    // The second lookup fills the handle already given out instead of making another, so pointers
    // to the resource held elsewhere see the data too.
    EXPECT_EQ(carbon::Get1Resource(carbon::FourCharCode("TEXT"), 128), handle) << "one handle per resource";
    EXPECT_EQ(DataOf(handle), "hi") << "loaded by the Get with loading on";
    EXPECT_EQ(carbon::Get1IndResource(carbon::FourCharCode("TEXT"), 2), nullptr);
    EXPECT_EQ(carbon::ResError(), carbon::resNotFound);
}

TEST(ResourceManager, WritingKeepsUnknownEntriesAndTheTailOfFinderInformation)
{
    ResourceFiles files;
    ScratchFolder folder;
    filestest::WriteFile(folder / "doc", "");
    // The Finder information proper is 32 bytes. The eight after it get the values 32 to 39, so
    // losing or zeroing them would show.
    Bytes finder(40, 0);
    for (size_t i = 32; i < 40; ++i) finder[i] = uint8_t(i);
    const Bytes realName = {'r', 'e', 'a', 'l'};
    WriteBytes(folder / "._doc", HandBuiltSidecar({{3, realName}, {9, finder}, {2, HandBuiltFork()}}));
    const carbon::ResFileRefNum file = carbon::FSpOpenResFile(SpecOf(folder / "doc"), carbon::fsRdWrPerm);
    ASSERT_GT(file, 0);
    carbon::Handle handle = carbon::Get1Resource(carbon::FourCharCode("TEXT"), 128);
    // Changing the attributes is enough to have the fork rewritten on closing; neither the data
    // nor WriteResource is touched.
    carbon::SetResAttrs(handle, carbon::resProtected);
    carbon::CloseResFile(file);
    ASSERT_EQ(carbon::ResError(), carbon::noErr);

    std::optional<carbon::AppleDouble> sidecar = carbon::AppleDouble::Parse(ReadBytes(folder / "._doc"));
    ASSERT_TRUE(sidecar);
    EXPECT_EQ(*sidecar->Find(3), realName);
    EXPECT_EQ(*sidecar->Find(9), finder) << "zeros of no Finder information, the tail kept";
    std::optional<carbon::ResourceForkMap> map = carbon::ResourceForkMap::Parse(*sidecar->Find(2));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->types[0].resources[0].attributes, carbon::resProtected);
}

TEST(ResourceManager, ASidecarThatIsNotAppleDoubleIsLeftAlone)
{
    ResourceFiles files;
    ScratchFolder folder;
    filestest::WriteFile(folder / "doc", "");
    filestest::WriteFile(folder / "._doc", "someone's notes");
    const carbon::FSSpec spec = SpecOf(folder / "doc");
    EXPECT_EQ(carbon::FSpOpenResFile(spec, carbon::fsCurPerm), -1);
    EXPECT_EQ(carbon::ResError(), carbon::mapReadErr);
    // Creating has to report an error here and not replace the file, since its content belongs to
    // someone else.
    carbon::FSpCreateResFile(spec, 0, 0, -1);
    EXPECT_NE(carbon::ResError(), carbon::noErr);
    EXPECT_EQ(filestest::ReadFile(folder / "._doc"), "someone's notes");

    // A damaged fork inside a sound sidecar fails to open, and stays as it is.
    Bytes fork = HandBuiltFork();
    // Byte 8 is the top byte of the data length, so 6 becomes 0x7F000006, far past the end of the
    // fork. The sidecar around it still parses.
    fork[8] = 0x7F;
    const Bytes damaged = HandBuiltSidecar({{2, fork}});
    WriteBytes(folder / "._doc", damaged);
    EXPECT_EQ(carbon::FSpOpenResFile(spec, carbon::fsCurPerm), -1);
    EXPECT_EQ(carbon::ResError(), carbon::mapReadErr);
    EXPECT_EQ(ReadBytes(folder / "._doc"), damaged);
}

TEST(ResourceManager, CreatingReplacesAnOldForkInOneWrite)
{
    ResourceFiles files;
    ScratchFolder folder;
    filestest::WriteFile(folder / "doc", "");
    WriteBytes(folder / "._doc", HandBuiltSidecar({{2, HandBuiltFork()}}));
    // The inode is noted before and after: rewriting in place would keep it, while a rename over
    // the old name brings a new one.
    struct stat before {};
    ASSERT_EQ(stat((folder / "._doc").c_str(), &before), 0);
    carbon::FSpCreateResFile(SpecOf(folder / "doc"), 0, 0, -1);
    ASSERT_EQ(carbon::ResError(), carbon::noErr);
    struct stat after {};
    ASSERT_EQ(stat((folder / "._doc").c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "a working copy renamed over the old sidecar";
    const carbon::ResFileRefNum file = carbon::FSpOpenResFile(SpecOf(folder / "doc"), carbon::fsCurPerm);
    ASSERT_GT(file, 0);
    // The TEXT resource of the old fork is gone, so creating starts from an empty map and does not
    // merge.
    EXPECT_EQ(carbon::Count1Types(), 0);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"._doc", "doc"})) << "no working copy left";

    // A file that does not exist is made, with its type and creator.
    const carbon::FSSpec fresh = SpecOf(folder / "new");
    // The creator comes before the type here, while FSpGetFInfo below gives the type first;
    // swapping them compiles without a warning, as both are OSType.
    carbon::FSpCreateResFile(fresh, carbon::FourCharCode("ttxt"), carbon::FourCharCode("TEXT"), -1);
    ASSERT_EQ(carbon::ResError(), carbon::noErr);
    carbon::OSType type = 0, creator = 0;
    ASSERT_EQ(carbon::FSpGetFInfo(fresh, type, creator), carbon::noErr);
    EXPECT_EQ(type, carbon::FourCharCode("TEXT"));
    std::optional<carbon::AppleDouble> sidecar = carbon::AppleDouble::Parse(ReadBytes(folder / "._new"));
    ASSERT_TRUE(sidecar);
    carbon::FinderInfo info;
    std::memcpy(info.bytes, sidecar->Find(9)->data(), 32);
    EXPECT_EQ(info.Creator(), carbon::FourCharCode("ttxt")) << "entry 9 carries the Finder information";
}

TEST(ResourceManager, TheChainRunsFromTheCurrentFileThroughTheOthers)
{
    ResourceFiles files;
    ScratchFolder folder;
    const std::vector<carbon::ResourceSpec> resources = {{carbon::FourCharCode("TEXT"), 1, "app"},
                                                          {carbon::FourCharCode("STR "), 7, "seven"}};
    const std::vector<uint8_t> image = carbon::BuildResourceFile(resources);
    // This fork is the file's own content and is opened by its path, unlike the doc fork, which
    // lives in a sidecar.
    WriteBytes(folder / "app.rsrc", image);
    const carbon::ResFileRefNum app = carbon::FSOpenResourceFile(folder / "app.rsrc");
    ASSERT_GT(app, 0);
    filestest::WriteFile(folder / "doc", "");
    WriteBytes(folder / "._doc", HandBuiltSidecar({{2, HandBuiltFork()}}));
    // Opened last, so it becomes the current file and the start of each search until UseResFile
    // changes that.
    const carbon::ResFileRefNum fork = carbon::FSpOpenResFile(SpecOf(folder / "doc"), carbon::fsCurPerm);
    ASSERT_GT(fork, 0);

    EXPECT_EQ(carbon::Count1Types(), 1);
    EXPECT_EQ(carbon::CountTypes(), 2) << "TEXT in both, STR in one";
    EXPECT_EQ(carbon::CountResources(carbon::FourCharCode("TEXT")), 2);
    // The current fork has only TEXT 128, so the search goes on to the application's file. The
    // 1-form on the next line stays in the current fork and finds nothing.
    EXPECT_EQ(DataOf(carbon::GetResource(carbon::FourCharCode("TEXT"), 1)), "app");
    EXPECT_EQ(carbon::Get1Resource(carbon::FourCharCode("TEXT"), 1), nullptr);
    // Indexes run on through the chain: the current fork's one TEXT is number 1, so number 2 is
    // the first of the application's file.
    EXPECT_EQ(DataOf(carbon::GetIndResource(carbon::FourCharCode("TEXT"), 2)), "app");
    carbon::UseResFile(app);
    // Making the application's file current does not hide the fork opened after it; the search
    // still reaches TEXT 128 there.
    EXPECT_EQ(DataOf(carbon::GetResource(carbon::FourCharCode("TEXT"), 128)), "hi");
    carbon::Handle appText = carbon::Get1Resource(carbon::FourCharCode("TEXT"), 1);
    carbon::SetResAttrs(appText, carbon::resLocked);
    EXPECT_EQ(carbon::ResError(), carbon::resAttrErr) << "the application's file is read-only";
    std::vector<uint8_t> copy;
    // This overload copies the bytes into the vector and leaves the caller no handle to release.
    EXPECT_TRUE(carbon::GetResource(carbon::FourCharCode("STR "), 7, copy));
    EXPECT_EQ(std::string(copy.begin(), copy.end()), "seven");
    carbon::CloseResFile(fork);
    // The application's file holds both types by itself, so the total stays 2 once the fork is
    // closed, and its handles stay valid.
    EXPECT_EQ(carbon::CountTypes(), 2);
    EXPECT_EQ(carbon::HomeResFile(appText), app);
}

TEST(FinderInformation, EntryNineIsReadWithoutTheAttributeAndMirroredWhenWritten)
{
    ScratchFolder folder;
    const std::string path = folder / "from-elsewhere";
    filestest::WriteFile(path, "");
    Bytes finder(32, 0);
    // The record begins with the four bytes of the type, followed by the four of the creator.
    std::copy_n("TEXTttxt", 8, finder.begin());
    WriteBytes(folder / "._from-elsewhere", HandBuiltSidecar({{9, finder}, {2, HandBuiltFork()}}));
    const carbon::FSSpec spec = SpecOf(path);
    carbon::OSType type = 0, creator = 0;
    // No attribute was set on the file, so the answer can only come from entry 9 of the sidecar.
    ASSERT_EQ(carbon::FSpGetFInfo(spec, type, creator), carbon::noErr);
    EXPECT_EQ(type, carbon::FourCharCode("TEXT"));
    EXPECT_EQ(creator, carbon::FourCharCode("ttxt"));

    carbon::FinderInfo info;
    ASSERT_EQ(carbon::FSpGetFinderInfo(spec, info), carbon::noErr);
    info.SetType(carbon::FourCharCode("BINA"));
    // The record is read, changed and written back whole, so the creator survives the change of
    // type, as the first eight bytes checked below show.
    ASSERT_EQ(carbon::FSpSetFinderInfo(spec, info), carbon::noErr);
    std::optional<carbon::AppleDouble> sidecar = carbon::AppleDouble::Parse(ReadBytes(folder / "._from-elsewhere"));
    ASSERT_TRUE(sidecar);
    EXPECT_EQ(std::string(sidecar->Find(9)->begin(), sidecar->Find(9)->begin() + 8), "BINAttxt");
    EXPECT_EQ(*sidecar->Find(2), HandBuiltFork()) << "the fork is kept";

    // Without a sidecar, none is made where the attribute holds the record;
    // without user attributes, the sidecar holds it alone.
    filestest::WriteFile(folder / "plain", "");
    ASSERT_EQ(carbon::FSpSetFinderInfo(SpecOf(folder / "plain"), info), carbon::noErr);
    char value[32];
    // The call returns 32 where the file system stored the attribute and -1 where it could not, so
    // the test follows whichever way the folder supports.
    const bool attributes = lgetxattr((folder / "plain").c_str(), carbon::kFinderInfoAttribute, value, sizeof value) == 32;
    EXPECT_EQ(filestest::Exists(folder / "._plain"), !attributes);
    // Reading must give the new type in both cases, whether the record went to the attribute or to
    // a sidecar.
    ASSERT_EQ(carbon::FSpGetFInfo(SpecOf(folder / "plain"), type, creator), carbon::noErr);
    EXPECT_EQ(type, carbon::FourCharCode("BINA"));
}

TEST(ResourceManager, OpenForksThatChangedAreWrittenAtTheEnd)
{
    ResourceFiles files;
    ScratchFolder folder;
    filestest::WriteFile(folder / "doc", "");
    const carbon::FSSpec spec = SpecOf(folder / "doc");
    carbon::FSpCreateResFile(spec, 0, 0, -1);
    const carbon::ResFileRefNum file = carbon::FSpOpenResFile(spec, carbon::fsRdWrPerm);
    ASSERT_GT(file, 0);
    carbon::Handle data = carbon::NewHandle(3);
    std::memcpy(*data, "end", 3);
    carbon::AddResource(data, carbon::FourCharCode("TEXT"), 1, nullptr);
    // Neither WriteResource nor CloseResFile was called, so the added resource can reach the disk
    // only through this call.
    carbon::UpdateAllResFiles();
    // The sidecar is read back from disk and parsed afresh, so the check does not rely on the map
    // still held in memory.
    std::optional<carbon::AppleDouble> sidecar = carbon::AppleDouble::Parse(ReadBytes(folder / "._doc"));
    ASSERT_TRUE(sidecar);
    std::optional<carbon::ResourceForkMap> map = carbon::ResourceForkMap::Parse(*sidecar->Find(2));
    ASSERT_TRUE(map);
    ASSERT_EQ(map->types.size(), 1u);
    EXPECT_EQ(std::string(map->types[0].resources[0].data.begin(), map->types[0].resources[0].data.end()), "end");
    EXPECT_EQ(carbon::HomeResFile(data), file) << "still open";
}
