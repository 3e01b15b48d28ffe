/*
 * Provides and, or, xor, shifts and complement on 64-bit values, and publishes them as the module
 * "Bitwise". The exported functions do the work and the method table points at them, so direct
 * calls and calls through the module run the same code. The three combining operations differ only
 * in the lambda they give to Fold, and both shifts let ShiftRange check the arguments and build
 * the mask. BitwiseModule builds the definition on first use, and InitBitwiseClass registers it.
 */
#include "values/numbers/BitwiseModule.h"

#include <ombrix/arrays.h>
#include <ombrix/globals.h>

#include <string>

#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "values/arrays/ArrayModel.h"

namespace {

constexpr uint32_t kModuleMember = 0x4;

// Combines from left to right: xor of 1, 2 and an array holding 4 gives 3, then 7. A null array
// means there are no further values.
template <typename Operation>
uint64_t Fold(uint64_t value1, uint64_t value2, RuntimeArray* moreValues, Operation operation)
{
    uint64_t result = operation(value1, value2);
    if (!moreValues) return result;
    // The ParamArray is a one-dimensional UInt64 array; each element is read
    // with the array's own getter. Any other array would be called through
    // the wrong function type: a type mismatch, and only the two values count.
    if (!IsLinearArrayOf(moreValues, {kArrayUInt64})) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        // Raising does not leave the function, so a result still has to be returned.
        return result;
    }
    auto ubound = reinterpret_cast<int32_t (*)(RuntimeArray*, int32_t)>(moreValues->methods->Ubound);
    auto get = reinterpret_cast<uint64_t (*)(RuntimeArray*, int32_t)>(moreValues->methods->Get);
    // Ubound gives the last index, not the count, hence the <= below; with -1 the loop does not
    // run.
    const int32_t last = ubound(moreValues, 1);
    for (int32_t i = 0; i <= last; ++i) result = operation(result, get(moreValues, i));
    return result;
}

// The low numBits bits of a value, for the shifts; 0 bits and a shift out of
// range leave nothing. Raises for more than 64 bits.
bool ShiftRange(int32_t shift, int32_t numBits, uint64_t& mask)
{
    if (numBits == 0) return false;
    // The unsigned cast lets one test catch negatives too: -1 becomes 4294967295. The message
    // still prints the signed number.
    if (static_cast<uint32_t>(numBits) > 64) {
        RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                    string(("Specifying " + std::to_string(numBits) +
                                            " as the number of bits is not supported")
                                               .c_str()),
                                    0);
        return false;
    }
    // Also keeps the callers' shift below 64, beyond which a C++ shift of a 64-bit value is
    // undefined.
    if (shift < 0 || shift >= numBits) return false;
    // 64 needs its own case because shifting by the full width is undefined. For 8 bits the mask
    // is 0xFF.
    mask = numBits == 64 ? ~uint64_t(0) : (uint64_t(1) << numBits) - 1;
    return true;
}

ParamRow sFoldParams[] = {
    {.name = "Value1", .parameterType = &uint64Type},
    {.name = "Value2", .parameterType = &uint64Type},
    {.name = "MoreValues", .parameterType = &uint64Type, .paramArray = 1},
};

// Without numBits a call shifts within the low 32 bits only.
ParamRow sShiftParams[] = {
    {.name = "Value", .parameterType = &uint64Type},
    {.name = "shift", .parameterType = &integerType},
    {.name = "numBits", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 32},
};

ParamRow sValueParams[] = {{.name = "Value", .parameterType = &uint64Type}};

MethodRow sBitwiseMethods[] = {
    {.name = "BitAnd", .returnType = &uint64Type, OX_PARAMS(sFoldParams), .method = OX_IMPL(RuntimeBitwiseAnd),
     .flags = kModuleMember},
    {.name = "BitOr", .returnType = &uint64Type, OX_PARAMS(sFoldParams), .method = OX_IMPL(RuntimeBitwiseOr),
     .flags = kModuleMember},
    {.name = "BitXor", .returnType = &uint64Type, OX_PARAMS(sFoldParams), .method = OX_IMPL(RuntimeBitwiseXor),
     .flags = kModuleMember},
    {.name = "ShiftLeft", .returnType = &uint64Type, OX_PARAMS(sShiftParams),
     .method = OX_IMPL(RuntimeBitwiseShiftLeft), .flags = kModuleMember},
    {.name = "ShiftRight", .returnType = &uint64Type, OX_PARAMS(sShiftParams),
     .method = OX_IMPL(RuntimeBitwiseShiftRight), .flags = kModuleMember},
    {.name = "OnesComplement", .returnType = &uint64Type, OX_PARAMS(sValueParams),
     .method = OX_IMPL(RuntimeOnesCompliment), .flags = kModuleMember},
};

} // namespace

extern "C" OMBRIX_API uint64_t RuntimeBitwiseAnd(uint64_t value1, uint64_t value2, RuntimeArray* moreValues)
{
    return Fold(value1, value2, moreValues, [](uint64_t a, uint64_t b) { return a & b; });
}

extern "C" OMBRIX_API uint64_t RuntimeBitwiseOr(uint64_t value1, uint64_t value2, RuntimeArray* moreValues)
{
    return Fold(value1, value2, moreValues, [](uint64_t a, uint64_t b) { return a | b; });
}

extern "C" OMBRIX_API uint64_t RuntimeBitwiseXor(uint64_t value1, uint64_t value2, RuntimeArray* moreValues)
{
    return Fold(value1, value2, moreValues, [](uint64_t a, uint64_t b) { return a ^ b; });
}

extern "C" OMBRIX_API uint64_t RuntimeBitwiseShiftLeft(uint64_t value, int32_t shift, int32_t numBits)
{
    uint64_t mask = 0;
    // The whole result is 0 here, including the bits above the field that a valid shift would
    // keep.
    if (!ShiftRange(shift, numBits, mask)) return 0;
    // Bits above the field stay, and bits pushed out of it are dropped: 0x1FF shifted by 4 in 8
    // bits gives 0x100 | 0xF0 = 0x1F0.
    return (value & ~mask) | ((value << shift) & mask);
}

extern "C" OMBRIX_API uint64_t RuntimeBitwiseShiftRight(uint64_t value, int32_t shift, int32_t numBits)
{
    uint64_t mask = 0;
    if (!ShiftRange(shift, numBits, mask)) return 0;
    // Masking comes before the shift so that higher bits cannot slide into the field: 0x1FF by 4
    // in 8 bits gives 0x100 | 0x0F = 0x10F.
    return (value & ~mask) | ((value & mask) >> shift);
}

extern "C" OMBRIX_API uint64_t RuntimeOnesCompliment(uint64_t value) { return ~value; }

ObjectDefinition* BitwiseModule()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Bitwise",
                                     .objectSize = 0,
                                     .methods = sBitwiseMethods,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

void InitBitwiseClass()
{
    // Registering it again would be reported as a second module of the name.
    ObjectDefinition* defn = BitwiseModule();
    // Compares the registered module by identity, so repeated calls change nothing.
    if (getIntrinsicModule(defn->className) != defn) AddIntrinsicModule(defn);
}
