// The arrays of every element type but Structure: one template over the
// element type gives each family its element access, search, Redim, Insert,
// Remove, Sort, SortWith, Shuffle and destruction, and its three method
// tables (one dimension, two dimensions, any other count).
//
// String and Object elements are counted: the array holds one reference to
// each. A read hands the caller a new reference; a write takes a reference
// to the new value, stores it, and only then drops the old one, so a
// destructor run by that release finds the array already holding the new
// value.
#pragma once

#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>

#include "core/util/Assert.h"
#include "core/util/SimpleVector.h"
#include "values/arrays/ArrayModel.h"
#include "values/arrays/ArrayResize.h"
#include "values/arrays/ArrayShuffle.h"
#include "values/arrays/ArraySort.h"
#include "values/arrays/ArraySortWith.h"
#include "values/arrays/ElementReferences.h"
#include "values/arrays/ElementSearch.h"
#include "values/arrays/StringElementOrder.h"

enum class ElementKind { Integer, Float, String, Object };

// An element type: its code, how it is stored, how its values cross the
// table's functions, and how it compares.
template <int32_t Code, typename StoredT, typename ValueT, ElementKind Kind>
struct Element {
    static constexpr int32_t kType = Code;
    using Stored = StoredT;
    using Value = ValueT;
    static constexpr ElementKind kKind = Kind;
    static constexpr bool kCounted = Kind == ElementKind::String || Kind == ElementKind::Object;
    static constexpr bool kOrdered = Kind != ElementKind::Object;

    // x > y in the element type's order: signed or unsigned by the stored
    // type, IEEE for floating point (NaN is neither above nor below), letter
    // case ignored for strings.
    static bool Greater(Stored x, Stored y)
    {
        if constexpr (Kind == ElementKind::String)
            return CompareStringElements(x, y) > 0;
        else
            return x > y;
    }

    // Whether IndexOf finds value in an element holding x.
    static bool Matches(Stored x, Value value)
    {
        if constexpr (Kind == ElementKind::String)
            return StringElementsEqual(x, value);
        else
            return x == Stored(value);
    }
};

// The upper bound of a dimension of a typed array; -1 gives the dimension
// count, anything else outside 1 to the count raises OutOfBoundsException.
int32_t ArrayUbound(RuntimeArray* array, int32_t dimension);

template <typename E>
class TypedArray {
public:
    using Stored = typename E::Stored;
    using Value = typename E::Value;
    static constexpr int32_t kSize = int32_t(sizeof(Stored));

    // ---- Element references ----

    static void Lock(Stored v)
    {
        if constexpr (E::kKind == ElementKind::String) RuntimeLockString(v);
        if constexpr (E::kKind == ElementKind::Object) RuntimeLockObject(v);
    }

    static void Unlock(Stored v)
    {
        if constexpr (E::kKind == ElementKind::String) RuntimeUnlockString(v);
        if constexpr (E::kKind == ElementKind::Object) RuntimeUnlockObject(v);
    }

    static constexpr ReleaseElementFn kRelease = E::kKind == ElementKind::String   ? ReleaseStringElement
                                                 : E::kKind == ElementKind::Object ? ReleaseObjectElement
                                                                                   : nullptr;

    static Value Load(const Stored* slot)
    {
        const Stored v = *slot;
        if constexpr (E::kCounted) Lock(v);
        return Value(v);
    }

    static void Store(Stored* slot, Value value)
    {
        if constexpr (E::kCounted) {
            Lock(value);
            const Stored old = *slot;
            *slot = value;
            Unlock(old);
        } else {
            *slot = Stored(value);
        }
    }

    static RuntimeArrayObject* Self(RuntimeArray* a) { return reinterpret_cast<RuntimeArrayObject*>(a); }
    static Stored* Elements(RuntimeArray* a) { return static_cast<Stored*>(a->data); }
    static ArrayShape Shape(RuntimeArray* a) { return ShapeOf(Self(a), kSize); }

