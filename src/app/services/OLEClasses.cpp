// OLEObject, OLEParameter and RegistryItem as this platform has them: the
// classes exist with their members so that code written for Windows binds
// and runs, but automation and the registry are not there. Automation
// members raise OLEException, registry constructors raise
// RegistryAccessErrorException, and everything else answers empty values.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>
#include <ombrix/system.h>
#include <ombrix/variants.h>

#include <iterator>

#include "app/services/OLEObjects.h"
#include "app/services/SystemClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "text/String.h"
#include "values/VariantClass.h"

namespace {

OLEObjectFields* OLEOf(RuntimeObject* object) { return reinterpret_cast<OLEObjectFields*>(object); }
OLEParameterFields* ParameterOf(RuntimeObject* object) { return reinterpret_cast<OLEParameterFields*>(object); }

// The held value, or nil; borrowed.
VariantObject* HeldValue(RuntimeObject* object)
{
    return object && OLEOf(object)->hasValue ? OLEOf(object)->value : nullptr;
}

// The held value when there is one, else the object itself; one reference.
VariantObject* ValueOrSelf(RuntimeObject* object)
{
    if (VariantObject* held = HeldValue(object)) return ObjectToVariant(held);
    return ObjectToVariant(object);
}

// The member name compiled code asked for, without the "_" it may add to
// names that clash with its keywords.
string LookupName(stringStorage* memberName)
{
    string name(memberName);
    if (name.Length() > 0 && name[name.Length() - 1] == '_') return left(name, name.Length() - 1);
    return name;
}

} // namespace

// ---- OLEObject ----

extern "C" OMBRIX_API void OLEObjectCheckForException(void)
{
    RaiseExceptionClassWMessage(OLEExceptionClass(), "OLE not supported on this platform.", 1);
}

extern "C" OMBRIX_API void OLEObjectConstructor(RuntimeObject*) {}

extern "C" OMBRIX_API void OLEObjectDestructor(RuntimeObject* object)
{
    // Nothing on this platform holds a value; one that was held goes with the object.
    if (!object || !OLEOf(object)->hasValue) return;
    RuntimeUnlockObject(OLEOf(object)->value);
    OLEOf(object)->value = nullptr;
    OLEOf(object)->hasValue = 0;
}

extern "C" OMBRIX_API void OLEObjectProgramIDConstructor(RuntimeObject*, stringStorage*) {}

extern "C" OMBRIX_API void OLEObjectNewInstanceConstructor(RuntimeObject*, stringStorage*, bool) {}

extern "C" OMBRIX_API VariantObject* OLEObjectInvoke(RuntimeObject*, stringStorage*)
{
    return OLEObjectCheckForException(), nullptr;
}

extern "C" OMBRIX_API void OLEObjectInvokeNoReturnValue(RuntimeObject*, stringStorage*)
{
    OLEObjectCheckForException();
}

extern "C" OMBRIX_API VariantObject* OLEObjectInvokeWithParams(RuntimeObject*, stringStorage*, RuntimeArray*)
{
    return OLEObjectCheckForException(), nullptr;
}

extern "C" OMBRIX_API void OLEObjectInvokeWithParamsNoReturnValue(RuntimeObject*, stringStorage*, RuntimeArray*)
{
    OLEObjectCheckForException();
}

extern "C" OMBRIX_API VariantObject* OLEObjectPropertyGetter(RuntimeObject*, stringStorage*)
{
    return OLEObjectCheckForException(), nullptr;
}

extern "C" OMBRIX_API void OLEObjectPropertySetter(RuntimeObject*, stringStorage*, VariantObject*)
{
    OLEObjectCheckForException();
}

extern "C" OMBRIX_API void OLEObjectPropertySetterWithValue(RuntimeObject*, stringStorage*, bool, VariantObject*)
{
    OLEObjectCheckForException();
}

extern "C" OMBRIX_API void OLEObjectPropertySetterWithParameters(RuntimeObject*, stringStorage*, RuntimeArray*,
                                                                 VariantObject*)
{
    OLEObjectCheckForException();
}

extern "C" OMBRIX_API RuntimeArray* OLEObjectPropertyArrayGetter(RuntimeObject*, stringStorage*)
{
    return OLEObjectCheckForException(), nullptr;
}

