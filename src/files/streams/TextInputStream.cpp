// The members of TextInputStream: text read through a 1024-byte read-ahead
// buffer, by count, by line or whole.
#include <ombrix/exceptions.h>
#include <ombrix/textencodings.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/Assert.h"
#include "files/streams/StreamHandles.h"
#include "files/streams/TextLines.h"
#include "files/streams/TextStreamObjects.h"
#include "text/String.h"
#include "text/TextEncoding.h"
#include "text/TextEncodingObjects.h"

namespace {

// The code EffectiveEncoding falls back to when neither the call nor the stream's Encoding names
// one.
constexpr uint32_t kUnknownEncoding = 0xFFFF;

TextInputStreamObject* Checked(RuntimeObject* object)
{
    if (!OX_CHECK_TEXT(object, "obj")) return nullptr;
    return TextInputFields(object);
}

// Nil for a nil stream as well as for a closed one, so callers can test the store alone before
// they touch the stream.
RandomAccessMechanism* StoreOf(TextInputStreamObject* stream)
{
    return stream ? static_cast<RandomAccessMechanism*>(stream->mechanism) : nullptr;
}

// An encoding passed to the call wins over the stream's own. The stream is followed without a
// check, so callers must have found a store first.
uint32_t EffectiveEncoding(TextInputStreamObject* stream, RuntimeObject* encoding)
{
    if (encoding) return GetEncodingFromTEObject(encoding);
    return stream->Encoding ? GetEncodingFromTEObject(stream->Encoding) : kUnknownEncoding;
}

// No bytes give nil rather than an empty storage.
stringStorage* Give(const std::string& bytes, uint32_t encoding)
{
    if (bytes.empty()) return nullptr;
    return string::FromBytes(bytes.data(), bytes.size(), encoding).ExtractStringStorage();
}

// Closing first deletes the store held so far. Close returns early on a stream without one, so the
// buffer marks are reset here as well, and nothing read ahead from elsewhere is served as the new
// store's text.
void Adopt(RuntimeObject* object, RandomAccessMechanism* store)
{
    TextInputStreamClose(object);
    TextInputStreamObject* stream = TextInputFields(object);
    stream->mechanism = store;
    stream->bufferPos = stream->bufferCount = 0;
}

// Count bytes: those waiting in the buffer, then the rest straight from the store.
std::string ReadCount(TextInputStreamObject* stream, RandomAccessMechanism* store, uint64_t count, bool known)
{
    // With bufferCount 1024, bufferPos 1000 and a count of 100, 24 bytes come from the buffer and
    // 76 from the store.
    const int32_t waiting = std::max(stream->bufferCount - stream->bufferPos, 0);
    if (count <= uint64_t(waiting)) {
        std::string bytes(reinterpret_cast<const char*>(stream->buffer + stream->bufferPos), size_t(count));
        stream->bufferPos += int32_t(count);
        return bytes;
    }
    std::string bytes(reinterpret_cast<const char*>(stream->buffer + stream->bufferPos), size_t(waiting));
    // The store already stands just behind the buffered bytes, so once these are copied the buffer
    // is empty and the next read continues without a gap.
    stream->bufferPos = stream->bufferCount = 0;
    bytes += ReadBytes(store, count - uint64_t(waiting), known);
    return bytes;
}

} // namespace

RuntimeObject* NewTextInputStream(RandomAccessMechanism* store)
{
    // Holds the store until an object exists, so a missing class or a failed allocation destroys
    // it on return. After release the stream owns it, and TextInputStreamClose deletes it.
    std::unique_ptr<RandomAccessMechanism> owned(store);
    if (!store) return nullptr;
    RuntimeClass* cls = LookupObjectDefinition(TextInputStreamClass());
    RuntimeObject* object = cls ? RuntimeNewObject(cls) : nullptr;
    if (!object) return nullptr;
    TextInputFields(object)->mechanism = owned.release();
    return object;
}

extern "C" OMBRIX_API void TextInputStreamInitializer(RuntimeObject* object)
{
    TextInputStreamObject* stream = Checked(object);
    if (!stream) return;
    // The reference kept here is unlocked by the destructor. UTF-8 thus applies to reads that pass
    // no encoding, until Encoding is changed.
    stream->Encoding = reinterpret_cast<RuntimeObject*>(GetEncodingObjectFromCode(kEncodingUTF8));
    stream->savedError = 0;
}

extern "C" OMBRIX_API void TextInputStreamDestructor(RuntimeObject* object)
{
    TextInputStreamObject* stream = Checked(object);
    if (!stream) return;
    // Deletes the store if the stream is still open; after an earlier Close this does nothing.
    TextInputStreamClose(object);
    RuntimeUnlockObject(stream->Encoding);
    stream->Encoding = nullptr;
}

extern "C" OMBRIX_API void TextInputStreamHandleCtor(RuntimeObject* object, int32_t handle, int32_t type)
{
    if (!Checked(object)) return;
    // The handle is resolved before Adopt closes anything, so a refused handle raises the
    // exception and leaves the stream as it was.
    RandomAccessMechanism* store = StoreFromHandle(handle, type);
    if (!store) {
        RaiseExceptionClass(UnsupportedFormatExceptionClass());
        return;
    }
    Adopt(object, store);
}

