// The desktop shell as an Apple-event receiver at the signature 'MACS':
// events sent to it carry their items as alias records ('alis') in the
// direct object's list. 'aevt'/'odoc' opens each item, 'misc'/'mvis' and
// 'misc'/'slct' reveal them; every other event is accepted and does
// nothing. Installed as the library loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::launchservices {

constexpr uint32_t kFinderSignature = 0x4D414353;  // 'MACS'

// Observes what the stand-in is asked (for tests): the event class and ID
// and the items' paths, before they are acted on. Nil to stop.
using FinderObserver = void (*)(uint32_t eventClass, uint32_t eventID, const std::vector<std::string>& paths);
void SetFinderObserver(FinderObserver observer);

} // namespace platform::launchservices
