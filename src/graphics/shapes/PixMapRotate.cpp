// Three-shear rotation; see PixMapRotate.h.
#include "graphics/shapes/PixMapRotate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/util/Assert.h"
#include "graphics/drawable/DrawablePane.h"
#include "values/numbers/FloatToInteger.h"

namespace {

// Where the colour channels of a stored big-endian word lie in the word as
// the host reads it.
constexpr bool kLittle = std::endian::native == std::endian::little;
constexpr int kRedShift = kLittle ? 8 : 16;
constexpr int kGreenShift = kLittle ? 16 : 8;
constexpr int kBlueShift = kLittle ? 24 : 0;
constexpr uint32_t kWhite = 0xFFFFFFFF;  // white, unused byte 255

// The part f of a pixel: nothing below 1/256, the whole pixel above 0.96,
// else each colour channel times f, truncated, with the unused byte 0. The
// channel products come from a table made once per row or column.
class Partial {
public:
    explicit Partial(double f) : f_(f)
    {
        if (f_ < 0.0039 || f_ > 0.96) return;
        for (int c = 0; c < 256; ++c) table_[c] = uint8_t(c * f_);
    }
    uint32_t operator()(uint32_t p) const
    {
        if (f_ < 0.0039) return 0;
        if (f_ > 0.96) return p;
        return uint32_t(table_[(p >> kRedShift) & 0xFF]) << kRedShift |
               uint32_t(table_[(p >> kGreenShift) & 0xFF]) << kGreenShift |
               uint32_t(table_[(p >> kBlueShift) & 0xFF]) << kBlueShift;
    }

private:
    double f_;
    uint8_t table_[256];
};

// The whole-pixel shift and the fraction of one line.
void Split(double offset, long& i, double& f)
{
    i = offset < 0 ? long(TruncateToInt32(offset - 1)) : long(TruncateToInt32(offset));
    f = offset - double(i);
}

// One line of a shear: count pixels from source, `stride` words apart,
// shifted by offset into destination (stride apart as well).
void ShearLine(const uint32_t* source, uint32_t* destination, long stride, long count, double offset, long flags)
{
    long i;
    double f;
    Split(offset, i, f);
    if (flags & kRotateWhiteEdges) {
        for (long x = 0, end = std::min(i, count); x < end; ++x) destination[x * stride] = kWhite;
        for (long x = std::max(i + count + 1, 0L); x < count; ++x) destination[x * stride] = kWhite;
    }
    Partial partial(f);
    // The pixels whose x + i lies in the line are first .. last - 1; the
    // carry into the first is the part of the pixel before it.
    long first = std::min(std::max(-i, 0L), count), last = std::max(std::min(count - i, count), first);
    uint32_t carry = first > 0 ? partial(source[(first - 1) * stride])
                               : partial((flags & kRotateCarryEdges) ? source[0] : kWhite);
    for (long x = first; x < last; ++x) {
        uint32_t p = source[x * stride];
        uint32_t part = partial(p);
        destination[(x + i) * stride] = p - part + carry;
        carry = part;
    }
    if (i + count >= 0 && i + count < count) {
        if (last < count) carry = partial(source[(count - 1) * stride]);
        uint32_t e = (flags & kRotateCarryEdges) ? source[(count - 1) * stride] : kWhite;
        destination[(i + count) * stride] = e - partial(e) + carry;
    }
}

} // namespace

void ShearX(uint32_t* source, long sourceRowBytes, uint32_t* destination, long destinationRowBytes, long width,
            long height, double shear, long flags)
{
    double offset = -shear * double(height) / 2;
    for (long y = 0; y < height; ++y, offset += shear) {
        ShearLine(source, destination, 1, width, offset, flags);
        source += sourceRowBytes / 4;
        destination += destinationRowBytes / 4;
    }
}

void ShearY(uint32_t* source, long sourceRowBytes, uint32_t* destination, long destinationRowBytes, long width,
            long height, double shear, long flags)
{
    // Both panes share one row layout (RotateDrawablePane checks it).
    if (!OX_CHECK_TEXT(sourceRowBytes == destinationRowBytes, "sourceRowBytes == destinationRowBytes")) return;
    double offset = -shear * double(width) / 2;
    for (long x = 0; x < width; ++x, offset += shear)
        ShearLine(source + x, destination + x, sourceRowBytes / 4, height, offset, flags);
}

void CopyPixels(const uint32_t* source, long sourceRowBytes, uint32_t* destination, long destinationRowBytes,
                long rows, long width)
{
    if (sourceRowBytes == destinationRowBytes) {
        std::memcpy(destination, source, size_t(sourceRowBytes) * size_t(rows));
        return;
    }
    for (long y = 0; y < rows; ++y)
        std::memcpy(destination + y * (destinationRowBytes / 4), source + y * (sourceRowBytes / 4), size_t(width) * 4);
}

long RotateDrawablePane(DrawablePane* source, DrawablePane* destination, double angle, long flags)
{
    if (!OX_CHECK_TEXT(source && destination && source != destination, "srcDP and dstDP and srcDP != dstDP"))
        return 0;
    int32_t w = 0, h = 0, dw = 0, dh = 0;
    source->getSize(w, h);
    destination->getSize(dw, dh);
    long depth = 0, srcBytes = 0, dstBytes = 0;
    char *srcBase = nullptr, *dstBase = nullptr;
    // Panes of different sizes or of grey pixels cannot be turned into each other.
    if (w != dw || h != dh || w <= 0 || h <= 0) return 0;
    if (!source->GetPixelSurface(&depth, &srcBase, &srcBytes) || depth != 32) return 0;
    if (!destination->GetPixelSurface(&depth, &dstBase, &dstBytes) || depth != 32 || srcBytes != dstBytes) {
        source->UnlockPixelSurface();
        return 0;
    }
    auto* src = reinterpret_cast<uint32_t*>(srcBase);
    auto* dst = reinterpret_cast<uint32_t*>(dstBase);

    double a = std::fmod(angle, 2 * M_PI);
    if (a > M_PI) a -= 2 * M_PI;
    if (a < -M_PI) a += 2 * M_PI;
    bool done = false;
    if (a >= M_PI / 2 || a <= -M_PI / 2) {
        double s = a >= M_PI / 2 ? 1 : -1;
        ShearX(src, srcBytes, dst, dstBytes, w, h, s, flags);
        ShearY(dst, dstBytes, src, srcBytes, w, h, -s, flags);
        ShearX(src, srcBytes, dst, dstBytes, w, h, s, flags);
        a -= s * M_PI / 2;
        if (std::fabs(a) < 0.0001)
            done = true;
        else
            CopyPixels(dst, dstBytes, src, srcBytes, h, w);
    }
    if (!done) {
        double t = std::tan(a / 2);
        ShearX(src, srcBytes, dst, dstBytes, w, h, t, flags);
        ShearY(dst, dstBytes, src, srcBytes, w, h, -2 * t / (1 + t * t), flags);
        ShearX(src, srcBytes, dst, dstBytes, w, h, t, flags);
    }
    source->UnlockPixelSurface();
    destination->UnlockPixelSurface();
    return 0;
}
