#include "files/MacFSSpecDataFile.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#include "core/util/Assert.h"
#include "files/DataFileCleaner.h"
#include "files/PathText.h"
#include "files/WorkingCopy.h"
#include "platform/carbon/Handles.h"
#include "text/String.h"

namespace carbon = platform::carbon;

namespace {

constexpr carbon::OSType kUnknownCode = 0x3F3F3F3F; // '????'
constexpr int kWorkingCopyNames = 100;               // "temp_0" to "temp_99"
constexpr int kTemporaryNameTries = 10000;

bool HasName(const carbon::FSSpec& spec) { return spec.name[0] != 0; }

} // namespace

MacFSSpecDataFile::~MacFSSpecDataFile()
{
    Close();
    std::free(mBuffer);
}

bool MacFSSpecDataFile::Record(carbon::OSErr error)
{
    mLastError = error;
    return error == carbon::noErr;
}

void MacFSSpecDataFile::StartEmpty()
{
    mBufferCount = 0;
    mWriting = 0;
    mPosition = 0;
    mMark = 0;
    mLength = kUnknownLength;
}

bool MacFSSpecDataFile::EnsureBuffer()
{
    if (!mBuffer) mBuffer = static_cast<uint8_t*>(std::malloc(size_t(mBufferSize)));
    return mBuffer != nullptr;
}

void MacFSSpecDataFile::Abandon()
{
    if (!mAbandon) mAbandonError = mLastError != carbon::noErr ? mLastError : carbon::ioErr;
    mAbandon = 1;
}

void MacFSSpecDataFile::NoteEnd()
{
    if (mLength != kUnknownLength && mPosition > mLength) mLength = mPosition;
}

bool MacFSSpecDataFile::Open(const carbon::FSSpec* spec, int permission)
{
    if (!spec || IsOpen()) return Record(carbon::paramErr);
    carbon::FSIORefNum fork = 0;
    if (!Record(carbon::FSOpenFork(*spec, int8_t(permission), fork))) return false;
    mRefNum = fork;
    mSpec = *spec;
    StartEmpty();
    return true;
}

bool MacFSSpecDataFile::OpenFromHandleHelper(unsigned long handle, unsigned long type)
{
    if (type == kHandleTypeMacFileSpecPointer) {
        const auto* spec = reinterpret_cast<const carbon::FSSpec*>(handle);
        return spec && Open(spec, kPermissionReadWrite);
    }
    if (type != kHandleTypeMacFileRefNum || IsOpen()) return false;
    const auto fork = carbon::FSIORefNum(handle & 0xFFFF);
    uint64_t mark = 0;
    if (!Record(carbon::FSGetForkPosition(fork, mark))) return false;
    mRefNum = fork;
    StartEmpty();
    // The store counts from 0; knowing the fork's real mark makes the first
    // direct write position it rather than write wherever it was left.
    mMark = mark;
    return true;
}

bool MacFSSpecDataFile::Flush()
{
    if (mWriting && mBufferCount > 0) {
        if (!Record(carbon::FSSetForkPosition(mRefNum, mBufferStart))) return false;
        uint64_t count = uint64_t(mBufferCount);
        const carbon::OSErr result = carbon::FSWriteFork(mRefNum, count, mBuffer);
        mLastError = result;
        mMark = mBufferStart + count;
        mBufferCount = 0;
        if (result != carbon::noErr) {
            Abandon();
            return false;
        }
    }
    mBufferCount = 0;
    return true;
}

bool MacFSSpecDataFile::WriteData(const void* buffer, uint32_t count)
{
    if (count == 0) return true;
    if (!IsOpen()) return false;
    if (!OX_CHECK_TEXT(buffer, "data")) return false;
    // Whatever keeps bytes from the file makes a safe save incomplete.
    if (WriteBytes(buffer, count)) return true;
    Abandon();
    return false;
}

bool MacFSSpecDataFile::WriteBytes(const void* buffer, uint32_t count)
{
    if (!mWriting && !Flush()) return false;
    bool direct = false;
    if (uint64_t(mBufferCount) + count > mBufferSize) {
        if (!Flush()) return false;
        direct = count > mBufferSize;
    }
    if (!direct) {
        if (mBufferCount == 0) {
            mBufferStart = mPosition;
            mWriting = 1;
            if (!EnsureBuffer()) return Record(carbon::memFullErr);
        }
        uint8_t* target = mBuffer + mBufferCount;
        std::memcpy(target, buffer, count);
        ApplyEncryption(target, int(count));
        mBufferCount += int32_t(count);
        mPosition += count;
        NoteEnd();
        return true;
    }
    if (mMark != mPosition) {
        if (!Record(carbon::FSSetForkPosition(mRefNum, mPosition))) return false;
        mMark = mPosition;
    }
    const void* bytes = buffer;
    std::unique_ptr<uint8_t[]> scrambled;
    if (IsEncrypting()) {
        // The scrambler works on a copy, never on the caller's bytes.
        scrambled.reset(new uint8_t[count]);
        std::memcpy(scrambled.get(), buffer, count);
        ApplyEncryption(scrambled.get(), int(count));
        bytes = scrambled.get();
    }
    uint64_t written = count;
    const carbon::OSErr result = carbon::FSWriteFork(mRefNum, written, bytes);
    mMark += written;
    if (!Record(result)) return false;
    mPosition += written;
    NoteEnd();
    return true;
}

