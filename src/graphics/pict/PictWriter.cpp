/*
 * Builds the picture front to back in one vector: size word, frame, header, clip, the pixel
 * operation's fixed fields, the packed rows and the end opcode. Each row is flattened over white,
 * split into colour planes and then packed. The Put helpers append big-endian, so the order of the
 * calls is the byte layout, and only the size word is patched afterwards.
 */
#include "graphics/pict/PictWriter.h"

#include "graphics/pict/PackBits.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

void PutRect(std::vector<uint8_t>& out, int top, int left, int bottom, int right)
{
    Put16(out, uint32_t(top));
    Put16(out, uint32_t(left));
    Put16(out, uint32_t(bottom));
    Put16(out, uint32_t(right));
}

// A straight 0xAARRGGBB pixel over white.
uint32_t OverWhite(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255) return p & 0x00FFFFFFu;
    // The 127 rounds to nearest: black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127, and
    // alpha 0 gives 255, plain white.
    auto mix = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return mix(p >> 16 & 0xFF) << 16 | mix(p >> 8 & 0xFF) << 8 | mix(p & 0xFF);
}

} // namespace

bool EncodePictData(const platform::quartz::Image& image, int32_t hRes, int32_t vRes, std::vector<uint8_t>* out)
{
    const int w = image.Width(), h = image.Height();
    if (w < 1 || h < 1 || 4 * w > 0x3FFF) return false;  // row bytes have 14 bits
    std::vector<uint8_t>& o = *out;
    o.clear();
    Put16(o, 0);  // size, filled in below
    PutRect(o, 0, 0, h, w);
    Put16(o, 0x0011);
    Put16(o, 0x02FF);
    // The extended version-2 header: resolutions as 16.16 numbers.
    Put16(o, 0x0C00);
    Put16(o, 0xFFFE);
    Put16(o, 0);
    Put32(o, uint32_t(hRes) << 16);
    Put32(o, uint32_t(vRes) << 16);
    PutRect(o, 0, 0, h, w);
    Put32(o, 0);
    Put16(o, 0x001E);  // DefHilite
    Put16(o, 0x0001);  // the clip: the frame
    Put16(o, 10);
    PutRect(o, 0, 0, h, w);

    Put16(o, 0x009A);  // DirectBitsRect
    Put32(o, 0x000000FF);
    const uint32_t rowBytes = uint32_t(w) * 4;
    // The high bit marks a pixel map rather than a bitmap: 100 pixels make 400 row bytes, written
    // as 0x8190.
    Put16(o, 0x8000 | rowBytes);
    PutRect(o, 0, 0, h, w);
    Put16(o, 0);       // pmVersion
    Put16(o, 4);       // packType: planes, PackBits
    Put32(o, 0);       // packSize
    Put32(o, uint32_t(hRes) << 16);
    Put32(o, uint32_t(vRes) << 16);
    Put16(o, 16);      // pixelType: RGBDirect
    Put16(o, 32);      // pixelSize
    Put16(o, 3);       // cmpCount
    Put16(o, 8);       // cmpSize
    Put32(o, 0);       // planeBytes
    Put32(o, 0);       // pmTable
    Put32(o, 0);       // pmReserved
    PutRect(o, 0, 0, h, w);  // source
    PutRect(o, 0, 0, h, w);  // destination
    Put16(o, 0);       // srcCopy

    std::vector<uint8_t> planes(size_t(w) * 3), packed;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = OverWhite(image.PixelAt(x, y));
            planes[size_t(x)] = uint8_t(p >> 16);
            planes[size_t(w) + x] = uint8_t(p >> 8);
            planes[2 * size_t(w) + x] = uint8_t(p);
        }
        if (rowBytes < 8) {
            o.insert(o.end(), planes.begin(), planes.end());
            continue;
        }
        packed.clear();
        PackBits(planes.data(), planes.size(), packed);
        // The reader picks the width of the count by the same test on rowBytes: 62 pixels (248)
        // take a byte, 63 (252) a word.
        if (rowBytes > 250)
            Put16(o, uint32_t(packed.size()));
        else
            o.push_back(uint8_t(packed.size()));
        o.insert(o.end(), packed.begin(), packed.end());
    }
    // Version-2 opcodes start on even offsets, so an odd end of the pixel data is padded first.
    if (o.size() & 1) o.push_back(0);
    Put16(o, 0x00FF);
    // Only the low 16 bits fit: a picture of 0x12345 bytes stores 0x2345.
    o[0] = uint8_t(o.size() >> 8);
    o[1] = uint8_t(o.size());
    return true;
}
