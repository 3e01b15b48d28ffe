// The fast path of the variant operations for the common boxes, Integer
// (Int32) and Double: such a box is recognised by its run-time class alone
// and read or made directly, without VarType, the conversion engines and
// their per-class caches.
//
// A class takes the fast path only when the general path treats it exactly
// so: it is the run-time class of the hidden definition, VarType gives it
// Integer or Double, and its Int32 and Double conversions and its hash are
// the library's own functions. Whatever else (a nil operand, any other kind,
// a class made otherwise by the application) goes the general way. The
// classes are looked up again whenever run-time classes change.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/variants.h>

#include <climits>
#include <cstdint>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "values/numbers/FloatToInteger.h"
#include "values/VariantBoxes.h"
#include "values/VariantHash.h"

enum class FastKind : uint8_t { Other, Int32, Double };

struct FastBoxClasses {
    RuntimeClass* int32;  // the class of Integer boxes, or a value no object has
    RuntimeClass* dbl;    // the class of Double boxes, or a value no object has
    uint32_t generation;  // RuntimeClassGeneration() when they were found
};

extern FastBoxClasses gFastBoxes;

// Finds the classes for the current generation of run-time classes.
void FillFastBoxClasses();

// The current classes.
inline const FastBoxClasses& FastBoxes()
{
    if (gFastBoxes.generation != RuntimeClassGeneration()) [[unlikely]]
        FillFastBoxClasses();
    return gFastBoxes;
}

// The fast kind of a variant; nil is Other.
inline FastKind FastKindOf(const VariantObject* v)
{
    if (!v) return FastKind::Other;
    const FastBoxClasses& boxes = FastBoxes();
    if (v->classPtr == boxes.int32) return FastKind::Int32;
    if (v->classPtr == boxes.dbl) return FastKind::Double;
    return FastKind::Other;
}

inline int32_t FastInt32(VariantObject* v) { return BoxOf<Int32Box>(v)->value; }
inline double FastDouble(VariantObject* v) { return BoxOf<DoubleBox>(v)->value; }

// A fast box's value as Double and as Int32, as its conversions give them.
inline double FastAsDouble(VariantObject* v, FastKind kind)
{
    return kind == FastKind::Int32 ? double(FastInt32(v)) : FastDouble(v);
}
inline int32_t FastAsInt32(VariantObject* v, FastKind kind)
{
    return kind == FastKind::Int32 ? FastInt32(v) : TruncateToInt32(FastDouble(v));
}

// VariantCompare of two fast boxes: as Integers when both are, else as
// Doubles (NaN neither less nor greater than anything); the difference of two
// Integers when it fits in 32 bits, else its sign.
inline int32_t FastCompare(VariantObject* a, FastKind ka, VariantObject* b, FastKind kb)
{
    if (ka == FastKind::Int32 && kb == FastKind::Int32) {
        const int64_t d = int64_t(FastInt32(a)) - int64_t(FastInt32(b));
        return d >= INT32_MIN && d <= INT32_MAX ? int32_t(d) : (d < 0 ? -1 : 1);
    }
    const double x = FastAsDouble(a, ka), y = FastAsDouble(b, kb);
    return x < y ? -1 : x > y ? 1 : 0;
}

// A new Integer or Double box; nil (after NilObjectException) when there is
// no class for it, as the general path gives.
VariantObject* NewInt32Box(int32_t value);
VariantObject* NewDoubleBox(double value);

// The hash of a fast box, as its Operator_Hash gives it.
inline uint32_t FastHash(VariantObject* v, FastKind kind)
{
    return kind == FastKind::Int32 ? Int32ValueHash(FastInt32(v)) : DoubleValueHash(FastDouble(v));
}

// VariantHash and VariantEqual with the fast path taken inline.
inline uint32_t HashOfVariant(VariantObject* v)
{
    const FastKind kind = FastKindOf(v);
    return kind != FastKind::Other ? FastHash(v, kind) : VariantHash(v);
}

inline bool VariantsEqual(VariantObject* a, VariantObject* b)
{
    const FastKind ka = FastKindOf(a), kb = FastKindOf(b);
    if (ka != FastKind::Other && kb != FastKind::Other) return FastCompare(a, ka, b, kb) == 0;
    return VariantEqual(a, b);
}
