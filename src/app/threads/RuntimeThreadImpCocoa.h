// The record of a language Thread, with the autorelease pool its thread
// drains at every hand-off. The main thread's record has no pool.
#pragma once

#include "app/threads/RuntimeThread.h"

namespace platform::objc {
class AutoreleasePool;
}

class RuntimeThreadImpCocoa final : public RuntimeThreadImp {
public:
    RuntimeThreadImpCocoa() = default;
    ~RuntimeThreadImpCocoa() override;

    // Pools belong to the thread that made them, so the thread makes its own
    // when it starts and ends it before it finishes.
    void MakePool();
    void EndPool();

protected:
    // Releases the pool and makes a new one.
    void Drain() override;

private:
    platform::objc::AutoreleasePool* mPool = nullptr;
};
