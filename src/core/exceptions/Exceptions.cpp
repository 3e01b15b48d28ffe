// Exception objects and the raise calls.
//
// Every raise call returns to its caller when no handler takes the exception.
// When one does, the frames between the raise and the handler are unwound,
// so the raise calls hold their own reference in a guard that lets it go on
// either way.
#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/exceptions/ExceptionDispatch.h"
#include "core/exceptions/ExceptionStack.h"
#include "core/ObjectModel.h"
#include "core/exceptions/StackTrace.h"
#include "platform/objc/Object.h"
#include "text/String.h"
#include "text/StringStorage.h"

#include <cstring>
#include <string>

namespace {

RuntimeClass* sExceptionClass = nullptr;
RuntimeClass* sNilObjectExceptionClass = nullptr;
RuntimeClass* sIllegalCastExceptionClass = nullptr;
RuntimeClass* sOutOfBoundsExceptionClass = nullptr;
RuntimeClass* sFunctionNotFoundClass = nullptr;
RuntimeClass* sObjCExceptionClass = nullptr;
RuntimeExceptionMonitor sExceptionMonitor = nullptr;

// Whether the object is large enough to carry the exception fields.
RuntimeExceptionObject* ExceptionFields(RuntimeObject* object)
{
    if (!object || !object->classPtr ||
        object->classPtr->instanceSize < static_cast<int32_t>(sizeof(RuntimeExceptionObject)))
        return nullptr;
    return reinterpret_cast<RuntimeExceptionObject*>(object);
}

// The raiser's reference to a new exception, dropped when the raise call
// ends, by return or by unwinding. The handler holds its own reference by
// then, so this never destroys an exception a handler is about to receive.
class RaiserReference {
public:
    explicit RaiserReference(RuntimeObject* exception) : mException(exception) {}
    RaiserReference(const RaiserReference&) = delete;
    RaiserReference& operator=(const RaiserReference&) = delete;
    ~RaiserReference() { RuntimeUnlockObject(mException); }

private:
    RuntimeObject* mException;
};

platform::objc::Object* AsObjC(void* object) { return static_cast<platform::objc::Object*>(object); }

// Keeps the compiler from turning a call into a jump, so that the calling
// function keeps its frame and its name in an exception's Stack.
#define OX_KEEP_FRAME() asm volatile("" ::: "memory")

} // namespace

static_assert(offsetof(RuntimeExceptionObject, header) == 0);
static_assert(offsetof(RuntimeExceptionObject, ErrorNumber) == sizeof(RuntimeObject));
static_assert(offsetof(RuntimeExceptionObject, ErrorNumber) < offsetof(RuntimeExceptionObject, Message));
static_assert(offsetof(RuntimeExceptionObject, Message) < offsetof(RuntimeExceptionObject, Stack));

extern "C" OMBRIX_API void SetExceptionClass(RuntimeClass* cls) { sExceptionClass = cls; }

extern "C" OMBRIX_API void SetFunctionNotFoundClass(RuntimeClass* cls) { sFunctionNotFoundClass = cls; }

extern "C" OMBRIX_API void SetNilObjectExceptionClass(RuntimeClass* exc)
{
    OX_CLASSIC_ASSERT_TEXT(exc, "exc");
    sNilObjectExceptionClass = exc;
}

extern "C" OMBRIX_API void SetIllegalCastExceptionClass(RuntimeClass* exc)
{
    OX_CLASSIC_ASSERT_TEXT(exc, "exc");
    sIllegalCastExceptionClass = exc;
}

extern "C" OMBRIX_API void SetOutOfBoundsExceptionClass(RuntimeClass* exc)
{
    OX_CLASSIC_ASSERT_TEXT(exc, "exc");
    sOutOfBoundsExceptionClass = exc;
}

extern "C" OMBRIX_API void RuntimeExceptionInitializer(RuntimeObject* exception)
{
    RuntimeExceptionObject* fields = ExceptionFields(exception);
    if (!OX_CHECK_TEXT(fields, "instanceSize >= sizeof(RuntimeExceptionObject)")) return;
    fields->Stack = GetStackArrayOps().create();
}

extern "C" OMBRIX_API void RuntimeExceptionFinalizer(RuntimeObject* exception)
{
    RuntimeExceptionObject* fields = ExceptionFields(exception);
    if (!fields) return;
    RuntimeUnlockString(fields->Message);
    fields->Message = nullptr;
    RuntimeObject* stack = fields->Stack;
    fields->Stack = nullptr;
    RuntimeUnlockObject(stack);
}

extern "C" OMBRIX_API RuntimeObject* RuntimeExceptionStack(RuntimeObject* exception)
{
    RuntimeExceptionObject* fields = ExceptionFields(exception);
    if (!fields) return nullptr;
    RuntimeLockObject(fields->Stack);
    return fields->Stack;
}

