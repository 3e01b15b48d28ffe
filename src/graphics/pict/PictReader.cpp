/*
 * Walks the opcodes of a QuickDraw picture and turns them into calls on a PictCapture. Bytes is
 * the bounded cursor the readers share; Player runs the loop, where an opcode either changes the
 * port state or decodes a shape, text or image and hands it to the capture along with that state.
 * Operands must be consumed to their exact length even when their values go unused, because the
 * next opcode is read where they end. Bad data marks the cursor failed, which ends the loop.
 * ReadPictInfo parses just the head of the data, without a Player.
 */
#include "graphics/pict/PictReader.h"

#include <algorithm>
#include <cstring>

#include "graphics/pict/PackBits.h"
#include "graphics/pict/PictRegions.h"
#include "platform/quartz/ImageSource.h"

namespace {

// Big-endian reads bounded by the data; once a read fails every later one
// fails too.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t at() const { return at_; }
    size_t left() const { return ok_ ? size_ - at_ : 0; }
    const uint8_t* here() const { return data_ + at_; }

    bool Skip(size_t n)
    {
        // at_ never passes size_, so the subtraction cannot wrap, while at_ + n could. The
        // assignment in the return both records the failure and yields false; at_ stays where it
        // was.
        if (!ok_ || n > size_ - at_) return ok_ = false;
        at_ += n;
        return true;
    }
    uint8_t U8()
    {
        if (!Need(1)) return 0;
        return data_[at_++];
    }
    uint16_t U16()
    {
        if (!Need(2)) return 0;
        uint16_t v = uint16_t(data_[at_] << 8 | data_[at_ + 1]);
        at_ += 2;
        return v;
    }
    int16_t S16() { return int16_t(U16()); }
    uint32_t U32()
    {
        // The high word is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated.
        uint32_t hi = U16();
        return hi << 16 | U16();
    }
    Rect ReadRect()
    {
        Rect r;
        r.top = S16();
        r.left = S16();
        r.bottom = S16();
        r.right = S16();
        return r;
    }
    PictPoint ReadPoint()
    {
        PictPoint p;
        p.v = S16();
        p.h = S16();
        return p;
    }
    RGBColor ReadRGB()
    {
        RGBColor c;
        c.red = U16();
        c.green = U16();
        c.blue = U16();
        return c;
    }
    void Align()
    {
        // Evenness is counted from the start of the data given to the constructor, so that must be
        // the start of the picture, not of a file header.
        if (at_ & 1) Skip(1);
    }
    void Fail() { ok_ = false; }

private:
    bool Need(size_t n)
    {
        if (!ok_ || n > size_ - at_) return ok_ = false;
        return true;
    }
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

// The classic eight QuickDraw colours of the old FgColor and BkColor opcodes.
RGBColor ClassicColour(uint32_t code)
{
    switch (code) {
    case 33: return {0, 0, 0};               // black
    case 30: return {0xFFFF, 0xFFFF, 0xFFFF};  // white
    case 205: return {0xDD6B, 0x08C2, 0x06A2};  // red
    case 341: return {0x0000, 0x8000, 0x11B0};  // green
    case 409: return {0x0000, 0x0000, 0xD400};  // blue
    case 273: return {0x0241, 0xAB54, 0xEAFF};  // cyan
    case 137: return {0xF2D7, 0x0856, 0x84EC};  // magenta
    case 69: return {0xFC00, 0xF37D, 0x052F};   // yellow
    }
    // Any other code gives black.
    return {0, 0, 0};
}

// The fields of a pixel map record after its row bytes.
struct PixMapHeader {
    uint16_t rowBytes = 0;  // flags masked off
    bool isPixMap = false;
    Rect bounds{0, 0, 0, 0};
    int16_t packType = 0;
    int16_t hRes = 72, vRes = 72;
    int16_t pixelSize = 1;
    int16_t cmpCount = 1;
    std::vector<uint32_t> colours;  // the colour table as 0x00RRGGBB, by index
};

bool ReadPixMapFields(Bytes& in, PixMapHeader& h)
{
    h.bounds = in.ReadRect();
    // A plain bitmap stores nothing but its bounds here, so the defaults stand: one bit a pixel at
    // 72 dpi.
    if (!h.isPixMap) return in.ok();
    in.U16();                 // pmVersion
    h.packType = in.S16();
    in.U32();                 // packSize
    // Resolutions are 16.16 fixed point and the shift keeps the integer part: 0x00480000 gives 72.
    h.hRes = int16_t(in.U32() >> 16);
    h.vRes = int16_t(in.U32() >> 16);
    in.U16();                 // pixelType
    h.pixelSize = in.S16();
    h.cmpCount = in.S16();
    in.U16();                 // cmpSize
    in.U32();                 // planeBytes
    in.U32();                 // pmTable
    in.U32();                 // pmReserved
    return in.ok();
}

bool ReadColourTable(Bytes& in, PixMapHeader& h)
{
    in.U32();  // ctSeed
    uint16_t flags = in.U16();
    // The table stores its entry count less one: 255 means 256 entries, and -1 means an empty
    // table.
    int32_t count = int32_t(in.S16()) + 1;
    if (!in.ok() || count < 0 || count > 256) return false;
    // The table is filled to 256 black entries whatever the count, so an index from a pixel of up
    // to 8 bits stays inside it even when the picture defines fewer colours.
    h.colours.assign(256, 0);
    for (int32_t i = 0; i < count; ++i) {
        uint16_t value = in.U16();
        RGBColor c = in.ReadRGB();
        // With the device flag the entries are in order; otherwise by value.
        uint32_t index = (flags & 0x8000) ? uint32_t(i) : value & 0xFF;
        h.colours[index] = PictPort::Pack(c);
    }
    return in.ok();
}

// One row of pixel data into exactly rowBytes bytes (planes for packType 4).
bool ReadRow(Bytes& in, const PixMapHeader& h, size_t rowLength, std::vector<uint8_t>& row)
{
    row.assign(rowLength, 0);
    // Rows of fewer than 8 bytes are stored unpacked whatever the pack type, and so are pack types
    // 1 and 2; they have no length in front.
    if (h.rowBytes < 8 || h.packType == 1 || h.packType == 2) {
        if (in.left() < rowLength) return false;
        std::memcpy(row.data(), in.here(), rowLength);
        return in.Skip(rowLength);
    }
    // The packed length is a word when the map's rowBytes is over 250, else one byte. The test
    // uses the header's rowBytes, not rowLength, which differs for 32-bit planes.
    size_t packed = h.rowBytes > 250 ? in.U16() : in.U8();
    if (!in.ok() || packed > in.left()) return false;
    // Runs of 16-bit pixels repeat whole two-byte pixels, so they unpack in units of 2.
    int unit = (h.pixelSize == 16 && h.packType != 1) ? 2 : 1;
    bool ok = UnpackBits(in.here(), packed, row, unit);
    in.Skip(packed);
    return ok && in.ok();
}

bool ReadPixels(Bytes& in, PixMapHeader& h, PictPixmap& pixmap)
{
    int32_t width = h.bounds.right - h.bounds.left, height = h.bounds.bottom - h.bounds.top;
    // The size is tested before it enters the size_t products and the allocation below.
    if (!platform::quartz::ImageSizeAllowed(width, height)) return false;
    int depth = h.isPixMap ? h.pixelSize : 1;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16 && depth != 32) return false;
    // The bytes a row's pixels need, and what is stored of a row.
    size_t needed = (size_t(width) * size_t(depth) + 7) / 8;
    size_t stored = h.rowBytes;
    // Here the row length follows from the width, not from rowBytes: 100 pixels with three
    // components unpack to 300 bytes, with four to 400.
    if (depth == 32 && h.packType == 4) needed = stored = size_t(width) * size_t(h.cmpCount == 4 ? 4 : 3);
    if (depth == 32 && h.packType == 2) needed = stored = size_t(width) * 3;
    // The pixel loop indexes row without further checks and relies on stored covering needed. A
    // 10-pixel row of 1-bit pixels needs (10 + 7) / 8 = 2 bytes.
    if (stored < needed || (h.packType != 4 && h.packType != 2 && stored > 0x3FFF)) return false;
    pixmap.bounds = h.bounds;
    pixmap.width = width;
    pixmap.height = height;
    pixmap.hRes = h.hRes;
    pixmap.vRes = h.vRes;
    pixmap.pixels.assign(size_t(width) * height, 0);
    std::vector<uint8_t> row;
    for (int32_t y = 0; y < height; ++y) {
        if (!ReadRow(in, h, stored, row)) return false;
        uint32_t* out = pixmap.pixels.data() + size_t(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t p = 0;
            switch (depth) {
            case 1:
                if (!h.isPixMap) {
                    // The leftmost pixel is the high bit, and a set bit is black: x = 10 reads bit
                    // 5 of byte 1.
                    p = (row[x >> 3] >> (7 - (x & 7)) & 1) ? 0x000000u : 0xFFFFFFu;
                    break;
                }
                // A 1-bit pixel map, unlike a bitmap, looks its bit up in the colour table.
                [[fallthrough]];
            case 2:
            case 4:
            case 8: {
                int perByte = 8 / depth;
                // Pixels are packed from the high bits down. At depth 4, x = 2 takes row[1]
                // shifted by 4, the high nibble, and x = 3 takes the low one.
                uint32_t index = row[size_t(x) / perByte] >> ((perByte - 1 - x % perByte) * depth) & ((1u << depth) - 1);
                p = h.colours.empty() ? (index ? 0 : 0xFFFFFF) : h.colours[index];
                break;
            }
            case 16: {
                uint32_t w = uint32_t(row[2 * size_t(x)]) << 8 | row[2 * size_t(x) + 1];
                // Repeating the top bits in the low ones spreads 5 bits over the full 8-bit range:
                // 31 gives 255 and 16 gives 132. The top bit of the word is ignored.
                auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
                p = widen(w >> 10 & 31) << 16 | widen(w >> 5 & 31) << 8 | widen(w & 31);
                break;
            }
            case 32:
                if (h.packType == 4) {
                    // A row holds its components one plane after another. With four, the first
                    // plane is passed over: at width 100 red starts at 100, green at 200 and blue
                    // at 300.
                    size_t plane = size_t(width), off = h.cmpCount == 4 ? plane : 0;
                    p = uint32_t(row[off + x]) << 16 | uint32_t(row[off + plane + x]) << 8 | row[off + 2 * plane + x];
                } else if (h.packType == 2) {
                    p = uint32_t(row[3 * size_t(x)]) << 16 | uint32_t(row[3 * size_t(x) + 1]) << 8 | row[3 * size_t(x) + 2];
                } else {
                    // Unpacked 32-bit pixels carry an unused byte first, then red, green and blue.
                    p = uint32_t(row[4 * size_t(x) + 1]) << 16 | uint32_t(row[4 * size_t(x) + 2]) << 8 | row[4 * size_t(x) + 3];
                }
                break;
            }
            out[x] = p;
        }
    }
    return true;
}

