// Frame descriptions of the test binary itself: registration, the lookup of
// the FDE that covers an address, and landing pads from its exception table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EhFrameIndex.h"
#include "core/exceptions/Dwarf.h"
#include "core/exceptions/FrameDescriptions.h"
#include <ombrix/exceptions.h>

namespace {

const void* gReturnAddress = nullptr;

__attribute__((noinline)) void RecordReturnAddress()
{
    gReturnAddress = __builtin_return_address(0);
    asm volatile("" ::: "memory");
    if (gReturnAddress == nullptr) throw std::runtime_error("never");
}

} // namespace

// A function with a handler around one call.
extern "C" __attribute__((noinline)) int FrameTestFunctionWithHandler()
{
    try {
        RecordReturnAddress();
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}

namespace {

struct Range {
    uintptr_t start;
    uint64_t length;
};

Range RangeOf(const void* fde)
{
    DWARF::Memory memory = DWARF::Memory::AroundAddress(reinterpret_cast<uintptr_t>(fde));
    Range r{};
    EXPECT_EQ(DWARF::FDE(memory, reinterpret_cast<uintptr_t>(fde)).ParseRange(r.start, r.length), DWARF::Error::None);
    return r;
}

TEST(FrameDescriptions, FindFDECoversItsFunctionWithBothEndsIncluded)
{
    const void* fde = FindOwnFDE(reinterpret_cast<const void*>(FrameTestFunctionWithHandler));
    ASSERT_NE(fde, nullptr);
    Range r = RangeOf(fde);
    EXPECT_EQ(r.start, reinterpret_cast<uintptr_t>(FrameTestFunctionWithHandler));

    EXPECT_EQ(FindFDE(r.start), nullptr);  // not registered yet
    RegisterFDE(fde);
    struct Case {
        uintptr_t pc;
        bool covered;
    } cases[] = {{r.start - 1, false},
                 {r.start, true},
                 {r.start + r.length / 2, true},
                 {r.start + r.length, true},
                 {r.start + r.length + 1, false}};
    for (const Case& c : cases) EXPECT_EQ(FindFDE(c.pc) == fde, c.covered) << std::hex << c.pc - r.start;
    UnregisterFDE(fde);
    EXPECT_EQ(FindFDE(r.start), nullptr);
}

TEST(FrameDescriptions, UnregisterRemovesEveryRegistration)
{
    const void* fde = FindOwnFDE(reinterpret_cast<const void*>(FrameTestFunctionWithHandler));
    const void* other = FindOwnFDE(reinterpret_cast<const void*>(RecordReturnAddress));
    ASSERT_NE(fde, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(fde, other);
    RegisterFDE(fde);
    RegisterFDE(other);
    RegisterFDE(fde);
    Range r = RangeOf(fde);
    Range o = RangeOf(other);
    UnregisterFDE(fde);
    // Inside each function: at the very ends, neighbours overlap by one byte.
    EXPECT_EQ(FindFDE(r.start + 1), nullptr);
    EXPECT_EQ(FindFDE(o.start + 1), other);
    UnregisterFDE(other);
    EXPECT_EQ(FindFDE(o.start + 1), nullptr);

    // The registration reached the unwinder too: a C++ exception still
    // unwinds through the code while and after it is registered.
    RegisterFDE(fde);
    EXPECT_EQ(FrameTestFunctionWithHandler(), 0);
    UnregisterFDE(fde);
    EXPECT_EQ(FrameTestFunctionWithHandler(), 0);
}

TEST(FrameDescriptions, LandingPadOfACallInsideATryBlock)
{
    ASSERT_EQ(FrameTestFunctionWithHandler(), 0);
    const void* fde = FindOwnFDE(reinterpret_cast<const void*>(FrameTestFunctionWithHandler));
    ASSERT_NE(fde, nullptr);
    Range r = RangeOf(fde);
    uintptr_t returnAddress = reinterpret_cast<uintptr_t>(gReturnAddress);
    ASSERT_GT(returnAddress, r.start);
    ASSERT_LE(returnAddress, r.start + r.length);

    uintptr_t pad = FindLandingPad(fde, returnAddress);
    EXPECT_NE(pad, 0u);
    EXPECT_NE(pad, r.start);
    EXPECT_GT(pad, r.start);
    EXPECT_LE(pad, r.start + r.length);
    EXPECT_EQ(FunctionStartOfFDE(fde), r.start);

    // A function without an exception table has no landing pads at all.
    const void* plain = FindOwnFDE(reinterpret_cast<const void*>(RecordReturnAddress));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(FindLandingPad(plain, RangeOf(plain).start + 1), 0u);
    EXPECT_EQ(FindLandingPad(nullptr, returnAddress), 0u);
}

} // namespace
