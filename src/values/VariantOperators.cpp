// The operators on two variants: both operands are converted to their
// common type, the operation is done there, and the result is boxed in a new
// variant. The unary operators decide by the operand's own type.
#include <ombrix/dates.h>
#include <ombrix/exceptions.h>
#include <ombrix/numbers.h>
#include <ombrix/stringfunctions.h>
#include <ombrix/variants.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>

#include "core/util/Assert.h"
#include "text/String.h"
#include "values/ObjectReference.h"
#include "values/VariantOperators.h"
#include "values/VariantConversions.h"
#include "values/VariantFastPath.h"

namespace {

// The common VarType of every pair of the codes VarType produces (other
// than nil and arrays); -1 when the pair has none. The table is symmetric.
constexpr int32_t kRowCodes[] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 18, 19, 20, 21, 22, 23, 26, 36};
// The list's length sets both dimensions of the table, so a new code needs its entry here and a
// row and a column at the same position there. A row or entry left out at the end would silently
// read 0, the answer that stands for a nil operand.
constexpr int kRows = int(std::size(kRowCodes));
// Numeric pairs widen rather than lose range: Integer with Single gives 5, Double, and Double wins
// over Currency. String absorbs each partner except Object, while the four other string types give
// way to Ptr.
constexpr int8_t kCommonType[kRows][kRows] = {
    // 2   3   4   5   6   7   8   9  11  16  18  19  20  21  22  23  26  36
    {2, 3, 5, 5, 6, 3, 8, -1, 2, 2, 8, 8, 8, 8, -1, 2, 26, -1},          // 2 Integer
    {3, 3, 5, 5, 6, 3, 8, -1, 3, 3, 8, 8, 8, 8, -1, 3, 3, -1},           // 3 Int64
    {5, 5, 4, 5, 6, 5, 8, -1, 4, 4, 8, 8, 8, 8, -1, -1, -1, -1},         // 4 Single
    {5, 5, 5, 5, 5, 5, 8, -1, 5, 5, 8, 8, 8, 8, -1, -1, -1, -1},         // 5 Double
    {6, 6, 6, 5, 6, -1, 8, -1, -1, -1, 8, 8, 8, 8, -1, -1, -1, -1},      // 6 Currency
    {3, 3, 5, 5, -1, 7, 8, 9, -1, -1, 8, 8, 8, 8, -1, -1, -1, -1},       // 7 Date
    {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},             // 8 String
    {-1, -1, -1, -1, -1, 9, -1, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, // 9 Object
    {2, 3, 4, 5, -1, -1, 8, -1, 11, 16, 8, 8, 8, 8, -1, -1, -1, -1},     // 11 Boolean
    {2, 3, 4, 5, -1, -1, 8, -1, 16, 16, 8, 8, 8, 8, -1, -1, -1, -1},     // 16 Color
    {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 18, 8, 8, 8, -1, -1, 26, -1},        // 18 CString
    {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 19, 8, 8, -1, -1, 26, -1},        // 19 WString
    {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 8, 20, 8, -1, -1, 26, -1},        // 20 PString
    {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 8, 8, 21, -1, -1, 26, -1},        // 21 CFStringRef
    {-1, -1, -1, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1, -1, 22, -1, -1, -1}, // 22 WindowPtr
    {2, 3, -1, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1, -1, -1, 23, -1, -1}, // 23 OSType
    {26, 3, -1, -1, -1, -1, 8, -1, -1, -1, 26, 26, 26, 26, -1, -1, 26, -1}, // 26 Ptr
    {-1, -1, -1, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 36}, // 36 Structure
};

// The codes have gaps, so a code cannot index the table directly: 11 is found at position 8, and
// 10 or 17 gives -1.
int RowOf(int32_t code)
{
    for (int i = 0; i < kRows; ++i)
        if (kRowCodes[i] == code) return i;
    return -1;
}

// The operand's value in a type; nil converts as zero. A failed conversion
// raises TypeMismatchException and answers false.
template <typename T>
bool Form(VariantObject* v, T* out, bool (*engine)(VariantObject*, T*))
{
    // Logical and VariantModulo come here with nil operands, which then count as False or 0. The
    // operators that call NilOperand have already returned by then.
    if (!v) {
        *out = T{};
        return true;
    }
    if (engine(v, out)) return true;
    RuntimeTypeMismatch();
    return false;
}

bool Int32Form(VariantObject* v, int32_t* out) { return Form(v, out, ConvertObjectToInt32); }
bool Int64Form(VariantObject* v, int64_t* out) { return Form(v, out, ConvertObjectToInt64); }
bool SingleForm(VariantObject* v, float* out) { return Form(v, out, ConvertObjectToSingle); }
bool DoubleForm(VariantObject* v, double* out) { return Form(v, out, ConvertObjectToDouble); }
bool CurrencyForm(VariantObject* v, Currency* out) { return Form(v, out, ConvertObjectToCurrency); }
bool BooleanForm(VariantObject* v, bool* out) { return Form(v, out, ConvertObjectToBoolean); }
// The address is handled as an unsigned integer, so that Apply can add an offset to it with
// defined wraparound. After a failed conversion *out is left as it was.
bool PtrForm(VariantObject* v, uintptr_t* out)
{
    void* p = nullptr;
    if (!Form(v, &p, ConvertObjectToPtr)) return false;
    *out = reinterpret_cast<uintptr_t>(p);
    return true;
}
bool StringForm(VariantObject* v, string* out)
{
    stringStorage* s = nullptr;
    if (!Form(v, &s, ConvertObjectToString)) return false;
    *out = string::Adopt(s);
    return true;
}

// Both operands in one form, or false after the mismatch.
template <typename T>
bool Forms(VariantObject* a, VariantObject* b, T* x, T* y, bool (*form)(VariantObject*, T*))
{
    // The second operand is not converted once the first has failed, so one operation raises at
    // most one mismatch. Callers leave x and y uninitialized and may read them only after true.
    return form(a, x) && form(b, y);
}

VariantObject* PtrVariant(uintptr_t value) { return PtrToVariant(reinterpret_cast<void*>(value)); }

// Integer quotients and remainders never trap: a zero divisor gives 0 and
// the one overflowing quotient wraps.
int32_t Quotient32(int32_t a, int32_t b)
{
    if (b == 0) return 0;
    // The lowest value divided by -1 has no 32-bit result and the plain division would be
    // undefined. Negating in unsigned arithmetic gives -2147483648 back, and -7 still becomes 7.
    if (b == -1) return int32_t(0u - uint32_t(a));
    return a / b;
}
int32_t Remainder32(int32_t a, int32_t b)
{
    // Each integer leaves 0 when divided by -1, and answering that directly avoids the undefined
    // remainder of the lowest value. Otherwise the sign follows the dividend: -7 and 3 give -1.
    if (b == 0 || b == -1) return 0;
    return a % b;
}

// a - b when it fits in 32 bits, else its sign.
int32_t Difference(int64_t a, int64_t b)
{
    if (a == b) return 0;
    const bool less = a < b;
    // The subtraction is done in 128 bits because two 64-bit values can lie further apart than 64
    // bits hold. 10 and 3 give 7, but 3000000000 and 0 give 1, so callers may rely on the sign
    // alone and not on the size.
    const __int128 d = __int128(a) - __int128(b);
    if (d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) return int32_t(d);
    return less ? -1 : 1;
}

// For types whose difference has no use as a 32-bit result: floating point values, addresses and
// hashes. With a NaN both tests are false and the answer is 0.
template <typename T>
int32_t Sign(T a, T b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

enum class Op { Add, Subtract, Multiply };

// Called directly only for floating point and unsigned types. Signed integers go through
// ApplyWrapping, since their overflow would be undefined here.
template <typename T>
T Apply(Op op, T a, T b)
{
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Subtract:
        return a - b;
    case Op::Multiply:
        return a * b;
    }
    return T{};
}

// Integer arithmetic that wraps around in its width.
template <typename T>
T ApplyWrapping(Op op, T a, T b)
{
    using U = std::make_unsigned_t<T>;
    // Unsigned arithmetic has defined overflow and gives the same low bits: 2147483647 + 1 becomes
    // -2147483648. Currency values pass through here too, as raw 64-bit integers.
    return T(Apply<U>(op, U(a), U(b)));
}

// Add, Subtract and Multiply of two fast boxes: an Integer when both are
// Integers, else a Double, as their common type gives. False for any other
// pair, which takes the general path.
bool FastArithmetic(Op op, VariantObject* a, VariantObject* b, VariantObject** result)
{
    // This runs before any nil check, so FastKindOf is also given nil operands. *result is set
    // only when the answer is true.
    const FastKind ka = FastKindOf(a), kb = FastKindOf(b);
    if (ka == FastKind::Other || kb == FastKind::Other) return false;
    // Two Integers stay Integer even when the result wraps; they never widen to Double. An Integer
    // 2 plus a Double 0.5 takes the other branch and gives 2.5.
    if (ka == FastKind::Int32 && kb == FastKind::Int32)
        *result = NewInt32Box(ApplyWrapping(op, FastInt32(a), FastInt32(b)));
    else
        *result = NewDoubleBox(Apply(op, FastAsDouble(a, ka), FastAsDouble(b, kb)));
    return true;
}

// True means that the exception has been raised, and the caller must return at once without
// touching the operands.
bool NilOperand(VariantObject* a, VariantObject* b)
{
    if (a && b) return false;
    RaiseNilObjectException();
    return true;
}

// Subtract and Multiply share everything but the operation; Add differs in
// its String and "other" rows.
VariantObject* Arithmetic(Op op, VariantObject* a, VariantObject* b)
{
    if (VariantObject* result; FastArithmetic(op, a, b, &result)) return result;
    // This has to come before the common type is computed. A nil would give type 0 there and reach
    // the default branch, where Subtract and Multiply would quietly count it as zero.
    if (NilOperand(a, b)) return nullptr;
    const int32_t t = ComputeCommonVariantType(a, b);
    switch (t) {
    case kVarTypeInteger:
    case kVarTypeOSType: {
        int32_t x, y;
        return Forms(a, b, &x, &y, Int32Form) ? Int32ToVariant(ApplyWrapping(op, x, y)) : nullptr;
    }
    case kVarTypeLong: {
        int64_t x, y;
        return Forms(a, b, &x, &y, Int64Form) ? Int64ToVariant(ApplyWrapping(op, x, y)) : nullptr;
    }
    case kVarTypeSingle: {
        float x, y;
        return Forms(a, b, &x, &y, SingleForm) ? SingleToVariant(Apply(op, x, y)) : nullptr;
    }
    case kVarTypeCurrency: {
        Currency x, y;
        if (!Forms(a, b, &x, &y, CurrencyForm)) return nullptr;
        // Sums and differences of two Currency values keep their scale, so the raw integers can be
        // used. A raw product would carry the scale twice, which is why multiplication has its own
        // routine.
        return CurrencyToVariant(op == Op::Multiply ? RuntimeMulCurrency(x, y) : ApplyWrapping(op, x, y));
    }
    // An Integer with a Ptr lands here, so adding 16 to an address gives the address 16 bytes on.
    // Subtracting below zero wraps in the pointer's width.
    case kVarTypePtr: {
        uintptr_t x, y;
        return Forms(a, b, &x, &y, PtrForm) ? PtrVariant(Apply(op, x, y)) : nullptr;
    }
    case kVarTypeString:
    case kVarTypeCString:
    case kVarTypeWString:
    case kVarTypePString:
    case kVarTypeCFStringRef:
        // Only Add joins text, with a's text first. Adding a String and an Integer therefore
        // concatenates, as their common type is String, while subtracting the same pair falls
        // through and works on Doubles.
        if (op == Op::Add) {
            string x, y;
            if (!Forms(a, b, &x, &y, StringForm)) return nullptr;
            // The temporary sum lives until the whole return expression is done, so its storage is
            // still valid while StringToVariant reads it.
            return StringToVariant((x + y).Storage());
        }
        [[fallthrough]];
    case kVarTypeDouble:
    default: {
        // Types without a case above, such as two Booleans, two Dates or a pair with no common
        // type, cannot be added. Subtract and Multiply still try them as Doubles and raise only if
        // an operand does not convert.
        if (op == Op::Add && t != kVarTypeDouble) {
            RuntimeTypeMismatch();
            return nullptr;
        }
        double x, y;
        return Forms(a, b, &x, &y, DoubleForm) ? DoubleToVariant(Apply(op, x, y)) : nullptr;
    }
    }
}

// Floating point division raises nothing for a zero divisor: 1 / 0 gives infinity and 0 / 0 gives
// NaN. Nil operands must be dealt with by the caller, or they would count as zero.
VariantObject* DoubleQuotient(VariantObject* a, VariantObject* b)
{
    double x, y;
    return Forms(a, b, &x, &y, DoubleForm) ? DoubleToVariant(x / y) : nullptr;
}

VariantObject* Int32Quotient(VariantObject* a, VariantObject* b, bool remainder)
{
    int32_t x, y;
    if (!Forms(a, b, &x, &y, Int32Form)) return nullptr;
    return Int32ToVariant(remainder ? Remainder32(x, y) : Quotient32(x, y));
}

// The 64-bit counterpart leaves zero and overflowing divisors to the runtime's own division
// routines instead of testing for them here.
VariantObject* Int64Quotient(VariantObject* a, VariantObject* b, bool remainder)
{
    int64_t x, y;
    if (!Forms(a, b, &x, &y, Int64Form)) return nullptr;
    return Int64ToVariant(remainder ? RuntimeModSInt64(x, y) : RuntimeDivSInt64(x, y));
}

// Integer and Int64 pairs are combined bit by bit, so 6 And 3 gives 2. Each other common type, and
// a nil operand, goes to the default branch and is judged as a Boolean.
VariantObject* Logical(VariantObject* a, VariantObject* b, char op)
{
    switch (ComputeCommonVariantType(a, b)) {
    case kVarTypeInteger: {
        int32_t x, y;
        if (!Forms(a, b, &x, &y, Int32Form)) return nullptr;
        return Int32ToVariant(op == '&' ? x & y : op == '|' ? x | y : x ^ y);
    }
    case kVarTypeLong: {
        int64_t x, y;
        if (!Forms(a, b, &x, &y, Int64Form)) return nullptr;
        return Int64ToVariant(op == '&' ? x & y : op == '|' ? x | y : x ^ y);
    }
    default: {
        bool x, y = false;
        if (!BooleanForm(a, &x)) return nullptr;
        // And looks at b only when a is True, Or only when a is False.
        const bool needB = op == '^' || (op == '&' ? x : !x);
        // When a alone decides, b is never converted and cannot raise: False And a value with no
        // Boolean form is simply False.
        if (needB && !BooleanForm(b, &y)) return nullptr;
        const bool result = op == '&' ? (x && y) : op == '|' ? (x || y) : (x != y);
        return BooleanToVariant(result);
    }
    }
}

} // namespace

