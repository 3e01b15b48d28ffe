// Event filters registered by plug-ins, reached as a plug-in reaches them
// (through the resolver) and run by the classic event pump's filter pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ombrix/plugin.h>

#include "app/EventPump.h"

namespace {

// The filter list lives as long as the process, so each test run tells its
// own registrations apart by their reference values.
std::vector<std::pair<intptr_t, uint32_t>> gSeen;
intptr_t gFirstRef = 0;
// The filters stay listed after the test: they act only while it runs.
bool gActive = false;

void Note(OMBReventRecord* event, intptr_t refCon)
{
    if (gActive && refCon >= gFirstRef && refCon < gFirstRef + 2) gSeen.emplace_back(refCon - gFirstRef, event->message);
}

// A filter that changes the event for the filters after it.
void Rewrite(OMBReventRecord* event, intptr_t refCon)
{
    if (gActive && refCon == gFirstRef + 1) event->message = 99;
}

using Register = void* (*)(OMBReventFilterProc, intptr_t);

TEST(PluginEventFilters, FiltersRunInRegistrationOrderWithTheirOwnReferenceValues)
{
    static intptr_t sRun = 0;
    gFirstRef = (++sRun) * 1000;
    gSeen.clear();
    auto reg = reinterpret_cast<Register>(Resolver("PluginRegisterEventFilter"));
    auto regPPC = reinterpret_cast<Register>(Resolver("PluginRegisterEventFilterPPC"));
    ASSERT_EQ(reinterpret_cast<void*>(reg), reinterpret_cast<void*>(&PluginRegisterEventFilter));
    ASSERT_EQ(reinterpret_cast<void*>(regPPC), reinterpret_cast<void*>(&PluginRegisterEventFilterPPC));

    auto* first = static_cast<EventFilterRecord*>(reg(&Note, gFirstRef));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->next, nullptr) << "appended at the end";
    EXPECT_EQ(first->zero, 0u);
    auto* second = static_cast<EventFilterRecord*>(regPPC(&Rewrite, gFirstRef + 1));
    EXPECT_EQ(first->next, second);
    reg(&Note, gFirstRef + 1);
    EXPECT_EQ(reg(nullptr, gFirstRef), nullptr) << "a nil procedure is not listed";
    EXPECT_EQ(second->next->next, nullptr);

    ClassicEvent event;
    event.what = 3;
    event.message = 0x61;
    event.v = -5;
    event.h = 7;
    event.modifiers = 0x0100;
    gActive = true;
    ProcessEventFilters(&event);
    gActive = false;
    EXPECT_EQ(gSeen, (std::vector<std::pair<intptr_t, uint32_t>>{{0, 0x61}, {1, 99}}));
    EXPECT_EQ(event.message, 99u) << "the filters' changes reach the pump";
    EXPECT_EQ(event.what, 3);
    EXPECT_EQ(event.v, -5);
    EXPECT_EQ(event.h, 7);
    EXPECT_EQ(event.modifiers, 0x0100);
}

} // namespace
