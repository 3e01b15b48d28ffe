/*
 * Keeps a byte sequence in a relocatable memory block, with a position and a length inside a
 * possibly larger capacity. Writes enlarge the block ahead of need, and extraction trims it to the
 * bytes in use. The ownership flag decides whether the block is disposed of when the store drops
 * it, so a borrowed block and an owned one share the same paths.
 */
#include "files/FileHandle.h"

#include <cstring>

#include "files/MemoryRead.h"

namespace carbon = platform::carbon;

namespace {

// The slack a growing handle gets beyond the bytes written.
constexpr uint64_t kGrowthSlack = 2048;

} // namespace

FileHandle::FileHandle() { Start(); }

FileHandle::~FileHandle() { DisposeOwned(); }

void FileHandle::Start()
{
    mHandle = carbon::NewHandle(0);
    mOwnsHandle = 1;
    mCapacity = 0;
    mPosition = 0;
    mLength = 0;
    mOutOfMemory = 0;
}

// A borrowed handle is only forgotten, not freed; either way the field ends nil.
void FileHandle::DisposeOwned()
{
    if (mHandle && mOwnsHandle) carbon::DisposeHandle(mHandle);
    mHandle = nullptr;
}

void FileHandle::Reset()
{
    DisposeOwned();
    Start();
}

void FileHandle::Open(carbon::Handle handle)
{
    DisposeOwned();
    mHandle = handle;
    mOwnsHandle = 0;
    mPosition = 0;
    const carbon::Size size = handle ? carbon::GetHandleSize(handle) : 0;
    mCapacity = uint32_t(size);
    mLength = int32_t(size);
}

carbon::Handle FileHandle::ExtractHandle()
{
    if (mOutOfMemory) return nullptr;
    carbon::Handle handle = mHandle;
    // Growth slack is cut off here: 10 bytes written to a new store leave a capacity of 2058, and
    // the caller gets a block of 10.
    if (handle && mCapacity != uint32_t(mLength)) carbon::SetHandleSize(handle, mLength);
    mHandle = nullptr;
    mCapacity = 0;
    mPosition = 0;
    mLength = 0;
    return handle;
}

bool FileHandle::ReadData(void* buffer, uint32_t count, uint32_t* read)
{
    const uint8_t* data = mHandle ? reinterpret_cast<const uint8_t*>(*mHandle) : nullptr;
    return ReadFromMemory(*this, data, mPosition, mLength, buffer, count, read);
}

bool FileHandle::WriteData(const void* buffer, uint32_t count)
{
    if (mOutOfMemory) return false;
    if (!mHandle) {
        mHandle = carbon::NewHandle(0);
        mOwnsHandle = 1;
        mCapacity = 0;
        if (!mHandle) {
            mOutOfMemory = 1;
            return false;
        }
    }
    if (count == 0) return true;
    if (!buffer) return false;
    // Summed in 64 bits so a large count cannot wrap: 2000000000 + 4000000000 stays 6000000000 and
    // is refused below.
    const uint64_t newEnd = uint64_t(mPosition) + count;
    // Positions and lengths are 32-bit; a store cannot reach past 2 GB.
    if (newEnd > uint64_t(INT32_MAX)) return false;
    if (newEnd > uint64_t(mLength)) {
        if (newEnd > mCapacity) {
            carbon::SetHandleSize(mHandle, carbon::Size(newEnd + kGrowthSlack));
            if (carbon::MemError() == carbon::noErr) {
                mCapacity = uint32_t(newEnd + kGrowthSlack);
            } else {
                // No room to grow in place with slack: a block of exactly
                // the size needed, from the heap or else temporary memory.
                carbon::Handle fresh = carbon::NewHandle(carbon::Size(newEnd));
                if (!fresh) {
                    carbon::OSErr result = carbon::noErr;
                    fresh = carbon::TempNewHandle(carbon::Size(newEnd), result);
                }
                if (!fresh) {
                    mOutOfMemory = 1;
                    return false;
                }
                // Copied before DisposeOwned, which may free the old block and clears the field. A
                // borrowed block stays with its owner, and the store continues on a copy it owns.
                if (mLength > 0) std::memcpy(*fresh, *mHandle, size_t(mLength));
                DisposeOwned();
                mHandle = fresh;
                mOwnsHandle = 1;
                mCapacity = uint32_t(newEnd);
            }
        }
        // Only a write that ends past the old length extends it: 3 bytes at position 2 of 10 leave
        // the length at 10.
        mLength = int32_t(newEnd);
    }
    // The handle is dereferenced only after any growth, because resizing can move the block.
    uint8_t* target = reinterpret_cast<uint8_t*>(*mHandle) + mPosition;
    std::memcpy(target, buffer, count);
    // Scrambles the stored copy in place, leaving the caller's buffer as it was.
    ApplyEncryption(target, int(count));
    mPosition = int32_t(newEnd);
    return true;
}

bool FileHandle::SeekFromStart(uint64_t position)
{
    SeekInMemory(mPosition, mLength, position);
    return true;
}

// Shortening keeps the block and its capacity, so later writes can reuse the room. A failed resize
// returns with length and position unchanged and, unlike one in WriteData, does not block later
// writes.
bool FileHandle::SetLength(uint64_t length)
{
    if (length > uint64_t(INT32_MAX)) return false;
    if (length > mCapacity) {
        // The capacity follows only a resize that took place.
        if (!mHandle) {
            mHandle = carbon::NewHandle(carbon::Size(length));
            mOwnsHandle = 1;
            if (!mHandle) return false;
        } else {
            carbon::SetHandleSize(mHandle, carbon::Size(length));
            if (carbon::MemError() != carbon::noErr) return false;
        }
        mCapacity = uint32_t(length);
    }
    // A longer store reads zeros beyond its old end, never stale bytes.
    if (length > uint64_t(mLength)) std::memset(*mHandle + mLength, 0, size_t(length - uint64_t(mLength)));
    mLength = int32_t(length);
    if (mPosition > mLength) mPosition = mLength;
    return true;
}
