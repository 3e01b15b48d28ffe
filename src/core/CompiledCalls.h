// Calling compiled code from library code that must finish its own work even
// when the call raises (destruction, creation): the raise is held back until
// that work is done and then goes on to its handler.
#pragma once

#include <ombrix/objects.h>

#include <exception>
#include <vector>

class DeferredRaise {
public:
    DeferredRaise() = default;
    DeferredRaise(const DeferredRaise&) = delete;
    DeferredRaise& operator=(const DeferredRaise&) = delete;
    ~DeferredRaise()
    {
        if (mLanguage) Release();
        for (RuntimeObject* language : mUnhandled) RuntimeUnlockObject(language);
    }

    // Called inside catch (...). The first exception is kept for Resume; a
    // language exception raised while one is already kept has nowhere to go
    // and takes the unhandled path in Resume, outside the catch.
    void Catch();
    bool Pending() const { return mLanguage || mNative; }
    // Lets the kept exception go on from the caller's frame: a language
    // exception is raised again (returning when nothing handles it), a C++
    // exception is rethrown. Nothing to do (the common case) costs a check.
    void Resume()
    {
        if (Pending() || !mUnhandled.empty()) ResumeKept();
    }

private:
    void ResumeKept();
    void Release();

    RuntimeObject* mLanguage = nullptr;  // holds one reference
    std::exception_ptr mNative;
    std::vector<RuntimeObject*> mUnhandled;  // later raises, one reference each
};

// Releases the object, keeping what a destructor that the release runs raises.
inline void ReleaseKeepingRaise(RuntimeObject* object, DeferredRaise& deferred)
{
    try {
        RuntimeUnlockObject(object);
    } catch (...) {
        deferred.Catch();
    }
}

// Calls a function of compiled code with the object, keeping what it raises.
inline void CallCompiled(RuntimeObjectFunction function, RuntimeObject* object, DeferredRaise& deferred)
{
    try {
        function(object);
    } catch (...) {
        deferred.Catch();
    }
}
