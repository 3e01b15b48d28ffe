#include "app/threads/RuntimeThreadImpCocoa.h"

#include "core/util/Assert.h"
#include "platform/objc/AutoreleasePool.h"

RuntimeThreadImpCocoa::~RuntimeThreadImpCocoa()
{
    // Ended by the thread itself; a record deleted without having run has none.
    OX_CLASSIC_ASSERT_TEXT(!mPool, "!mPool");
}

void RuntimeThreadImpCocoa::MakePool()
{
    if (!mPool) mPool = new platform::objc::AutoreleasePool;
}

void RuntimeThreadImpCocoa::EndPool()
{
    if (mPool) mPool->release();
    mPool = nullptr;
}

void RuntimeThreadImpCocoa::Drain()
{
    EndPool();
    MakePool();
}
