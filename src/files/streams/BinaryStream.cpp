// The members of BinaryStream. The stream moves raw bytes through its store
// and orders multi-byte values itself: most significant byte first unless
// LittleEndian is set. The store's own byte-order setting is never used.
#include <ombrix/exceptions.h>
#include <ombrix/memoryblock.h>
#include <ombrix/textencodings.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/Assert.h"
#include "files/DataFile.h"
#include "files/FilePtr.h"
#include "files/MemoryBlockMechanism.h"
#include "files/streams/BinaryStreamObject.h"
#include "files/streams/StreamHandles.h"
#include "text/String.h"

namespace {

// Stands in for the encoding when the caller passes no TextEncoding object.
constexpr uint32_t kUnknownEncoding = 0xFFFF;

// The cast in BinaryStreamFields tests nothing, so members go through here first and treat a null
// answer as "do nothing".
BinaryStreamObject* Checked(RuntimeObject* object)
{
    if (!OX_CHECK_TEXT(object, "stream")) return nullptr;
    return BinaryStreamFields(object);
}

// Null means either that the object failed the check or that the stream has no store, as after
// Close. Members built on this therefore turn into no-ops or return zero or nil on a closed
// stream.
RandomAccessMechanism* Store(RuntimeObject* object)
{
    BinaryStreamObject* stream = Checked(object);
    return stream ? MechanismOf(stream) : nullptr;
}

// Reads n bytes of a value; false (and the bytes zero) when fewer arrive.
template <size_t n>
bool ReadRaw(RuntimeObject* object, uint8_t (&bytes)[n])
{
    // Clearing first means a failed check, a missing store or a short read never leaves stack
    // garbage in the caller's array.
    std::memset(bytes, 0, n);
    BinaryStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = stream ? MechanismOf(stream) : nullptr;
    if (!store) return false;
    uint32_t got = 0;
    store->ReadData(bytes, n, &got);
    // A partial value counts as a failure: with three bytes left, a four-byte read gets 3 and
    // answers false.
    return got == n;
}

// The value of the stream's byte order from its bytes.
template <typename T>
T ReadValue(RuntimeObject* object)
{
    uint8_t bytes[sizeof(T)];
    // A short read gives zero, which looks the same as a stored zero; callers tell them apart
    // through EOF or LastErrorCode. Past this line the object is known to have passed Checked, so
    // its fields can be read directly.
    if (!ReadRaw(object, bytes)) return T{};
    const bool little = BinaryStreamFields(object)->littleEndian != 0;
    // The bytes are put in little-endian order, which memcpy then takes as the host's own. For a
    // 16-bit value stored as 12 34 with LittleEndian off, the reversal gives 34 12, which loads as
    // 0x1234.
    if (!little) std::reverse(std::begin(bytes), std::end(bytes));
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The type of the argument decides how many bytes go out, so callers cast to the exact width they
// want. The value is copied into a local array and reversed there, mirroring ReadValue. The result
// of the write is not passed on; LastErrorCode asks the store for its error.
template <typename T>
void WriteValue(RuntimeObject* object, T value)
{
    BinaryStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = stream ? MechanismOf(stream) : nullptr;
    if (!store) return;
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof bytes);
    if (!stream->littleEndian) std::reverse(std::begin(bytes), std::end(bytes));
    store->WriteData(bytes, sizeof bytes);
}

// A nil encoding is legal, since the parameter is optional in the class table.
uint32_t EncodingOf(RuntimeObject* encoding)
{
    return encoding ? GetEncodingFromTEObject(encoding) : kUnknownEncoding;
}

// An empty result is nil storage, so a caller cannot tell "nothing read" from an empty string.
// Otherwise the storage is extracted from the temporary string, so that it outlives it.
stringStorage* Give(const std::string& bytes, uint32_t encoding)
{
    if (bytes.empty()) return nullptr;
    return string::FromBytes(bytes.data(), bytes.size(), encoding).ExtractStringStorage();
}

// Takes ownership of the store. The old store has to be closed before the new one is assigned,
// because BinaryStreamClose destroys whatever the stream holds at that moment. The caller must
// already have checked the object.
void Adopt(RuntimeObject* object, RandomAccessMechanism* store)
{
    BinaryStreamObject* stream = BinaryStreamFields(object);
    BinaryStreamClose(object);
    stream->mechanism = store;
}

} // namespace