// Reads a region, or just passes over it when region is null. The target is written only once the
// whole region is known to be there.
bool ReadRegion(Bytes& in, PictRegion* region)
{
    uint16_t size = in.U16();
    // The size counts its own 2 bytes and the 8 of the bounds, so 10 is the smallest valid value
    // and leaves data empty, which means a plain rectangle.
    if (!in.ok() || size < 10) return false;
    Rect bounds = in.ReadRect();
    if (!in.ok() || in.left() < size_t(size - 10)) return false;
    if (region) {
        region->bounds = bounds;
        region->data.assign(in.here(), in.here() + (size - 10));
    }
    return in.Skip(size - 10);
}

bool ReadPolygon(Bytes& in, PictPolygon& polygon)
{
    uint16_t size = in.U16();
    if (!in.ok() || size < 10) return false;
    polygon.bounds = in.ReadRect();
    // The size word includes itself and the bounds: 22 gives (22 - 10) / 4 = 3 points.
    size_t count = (size - 10) / 4;
    polygon.points.clear();
    // The reservation is limited by the bytes left, so a large size word in short data does not
    // cause a large allocation.
    polygon.points.reserve(std::min<size_t>(count, in.left() / 4));
    for (size_t i = 0; i < count && in.ok(); ++i) polygon.points.push_back(in.ReadPoint());
    // A size that is not a whole number of points still has its odd bytes consumed, to keep the
    // next opcode in place.
    in.Skip((size - 10) % 4);
    return in.ok();
}