int32_t ComputeCommonType(int32_t a, int32_t b)
{
    // Equality is tested first, so two arrays with the same code get that code back instead of -1,
    // and two equal codes are not checked against the table.
    if (a == b) return a;
    // Array codes must leave here, before the range check, which would report them as impossible
    // codes.
    if ((a & kVarTypeArray) || (b & kVarTypeArray)) return -1;
    if (!OX_CHECK_TEXT(a >= 0 && a <= 36, "a >= 0 && a <= 36") || !OX_CHECK_TEXT(b >= 0 && b <= 36, "b >= 0 && b <= 36"))
        return -1;
    const int ia = RowOf(a), ib = RowOf(b);
    // Catches codes within 0 to 36 that have no row, such as 10 or 17, before a -1 can index the
    // table.
    if (!OX_CHECK_TEXT(ia >= 0, "aindex >= 0 && aindex <= 19") || !OX_CHECK_TEXT(ib >= 0, "bindex >= 0 && bindex <= 19"))
        return -1;
    // For Integer and Single, codes 2 and 4, the rows are 0 and 2 and the entry is 5, Double.
    return kCommonType[ia][ib];
}

extern "C" OMBRIX_API int32_t ComputeCommonVariantType(VariantObject* a, VariantObject* b)
{
    // A nil operand gives 0, which VariantCompare handles as its nil case and which has no case of
    // its own in the arithmetic.
    if (!a || !b) return 0;
    return ComputeCommonType(VarType(a), VarType(b));
}

