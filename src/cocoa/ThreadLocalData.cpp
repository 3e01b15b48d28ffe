#include "cocoa/ThreadLocalData.h"

ThreadLocalData::ThreadLocalData() { pthread_key_create(&mKey, nullptr); }

ThreadLocalData::~ThreadLocalData() { pthread_key_delete(mKey); }

void ThreadLocalData::SetValue(void* value) { pthread_setspecific(mKey, value); }

void* ThreadLocalData::GetValue() const { return pthread_getspecific(mKey); }
