#include "platform/carbon/Gestalt.h"

#include "platform/carbon/ResourceFile.h"

namespace platform::carbon {
namespace {

// The system version in the 'sysv' form: the level of the system
// interfaces that the stand-ins offer (10.4.9).
constexpr int32_t kSystemVersion = 0x1049;

} // namespace

int16_t Gestalt(uint32_t selector, int32_t* response)
{
    // There is no Text Services Manager ('tsmv', 'tmTE') or anything else
    // to report on this platform.
    if (selector == FourCharCode("sysv")) {
        if (response) *response = kSystemVersion;
        return 0;
    }
    return gestaltUndefSelectorErr;
}

} // namespace platform::carbon
