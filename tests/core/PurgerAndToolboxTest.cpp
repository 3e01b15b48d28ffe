// The memory purger's list and grow-zone answer, and the toolbox helpers
// over drags, Apple events and Internet Config.
#include <gtest/gtest.h>

#include <ombrix/globals.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/FreshProcess.h"
#include "core/entrypoints/CommonEntryPoints.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/Purger.h"
#include "core/entrypoints/ToolboxHelpers.h"
#include "platform/carbon/Handles.h"

namespace {

// Exercises the purge list, the grow-zone callback and the toolbox helpers, and reads back the
// state each call leaves. Purgeable objects write their names to gPurged when asked for memory, so
// the order of the purger's requests can be compared; a test clears it before it counts. The
// helper tests replace entries of the neighbour service table with lambdas, and ToolboxServices
// puts the table back afterwards. Tests whose effects would last for the process run in a process
// of their own.
std::vector<std::string> gPurged;

// A four-character code.
constexpr uint32_t Code(const char (&text)[5])
{
    // The first character lands in the highest byte, so "TEXT" gives 0x54455854. Going through
    // uint8_t first keeps a character above 0x7F from sign-extending into its neighbours' bits.
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

// A list member whose answer to purge() is fixed at construction. It keeps the name as a bare
// pointer, so pass a literal or other text that outlives it.
class Purgeable final : public purgableObject {
public:
    Purgeable(const char* name, bool givesBack) : name_(name), givesBack_(givesBack) {}
    long purge() override
    {
        // Logged before answering, so an object that frees nothing still shows that it was asked.
        gPurged.push_back(name_);
        // A 0 sends the purger on to the next object, while a 1 ends its search.
        return givesBack_ ? 1 : 0;
    }

private:
    const char* name_;
    bool givesBack_;
};

// Follows Next() from the head until null. The pointers are borrowed, so use the result while the
// objects are still alive.
std::vector<purgableObject*> MostRecentFirst()
{
    std::vector<purgableObject*> order;
    for (purgableObject* o = PurgeListHead(); o; o = o->Next()) order.push_back(o);
    return order;
}

TEST(Purger, ObjectsAreKeptMostRecentlyUsedFirst)
{
    Purgeable a("a", false), b("b", false), c("c", false);
    a.LinkObject();
    b.LinkObject();
    c.LinkObject();
    c.LinkObject(); // linked already: nothing changes
    // Each link goes in at the head, so a, b, c reads back as c, b, a, with c present once despite
    // its second link.
    EXPECT_EQ(MostRecentFirst(), (std::vector<purgableObject*>{&c, &b, &a}));
    EXPECT_EQ(PurgeListTail(), &a);

    b.MarkUsed(); // from the middle to the head; the old head follows it
    EXPECT_EQ(MostRecentFirst(), (std::vector<purgableObject*>{&b, &c, &a}));
    EXPECT_EQ(b.Next(), &c);
    EXPECT_EQ(b.Previous(), nullptr);

    // The list b, c, a now shrinks from the tail: to b, c, then to b alone, where head and tail
    // must be the same object, then to nothing.
    a.UnlinkObject();
    EXPECT_EQ(PurgeListTail(), &c);
    c.UnlinkObject();
    EXPECT_EQ(PurgeListHead(), &b);
    EXPECT_EQ(PurgeListTail(), &b);
    b.UnlinkObject();
    EXPECT_EQ(PurgeListHead(), nullptr);
    EXPECT_EQ(PurgeListTail(), nullptr);
    EXPECT_FALSE(b.IsLinked());
    {
        // Destroyed while still linked, with no UnlinkObject call, so the destructor itself must
        // take it out or the head would dangle.
        Purgeable d("d", false);
        d.LinkObject();
    }
    EXPECT_EQ(PurgeListHead(), nullptr) << "a destroyed object leaves the list";
}

// The reserve is released once per process, so one test covers its story,
// in a process of its own.
TEST(Purger, TheGrowZoneAsksTheLeastRecentlyUsedFirstThenGivesUpTheReserve)
{
    test_support::InFreshProcess([&] {
        using namespace platform::carbon;
        InitPurger();
        // The NewPtr call further down reaches the purger only through this callback.
        EXPECT_EQ(GetGrowZone(), &GrowStickGrow);
        {
            Purgeable old("old", false), giving("giving", true), recent("recent", true);
            old.LinkObject();
            giving.LinkObject();
            recent.LinkObject();
            gPurged.clear();
            // The search starts at the tail: "old" answers 0, "giving" answers 1 and ends it, so
            // "recent" is never asked and the reserve stays whole.
            EXPECT_EQ(GrowStickGrow(100), 1);
            EXPECT_EQ(gPurged, (std::vector<std::string>{"old", "giving"}));
            EXPECT_FALSE(LostLastStand());
        }
        // A failed allocation asks the grow zone and tries once more.
        const Size previous = SetHandleSizeLimit(1000);
        // The three objects died with the block above, so the list is empty. Since 2000 exceeds
        // the limit of 1000, the second try fails too, even though the reserve has been released
        // in between.
        EXPECT_EQ(NewPtr(2000), nullptr);
        EXPECT_EQ(MemError(), memFullErr);
        EXPECT_TRUE(LostLastStand()) << "nothing to purge: the reserve went";
        EXPECT_EQ(GrowStickGrow(100), 0) << "and is released only once";
        EXPECT_TRUE(LostLastStand());
        SetHandleSizeLimit(previous);
        SetGrowZone(nullptr);
    });
}

TEST(Purger, HostMemoryIsPlainMalloc)
{
    void* p = HostAllocate(64);
    ASSERT_NE(p, nullptr);
    // Index 63 is the last of the 64 bytes asked for.
    static_cast<char*>(p)[63] = 1;
    HostFree(p);
    HostFree(nullptr);
}

// Replaces the drag and Apple-event services for a test.
class ToolboxServices {
public:
    // Copies the whole table, so declare this before changing an entry; one changed earlier would
    // be saved, and later restored, in its changed form.
    ToolboxServices() : saved_(GetNeighbourServices()) {}
    ~ToolboxServices() { GetNeighbourServices() = saved_; }

private:
    NeighbourServices saved_;
};

// At file scope because the currentDrag lambda captures nothing and has to read the drag from
// somewhere.
platform::carbon::DragRef gDrag = nullptr;

TEST(ToolboxHelpers, DragFlavoursAreFoundOnTheCurrentDrag)
{
    using namespace platform::carbon;
    ToolboxServices services;
    GetNeighbourServices().currentDrag = []() -> void* { return gDrag; };
    gDrag = NewDrag();
    // A value no item uses, so an unwanted write to item would show.
    DragItemRef item = 77;
    EXPECT_FALSE(FindDragFlavour(Code("TEXT"), &item));
    EXPECT_EQ(item, 77u) << "a drag without items leaves item alone";

    AddDragItemFlavor(gDrag, 10, Code("PICT"), "");
    // Item 20 offers the wanted type second and item 30 offers it too: the search must pass item
    // 10, look at every flavour of 20, and stop there.
    AddDragItemFlavor(gDrag, 20, Code("hfs "), "");
    AddDragItemFlavor(gDrag, 20, Code("TEXT"), "x");
    AddDragItemFlavor(gDrag, 30, Code("TEXT"), "y");
    EXPECT_TRUE(FindDragItemFlavour(20, Code("TEXT")));
    EXPECT_FALSE(FindDragItemFlavour(10, Code("TEXT")));
    EXPECT_FALSE(FindDragItemFlavour(99, Code("TEXT")));
    EXPECT_TRUE(FindDragFlavour(Code("TEXT"), &item));
    EXPECT_EQ(item, 20u) << "the first item offering the type";
    EXPECT_FALSE(FindDragFlavour(Code("snd "), &item));
    EXPECT_EQ(item, 20u);
    DisposeDrag(gDrag);
    // From here the service answers null, so the last check covers having no current drag.
    gDrag = nullptr;
    EXPECT_FALSE(FindDragFlavour(Code("TEXT"), &item));
}

TEST(ToolboxHelpers, TheFinderHandlerIsInstalledOnce)
{
    test_support::InFreshProcess([&] {
        ToolboxServices services;
        static std::vector<uint32_t> installed;
        installed.clear();
        GetNeighbourServices().installAppleEventHandler = [](uint32_t cls, uint32_t id,
                                                             int32_t (*handler)(const void*, void*, intptr_t)) {
            installed.push_back(cls);
            installed.push_back(id);
            EXPECT_EQ(handler(nullptr, nullptr, 0), 0) << "the handler accepts the event";
            return int32_t(0);
        };
        // Both calls report success, yet installed ends up with one class and id pair, not two.
        EXPECT_EQ(InstallBogusFinderEventHandler(), 0);
        EXPECT_EQ(InstallBogusFinderEventHandler(), 0);
        EXPECT_EQ(installed, (std::vector<uint32_t>{Code("cwin"), Code("****")}));
    });
}

TEST(ToolboxHelpers, FileSpecificationsNeedTheFileLayer)
{
    ToolboxServices services;
    GetNeighbourServices().catalogInfo = nullptr;
    GetNeighbourServices().dropLocationSpec = nullptr;
    unsigned char spec[70] = {};
    int32_t dirID = 5;
    bool folder = true;
    EXPECT_EQ(DirIDFromFSSpec(spec, &dirID, &folder), -50);
    EXPECT_EQ(GetDropFSSpec(nullptr, spec), -50);
    GetNeighbourServices().catalogInfo = [](const void*, int32_t* id, bool* isFolder) {
        *id = 1234;
        *isFolder = true;
        return int32_t(0);
    };
    // Reset so that the true seen below can only have come from the catalogInfo lambda.
    folder = false;
    EXPECT_EQ(DirIDFromFSSpec(spec, &dirID, &folder), 0);
    EXPECT_EQ(dirID, 1234);
    EXPECT_TRUE(folder);
}

// Stopping Internet Config is for good, so it runs in a process of its own.
TEST(ToolboxHelpersDeathTest, InternetConfigStartsOnceAndStopsForGood)
{
    // This style runs the test program anew for the child, which therefore starts without state
    // from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The checks are folded into ok and handed back as the exit status, because an EXPECT failing
    // in the child would not reach the parent's results. _Exit ends the child without running
    // static destructors or exit handlers.
    EXPECT_EXIT(
        {
            bool ok = ConnectToInternetConfig();
            platform::carbon::ICInstance instance = InternetConfigInstance();
            ok = ok && instance && ConnectToInternetConfig() && InternetConfigInstance() == instance;
            shutdownInternetConfig();
            ok = ok && !InternetConfigInstance() && !ConnectToInternetConfig();
            // Opening a URL without Internet Config fails rather than answering success.
            ok = ok && LaunchURL(string("https://example.org"), true) != 0;
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
