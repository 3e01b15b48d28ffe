/*
 * Both checks scan the main run loop's queue with a predicate that picks the wanted key press, and
 * turn the event handed back into a yes or no.
 */
#include "platform/carbon/UserCancel.h"

#include <cstring>

#include "platform/appkit/RunLoop.h"

namespace platform::carbon {

bool CheckEventQueueForUserCancel()
{
    using namespace appkit;
    return static_cast<bool>(RunLoop::mainRunLoop()->TakeFirstEvent([](Event* event) {
        if (event->type() != kKeyDown) return false;
        const char* key = event->charactersIgnoringModifiers();
        if (std::strcmp(key, "\x1b") == 0) return true;
        // Other modifiers held along with Command make no difference here.
        return (event->modifierFlags() & kCommandKeyMask) && std::strcmp(key, ".") == 0;
    }));
}

} // namespace platform::carbon

namespace platform::carbon {

bool CheckEventQueueForInterruptKey()
{
    using namespace appkit;
    return static_cast<bool>(RunLoop::mainRunLoop()->TakeFirstEvent([](Event* event) {
        if (event->type() != kKeyDown || !(event->modifierFlags() & kControlKeyMask)) return false;
        const char* key = event->charactersIgnoringModifiers();
        // The key may read as the letter or as control character 3; both count.
        return std::strcmp(key, "c") == 0 || std::strcmp(key, "\x03") == 0;
    }));
}

} // namespace platform::carbon
