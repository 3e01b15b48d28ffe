#include "core/exceptions/ExceptionDispatch.h"

#include <ombrix/exceptions.h>

#include "core/util/Assert.h"

#include <unwind.h>

#include <exception>
#include <new>
#include <vector>

namespace {

struct LanguageUnwindException {
    _Unwind_Exception header;  // first, so the unwinder's pointer is ours
    RuntimeObject* exception;  // not referenced: its parked entry holds it
};

// One raise on its way to a handler. A raise inside a cleanup that runs
// while another unwinds parks its exception above the travelling one, so
// each finds its own handler and neither is released under the other.
struct ParkedException {
    enum State : uint8_t {
        kTravelling,  // the unwinder carries it; a C++ catch may be taking it
        kHandedOver,  // a compiled landing pad received it; its record is ours to free
        kAbandoned,   // a catch ended without taking it; its record is gone
    };
    RuntimeObject* exception;  // one reference
    _Unwind_Exception* record;
    State state;
};

// Per thread, innermost last: each thread unwinds on its own.
thread_local std::vector<ParkedException> tParked;
RuntimeUnhandledExceptionHook sUnhandledExceptionHook = nullptr;

ParkedException* FindParked(const _Unwind_Exception* record)
{
    for (size_t i = tParked.size(); i-- > 0;)
        if (tParked[i].record == record && tParked[i].state != ParkedException::kAbandoned) return &tParked[i];
    return nullptr;
}

void DeleteRecord(_Unwind_Exception* record) { delete reinterpret_cast<LanguageUnwindException*>(record); }

// The unwinder's cleanup of a record, called when a C++ catch (...) ends
// (or another runtime drops the exception). An exception still parked was
// never taken: it stays until the next raise or take lets it go, so that no
// compiled destructor runs inside the C++ runtime here.
void FreeLanguageUnwindException(_Unwind_Reason_Code, _Unwind_Exception* record)
{
    if (ParkedException* parked = FindParked(record)) {
        parked->state = ParkedException::kAbandoned;
        parked->record = nullptr;
    }
    DeleteRecord(record);
}

// Takes the entry at the index off the stack with its reference.
RuntimeObject* Unpark(size_t index)
{
    ParkedException parked = tParked[index];
    tParked.erase(tParked.begin() + static_cast<std::ptrdiff_t>(index));
    if (parked.state == ParkedException::kHandedOver) DeleteRecord(parked.record);
    return parked.exception;
}

// The entries above the index belong to raises made while that exception
// unwound, whose handlers are done by the time it reaches its own: their
// exceptions only wait to be released.
void AbandonAbove(size_t index)
{
    for (size_t i = index + 1; i < tParked.size(); ++i) {
        if (tParked[i].state == ParkedException::kHandedOver) DeleteRecord(tParked[i].record);
        tParked[i].state = ParkedException::kAbandoned;
        tParked[i].record = nullptr;
    }
}

// Lets go of the exceptions whose handlers are done without taking them
// (handed to a landing pad that never took it, or caught and dropped).
// Travelling ones stay: their unwinding is still under way further out.
// Only a raise does this, in ordinary code: the release may run compiled
// destructors, which must not happen inside a C++ catch.
void ReleaseStaleExceptions()
{
    for (size_t i = tParked.size(); i-- > 0;) {
        if (i >= tParked.size() || tParked[i].state == ParkedException::kTravelling) continue;
        RuntimeUnlockObject(Unpark(i));
    }
}

} // namespace

RuntimeObject* LanguageExceptionOf(const _Unwind_Exception* unwindException)
{
    if (!unwindException || unwindException->exception_class != kLanguageExceptionClass) return nullptr;
    return reinterpret_cast<const LanguageUnwindException*>(unwindException)->exception;
}

void RetireHandedOverException(_Unwind_Exception* unwindException)
{
    ParkedException* parked = FindParked(unwindException);
    if (!parked) return;
    parked->state = ParkedException::kHandedOver;
    AbandonAbove(static_cast<size_t>(parked - tParked.data()));
}

void ActivateNextExceptionHandler(RuntimeObject* exception)
{
    ReleaseStaleExceptions();
    RuntimeLockObject(exception);
    auto* raised = new (std::nothrow) LanguageUnwindException{};
    if (raised) {
        raised->header.exception_class = kLanguageExceptionClass;
        raised->header.exception_cleanup = FreeLanguageUnwindException;
        raised->exception = exception;
        tParked.push_back({exception, &raised->header, ParkedException::kTravelling});
        // Returns only when no frame takes the exception (end of stack), or
        // when the stack cannot be walked; nothing has been unwound then,
        // and nothing has been parked above this raise.
        _Unwind_RaiseException(&raised->header);
        for (size_t i = tParked.size(); i-- > 0;) {
            if (tParked[i].record != &raised->header) continue;
            tParked.erase(tParked.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        DeleteRecord(&raised->header);
    }
    RuntimeUnhandledException(exception);
    RuntimeUnlockObject(exception);
}

RuntimeObject* TakeCaughtLanguageException()
{
    // A C++ exception is what libstdc++ can hand out; a foreign one is not.
    if (std::current_exception()) return nullptr;
    for (size_t i = tParked.size(); i-- > 0;)
        if (tParked[i].state == ParkedException::kTravelling) {
            AbandonAbove(i);
            return Unpark(i);
        }
    return nullptr;
}

extern "C" OMBRIX_API RuntimeObject* TakeCurrentException(void)
{
    for (size_t i = tParked.size(); i-- > 0;)
        if (tParked[i].state != ParkedException::kAbandoned) return Unpark(i);
    return nullptr;
}

extern "C" OMBRIX_API RuntimeObject* OmbrixCatchLanguageException(void)
{
    RuntimeObject* exception = TakeCaughtLanguageException();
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
