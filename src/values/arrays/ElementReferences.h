// Dropping the references held by String and Object elements that have left
// an array. An Object's release can run compiled destructors, which may touch
// the array or raise; so arrays release only elements they no longer hold,
// after their buffer and bounds are consistent again, and a raise from one
// release waits until every other element has been released.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstdint>

#include "core/CompiledCalls.h"

// Drops the reference held by the element stored at the address.
using ReleaseElementFn = void (*)(void* element);

void ReleaseStringElement(void* element);
void ReleaseObjectElement(void* element);

// Runs releases one after the other; a raise from one is held back until
// Finish, which lets it go on to its handler.
class DeferredReleases {
public:
    explicit DeferredReleases(ReleaseElementFn release) : mRelease(release) {}

    void Release(void* element)
    {
        try {
            mRelease(element);
        } catch (...) {
            mDeferred.Catch();
        }
    }

    // Releases count elements of stride bytes from first on.
    void ReleaseRun(void* first, int64_t count, int32_t stride)
    {
        auto* p = static_cast<unsigned char*>(first);
        for (int64_t i = 0; i < count; ++i) Release(p + i * stride);
    }

    // Call once the array no longer needs anything of the released elements.
    void Finish() { mDeferred.Resume(); }

private:
    ReleaseElementFn mRelease;
    DeferredRaise mDeferred;
};