extern "C" OMBRIX_API VariantObject* VariantAdd(VariantObject* a, VariantObject* b)
{
    return Arithmetic(Op::Add, a, b);
}

extern "C" OMBRIX_API VariantObject* VariantSubtract(VariantObject* a, VariantObject* b)
{
    return Arithmetic(Op::Subtract, a, b);
}

extern "C" OMBRIX_API VariantObject* VariantMultiply(VariantObject* a, VariantObject* b)
{
    return Arithmetic(Op::Multiply, a, b);
}

extern "C" OMBRIX_API VariantObject* VariantDivide(VariantObject* a, VariantObject* b)
{
    if (NilOperand(a, b)) return nullptr;
    // Currency divided by an Integer stays Currency. With a Double the common type is Double, so
    // that pair goes to DoubleQuotient, as do two Integers: 7 / 2 gives 3.5.
    if (ComputeCommonVariantType(a, b) == kVarTypeCurrency) {
        Currency x, y;
        return Forms(a, b, &x, &y, CurrencyForm) ? CurrencyToVariant(RuntimeDivCurrency(x, y)) : nullptr;
    }
    return DoubleQuotient(a, b);
}

extern "C" OMBRIX_API VariantObject* VariantIntegerDivide(VariantObject* a, VariantObject* b)
{
    if (NilOperand(a, b)) return nullptr;
    switch (ComputeCommonVariantType(a, b)) {
    case kVarTypeLong:
    case kVarTypeCurrency: // the whole units of the Currency values
        return Int64Quotient(a, b, false);
    // Types other than Int64 and Currency, Doubles and strings included, are converted to 32 bits
    // before dividing, so the fraction is gone before the quotient is formed.
    default:
        return Int32Quotient(a, b, false);
    }
}

