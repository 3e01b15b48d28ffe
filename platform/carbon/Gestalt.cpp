#include "platform/carbon/Gestalt.h"

#include <map>

#include "platform/carbon/Components.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/quicktime/Movie.h"

namespace platform::carbon {
namespace {

// Bits of the Apple-event answer: Apple events and the object support
// library are present; scripting support is when a scripting component is.
constexpr int32_t kAppleEventsPresent = 1 << 0;
constexpr int32_t kScriptingSupport = 1 << 1;
constexpr int32_t kObjectSupportInSystem = 1 << 2;

// The 'drag' answer: the Drag Manager is present.
constexpr int32_t kDragManagerPresent = 1 << 0;

// A changed selector: its answer, or undefined.
struct Change {
    bool defined;
    int32_t response;
};

std::map<uint32_t, Change>& Changes()
{
    static std::map<uint32_t, Change> changes;
    return changes;
}

// The table of this platform. There is no Text Services Manager ('tsmv',
// 'tmTE') or any other selector to report but these.
bool FixedAnswer(uint32_t selector, int32_t* response)
{
    if (selector == FourCharCode("sysv")) {
        *response = kGestaltSystemVersion;
    } else if (selector == FourCharCode("evnt")) {
        int32_t answer = kAppleEventsPresent | kObjectSupportInSystem;
        if (CountComponents(FourCharCode("osa "), kAnyComponentSubType) > 0) answer |= kScriptingSupport;
        *response = answer;
    } else if (selector == FourCharCode("drag")) {
        // The Drag Manager stand-in (Drag.h) is always there.
        *response = kDragManagerPresent;
    } else if (selector == FourCharCode("appr")) {
        // The Appearance and Control Manager stand-ins (Appearance.h, Controls.h).
        *response = kGestaltAppearanceExists;
    } else if (selector == FourCharCode("apvr")) {
        *response = kGestaltAppearanceVersion;
    } else if (selector == FourCharCode("cntl")) {
        *response = kGestaltControlMgrPresent;
    } else if (selector == FourCharCode("cbon")) {
        *response = kGestaltCarbonVersion;
    } else if (selector == FourCharCode("qtim")) {
        // QuickTime is there when the movie stand-in (Movie.h) can play.
        if (!quicktime::QuickTimePresent()) return false;
        *response = kGestaltQuickTimeVersion;
    } else {
        return false;
    }
    return true;
}

} // namespace

int16_t Gestalt(uint32_t selector, int32_t* response)
{
    int32_t answer = 0;
    auto changed = Changes().find(selector);
    if (changed != Changes().end()) {
        if (!changed->second.defined) return gestaltUndefSelectorErr;
        answer = changed->second.response;
    } else if (!FixedAnswer(selector, &answer)) {
        return gestaltUndefSelectorErr;
    }
    if (response) *response = answer;
    return 0;
}

void SetGestaltAnswer(uint32_t selector, int32_t response) { Changes()[selector] = {true, response}; }

void RemoveGestaltAnswer(uint32_t selector) { Changes()[selector] = {false, 0}; }

void ResetGestaltAnswers() { Changes().clear(); }

} // namespace platform::carbon
