/*
 * Moves scrap flavours as raw bytes between callers and the platform layer, with a Memory Manager
 * handle as the destination for reads.
 */
#include "windows/clipboard/ScrapFunctions.h"

#include <ombrix/globals.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/appkit/Scrap.h"

namespace carbon = platform::carbon;

void PutScrap(long size, uint32_t type, const char* data)
{
    if (size < 0 || (size > 0 && !data)) return;
    platform::appkit::PutScrapFlavor(type, std::string(data ? data : "", size_t(size)));
}

long GetScrap(carbon::Handle handle, uint32_t type, long*)
{
    const std::optional<std::string> bytes = platform::appkit::GetScrapFlavor(type);
    // An empty flavour answers 0, exactly like an absent one.
    if (!bytes || bytes->empty()) return 0;
    const long size = long(bytes->size());
    if (handle) {
        carbon::SetHandleSize(handle, size);
        if (carbon::MemError() != 0) RuntimeBeep();
        // If a 100-byte flavour meets a handle stuck at 40, 40 bytes are copied but 100 is
        // returned.
        const long room = std::min(size, long(carbon::GetHandleSize(handle)));
        if (room > 0 && *handle) {
            carbon::HLock(handle);
            std::memcpy(*handle, bytes->data(), size_t(room));
            carbon::HUnlock(handle);
        }
    }
    return size;
}