extern "C" OMBRIX_API VariantObject* VariantModulo(VariantObject* a, VariantObject* b)
{
    // There is no nil check here. A nil gives common type 0 and counts as zero in the 32-bit path,
    // so nil Mod 5 and 5 Mod nil both give 0.
    if (ComputeCommonVariantType(a, b) == kVarTypeLong) return Int64Quotient(a, b, true);
    return Int32Quotient(a, b, true);
}

extern "C" OMBRIX_API VariantObject* VariantPower(VariantObject* a, VariantObject* b)
{
    if (NilOperand(a, b)) return nullptr;
    switch (ComputeCommonVariantType(a, b)) {
    case kVarTypeInteger:
    case kVarTypeOSType: {
        double x, y;
        // The power is computed in Double and cut back to the common type: 2 to the 10 gives 1024,
        // while 2 to the -1 is 0.5 and becomes 0.
        return Forms(a, b, &x, &y, DoubleForm) ? Int32ToVariant(TruncateToInt32(RuntimePow(x, y))) : nullptr;
    }
    case kVarTypeLong: {
        int64_t x, y;
        if (!Forms(a, b, &x, &y, Int64Form)) return nullptr;
        // Both operands pass through Double, so an Int64 beyond 2 to the 53 may be rounded before
        // the power is taken.
        return Int64ToVariant(TruncateToInt64(RuntimePow(RuntimeCvtSInt64ToReal64(x), RuntimeCvtSInt64ToReal64(y))));
    }
    case kVarTypeSingle: {
        double x, y;
        return Forms(a, b, &x, &y, DoubleForm) ? SingleToVariant(float(RuntimePow(x, y))) : nullptr;
    }
    case kVarTypeDouble: {
        double x, y;
        return Forms(a, b, &x, &y, DoubleForm) ? DoubleToVariant(RuntimePow(x, y)) : nullptr;
    }
    case kVarTypePtr: {
        uintptr_t x, y;
        if (!Forms(a, b, &x, &y, PtrForm)) return nullptr;
        return PtrVariant(uintptr_t(TruncateToUInt64(RuntimePow(double(x), double(y)))));
    }
    // Currency, strings, Dates and Booleans have no power and raise, although VariantMultiply
    // accepts them.
    default:
        RuntimeTypeMismatch();
        return nullptr;
    }
}

