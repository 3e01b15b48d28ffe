#include "platform/carbon/Gestalt.h"

#include "platform/carbon/Components.h"
#include "platform/carbon/ResourceFile.h"

namespace platform::carbon {
namespace {

// The system version in the 'sysv' form: the level of the system
// interfaces that the stand-ins offer (10.4.9).
constexpr int32_t kSystemVersion = 0x1049;

// Bits of the Apple-event answer: Apple events and the object support
// library are present; scripting support is when a scripting component is.
constexpr int32_t kAppleEventsPresent = 1 << 0;
constexpr int32_t kScriptingSupport = 1 << 1;
constexpr int32_t kObjectSupportInSystem = 1 << 2;

// The 'drag' answer: the Drag Manager is present.
constexpr int32_t kDragManagerPresent = 1 << 0;

} // namespace

int16_t Gestalt(uint32_t selector, int32_t* response)
{
    // There is no Text Services Manager ('tsmv', 'tmTE') or any other
    // selector to report on this platform but these.
    if (selector == FourCharCode("sysv")) {
        if (response) *response = kSystemVersion;
        return 0;
    }
    if (selector == FourCharCode("evnt")) {
        int32_t answer = kAppleEventsPresent | kObjectSupportInSystem;
        if (CountComponents(FourCharCode("osa "), kAnyComponentSubType) > 0) answer |= kScriptingSupport;
        if (response) *response = answer;
        return 0;
    }
    if (selector == FourCharCode("drag")) {
        // The Drag Manager stand-in (Drag.h) is always there.
        if (response) *response = kDragManagerPresent;
        return 0;
    }
    return gestaltUndefSelectorErr;
}

} // namespace platform::carbon
