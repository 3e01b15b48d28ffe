/*
 * Collects icon images by type code, from resources or from an icon family's bytes, and decodes
 * them to 32-bit pixels with alpha in the top byte. One table, kIconTypes, drives this: it tells
 * ReadIconFamily which members to keep, DecodeIcon how to unpack them and DecodeIconSuite which to
 * prefer. Pixels are first made opaque, and ApplyMask then replaces their alpha. DecodeColourIcon
 * stands apart and reads a self-contained record with its own mask and colour table. Input lengths
 * are checked before the bytes are read, and malformed data ends in false or null.
 */
#include "platform/carbon/Icons.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/quartz/ImageSource.h"

namespace platform::carbon {

namespace {

// Packs four characters with the first in the highest byte, matching the big-endian codes in icon
// files: "ics#" becomes 0x69637323. The uint8_t casts keep a negative char from spreading its sign
// over the other bytes.
constexpr OSType Code(const char (&s)[5])
{
    return OSType(uint8_t(s[0])) << 24 | OSType(uint8_t(s[1])) << 16 | OSType(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

// How an icon type stores its image.
enum class Storage { Bits1, Bits4, Bits8, Packed24, Png, Mask8 };

// One row per known type code. A type without a row is dropped by ReadIconFamily and refused by
// DecodeIcon.
struct IconType {
    OSType type;
    int32_t side;
    Storage storage;
    int rank;        // among the types of one side, higher draws better
    OSType maskType; // where its mask lives: the 8-bit mask or the '#' member; 0 for none
};

// Row order matters among equals: icp5 and ic11 share side and rank, and the stable sort in
// DecodeIconSuite tries the earlier row first. A Bits1 type names itself as its mask, since its
// data holds both image and mask.
const IconType kIconTypes[] = {
    {Code("ics#"), 16, Storage::Bits1, 1, Code("ics#")},
    {Code("ics4"), 16, Storage::Bits4, 2, Code("ics#")},
    {Code("ics8"), 16, Storage::Bits8, 3, Code("ics#")},
    {Code("is32"), 16, Storage::Packed24, 4, Code("s8mk")},
    {Code("icp4"), 16, Storage::Png, 5, 0},
    {Code("ICN#"), 32, Storage::Bits1, 1, Code("ICN#")},
    {Code("icl4"), 32, Storage::Bits4, 2, Code("ICN#")},
    {Code("icl8"), 32, Storage::Bits8, 3, Code("ICN#")},
    {Code("il32"), 32, Storage::Packed24, 4, Code("l8mk")},
    {Code("icp5"), 32, Storage::Png, 5, 0},
    {Code("ic11"), 32, Storage::Png, 5, 0},
    {Code("ich#"), 48, Storage::Bits1, 1, Code("ich#")},
    {Code("ich4"), 48, Storage::Bits4, 2, Code("ich#")},
    {Code("ich8"), 48, Storage::Bits8, 3, Code("ich#")},
    {Code("ih32"), 48, Storage::Packed24, 4, Code("h8mk")},
    {Code("icp6"), 64, Storage::Png, 5, 0},
    {Code("ic12"), 64, Storage::Png, 5, 0},
    {Code("it32"), 128, Storage::Packed24, 4, Code("t8mk")},
    {Code("ic07"), 128, Storage::Png, 5, 0},
    {Code("ic08"), 256, Storage::Png, 5, 0},
    {Code("ic13"), 256, Storage::Png, 5, 0},
    {Code("ic09"), 512, Storage::Png, 5, 0},
    {Code("ic14"), 512, Storage::Png, 5, 0},
    {Code("ic10"), 1024, Storage::Png, 5, 0},
    {Code("s8mk"), 16, Storage::Mask8, 0, 0},
    {Code("l8mk"), 32, Storage::Mask8, 0, 0},
    {Code("h8mk"), 48, Storage::Mask8, 0, 0},
    {Code("t8mk"), 128, Storage::Mask8, 0, 0},
};

const IconType* TypeInfo(OSType type)
{
    for (const IconType& t : kIconTypes)
        if (t.type == type) return &t;
    return nullptr;
}

// Rounds up to whole bytes: 17 pixels of 1 bit take (17 + 7) / 8 = 3 bytes.
size_t BitRowBytes(int32_t side, int bits) { return (size_t(side) * size_t(bits) + 7) / 8; }

// A 1-bit plane: set bits at the start of the bytes.
bool Bit(const uint8_t* plane, size_t rowBytes, int32_t x, int32_t y)
{
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row, shifted right by 5.
    return (plane[size_t(y) * rowBytes + size_t(x >> 3)] >> (7 - (x & 7))) & 1;
}

// The run-length packing of the 24-bit types: each channel's plane in turn;
// a control byte below 0x80 copies that many plus one bytes, else repeats
// the next byte control − 0x80 + 3 times.
bool UnpackPlanes(const uint8_t* data, size_t size, size_t planeSize, std::vector<uint8_t>& planes)
{
    planes.assign(planeSize * 3, 0);
    size_t at = 0, out = 0;
    // The output size decides the end, so input left over after the third plane is ignored. A run
    // may cross from one plane into the next, as they lie back to back.
    while (out < planes.size()) {
        if (at >= size) return false;
        uint8_t control = data[at++];
        if (control < 0x80) {
            size_t n = size_t(control) + 1;
            // Comparing with what is left, rather than adding to the position, cannot overflow. A
            // run too long for the input or the output fails the whole icon instead of being cut
            // short.
            if (n > size - at || n > planes.size() - out) return false;
            std::memcpy(planes.data() + out, data + at, n);
            at += n;
            out += n;
        } else {
            // 0x80 gives 3 copies and 0xFF gives 130; 0x82 followed by a byte writes that byte 5
            // times.
            size_t n = size_t(control) - 0x80 + 3;
            if (at >= size || n > planes.size() - out) return false;
            std::memset(planes.data() + out, data[at++], n);
            out += n;
        }
    }
    return true;
}

bool DecodePng(const std::vector<uint8_t>& data, IconImage& out)
{
    // Icon members of PNG storage can carry other image formats, so the data's own signature is
    // checked before decoding.
    if (quartz::ImageSource::TypeOfData(data.data(), data.size()) != "public.png") return false;
    quartz::DecodedImage decoded = quartz::ImageSource::Decode(data.data(), data.size());
    if (!decoded) return false;
    const quartz::Image& image = *decoded.image;
    // The size comes from the image itself, not from the side in the type table, so the two can
    // differ.
    out.width = image.Width();
    out.height = image.Height();
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = image.PixelAt(x, y);
    return true;
}

// The alpha of each pixel from a mask type's bytes; false when they do not fit.
bool ApplyMask(OSType maskType, const std::vector<uint8_t>& mask, IconImage& image)
{
    const IconType* info = TypeInfo(maskType);
    // Both dimensions must equal the mask's side, because the loops below index pixels and mask
    // with the same side.
    if (!info || info->side != image.width || info->side != image.height) return false;
    const int32_t side = info->side;
    if (info->storage == Storage::Mask8) {
        if (mask.size() < size_t(side) * size_t(side)) return false;
        // The alpha is replaced, not multiplied, so applying the same mask twice changes nothing
        // more.
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = (image.pixels[i] & 0x00FFFFFFu) | uint32_t(mask[i]) << 24;
        return true;
    }
    // A '#' member: the mask is its second half.
    const size_t rowBytes = BitRowBytes(side, 1), plane = rowBytes * size_t(side);
    // Both halves must be present: a 32-pixel '#' member has 4 bytes a row, 128 a plane, and so
    // needs 256.
    if (info->storage != Storage::Bits1 || mask.size() < 2 * plane) return false;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            uint32_t& p = image.pixels[size_t(y) * size_t(side) + size_t(x)];
            p = (p & 0x00FFFFFFu) | (Bit(mask.data() + plane, rowBytes, x, y) ? 0xFF000000u : 0);
        }
    return true;
}

} // namespace

void IconSuite::Add(OSType type, std::vector<uint8_t> data)
{
    // A type appears once in a suite. A repeated type replaces the earlier data and keeps its
    // place in the order.
    for (auto& icon : icons_)
        if (icon.first == type) {
            icon.second = std::move(data);
            return;
        }
    icons_.emplace_back(type, std::move(data));
}

const std::vector<uint8_t>* IconSuite::Find(OSType type) const
{
    // The pointer leads into the suite's own storage, so it must not outlive the suite or the
    // entry.
    for (const auto& icon : icons_)
        if (icon.first == type) return &icon.second;
    return nullptr;
}

std::unique_ptr<IconSuite> CloneIconSuite(const IconSuite* suite)
{
    if (!suite) return nullptr;
    // Running out of memory gives null like a null suite does, and the unfinished copy is freed on
    // the way out.
    try {
        auto copy = std::make_unique<IconSuite>();
        for (const auto& icon : suite->Icons()) copy->Add(icon.first, icon.second);
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<IconSuite> GetIconSuite(ResID id, uint32_t selector)
{
    // The selector's bits by type: large 1-, 4-, 8- and 32-bit and the 8-bit
    // mask, then the same five small.
    static const std::pair<uint32_t, OSType> kBits[] = {
        {0x0001, Code("ICN#")}, {0x0002, Code("icl4")}, {0x0004, Code("icl8")}, {0x0008, Code("il32")},
        {0x0010, Code("l8mk")}, {0x0100, Code("ics#")}, {0x0200, Code("ics4")}, {0x0400, Code("ics8")},
        {0x0800, Code("is32")}, {0x1000, Code("s8mk")},
    };
    auto suite = std::make_unique<IconSuite>();
    for (const auto& [bit, type] : kBits) {
        // Bits combine freely: 0x0101 asks for 'ICN#' and 'ics#'. Bits outside the table are
        // ignored, and a type with no resource is skipped without failing the rest.
        if (!(selector & bit)) continue;
        Handle h = GetResource(type, id);
        if (!h) continue;
        if (*h) {
            // The bytes are copied before ReleaseResource, since the suite must not depend on the
            // handle afterwards.
            const auto* bytes = reinterpret_cast<const uint8_t*>(*h);
            suite->Add(type, std::vector<uint8_t>(bytes, bytes + GetHandleSize(h)));
        }
        ReleaseResource(h);
    }
    // Finding nothing gives null, unlike ReadIconFamily, which can return an empty suite.
    if (suite->Count() == 0) return nullptr;
    return suite;
}

std::unique_ptr<IconSuite> ReadIconFamily(const uint8_t* data, size_t size)
{
    // Reads big-endian and checks no bounds itself; each use follows a check that the bytes are
    // there.
    auto u32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    if (!data || size < 8 || u32(0) != Code("icns")) return nullptr;
    const size_t total = u32(4);
    // The total counts its own 8-byte header. Bytes beyond it are ignored, but a total larger than
    // the data is refused.
    if (total < 8 || total > size) return nullptr;
    auto suite = std::make_unique<IconSuite>();
    size_t at = 8;
    while (at < total) {
        if (total - at < 8) return nullptr;
        const OSType type = u32(at);
        const size_t length = u32(at + 4);
        // A member's length counts its own 8 bytes, so an 'ICN#' with 256 bytes of data says 264.
        // A length below 8 would give a backwards range, and 0 would keep the loop from advancing.
        if (length < 8 || length > total - at) return nullptr;
        // An unknown type is stepped over, and a repeated one overwrites the earlier through Add.
        if (TypeInfo(type)) suite->Add(type, std::vector<uint8_t>(data + at + 8, data + at + length));
        at += length;
    }
    return suite;
}

int32_t IconTypeSide(OSType type)
{
    const IconType* info = TypeInfo(type);
    // Masks have a side too, but answer 0 like unknown types, because they cannot be drawn alone.
    return info && info->storage != Storage::Mask8 ? info->side : 0;
}

// On false, out may already hold a size and some pixels, so use it only after true. A null mask
// leaves the image opaque, except for the 1-bit types, which carry their own, and PNG, which
// ignores the argument.
bool DecodeIcon(OSType type, const std::vector<uint8_t>& data, const std::vector<uint8_t>* mask, IconImage& out)
{
    const IconType* info = TypeInfo(type);
    if (!info || info->storage == Storage::Mask8) return false;
    if (info->storage == Storage::Png) return DecodePng(data, out);
    const int32_t side = info->side;
    const size_t count = size_t(side) * size_t(side);
    out.width = out.height = side;
    out.pixels.assign(count, 0xFF000000u);
    switch (info->storage) {
    case Storage::Bits1: {
        // The image's bits and then its own mask.
        const size_t rowBytes = BitRowBytes(side, 1);
        if (data.size() < 2 * rowBytes * size_t(side)) return false;
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x)
                out.pixels[size_t(y) * size_t(side) + size_t(x)] =
                    Bit(data.data(), rowBytes, x, y) ? 0xFF000000u : 0xFFFFFFFFu;
        // Without a separate mask the data is its own: ApplyMask reads the second half, whose
        // presence was just checked.
        return ApplyMask(type, mask ? *mask : data, out);
    }
    case Storage::Bits4:
    case Storage::Bits8: {
        const int bits = info->storage == Storage::Bits4 ? 4 : 8;
        const size_t rowBytes = BitRowBytes(side, bits);
        if (data.size() < rowBytes * size_t(side)) return false;
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                // With 4 bits, two pixels share a byte and the left one is the high half: x = 5
                // reads byte 2 and takes its low half.
                const uint8_t byte = data[size_t(y) * rowBytes + size_t(x) * size_t(bits) / 8];
                const uint32_t colour =
                    bits == 8 ? SystemPalette8(byte) : SystemPalette4((x & 1) ? byte & 0x0F : byte >> 4);
                out.pixels[size_t(y) * size_t(side) + size_t(x)] = 0xFF000000u | colour;
            }
        break;
    }
    case Storage::Packed24: {
        // 'it32' starts with four bytes of zero; a member exactly four bytes
        // a pixel holds its pixels unpacked (alpha byte first).
        size_t skip = type == Code("it32") ? 4 : 0;
        // Keeps the subtractions below from wrapping round when an 'it32' is shorter than its
        // prefix.
        if (data.size() < skip) return false;
        // Only the length tells the two forms apart: a 16-pixel icon of exactly 1024 bytes is read
        // as unpacked. The stored alpha byte is skipped, as transparency comes from the mask.
        if (data.size() - skip == count * 4) {
            for (size_t i = 0; i < count; ++i) {
                const uint8_t* p = data.data() + skip + 4 * i;
                out.pixels[i] = 0xFF000000u | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            }
            break;
        }
        std::vector<uint8_t> planes;
        if (!UnpackPlanes(data.data() + skip, data.size() - skip, count, planes)) return false;
        // Each plane is count bytes long: for a 16-pixel icon, pixel i takes red at i, green at
        // 256 + i and blue at 512 + i.
        for (size_t i = 0; i < count; ++i)
            out.pixels[i] =
                0xFF000000u | uint32_t(planes[i]) << 16 | uint32_t(planes[count + i]) << 8 | planes[2 * count + i];
        break;
    }
    default: return false;
    }
    // The mask must be in the layout of info->maskType. A mask of another type has to go through
    // ApplyMask directly, as DecodeIconSuite does.
    if (mask) return ApplyMask(info->maskType, *mask, out);
    return true;
}

bool DecodeIconSuite(const IconSuite& suite, int32_t side, IconImage& out)
{
    // The candidates the suite holds, best first: the wanted side, then the
    // nearest larger, then the nearest smaller; the deepest of a side first.
    std::vector<const IconType*> candidates;
    for (const IconType& t : kIconTypes)
        if (t.storage != Storage::Mask8 && suite.Find(t.type)) candidates.push_back(&t);
    // The added 1 << 20 puts smaller sides behind larger ones. For a wanted side of 48, 64 scores
    // 16, 128 scores 80 and 32 scores 1048592, so 128 is still tried before 32.
    auto distance = [side](const IconType* t) {
        return t->side >= side ? int64_t(t->side - side) : int64_t(1) << 20 | int64_t(side - t->side);
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](const IconType* a, const IconType* b) {
        if (distance(a) != distance(b)) return distance(a) < distance(b);
        return a->rank > b->rank;
    });
    for (const IconType* t : candidates) {
        const std::vector<uint8_t>* mask = t->maskType ? suite.Find(t->maskType) : nullptr;
        // A 32-bit icon without its 8-bit mask takes the mask of the side's '#' member.
        OSType maskType = t->maskType;
        // The table has no 1-bit type of side 128, so an 'it32' without its 't8mk' stays opaque.
        if (!mask && t->storage == Storage::Packed24) {
            for (const IconType& m : kIconTypes)
                if (m.side == t->side && m.storage == Storage::Bits1 && suite.Find(m.type)) {
                    mask = suite.Find(m.type);
                    maskType = m.type;
                }
        }
        IconImage image;
        // Decoded without a mask because the fallback may have a different type from the one
        // DecodeIcon would assume. A damaged member is passed over for the next best.
        if (!DecodeIcon(t->type, *suite.Find(t->type), nullptr, image)) continue;
        // A mask that does not fit rules the candidate out, rather than letting it draw as an
        // opaque square.
        if (mask && !ApplyMask(maskType, *mask, image)) continue;
        // The caller's image is touched only here, so a false return leaves it as it was.
        out = std::move(image);
        return true;
    }
    return false;
}

bool DecodeColourIcon(const uint8_t* data, size_t size, ColourIcon& out)
{
    // The record: a pixel map (50 bytes), the mask and the 1-bit bitmaps
    // (14 bytes each), a handle (4); then the mask's and the bitmap's bits,
    // the colour table, and the pixel map's pixels.
    constexpr size_t kHeader = 82;
    // The fixed offsets read below all lie within these 82 bytes, so this one check covers them.
    // The rectangle in out is filled before the later checks and may be set even when the result
    // is false.
    if (!data || size < kHeader) return false;
    size_t at = 0;
    auto u16 = [&](size_t p) { return uint16_t(data[p] << 8 | data[p + 1]); };
    auto s16 = [&](size_t p) { return int16_t(u16(p)); };
    // The top two bits of a row-bytes word are not part of the length and are masked off, here and
    // for both bitmaps.
    const size_t pmRowBytes = u16(4) & 0x3FFF;
    out.top = s16(6);
    out.left = s16(8);
    out.bottom = s16(10);
    out.right = s16(12);
    const int16_t pixelSize = s16(32);
    const size_t maskRowBytes = u16(54) & 0x3FFF;
    const int32_t maskHeight = s16(60) - s16(56);
    const size_t bitsRowBytes = u16(68) & 0x3FFF;
    const int32_t bitsHeight = s16(74) - s16(70);
    // Widened to 32 bits first: a left of -32768 and a right of 32767 give 65535, which a 16-bit
    // result could not hold.
    const int32_t width = int32_t(out.right) - out.left, height = int32_t(out.bottom) - out.top;
    if (width < 1 || height < 1 || !quartz::ImageSizeAllowed(width, height)) return false;
    // These depths divide a byte evenly, which the pixel loop relies on, and keep an index below
    // 256.
    if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8) return false;
    if (pmRowBytes < BitRowBytes(width, pixelSize) || maskHeight < 0 || bitsHeight < 0) return false;
    // Zero row bytes mean there is no mask, and every pixel is then opaque. Otherwise the mask
    // must cover the full width and height, as the pixel loop looks up each position.
    if (maskRowBytes && (maskRowBytes < BitRowBytes(width, 1) || maskHeight < height)) return false;
    at = kHeader;
    const size_t maskBytes = maskRowBytes * size_t(maskHeight), bitsBytes = bitsRowBytes * size_t(bitsHeight);
    if (maskBytes > size - at) return false;
    const uint8_t* mask = data + at;
    at += maskBytes;
    if (bitsBytes > size - at) return false;
    // The 1-bit image is stepped over; only its length matters for finding the colour table.
    at += bitsBytes;
    // The colour table: seed, flags, count − 1, then value and RGB per entry.
    if (size - at < 8) return false;
    const uint16_t flags = u16(at + 4);
    // The stored number is one less than the count, so -1 means an empty table.
    const int32_t entries = int32_t(s16(at + 6)) + 1;
    at += 8;
    if (entries < 0 || entries > 256 || size_t(entries) * 8 > size - at) return false;
    // Zeroed so that a pixel whose index has no entry comes out black.
    uint32_t colours[256] = {};
    for (int32_t i = 0; i < entries; ++i) {
        const size_t e = at + size_t(i) * 8;
        // With the top flag set, an entry's position is its index. Otherwise the entry names its
        // own index, cut to a byte to stay inside the array.
        const uint32_t index = (flags & 0x8000) ? uint32_t(i) : u16(e) & 0xFF;
        // Components are 16 bits wide, and only the high byte of each is kept.
        colours[index] = uint32_t(data[e + 2]) << 16 | uint32_t(data[e + 4]) << 8 | data[e + 6];
    }
    at += size_t(entries) * 8;
    if (pmRowBytes * size_t(height) > size - at) return false;
    const uint8_t* pixels = data + at;
    out.image.width = width;
    out.image.height = height;
    out.image.pixels.resize(size_t(width) * size_t(height));
    const int perByte = 8 / pixelSize;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t byte = pixels[size_t(y) * pmRowBytes + size_t(x / perByte)];
            // The leftmost pixel sits in the highest bits. At 2 bits a pixel, x = 5 is the second
            // of four in byte 1, so the byte is shifted right by 4 and masked with 3.
            const uint32_t index = byte >> ((perByte - 1 - x % perByte) * pixelSize) & ((1u << pixelSize) - 1);
            const bool opaque = !maskRowBytes || Bit(mask, maskRowBytes, x, y);
            // A masked-out pixel keeps its colour and only gets alpha 0.
            out.image.pixels[size_t(y) * size_t(width) + size_t(x)] = (opaque ? 0xFF000000u : 0) | colours[index];
        }
    return true;
}

