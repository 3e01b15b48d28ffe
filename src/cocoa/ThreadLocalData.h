// A value per POSIX thread under one key of the platform layer.
#pragma once

#include <pthread.h>

class ThreadLocalData {
public:
    ThreadLocalData();
    ~ThreadLocalData();
    ThreadLocalData(const ThreadLocalData&) = delete;
    ThreadLocalData& operator=(const ThreadLocalData&) = delete;

    // The calling thread's value; nil until it sets one.
    void SetValue(void* value);
    void* GetValue() const;

private:
    pthread_key_t mKey;
};
