// Properties of any language object by name, for plug-ins: the declared type
// and accessors of a named property (cached per run-time class, misses too),
// and the numeric conversions between a property's declared type and the
// type a plug-in asks for.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "text/String.h"

// The declared type name and accessors of the object's property of that name
// (any letter case). False for a nil object or name, an unknown property, or
// a getter (setter) asked for that is nil. type is required.
bool GetObjectProperty(RuntimeObject* object, const char* name, string* type, RuntimeCode* getter,
                       RuntimeCode* setter, intptr_t* param);

// The value forms in which accessors pass each declared type.
enum class ValueForm : uint8_t { I32, U32, I16, U16, I8, U8, I64, U64, Currency, F32, F64, String, Pointer, Object };

// The form of a declared type name (a class name, "Variant" or "Object" is an object).
ValueForm FormOfType(const string& declared);

// A number in transit between two forms.
struct PropertyNumber {
    bool isFloat = false;
    double real = 0;
    uint64_t bits = 0;  // sign- or zero-extended to 64 bits
    bool isSigned = false;
    int width = 32;     // of the integer
};

PropertyNumber NumberOf(ValueForm form, uint64_t bits, double real);
// The number in an integer form of width bits (1 to 8 bytes), cut to that
// width; uint32Rule applies the unsigned rule to floating-point values.
uint64_t IntegerOf(const PropertyNumber& n, ValueForm target, bool uint32Rule);
double DoubleOf(const PropertyNumber& n);
float SingleOf(const PropertyNumber& n);