uint32_t SystemPalette4(uint32_t index)
{
    static const uint32_t kColours[16] = {
        0xFFFFFF, 0xFCF305, 0xFF6402, 0xDD0806, 0xF20884, 0x4600A5, 0x0000D4, 0x02ABEA,
        0x1FB714, 0x006411, 0x562C05, 0x90713A, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
    };
    // Wraps the index to 0–15 and returns the colour without alpha, which DecodeIcon adds.
    return kColours[index & 15];
}

uint32_t SystemPalette8(uint32_t index)
{
    index &= 255;
    // 0–214: the 6 × 6 × 6 cube from white, red slowest, without black.
    if (index < 215) {
        // Each digit counts down from 5 in steps of 0x33: index 0 is FFFFFF, 35 is FF0000, 36 is
        // CCFFFF and 214 is 000033. Index 215 would be black, which sits at 255 instead.
        const uint32_t r = 5 - index / 36, g = 5 - index / 6 % 6, b = 5 - index % 6;
        return (r * 0x33) << 16 | (g * 0x33) << 8 | b * 0x33;
    }
    if (index == 255) return 0;
    // Then ramps of ten steps, skipping the cube's levels: red, green, blue, grey.
    static const uint8_t kRamp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    // Indexes 215 to 254 make four ramps of ten: 230 is step 5 of ramp 1, giving 007700, and 254
    // is the last grey, 111111.
    const uint32_t ramp = (index - 215) / 10, level = kRamp[(index - 215) % 10];
    switch (ramp) {
    case 0: return level << 16;
    case 1: return level << 8;
    case 2: return level;
    default: return level << 16 | level << 8 | level;
    }
}

} // namespace platform::carbon