// A pixel pattern (BkPixPat, PnPixPat, FillPixPat): type 1 a pixel map
// tile, type 2 one RGB colour, type 0 the old 1-bit pattern alone.
bool ReadPixPat(Bytes& in, PictPattern& pattern)
{
    uint16_t type = in.U16();
    // The pattern is built in a local and moved out at the end, so a failed read leaves the
    // caller's pattern as it was.
    PictPattern read;
    // The eight bytes of the 1-bit pattern come first whatever the type.
    for (uint8_t& b : read.bits) b = in.U8();
    if (type == 2) {
        RGBColor c = in.ReadRGB();
        read.width = read.height = 1;
        // A plain colour becomes a tile of one pixel, so it takes the same form as a pixel map
        // tile.
        read.pixels.assign(1, PictPort::Pack(c));
    } else if (type == 1) {
        PixMapHeader h;
        h.rowBytes = in.U16() & 0x3FFF;
        h.isPixMap = true;
        if (!ReadPixMapFields(in, h) || !ReadColourTable(in, h)) return false;
        PictPixmap pixmap;
        if (!ReadPixels(in, h, pixmap)) return false;
        if (pixmap.width > 0 && pixmap.height > 0) {
            read.width = pixmap.width;
            read.height = pixmap.height;
            read.pixels = std::move(pixmap.pixels);
        }
    }
    if (!in.ok()) return false;
    pattern = std::move(read);
    return true;
}

