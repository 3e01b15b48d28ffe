// Apple event descriptors handed between plug-ins and the language's
// Apple-event objects, with and without their ownership.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <ombrix/plugin.h>

#include "app/appleevents/AppleEventObject.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appleevents/AEDescriptors.h"

namespace {

// Registers the Apple-event classes for the length of one test, so that descriptors can be wrapped
// in language objects and read back. The test then follows one descriptor through both modes of
// the builders, first copied and then handed over, and the data handles show which of the two took
// place.
class AppleEventObjects : public testing::Test {
protected:
    void SetUp() override
    {
        // A class that is already registered stays out of made_, so TearDown destroys just what
        // this fixture added. ObjectClass is first in the list and TearDown takes from the back,
        // so it goes last.
        for (ObjectDefinition* defn : {ObjectClass(), AppleEventClass(), AppleEventRecordClass(),
                                       AppleEventDescListClass(), AppleEventObjectSpecifierClass()})
            if (!LookupObjectDefinition(defn)) made_.push_back(PluginLookupObjectDefinition(defn));
    }
    void TearDown() override
    {
        while (!made_.empty()) {
            RuntimeDestroyClass(made_.back());
            made_.pop_back();
        }
    }
    static int32_t Value(const ae::AEDesc& desc)
    {
        // Starts at 0, so a read that writes nothing cannot pass for the expected 42.
        int32_t value = 0;
        ae::AEGetDescData(&desc, &value, sizeof value);
        return value;
    }
    std::vector<RuntimeClass*> made_;
};

TEST_F(AppleEventObjects, CopiedOrHandedOver)
{
    const int32_t number = 42;
    ae::AEDesc desc{};
    ASSERT_EQ(ae::AECreateDesc(0x6C6F6E67 /* 'long' */, &number, sizeof number, &desc), ae::noErr);

    // With false the builder copies, and the test still owns desc after the object is gone.
    RuntimeObject* copy = OMBRBuildAppleEvent(reinterpret_cast<AEDesc*>(&desc), false);
    ASSERT_NE(copy, nullptr);
    auto* inside = reinterpret_cast<ae::AEDesc*>(OMBRAccessAppleEvent(copy));
    ASSERT_NE(inside, nullptr);
    EXPECT_NE(inside->dataHandle, desc.dataHandle);  // the object's own copy
    EXPECT_EQ(Value(*inside), 42);
    EXPECT_EQ(AEObjectFields(copy)->Timeout, -1);
    EXPECT_EQ(OMBRAccessAppleEventReply(copy), nullptr);
    RuntimeUnlockObject(copy);
    EXPECT_EQ(Value(desc), 42);  // the plug-in's descriptor is still valid

    // With true the list object takes over the handle itself. After its last unlock desc must be
    // neither read nor disposed of, which is why the handles are compared before that.
    RuntimeObject* list = OMBRBuildAEDescList(reinterpret_cast<AEDesc*>(&desc), true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(reinterpret_cast<ae::AEDesc*>(OMBRAccessAppleEvent(list))->dataHandle, desc.dataHandle);
    RuntimeUnlockObject(list);  // disposes of the descriptor handed over

    EXPECT_EQ(OMBRBuildAppleEvent(nullptr, true), nullptr);
    EXPECT_EQ(OMBRBuildAEObjSpecifier(nullptr, false), nullptr);
    EXPECT_EQ(OMBRAccessAppleEvent(nullptr), nullptr);
    EXPECT_EQ(OMBRAccessAppleEventReply(nullptr), nullptr);
}

} // namespace
