// What the fuzzers share: assertion reports that do not end the run, a check
// that stops it, and whether a call raised a language exception.
#pragma once

#include <ombrix/exceptions.h>

#include <cstdlib>

#include "core/util/Assert.h"

namespace fuzz_support {

// Bad input is part of the run: its assertion reports are taken and dropped.
class QuietAssert final : public AssertDelegate {
public:
    bool AssertFired(const char*, long, const char*, const char*) override { return true; }
};

// A broken invariant stops the run, so that the fuzzer keeps the input.
inline void Check(bool condition)
{
    if (!condition) std::abort();
}

// Runs the call under a handler; true when it raised.
template <typename F>
bool Raised(F&& call)
{
    bool raised = false;
    OMBRIX_TRY { call(); }
    OMBRIX_CATCH(e) { raised = true; }
    return raised;
}

} // namespace fuzz_support