void ReadPattern(Bytes& in, PictPattern& pattern)
{
    PictPattern read;
    for (uint8_t& b : read.bits) b = in.U8();
    // The whole pattern is replaced, so pixels left by an earlier pixel pattern do not survive an
    // old 1-bit one.
    if (in.ok()) pattern = read;
}

// Plays one picture from start to end. Opcodes depend on what earlier ones left in the members,
// and nothing resets them or rewinds the cursor, so a Player serves a single Play.
class Player {
public:
    Player(const uint8_t* data, size_t size, PictCapture& capture) : in_(data, size), capture_(capture) {}

    bool Play(PictInfo* info)
    {
        in_.U16();  // the size word of version 1, unreliable
        info_.frame = in_.ReadRect();
        if (!in_.ok()) return false;
        // Version: 0x1101 (1) or 0x0011 0x02FF (2).
        uint16_t first = in_.U16();
        // In version 1 the one-byte version opcode 0x11 and its operand 0x01 are read together as
        // one word. The second word is consumed only when the first is 0x0011.
        if (first == 0x1101) {
            info_.version = 1;
        } else if (first == 0x0011 && in_.U16() == 0x02FF) {
            info_.version = 2;
        } else {
            return false;
        }
        // Filled before the first operation, so the caller has the frame and version even if
        // playing fails later.
        if (info) *info = info_;
        bool ended = false;
        while (in_.ok() && in_.left() > 0 && !ended) {
            // Version 2 opcodes start on even offsets, so operands of odd length are followed by a
            // pad byte. The test after it keeps a last pad byte from counting as a failed read.
            if (info_.version == 2) in_.Align();
            if (in_.left() == 0) break;
            uint16_t op = info_.version == 2 ? in_.U16() : in_.U8();
            if (!in_.ok()) break;
            // Operation returns true for malformed operands as well; the loop's ok() test is what
            // stops on those.
            ended = !Operation(op);
            if (info) *info = info_;
        }
        // Data that runs out exactly between two operations counts as played, even without the end
        // opcode.
        return in_.ok();
    }

private:
    // One operation; false at the end of the picture.
    bool Operation(uint16_t op)
    {
        if (op >= 0x30 && op <= 0x8F) return Shape(op);
        switch (op) {
        case 0x00: return true;
        case 0x01: Clip(); return true;
        case 0x02: ReadPattern(in_, port_.backPattern); return true;
        case 0x09: ReadPattern(in_, port_.penPattern); return true;
        case 0x0A: ReadPattern(in_, port_.fillPattern); return true;
        // The name may have been given before the font is selected, so it is looked up here;
        // opcode 0x2C does the same for a name that comes later.
        case 0x03: port_.textFont = in_.S16(); FontNameOf(port_.textFont); return true;
        case 0x04: port_.textFace = in_.U8(); return true;
        case 0x05: port_.textMode = in_.S16(); return true;
        case 0x08: port_.penMode = in_.S16(); return true;
        case 0x15: case 0x16: in_.Skip(2); return true;
        case 0x06: in_.Skip(4); return true;
        case 0x07: port_.penHeight = in_.S16(); port_.penWidth = in_.S16(); return true;
        case 0x0B: ovalHeight_ = in_.S16(); ovalWidth_ = in_.S16(); return true;
        case 0x0C: in_.Skip(4); return true;
        case 0x0D: port_.textSize = in_.S16(); return true;
        case 0x0E: port_.foreColor = ClassicColour(in_.U32()); return true;
        case 0x0F: port_.backColor = ClassicColour(in_.U32()); return true;
        case 0x10: in_.Skip(8); return true;
        case 0x11: in_.Skip(1); return true;
        case 0x12: case 0x13: case 0x14: {
            PictPattern& pattern = op == 0x12 ? port_.backPattern : op == 0x13 ? port_.penPattern : port_.fillPattern;
            // Without a successful decode the pattern's length is unknown, so the next opcode
            // could not be found and the picture stops here.
            if (!ReadPixPat(in_, pattern)) in_.Fail();
            return true;
        }
        case 0x17: case 0x18: case 0x19: case 0x1C: case 0x1E: return true;
        case 0x1A: port_.foreColor = in_.ReadRGB(); return true;
        case 0x1B: port_.backColor = in_.ReadRGB(); return true;
        case 0x1D: port_.hiliteColor = in_.ReadRGB(); return true;
        case 0x1F: port_.opColor = in_.ReadRGB(); return true;
        case 0x20: {
            port_.penLocation = in_.ReadPoint();
            LineTo(in_.ReadPoint());
            return true;
        }
        case 0x21: LineTo(in_.ReadPoint()); return true;
        case 0x22: {
            port_.penLocation = in_.ReadPoint();
            // The offsets are signed bytes, horizontal first. From v = 10, h = 20 the bytes 0x05
            // 0xFE lead to v = 8, h = 25.
            int8_t dh = int8_t(in_.U8()), dv = int8_t(in_.U8());
            LineTo({int16_t(port_.penLocation.v + dv), int16_t(port_.penLocation.h + dh)});
            return true;
        }
        case 0x23: {
            int8_t dh = int8_t(in_.U8()), dv = int8_t(in_.U8());
            LineTo({int16_t(port_.penLocation.v + dv), int16_t(port_.penLocation.h + dh)});
            return true;
        }
        case 0x28: textAt_ = in_.ReadPoint(); Text(); return true;
        // Text offsets are unsigned and count from where the previous text started, not from its
        // end or from the pen, so textAt_ is kept apart from penLocation.
        case 0x29: textAt_.h = int16_t(textAt_.h + in_.U8()); Text(); return true;
        case 0x2A: textAt_.v = int16_t(textAt_.v + in_.U8()); Text(); return true;
        case 0x2B: {
            textAt_.h = int16_t(textAt_.h + in_.U8());
            textAt_.v = int16_t(textAt_.v + in_.U8());
            Text();
            return true;
        }
        case 0x2C: {
            uint16_t length = in_.U16();
            // The length covers the 2-byte font id, the name's length byte and the name, so it is
            // at least 3.
            if (!in_.ok() || length < 3 || length > in_.left()) {
                in_.Fail();
                return true;
            }
            int16_t id = in_.S16();
            uint8_t nameLength = in_.U8();
            // The name is cut to the bytes the record has: with length 9 and a name length of 200,
            // six characters are taken. The skip below follows the record's length, not the
            // name's.
            size_t take = std::min<size_t>(nameLength, length - 3);
            fontNames_.push_back({id, std::string(reinterpret_cast<const char*>(in_.here()), take)});
            in_.Skip(length - 3);
            FontNameOf(port_.textFont);
            return true;
        }
        case 0x90: case 0x91: case 0x98: case 0x99: case 0x9A: case 0x9B: BitsOp(op); return true;
        case 0xA0: in_.Skip(2); return true;
        case 0xA1: {
            in_.Skip(2);
            // A long comment has a 2-byte kind, then a size word and that many bytes.
            in_.Skip(in_.U16());
            return true;
        }
        case 0xFF: return false;
        // Only ReadPictInfo takes the resolutions from this header; Play leaves those of its
        // PictInfo at their defaults.
        case 0x0C00: in_.Skip(24); return true;
        }
        // The reserved ranges, each with its rule for its data's length.
        if ((op >= 0x24 && op <= 0x27) || op == 0x2D || op == 0x2E || op == 0x2F || (op >= 0x92 && op <= 0x97) ||
            (op >= 0x9C && op <= 0x9F) || (op >= 0xA2 && op <= 0xAF))
            in_.Skip(in_.U16());
        else if (op >= 0xB0 && op <= 0xCF)
            ;
        else if (op >= 0xD0 && op <= 0xFE)
            in_.Skip(in_.U32());
        else if (op >= 0x100 && op <= 0x7FFF)
            in_.Skip(size_t(op >> 8) * 2);
        else if (op >= 0x8000 && op <= 0x80FF)
            ;
        else if (op >= 0x8100)
            in_.Skip(in_.U32());
        return true;
    }

