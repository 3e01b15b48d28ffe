#include "core/exceptions/ExceptionDispatch.h"

#include <ombrix/exceptions.h>

#include "core/util/Assert.h"

#include <unwind.h>

#include <cstdlib>
#include <new>

namespace {

struct LanguageUnwindException {
    _Unwind_Exception header;  // first, so the unwinder's pointer is ours
    RuntimeObject* exception;  // not referenced: the current-exception slot holds it
};

RuntimeObject* gCurrentException = nullptr;
RuntimeUnhandledExceptionHook sUnhandledExceptionHook = nullptr;
_Unwind_Exception* sRetired = nullptr;
// Language exceptions on their way to a C++ catch: a catch (...) that finds
// none is catching a C++ exception.
int sInFlight = 0;

void FreeLanguageUnwindException(_Unwind_Reason_Code, _Unwind_Exception* unwindException)
{
    if (unwindException != sRetired) --sInFlight;
    delete reinterpret_cast<LanguageUnwindException*>(unwindException);
}

void FreeRetired()
{
    if (sRetired) {
        _Unwind_Exception* retired = sRetired;
        _Unwind_DeleteException(retired);
        sRetired = nullptr;
    }
}

// Makes the exception current with a reference of its own, releasing one
// that was handed over and never taken.
void Park(RuntimeObject* exception)
{
    RuntimeLockObject(exception);
    RuntimeObject* stale = gCurrentException;
    gCurrentException = exception;
    RuntimeUnlockObject(stale);
}

} // namespace

RuntimeObject* LanguageExceptionOf(const _Unwind_Exception* unwindException)
{
    if (!unwindException || unwindException->exception_class != kLanguageExceptionClass) return nullptr;
    return reinterpret_cast<const LanguageUnwindException*>(unwindException)->exception;
}

void RetireHandedOverException(_Unwind_Exception* unwindException)
{
    if (sRetired == unwindException) return;
    FreeRetired();
    sRetired = unwindException;
    --sInFlight;
}

void ActivateNextExceptionHandler(RuntimeObject* exception)
{
    FreeRetired();
    Park(exception);
    auto* raised = new (std::nothrow) LanguageUnwindException{};
    if (raised) {
        raised->header.exception_class = kLanguageExceptionClass;
        raised->header.exception_cleanup = FreeLanguageUnwindException;
        raised->exception = exception;
        // Returns only when no frame takes the exception (end of stack), or
        // when the stack cannot be walked; nothing has been unwound then.
        ++sInFlight;
        _Unwind_RaiseException(&raised->header);
        --sInFlight;
        delete raised;
    }
    RuntimeObject* parked = nullptr;
    if (gCurrentException == exception) {
        parked = gCurrentException;
        gCurrentException = nullptr;
    }
    RuntimeUnhandledException(exception);
    RuntimeUnlockObject(parked);
}

extern "C" OMBRIX_API RuntimeObject* TakeCurrentException(void)
{
    RuntimeObject* exception = gCurrentException;
    gCurrentException = nullptr;
    FreeRetired();
    return exception;
}

extern "C" OMBRIX_API RuntimeObject* OmbrixCatchLanguageException(void)
{
    if (sInFlight == 0) throw;
    RuntimeObject* exception = TakeCurrentException();
    if (!exception) throw;
    return exception;
}

extern "C" OMBRIX_API void SetUnhandledExceptionHook(RuntimeUnhandledExceptionHook hook)
{
    sUnhandledExceptionHook = hook;
}

extern "C" OMBRIX_API bool RuntimeUnhandledException(RuntimeObject* exception)
{
    OX_CLASSIC_ASSERT_TEXT(sUnhandledExceptionHook, "0");
    return sUnhandledExceptionHook(exception);
}