bool MacFSSpecDataFile::ReadData(void* buffer, uint32_t count, uint32_t* read)
{
    if (read) *read = 0;
    if (count == 0) return true;
    if (!OX_CHECK_TEXT(buffer, "data")) return false;
    if (!IsOpen()) return false;
    if (mWriting && !Flush()) return false;
    if (!mWriting && mBufferStart <= mPosition && mPosition + count <= mBufferStart + uint64_t(mBufferCount)) {
        std::memcpy(buffer, mBuffer + (mPosition - mBufferStart), count);
        mPosition += count;
        if (read) *read = count;
        ApplyDecryption(buffer, int(count));
        return true;
    }
    if (count < mBufferSize) {
        if (!Flush()) return false;
        mWriting = 0;
        mBufferStart = mPosition;
        if (!Record(carbon::FSSetForkPosition(mRefNum, mBufferStart))) return false;
        if (!EnsureBuffer()) return Record(carbon::memFullErr);
        uint64_t got = mBufferSize;
        const carbon::OSErr result = carbon::FSReadFork(mRefNum, got, mBuffer);
        mMark = mBufferStart + got;
        if (result != carbon::noErr && result != carbon::eofErr) return Record(result);
        mBufferCount = int32_t(got);
        const uint32_t n = got < count ? uint32_t(got) : count;
        std::memcpy(buffer, mBuffer, n);
        mPosition += n;
        if (read) *read = n;
        ApplyDecryption(buffer, int(n));
        return true;
    }
    if (!Record(carbon::FSSetForkPosition(mRefNum, mPosition))) return false;
    uint64_t got = count;
    const carbon::OSErr result = carbon::FSReadFork(mRefNum, got, buffer);
    if (result != carbon::noErr && result != carbon::eofErr) {
        mMark = mPosition + got;
        return Record(result);
    }
    if (read) *read = uint32_t(got);
    ApplyDecryption(buffer, int(got));
    mPosition += got;
    mMark = mPosition;
    return true;
}

bool MacFSSpecDataFile::SeekFromStart(uint64_t position)
{
    if (!IsOpen()) return false;
    if (!mWriting && mBufferStart <= position && position < mBufferStart + uint64_t(mBufferCount)) {
        mPosition = position;
        return true;
    }
    if (!Flush()) return false;
    if (!Record(carbon::FSSetForkPosition(mRefNum, position))) return false;
    if (!Record(carbon::FSGetForkPosition(mRefNum, mPosition))) return false;
    mMark = mPosition;
    return true;
}

uint64_t MacFSSpecDataFile::GetLength()
{
    if (mLength != kUnknownLength) return mLength;
    if (!IsOpen()) return 0;
    if (mWriting) Flush();
    uint64_t size = 0;
    if (!Record(carbon::FSGetForkSize(mRefNum, size))) {
        mLength = kUnknownLength;
        return 0;
    }
    mLength = size;
    return size;
}

bool MacFSSpecDataFile::SetLength(uint64_t length)
{
    if (!IsOpen() || !Flush()) return false;
    if (!Record(carbon::FSSetForkSize(mRefNum, length))) return false;
    mLength = length;
    return true;
}

void MacFSSpecDataFile::FlushToDisk()
{
    if (!IsOpen()) return;
    Flush();
    Record(carbon::FSFlushFork(mRefNum));
    if (HasName(mSpec)) Record(carbon::FlushVol(mSpec.vRefNum));
}

long MacFSSpecDataFile::GetFileHandle(unsigned long type)
{
    if (type == kHandleTypeMacFileRefNum) return IsOpen() ? mRefNum : -1;
    if (type == kHandleTypeMacFileSpecPointer) return long(reinterpret_cast<uintptr_t>(&mSpec));
    return -1;
}

void MacFSSpecDataFile::TemporaryClose()
{
    if (!IsOpen()) return;
    // Pending bytes go out first: they are not lost if the store is
    // destroyed before it is reopened.
    Flush();
    Record(carbon::FSCloseFork(mRefNum));
    mRefNum = -1;
}

void MacFSSpecDataFile::TemporaryReopen()
{
    if (IsOpen()) return;
    // The fork that was open: the working copy of a safe save, else the file.
    const carbon::FSSpec& spec = mSafeSave ? mWorkSpec : mSpec;
    carbon::FSIORefNum fork = 0;
    if (Record(carbon::FSOpenFork(spec, carbon::fsRdWrPerm, fork))) mRefNum = fork;
    mMark = 0;
}

