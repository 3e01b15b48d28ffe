// Byte stores that only read memory: FilePtr views a block it does not own
// (a template text held in memory), and StringStorageMechanism views the
// bytes of a string, which it keeps alive while open. The view is the one
// the typed reads of RandomAccessMechanism take whole values from.
#pragma once

#include <ombrix/strings.h>

#include "files/RandomAccessMechanism.h"

class FilePtr : public RandomAccessMechanism {
public:
    FilePtr() = default;

    // Views length bytes at data (not owned), from position 0.
    void Open(const char* data, int length);

    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override;
    // A view is never written: both are internal errors and answer false.
    bool WriteData(const void* buffer, uint32_t count) override;
    bool SetLength(uint64_t length) override;
    bool Close() override { return true; }
    bool IsEOF() override { return mViewPosition >= mViewLength; }
    bool SeekFromStart(uint64_t position) override;
    uint64_t GetLength() override { return uint64_t(int64_t(mViewLength)); }
    uint64_t GetPosition() override { return uint64_t(int64_t(mViewPosition)); }
};

class StringStorageMechanism final : public FilePtr {
public:
    StringStorageMechanism() = default;
    ~StringStorageMechanism() override;

    // Views the storage's bytes and keeps a reference to it; nil gives an
    // empty store. A storage viewed before is let go.
    void Open(stringStorage* storage);

    // Refused with error 100: a string is never written through a stream.
    bool WriteData(const void* buffer, uint32_t count) override;
    bool SetLength(uint64_t length) override;
    // Lets the string go; the store is then empty.
    bool Close() override;

private:
    stringStorage* mStorage = nullptr;
};