    // Copies the name recorded for a font id into the port. The first entry wins when an id is
    // named twice, and an id without an entry leaves the name unchanged.
    void FontNameOf(int16_t id)
    {
        for (auto& entry : fontNames_)
            if (entry.first == id) {
                port_.fontName = entry.second;
                return;
            }
    }

    void LineTo(PictPoint to)
    {
        // A failed read yields a point of zeros, which must not be drawn to.
        if (!in_.ok()) return;
        // The capture takes the line's start from the port's penLocation, so the pen moves only
        // after the call.
        capture_.Line(port_, to);
        port_.penLocation = to;
    }

    void Text()
    {
        uint8_t count = in_.U8();
        if (!in_.ok() || count > in_.left()) {
            in_.Fail();
            return;
        }
        port_.penLocation = textAt_;
        // The text pointer leads into the picture data, without a copy or a terminating zero;
        // count gives its length.
        capture_.Text(port_, count, in_.here(), {1, 1}, {1, 1});
        in_.Skip(count);
    }

    bool Shape(uint16_t op)
    {
        // The opcode is a bit field: 0x59 gives family 0x29 >> 4 = 2, an oval, with bit 3 set to
        // reuse the last shape, and verb 1.
        int family = (op - 0x30) >> 4;   // rect, rrect, oval, arc, poly, region
        bool same = (op & 0x08) != 0;
        int8_t verb = int8_t(op & 0x07);
        // The arc is the one family whose reuse form still has operands, its two angles of 2 bytes
        // each.
        if (verb > 4) {
            // Reserved verbs carry the family's data and draw nothing.
            if (!same) SkipShapeData(family);
            else if (family == 3) in_.Skip(4);
            return true;
        }
        switch (family) {
        case 0: case 1: case 2: {
            // Rectangles, round rectangles, ovals and arcs share lastRect_, so a reusing oval can
            // take the rectangle of an earlier arc.
            if (!same) lastRect_ = in_.ReadRect();
            if (!in_.ok()) return true;
            if (family == 0) capture_.RectProc(port_, verb, lastRect_);
            else if (family == 1) capture_.RRect(port_, verb, lastRect_, ovalWidth_, ovalHeight_);
            else capture_.Oval(port_, verb, lastRect_);
            return true;
        }
        case 3: {
            if (!same) lastRect_ = in_.ReadRect();
            // The angles are read in both forms; reuse covers just the rectangle.
            int16_t start = in_.S16(), angle = in_.S16();
            if (in_.ok()) capture_.Arc(port_, verb, lastRect_, start, angle);
            return true;
        }
        case 4:
            if (!same && !ReadPolygon(in_, lastPolygon_)) {
                in_.Fail();
                return true;
            }
            capture_.Poly(port_, verb, lastPolygon_);
            return true;
        case 5:
            if (!same && !ReadRegion(in_, &lastRegion_)) {
                in_.Fail();
                return true;
            }
            capture_.RegionProc(port_, verb, lastRegion_);
            return true;
        }
        return true;
    }

