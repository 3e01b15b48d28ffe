// Windows BMP, our own reader and writer. The 14-byte file header, then a
// 12-byte core header (16-bit sides) or an information header of 40 bytes
// or more (32-bit sides); all little-endian. Rows bottom-up, top-down for a
// negative height, each padded to 4 bytes. Read: 1, 4 and 8 bits through
// the colour table, 16 (5-5-5 or bit fields), 24, and 32 bits (bit fields,
// with alpha when a mask names it); no compression but bit fields.
#include <algorithm>
#include <cstring>

#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

namespace {

// Built byte by byte, so the result depends neither on the host's byte order nor on alignment.
// Neither reader checks bounds; the caller must have done so.
uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// One channel from a bit-field mask, widened to 8 bits.
uint32_t Field(uint32_t value, uint32_t mask)
{
    // A missing channel reads as 0. The test also has to precede the bit counts, which are
    // undefined for zero.
    if (!mask) return 0;
    // For the mask 0x7C00 the shift is 10 and the width 32 - 17 - 10 = 5.
    int shift = __builtin_ctz(mask), width = 32 - __builtin_clz(mask) - shift;
    // A 32-bit mask is handled apart because shifting by 32 is undefined.
    uint32_t v = (value & mask) >> shift, max = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    // Scales so that the largest value gives 255: with 5 bits, 31 becomes 255 and 16 becomes 131.
    // The product needs 64 bits when the mask is wide.
    return uint32_t(uint64_t(v) * 255 / max);
}

void Put16(std::vector<uint8_t>& o, uint32_t v)
{
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& o, uint32_t v)
{
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}

} // namespace

DecodedImage DecodeBMP(const uint8_t* bytes, size_t size)
{
    // These 26 bytes cover the fixed reads up to the header size, and keep size - 14 below from
    // wrapping.
    if (size < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    uint32_t dataOffset = U32(bytes + 10), headerSize = U32(bytes + 14);
    if (headerSize != 12 && (headerSize < 40 || headerSize > size - 14)) return {};
    const uint8_t* h = bytes + 14;
    int64_t width, height;
    uint32_t bits, compression = 0, colours = 0;
    uint32_t rMask = 0x7C00, gMask = 0x3E0, bMask = 0x1F, aMask = 0;
    // Bytes per colour table entry: four after an information header, three after a core header.
    size_t tableEntry = 4;
    if (headerSize == 12) {
        width = U16(h + 4);
        height = int16_t(U16(h + 6));
        bits = U16(h + 10);
        tableEntry = 3;
    } else {
        width = int32_t(U32(h + 4));
        height = int32_t(U32(h + 8));
        bits = U16(h + 14);
        compression = U32(h + 16);
        colours = U32(h + 32);
        if (compression == 3 || compression == 6) {
            // Bit fields: in the header from version 2 on, else after it.
            const uint8_t* masks = headerSize >= 52 ? h + 40 : h + headerSize;
            // Compression 6 brings a fourth mask, for alpha, so 16 bytes must be present instead
            // of 12.
            if (size_t(masks - bytes) + (compression == 6 ? 16 : 12) > size) return {};
            rMask = U32(masks), gMask = U32(masks + 4), bMask = U32(masks + 8);
            aMask = (compression == 6 || headerSize >= 56) ? U32(masks + 12) : 0;
        } else if (compression != 0) {
            return {};
        } else if (bits == 32) {
            // Plain 32-bit pixels use 8 bits a channel and ignore the top byte, so they come out
            // opaque. Plain 16-bit pixels keep the 5-5-5 masks set at the start.
            rMask = 0xFF0000, gMask = 0xFF00, bMask = 0xFF, aMask = 0;
        }
    }
    bool topDown = height < 0;
    // The height is held in 64 bits, so even the lowest 32-bit value can be negated; the size
    // check after it then refuses such a height.
    if (topDown) height = -height;
    if (width < 1 || !ImageSizeAllowed(width, height)) return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
    // The colour table follows the header (and the masks of version 1).
    std::vector<uint32_t> table;
    if (bits <= 8) {
        // A colour count of 0 stands for the full table, 2 to the power of bits. The cap of 256
        // bounds the loop whatever the file claims.
        size_t count = colours ? std::min<size_t>(colours, 256) : size_t(1) << bits;
        size_t at = 14 + headerSize + ((compression == 3 && headerSize == 40) ? 12 : 0);
        for (size_t i = 0; i < count; ++i, at += tableEntry) {
            // A table cut short by the end of the data keeps the entries read so far; pixels that
            // point past them become black.
            if (at + 3 > size) break;
            table.push_back(uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 1]) << 8 | bytes[at]);
        }
        if (table.empty()) return {};
    }
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits need 15 bytes and take 16.
    size_t rowBytes = ((size_t(width) * bits + 31) / 32) * 4;
    // The offset is tested first so that the subtraction cannot wrap. Once this passes, every row
    // lies inside the data, and the pixel loop needs no checks of its own.
    if (dataOffset > size || rowBytes * size_t(height) > size - dataOffset) return {};
    std::vector<uint32_t> pixels(size_t(width) * height);
    bool alpha = false;
    for (int64_t y = 0; y < height; ++y) {
        // The output is top-down in both cases, so a bottom-up file is read from its last stored
        // row.
        const uint8_t* row = bytes + dataOffset + rowBytes * size_t(topDown ? y : height - 1 - y);
        uint32_t* out = pixels.data() + size_t(y) * width;
        for (int64_t x = 0; x < width; ++x) {
            uint32_t p = 0xFF000000u;
            switch (bits) {
            case 1: case 4: case 8: {
                uint32_t perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. With 4 bits, x = 2 takes the upper
                // half of byte 1 and x = 3 the lower half.
                uint32_t index = row[x / perByte] >> ((perByte - 1 - x % perByte) * bits) & ((1u << bits) - 1);
                p |= index < table.size() ? table[index] : 0;
                break;
            }
            case 16: {
                uint32_t v = U16(row + 2 * x);
                p = (aMask ? Field(v, aMask) << 24 : 0xFF000000u) | Field(v, rMask) << 16 | Field(v, gMask) << 8 |
                    Field(v, bMask);
                break;
            }
            case 24: p |= uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x]; break;
            case 32: {
                uint32_t v = U32(row + 4 * x);
                p = (aMask ? Field(v, aMask) << 24 : 0xFF000000u) | Field(v, rMask) << 16 | Field(v, gMask) << 8 |
                    Field(v, bMask);
                break;
            }
            }
            // One pixel that is not fully opaque is enough; a file with an alpha mask but no such
            // pixel is passed on as having no alpha.
            alpha = alpha || (p >> 24) != 255;
            out[x] = p;
        }
    }
    DecodedImage result;
    result.image = ImageFromStraightPixels(pixels.data(), int(width), int(height), alpha);
    result.bitsPerPixel = int(bits);
    return result;
}

