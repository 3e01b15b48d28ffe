// The Bitwise module: its definition, folds over a ParamArray, and the
// shifts of the low bits with their bounds.
#include <gtest/gtest.h>

#include <ombrix/globals.h>

#include <cstdint>
#include <string>

#include "values/arrays/ArrayTestSupport.h"
#include "core/classes/IntrinsicClasses.h"
#include "values/numbers/BitwiseModule.h"

using namespace arraytest;

namespace {

// The cast comes first because shifting a plain int by 40 or 63 would be undefined.
constexpr uint64_t Bit(int n) { return uint64_t(1) << n; }

// Builds a one-dimensional array from the list. CreateArray takes the last index, not the count,
// so two values pass 1 and an empty list passes -1. The callers hold the result in an Owned.
RuntimeArray* UInt64Array(std::initializer_list<uint64_t> values)
{
    RuntimeArray* array = A(CreateArray(1, kArrayUInt64, static_cast<int32_t>(values.size()) - 1));
    int32_t i = 0;
    // Set takes the value before the index, and i moves on after each store.
    for (uint64_t value : values) Call<void>(array->methods->Set, array, value, i++);
    return array;
}

class Bitwise : public ArrayTest {};

TEST_F(Bitwise, TheModuleDescribesItsSixMethods)
{
    ObjectDefinition* defn = BitwiseModule();
    EXPECT_EQ(std::string(TextOf(defn->className)), "Bitwise");
    EXPECT_EQ(defn->objectSize, 0);
    EXPECT_EQ(defn->consoleSafe, 1u);
    const char* names[] = {"BitAnd", "BitOr", "BitXor", "ShiftLeft", "ShiftRight", "OnesComplement"};
    // The methods form a linked list and are compared in order, so reordering the definition
    // breaks this test as well as the next->next->next step below, which counts on ShiftLeft being
    // fourth.
    const ObjectMethod* method = defn->methods;
    for (const char* name : names) {
        // This must be an ASSERT: a list that is too short would otherwise be dereferenced on the
        // next line.
        ASSERT_NE(method, nullptr) << name;
        EXPECT_EQ(method->name, name);
        EXPECT_EQ(method->BuildPrototypeReturn(), "UInt64");
        method = method->next;
    }
    EXPECT_EQ(method, nullptr);
    EXPECT_EQ(defn->methods->BuildPrototypeParams(),
              "Value1 As UInt64, Value2 As UInt64, ParamArray MoreValues As UInt64");
    EXPECT_EQ(defn->methods->next->next->next->BuildPrototypeParams(),
              "Value As UInt64, shift As Integer, numBits As Integer=32");
    // Registration comes before the lookup. The lower-case name finds the module too, and the
    // result must be the very same definition object, not an equal one.
    InitBitwiseClass();
    EXPECT_EQ(getIntrinsicModule(string("bitwise")), defn);
}

TEST_F(Bitwise, FoldsRunOverBothValuesAndEveryFurtherOne)
{
    // A null array means there are no further values, so just the first two are combined.
    EXPECT_EQ(RuntimeBitwiseAnd(0xF0F0, 0xFF00, nullptr), 0xF000u);
    EXPECT_EQ(RuntimeBitwiseOr(0xF0F0, 0x0F00, nullptr), 0xFFF0u);
    EXPECT_EQ(RuntimeBitwiseXor(0xFF, 0x0F, nullptr), 0xF0u);

    // Both elements have to take part. For And, 0xFFFF0000FFFF0000 meets the first element and
    // leaves 0xF0000000F0000000, then the second leaves 0x1000000010000000. For Xor, each 16-bit
    // group is 0xF000 ^ 0x1000 = 0xE000.
    Owned more(UInt64Array({0xF000F000F000F000ull, 0x1000100010001000ull}));
    EXPECT_EQ(RuntimeBitwiseAnd(~uint64_t(0), 0xFFFF0000FFFF0000ull, more), 0x1000000010000000ull);
    EXPECT_EQ(RuntimeBitwiseOr(1, 2, more), 0xF000F000F000F003ull);
    EXPECT_EQ(RuntimeBitwiseXor(0, 0, more), 0xE000E000E000E000ull);
    Owned none(UInt64Array({}));
    EXPECT_EQ(RuntimeBitwiseOr(1, 2, none), 3u);
    // A ParamArray of another element type or shape would be read through the
    // wrong function type: refused.
    Owned doubles(CreateArray(1, kArrayDouble, 1));
    Owned strings(CreateArray(1, kArrayString, 1));
    // The element type is right here but there are two dimensions, so this case tests the shape by
    // itself.
    Owned grid(CreateArray(2, kArrayUInt64, 1, 1));
    for (RuntimeArray* other : {doubles.get(), strings.get(), grid.get()}) {
        EXPECT_EQ(Raised([&] { RuntimeBitwiseOr(1, 2, other); }), "TypeMismatchException");
        EXPECT_EQ(Raised([&] { RuntimeBitwiseAnd(1, 2, other); }), "TypeMismatchException");
        EXPECT_EQ(Raised([&] { RuntimeBitwiseXor(1, 2, other); }), "TypeMismatchException");
    }
    EXPECT_EQ(RuntimeOnesCompliment(0), ~uint64_t(0));
    EXPECT_EQ(RuntimeOnesCompliment(0xFFFFFFFF00000000ull), 0x00000000FFFFFFFFull);
}

TEST_F(Bitwise, ShiftsMoveOnlyTheLowBitsAndKeepTheRest)
{
    // numBits is the width of the low field being shifted, and bits above it belong to the
    // untouched rest of value.
    struct Case {
        bool left;
        uint64_t value;
        int32_t shift;
        int32_t numBits;
        uint64_t expected;
    };
    // With a shift of 4 in 32 bits, bit 0 moves to bit 4 while bit 40 stays where it is. To the
    // right, all ones with a shift of 4 in 8 bits turns the low byte 0xFF into 0x0F and keeps the
    // upper 56 bits. A shift that is negative or not below numBits gives 0 for the whole result,
    // so even a shift of 0 in 0 bits returns 0 and not the value.
    const Case cases[] = {
        {true, 1, 31, 32, 0x80000000ull},
        {true, 1, 32, 32, 0},                       // the shift must lie below numBits
        {true, 1, 63, 64, Bit(63)},
        {true, 1, 64, 64, 0},
        {true, 1, -1, 32, 0},
        {true, 0xFFFF, 0, 0, 0},                    // no bits at all
        {true, Bit(40) | Bit(0), 4, 32, Bit(40) | Bit(4)},
        {true, 0x80000001ull, 1, 32, 0x2},         // bits passing bit 31 are dropped
        {true, 0xFF, 4, 8, 0xF0},
        {false, Bit(40) | Bit(4), 4, 32, Bit(40) | Bit(0)},
        {false, 0x80000000ull, 31, 32, 1},
        {false, Bit(63), 63, 64, 1},
        {false, ~uint64_t(0), 1, 64, ~uint64_t(0) >> 1},
        {false, ~uint64_t(0), 4, 8, 0xFFFFFFFFFFFFFF0Full},  // zeros enter at bit numBits - 1
        {false, 1, 32, 32, 0},
    };
    for (const Case& c : cases) {
        const uint64_t result = c.left ? RuntimeBitwiseShiftLeft(c.value, c.shift, c.numBits)
                                       : RuntimeBitwiseShiftRight(c.value, c.shift, c.numBits);
        EXPECT_EQ(result, c.expected) << (c.left ? "left " : "right ") << std::hex << c.value << " by " << std::dec
                                      << c.shift << " in " << c.numBits;
    }
}

TEST_F(Bitwise, MoreThanSixtyFourBitsRaiseUnsupportedFormatException)
{
    // 65 is the first width past the 64 bits of the value, and -1 stands for the negative ones.
    // The message quotes the number as it was passed.
    for (int32_t numBits : {65, -1}) {
        std::string className;
        std::string message;
        uint64_t result = 1;
        OMBRIX_TRY { result = RuntimeBitwiseShiftLeft(1, 1, numBits); }
        OMBRIX_CATCH(e)
        {
            // Both texts are taken here, where e is in scope, and compared after the handler. If
            // nothing is raised they stay empty and the comparisons fail.
            className = StringToCString(e.get()->classPtr->name);
            message = StringToCString(e.fields()->Message);
        }
        EXPECT_EQ(className, "UnsupportedFormatException") << numBits;
        EXPECT_EQ(message, "Specifying " + std::to_string(numBits) + " as the number of bits is not supported");
        EXPECT_EQ(Raised([&] { result = RuntimeBitwiseShiftRight(1, 1, numBits); }), "UnsupportedFormatException");
        (void)result;
    }
    // Without a handler the raise returns and the shift gives 0.
    std::vector<std::string> raised;
    // Starts at 1 so that the 0 expected below can come only from the call.
    uint64_t unhandled = 1;
    raised = RaisedUnhandled([&] { unhandled = RuntimeBitwiseShiftLeft(1, 1, 65); });
    EXPECT_EQ(raised, (std::vector<std::string>{"UnsupportedFormatException"}));
    EXPECT_EQ(unhandled, 0u);
}

} // namespace
