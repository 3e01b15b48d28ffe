// The legacy receive route: a drag item built from the Drag Manager's drag
// over a pane (action from the modifiers, a bounds node per item, accepted
// flavours as raw data, files and promised files matched against the
// pane's file types, the promise's drop location), and the recipient test.
#include "PaneBridgeSupport.h"

#include <filesystem>
#include <string>

#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Aliases.h"
#include "platform/carbon/Drag.h"
#include "windows/drags/DragItem.h"
#include "windows/drags/LegacyDragReceive.h"

using namespace bridge_test;
namespace carbon = platform::carbon;
namespace ae = platform::appleevents;

namespace {

// Packs four characters with the first in the highest byte: "TEXT" gives 0x54455854. The array
// parameter accepts just four-character literals, and the casts to uint8_t keep a negative char
// from spreading its sign over the higher bytes.
constexpr uint32_t Code(const char (&c)[5])
{
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 | uint8_t(c[3]);
}

// Most significant byte first, whatever the byte order of the host.
std::string Big32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A 70-byte file specification naming the file.
std::string Spec(const std::string& name)
{
    // The name is a Pascal string: its length at byte 6, its characters from byte 7. It must be at
    // most 63 characters long, since a longer one would make replace grow the record beyond 70
    // bytes.
    std::string spec(70, '\0');
    spec[6] = char(name.size());
    spec.replace(7, name.size(), name);
    return spec;
}

// An 'hfs ' flavour: type, creator, flags, specification.
std::string HFS(const char (&type)[5], const std::string& name)
{
    // 4 + 4 + 2 + 70 = 80 bytes.
    return Big32(Code(type)) + Big32(Code("ttxt")) + std::string(2, '\0') + Spec(name);
}

// A 'phfs' promise: type, creator, flags and the flavour the file's specification is promised under.
std::string Promise(const char (&type)[5], uint32_t promised)
{
    // 4 + 4 + 2 + 4 = 14 bytes; one byte more makes the promise invalid, as a case below relies
    // on.
    return Big32(Code(type)) + Big32(Code("ttxt")) + std::string(2, '\0') + Big32(promised);
}

// Owns a Drag Manager drag for one scope. Items built from it are separate objects and are
// unlocked on their own.
struct Drag {
    Drag() : ref(carbon::NewDrag()) {}
    ~Drag() { carbon::DisposeDrag(ref); }
    void Add(carbon::DragItemRef item, const char (&type)[5], const std::string& data)
    {
        carbon::AddDragItemFlavor(ref, item, Code(type), data);
    }
    carbon::DragRef ref;
};

std::string SpecNameOf(const DragItemFile& file) { return std::string(reinterpret_cast<const char*>(file.spec + 7), file.spec[6]); }

class LegacyDragReceive : public PaneBridge {
protected:
    void SetUp() override
    {
        PaneBridge::SetUp();
        pane_ = AddPane(windowPane_, "target", Rect{20, 30, 120, 230});
        // The two lists are matched against different things: this one against a flavour's own
        // type, the next against the file type inside a file flavour. A "TEXT" file is therefore
        // taken although "hfs " itself is not listed.
        pane_->mAcceptTypes.push_front(string("TEXT"));
        pane_->mAcceptFiles.push_front(string("TEXT"));
    }
    ViewPane* pane_ = nullptr;
};

TEST_F(LegacyDragReceive, TheModifiersGiveTheAction)
{
    // Option alone (0x800) gives 1 and option with command (0x900) gives 3. Command alone (0x100)
    // changes nothing and gives the same 2 as no modifiers.
    struct Case {
        int16_t modifiers;
        int32_t action;
    } cases[] = {{0, 2}, {0x800, 1}, {0x800 | 0x100, 3}, {0x100, 2}};
    for (const Case& c : cases) {
        Drag drag;
        drag.Add(1, "TEXT", "x");
        carbon::SetDragModifiers(drag.ref, c.modifiers);
        DragItemObject* item = BuildDragReceived(pane_, drag.ref);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->received, 1);
        EXPECT_EQ(item->action, c.action) << c.modifiers;
        RuntimeUnlockObject(&item->header);
    }
}

TEST_F(LegacyDragReceive, ItemsGiveBoundsNodesNewestFirstAndOnlyAcceptedFlavoursAndFiles)
{
    Drag drag;
    drag.Add(1, "TEXT", "first text");
    drag.Add(1, "PICT", "not taken");
    drag.Add(2, "hfs ", HFS("TEXT", "notes.txt"));
    drag.Add(3, "hfs ", HFS("JPEG", "photo.jpg"));  // no file type of the pane matches
    const int16_t bounds[4] = {50, 60, 70, 90};
    carbon::SetDragItemBounds(drag.ref, 2, bounds);
    DragItemObject* item = BuildDragReceived(pane_, drag.ref);
    ASSERT_NE(item, nullptr);
    // Items are counted whether or not anything in them was accepted: the rejected photo still has
    // its bounds node. Drag references 1, 2 and 3 become item numbers 0, 1 and 2, so the front
    // node carries 2.
    EXPECT_EQ(item->itemCount, 3);
    EXPECT_EQ(item->currentItem, 0);
    ASSERT_EQ(item->lists->bounds.size(), 3u);
    EXPECT_EQ(item->lists->bounds[0].item, 2);  // pushed on the front, item by item
    EXPECT_EQ(item->lists->bounds[2].item, 0);
    // The second item's bounds in the pane's own coordinates.
    ::Point topLeft{50, 60};
    pane_->ToLocal(topLeft);
    EXPECT_EQ(item->lists->bounds[1].rect.top, topLeft.v);
    EXPECT_EQ(item->lists->bounds[1].rect.left, topLeft.h);
    EXPECT_EQ(std::string(DragItemRawData(item, string("TEXT")).CString()), "first text");
    EXPECT_EQ(DragItemRawData(item, string("PICT")).Length(), 0u);
    ASSERT_EQ(item->lists->files.size(), 1u);
    EXPECT_EQ(item->lists->files[0].item, 1);
    EXPECT_EQ(SpecNameOf(item->lists->files[0]), "notes.txt");
    RuntimeUnlockObject(&item->header);
}