extern "C" OMBRIX_API RuntimeArray* OLEObjectPropertyArrayWithParametersGetter(RuntimeObject*, stringStorage*,
                                                                               RuntimeArray*)
{
    return OLEObjectCheckForException(), nullptr;
}

extern "C" OMBRIX_API void OLEObjectNoReturnOperatorLookup(RuntimeObject*, stringStorage* memberName, RuntimeArray*)
{
    LookupName(memberName);
    OLEObjectCheckForException();
}

extern "C" OMBRIX_API VariantObject* OLEObjectOperatorLookup(RuntimeObject*, stringStorage* memberName, RuntimeArray*)
{
    LookupName(memberName);
    return OLEObjectCheckForException(), nullptr;
}

extern "C" OMBRIX_API void OLEObjectOperatorLookupSetterWithParameters(RuntimeObject*, stringStorage* memberName,
                                                                       RuntimeArray*, VariantObject*)
{
    LookupName(memberName);
    OLEObjectCheckForException();
}

extern "C" OMBRIX_API VariantObject* OLEObjectOperatorConvert(RuntimeObject* object) { return ValueOrSelf(object); }

extern "C" OMBRIX_API int32_t OLEObjectOperatorCompare(RuntimeObject* object, VariantObject* operand)
{
    VariantObject* value = ValueOrSelf(object);
    const int32_t order = VariantCompare(value, operand);
    RuntimeUnlockObject(value);
    return order;
}

#define OX_OLE_BINARY(name, operation)                                                                  \
    extern "C" OMBRIX_API VariantObject* name(RuntimeObject* object, VariantObject* operand)           \
    {                                                                                                   \
        return operation(HeldValue(object), operand);                                                   \
    }                                                                                                   \
    extern "C" OMBRIX_API VariantObject* name##Right(RuntimeObject* object, VariantObject* operand)    \
    {                                                                                                   \
        return operation(operand, HeldValue(object));                                                   \
    }

OX_OLE_BINARY(OLEObjectOperatorAdd, VariantAdd)
OX_OLE_BINARY(OLEObjectOperatorSubtract, VariantSubtract)
OX_OLE_BINARY(OLEObjectOperatorMultiply, VariantMultiply)
OX_OLE_BINARY(OLEObjectOperatorDivide, VariantDivide)
OX_OLE_BINARY(OLEObjectOperatorIntegerDivide, VariantIntegerDivide)
OX_OLE_BINARY(OLEObjectOperatorModulo, VariantModulo)

#undef OX_OLE_BINARY

extern "C" OMBRIX_API VariantObject* OLEObjectOperatorAnd(RuntimeObject* object, VariantObject* operand)
{
    return VariantAnd(HeldValue(object), operand);
}

extern "C" OMBRIX_API VariantObject* OLEObjectOperatorOr(RuntimeObject* object, VariantObject* operand)
{
    return VariantOr(HeldValue(object), operand);
}

extern "C" OMBRIX_API VariantObject* OLEObjectOperatorNegate(RuntimeObject* object)
{
    return VariantNegate(HeldValue(object));
}

extern "C" OMBRIX_API VariantObject* OLEObjectOperatorNot(RuntimeObject* object)
{
    return VariantNot(HeldValue(object));
}

extern "C" OMBRIX_API stringStorage* OLEObjectTypeName(RuntimeObject*) { return nullptr; }

extern "C" OMBRIX_API intptr_t OLEObjectGetHandle(RuntimeObject*) { return 0; }

extern "C" OMBRIX_API VariantObject* COMVARIANTToOXVariant(void*) { return nullptr; }

extern "C" OMBRIX_API intptr_t OXVariantToCOMVARIANT(VariantObject*, void*) { return 0; }

extern "C" OMBRIX_API VariantObject* OLEObjectEventTriggered(RuntimeObject* object, stringStorage* name,
                                                             RuntimeArray* parameters)
{
    RuntimeCode handler = FindObjectCode(object, OLEObjectEventTriggeredHook());
    if (!handler) return nullptr;
    using Handler = VariantObject* (*)(RuntimeObject*, stringStorage*, RuntimeArray*);
    return reinterpret_cast<Handler>(handler)(object, name, parameters);
}

