/*
 * Builds and sends Apple events and converts descriptors to and from plain values. AEWrapper owns
 * an event and its reply: a constructor creates the event, the SetParameter overloads fill it, and
 * Send delivers it. When no event could be created, those calls answer paramErr. The DescTo
 * functions mostly fetch their data through DataAs, which coerces to the wanted type first, and
 * report failure by status code. Numbers cross between host values and descriptor bytes through
 * the AEStore and AELoad helpers.
 */
#include "app/appleevents/AEUtils.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "app/appleevents/AEValues.h"
#include "core/util/Assert.h"
#include "platform/appleevents/AECoercion.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/ObjectSupport.h"
#include "text/TextEncoding.h"

namespace carbon = platform::carbon;
namespace cf = platform::corefoundation;

namespace {

constexpr ae::OSErr kCFURLDataErr = -4960;

// A descriptor disposed of when the scope ends.
struct ScopedDesc {
    // Starts as a null descriptor, so disposing of it is harmless when nothing was ever stored.
    ae::AEDesc desc{ae::typeNull, nullptr};
    ~ScopedDesc() { ae::AEDisposeDesc(&desc); }
};

// The descriptor's data in the type, coercing when it is of another.
ae::OSErr DataAs(const ae::AEDesc& desc, ae::DescType type, std::vector<uint8_t>& bytes)
{
    // Declared at function scope because source may point into it until the data is copied out.
    ScopedDesc coerced;
    const ae::AEDesc* source = &desc;
    if (desc.descriptorType != type) {
        if (ae::AECoerceDesc(&desc, type, &coerced.desc) != ae::noErr) return ae::errAECoercionFail;
        source = &coerced.desc;
    }
    bytes.resize(size_t(ae::AEGetDescDataSize(source)));
    return ae::AEGetDescData(source, bytes.data(), ae::Size(bytes.size()));
}

// Data longer than n is accepted and its tail ignored; shorter data gives errAECorruptData. On
// failure out is left untouched.
ae::OSErr FixedDataAs(const ae::AEDesc& desc, ae::DescType type, void* out, size_t n)
{
    std::vector<uint8_t> bytes;
    if (ae::OSErr err = DataAs(desc, type, bytes)) return err;
    if (bytes.size() < n) return ae::errAECorruptData;
    std::memcpy(out, bytes.data(), n);
    return ae::noErr;
}

// The address data is 8 bytes, the high half of the serial number first.
ae::OSErr ProcessAddress(const carbon::ProcessSerialNumber& process, ae::AEDesc* address)
{
    uint8_t psn[8];
    AEStore32(psn, process.highLongOfPSN);
    AEStore32(psn + 4, process.lowLongOfPSN);
    return ae::AECreateDesc(ae::typeProcessSerialNumber, psn, sizeof psn, address);
}

// Takes the pointer by reference and nulls it, so a second call does nothing. The descriptor's
// data and the heap struct around it are freed separately.
void DisposeOwned(ae::AEDesc*& desc)
{
    if (!desc) return;
    ae::AEDisposeDesc(desc);
    delete desc;
    desc = nullptr;
}

} // namespace

ae::OSErr InstallAEHandler(ae::AEEventClass eventClass, ae::AEEventID eventID, ae::AEEventHandlerProcPtr handler)
{
    // The final false selects the application's own handler table instead of the system's; the
    // handler's reference constant is 0.
    return ae::AEInstallEventHandler(eventClass, eventID, ae::NewAEEventHandlerUPP(handler), 0, false);
}

AEWrapper::AEWrapper(ae::AEEventClass eventClass, ae::AEEventID eventID)
{
    CreateAppleEvent(eventClass, eventID, {0, carbon::kCurrentProcess});
}

// Targets the first running process with that creator code. When none matches, no event is
// created.
AEWrapper::AEWrapper(ae::AEEventClass eventClass, ae::AEEventID eventID, ae::OSType creator)
{
    // kNoProcess is the starting value that makes GetNextProcess return the first process.
    carbon::ProcessSerialNumber process{0, carbon::kNoProcess};
    while (carbon::GetNextProcess(&process) == carbon::noErr) {
        carbon::ProcessInfoRec info{};
        // GetProcessInformation requires the length to be set beforehand. The zeroed record leaves
        // its name and file pointers null, so those are not filled in.
        info.processInfoLength = sizeof info;
        if (carbon::GetProcessInformation(&process, &info) != carbon::noErr) continue;
        if (info.processSignature == creator) {
            CreateAppleEvent(eventClass, eventID, process);
            return;
        }
    }
}

