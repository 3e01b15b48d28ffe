// Cast arrays: an Object array presented as an array of a class. Every
// operation goes to the wrapped array; stores are checked against the class
// first. There is one table per dimension count of the wrapped array, so
// that, like the typed tables, the one- and two-dimensional ones take fixed
// arguments.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <cstdarg>

#include "core/exceptions/ExceptionClasses.h"
#include "core/ObjectModel.h"
#include "values/arrays/ArrayModel.h"
#include "values/arrays/TypedArray.h"

namespace {

RuntimeArrayCastWrapper* Self(RuntimeArray* a) { return reinterpret_cast<RuntimeArrayCastWrapper*>(a); }
// Nil once Destructor has run, so no forwarding slot may be called after it.
RuntimeArray* Wrapped(RuntimeArray* a) { return Self(a)->wrappedArray; }
const RuntimeArrayMethods& WrappedTable(RuntimeArray* a) { return *Wrapped(a)->methods; }
int32_t WrappedDimensions(RuntimeArray* a) { return reinterpret_cast<RuntimeArrayObject*>(Wrapped(a))->dimensions; }

// False, after raising IllegalCastException, for a value that is not nil and
// not of the element class.
bool Acceptable(RuntimeArray* a, RuntimeObject* value)
{
    // Nil passes whatever the class, so an element can be cleared. The setters and Insert test the
    // result, so a refused value never reaches the wrapped array.
    if (!value || RuntimeObjectIsa(value, Self(a)->elementClass)) return true;
    RaiseIllegalCastException();
    return false;
}

// ---- Access, by dimension count ----

using GetLinearFn = RuntimeObject* (*)(RuntimeArray*, int32_t);
using SetLinearFn = void (*)(RuntimeArray*, RuntimeObject*, int32_t);
using GetPlanarFn = RuntimeObject* (*)(RuntimeArray*, int32_t, int32_t);
using SetPlanarFn = void (*)(RuntimeArray*, RuntimeObject*, int32_t, int32_t);

// The fixed-argument call fits the wrapped slot because this function is installed only for a
// wrapped array of one dimension, whose own table takes one index the same way.
RuntimeObject* GetLinear(RuntimeArray* a, int32_t i) { return SlotAs<GetLinearFn>(WrappedTable(a).Get)(Wrapped(a), i); }
RuntimeObject* GetFastLinear(RuntimeArray* a, int32_t i)
{
    return SlotAs<GetLinearFn>(WrappedTable(a).GetFast)(Wrapped(a), i);
}

void SetLinear(RuntimeArray* a, RuntimeObject* value, int32_t i)
{
    if (Acceptable(a, value)) SlotAs<SetLinearFn>(WrappedTable(a).Set)(Wrapped(a), value, i);
}

void SetFastLinear(RuntimeArray* a, RuntimeObject* value, int32_t i)
{
    // The fast form leaves out nothing here: the class is checked as in SetLinear, and only the
    // wrapped slot called differs.
    if (Acceptable(a, value)) SlotAs<SetLinearFn>(WrappedTable(a).SetFast)(Wrapped(a), value, i);
}

RuntimeObject* GetPlanar(RuntimeArray* a, int32_t i, int32_t j)
{
    return SlotAs<GetPlanarFn>(WrappedTable(a).Get)(Wrapped(a), i, j);
}

RuntimeObject* GetFastPlanar(RuntimeArray* a, int32_t i, int32_t j)
{
    return SlotAs<GetPlanarFn>(WrappedTable(a).GetFast)(Wrapped(a), i, j);
}

void SetPlanar(RuntimeArray* a, RuntimeObject* value, int32_t i, int32_t j)
{
    if (Acceptable(a, value)) SlotAs<SetPlanarFn>(WrappedTable(a).Set)(Wrapped(a), value, i, j);
}

void SetFastPlanar(RuntimeArray* a, RuntimeObject* value, int32_t i, int32_t j)
{
    if (Acceptable(a, value)) SlotAs<SetPlanarFn>(WrappedTable(a).SetFast)(Wrapped(a), value, i, j);
}

// A variable index list cannot be passed on through a call, so the general
// forms do what the wrapped table's general functions do, on the wrapped array.
RuntimeObject* Get(RuntimeArray* a, ...)
{
    va_list ap;
    va_start(ap, a);
    RuntimeArray* wrapped = Wrapped(a);
    int64_t position = 0;
    // PositionV reads the indexes from the list, and passing true makes it report one out of
    // range. The list is ended before raising, so va_end is reached on both paths.
    const bool inRange = ArrayOfObject::PositionV(wrapped, true, ap, &position);
    va_end(ap);
    if (!inRange) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    return ArrayOfObject::Load(ArrayOfObject::Elements(wrapped) + position);
}

RuntimeObject* GetFast(RuntimeArray* a, ...)
{
    va_list ap;
    va_start(ap, a);
    RuntimeArray* wrapped = Wrapped(a);
    int64_t position = 0;
    // The result is ignored, so the caller must pass indexes that are in range.
    ArrayOfObject::PositionV(wrapped, false, ap, &position);
    va_end(ap);
    return ArrayOfObject::Load(ArrayOfObject::Elements(wrapped) + position);
}

void Set(RuntimeArray* a, RuntimeObject* value, ...)
{
    // The class comes first: a value of the wrong class raises IllegalCastException even when the
    // indexes are out of range too.
    if (!Acceptable(a, value)) return;
    va_list ap;
    // The indexes follow value, so the list starts after it, not after a.
    va_start(ap, value);
    RuntimeArray* wrapped = Wrapped(a);
    int64_t position = 0;
    const bool inRange = ArrayOfObject::PositionV(wrapped, true, ap, &position);
    va_end(ap);
    if (!inRange) {
        RaiseOutOfBoundsException();
        return;
    }
    ArrayOfObject::Store(ArrayOfObject::Elements(wrapped) + position, value);
}

void SetFast(RuntimeArray* a, RuntimeObject* value, ...)
{
    if (!Acceptable(a, value)) return;
    va_list ap;
    va_start(ap, value);
    RuntimeArray* wrapped = Wrapped(a);
    int64_t position = 0;
    ArrayOfObject::PositionV(wrapped, false, ap, &position);
    va_end(ap);
    ArrayOfObject::Store(ArrayOfObject::Elements(wrapped) + position, value);
}

// ---- Redim ----

void RedimLinear(RuntimeArray* a, int32_t ubound)
{
    SlotAs<void (*)(RuntimeArray*, int32_t)>(WrappedTable(a).Redim)(Wrapped(a), ubound);
}

void RedimPlanar(RuntimeArray* a, int32_t ubound1, int32_t ubound2)
{
    SlotAs<void (*)(RuntimeArray*, ...)>(WrappedTable(a).Redim)(Wrapped(a), ubound1, ubound2);
}

void Redim(RuntimeArray* a, ...)
{
    va_list ap;
    va_start(ap, a);
    // The argument list does not carry its length; the wrapped array's dimension count says how
    // many bounds to read, three for a three-dimensional array. The bounds object outlives the
    // RedimTo call that uses its pointer.
    const RedimBounds bounds(WrappedDimensions(a), ap);
    va_end(ap);
    ArrayOfObject::RedimTo(Wrapped(a), bounds.get());
}

// ---- Operations the wrapped table may lack ----

// Insert, Remove and IndexOf exist for one-dimensional arrays only.
void Insert(RuntimeArray* a, int32_t index, RuntimeObject* value)
{
    const RuntimeArrayProc insert = WrappedTable(a).Insert;
    // A missing slot is reported before the value's class is looked at, so for an array without
    // Insert the exception is OutOfBoundsException whatever the value.
    if (!insert) {
        RaiseOutOfBoundsException();
        return;
    }
    if (Acceptable(a, value)) SlotAs<void (*)(RuntimeArray*, int32_t, RuntimeObject*)>(insert)(Wrapped(a), index, value);
}

void Remove(RuntimeArray* a, int32_t index)
{
    const RuntimeArrayProc remove = WrappedTable(a).Remove;
    if (!remove) {
        RaiseOutOfBoundsException();
        return;
    }
    SlotAs<void (*)(RuntimeArray*, int32_t)>(remove)(Wrapped(a), index);
}

int32_t IndexOf(RuntimeArray* a, RuntimeObject* value, int32_t start)
{
    const RuntimeArrayProc indexOf = WrappedTable(a).IndexOf;
    if (!indexOf) {
        RaiseOutOfBoundsException();
        return -1;
    }
    // The value's class is not checked, since a search stores nothing.
    return SlotAs<int32_t (*)(RuntimeArray*, RuntimeObject*, int32_t)>(indexOf)(Wrapped(a), value, start);
}

// Objects have no order, so Object arrays have neither Sort nor SortWith.
void Sort(RuntimeArray* a)
{
    const RuntimeArrayProc sort = WrappedTable(a).Sort;
    if (!sort) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        return;
    }
    SlotAs<ArrayFn>(sort)(Wrapped(a));
}