    // The buffer position of one index per dimension, each taken from
    // nextIndex(); false when checked and one lies outside its bounds (the
    // indexes after it are not taken).
    template <typename NextIndex>
    static bool Position(RuntimeArray* a, bool checked, NextIndex nextIndex, int64_t* position)
    {
        const RuntimeArrayObject* s = Self(a);
        int64_t p = 0;
        int64_t stride = 1;
        for (int32_t k = 0; k < s->dimensions; ++k) {
            const int32_t i = nextIndex();
            if (checked && (i < 0 || i > s->bounds[k])) return false;
            p += stride * i;
            stride *= int64_t(s->bounds[k]) + 1;
        }
        *position = p;
        return true;
    }

    // The indexes read from ap.
    static bool PositionV(RuntimeArray* a, bool checked, va_list ap, int64_t* position)
    {
        return Position(a, checked, [&] { return int32_t(va_arg(ap, int32_t)); }, position);
    }

    // The first index already read, the others from ap.
    static bool PositionAfterFirst(RuntimeArray* a, bool checked, int32_t i1, va_list ap, int64_t* position)
    {
        bool first = true;
        return Position(a, checked,
                        [&] {
                            if (!first) return int32_t(va_arg(ap, int32_t));
                            first = false;
                            return i1;
                        },
                        position);
    }

    // ---- One dimension ----

    static Value GetLinear(RuntimeArray* a, int32_t i)
    {
        if (i < 0 || i > Self(a)->bounds[0]) {
            RaiseOutOfBoundsException();
            return Value();
        }
        return Load(Elements(a) + i);
    }

    static void SetLinear(RuntimeArray* a, Value value, int32_t i)
    {
        if (i < 0 || i > Self(a)->bounds[0]) {
            RaiseOutOfBoundsException();
            return;
        }
        Store(Elements(a) + i, value);
    }

    static Value GetFastLinear(RuntimeArray* a, int32_t i) { return Load(Elements(a) + i); }
    static void SetFastLinear(RuntimeArray* a, Value value, int32_t i) { Store(Elements(a) + i, value); }

    // ---- Two dimensions ----

    static int64_t PlanarPosition(RuntimeArray* a, int32_t i, int32_t j)
    {
        return int64_t(i) + int64_t(j) * (int64_t(Self(a)->bounds[0]) + 1);
    }

    static bool PlanarInRange(RuntimeArray* a, int32_t i, int32_t j)
    {
        const RuntimeArrayObject* s = Self(a);
        return i >= 0 && i <= s->bounds[0] && j >= 0 && j <= s->bounds[1];
    }

    static Value GetPlanar(RuntimeArray* a, int32_t i, int32_t j)
    {
        if (!PlanarInRange(a, i, j)) {
            RaiseOutOfBoundsException();
            return Value();
        }
        return Load(Elements(a) + PlanarPosition(a, i, j));
    }

    static void SetPlanar(RuntimeArray* a, Value value, int32_t i, int32_t j)
    {
        if (!PlanarInRange(a, i, j)) {
            RaiseOutOfBoundsException();
            return;
        }
        Store(Elements(a) + PlanarPosition(a, i, j), value);
    }

    static Value GetFastPlanar(RuntimeArray* a, int32_t i, int32_t j)
    {
        return Load(Elements(a) + PlanarPosition(a, i, j));
    }

    static void SetFastPlanar(RuntimeArray* a, Value value, int32_t i, int32_t j)
    {
        Store(Elements(a) + PlanarPosition(a, i, j), value);
    }

    // ---- Any dimension count: one index per dimension ----

    static Value Get(RuntimeArray* a, ...)
    {
        va_list ap;
        va_start(ap, a);
        int64_t p = 0;
        const bool inRange = PositionV(a, true, ap, &p);
        va_end(ap);
        if (!inRange) {
            RaiseOutOfBoundsException();
            return Value();
        }
        return Load(Elements(a) + p);
    }