AEWrapper::~AEWrapper()
{
    DisposeOwned(mEvent);
    DisposeOwned(mReply);
}

void AEWrapper::CreateAppleEvent(ae::AEEventClass eventClass, ae::AEEventID eventID,
                                 const carbon::ProcessSerialNumber& process)
{
    // An earlier event is dropped first, so on each failure path below mEvent ends up null and
    // never half built.
    DisposeOwned(mEvent);
    ScopedDesc address;
    if (ProcessAddress(process, &address.desc) != ae::noErr) return;
    mEvent = new ae::AppleEvent{ae::typeNull, nullptr};
    if (ae::AECreateAppleEvent(eventClass, eventID, &address.desc, ae::kAutoGenerateReturnID, ae::kAnyTransactionID,
                               mEvent) != ae::noErr) {
        delete mEvent;
        mEvent = nullptr;
    }
}

ae::OSErr AEWrapper::Send(long timeout, ae::AESendMode sendMode, ae::AESendPriority priority)
{
    if (!mEvent) return ae::paramErr;
    // A reply when bit 0 of the mode is clear, and when the mode waits for one.
    const bool wantsReply = !(sendMode & 1) || (sendMode & ae::kAEWaitReply) == ae::kAEWaitReply;
    // The reply record is kept between sends: once made, it is passed again even for a mode that
    // asks for no reply.
    if (wantsReply && !mReply) mReply = new ae::AppleEvent{ae::typeNull, nullptr};
    // Empties the previous answer, which AESend would otherwise overwrite without freeing.
    if (mReply) ae::AEDisposeDesc(mReply);
    return ae::AESend(mEvent, mReply, sendMode, priority, timeout, nullptr, nullptr);
}

ae::OSErr AEWrapper::SetParameter(const ae::AEDesc& desc, ae::AEKeyword keyword)
{
    if (!mEvent) return ae::paramErr;
    return ae::AEPutParamDesc(mEvent, keyword, &desc);
}

ae::OSErr AEWrapper::SetParameter(ae::DescType type, const void* bytes, ae::Size size, ae::AEKeyword keyword)
{
    if (!mEvent) return ae::paramErr;
    return ae::AEPutParamPtr(mEvent, keyword, type, bytes, size);
}

// The URL travels as its UTF-8 bytes under typeFileURL, the form that DescToCFURL reads back
// directly.
ae::OSErr AEWrapper::SetParameter(CFURLRef url, ae::AEKeyword keyword)
{
    if (!mEvent) return ae::paramErr;
    if (!url) return ae::paramErr;
    std::optional<std::vector<uint8_t>> data = cf::CFURLCreateData(url, cf::kCFStringEncodingUTF8, true);
    if (!data) return kCFURLDataErr;
    return ae::AEPutParamPtr(mEvent, keyword, ae::typeFileURL, data->data(), ae::Size(data->size()));
}

ae::OSErr AEWrapper::SetParameter(const string& text, ae::AEKeyword keyword)
{
    if (!mEvent) return ae::paramErr;
    // Scoped, because AEPutParamDesc copies the descriptor and the local one must still be freed.
    ScopedDesc value;
    if (ae::OSErr err = AECreateStringDesc(text, &value.desc)) return err;
    return ae::AEPutParamDesc(mEvent, keyword, &value.desc);
}

