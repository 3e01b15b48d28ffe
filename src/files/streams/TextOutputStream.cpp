// The members of TextOutputStream: text written as it is, lines ended with
// the Delimiter (or the platform line end) in the line's own encoding.
#include <ombrix/exceptions.h>
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/Assert.h"
#include "files/streams/StreamHandles.h"
#include "files/streams/TextStreamObjects.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace {

// Marks a delimiter of no known encoding, which WriteLine writes unconverted.
constexpr uint32_t kUnknownEncoding = 0xFFFF;

TextOutputStreamObject* Checked(RuntimeObject* object)
{
    if (!OX_CHECK_TEXT(object, "obj")) return nullptr;
    return TextOutputFields(object);
}

// Nil for a nil stream too, so the members below can pass on the result of Checked without testing
// it.
RandomAccessMechanism* StoreOf(TextOutputStreamObject* stream)
{
    return stream ? static_cast<RandomAccessMechanism*>(stream->mechanism) : nullptr;
}

// Writes in steps because WriteData takes a 32-bit count: a text of 2.5 GiB goes out as 1, 1 and
// 0.5 GiB. A failed step ends the loop and leaves the rest unwritten; the caller is not told, and
// the error is read from the store through LastErrorCode.
void WriteAll(RandomAccessMechanism* store, const string& text)
{
    const char* bytes = text.CString();
    uint64_t left = uint64_t(text.Length());
    while (left > 0) {
        const uint32_t step = uint32_t(std::min<uint64_t>(left, uint64_t(1) << 30));
        if (!store->WriteData(bytes, step)) return;
        bytes += step;
        left -= step;
    }
}

} // namespace

RuntimeObject* NewTextOutputStream(RandomAccessMechanism* store)
{
    // Owns the store until the object exists, so each early return destroys it. Afterwards the
    // stream owns it and TextOutputStreamClose deletes it.
    std::unique_ptr<RandomAccessMechanism> owned(store);
    if (!store) return nullptr;
    RuntimeClass* cls = LookupObjectDefinition(TextOutputStreamClass());
    RuntimeObject* object = cls ? RuntimeNewObject(cls) : nullptr;
    if (!object) return nullptr;
    TextOutputFields(object)->mechanism = owned.release();
    return object;
}

extern "C" OMBRIX_API void TextOutputStreamInitializer(RuntimeObject* object)
{
    if (TextOutputStreamObject* stream = Checked(object)) stream->savedError = 0;
}

extern "C" OMBRIX_API void TextOutputStreamDestructor(RuntimeObject* object)
{
    TextOutputStreamObject* stream = Checked(object);
    if (!stream) return;
    // Does nothing when the stream was closed before; otherwise the store is closed and deleted
    // along with the stream.
    TextOutputStreamClose(object);
    RuntimeUnlockString(stream->Delimiter);
    stream->Delimiter = nullptr;
}

extern "C" OMBRIX_API void TextOutputStreamHandleCtor(RuntimeObject* object, int32_t handle, int32_t type)
{
    if (!Checked(object)) return;
    // Resolved before the old store is closed, so a refused handle raises the exception and leaves
    // the stream's present store in place.
    RandomAccessMechanism* store = StoreFromHandle(handle, type);
    if (!store) {
        RaiseExceptionClass(UnsupportedFormatExceptionClass());
        return;
    }
    TextOutputStreamClose(object);
    TextOutputFields(object)->mechanism = store;
}

extern "C" OMBRIX_API int32_t TextOutputStreamHandleGetter(RuntimeObject* object, int32_t type)
{
    // A closed stream has no handle to give and answers 0.
    RandomAccessMechanism* store = object ? StoreOf(TextOutputFields(object)) : nullptr;
    return store ? HandOutHandle(store, type) : 0;
}

extern "C" OMBRIX_API void TextOutputStreamWrite(RuntimeObject* object, stringStorage* text)
{
    RandomAccessMechanism* store = StoreOf(Checked(object));
    // Nil text writes nothing at all, while WriteLine goes on to write a line end.
    if (store && text) WriteAll(store, string(text));
}

extern "C" OMBRIX_API void TextOutputStreamWriteLine(RuntimeObject* object, stringStorage* text)
{
    TextOutputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return;
    const string line(text);
    WriteAll(store, line);
    // The line decides the encoding of its end. A UTF-8 Delimiter after a UTF-16 line is
    // converted, so that the end has the same two-byte units as the text; one in the same or in an
    // unknown encoding goes out byte for byte. An empty Delimiter selects the platform line end,
    // converted likewise.
    const uint32_t encoding = line.Encoding();
    const string delimiter(stream->Delimiter);
    string end;
    if (delimiter.Length() > 0 && (delimiter.Encoding() == kUnknownEncoding || delimiter.Encoding() == encoding))
        end = delimiter;
    else if (delimiter.Length() > 0)
        end = ConvertEncoding(delimiter, encoding);
    else
        end = ConvertEncoding(string::Adopt(RuntimeEndOfLine(nullptr)), encoding);
    WriteAll(store, end);
}

extern "C" OMBRIX_API void TextOutputStreamClose(RuntimeObject* object)
{
    TextOutputStreamObject* stream = Checked(object);
    RandomAccessMechanism* store = StoreOf(stream);
    if (!store) return;
    // Cleared first, so the stream counts as closed from here on. The handles are forgotten while
    // the store still exists, and its error is saved after Close but before the delete, for
    // LastErrorCode to answer later.
    stream->mechanism = nullptr;
    ForgetHandlesOf(store);
    store->Close();
    stream->savedError = store->LastError();
    delete store;
}

extern "C" OMBRIX_API void TextOutputStreamFlush(RuntimeObject* object)
{
    // On a closed stream there is nothing to flush and the call is ignored.
    if (RandomAccessMechanism* store = StoreOf(Checked(object))) store->FlushToDisk();
}

extern "C" OMBRIX_API int32_t TextOutputStreamLastErrorGetter(RuntimeObject* object)
{
    TextOutputStreamObject* stream = Checked(object);
    if (!stream) return 0;
    RandomAccessMechanism* store = StoreOf(stream);
    // An open stream reports its store's latest error, a closed one the error left by Close.
    return store ? store->LastError() : stream->savedError;
}

extern "C" OMBRIX_API void TextOutputStreamSetUseIOExceptions(RuntimeObject* object, bool use)
{
    if (TextOutputStreamObject* stream = Checked(object)) stream->useExceptions = use ? 1 : 0;
}

extern "C" OMBRIX_API bool TextOutputStreamGetUseIOExceptions(RuntimeObject* object)
{
    TextOutputStreamObject* stream = Checked(object);
    return stream && stream->useExceptions != 0;
}
