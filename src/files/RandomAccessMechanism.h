// The abstract random-access byte store behind every stream: disk files,
// memory and files inside a virtual volume. Concrete stores move raw bytes
// (read, write, seek, length, close); this class adds the typed values on
// top of them (16- and 32-bit integers and doubles in the store's byte
// order, length-prefixed strings, lines, encoded integers) and the stream
// scrambler that every store applies to the bytes it moves.
//
// A store is owned by whoever made it and destroyed through the virtual
// destructor. Failures of the system calls a store makes are kept in
// LastError(); the typed operations report only through their results.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

class string;

// The platform handles a store may hold (GetFileHandle); stores answer -1
// for a type they do not hold.
enum : unsigned long {
    kHandleTypeWin32Handle = 1,       // never held on this system
    kHandleTypeFilePointer = 2,       // a stdio FILE*
    kHandleTypeFileNumber = 3,        // a POSIX file descriptor
    kHandleTypeMacFileRefNum = 4,     // a File Manager fork reference number
    kHandleTypeMacFileSpecPointer = 5 // a pointer to the store's FSSpec
};

class RandomAccessMechanism {
public:
    RandomAccessMechanism() = default;
    virtual ~RandomAccessMechanism() = default;
    RandomAccessMechanism(const RandomAccessMechanism&) = delete;
    RandomAccessMechanism& operator=(const RandomAccessMechanism&) = delete;

    // Copies up to count bytes from the position into buffer and advances by
    // the number copied, which goes to *read when given (set to 0 first). A
    // count of 0 succeeds at once; a short read succeeds. Whether a read at
    // the very end fails or succeeds with nothing depends on the store.
    virtual bool ReadData(void* buffer, uint32_t count, uint32_t* read) = 0;
    // Writes count bytes at the position, extending the store, and advances.
    virtual bool WriteData(const void* buffer, uint32_t count) = 0;
    // Ends the store's use; afterwards it may only be destroyed.
    virtual bool Close() = 0;
    // The position is at or past the end.
    virtual bool IsEOF() = 0;
    virtual bool SeekFromStart(uint64_t position) = 0;
    virtual uint64_t GetLength() = 0;
    virtual bool SetLength(uint64_t length) = 0;
    virtual uint64_t GetPosition() = 0;
    // Pushes buffered data to the device.
    virtual void FlushToDisk() {}
    // Hands the store's own buffer to the system, without waiting for the
    // device.
    virtual void FlushBuffer() {}
    virtual void SetBigEndian() { mBigEndian = 1; }
    virtual void SetLittleEndian() { mBigEndian = 0; }
    // The platform handle of the given type (kHandleType...); -1 when none.
    virtual long GetFileHandle(unsigned long type) { return -1; }

    bool IsBigEndian() const { return mBigEndian != 0; }
    int32_t LastError() const { return mLastError; }
    // With doubles swapped, a little-endian store writes doubles
    // little-endian too; otherwise doubles are always big-endian.
    void SetSwapDoubles(bool swap) { mSwapDoubles = swap ? 1 : 0; }
    bool SwapsDoubles() const { return mSwapDoubles != 0; }

    // Typed writes; each answers WriteData's result.
    bool WriteByte(int value);   // the low 8 bits
    bool WriteShort(int value);  // the low 16 bits in the store's byte order
    bool WriteLong(int value);   // 32 bits in the store's byte order
    bool WriteDouble(double value);
    // Typed reads: true only when all the value's bytes arrived. The byte
    // order is applied to whatever arrived, also on a short read. A store
    // that reads a view of memory hands over a whole value at once.
    bool ReadByte(unsigned char& value)
    {
        return TakeFromView(&value, 1) || ReadByteFromStore(value);
    }
    bool ReadShort(short& value)
    {
        uint16_t v;
        if (!TakeFromView(&v, 2)) return ReadShortFromStore(value);
        value = short(IsBigEndian() != kHostBigEndian ? __builtin_bswap16(v) : v);
        return true;
    }
    bool ReadLong(int& value)
    {
        uint32_t v;
        if (!TakeFromView(&v, 4)) return ReadLongFromStore(value);
        value = int(IsBigEndian() != kHostBigEndian ? __builtin_bswap32(v) : v);
        return true;
    }
    bool ReadDouble(double& value)
    {
        uint64_t v;
        if (!TakeFromView(&v, 8)) return ReadDoubleFromStore(value);
        if (DoublesAreBigEndian() != kHostBigEndian) v = __builtin_bswap64(v);
        std::memcpy(&value, &v, 8);
        return true;
    }

