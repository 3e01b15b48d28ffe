// The decoders of what an X server and a window manager send: frame
// extents, WM_STATE, atom lists, work areas and RandR monitor replies,
// over arbitrary bytes and formats. Results must stay within their caps
// and the monitors within the 16-bit coordinates of the wire.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/appkit/x11/XPropertyDecoders.h"

using fuzz_support::Check;
using namespace platform::appkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // The first byte picks the format a property claims; the rest is its value.
    const int formats[] = {0, 8, 16, 32};
    const int format = formats[data[0] & 3];
    const uint8_t* value = data + 1;
    const size_t bytes = size - 1;
    // The value in a buffer of exactly its length, so that any read past it shows.
    std::vector<uint8_t> exact(value, value + bytes);
    const uint8_t* p = exact.empty() ? nullptr : exact.data();

    if (auto x = x11::DecodeFrameExtents(p, bytes, format))
        Check(x->left <= 4096 && x->right <= 4096 && x->top <= 4096 && x->bottom <= 4096);
    Check(x11::DecodeAtoms(p, bytes, format).size() <= x11::kMaxAtoms);
    (void)x11::DecodeWMState(p, bytes, format);
    for (const Rect& r : x11::DecodeWorkArea(p, bytes, format)) Check(r.size.width <= 65535 && r.size.height <= 65535);
    const std::vector<ServerScreen> screens = x11::DecodeMonitors(p, bytes);
    Check(screens.size() <= x11::kMaxMonitors);
    for (const ServerScreen& s : screens) {
        Check(s.frame.size.width >= 1 && s.frame.size.width <= 65535);
        Check(s.frame.origin.x >= -32768 && s.frame.origin.x <= 32767);
    }
    return 0;
}