RuntimeObject* NewBinaryStream(RandomAccessMechanism* store)
{
    // Owns the store until the object holds it, so the early returns below destroy it instead of
    // leaking it. The release comes last, once nothing more can fail.
    std::unique_ptr<RandomAccessMechanism> owned(store);
    if (!store) return nullptr;
    RuntimeClass* cls = LookupObjectDefinition(BinaryStreamClass());
    RuntimeObject* object = cls ? RuntimeNewObject(cls) : nullptr;
    if (!object) return nullptr;
    BinaryStreamFields(object)->mechanism = owned.release();
    return object;
}

// A stream starts out most significant byte first. The saved error is what LastErrorCode answers
// while there is no store, so it has to start at zero.
extern "C" OMBRIX_API void BinaryStreamInitializer(RuntimeObject* object)
{
    if (BinaryStreamObject* stream = Checked(object)) {
        stream->littleEndian = 0;
        stream->savedError = 0;
    }
}

// Harmless after an explicit Close, which leaves no store behind for a second one to act on.
extern "C" OMBRIX_API void BinaryStreamDestructor(RuntimeObject* object) { BinaryStreamClose(object); }

// Lets the ordinary members work on a string in memory. The unique_ptr covers the store until
// Adopt takes it.
extern "C" OMBRIX_API void BinaryStringStringCtor(RuntimeObject* object, stringStorage* text)
{
    if (!Checked(object)) return;
    auto store = std::make_unique<StringStorageMechanism>();
    store->Open(text);
    Adopt(object, store.release());
}

extern "C" OMBRIX_API void BinaryStringMemoryBlockCtor(RuntimeObject* object, RuntimeObject* block)
{
    if (!Checked(object)) return;
    // A nil block raises before anything is replaced, so the stream keeps the store it had.
    if (!block) {
        RaiseNilObjectException();
        return;
    }
    auto store = std::make_unique<MemoryBlockMechanism>();
    auto* memory = reinterpret_cast<MemoryBlockObject*>(block);
    store->Open(memory);
    Adopt(object, store.release());
    // The byte order is taken from the block once, here; changing it later on the block does not
    // affect the stream, and the stream's own LittleEndian can still be set afterwards.
    BinaryStreamFields(object)->littleEndian = memory->mLittleEndian != 0;
}

extern "C" OMBRIX_API void BinaryStreamHandleCtor(RuntimeObject* object, int32_t handle, int32_t type)
{
    if (!Checked(object)) return;
    RandomAccessMechanism* store = StoreFromHandle(handle, type);
    // Reached for a handle type or value that yields no store. A pointer handle works once per
    // hand-out, because StoreFromHandle drops it from its set, so constructing twice from the same
    // one raises here.
    if (!store) {
        RaiseExceptionClass(UnsupportedFormatExceptionClass());
        return;
    }
    Adopt(object, store);
}

// The result is cut to 32 bits even where the store's handle is a 64-bit pointer; HandOutHandle
// remembers the full value so that the handle constructor can find it again.
extern "C" OMBRIX_API int32_t BinaryStreamHandleGetter(RuntimeObject* object, int32_t type)
{
    RandomAccessMechanism* store = Store(object);
    return store ? HandOutHandle(store, type) : 0;
}

// ReadByte is unsigned while ReadShort and ReadLong are signed: the byte FF reads as 255 here but
// as -1 through ReadInt8, and FF FF reads as -1 through ReadShort.
extern "C" OMBRIX_API int32_t BinaryStreamReadByte(RuntimeObject* s) { return ReadValue<uint8_t>(s); }
extern "C" OMBRIX_API int32_t BinaryStreamReadShort(RuntimeObject* s) { return ReadValue<int16_t>(s); }
extern "C" OMBRIX_API int32_t BinaryStreamReadLong(RuntimeObject* s) { return ReadValue<int32_t>(s); }
extern "C" OMBRIX_API int8_t BinaryStreamReadInt8(RuntimeObject* s) { return ReadValue<int8_t>(s); }
extern "C" OMBRIX_API int16_t BinaryStreamReadInt16(RuntimeObject* s) { return ReadValue<int16_t>(s); }
extern "C" OMBRIX_API int64_t BinaryStreamReadInt64(RuntimeObject* s) { return ReadValue<int64_t>(s); }
extern "C" OMBRIX_API uint8_t BinaryStreamReadUInt8(RuntimeObject* s) { return ReadValue<uint8_t>(s); }
extern "C" OMBRIX_API uint16_t BinaryStreamReadUInt16(RuntimeObject* s) { return ReadValue<uint16_t>(s); }
extern "C" OMBRIX_API uint32_t BinaryStreamReadUInt32(RuntimeObject* s) { return ReadValue<uint32_t>(s); }
extern "C" OMBRIX_API uint64_t BinaryStreamReadUInt64(RuntimeObject* s) { return ReadValue<uint64_t>(s); }
// Currency travels as its raw 64-bit integer, with no scaling in either direction.
extern "C" OMBRIX_API Currency BinaryStreamReadCurrency(RuntimeObject* s) { return ReadValue<int64_t>(s); }
// Takes four bytes from the stream and widens them, whereas ReadDouble takes eight.
extern "C" OMBRIX_API double BinaryStreamReadFloat(RuntimeObject* s) { return double(ReadValue<float>(s)); }
extern "C" OMBRIX_API double BinaryStreamReadDouble(RuntimeObject* s) { return ReadValue<double>(s); }
// Any non-zero byte is true; a failed read gives zero and therefore false.
extern "C" OMBRIX_API bool BinaryStreamReadBoolean(RuntimeObject* s) { return ReadValue<uint8_t>(s) != 0; }

