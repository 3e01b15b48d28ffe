/*
 * Computes one result pixel from a source, a destination and a QuickDraw transfer mode.
 * TransferPixel first normalises the mode through SourceMode, then takes either the Boolean path,
 * which works on whole pixels, or the arithmetic one, which goes through PerChannel and may take
 * weights or limits from the port's opColor. BlendPixel is separate and mixes two colours by
 * coverage. No state is kept between calls.
 */
#include "graphics/pict/PictTransfer.h"

#include <algorithm>

namespace {

// Complementing a pixel also sets its unused top byte; this mask clears it again.
constexpr uint32_t kRGB = 0x00FFFFFFu;

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// Calls f with the source and destination channels as signed ints, so a difference may be
// negative. The clamp keeps a result from spilling into the next channel.
template <typename F>
uint32_t PerChannel(uint32_t s, uint32_t d, F&& f)
{
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) out |= uint32_t(std::clamp(f(int(Channel(s, shift)), int(Channel(d, shift)), shift), 0, 255)) << shift;
    return out;
}

int OpChannel(const PictPort& port, int shift)
{
    const uint16_t c = shift == 16 ? port.opColor.red : shift == 8 ? port.opColor.green : port.opColor.blue;
    // Scales 16 bits to 8: 65535 gives 255 and 32768 gives 127.
    return c / 257;
}

} // namespace

int16_t SourceMode(int16_t mode)
{
    // The dither flag has to go before the range test, which would otherwise miss a pattern mode
    // carrying it.
    mode = int16_t(mode & ~kDitherCopy);
    if (mode >= kPatCopy && mode <= kNotPatBic) mode = int16_t(mode - kPatCopy);
    return mode;
}

uint32_t TransferPixel(int16_t mode, bool monochrome, bool set, uint32_t colour, uint32_t d, const PictPort& port)
{
    const uint32_t fore = port.ForegroundColour(), back = port.BackgroundColour();
    d &= kRGB;
    mode = SourceMode(mode);
    if (mode >= kSrcCopy && mode <= kNotSrcBic) {
        if (monochrome) {
            const bool inverted = mode >= kNotSrcCopy;
            // The inverted modes swap set and clear bits, so one switch on the low two bits serves
            // both halves.
            const bool bit = set != inverted;
            switch (mode & 3) {
            case 0: return bit ? fore : back;                  // copy
            case 1: return bit ? fore : d;                     // or
            case 2: return bit ? ~d & kRGB : d;                // xor
            default: return bit ? back : d;                    // bic
            }
        }
        const uint32_t s = (mode >= kNotSrcCopy ? ~colour : colour) & kRGB;
        switch (mode & 3) {
        case 0: return s;
        case 1: return s & d;                  // black paints, white leaves
        case 2: return ~(s ^ d) & kRGB;        // black inverts, white leaves
        default: return (~s | d) & kRGB;       // black clears to white
        }
    }
    // The arithmetic modes take a 1-bit source in the port's colours.
    const uint32_t s = (monochrome ? (set ? fore : back) : colour) & kRGB;
    switch (mode) {
    case kBlend:
        // The op colour is the source's weight: a = 200, b = 100 and weight 127 give 100 + (12700
        // + 127) / 255 = 150.
        return PerChannel(s, d, [&](int a, int b, int shift) { return b + ((a - b) * OpChannel(port, shift) + 127) / 255; });
    case kAddPin:
        // The sum stops at the op colour: 200 + 100 with a limit of 180 gives 180.
        return PerChannel(s, d, [&](int a, int b, int shift) { return std::min(a + b, OpChannel(port, shift)); });
    // The sum wraps instead: 200 + 100 gives 44.
    case kAddOver: return PerChannel(s, d, [](int a, int b, int) { return (a + b) & 0xFF; });
    case kSubPin:
        return PerChannel(s, d, [&](int a, int b, int shift) { return std::max(b - a, OpChannel(port, shift)); });
    case kTransparent:
        if (monochrome) return set ? fore : d;
        return s == back ? d : s;
    case kAddMax: return PerChannel(s, d, [](int a, int b, int) { return std::max(a, b); });
    case kSubOver: return PerChannel(s, d, [](int a, int b, int) { return (b - a) & 0xFF; });
    case kAdMin: return PerChannel(s, d, [](int a, int b, int) { return std::min(a, b); });
    // Destination pixels of any other colour stay as they are.
    case kHilite: {
        // Where the source is set, the background and highlight colours trade places.
        const bool on = monochrome ? set : s != back;
        const uint32_t hilite = PictPort::Pack(port.hiliteColor);
        if (!on) return d;
        if (d == back) return hilite;
        if (d == hilite) return back;
        return d;
    }
    default: return monochrome ? (set ? fore : back) : s;  // an unknown mode copies
    }
}

uint32_t BlendPixel(uint32_t d, uint32_t c, uint32_t coverage)
{
    // Full and zero coverage return an input exactly; values above 255 count as full.
    if (coverage >= 255) return c & kRGB;
    if (coverage == 0) return d & kRGB;
    return PerChannel(c, d, [&](int a, int b, int) { return b + ((a - b) * int(coverage) + 127) / 255; });
}