extern "C" OMBRIX_API VariantObject* VariantAnd(VariantObject* a, VariantObject* b) { return Logical(a, b, '&'); }
extern "C" OMBRIX_API VariantObject* VariantOr(VariantObject* a, VariantObject* b) { return Logical(a, b, '|'); }
extern "C" OMBRIX_API VariantObject* VariantXOr(VariantObject* a, VariantObject* b) { return Logical(a, b, '^'); }

// The Right forms take the operands in swapped order: VariantSubtractRight of 3 and 10 gives 7.
// The order matters for Add as well, because joined strings follow it.
extern "C" OMBRIX_API VariantObject* VariantAddRight(VariantObject* a, VariantObject* b) { return VariantAdd(b, a); }
extern "C" OMBRIX_API VariantObject* VariantSubtractRight(VariantObject* a, VariantObject* b)
{
    return VariantSubtract(b, a);
}
extern "C" OMBRIX_API VariantObject* VariantDivideRight(VariantObject* a, VariantObject* b)
{
    return VariantDivide(b, a);
}
extern "C" OMBRIX_API VariantObject* VariantIntegerDivideRight(VariantObject* a, VariantObject* b)
{
    return VariantIntegerDivide(b, a);
}
extern "C" OMBRIX_API VariantObject* VariantModuloRight(VariantObject* a, VariantObject* b)
{
    return VariantModulo(b, a);
}
extern "C" OMBRIX_API VariantObject* VariantPowerRight(VariantObject* a, VariantObject* b)
{
    return VariantPower(b, a);
}

