/*
 * Reading goes directly to the File Manager fork and sizes the handle from the fork's length,
 * while writing passes through a MacFSSpecDataFile, whose Close decides the outcome. Both lock the
 * handle while its bytes are in use, since an unlocked block may be moved by the Memory Manager.
 */
#include "files/WholeFileHandles.h"

#include <cstdint>

#include "files/MacFSSpecDataFile.h"

namespace carbon = platform::carbon;

carbon::Handle ReadFileIntoHandle(const carbon::FSSpec* spec, int offset)
{
    if (!spec || offset < 0) return nullptr;
    carbon::FSIORefNum fork = 0;
    if (carbon::FSOpenFork(*spec, carbon::fsRdPerm, fork) != carbon::noErr) return nullptr;
    uint64_t length = 0;
    carbon::Handle handle = nullptr;
    // The comparison with offset comes first because the unsigned subtraction would wrap. For 1000
    // bytes, offset 200 gives a size of 800, offset 1000 a size of 0, and offset 1001 fails.
    if (carbon::FSGetForkSize(fork, length) == carbon::noErr && length >= uint64_t(offset) &&
        length - uint64_t(offset) <= uint64_t(INT32_MAX)) {
        const carbon::Size size = carbon::Size(length - uint64_t(offset));
        handle = carbon::NewHandle(size);
        if (!handle) {
            carbon::OSErr result = carbon::noErr;
            handle = carbon::TempNewHandle(size, result);
        }
        if (handle) {
            carbon::HLock(handle);
            uint64_t count = uint64_t(size);
            const bool read = carbon::FSSetForkPosition(fork, uint64_t(offset)) == carbon::noErr &&
                              carbon::FSReadFork(fork, count, *handle) == carbon::noErr;
            carbon::HUnlock(handle);
            if (!read) {
                carbon::DisposeHandle(handle);
                handle = nullptr;
            }
        }
    }
    carbon::FSCloseFork(fork);
    return handle;
}

bool WriteHandleToFile(const carbon::FSSpec* spec, unsigned long creator, unsigned long type, short script,
                       carbon::Handle handle)
{
    if (!spec) return false;
    // Through a safe save, so that a failed write never costs the old file.
    MacFSSpecDataFile file;
    if (!file.Create(spec, script, creator, type)) return false;
    // A nil or empty handle skips the write, and the Close at the end then saves an empty file.
    const carbon::Size size = handle ? carbon::GetHandleSize(handle) : 0;
    if (size > carbon::Size(UINT32_MAX)) {
        file.Close();
        return false;
    }
    if (size > 0) {
        carbon::HLock(handle);
        const bool written = file.WriteData(*handle, uint32_t(size));
        carbon::HUnlock(handle);
        if (!written) {
            // After a failed write, Close deletes the working copy.
            file.Close();
            return false;
        }
    }
    return file.Close();
}
