/* The language's exceptions: exception objects, raising, handing over to handlers, frame descriptions. */
#ifndef OMBRIX_EXCEPTIONS_H
#define OMBRIX_EXCEPTIONS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* An instance of RuntimeException or one of its subclasses. */
typedef struct RuntimeExceptionObject {
    RuntimeObject header;
    int32_t ErrorNumber;
    stringStorage* Message;  /* held; nil for the empty string */
    RuntimeObject* Stack;    /* held; a one-dimensional String array of function names, innermost first */
} RuntimeExceptionObject;

/* An instance of ObjCException: the exception fields, then the wrapped Objective-C exception object (held). */
typedef struct ObjCExceptionObject {
    RuntimeExceptionObject exception;
    void* nativeException;
} ObjCExceptionObject;

/* Hook called with every exception raised through RuntimeRaiseException. */
typedef void (*RuntimeExceptionMonitor)(RuntimeObject* exception);
/* Hook called when no handler takes an exception; its answer is RuntimeUnhandledException's. */
typedef bool (*RuntimeUnhandledExceptionHook)(RuntimeObject* exception);

/* ---- The application's exception classes, which the library raises ---- */

/* Record the application's class of that name (all but the first two refuse nil). */
OMBRIX_API void SetExceptionClass(RuntimeClass* cls);
OMBRIX_API void SetFunctionNotFoundClass(RuntimeClass* cls);
OMBRIX_API void SetNilObjectExceptionClass(RuntimeClass* cls);
OMBRIX_API void SetIllegalCastExceptionClass(RuntimeClass* cls);
OMBRIX_API void SetOutOfBoundsExceptionClass(RuntimeClass* cls);
OMBRIX_API void SetObjCExceptionClass(RuntimeClass* cls);

/* Initializer of exception classes: gives the object its empty Stack. */
OMBRIX_API void RuntimeExceptionInitializer(RuntimeObject* exception);
/* Finalizer of exception classes: releases Message and Stack. */
OMBRIX_API void RuntimeExceptionFinalizer(RuntimeObject* exception);
/* Finalizer of the ObjCException class: releases the wrapped Objective-C exception. */
OMBRIX_API void ObjCExceptionFinalizer(RuntimeObject* exception);
/* The exception's Stack array, with one reference for the caller. */
OMBRIX_API RuntimeObject* RuntimeExceptionStack(RuntimeObject* exception);

/* ---- Raising ---- */

/* Creates an object of the class and raises it. */
OMBRIX_API void RaiseExceptionClass(RuntimeClass* exceptionClass);
/* Raise a new NilObjectException, OutOfBoundsException or IllegalCastException. */
OMBRIX_API void RaiseNilObjectException(void);
OMBRIX_API void RaiseOutOfBoundsException(void);
OMBRIX_API void RaiseIllegalCastException(void);
/* Raises a FunctionNotFoundException "Could not load <function> from <library>". */
OMBRIX_API void RuntimeRaiseFunctionNotFoundException(stringStorage* functionName, stringStorage* libraryName);
/* Raises a new ObjCException wrapping the Objective-C exception object, which it retains. */
OMBRIX_API void RaiseObjCException(void* nativeException);
/* Raises an exception object the caller owns (nil: nothing). Returns when no handler takes it. */
OMBRIX_API void RuntimeRaiseException(RuntimeObject* exception);
/* Passes an exception a handler has received on to the next handler out (nil: nothing). */
OMBRIX_API void RuntimeReraiseException(RuntimeObject* exception);
/* The exception handed to the running handler, with its reference; nil when there is none. */
OMBRIX_API RuntimeObject* TakeCurrentException(void);

/* Install the monitor and the unhandled-exception hook (nil removes them). */
OMBRIX_API void SetExceptionMonitor(RuntimeExceptionMonitor monitor);
OMBRIX_API void SetUnhandledExceptionHook(RuntimeUnhandledExceptionHook hook);
/* Gives an exception no handler took to the hook and returns its answer. */
OMBRIX_API bool RuntimeUnhandledException(RuntimeObject* exception);

/* ---- Frame descriptions of compiled code ---- */

/* Adds a DWARF frame description entry (an .eh_frame FDE) to those searched for landing pads. */
OMBRIX_API void RegisterFDE(const void* fde);
/* Removes every registration of the FDE. */
OMBRIX_API void UnregisterFDE(const void* fde);

/* The personality routine for compiled code: a frame whose CIE names it has its landing pads found
   in its FDE's exception table, and the pad takes the exception with TakeCurrentException. */
struct _Unwind_Exception;
struct _Unwind_Context;
OMBRIX_API int RuntimeExceptionPersonality(int version, int actions, uint64_t exceptionClass,
                                           struct _Unwind_Exception* unwindException,
                                           struct _Unwind_Context* context);

OMBRIX_END_DECLS

#ifdef __cplusplus

/* The exception a handler received, released when the handler ends. */
class OmbrixCaughtException {
public:
    explicit OmbrixCaughtException(RuntimeObject* exception) : mException(exception) {}
    OmbrixCaughtException(const OmbrixCaughtException&) = delete;
    OmbrixCaughtException& operator=(const OmbrixCaughtException&) = delete;
    ~OmbrixCaughtException() { RuntimeUnlockObject(mException); }

    RuntimeObject* get() const { return mException; }
    RuntimeExceptionObject* fields() const { return reinterpret_cast<RuntimeExceptionObject*>(mException); }
    operator RuntimeObject*() const { return mException; }
    /* Hands the reference to the caller. */
    RuntimeObject* release()
    {
        RuntimeObject* exception = mException;
        mException = nullptr;
        return exception;
    }

private:
    RuntimeObject* mException;
};

/* Called inside catch (...): the language exception being caught, or a rethrow of anything else. */
extern "C" OMBRIX_API RuntimeObject* OmbrixCatchLanguageException(void);

/* Handling a language exception in C++:

       OMBRIX_TRY {
           work();
       } OMBRIX_CATCH(exc) {
           use(exc.get());
       }

   The handler body runs after the C++ catch has ended, so it may raise again. exc holds the
   handler's reference and releases it when the body ends; C++ exceptions pass through. */
#define OMBRIX_TRY                                                                          \
    if (RuntimeObject* ombrix_caught_ = ({                                                  \
            RuntimeObject* ombrix_taken_ = nullptr;                                         \
            try

#define OMBRIX_CATCH(var)                                                                   \
            catch (...) { ombrix_taken_ = OmbrixCatchLanguageException(); }                 \
            ombrix_taken_;                                                                  \
        });                                                                                 \
        !ombrix_caught_) {                                                                  \
    } else if (OmbrixCaughtException var(ombrix_caught_); true)

#endif

#endif
