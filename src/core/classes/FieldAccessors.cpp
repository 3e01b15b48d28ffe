// The shared getters and setters of properties that live in a field of the
// object, at the byte offset given as the accessor parameter. Fields are read
// and written with memcpy, so they need not be aligned.
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <cstring>

namespace {

// The field's address, computed as a number: with a nil object the parameter
// is an absolute address.
void* FieldAddress(RuntimeObject* object, intptr_t param)
{
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(object) + static_cast<uintptr_t>(param));
}

template <typename T>
T Load(RuntimeObject* object, intptr_t param)
{
    T value;
    std::memcpy(&value, FieldAddress(object, param), sizeof value);
    return value;
}

template <typename T>
void Store(RuntimeObject* object, intptr_t param, T value)
{
    std::memcpy(FieldAddress(object, param), &value, sizeof value);
}

// A reference-holding field: the new value takes its reference before the old
// one loses its own, so storing the value already held changes nothing.
template <typename T, void (*Lock)(T*), void (*Unlock)(T*)>
void StoreReference(RuntimeObject* object, intptr_t param, T* value)
{
    T* old = Load<T*>(object, param);
    Lock(value);
    Unlock(old);
    Store(object, param, value);
}

template <typename T, void (*Lock)(T*)>
T* LoadReference(RuntimeObject* object, intptr_t param)
{
    T* value = Load<T*>(object, param);
    Lock(value);
    return value;
}

void LockArray(RuntimeArray* array)
{
    RuntimeLockObject(reinterpret_cast<RuntimeObject*>(array));
}

void UnlockArray(RuntimeArray* array)
{
    RuntimeUnlockObject(reinterpret_cast<RuntimeObject*>(array));
}

} // namespace

// A property of Nil raises NilObjectException; the getters then answer a
// neutral value and the setters change nothing.
#define OX_NEEDS_OBJECT(result)     \
    if (!object) {                  \
        RaiseNilObjectException();  \
        return result;              \
    }

extern "C" {

OMBRIX_API int32_t byteGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(0);
    return Load<uint8_t>(object, param);
}

OMBRIX_API void byteSetter(RuntimeObject* object, intptr_t param, int32_t value)
{
    OX_NEEDS_OBJECT();
    Store(object, param, static_cast<uint8_t>(value));
}

OMBRIX_API int32_t boolGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(0);
    return Load<int8_t>(object, param);
}

OMBRIX_API void boolSetter(RuntimeObject* object, intptr_t param, int32_t value)
{
    OX_NEEDS_OBJECT();
    Store(object, param, static_cast<uint8_t>(value));
}

OMBRIX_API int32_t shortGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(0);
    return Load<int16_t>(object, param);
}

OMBRIX_API void shortSetter(RuntimeObject* object, intptr_t param, int32_t value)
{
    OX_NEEDS_OBJECT();
    Store(object, param, static_cast<uint16_t>(value));
}

OMBRIX_API int32_t intGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(0);
    return Load<int32_t>(object, param);
}

OMBRIX_API void intSetter(RuntimeObject* object, intptr_t param, int32_t value)
{
    OX_NEEDS_OBJECT();
    Store(object, param, value);
}

OMBRIX_API int64_t int64Getter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(0);
    return Load<int64_t>(object, param);
}

OMBRIX_API void int64Setter(RuntimeObject* object, intptr_t param, int64_t value)
{
    OX_NEEDS_OBJECT();
    Store(object, param, value);
}

OMBRIX_API double singleGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(0);
    return Load<float>(object, param);
}

OMBRIX_API void singleSetter(RuntimeObject* object, intptr_t param, double value)
{
    OX_NEEDS_OBJECT();
    Store(object, param, static_cast<float>(value));
}

OMBRIX_API double doubleGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(0);
    return Load<double>(object, param);
}

OMBRIX_API void doubleSetter(RuntimeObject* object, intptr_t param, double value)
{
    OX_NEEDS_OBJECT();
    Store(object, param, value);
}

OMBRIX_API stringStorage* stringGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(nullptr);
    return LoadReference<stringStorage, RuntimeLockString>(object, param);
}

OMBRIX_API void stringSetter(RuntimeObject* object, intptr_t param, stringStorage* value)
{
    OX_NEEDS_OBJECT();
    StoreReference<stringStorage, RuntimeLockString, RuntimeUnlockString>(object, param, value);
}

OMBRIX_API RuntimeObject* objGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(nullptr);
    return LoadReference<RuntimeObject, RuntimeLockObject>(object, param);
}

OMBRIX_API void objSetter(RuntimeObject* object, intptr_t param, RuntimeObject* value)
{
    OX_NEEDS_OBJECT();
    StoreReference<RuntimeObject, RuntimeLockObject, RuntimeUnlockObject>(object, param, value);
}

OMBRIX_API RuntimeArray* arrayGetter(RuntimeObject* object, intptr_t param)
{
    OX_NEEDS_OBJECT(nullptr);
    return LoadReference<RuntimeArray, LockArray>(object, param);
}

OMBRIX_API void arraySetter(RuntimeObject* object, intptr_t param, RuntimeArray* value)
{
    OX_NEEDS_OBJECT();
    StoreReference<RuntimeArray, LockArray, UnlockArray>(object, param, value);
}

// These two compute the field's address first, so they also serve a field
// given by its absolute address with a nil object.
OMBRIX_API stringStorage* StringToSSGetter(RuntimeObject* object, intptr_t param)
{
    if (!FieldAddress(object, param)) return nullptr;
    return LoadReference<stringStorage, RuntimeLockString>(object, param);
}

OMBRIX_API void SSToStringSetter(RuntimeObject* object, intptr_t param, stringStorage* value)
{
    if (!FieldAddress(object, param)) return;
    StoreReference<stringStorage, RuntimeLockString, RuntimeUnlockString>(object, param, value);
}

} // extern "C"