extern "C" OMBRIX_API VariantObject* VariantNegate(VariantObject* a)
{
    switch (VarType(a)) {
    case kVarTypeInteger: {
        int32_t x;
        // Unsigned negation keeps the lowest value defined: -2147483648 negates to itself. The
        // Int64 and Currency cases below wrap in the same way.
        return Int32Form(a, &x) ? Int32ToVariant(int32_t(0u - uint32_t(x))) : nullptr;
    }
    case kVarTypeLong: {
        int64_t x;
        return Int64Form(a, &x) ? Int64ToVariant(int64_t(0ull - uint64_t(x))) : nullptr;
    }
    case kVarTypeSingle: {
        float x;
        return SingleForm(a, &x) ? SingleToVariant(-x) : nullptr;
    }
    case kVarTypeCurrency: {
        Currency x;
        return CurrencyForm(a, &x) ? CurrencyToVariant(Currency(0ull - uint64_t(x))) : nullptr;
    }
    case kVarTypePtr:
        RuntimeTypeMismatch();
        return nullptr;
    // Booleans, strings and other types are negated as Doubles, so the result is a Double whatever
    // the operand was.
    default: {
        double x;
        return DoubleForm(a, &x) ? DoubleToVariant(-x) : nullptr;
    }
    }
}

extern "C" OMBRIX_API VariantObject* VariantNot(VariantObject* a)
{
    switch (VarType(a)) {
    case kVarTypeInteger: {
        int32_t x;
        // On integers Not flips bits instead of testing for zero: 5 becomes -6, and 1 becomes -2,
        // not False.
        return Int32Form(a, &x) ? Int32ToVariant(~x) : nullptr;
    }
    case kVarTypeLong: {
        int64_t x;
        return Int64Form(a, &x) ? Int64ToVariant(~x) : nullptr;
    }
    default: {
        bool x;
        return BooleanForm(a, &x) ? BooleanToVariant(!x) : nullptr;
    }
    }
}