extern "C" OMBRIX_API __attribute__((noinline)) void RuntimeRaiseException(RuntimeObject* exception)
{
    if (!exception) return;
    if (RuntimeExceptionObject* fields = ExceptionFields(exception); fields && fields->Stack) {
        const StackArrayOps& ops = GetStackArrayOps();
        ops.clear(fields->Stack);
        RecordStack(__builtin_return_address(0), [&](const std::string& name) {
            stringStorage* s = NewStringStorage(name.data(), name.size(), kEncodingASCII);
            ops.append(fields->Stack, s);
            RuntimeUnlockString(s);
        });
    }
    if (sExceptionMonitor) sExceptionMonitor(exception);
    ActivateNextExceptionHandler(exception);
    OX_KEEP_FRAME();
}

extern "C" OMBRIX_API __attribute__((noinline)) void RuntimeReraiseException(RuntimeObject* exception)
{
    if (!exception) return;
    ActivateNextExceptionHandler(exception);
    OX_KEEP_FRAME();
}

extern "C" OMBRIX_API __attribute__((noinline)) void RaiseExceptionClass(RuntimeClass* exclass)
{
    OX_CLASSIC_ASSERT_TEXT(exclass, "exclass");
    RuntimeObject* exception = RuntimeNewObject(exclass);
    if (!exception) return;
    RaiserReference reference(exception);
    RuntimeRaiseException(exception);
}

extern "C" OMBRIX_API __attribute__((noinline)) void RaiseNilObjectException(void)
{
    RaiseExceptionClass(sNilObjectExceptionClass);
    OX_KEEP_FRAME();
}

extern "C" OMBRIX_API __attribute__((noinline)) void RaiseOutOfBoundsException(void)
{
    RaiseExceptionClass(sOutOfBoundsExceptionClass);
    OX_KEEP_FRAME();
}

extern "C" OMBRIX_API __attribute__((noinline)) void RaiseIllegalCastException(void)
{
    RaiseExceptionClass(sIllegalCastExceptionClass);
    OX_KEEP_FRAME();
}

extern "C" OMBRIX_API __attribute__((noinline)) void RuntimeRaiseFunctionNotFoundException(
    stringStorage* functionName, stringStorage* libraryName)
{
    RuntimeObject* exception = RuntimeNewObject(sFunctionNotFoundClass);
    if (!exception) return;
    RaiserReference reference(exception);
    if (RuntimeExceptionObject* fields = ExceptionFields(exception)) {
        // Joined as text, so names of different encodings meet in one.
        const string message = string("Could not load ") + string(functionName) + string(" from ") +
                               string(libraryName);
        RuntimeUnlockString(fields->Message);
        fields->Message = message.ExtractStringStorage();
    }
    RuntimeRaiseException(exception);
}

extern "C" OMBRIX_API void SetExceptionMonitor(RuntimeExceptionMonitor monitor) { sExceptionMonitor = monitor; }

__attribute__((noinline)) void RaiseExceptionClass(ObjectDefinition* definition)
{
    // Without the application's class, creating the object raises
    // NilObjectException, and that is all that happens.
    RuntimeObject* exception = CreateInstance(definition);
    if (!exception) return;
    RaiserReference reference(exception);
    RuntimeRaiseException(exception);
}

__attribute__((noinline)) void RaiseExceptionClassWMessage(ObjectDefinition* definition, const string& message,
                                                           int32_t number)
{
    RuntimeObject* exception = CreateInstance(definition);
    if (!exception) return;
    RaiserReference reference(exception);
    if (RuntimeExceptionObject* fields = ExceptionFields(exception)) {
        RuntimeUnlockString(fields->Message);
        fields->Message = message.ExtractStringStorage();
        fields->ErrorNumber = number;
    }
    RuntimeRaiseException(exception);
}

extern "C" OMBRIX_API void SetObjCExceptionClass(RuntimeClass* cls)
{
    OX_CLASSIC_ASSERT_TEXT(cls, "exc");
    sObjCExceptionClass = cls;
}

extern "C" OMBRIX_API __attribute__((noinline)) void RaiseObjCException(void* nativeException)
{
    RuntimeObject* exception = RuntimeNewObject(sObjCExceptionClass);
    if (!exception) return;
    RaiserReference reference(exception);
    if (exception->classPtr->instanceSize >= static_cast<int32_t>(sizeof(ObjCExceptionObject))) {
        auto* fields = reinterpret_cast<ObjCExceptionObject*>(exception);
        if (nativeException) AsObjC(nativeException)->retain();
        fields->nativeException = nativeException;
    }
    RuntimeRaiseException(exception);
}

extern "C" OMBRIX_API void ObjCExceptionFinalizer(RuntimeObject* exception)
{
    if (!ExceptionFields(exception) ||
        exception->classPtr->instanceSize < static_cast<int32_t>(sizeof(ObjCExceptionObject)))
        return;
    auto* fields = reinterpret_cast<ObjCExceptionObject*>(exception);
    void* native = fields->nativeException;
    fields->nativeException = nullptr;
    if (native) AsObjC(native)->release();
}
