#include "core/CompiledCalls.h"

#include <ombrix/exceptions.h>

void DeferredRaise::Release()
{
    RuntimeObject* language = mLanguage;
    mLanguage = nullptr;
    RuntimeUnlockObject(language);
}

void DeferredRaise::Catch()
{
    RuntimeObject* language = TakeCurrentException();
    if (!language) {
        if (!Pending()) mNative = std::current_exception();
        return;
    }
    if (Pending()) {
        RuntimeUnhandledException(language);
        RuntimeUnlockObject(language);
        return;
    }
    mLanguage = language;
}

void DeferredRaise::Resume()
{
    if (mLanguage) {
        // The reference stays in this object until it is destroyed, which
        // happens on the way out whether or not a handler takes the raise.
        RuntimeReraiseException(mLanguage);
        return;
    }
    if (mNative) {
        std::exception_ptr native = std::move(mNative);
        mNative = nullptr;
        std::rethrow_exception(native);
    }
}