    // The clip region; one that holds the whole frame clips nothing.
    void Clip()
    {
        PictRegion region;
        if (!ReadRegion(in_, &region)) return in_.Fail();
        // A region with scan lines never passes this test, whatever its bounds. Setting a clip
        // makes a new object and leaves the old one intact for anyone still sharing it.
        if (RegionCoversArea(region, info_.frame)) port_.clip.reset();
        else port_.clip = std::make_shared<const PictRegion>(std::move(region));
    }

    void SkipShapeData(int family)
    {
        switch (family) {
        case 0: case 1: case 2: in_.Skip(8); break;
        // A rectangle of 8 bytes and two angles of 2 bytes each.
        case 3: in_.Skip(12); break;
        case 4: {
            PictPolygon ignored;
            if (!ReadPolygon(in_, ignored)) in_.Fail();
            break;
        }
        case 5:
            if (!ReadRegion(in_, nullptr)) in_.Fail();
            break;
        }
    }

    void BitsOp(uint16_t op)
    {
        // An odd opcode carries a mask region. Whether rows are packed is not taken from the
        // opcode; ReadRow decides that from rowBytes and the pack type.
        bool direct = op == 0x9A || op == 0x9B, withRegion = op & 1;
        if (direct) in_.U32();  // baseAddr
        PixMapHeader h;
        uint16_t rowBytes = in_.U16();
        // The top bit of rowBytes tells a pixel map from a plain bitmap; direct opcodes always
        // hold a pixel map.
        h.isPixMap = direct || (rowBytes & 0x8000);
        h.rowBytes = rowBytes & 0x3FFF;
        if (!ReadPixMapFields(in_, h)) return in_.Fail();
        if (direct) {
            if (h.pixelSize != 16 && h.pixelSize != 32) return in_.Fail();
            // Pack type 0 means the default packing, which for 32-bit pixels is by component
            // planes.
            if (h.pixelSize == 32 && h.packType == 0) h.packType = 4;
        } else if (h.isPixMap) {
            if (h.pixelSize > 8 || !ReadColourTable(in_, h)) return in_.Fail();
        }
        // Rectangles, mode and mask region stand between the colour table and the pixels, so they
        // are read before ReadPixels.
        Rect source = in_.ReadRect(), destination = in_.ReadRect();
        int16_t mode = in_.S16();
        PictRegion region;
        if (withRegion && !ReadRegion(in_, &region)) return in_.Fail();
        PictPixmap pixmap;
        if (!in_.ok() || !ReadPixels(in_, h, pixmap)) return in_.Fail();
        // Tells the capture that black and white here stand for set and clear bits rather than for
        // colours of an image.
        pixmap.monochrome = !h.isPixMap;
        // The pixmap and region are locals of this call, so a capture that needs them later has to
        // copy them.
        capture_.Bits(port_, pixmap, source, destination, mode, withRegion ? &region : nullptr);
    }

