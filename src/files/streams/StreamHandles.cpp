/*
 * Turns native file handles into stores and back, and reads byte runs for the streams. Pointer
 * handles lose their upper half as 32-bit Integers, so HandOutHandle records the full value in a
 * locked set and StoreFromHandle looks it up there. Closing a stream calls ForgetHandlesOf, so
 * stale pointers no longer match.
 */
#include "files/streams/StreamHandles.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "files/DataFile.h"

namespace {

constexpr uint32_t kReadStep = 65536;

std::mutex sHandedOutLock;
std::set<long> sHandedOut;

bool IsPointerHandle(int32_t type) { return type == kHandleTypeFilePointer || type == kHandleTypeMacFileSpecPointer; }

} // namespace

RandomAccessMechanism* StoreFromHandle(int32_t handle, int32_t type)
{
    // Going through uint32_t prevents sign extension: -1 becomes 4294967295.
    long value = long(uint32_t(handle));
    if (IsPointerHandle(type)) {
        // Only the low 32 bits of the pointer come back as an Integer.
        std::lock_guard guard(sHandedOutLock);
        value = 0;
        for (long known : sHandedOut)
            if (int32_t(known) == handle) value = known;
        if (value == 0) return nullptr;
        // Each hand-out is good for one use.
        sHandedOut.erase(value);
    }
    return DataFile::OpenFromHandle((unsigned long)value, (unsigned long)type, nullptr);
}

int32_t HandOutHandle(RandomAccessMechanism* store, int32_t type)
{
    const long handle = store->GetFileHandle((unsigned long)type);
    // The values -1 and 0 are returned but not recorded.
    if (IsPointerHandle(type) && handle != -1 && handle != 0) {
        std::lock_guard guard(sHandedOutLock);
        sHandedOut.insert(handle);
    }
    return int32_t(handle);
}

void ForgetHandlesOf(RandomAccessMechanism* store)
{
    const long file = store->GetFileHandle(kHandleTypeFilePointer);
    const long spec = store->GetFileHandle(kHandleTypeMacFileSpecPointer);
    std::lock_guard guard(sHandedOutLock);
    sHandedOut.erase(file);
    sHandedOut.erase(spec);
}

std::string ReadBytes(RandomAccessMechanism* store, uint64_t count, bool known)
{
    std::string bytes;
    // With a known length the caller has already limited count, so one allocation suffices;
    // otherwise the buffer grows by steps.
    if (known) {
        bytes.resize(size_t(count));
        uint32_t got = 0;
        store->ReadData(bytes.data(), uint32_t(count), &got);
        bytes.resize(got);
        return bytes;
    }
    while (count > 0) {
        const uint32_t step = uint32_t(std::min<uint64_t>(count, kReadStep));
        const size_t at = bytes.size();
        bytes.resize(at + step);
        uint32_t got = 0;
        store->ReadData(bytes.data() + at, step, &got);
        bytes.resize(at + got);
        // An empty read ends the loop, which could otherwise run forever.
        if (got == 0) break;
        count -= got;
    }
    return bytes;
}