// ---- OLEParameter ----

extern "C" OMBRIX_API void OLEParameterDestructor(RuntimeObject* object)
{
    if (!object) return;
    OLEParameterFields* parameter = ParameterOf(object);
    RuntimeUnlockObject(parameter->value);
    parameter->value = nullptr;
    RuntimeUnlockArray(parameter->valueArray);
    parameter->valueArray = nullptr;
}

extern "C" OMBRIX_API VariantObject* OLEParameterValueGetter(RuntimeObject* object, intptr_t)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    VariantObject* value = ParameterOf(object)->value;
    RuntimeLockObject(value);
    return value;
}

extern "C" OMBRIX_API void OLEParameterValueSetter(RuntimeObject* object, intptr_t, VariantObject* value)
{
    if (!object) return RaiseNilObjectException();
    OLEParameterFields* parameter = ParameterOf(object);
    parameter->isArray = 0;
    RuntimeLockUnlockObjects(value, parameter->value);
    parameter->value = value;
}

extern "C" OMBRIX_API void OLEParameterValueArraySetter(RuntimeObject* object, intptr_t, RuntimeArray* values)
{
    if (!object) return RaiseNilObjectException();
    OLEParameterFields* parameter = ParameterOf(object);
    parameter->isArray = 1;
    if (values == parameter->valueArray) return;
    RuntimeLockArray(values);
    RuntimeUnlockArray(parameter->valueArray);
    parameter->valueArray = values;
}

// ---- RegistryItem ----

namespace {

void RaiseRegistryAccessError() { RaiseExceptionClass(RegistryAccessErrorExceptionClass()); }

} // namespace

extern "C" OMBRIX_API void RegistryItemPathCtor(RuntimeObject*, stringStorage*, bool) { RaiseRegistryAccessError(); }

extern "C" OMBRIX_API void RegistryItemCopyCtor(RuntimeObject*, RuntimeObject*) { RaiseRegistryAccessError(); }

extern "C" OMBRIX_API void RegistryItemDestructor(RuntimeObject*) {}

extern "C" OMBRIX_API RuntimeObject* RegistryItemAddFolder(RuntimeObject*, stringStorage*) { return nullptr; }

extern "C" OMBRIX_API RuntimeObject* RegistryItemChild(RuntimeObject*, stringStorage*) { return nullptr; }

extern "C" OMBRIX_API RuntimeObject* RegistryItemItem(RuntimeObject*, int32_t) { return nullptr; }

extern "C" OMBRIX_API void RegistryItemDelete(RuntimeObject*, stringStorage*) {}

extern "C" OMBRIX_API VariantObject* RegistryItemValueGetter(RuntimeObject*, stringStorage*) { return nullptr; }

extern "C" OMBRIX_API void RegistryItemValueSetter(RuntimeObject*, stringStorage*, VariantObject*) {}

extern "C" OMBRIX_API VariantObject* RegistryItemNumValueGetter(RuntimeObject*, int32_t) { return nullptr; }

extern "C" OMBRIX_API void RegistryItemNumValueSetter(RuntimeObject*, int32_t, VariantObject*) {}

extern "C" OMBRIX_API VariantObject* RegistryItemDefaultValueGetter(RuntimeObject*, intptr_t) { return nullptr; }

extern "C" OMBRIX_API void RegistryItemDefaultValueSetter(RuntimeObject*, intptr_t, VariantObject*) {}

extern "C" OMBRIX_API stringStorage* RegistryItemNameGetter(RuntimeObject*, int32_t) { return nullptr; }

extern "C" OMBRIX_API int32_t RegistryItemKeyTypeGetter(RuntimeObject*, int32_t) { return -1; }

extern "C" OMBRIX_API RuntimeObject* RegistryParentGetter(RuntimeObject*, intptr_t) { return nullptr; }

extern "C" OMBRIX_API int32_t RegistryItemKeyCountGetter(RuntimeObject*, intptr_t) { return -1; }

extern "C" OMBRIX_API int32_t RegistryItemFolderCountGetter(RuntimeObject*, intptr_t) { return -1; }

extern "C" OMBRIX_API stringStorage* RegistryItemPathGetter(RuntimeObject*, intptr_t) { return nullptr; }
