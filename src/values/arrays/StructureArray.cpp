// Arrays of structures: one table for every dimension count, elements of the
// array's own size moved as raw bytes, access always range-checked.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"
#include "values/arrays/ArrayModel.h"
#include "values/arrays/ArrayResize.h"
#include "values/arrays/ArrayShuffle.h"

namespace {

RuntimeStructureArray* Self(RuntimeArray* a) { return reinterpret_cast<RuntimeStructureArray*>(a); }

// The address of the element at the indexes read from ap; nil when one is
// out of range (the caller raises once the list is closed).
unsigned char* ElementAt(RuntimeArray* a, va_list ap)
{
    RuntimeStructureArray* s = Self(a);
    int64_t position = 0;
    int64_t stride = 1;
    for (int32_t k = 0; k < s->dimensions; ++k) {
        const int32_t i = va_arg(ap, int32_t);
        if (i < 0 || i > s->bounds[k]) return nullptr;
        position += stride * i;
        stride *= int64_t(s->bounds[k]) + 1;
    }
    return static_cast<unsigned char*>(a->data) + position * s->elementSize;
}

// The element's address inside the buffer, valid until the array's buffer
// or bounds change.
void* Get(RuntimeArray* a, ...)
{
    va_list ap;
    va_start(ap, a);
    unsigned char* element = ElementAt(a, ap);
    va_end(ap);
    if (!element) RaiseOutOfBoundsException();
    return element;
}

void Set(RuntimeArray* a, const void* source, ...)
{
    va_list ap;
    va_start(ap, source);
    unsigned char* element = ElementAt(a, ap);
    va_end(ap);
    if (!element) {
        RaiseOutOfBoundsException();
        return;
    }
    if (!source) {
        RaiseNilObjectException();
        return;
    }
    std::memmove(element, source, size_t(Self(a)->elementSize));
}

void Redim(RuntimeArray* a, ...)
{
    OX_CLASSIC_ASSERT_TEXT(a, "array");
    va_list ap;
    va_start(ap, a);
    const RedimBounds bounds(Self(a)->dimensions, ap);
    va_end(ap);
    RedimShape(ShapeOf(Self(a)), bounds.get(), nullptr);
}

// Inserting copies the structure's bytes, which may lie in this very buffer.
void Insert(RuntimeArray* a, int32_t index, const void* source)
{
    if (!a || !source) {
        RaiseNilObjectException();
        return;
    }
    const size_t size = size_t(Self(a)->elementSize);
    std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[size ? size : 1]);
    if (!copy) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    std::memcpy(copy.get(), source, size);
    if (void* slot = InsertSlot(ShapeOf(Self(a)), index)) std::memcpy(slot, copy.get(), size);
}

void Remove(RuntimeArray* a, int32_t index)
{
    if (!a) {
        RaiseOutOfBoundsException();
        return;
    }
    RemoveElement(ShapeOf(Self(a)), index, nullptr);
}

void Shuffle(RuntimeArray* a)
{
    if (a) ShuffleBytes(ShapeOf(Self(a)));
}

int32_t Ubound(RuntimeArray* a, int32_t dimension)
{
    RuntimeStructureArray* s = Self(a);
    if (dimension == -1) return s->dimensions;
    if (dimension < 1 || dimension > s->dimensions) {
        RaiseOutOfBoundsException();
        return -1;
    }
    return s->bounds[dimension - 1];
}

void StructureArrayDestructor(RuntimeArray* a)
{
    OX_CLASSIC_ASSERT_TEXT(a, "array");
    RuntimeStructureArray* s = Self(a);
    RuntimeUnlockString(s->name);
    s->name = nullptr;
    std::free(a->data);
    a->data = nullptr;
    s->bufferLength = 0;
}

int32_t ElementSize(RuntimeArray* a) { return Self(a)->elementSize; }

int32_t ElementType(RuntimeArray*) { return kArrayStructure; }

// The structure's name, a new reference for the caller.
stringStorage* ElementObjectName(RuntimeArray* a)
{
    RuntimeLockString(Self(a)->name);
    return Self(a)->name;
}

} // namespace

const RuntimeArrayMethods* StructureArrayMethods()
{
    static const RuntimeArrayMethods table = [] {
        RuntimeArrayMethods m{};
        m.Get = AsProc(Get);
        m.Set = AsProc(Set);
        m.GetFast = AsProc(Get);
        m.SetFast = AsProc(Set);
        m.Redim = AsProc(Redim);
        m.Insert = AsProc(Insert);
        m.Remove = AsProc(Remove);
        m.Shuffle = AsProc(Shuffle);
        m.Ubound = AsProc(Ubound);
        m.Destructor = AsProc(StructureArrayDestructor);
        m.ElementSize = AsProc(ElementSize);
        m.ElementType = AsProc(ElementType);
        m.ElementObjectType = AsProc(ElementObjectName);
        return m;
    }();
    return &table;
}
