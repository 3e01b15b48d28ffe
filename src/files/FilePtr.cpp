/*
 * Serves reads and seeks from a block of memory through a position and length inherited from the
 * base class, and turns writes away. StringStorageMechanism adds a hold on a string: Open locks it
 * before viewing its bytes, and Close unlocks it.
 */
#include "files/FilePtr.h"

#include "core/util/Assert.h"
#include "files/MemoryRead.h"
#include "text/StringStorage.h"

namespace {

// The error of an operation a store does not support.
constexpr int32_t kUnsupportedOperation = 100;

} // namespace

void FilePtr::Open(const char* data, int length)
{
    SetView(reinterpret_cast<const uint8_t*>(data), length);
}

bool FilePtr::ReadData(void* buffer, uint32_t count, uint32_t* read)
{
    return ReadFromMemory(*this, mViewData, mViewPosition, mViewLength, buffer, count, read);
}

bool FilePtr::WriteData(const void*, uint32_t)
{
    OX_CHECK_TEXT(false, "0");
    return false;
}

bool FilePtr::SetLength(uint64_t)
{
    OX_CHECK_TEXT(false, "0");
    return false;
}

bool FilePtr::SeekFromStart(uint64_t position)
{
    SeekInMemory(mViewPosition, mViewLength, position);
    return true;
}

StringStorageMechanism::~StringStorageMechanism() { Close(); }

void StringStorageMechanism::Open(stringStorage* storage)
{
    Close();
    if (!storage) return;
    RuntimeLockString(storage);
    mStorage = storage;
    // The class name is needed: this class's own Open hides the two-argument one.
    FilePtr::Open(reinterpret_cast<const char*>(StorageBytes(storage)), int(storage->length));
}

bool StringStorageMechanism::WriteData(const void*, uint32_t)
{
    mLastError = kUnsupportedOperation;
    return false;
}

bool StringStorageMechanism::SetLength(uint64_t)
{
    mLastError = kUnsupportedOperation;
    return false;
}

bool StringStorageMechanism::Close()
{
    // The view goes with the string, so nothing reads freed bytes later.
    FilePtr::Open(nullptr, 0);
    if (mStorage) RuntimeUnlockString(mStorage);
    // Cleared so that a second Close, such as the destructor's after an explicit one, does not
    // unlock twice.
    mStorage = nullptr;
    return true;
}