    Bytes in_;
    PictCapture& capture_;
    PictInfo info_;
    PictPort port_;
    PictPoint textAt_{0, 0};
    // Zero until a shape sets it, so a reuse opcode that comes first passes an empty rectangle.
    Rect lastRect_{0, 0, 0, 0};
    PictPolygon lastPolygon_{};
    PictRegion lastRegion_{};
    int16_t ovalWidth_ = 0, ovalHeight_ = 0;
    std::vector<std::pair<int16_t, std::string>> fontNames_;
};

} // namespace

bool ReadPictInfo(const uint8_t* data, size_t size, PictInfo* info)
{
    // 12 bytes hold the size word, the frame and the first version word.
    if (!data || size < 12) return false;
    Bytes in(data, size);
    in.U16();
    PictInfo result;
    result.frame = in.ReadRect();
    uint16_t first = in.U16();
    if (first == 0x1101) {
        result.version = 1;
    } else if (first == 0x0011 && in.U16() == 0x02FF) {
        result.version = 2;
        // The header operation: version −2 gives the resolutions.
        if (in.U16() == 0x0C00) {
            int16_t headerVersion = in.S16();
            in.U16();
            if (headerVersion == -2) {
                result.hRes = int32_t(in.U32() >> 16);
                result.vRes = int32_t(in.U32() >> 16);
            }
        }
    } else {
        return false;
    }
    // An empty or inverted frame is refused here, while Play accepts it. info is written only on
    // success.
    if (result.frame.right <= result.frame.left || result.frame.bottom <= result.frame.top) return false;
    if (result.hRes <= 0) result.hRes = 72;
    if (result.vRes <= 0) result.vRes = 72;
    if (info) *info = result;
    return true;
}

bool PlayPicture(const uint8_t* data, size_t size, PictCapture& capture, PictInfo* info)
{
    if (!data) return false;
    Player player(data, size, capture);
    return player.Play(info);
}

bool LooksLikePictFile(const uint8_t* data, size_t size)
{
    // The size test comes first so that size - 512 cannot wrap.
    return size > 512 + 12 && ReadPictInfo(data + 512, size - 512, nullptr);
}