    // A length byte, then at most 255 bytes of the text; answers the result
    // of writing the text bytes.
    bool WritePString(const string& text);
    // A length byte, then that many bytes, labelled unknown. The text is
    // empty first and stays so when the length byte does not arrive; a text
    // whose bytes end early holds those that arrived.
    bool ReadPString(string& text);
    // The text and a carriage return, in one write.
    bool WriteLine(const string& text);
    bool WriteEncodedInt(int value);
    bool ReadEncodedInt(int& value);

    // Switches the scrambler on (non-zero) or off and answers the previous
    // switch. Switching on from off starts the running state afresh.
    unsigned char SetEncryption(unsigned char on);
    bool IsEncrypting() const { return mScramble != 0; }
    // Scramble bytes on their way into the store, and unscramble them on
    // their way out; both do nothing while the scrambler is off.
    void ApplyEncryption(void* bytes, int count)
    {
        if (mScramble) Scramble(bytes, count);
    }
    void ApplyDecryption(void* bytes, int count)
    {
        if (mScramble) Unscramble(bytes, count);
    }

protected:
    static constexpr bool kHostBigEndian = std::endian::native == std::endian::big;

    // Doubles are big-endian unless a little-endian store also swaps doubles.
    bool DoublesAreBigEndian() const { return IsBigEndian() || !SwapsDoubles(); }

    // A store that reads a fixed view of memory (FilePtr and the stores built
    // on it) keeps the view here; mViewData stays nil for every other store.
    // Position and length are of a type no value read can alias, so that a
    // loop of reads keeps them in registers.
    const uint8_t* mViewData = nullptr;
    int64_t mViewPosition = 0;
    int64_t mViewLength = 0;

    // Sets the view (nil: none) from position 0.
    void SetView(const uint8_t* data, int64_t length)
    {
        mViewData = data;
        mViewLength = data && length > 0 ? length : 0;
        mViewPosition = 0;
        NoteViewChange();
    }

    int32_t mLastError = 0;       // last failing system call's code, or the store's own
    uint8_t mScramble = 0;        // scrambler on when non-zero
    uint32_t mScrambleState = 0;  // running scrambler value, one byte
    int32_t mBigEndian = 1;       // 1: most significant byte first, the default
    uint8_t mSwapDoubles = 0;     // doubles follow a little-endian order too

private:
    // Where the typed reads may take whole values up to: the view's end, or
    // 0 (nothing) without a view or with the scrambler on.
    void NoteViewChange() { mViewEnd = mViewData && !mScramble ? mViewLength : 0; }
    int64_t mViewEnd = 0;

    // A whole value of n bytes from the view of an unscrambled store; false,
    // with nothing taken, when there is no view or fewer bytes are left (the
    // store's own read then decides).
    bool TakeFromView(void* out, int64_t n)
    {
        if (mViewEnd - mViewPosition < n) [[unlikely]]
            return false;
        std::memcpy(out, mViewData + mViewPosition, size_t(n));
        mViewPosition += n;
        return true;
    }

    // The scrambler's work on bytes going in and coming out, while it is on.
    void Scramble(void* bytes, int count);
    void Unscramble(void* bytes, int count);

    // The typed reads through ReadData, for values that do not come from a view.
    bool ReadByteFromStore(unsigned char& value);
    bool ReadShortFromStore(short& value);
    bool ReadLongFromStore(int& value);
    bool ReadDoubleFromStore(double& value);
};
