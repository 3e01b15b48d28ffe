/*
 * Serves reads and writes of one file's contents through a block-store handle, tracking its own
 * position and length. Content positions are shifted past the information header only when
 * seeking. Header access moves the shared handle, so it leaves a seek pending, which the next read
 * or write settles first. The length reaches the header on flush or close.
 */
#include "files/virtualvolumes/VFile.h"

#include <ombrix/objects.h>

#include <cstring>
#include <memory>

#include "files/virtualvolumes/VFSVolume.h"
#include "files/virtualvolumes/VHFSVolume.h"

VFile::~VFile()
{
    if (Open()) Close();
    SetVirtVolObject(nullptr);
}

void VFile::SetVirtVolObject(RuntimeObject* object)
{
    // The new object is locked before the old one is released, so setting the same object again
    // cannot drop its last reference in between.
    if (object) RuntimeLockObject(object);
    RuntimeObject* previous = mVolumeObject;
    mVolumeObject = object;
    RuntimeUnlockObject(previous);
}

// The pending flag starts true, so the first transfer moves the handle past the header.
bool VFile::SeekIfPending() { return !mSeekPending || SeekFromStart(uint64_t(int64_t(mPosition))); }

bool VFile::ReadData(void* buffer, uint32_t count, uint32_t* read)
{
    if (read) *read = 0;
    if (!Open()) return false;
    uint32_t wanted = mPosition >= mLength ? 0 : count;
    // With length 100 and position 90, a request for 50 bytes is cut to 10; at or past the end it
    // becomes 0.
    if (int64_t(wanted) > int64_t(mLength) - mPosition) wanted = uint32_t(mLength - mPosition);
    if (!SeekIfPending()) return false;
    uint32_t got = wanted;
    const bool ok = mStore->ReadFileData(mHandle, &got, buffer);
    mPosition += int32_t(got);
    if (read) *read = got;
    ApplyDecryption(buffer, int(got));
    return ok;
}

bool VFile::WriteData(const void* buffer, uint32_t count)
{
    if (!Open()) return false;
    if (int64_t(mPosition) + count > VFSVolume::kLargestVolume) return false;
    if (!SeekIfPending()) return false;
    bool ok;
    if (IsEncrypting() && count > 0) {
        // Encryption works on a copy because the caller's buffer is const.
        std::unique_ptr<uint8_t[]> scrambled(new uint8_t[count]);
        std::memcpy(scrambled.get(), buffer, count);
        ApplyEncryption(scrambled.get(), int(count));
        ok = mStore->WriteFileData(mHandle, scrambled.get(), count);
    } else {
        ok = mStore->WriteFileData(mHandle, buffer, count);
    }
    if (!ok) {
        // The block store moved by the bytes it wrote: go back to ours.
        mSeekPending = true;
        return false;
    }
    mPosition += int32_t(count);
    if (mPosition > mLength) mLength = mPosition;
    return true;
}

bool VFile::SeekFromStart(uint64_t position)
{
    if (!Open() || position > uint64_t(VFSVolume::kLargestVolume)) return false;
    if (!mStore->SetFilePosition(mHandle, VHFSVolume::kHeaderSize + int64_t(position))) return false;
    mPosition = int32_t(position);
    mSeekPending = false;
    return true;
}

bool VFile::SetLength(uint64_t length)
{
    mLength = int32_t(uint32_t(length));
    return true;
}

bool VFile::UpdateFileHeader()
{
    if (!Open()) return false;
    double stored = 0;
    bool ok = mStore->SetFilePosition(mHandle, 0) && mStore->ReadFileDouble(mHandle, &stored);
    // An unchanged length costs no write, and a failed read of the old value prevents one.
    if (ok && stored != double(mLength))
        ok = mStore->SetFilePosition(mHandle, 0) && mStore->WriteFileDouble(mHandle, double(mLength));
    mSeekPending = true;
    return ok;
}

void VFile::FlushToDisk()
{
    if (!Open()) return;
    UpdateFileHeader();
    mStore->FlushToDisk();
}

void VFile::FlushBuffer()
{
    if (!Open()) return;
    UpdateFileHeader();
    mStore->FlushStoreBuffer();
}

bool VFile::Close()
{
    if (!Open()) return false;
    // The header needs the handle, so it is written before the handle closes.
    const bool headerWritten = UpdateFileHeader();
    // Bytes written into the blocks appended last reach the store here.
    const bool ok = mStore->CloseFile(mHandle) && headerWritten;
    mHandle = -1;
    mStore = nullptr;
    if (!ok) mLastError = -36;  // ioErr: the length or the bytes did not reach the store
    // The reference goes last, since it keeps the volume open while the handle is closed.
    SetVirtVolObject(nullptr);
    return ok;
}