extern "C" OMBRIX_API int32_t TextInputStreamHandleGetter(RuntimeObject* object, int32_t type)
{
    RandomAccessMechanism* store = object ? StoreOf(TextInputFields(object)) : nullptr;
    return store ? HandOutHandle(store, type) : 0;
}

extern "C" OMBRIX_API stringStorage* TextInputStreamRead(RuntimeObject* object, int32_t count, RuntimeObject* encoding)
{
    TextInputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    // A negative count has to stop here: cast to uint64_t, -1 would ask for nearly 2^64 bytes.
    if (!store || count <= 0) return nullptr;
    // The count is the caller's wish and not backed by the store's length, hence known is false
    // and memory grows only with the bytes that arrive.
    return Give(ReadCount(stream, store, uint64_t(count), false), EffectiveEncoding(stream, encoding));
}

extern "C" OMBRIX_API stringStorage* TextInputStreamReadAll(RuntimeObject* object, RuntimeObject* encoding)
{
    TextInputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return nullptr;
    const uint64_t length = store->GetLength();
    // The stream's position, not the store's, which is ahead by the waiting bytes. With length
    // 5000, the store at 1024 and bufferPos 100 in a full buffer, position is 100 and count 4900:
    // 924 from the buffer, 3976 from the store.
    const uint64_t position = TextInputStreamGetPosition(object, 0);
    // A store of unknown length (a pipe) is read to its end.
    const bool known = length != ~uint64_t(0) && store->GetPosition() != ~uint64_t(0);
    // A position at or past the end gives 0 instead of wrapping around.
    const uint64_t count = known ? (length > position ? length - position : 0) : ~uint64_t(0);
    if (count == 0) return nullptr;
    return Give(ReadCount(stream, store, count, known), EffectiveEncoding(stream, encoding));
}

extern "C" OMBRIX_API stringStorage* TextInputStreamReadLine(RuntimeObject* object, RuntimeObject* encoding)
{
    TextInputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return nullptr;
    const uint32_t code = EffectiveEncoding(stream, encoding);
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    // The quick path makes the string straight from the buffer. When it answers false it has taken
    // nothing, so the slower path below starts at the same byte.
    if (TakeBufferedLine(*stream, code, bytes, length))
        return length ? string::FromBytes(bytes, length, code).ExtractStringStorage() : nullptr;
    // Kept between calls so its capacity is reused; ReadTextLineInto clears it before each line.
    thread_local std::string line;
    ReadTextLineInto(*stream, store, code, line);
    stringStorage* result = Give(line, code);
    // A very long line does not stay held by the thread.
    if (line.capacity() > 65536) std::string().swap(line);
    return result;
}

extern "C" OMBRIX_API void TextInputStreamClose(RuntimeObject* object)
{
    TextInputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return;
    // The stream lets go of the store first and so counts as closed from here on. The error is
    // read after Close, to include what closing reports, and before the delete; LastErrorCode then
    // answers from savedError.
    stream->mechanism = nullptr;
    stream->bufferPos = stream->bufferCount = 0;
    ForgetHandlesOf(store);
    store->Close();
    stream->savedError = store->LastError();
    delete store;
}

// A closed stream is at its end: answering False would make a loop on
// "While Not EOF" run forever.
extern "C" OMBRIX_API bool TextInputStreamEOF(RuntimeObject* object)
{
    TextInputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return true;
    // The store may be at its end while its last bytes still wait in the buffer, so the buffer is
    // asked first.
    if (stream->bufferCount > stream->bufferPos) return false;
    return store->IsEOF();
}

extern "C" OMBRIX_API int32_t TextInputStreamLastErrorGetter(RuntimeObject* object)
{
    TextInputStreamObject* stream = Checked(object);
    if (!stream) return 0;
    RandomAccessMechanism* store = StoreOf(stream);
    return store ? store->LastError() : stream->savedError;
}

extern "C" OMBRIX_API uint64_t TextInputStreamGetPosition(RuntimeObject* object, intptr_t)
{
    TextInputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return 0;
    // Takes back what was read ahead: with the store at 2048, bufferCount 1024 and bufferPos 10,
    // the position is 1034.
    return store->GetPosition() - uint64_t(int64_t(stream->bufferCount)) + uint64_t(int64_t(stream->bufferPos));
}

extern "C" OMBRIX_API void TextInputStreamSetPosition(RuntimeObject* object, intptr_t, uint64_t position)
{
    TextInputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return;
    store->SeekFromStart(position);
    // The buffer must be emptied before the refill, since RefillTextBuffer keeps waiting bytes and
    // would put old text in front of the new.
    stream->bufferPos = stream->bufferCount = 0;
    RefillTextBuffer(*stream, store);
}

extern "C" OMBRIX_API void TextInputStreamSetUseIOExceptions(RuntimeObject* object, bool use)
{
    if (TextInputStreamObject* stream = Checked(object)) stream->useExceptions = use ? 1 : 0;
}

extern "C" OMBRIX_API bool TextInputStreamGetUseIOExceptions(RuntimeObject* object)
{
    TextInputStreamObject* stream = Checked(object);
    return stream && stream->useExceptions != 0;
}