// Negative, zero or positive tells the order, but the size carries no meaning. A failed conversion
// raises and returns 0, so 0 means equal only when no exception was raised.
extern "C" OMBRIX_API int32_t VariantCompare(VariantObject* a, VariantObject* b)
{
    const FastKind ka = FastKindOf(a), kb = FastKindOf(b);
    if (ka != FastKind::Other && kb != FastKind::Other) return FastCompare(a, ka, b, kb);
    const int32_t t = ComputeCommonVariantType(a, b);
    switch (t) {
    case kVarTypeNil:
        // When only a counts as null the answer is 1, so nil sorts after other values; two nils
        // are equal.
        return int32_t(IsNull(a)) - int32_t(IsNull(b));
    case kVarTypeInteger:
    case kVarTypeColor:
    case kVarTypeOSType: {
        int32_t x, y;
        return Forms(a, b, &x, &y, Int32Form) ? Difference(x, y) : 0;
    }
    case kVarTypePtr: {
        uintptr_t x, y;
        // Addresses are compared unsigned. Difference takes signed 64-bit values and would place
        // the upper half of the address range below the lower half.
        return Forms(a, b, &x, &y, PtrForm) ? Sign(x, y) : 0;
    }
    case kVarTypeLong: {
        int64_t x, y;
        return Forms(a, b, &x, &y, Int64Form) ? Difference(x, y) : 0;
    }
    case kVarTypeCurrency: {
        Currency x, y;
        return Forms(a, b, &x, &y, CurrencyForm) ? Difference(x, y) : 0;
    }
    case kVarTypeSingle: {
        float x, y;
        return Forms(a, b, &x, &y, SingleForm) ? Sign(x, y) : 0;
    }
    case kVarTypeDouble: {
        double x, y;
        return Forms(a, b, &x, &y, DoubleForm) ? Sign(x, y) : 0;
    }
    case kVarTypeDate: {
        // The two references hold the dates until DateCompare has returned.
        ObjectReference x(VariantToDate(a));
        ObjectReference y(VariantToDate(b));
        return DateCompare(x.get(), y.get());
    }
    case kVarTypeString:
    case kVarTypeCString:
    case kVarTypeWString:
    case kVarTypePString:
    case kVarTypeCFStringRef: {
        string x, y;
        // A number against a String is compared as text, because their common type is String.
        return Forms(a, b, &x, &y, StringForm) ? RuntimeStringCompare(x.Storage(), y.Storage()) : 0;
    }
    case kVarTypeObject:
        // Objects are equal only by identity. Their order is that of their addresses, which says
        // nothing about their contents.
        return a == b ? 0 : Sign(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
    case kVarTypeBoolean: {
        bool x, y;
        // True sorts before False: for a True and b False this is 0 - 1, or -1.
        return Forms(a, b, &x, &y, BooleanForm) ? int32_t(!x) - int32_t(!y) : 0;
    }
    case kVarTypeStructure:
        RuntimeTypeMismatch();
        return 0;
    default: // WindowPtr, no common type, arrays
        // Without a usable common type the hashes stand in for the values, so 0 here means equal
        // hashes.
        return Sign(VariantHash(a), VariantHash(b));
    }
}

// Equality follows the common type too: an Int64 2 equals a Double 2.0, since both are compared as
// Doubles.
extern "C" OMBRIX_API bool VariantEqual(VariantObject* a, VariantObject* b) { return VariantCompare(a, b) == 0; }
