// The hidden value classes that box scalars into variants: the layout of each
// box, and the class-definition function of each hidden class. A box never
// changes after it is made; every operation that yields a scalar variant
// makes a new one.
#pragma once

#include <ombrix/variants.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"

// A box: the object header followed by the boxed value.
template <typename T>
struct ValueBox {
    RuntimeObject header;
    T value;
};

using Int32Box = ValueBox<int32_t>;
using UInt32Box = ValueBox<uint32_t>;
using Int64Box = ValueBox<int64_t>;
using UInt64Box = ValueBox<uint64_t>;
using SingleBox = ValueBox<float>;
using DoubleBox = ValueBox<double>;
using CurrencyBox = ValueBox<Currency>;
using BooleanBox = ValueBox<uint8_t>;
using ColorBox = ValueBox<uint32_t>;
using CStringBox = ValueBox<const char*>;
using WStringBox = ValueBox<const wchar_t*>;
using PStringBox = ValueBox<const unsigned char*>;
using CFStringRefBox = ValueBox<CFStringRef>;
using WindowPtrBox = ValueBox<void*>;
using OSTypeBox = ValueBox<uint32_t>;
using PtrBox = ValueBox<void*>;

// A String box holds its storage, and the wide form of its text once a
// WString conversion asked for it, so that the pointer handed out lives as
// long as the box.
struct StringBox {
    RuntimeObject header;
    stringStorage* value; // held; nil for the empty string
    wchar_t* wide;        // made by StringToWString on first use, released with the box
};

// A Structure box holds the structure's bytes and its name.
struct StructureBox {
    RuntimeObject header;
    stringStorage* data; // held
    stringStorage* name; // held
};

template <typename Box>
inline Box* BoxOf(VariantObject* v)
{
    return reinterpret_cast<Box*>(v);
}

// The eighteen hidden classes, each built once on first use.
ObjectDefinition* StringClass();
ObjectDefinition* Int32Class();
ObjectDefinition* UInt32Class();
ObjectDefinition* Int64Class();
ObjectDefinition* UInt64Class();
ObjectDefinition* SingleClass();
ObjectDefinition* DoubleClass();
ObjectDefinition* CurrencyClass();
ObjectDefinition* BooleanClass();
ObjectDefinition* ColorClass();
ObjectDefinition* CStringClass();
ObjectDefinition* WStringClass();
ObjectDefinition* PStringClass();
ObjectDefinition* CFStringRefClass();
ObjectDefinition* WindowPtrClass();
ObjectDefinition* OSTypeClass();
ObjectDefinition* PtrClass();
ObjectDefinition* StructureClass();

// Registers fifteen of the hidden classes with addIntrinsicClass (Currency,
// OSType and CFStringRef are built only when first used). Called once at
// start-up, when the application class is created.
void RegisterVariantClasses();
