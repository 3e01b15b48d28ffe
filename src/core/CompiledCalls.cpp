#include "core/CompiledCalls.h"

#include <ombrix/exceptions.h>

#include "core/exceptions/ExceptionDispatch.h"

#include <utility>

void DeferredRaise::Release()
{
    RuntimeObject* language = mLanguage;
    mLanguage = nullptr;
    RuntimeUnlockObject(language);
}

void DeferredRaise::Catch()
{
    RuntimeObject* language = TakeCaughtLanguageException();
    if (!language) {
        if (!Pending()) mNative = std::current_exception();
        return;
    }
    if (Pending()) {
        mUnhandled.push_back(language);
        return;
    }
    mLanguage = language;
}

void DeferredRaise::ResumeKept()
{
    for (RuntimeObject* language : std::exchange(mUnhandled, {})) {
        RuntimeUnhandledException(language);
        RuntimeUnlockObject(language);
    }
    if (mLanguage) {
        // When a handler takes the raise, this object's reference goes as
        // its frame unwinds (the handler holds one of its own by then, so no
        // destructor runs in that cleanup); when none does, it goes here.
        RuntimeReraiseException(mLanguage);
        Release();
        return;
    }
    if (mNative) {
        std::exception_ptr native = std::move(mNative);
        mNative = nullptr;
        std::rethrow_exception(native);
    }
}