void SortWith(RuntimeArray*, ...) { RaiseExceptionClass(TypeMismatchExceptionClass()); }

// ---- The rest ----

void Shuffle(RuntimeArray* a) { SlotAs<ArrayFn>(WrappedTable(a).Shuffle)(Wrapped(a)); }

int32_t Ubound(RuntimeArray* a, int32_t dimension)
{
    return SlotAs<UboundFn>(WrappedTable(a).Ubound)(Wrapped(a), dimension);
}

void Destructor(RuntimeArray* a)
{
    RuntimeArray* wrapped = Wrapped(a);
    // The field is cleared before the reference taken at creation is dropped, so nothing that runs
    // during the unlock can reach the wrapped array through this one.
    Self(a)->wrappedArray = nullptr;
    RuntimeUnlockArray(wrapped);
}

int32_t ElementSize(RuntimeArray* a) { return SlotAs<ElementSizeFn>(WrappedTable(a).ElementSize)(Wrapped(a)); }
// Answers like a plain Object array, so the element type alone cannot tell the two apart;
// IsCastArray does.
int32_t ElementType(RuntimeArray*) { return kArrayObject; }
RuntimeClass* ElementObjectType(RuntimeArray* a) { return Self(a)->elementClass; }

RuntimeArrayMethods CommonSlots()
{
    // The braces make every slot nil until it is set. Get, Set, GetFast, SetFast and Redim are
    // left to the three callers, as their argument lists depend on the dimension count.
    RuntimeArrayMethods m{};
    m.Insert = AsProc(Insert);
    m.Remove = AsProc(Remove);
    m.Sort = AsProc(Sort);
    m.SortWith = AsProc(SortWith);
    m.IndexOf = AsProc(IndexOf);
    m.Shuffle = AsProc(Shuffle);
    m.Ubound = AsProc(Ubound);
    m.Destructor = AsProc(Destructor);
    m.ElementSize = AsProc(ElementSize);
    m.ElementType = AsProc(ElementType);
    m.ElementObjectType = AsProc(ElementObjectType);
    return m;
}