// Builds "element number index of class desiredClass" in the application, then wraps it as the
// container of the property. With class 'cwin', index 2 and property 'pnam' the result means the
// name of window 2; with property 0 it is the window itself. The caller disposes of outDesc.
ae::OSErr CreatePropSpecifier(ae::DescType desiredClass, int32_t index, ae::DescType property, ae::AEDesc* outDesc)
{
    if (!OX_CHECK_TEXT(outDesc, "outdesc")) return ae::paramErr;
    // Overwrites outDesc without disposing of it, so it must not own data on entry; after a
    // failure it can still be disposed of.
    ae::AEInitializeDesc(outDesc);
    ScopedDesc application, key, element;
    uint8_t bytes[4];
    AEStore32(bytes, uint32_t(index));
    ae::OSErr err = ae::AECreateDesc(ae::typeSInt32, bytes, 4, &key.desc);
    // The null application descriptor stands for the outermost container. Passing false leaves the
    // inputs to their ScopedDescs, which would otherwise dispose of them a second time.
    if (!err)
        err = ae::CreateObjSpecifier(desiredClass, &application.desc, ae::formAbsolutePosition, &key.desc, false,
                                     &element.desc);
    if (err) return err;
    if (property == 0) return ae::AEDuplicateDesc(&element.desc, outDesc);
    ScopedDesc propertyKey;
    // The buffer can be reused, since AECreateDesc copied the index bytes into key.
    AEStore32(bytes, property);
    err = ae::AECreateDesc(ae::typeType, bytes, 4, &propertyKey.desc);
    if (!err)
        err = ae::CreateObjSpecifier(ae::cProperty, &element.desc, ae::formPropertyID, &propertyKey.desc, false,
                                     outDesc);
    return err;
}

// Writes a Pascal string: a length byte, then the text, cut to the capacity and at most 255. The
// buffer needs room for one byte more than the capacity: 100 bytes of text with capacity 63 store
// length 63 and fill 64 bytes.
ae::OSErr DescToPString(const ae::AEDesc& desc, unsigned char* buffer, int capacity)
{
    if (!buffer) return ae::paramErr;
    std::vector<uint8_t> text;
    if (ae::OSErr err = DataAs(desc, ae::typeChar, text)) return err;
    size_t n = std::min(text.size(), size_t(std::clamp(capacity, 0, 255)));
    buffer[0] = uint8_t(n);
    std::memcpy(buffer + 1, text.data(), n);
    return ae::noErr;
}

// Reads the first four raw bytes whatever the descriptor's type, with no coercion.
ae::OSErr DescToDescType(const ae::AEDesc& desc, ae::DescType* type)
{
    if (!type) return ae::paramErr;
    uint8_t bytes[4] = {};
    if (ae::AEGetDescDataSize(&desc) < 4) return ae::errAECorruptData;
    ae::AEGetDescData(&desc, bytes, 4);
    *type = AELoad32(bytes);
    return ae::noErr;
}

// File URLs are read as bytes and the three text types go through UTF-16; other types are refused.
// The caller releases the URL, which is null after a failure past the first check.
ae::OSErr DescToCFURL(const ae::AEDesc& desc, CFURLRef* url)
{
    if (!url) return ae::paramErr;
    *url = nullptr;
    try {
        if (desc.descriptorType == ae::typeFileURL) {
            std::vector<uint8_t> bytes;
            if (ae::OSErr err = DataAs(desc, ae::typeFileURL, bytes)) return err;
            *url = cf::CFURLCreateWithBytes(bytes.data(), cf::CFIndex(bytes.size()), cf::kCFStringEncodingUTF8,
                                            nullptr);
            return *url ? ae::noErr : ae::errAECoercionFail;
        }
        if (desc.descriptorType != ae::typeChar && desc.descriptorType != ae::typeUnicodeText &&
            desc.descriptorType != ae::typeStyledText)
            return ae::errAECoercionFail;
        std::vector<uint8_t> utf16;
        if (ae::OSErr err = DataAs(desc, ae::typeUnicodeText, utf16)) return err;
        CFStringRef text = cf::CFStringCreateWithBytes(utf16.data(), cf::CFIndex(utf16.size()), kEncodingUTF16BE,
                                                       false);
        if (!text) return ae::memFullErr;
        *url = cf::CFURLCreateWithString(text, nullptr);
        if (!*url) {
            // Text that is no valid URL as it stands gets a second try with percent escapes, where
            // a space becomes %20.
            if (CFStringRef escaped = cf::CFURLCreateStringByAddingPercentEscapes(text, cf::kCFStringEncodingUTF8)) {
                *url = cf::CFURLCreateWithString(escaped, nullptr);
                cf::CFRelease(escaped);
            }
        }
        cf::CFRelease(text);
        return *url ? ae::noErr : ae::errAECoercionFail;
    } catch (const std::bad_alloc&) {
        return ae::memFullErr;
    }
}

// The fields lie packed: the volume in bytes 0 to 1, the parent in 2 to 5, the name from 6.
// Reading them one by one keeps struct padding and host byte order out of it. The caller
// guarantees kFSSpecDataSize bytes.
FSSpec FSSpecFromDescData(const uint8_t* bytes)
{
    FSSpec spec{};
    spec.vRefNum = int16_t(AELoad16(bytes));
    spec.parID = int32_t(AELoad32(bytes + 2));
    std::memcpy(spec.name, bytes + 6, sizeof spec.name);
    return spec;
}