// Only the low bits are kept, with no range check: WriteByte of 300 stores 44, and WriteShort of
// 70000 stores 4464.
extern "C" OMBRIX_API void BinaryStreamWriteByte(RuntimeObject* s, int32_t v) { WriteValue(s, uint8_t(v)); }
extern "C" OMBRIX_API void BinaryStreamWriteShort(RuntimeObject* s, int32_t v) { WriteValue(s, uint16_t(v)); }
extern "C" OMBRIX_API void BinaryStreamWriteLong(RuntimeObject* s, int32_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteInt8(RuntimeObject* s, int8_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteInt16(RuntimeObject* s, int16_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteInt64(RuntimeObject* s, int64_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteUInt8(RuntimeObject* s, uint8_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteUInt16(RuntimeObject* s, uint16_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteUInt32(RuntimeObject* s, uint32_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteUInt64(RuntimeObject* s, uint64_t v) { WriteValue(s, v); }
extern "C" OMBRIX_API void BinaryStreamWriteCurrency(RuntimeObject* s, Currency v) { WriteValue(s, int64_t(v)); }
// Narrowing to float makes this four bytes on disk, so a value such as 0.1 comes back slightly
// different.
extern "C" OMBRIX_API void BinaryStreamWriteFloat(RuntimeObject* s, double v) { WriteValue(s, float(v)); }
extern "C" OMBRIX_API void BinaryStreamWriteDouble(RuntimeObject* s, double v) { WriteValue(s, v); }
// Written as exactly 1 or 0 in one byte, the width ReadBoolean expects.
extern "C" OMBRIX_API void BinaryStreamWriteBoolean(RuntimeObject* s, bool v) { WriteValue(s, uint8_t(v ? 1 : 0)); }

// The form is one length byte followed by the text, so at most 255 bytes fit: a 300-byte string
// loses its last 45 without an error. An empty string still writes its zero length byte, which
// keeps later reads in step.
extern "C" OMBRIX_API void BinaryStreamWritePString(RuntimeObject* object, stringStorage* text)
{
    RandomAccessMechanism* store = Store(object);
    if (!store) return;
    const string value(text);
    const uint8_t length = uint8_t(std::min<long>(value.Length(), 255));
    uint8_t bytes[256];
    bytes[0] = length;
    if (length > 0) std::memcpy(bytes + 1, value.CString(), length);
    // Length and text go out in a single write, hence the buffer of 1 + 255 bytes.
    store->WriteData(bytes, uint32_t(length) + 1);
}

extern "C" OMBRIX_API stringStorage* BinaryStreamReadPString(RuntimeObject* object, RuntimeObject* encoding)
{
    RandomAccessMechanism* store = Store(object);
    if (!store) return nullptr;
    uint8_t length = 0;
    uint32_t got = 0;
    store->ReadData(&length, 1, &got);
    // No length byte and a length of zero both give nil, but in the second case the byte has been
    // consumed.
    if (got != 1 || length == 0) return nullptr;
    char bytes[255];
    store->ReadData(bytes, length, &got);
    // Uses the count that arrived, not the count promised: if the length byte says 10 and only 4
    // bytes follow, the result has 4.
    return Give(std::string(bytes, got), EncodingOf(encoding));
}

// Writes the bytes alone, with no length in front, so the reader has to know how many to ask for.
extern "C" OMBRIX_API void BinaryStreamWrite(RuntimeObject* object, stringStorage* text)
{
    RandomAccessMechanism* store = Store(object);
    const string value(text);
    if (!store || value.Length() == 0) return;
    // Strings longer than one write can carry go in pieces.
    const char* bytes = value.CString();
    uint64_t left = uint64_t(value.Length());
    while (left > 0) {
        // WriteData takes a 32-bit count, so a piece is at most 1 GiB: 2.5 GiB goes out as 1, 1
        // and 0.5.
        const uint32_t step = uint32_t(std::min<uint64_t>(left, uint64_t(1) << 30));
        // Stops at the first failure; pieces already written stay in the store.
        if (!store->WriteData(bytes, step)) return;
        bytes += step;
        left -= step;
    }
}

extern "C" OMBRIX_API stringStorage* BinaryStreamRead(RuntimeObject* object, int32_t byteCount, RuntimeObject* encoding)
{
    RandomAccessMechanism* store = Store(object);
    if (!store || byteCount <= 0) return nullptr;
    const uint64_t length = store->GetLength();
    const uint64_t position = store->GetPosition();
    // All bits set is how a store says that it cannot tell its length or position.
    const bool known = length != ~uint64_t(0) && position != ~uint64_t(0);
    uint64_t count = uint64_t(byteCount);
    if (known) {
        // Besides answering nil at the end, this keeps the subtraction below from wrapping round.
        if (position >= length) return nullptr;
        // With length 100, position 90 and a request for 50, count becomes 10, so ReadBytes
        // allocates no more than can arrive.
        count = std::min(count, length - position);
    }
    return Give(ReadBytes(store, count, known), EncodingOf(encoding));
}

// Closing twice is allowed, as the second call finds no store. The store's error is kept in the
// stream so that LastErrorCode still answers once the store is gone.
extern "C" OMBRIX_API void BinaryStreamClose(RuntimeObject* object)
{
    BinaryStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = stream ? MechanismOf(stream) : nullptr;
    if (!store) return;
    stream->mechanism = nullptr;
    // Has to come before Close and delete, because it asks the store for its handles in order to
    // drop them from the handed-out set.
    ForgetHandlesOf(store);
    store->Close();
    // Read after Close, so that an error raised while closing is included, and before the store is
    // destroyed.
    stream->savedError = store->LastError();
    delete store;
}

extern "C" OMBRIX_API void BinaryStreamFlush(RuntimeObject* object)
{
    if (RandomAccessMechanism* store = Store(object)) store->FlushToDisk();
}

// A stream without a store counts as at its end, so a loop that reads until EOF stops on a closed
// stream.
extern "C" OMBRIX_API bool BinaryStreamEOF(RuntimeObject* object)
{
    RandomAccessMechanism* store = Store(object);
    return !store || store->IsEOF();
}

extern "C" OMBRIX_API int32_t BinaryStreamLastErrorGetter(RuntimeObject* object)
{
    if (!object) {
        DisplayRuntimeErrorAlert(131, 0, "Common/runFileAccess", __LINE__, "obj",
                                 "No binary stream to get last error code on!");
        return 0;
    }
    BinaryStreamObject* stream = BinaryStreamFields(object);
    RandomAccessMechanism* store = MechanismOf(stream);
    // An open stream reports the store's current error, a closed one the error kept by
    // BinaryStreamClose.
    return store ? store->LastError() : stream->savedError;
}

// Passes the store's answer on unchanged, including the all-bits-set value for an unknown length.
// The unnamed parameter is there for the property call and is not used.
extern "C" OMBRIX_API uint64_t BinaryStreamGetLength(RuntimeObject* object, intptr_t)
{
    RandomAccessMechanism* store = Store(object);
    return store ? store->GetLength() : 0;
}

extern "C" OMBRIX_API void BinaryStreamSetLength(RuntimeObject* object, intptr_t, uint64_t length)
{
    if (RandomAccessMechanism* store = Store(object)) store->SetLength(length);
}

extern "C" OMBRIX_API uint64_t BinaryStreamGetPosition(RuntimeObject* object, intptr_t)
{
    RandomAccessMechanism* store = Store(object);
    return store ? store->GetPosition() : 0;
}

// Positions count from the start of the store, not from where the stream stands.
extern "C" OMBRIX_API void BinaryStreamSetPosition(RuntimeObject* object, intptr_t, uint64_t position)
{
    if (RandomAccessMechanism* store = Store(object)) store->SeekFromStart(position);
}

extern "C" OMBRIX_API void BinaryStreamSetUseIOExceptions(RuntimeObject* object, bool use)
{
    if (BinaryStreamObject* stream = Checked(object)) stream->useExceptions = use ? 1 : 0;
}

extern "C" OMBRIX_API bool BinaryStreamGetUseIOExceptions(RuntimeObject* object)
{
    BinaryStreamObject* stream = Checked(object);
    return stream && stream->useExceptions != 0;
}
