// The platform half of a language thread's record: its own autorelease
// pool, drained whenever the thread regains the scheduler lock. The main
// thread's record has none (its objects live in the run loop's pools).
// Also the small thread-local storage class of the platform layer.
#pragma once

#include <pthread.h>

#include "platform/objc/AutoreleasePool.h"

class CocoaThreadPool {
public:
    // With makePool set, a pool for the calling thread.
    explicit CocoaThreadPool(bool makePool);
    ~CocoaThreadPool();
    CocoaThreadPool(const CocoaThreadPool&) = delete;
    CocoaThreadPool& operator=(const CocoaThreadPool&) = delete;

    // Releases the pool (so its objects go) and puts a new one in its place.
    // On the thread that owns the pool.
    void Drain();
    bool HasPool() const { return mPool != nullptr; }

private:
    platform::objc::AutoreleasePool* mPool = nullptr;
};

class ThreadLocalData {
public:
    ThreadLocalData();
    ~ThreadLocalData();
    ThreadLocalData(const ThreadLocalData&) = delete;
    ThreadLocalData& operator=(const ThreadLocalData&) = delete;

    void SetValue(void* value);
    void* GetValue() const;

private:
    pthread_key_t mKey;
};