    // The first index is a named parameter so that the list starts after a
    // value of a type that argument promotion leaves alone (a Single value
    // would not be). An array of no dimension does not read it.
    static void Set(RuntimeArray* a, Value value, int32_t i1, ...)
    {
        va_list ap;
        va_start(ap, i1);
        int64_t p = 0;
        const bool inRange = PositionAfterFirst(a, true, i1, ap, &p);
        va_end(ap);
        if (!inRange) {
            RaiseOutOfBoundsException();
            return;
        }
        Store(Elements(a) + p, value);
    }

    static Value GetFast(RuntimeArray* a, ...)
    {
        va_list ap;
        va_start(ap, a);
        int64_t p = 0;
        PositionV(a, false, ap, &p);
        va_end(ap);
        return Load(Elements(a) + p);
    }

    static void SetFast(RuntimeArray* a, Value value, int32_t i1, ...)
    {
        va_list ap;
        va_start(ap, i1);
        int64_t p = 0;
        PositionAfterFirst(a, false, i1, ap, &p);
        va_end(ap);
        Store(Elements(a) + p, value);
    }

    // ---- Redim ----

    static void RedimLinear(RuntimeArray* a, int32_t newUbound)
    {
        OX_CLASSIC_ASSERT_TEXT(a, "array");
        RedimLinearShape(Shape(a), newUbound, kRelease);
    }

    // New upper bounds, one per dimension.
    static void RedimTo(RuntimeArray* a, const int32_t* bounds)
    {
        OX_CLASSIC_ASSERT_TEXT(a, "array");
        RedimShape(Shape(a), bounds, kRelease);
    }

    static void Redim(RuntimeArray* a, ...)
    {
        OX_CLASSIC_ASSERT_TEXT(a, "array");
        va_list ap;
        va_start(ap, a);
        const RedimBounds bounds(Self(a)->dimensions, ap);
        va_end(ap);
        RedimTo(a, bounds.get());
    }

    // ---- Insert, Remove, Shuffle ----

    // Appends to a one-dimensional array that has spare room, the common
    // case, which needs no move; false (nothing done) otherwise.
    static bool AppendInPlace(RuntimeArray* a, Value value)
    {
        RuntimeArrayObject* s = Self(a);
        if (s->dimensions != 1 || !a->data) return false;
        const int32_t index = s->bounds[0] + 1;
        if ((int64_t(index) + 1) * kSize > s->bufferLength) return false;
        Elements(a)[index] = Stored(value);
        s->bounds[0] = index;
        if constexpr (E::kCounted) Lock(value);
        return true;
    }

    static void Insert(RuntimeArray* a, int32_t index, Value value)
    {
        if (!a) {
            RaiseNilObjectException();
            return;
        }
        if (Self(a)->dimensions == 1 && index == Self(a)->bounds[0] + 1 && AppendInPlace(a, value)) return;
        void* slot = InsertSlot(Shape(a), index);
        if (!slot) return;
        *static_cast<Stored*>(slot) = Stored(value);
        if constexpr (E::kCounted) Lock(value);
    }

    static void Remove(RuntimeArray* a, int32_t index)
    {
        if (!a) {
            RaiseOutOfBoundsException();
            return;
        }
        Stored removed{};
        if (!RemoveElement(Shape(a), index, E::kCounted ? &removed : nullptr)) return;
        // The array no longer holds the element, so its release may run code
        // that uses the array.
        if constexpr (E::kCounted) Unlock(removed);
    }

    static void Shuffle(RuntimeArray* a)
    {
        if (!a) return;
        ShuffleElements<Stored>(Shape(a));
    }

    // ---- Sort, SortWith, IndexOf ----

    static void Sort(RuntimeArray* a)
    {
        if (!a || !a->data || Self(a)->bounds[0] < 0) return;
        OX_CLASSIC_ASSERT_TEXT(Self(a)->dimensions == 1, "1 == array->dimensions");
        SortElements(Elements(a), Self(a)->bounds[0] + 1, [](Stored x, Stored y) { return E::Greater(x, y); });
    }