const RuntimeArrayMethods& LinearMethods()
{
    // Built once, on the first call, and never moved: IsCastArray recognises a cast array by this
    // address.
    static const RuntimeArrayMethods table = [] {
        RuntimeArrayMethods m = CommonSlots();
        m.Get = AsProc(GetLinear);
        m.Set = AsProc(SetLinear);
        m.GetFast = AsProc(GetFastLinear);
        m.SetFast = AsProc(SetFastLinear);
        m.Redim = AsProc(RedimLinear);
        return m;
    }();
    return table;
}

const RuntimeArrayMethods& PlanarMethods()
{
    static const RuntimeArrayMethods table = [] {
        RuntimeArrayMethods m = CommonSlots();
        m.Get = AsProc(GetPlanar);
        m.Set = AsProc(SetPlanar);
        m.GetFast = AsProc(GetFastPlanar);
        m.SetFast = AsProc(SetFastPlanar);
        m.Redim = AsProc(RedimPlanar);
        return m;
    }();
    return table;
}

const RuntimeArrayMethods& Methods()
{
    // Serves every dimension count other than 1 and 2, including 0.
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

bool IsObjectArray(RuntimeArray* array)
{
    // The header is checked first, since methods can be read only from an array object.
    if (!IsArray(&array->header) || !array->methods || !array->methods->ElementType) return false;
    return SlotAs<ElementTypeFn>(array->methods->ElementType)(array) == kArrayObject;
}

} // namespace

bool IsCastArray(const RuntimeArray* array)
{
    if (!array) return false;
    const RuntimeArrayMethods* m = array->methods;
    // Comparing addresses reads nothing through m, so a nil table is simply no match. A further
    // cast table would have to be added here, or its arrays would be taken for plain Object arrays
    // and wrapped again.
    return m == &LinearMethods() || m == &PlanarMethods() || m == &Methods();
}

RuntimeArray* UnwrapCastArray(RuntimeArray* array)
{
    // One step is enough, because a cast array is never wrapped in another.
    return IsCastArray(array) ? Self(array)->wrappedArray : array;
}

extern "C" OMBRIX_API RuntimeArray* RuntimeCreateArrayCastWrapper(RuntimeArray* array, RuntimeClass* elementClass)
{
    if (!array) return nullptr;
    // Taken before the checks, this reference is the caller's when the array itself is returned
    // and the cast array's when one is built; each failing path below has to drop it.
    RuntimeLockArray(array);
    if (!elementClass || IsCastArray(array)) return array;
    if (!IsObjectArray(array)) {
        // Only Object elements can be presented as a class's objects.
        RuntimeUnlockArray(array);
        RaiseIllegalCastException();
        return nullptr;
    }
    auto* cast = static_cast<RuntimeArrayCastWrapper*>(AllocateObject(sizeof(RuntimeArrayCastWrapper)));
    if (!cast) {
        RuntimeUnlockArray(array);
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return nullptr;
    }
    const int32_t dimensions = reinterpret_cast<RuntimeArrayObject*>(array)->dimensions;
    cast->data = array->data;
    cast->wrappedArray = array;  // the reference taken above
    cast->elementClass = elementClass;
    // The table must match the wrapped array's dimension count, because the linear and planar
    // functions call its slots with one or two indexes.
    const RuntimeArrayMethods* methods = dimensions == 1 ? &LinearMethods()
                                         : dimensions == 2 ? &PlanarMethods()
                                                           : &Methods();
    // Registration comes last, since it links the object as live; wrappedArray and elementClass
    // must be set by then.
    RegisterArray(reinterpret_cast<RuntimeArray*>(cast), methods);
    return reinterpret_cast<RuntimeArray*>(cast);
}
