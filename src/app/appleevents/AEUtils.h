// A small layer over the Apple Event Manager: installing an application
// handler, a wrapper that builds and sends an event to a process, a
// property-specifier builder, and converters from a descriptor to a plain
// value (each coerces a descriptor of another type first; a failed
// coercion answers errAECoercionFail).
#pragma once

#include <ombrix/filespec.h>

#include "platform/appleevents/AEDispatch.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/Processes.h"
#include "platform/corefoundation/CFURL.h"
#include "text/String.h"

namespace ae = platform::appleevents;

// An application-wide handler for the class and ID, refcon 0.
ae::OSErr InstallAEHandler(ae::AEEventClass eventClass, ae::AEEventID eventID, ae::AEEventHandlerProcPtr handler);

// Owns an event and a reply, each nil or a descriptor of its own.
class AEWrapper {
public:
    AEWrapper() = default;
    // An event to the running process.
    AEWrapper(ae::AEEventClass eventClass, ae::AEEventID eventID);
    // An event to the first running process of the creator code; empty when none has it.
    AEWrapper(ae::AEEventClass eventClass, ae::AEEventID eventID, ae::OSType creator);
    ~AEWrapper();
    AEWrapper(const AEWrapper&) = delete;
    AEWrapper& operator=(const AEWrapper&) = delete;

    // Makes the event to the process ('psn ' address); on failure the event stays nil.
    void CreateAppleEvent(ae::AEEventClass eventClass, ae::AEEventID eventID,
                          const platform::carbon::ProcessSerialNumber& process);
    // paramErr without an event; a reply is made when bit 0 of the mode is
    // clear or the mode waits for the reply.
    ae::OSErr Send(long timeout, ae::AESendMode sendMode, ae::AESendPriority priority);

    // Each is paramErr without an event.
    ae::OSErr SetParameter(const ae::AEDesc& desc, ae::AEKeyword keyword);
    ae::OSErr SetParameter(ae::DescType type, const void* bytes, ae::Size size, ae::AEKeyword keyword);
    // The URL's UTF-8 bytes as 'furl'; paramErr for nil, -4960 when the bytes cannot be made.
    ae::OSErr SetParameter(CFURLRef url, ae::AEKeyword keyword);
    // As 'utxt' when the String's encoding is not the system encoding, else its bytes as 'TEXT'.
    ae::OSErr SetParameter(const string& text, ae::AEKeyword keyword);

    const ae::AppleEvent* Event() const { return mEvent; }
    const ae::AppleEvent* Reply() const { return mReply; }

private:
    ae::AppleEvent* mEvent = nullptr;
    ae::AppleEvent* mReply = nullptr;
};

// The specifier of element number index of the class in the application,
// or, unless property is 0, of that property of it. A nil out descriptor is
// a failed assertion. Answers the first error met.
ae::OSErr CreatePropSpecifier(ae::DescType desiredClass, int32_t index, ae::DescType property, ae::AEDesc* outDesc);

// At most capacity (never more than 255) bytes of text after a length byte.
ae::OSErr DescToPString(const ae::AEDesc& desc, unsigned char* buffer, int capacity);
// The first four bytes of the data, without coercion.
ae::OSErr DescToDescType(const ae::AEDesc& desc, ae::DescType* type);
// A new URL (the caller releases it) from 'furl' data or from text.
ae::OSErr DescToCFURL(const ae::AEDesc& desc, CFURLRef* url);
ae::OSErr DescToFSSpec(const ae::AEDesc& desc, FSSpec* spec);
ae::OSErr DescToBoolean(const ae::AEDesc& desc, bool* value);
ae::OSErr DescToInteger(const ae::AEDesc& desc, uint32_t* value);
// Resizes the handle to the 'alis' data and fills it.
ae::OSErr DescToAlias(const ae::AEDesc& desc, platform::carbon::Handle alias);
// A new handle of the text ('utxt' UTF-16, else 'TEXT' in the system
// encoding) and its encoding when asked for; paramErr for a nil descriptor or handle.
ae::OSErr DescToTextHandle(const ae::AEDesc* desc, platform::carbon::Handle* text, uint32_t* encoding);
// The text of the descriptor with its encoding.
ae::OSErr DescToString(const ae::AEDesc& desc, string& text);

// The size of 'fss ' data: an FSSpec's 70 bytes.
constexpr size_t kFSSpecDataSize = 70;
// An FSSpec from the 70 bytes of 'fss ' data (big-endian numbers) and back.
FSSpec FSSpecFromDescData(const uint8_t* bytes);
void FSSpecToDescData(const FSSpec& spec, uint8_t* bytes);
