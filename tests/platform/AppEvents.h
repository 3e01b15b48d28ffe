// Application events for run-loop tests: an event of the given type (an
// application-defined one unless said) carrying data1, for a window or none.
#pragma once

#include "platform/appkit/Event.h"

namespace test_support {

inline platform::objc::Ref<platform::appkit::Event> AppEvent(long data1, platform::objc::Object* window = nullptr,
                                                             platform::appkit::EventType type =
                                                                 platform::appkit::kApplicationDefined)
{
    platform::appkit::EventRecord record;
    record.type = type;
    record.data1 = data1;
    record.window = window;
    return platform::appkit::Event::Make(record);
}

} // namespace test_support
