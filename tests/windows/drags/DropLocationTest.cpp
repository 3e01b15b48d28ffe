// The drop location a receiver gives a drag, read back as a file
// specification with its numbers in this machine's order.
#include <gtest/gtest.h>

#include <cstring>

#include "app/appleevents/AEUtils.h"
#include "core/entrypoints/ToolboxHelpers.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Drag.h"

namespace {

namespace carbon = platform::carbon;

TEST(DropLocation, AFileSpecificationLocationIsReadBack)
{
    carbon::DragRef drag = carbon::NewDrag();
    FSSpec out{};
    EXPECT_NE(GetDropFSSpec(drag, &out), 0) << "no location set";

    FSSpec where{};
    where.vRefNum = -100;
    where.parID = 0x01020304;
    std::memcpy(where.name, "\x05notes", 6);
    uint8_t bytes[kFSSpecDataSize];
    FSSpecToDescData(where, bytes);
    ae::AEDesc desc{};
    ASSERT_EQ(ae::AECreateDesc(ae::typeFSS, bytes, sizeof bytes, &desc), 0);
    ASSERT_EQ(carbon::SetDropLocation(drag, &desc), 0);
    EXPECT_EQ(GetDropFSSpec(drag, &out), 0);
    EXPECT_EQ(std::memcmp(&out, &where, sizeof out), 0);

    // A location that is no file leaves the record alone.
    ae::AEDesc text{};
    ASSERT_EQ(ae::AECreateDesc(ae::FourCharCode("TEXT"), "abc", 3, &text), 0);
    ASSERT_EQ(carbon::SetDropLocation(drag, &text), 0);
    FSSpec untouched{};
    EXPECT_NE(GetDropFSSpec(drag, &untouched), 0);
    const int32_t parID = untouched.parID;
    EXPECT_EQ(parID, 0);
    ae::AEDisposeDesc(&text);
    ae::AEDisposeDesc(&desc);
    carbon::DisposeDrag(drag);
}

} // namespace