bool MacFSSpecDataFile::Close()
{
    if (RetireCleaner()) return true;
    if (!IsOpen()) return true;
    // Bytes that could not be written make a safe save incomplete, and the
    // close of any other file a failure.
    bool complete = Flush();
    if (!complete) Abandon();
    const carbon::OSErr lastWrite = mLastError;
    if (mSafeSave && !mAbandon && !Record(carbon::FSFlushFork(mRefNum))) Abandon();
    const carbon::OSErr closed = carbon::FSCloseFork(mRefNum);
    mRefNum = -1;
    if (!Record(closed)) {
        if (!mSafeSave) return false;
        Abandon();
    }
    if (!complete && !mSafeSave) mLastError = lastWrite;
    if (!HasName(mSpec)) return complete;
    if (mDeleteOnClose) {
        if (!Record(carbon::FSpDelete(mSpec))) return false;
        return Record(carbon::FlushVol(mSpec.vRefNum));
    }
    if (mSafeSave && mAbandon) {
        if (!Record(carbon::FSpDelete(mWorkSpec))) return false;
        if (!Record(carbon::FlushVol(mWorkSpec.vRefNum))) return false;
        // The code of the failure that abandoned the save stays readable.
        mLastError = mAbandonError;
        return false;
    }
    if (mSafeSave && mExchangeOnClose) {
        const carbon::OSErr result = ReplaceWithWorkingCopy(mWorkSpec, mSpec);
        if (result != carbon::noErr) carbon::FSpDelete(mWorkSpec);
        return Record(result);
    }
    const carbon::FSSpec& flushed = mSafeSave ? mWorkSpec : mSpec;
    if (!complete) return false;
    return Record(carbon::FlushVol(flushed.vRefNum));
}

bool MacFSSpecDataFile::Create(const carbon::FSSpec* spec, short script, unsigned long creator, unsigned long type)
{
    if (!spec || IsOpen()) return Record(carbon::paramErr);
    mAbandon = 0;
    mAbandonError = carbon::noErr;
    mExchangeOnClose = 0;
    mSpec = ResolveLinkedTarget(*spec);

    carbon::CatalogInfo info;
    const carbon::OSErr lookup = carbon::FSpGetCatalogInfo(mSpec, info);
    if (lookup == carbon::noErr) {
        if (info.isFolder) return Record(carbon::notAFileErr);
        if (info.dataForkOpen) return Record(carbon::fBsyErr);
    } else if (lookup != carbon::fnfErr) {
        return Record(lookup);
    }

    // The working copy takes the first free name beside the target; a name
    // another save takes meanwhile is skipped, never deleted. It is readable
    // by no more people than the target is.
    const uint32_t permissions = WorkingCopyPermissions(mSpec);
    carbon::OSErr made = carbon::dupFNErr;
    for (int i = 0; i < kWorkingCopyNames && made == carbon::dupFNErr; ++i) {
        const carbon::OSErr named =
            carbon::FSMakeFSSpec(mSpec.vRefNum, mSpec.parID, "temp_" + std::to_string(i), mWorkSpec);
        if (named == carbon::noErr) continue;
        if (named != carbon::fnfErr) return Record(named);
        made = carbon::FSpCreateWithPermissions(mWorkSpec, carbon::OSType(creator), carbon::OSType(type), script,
                                                permissions);
    }
    if (!Record(made)) return false;
    carbon::FSIORefNum fork = 0;
    if (!Record(carbon::FSOpenFork(mWorkSpec, carbon::fsRdWrPerm, fork))) {
        carbon::FSpDelete(mWorkSpec);
        return false;
    }
    mRefNum = fork;
    mSafeSave = 1;
    mExchangeOnClose = 1;
    StartEmpty();
    mLength = 0;
    return true;
}

bool MacFSSpecDataFile::CreateTempFile(const string& nameText)
{
    if (IsOpen()) return Record(carbon::paramErr);
    int16_t volume = 0;
    int32_t folder = 0;
    if (!Record(carbon::FindFolder(carbon::kOnSystemDisk, carbon::kTemporaryFolderType, true, volume, folder)))
        return false;
    std::string name;
    if (nameText.Length() != 0 && !PathBytes(nameText, name)) return Record(carbon::bdNamErr);

    std::mt19937 random(uint32_t(std::time(nullptr)) ^ uint32_t(getpid()));
    carbon::OSErr made = carbon::dupFNErr;
    for (int tries = 0; tries < kTemporaryNameTries && made == carbon::dupFNErr; ++tries) {
        const std::string fileName = name.empty() ? "TempData" + std::to_string(int32_t(random())) : name;
        const carbon::OSErr named = carbon::FSMakeFSSpec(volume, folder, fileName, mWorkSpec);
        if (named != carbon::noErr && named != carbon::fnfErr) return Record(named);
        made = carbon::FSpCreate(mWorkSpec, kUnknownCode, kUnknownCode, -1);
        if (made == carbon::dupFNErr && !name.empty() && !Record(carbon::FSpDelete(mWorkSpec))) return false;
    }
    if (!Record(made)) return false;
    mSpec = mWorkSpec;
    carbon::FSIORefNum fork = 0;
    if (!Record(carbon::FSOpenFork(mSpec, carbon::fsRdWrPerm, fork))) {
        carbon::FSpDelete(mSpec);
        return false;
    }
    mRefNum = fork;
    StartEmpty();
    mLength = 0;
    if (name.empty()) {
        mCleaner = new DataFileCleaner(this);
        mDeleteOnClose = 1;
    }
    return true;
}