    static void SortWith(RuntimeArray* a, ...)
    {
        va_list ap;
        va_start(ap, a);
        SimpleVector<RuntimeArray*> companions;
        while (RuntimeArray* companion = va_arg(ap, RuntimeArray*)) companions.push_back(companion);
        va_end(ap);
        if constexpr (E::kKind == ElementKind::String) {
            // An empty String array is left alone without a look at the companions.
            if (!a || !a->data || Self(a)->bounds[0] < 0) return;
            OX_CLASSIC_ASSERT_TEXT(Self(a)->dimensions == 1, "1 == array->dimensions");
        }
        SortArrayWithCompanions<Stored>(Self(a), companions, [](Stored x, Stored y) { return E::Greater(x, y); });
    }

    static int32_t IndexOf(RuntimeArray* a, Value value, int32_t start)
    {
        // The searched string is held for the length of the search.
        struct Hold {
            Value v;
            explicit Hold(Value held) : v(held) { Lock(held); }
            ~Hold() { Unlock(v); }
        };
        [[maybe_unused]] Hold hold(value);
        if (!a || !a->data) return -1;
        const int32_t ubound = Self(a)->bounds[0];
        if (ubound < 0) return -1;
        if (start < -1 || start > ubound) {
            RaiseOutOfBoundsException();
            return -1;
        }
        // A start of -1 searches from the first element.
        const Stored* x = Elements(a);
        if constexpr (E::kKind != ElementKind::String) {
            // Matches is plain ==.
            const Stored* end = x + ubound + 1;
            const Stored* at = FindElement(x + (start < 0 ? 0 : start), end, Stored(value));
            return at == end ? -1 : int32_t(at - x);
        }
        for (int32_t i = start < 0 ? 0 : start; i <= ubound; ++i)
            if (E::Matches(x[i], value)) return i;
        return -1;
    }

    // ---- Destruction, sizes ----

    static void Destructor(RuntimeArray* a)
    {
        OX_CLASSIC_ASSERT_TEXT(a, "array");
        void* data = a->data;
        if (!data) return;
        RuntimeArrayObject* s = Self(a);
        // A destructor run by a release finds the array empty.
        a->data = nullptr;
        int64_t count = 1;
        for (int32_t k = 0; k < s->dimensions; ++k) {
            count *= int64_t(s->bounds[k]) + 1;
            s->bounds[k] = -1;
        }
        s->bufferLength = 0;
        if constexpr (E::kCounted) {
            DeferredReleases releases(kRelease);
            releases.ReleaseRun(data, count, kSize);
            std::free(data);
            releases.Finish();
        } else {
            std::free(data);
        }
    }

    static int32_t ElementSize(RuntimeArray*) { return kSize; }
    static int32_t ElementType(RuntimeArray*) { return E::kType; }

    // ---- Tables ----

    static constexpr RuntimeArrayProc LockSlot()
    {
        if constexpr (E::kKind == ElementKind::String) return AsProc(RuntimeLockString);
        else if constexpr (E::kKind == ElementKind::Object) return AsProc(RuntimeLockObject);
        else return nullptr;
    }

    static constexpr RuntimeArrayProc UnlockSlot()
    {
        if constexpr (E::kKind == ElementKind::String) return AsProc(RuntimeUnlockString);
        else if constexpr (E::kKind == ElementKind::Object) return AsProc(RuntimeUnlockObject);
        else return nullptr;
    }