bool EncodeBMP(const Image& image, std::vector<uint8_t>* out)
{
    // 24 bits, bottom-up; transparency lies over white.
    const uint32_t w = uint32_t(image.Width()), h = uint32_t(image.Height());
    const size_t rowBytes = ((size_t(w) * 24 + 31) / 32) * 4;
    const size_t dataSize = rowBytes * h;
    // 54 is the two headers, 14 + 40 bytes. The limit keeps the file size written below within a
    // signed 32-bit number.
    if (dataSize > 0x7FFFFFFF - 54) return false;
    std::vector<uint32_t> pixels = StraightPixels(image);
    std::vector<uint8_t>& o = *out;
    o.clear();
    o.push_back('B');
    o.push_back('M');
    Put32(o, uint32_t(54 + dataSize));
    Put32(o, 0);
    Put32(o, 54);
    Put32(o, 40);
    Put32(o, w);
    // A positive height marks the rows as bottom-up, which the row order in the loop below must
    // match.
    Put32(o, h);
    Put16(o, 1);
    Put16(o, 24);
    Put32(o, 0);
    Put32(o, uint32_t(dataSize));
    Put32(o, 2835);  // 72 dpi in pixels per metre
    Put32(o, 2835);
    Put32(o, 0);
    Put32(o, 0);
    // Filling with zeros also sets the padding at the end of each row, which the loop does not
    // touch.
    o.resize(54 + dataSize, 0);
    for (uint32_t y = 0; y < h; ++y) {
        uint8_t* row = o.data() + 54 + rowBytes * (h - 1 - y);
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t p = pixels[size_t(y) * w + x], a = p >> 24;
            // Blends with white and rounds to nearest: black at alpha 128 gives (0 + 255 * 127 +
            // 127) / 255 = 127. The colours must be straight, not premultiplied, or alpha would be
            // applied twice.
            auto mix = [a](uint32_t c) { return uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
            row[3 * x] = mix(p & 0xFF);
            row[3 * x + 1] = mix(p >> 8 & 0xFF);
            row[3 * x + 2] = mix(p >> 16 & 0xFF);
        }
    }
    return true;
}

} // namespace platform::quartz::codecs