// The exact inverse of FSSpecFromDescData; both must keep the same offsets.
void FSSpecToDescData(const FSSpec& spec, uint8_t* bytes)
{
    AEStore16(bytes, uint16_t(spec.vRefNum));
    AEStore32(bytes + 2, uint32_t(spec.parID));
    std::memcpy(bytes + 6, spec.name, sizeof spec.name);
}

ae::OSErr DescToFSSpec(const ae::AEDesc& desc, FSSpec* spec)
{
    if (!spec) return ae::paramErr;
    uint8_t bytes[kFSSpecDataSize];
    if (ae::OSErr err = FixedDataAs(desc, ae::typeFSS, bytes, sizeof bytes)) return err;
    *spec = FSSpecFromDescData(bytes);
    return ae::noErr;
}

ae::OSErr DescToBoolean(const ae::AEDesc& desc, bool* value)
{
    if (!value) return ae::paramErr;
    uint8_t byte = 0;
    if (ae::OSErr err = FixedDataAs(desc, ae::typeBoolean, &byte, 1)) return err;
    *value = byte != 0;
    return ae::noErr;
}

// Coerces to an unsigned 32-bit number; value changes only on success.
ae::OSErr DescToInteger(const ae::AEDesc& desc, uint32_t* value)
{
    if (!value) return ae::paramErr;
    uint8_t bytes[4];
    if (ae::OSErr err = FixedDataAs(desc, ae::typeUInt32, bytes, 4)) return err;
    *value = AELoad32(bytes);
    return ae::noErr;
}

// Resizes the caller's handle and replaces its contents; the caller keeps owning it.
ae::OSErr DescToAlias(const ae::AEDesc& desc, carbon::Handle alias)
{
    if (!alias) return ae::paramErr;
    std::vector<uint8_t> bytes;
    if (ae::OSErr err = DataAs(desc, ae::typeAlias, bytes)) return err;
    carbon::SetHandleSize(alias, carbon::Size(bytes.size()));
    // SetHandleSize reports only through MemError, and the copy needs the new size. The handle is
    // dereferenced afterwards because resizing may move the block.
    if (carbon::OSErr err = carbon::MemError()) return err;
    if (!bytes.empty()) std::memcpy(*alias, bytes.data(), bytes.size());
    return ae::noErr;
}

// Keeps Unicode or plain text as it is. Other types are coerced to Unicode first and to plain text
// only if that fails. The caller must dispose of the new handle, which is set only on success.
ae::OSErr DescToTextHandle(const ae::AEDesc* desc, carbon::Handle* text, uint32_t* encoding)
{
    if (!desc || !text) return ae::paramErr;
    std::vector<uint8_t> bytes;
    ae::DescType type = desc->descriptorType;
    if (type != ae::typeUnicodeText && type != ae::typeChar) {
        type = ae::typeUnicodeText;
        if (DataAs(*desc, type, bytes) != ae::noErr) {
            type = ae::typeChar;
            if (ae::OSErr err = DataAs(*desc, type, bytes)) return err;
        }
    } else if (ae::OSErr err = DataAs(*desc, type, bytes)) {
        return err;
    }
    carbon::Handle handle = carbon::NewHandle(carbon::Size(bytes.size()));
    if (!handle) return carbon::MemError();
    if (!bytes.empty()) std::memcpy(*handle, bytes.data(), bytes.size());
    *text = handle;
    // type holds the form actually read, so the encoding matches the bytes after a fallback too.
    if (encoding) *encoding = type == ae::typeUnicodeText ? kEncodingUTF16BE : GetSystemEncoding();
    return ae::noErr;
}

ae::OSErr DescToString(const ae::AEDesc& desc, string& text)
{
    carbon::Handle handle = nullptr;
    uint32_t encoding = kEncodingUnknown;
    if (ae::OSErr err = DescToTextHandle(&desc, &handle, &encoding)) return err;
    // The handle belongs to this function and is disposed of only after the string has been built
    // from it.
    text = string::FromBytes(*handle, size_t(carbon::GetHandleSize(handle)), encoding);
    carbon::DisposeHandle(handle);
    return ae::noErr;
}