    static const RuntimeArrayMethods& LinearMethods()
    {
        static const RuntimeArrayMethods table = [] {
            RuntimeArrayMethods m = CommonSlots();
            m.Get = AsProc(GetLinear);
            m.Set = AsProc(SetLinear);
            m.GetFast = AsProc(GetFastLinear);
            m.SetFast = AsProc(SetFastLinear);
            m.Redim = AsProc(RedimLinear);
            m.Insert = AsProc(Insert);
            m.Remove = AsProc(Remove);
            if constexpr (E::kOrdered) {
                m.Sort = AsProc(Sort);
                m.SortWith = AsProc(SortWith);
            }
            m.IndexOf = AsProc(IndexOf);
            return m;
        }();
        return table;
    }

    static const RuntimeArrayMethods& PlanarMethods()
    {
        static const RuntimeArrayMethods table = [] {
            RuntimeArrayMethods m = CommonSlots();
            m.Get = AsProc(GetPlanar);
            m.Set = AsProc(SetPlanar);
            m.GetFast = AsProc(GetFastPlanar);
            m.SetFast = AsProc(SetFastPlanar);
            m.Redim = AsProc(Redim);
            return m;
        }();
        return table;
    }

    static const RuntimeArrayMethods& Methods()
    {
        static const RuntimeArrayMethods table = [] {
            RuntimeArrayMethods m = CommonSlots();
            m.Get = AsProc(Get);
            m.Set = AsProc(Set);
            m.GetFast = AsProc(GetFast);
            m.SetFast = AsProc(SetFast);
            m.Redim = AsProc(Redim);
            return m;
        }();
        return table;
    }

private:
    // The slots every table of the family shares.
    static RuntimeArrayMethods CommonSlots()
    {
        RuntimeArrayMethods m{};
        m.Shuffle = AsProc(Shuffle);
        m.Ubound = AsProc(ArrayUbound);
        m.LockElement = LockSlot();
        m.UnlockElement = UnlockSlot();
        m.Destructor = AsProc(Destructor);
        m.ElementSize = AsProc(ElementSize);
        m.ElementType = AsProc(ElementType);
        return m;
    }
};

// The sixteen families.
using ArrayOfSInt32 = TypedArray<Element<kArrayInt32, int32_t, int32_t, ElementKind::Integer>>;
using ArrayOfSingle = TypedArray<Element<kArraySingle, float, float, ElementKind::Float>>;
using ArrayOfDouble = TypedArray<Element<kArrayDouble, double, double, ElementKind::Float>>;
using ArrayOfString = TypedArray<Element<kArrayString, stringStorage*, stringStorage*, ElementKind::String>>;
using ArrayOfObject = TypedArray<Element<kArrayObject, RuntimeObject*, RuntimeObject*, ElementKind::Object>>;
using ArrayOfUInt8 = TypedArray<Element<kArrayUInt8, uint8_t, int32_t, ElementKind::Integer>>;
using ArrayOfSInt8 = TypedArray<Element<kArrayInt8, int8_t, int32_t, ElementKind::Integer>>;
using ArrayOfUInt16 = TypedArray<Element<kArrayUInt16, uint16_t, int32_t, ElementKind::Integer>>;
using ArrayOfSInt16 = TypedArray<Element<kArrayInt16, int16_t, int32_t, ElementKind::Integer>>;
using ArrayOfUInt32 = TypedArray<Element<kArrayUInt32, uint32_t, uint32_t, ElementKind::Integer>>;
using ArrayOfUInt64 = TypedArray<Element<kArrayUInt64, uint64_t, uint64_t, ElementKind::Integer>>;
using ArrayOfSInt64 = TypedArray<Element<kArrayInt64, int64_t, int64_t, ElementKind::Integer>>;
using ArrayOfPtr = TypedArray<Element<kArrayPtr, intptr_t, intptr_t, ElementKind::Integer>>;
using ArrayOfColor = TypedArray<Element<kArrayColor, int32_t, int32_t, ElementKind::Integer>>;
using ArrayOfCurrency = TypedArray<Element<kArrayCurrency, int64_t, int64_t, ElementKind::Integer>>;
using ArrayOfBoolean = TypedArray<Element<kArrayBoolean, int8_t, int32_t, ElementKind::Integer>>;