TEST_F(LegacyDragReceive, APromisedFileIsMadeInTheTemporaryItemsFolderAndReadThroughThePromise)
{
    pane_->mAcceptTypes.push_front(string("phfs"));
    struct Case {
        const char* name;
        std::string promise;
        size_t files;
    } cases[] = {
        {"a promise of a text file", Promise("TEXT", Code("fssP")), 1},
        {"the refused promised flavour", Promise("TEXT", kRefusedPromisedFlavor), 0},
        {"a promise of the wrong size", Promise("TEXT", Code("fssP")) + "x", 0},
        {"a promised file no file type matches", Promise("JPEG", Code("fssP")), 0},
    };
    for (const Case& c : cases) {
        Drag drag;
        drag.Add(1, "phfs", c.promise);
        // Specifications are present under two flavours with different names, so the name checked
        // below shows that the one the promise refers to was read.
        drag.Add(1, "fssP", Spec("promised.txt"));
        drag.Add(1, "rWm1", Spec("refused.txt"));
        DragItemObject* item = BuildDragReceived(pane_, drag.ref);
        ASSERT_NE(item, nullptr) << c.name;
        // Must stop the test on a mismatch, because files[0] is read next.
        ASSERT_EQ(item->lists->files.size(), c.files) << c.name;
        if (c.files) {
            EXPECT_EQ(SpecNameOf(item->lists->files[0]), "promised.txt");
        }
        RuntimeUnlockObject(&item->header);
        // The drag was told where promised files go: an alias of an existing folder.
        ae::AEDesc location{};
        // Checked for all four cases, since the location is set even when the promise yields no
        // file. It belongs to the drag, so it can still be read after the item is unlocked.
        ASSERT_EQ(carbon::GetDropLocation(drag.ref, &location), carbon::kDragNoErr);
        EXPECT_EQ(location.descriptorType, ae::typeAlias) << c.name;
        // The descriptor's size is asked for first so that the buffer holds the whole alias. The
        // bytes are then copied out, which lets the descriptor be disposed of before a failing
        // ASSERT could leave the test.
        std::string alias(size_t(ae::AEGetDescDataSize(&location)), '\0');
        ae::AEGetDescData(&location, alias.data(), ae::Size(alias.size()));
        ae::AEDisposeDesc(&location);
        std::string folder;
        ASSERT_EQ(carbon::ResolveAliasRecordToPath(nullptr, reinterpret_cast<const uint8_t*>(alias.data()), alias.size(),
                                                   folder, nullptr),
                  0);
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    }
}

TEST_F(LegacyDragReceive, ADragWithoutAPromiseSetsNoDropLocation)
{
    Drag drag;
    drag.Add(1, "TEXT", "x");
    DragItemObject* item = BuildDragReceived(pane_, drag.ref);
    ASSERT_NE(item, nullptr);
    RuntimeUnlockObject(&item->header);
    ae::AEDesc location{};
    ASSERT_EQ(carbon::GetDropLocation(drag.ref, &location), carbon::kDragNoErr);
    // A null descriptor is how a drag reports that no location was set; the call itself still
    // succeeds.
    EXPECT_EQ(location.descriptorType, ae::typeNull);
    // A missing pane or drag gives no item at all, so there is nothing to unlock.
    EXPECT_EQ(BuildDragReceived(nullptr, drag.ref), nullptr);
    EXPECT_EQ(BuildDragReceived(pane_, nullptr), nullptr);
}

TEST_F(LegacyDragReceive, TheRecipientTakesAnAcceptedFlavourOrAMatchingFile)
{
    struct Case {
        const char* name;
        const char* type;
        std::string data;
        bool takes;
    } cases[] = {
        {"an accepted flavour", "TEXT", "x", true},
        {"another flavour", "PICT", "x", false},
        {"a matching file", "hfs ", HFS("TEXT", "a.txt"), true},
        {"a file of another type", "hfs ", HFS("JPEG", "a.jpg"), false},
    };
    for (const Case& c : cases) {
        Drag drag;
        // Code takes an array of known size, and c.type is a plain pointer, so the four characters
        // are packed by hand here in the same order.
        carbon::AddDragItemFlavor(drag.ref, 1, (uint32_t(uint8_t(c.type[0])) << 24) | (uint32_t(uint8_t(c.type[1])) << 16) |
                                                   (uint32_t(uint8_t(c.type[2])) << 8) | uint8_t(c.type[3]),
                                  c.data);
        EXPECT_EQ(PaneTakesDrag(pane_, drag.ref), c.takes) << c.name;
    }
}

} // namespace
