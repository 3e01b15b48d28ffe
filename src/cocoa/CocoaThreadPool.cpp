/*
 * Keeps at most one autorelease pool per record and one pthread key per thread-local object.
 */
#include "cocoa/CocoaThreadPool.h"

CocoaThreadPool::CocoaThreadPool(bool makePool)
{
    if (makePool) mPool = new platform::objc::AutoreleasePool;
}

CocoaThreadPool::~CocoaThreadPool()
{
    if (mPool) mPool->release();
}

void CocoaThreadPool::Drain()
{
    // A record made without a pool gets its first one here.
    if (mPool) mPool->release();
    mPool = new platform::objc::AutoreleasePool;
}

ThreadLocalData::ThreadLocalData() { pthread_key_create(&mKey, nullptr); }

ThreadLocalData::~ThreadLocalData() { pthread_key_delete(mKey); }

void ThreadLocalData::SetValue(void* value) { pthread_setspecific(mKey, value); }

void* ThreadLocalData::GetValue() const { return pthread_getspecific(mKey); }
