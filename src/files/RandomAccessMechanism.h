// The abstract random-access byte store that streams read and write through:
// a position, a length, and the byte order the stream writes numbers in.
#pragma once

#include <cstdint>

class RandomAccessMechanism {
public:
    RandomAccessMechanism() = default;
    virtual ~RandomAccessMechanism() = default;
    RandomAccessMechanism(const RandomAccessMechanism&) = delete;
    RandomAccessMechanism& operator=(const RandomAccessMechanism&) = delete;

    // Copies up to count bytes from the position into buffer and advances;
    // *read (when given) is the number copied. False at the end of the data.
    virtual bool ReadData(void* buffer, uint32_t count, uint32_t* read) = 0;
    // Writes count bytes at the position and advances.
    virtual bool WriteData(const void* buffer, uint32_t count) = 0;
    virtual bool Close() = 0;
    virtual bool IsEOF() = 0;
    virtual bool SeekFromStart(uint64_t position) = 0;
    virtual uint64_t GetLength() = 0;
    virtual bool SetLength(uint64_t length) = 0;
    virtual uint64_t GetPosition() = 0;
    virtual void FlushToDisk() {}
    virtual void SetBigEndian() { mBigEndian = 1; }
    virtual void SetLittleEndian() { mBigEndian = 0; }
    // The file handle behind the store; -1 when there is none.
    virtual long GetFileHandle(unsigned long) { return -1; }

    bool IsBigEndian() const { return mBigEndian != 0; }
    int32_t LastError() const { return mLastError; }

protected:
    int32_t mLastError = 0;
    uint8_t mScramblingOn = 0;
    uint8_t mScramblerState = 0;
    int32_t mReserved1 = 0;
    int32_t mBigEndian = 1; // 1: big-endian, the default
    int32_t mReserved2 = 0;
};
