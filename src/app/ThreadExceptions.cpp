#include "app/ThreadExceptions.h"

#include <ombrix/exceptions.h>

#include "core/ObjectModel.h"
#include "text/StringStorage.h"

#include <cstring>

namespace {

// The application's exception class of that name, as compiled code
// registered it; nil when there is none.
RuntimeClass* ApplicationClassNamed(const char* name)
{
    for (RuntimeClass* cls = RuntimeGetClassList(); cls; cls = cls->next)
        if (std::strcmp(ClassNameOf(cls), name) == 0) return cls;
    return nullptr;
}

// Creates an exception of the named class with its message and number and
// raises it. Without such a class the creation raises NilObjectException.
void RaiseNamed(const char* className, const char* message, int32_t errorNumber)
{
    RuntimeObject* exception = RuntimeNewObject(ApplicationClassNamed(className));
    if (!exception) return;
    auto* fields = reinterpret_cast<RuntimeExceptionObject*>(exception);
    if (exception->classPtr->instanceSize >= static_cast<int32_t>(sizeof(RuntimeExceptionObject))) {
        fields->ErrorNumber = errorNumber;
        if (message && *message) {
            RuntimeUnlockString(fields->Message);
            fields->Message = NewStringStorage(message, std::strlen(message), kEncodingASCII);
        }
    }
    // The raiser's reference goes when this call ends, by return or by
    // unwinding to a handler (which holds a reference of its own by then).
    struct RaiserReference {
        RuntimeObject* object;
        ~RaiserReference() { RuntimeUnlockObject(object); }
    } reference{exception};
    RuntimeRaiseException(exception);
}

} // namespace

void RaiseThreadEndException() { RaiseNamed("ThreadEndException", nullptr, 0); }

void RaiseStackOverflowException() { RaiseNamed("StackOverflowException", nullptr, 0); }

void RaiseThreadRunningException(const char* message) { RaiseNamed("ThreadAlreadyRunningException", message, 0); }

void RaiseIllegalLockingException(const char* message, int32_t errorNumber)
{
    RaiseNamed("IllegalLockingException", message, errorNumber);
}

void RaiseOutOfMemoryException() { RaiseNamed("OutOfMemoryException", nullptr, 0); }

bool IsThreadEndException(RuntimeObject* exception)
{
    RuntimeClass* cls = ApplicationClassNamed("ThreadEndException");
    return cls && RuntimeObjectIsa(exception, cls);
}
