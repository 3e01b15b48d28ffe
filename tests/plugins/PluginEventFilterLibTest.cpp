// The event filters of the test plug-in FilterPlugin (tests/plugins/libs),
// registered with PluginRegisterEventFilter from its entry function and run
// by the classic event pump over platform events.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "PluginTestSupport.h"
#include "app/EventPump.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

namespace appkit = platform::appkit;

// Finds a function in the copy of the plug-in that is already loaded; RTLD_NOLOAD keeps a second
// one from being brought in. The checks are EXPECT because ASSERT needs a function that returns
// void, so after a failure null is still returned.
template <class F>
F FilterSymbol(const char* name)
{
    const std::string path = plugin_test::LoadApplication().pluginDir + "/libFilterPlugin.so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr) << path;
    void* symbol = handle ? dlsym(handle, name) : nullptr;
    if (handle) dlclose(handle);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<F>(symbol);
}

class PluginFilterLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        plugin_test::LoadApplication();
        // The main run loop is shared by the process, so events left by earlier tests would be
        // pumped and counted here. The plug-in's counters are reset for the same reason.
        appkit::RunLoop::mainRunLoop()->DiscardEvents(appkit::kAnyEventMask);
        FilterSymbol<void (*)()>("FilterReset")();
    }
    void TearDown() override { appkit::RunLoop::mainRunLoop()->DiscardEvents(appkit::kAnyEventMask); }
    static void Post(appkit::Event* event) { appkit::RunLoop::mainRunLoop()->PostEvent(event, false); }
    // Holds the autoreleased events a test creates until the fixture is destroyed, which is after
    // TearDown has emptied the queue.
    platform::objc::AutoreleaseScope pool_;
};

TEST_F(PluginFilterLibrary, TheFiltersSeeThePumpedEventsAndTheirChangesReachThePump)
{
    auto record = FilterSymbol<void* (*)(int32_t)>("FilterRecord");
    EXPECT_NE(record(0), nullptr);
    EXPECT_NE(record(1), nullptr);
    EXPECT_EQ(record(2), nullptr) << "a nil procedure is not listed";

    Post(appkit::Event::keyEventWithType(appkit::kKeyDown, {0, 0}, 0, 0, 0, nullptr, "x", "x", false, 7));
    Post(appkit::Event::mouseEventWithType(appkit::kLeftMouseDown, {12, 34}, 0, 0, 0, nullptr, 0, 1, 1));
    Post(appkit::Event::keyEventWithType(appkit::kKeyDown, {0, 0}, 0, 0, 0, nullptr, "q", "q", false, 12));
    // Each call handles one event, so three succeed and the fourth finds the queue empty.
    EXPECT_TRUE(EventPump(false));
    EXPECT_TRUE(EventPump(false));
    EXPECT_TRUE(EventPump(false));
    EXPECT_FALSE(EventPump(false));

    // The counter runs after the rewriter: it saw "y".
    EXPECT_STREQ(FilterSymbol<const char* (*)()>("FilterKeys")(), "yq");
    auto seen = FilterSymbol<int32_t (*)(int32_t)>("FilterSeen");
    // Classic event kinds: 3 is a key press, posted twice, and 1 is a mouse press, posted once.
    EXPECT_EQ(seen(3), 2);
    EXPECT_EQ(seen(1), 1);
    EXPECT_EQ(FilterSymbol<intptr_t (*)()>("FilterRefCons")(), 1 | 2) << "each with its own reference value";
}

} // namespace
