/*
 * Turns each drawing call of a picture into pixels by one of two routes. Figures are passed as
 * callbacks to Shape, which either runs them on the context, shifted so the frame's top-left is at
 * 0, 0, or has Coverage draw them into a grey mask that Composite then paints onto the pane by
 * pixel. Direct makes that choice and sets the pen's colour for the first route, so it has to run
 * before the figure is drawn. Text, regions and pixmaps have their own tests but end in the same
 * pixel steps: transfer mode first, then a blend by coverage. Those steps index the pane's rows
 * without a bounds check, so the boxes they get must lie inside the frame.
 */
#include "graphics/pict/PictDrawing.h"

#include <ombrix/arrays.h>

#include <algorithm>
#include <cmath>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pict/PictRegions.h"
#include "graphics/pict/PictTransfer.h"
#include "platform/quartz/ImageSource.h"
#include "text/String.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rect sides are 16 bits wide, so a sum is held at the limit instead of wrapping: 32767 + 2 stays
// 32767 and does not turn negative.
int16_t Clamp16(int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); }

Rect Expanded(const Rect& r, int32_t by)
{
    return Rect{Clamp16(r.top - by), Clamp16(r.left - by), Clamp16(r.bottom + by), Clamp16(r.right + by)};
}

// Starts inside out so that the first point sets all four sides. An empty list would return that
// inverted box, so callers pass at least two points. The right and bottom are the largest
// coordinates themselves, not one past them; callers widen the box before using it as an area.
Rect BoundsOf(const std::vector<PictPoint>& points)
{
    Rect r{32767, 32767, -32768, -32768};
    for (const PictPoint& p : points) {
        r.top = std::min(r.top, p.v);
        r.left = std::min(r.left, p.h);
        r.bottom = std::max(r.bottom, p.v);
        r.right = std::max(r.right, p.h);
    }
    return r;
}

// How far a figure may spill over its geometric box: the larger pen side plus one, so 2 for a 1 ×
// 1 pen and at most 65.
int32_t PenReach(const PictPort& port) { return std::clamp(std::max<int32_t>(port.penWidth, port.penHeight), 0, 64) + 1; }

// Draws the points as lines, or as a filled polygon.
void DrawPoints(Graphics* g, const std::vector<PictPoint>& points, int32_t dx, int32_t dy, bool fill)
{
    // One point makes neither a line nor an area, and the read of points[0] below needs a point.
    if (points.size() < 2) return;
    if (!fill) {
        g->MoveTo(points[0].h + dx, points[0].v + dy);
        for (size_t i = 1; i < points.size(); ++i) g->LineTo(points[i].h + dx, points[i].v + dy);
        return;
    }
    // DrawPolygon takes the corners from index 1 of an Integer array.
    RuntimeArrayObject* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, int32_t(points.size() * 2));
    if (!array) return;
    auto* data = static_cast<int32_t*>(reinterpret_cast<RuntimeArray*>(array)->data);
    for (size_t i = 0; i < points.size(); ++i) {
        // Three points fill indices 1 to 6, h at the odd ones and v at the even ones; the last
        // index written equals the bound the array was made with.
        data[1 + 2 * i] = points[i].h + dx;
        data[2 + 2 * i] = points[i].v + dy;
    }
    g->DrawPolygon(reinterpret_cast<RuntimeArray*>(array), true);
    // Gives back the reference from the array's creation once the polygon is drawn.
    RuntimeUnlockObject(reinterpret_cast<RuntimeObject*>(array));
}

// A default PictPattern has its bits all set. The object is static because VerbPaint hands out a
// pointer to it that must outlive the call.
const PictPattern& SolidPattern()
{
    static const PictPattern kSolid;
    return kSolid;
}

// The remainder in C++ keeps the sign of v, which would index before the tile at negative picture
// coordinates: for v = -3 and n = 8, % gives -3 and this gives 5. n must not be 0.
int32_t Wrap(int32_t v, int32_t n) { return ((v % n) + n) % n; }

} // namespace

// Narrows without clamping. Bits passes a rectangle already cut to the frame, so the results run
// from 0 to the frame's size.
Rect PictDrawing::Local(const Rect& r) const
{
    auto v = [&](int v) { return int16_t(v - frame_.top); };
    auto h = [&](int h) { return int16_t(h - frame_.left); };
    return Rect{v(r.top), h(r.left), v(r.bottom), h(r.right)};
}

// An empty or inverted overlap comes back as all zeros, so callers can test one pair of sides to
// see that nothing shows.
Rect PictDrawing::Clipped(const Rect& r) const
{
    Rect c{std::max(r.top, frame_.top), std::max(r.left, frame_.left), std::min(r.bottom, frame_.bottom),
           std::min(r.right, frame_.right)};
    if (c.bottom <= c.top || c.right <= c.left) return Rect{0, 0, 0, 0};
    return c;
}

// Used when there is no pane: patterns and modes play no part here, and erase (2) differs from the
// other verbs just by taking the background colour.
void PictDrawing::PenFor(const PictPort& port, int8_t verb)
{
    g_->PenSize(port.penWidth, port.penHeight);
    g_->RGBForeColor(verb == 2 ? &port.backColor : &port.foreColor);
}

// The pattern returned points into the port or at the static solid one, so it is valid as long as
// the port is. As an example of the pen's mode, kSrcOr (1) becomes kPatOr (9), while kPatCopy (8)
// and above stay as they are. Verbs outside 0 to 3 count as fill, which is why callers check the
// range first.
void PictDrawing::VerbPaint(const PictPort& port, int8_t verb, const PictPattern** pattern, int16_t* mode) const
{
    switch (verb) {
    case 0:
    case 1:
        *pattern = &port.penPattern;
        // A pen given a source mode uses its pattern form.
        *mode = port.penMode >= kSrcCopy && port.penMode <= kNotSrcBic ? int16_t(port.penMode + kPatCopy) : port.penMode;
        return;
    case 2: *pattern = &port.backPattern; *mode = kPatCopy; return;
    // Inverting is an exclusive or with the bits all set, whatever patterns the port holds.
    case 3: *pattern = &SolidPattern(); *mode = kPatXor; return;
    default: *pattern = &port.fillPattern; *mode = kPatCopy; return;
    }
}

// Besides answering, this leaves the context ready: on true, the pen's size and colour are set and
// the caller can draw at once. On false the caller must go through the mask.
bool PictDrawing::Direct(const PictPort& port, int8_t verb)
{
    g_->PenSize(port.penWidth, port.penHeight);
    if (!target_) {
        PenFor(port, verb);
        return true;
    }
    // The port's clip is not handed to the context here, and inverting needs the pixels already
    // there, so both go by pixel.
    if (port.clip || verb == 3) return false;
    const PictPattern* pattern = nullptr;
    int16_t mode = 0;
    VerbPaint(port, verb, &pattern, &mode);
    mode = SourceMode(mode);
    // With each bit set, copy and or give the same result: the foreground colour wherever the
    // figure falls.
    if (pattern->IsSolid(true) && (mode == kSrcCopy || mode == kSrcOr)) {
        g_->RGBForeColor(&port.foreColor);
        return true;
    }
    // Clear bits paint the background in copy mode alone; in or mode they leave the destination as
    // it is. An erase with the default white back pattern takes this path.
    if (pattern->IsSolid(false) && mode == kSrcCopy) {
        g_->RGBForeColor(&port.backColor);
        return true;
    }
    return false;
}

// Draws the figure in white on an 8-bit pane the size of the box, so that a pixel's grey value is
// its coverage. False for an empty box, a pane or context that could not be made, or a surface
// that is not 8 bits deep; out is filled just on success.
bool PictDrawing::Coverage(const PictPort& port, const Rect& box, const Figure& figure, std::vector<uint8_t>& out)
{
    const int32_t w = box.right - box.left, h = box.bottom - box.top;
    if (w < 1 || h < 1) return false;
    auto* mask = new DrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, 8, false, nullptr);
    Graphics* g = mask->IsValid() ? mask->getGraphics(nullptr) : nullptr;
    if (!g) {
        mask->removeReference();
        return false;
    }
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    g->PenSize(port.penWidth, port.penHeight);
    g->RGBForeColor(&white);
    // The box's own corner, not the frame's, moves to the origin: a box at left 30 gets dx = -30.
    figure(g, -box.left, -box.top);
    g->Release();
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    const bool ok = mask->GetPixelSurface(&depth, &base, &rowBytes) && depth == 8;
    if (ok) {
        out.resize(size_t(w) * size_t(h));
        // A pane row may be longer than w bytes, so rows are copied one by one into a tightly
        // packed buffer, which is the layout Composite indexes.
        for (int32_t y = 0; y < h; ++y) std::copy_n(base + y * rowBytes, w, out.begin() + long(y) * w);
    }
    mask->removeReference();
    return ok;
}

// Expects coverage to hold one byte per pixel of box, and box to lie inside the frame. Callers
// pass a rectangle from Clipped or the frame itself. Without a 32-bit target nothing is drawn.
void PictDrawing::Composite(const PictPort& port, const std::vector<uint8_t>& coverage, const Rect& box,
                            const PictPattern& pattern, int16_t mode)
{
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    if (!target_ || !target_->GetPixelSurface(&depth, &base, &rowBytes) || depth != 32) return;
    const int32_t w = box.right - box.left;
    // An empty vector stands for "no clip region", so the loop tests for that before it reads a
    // value.
    const std::vector<uint8_t> clip = port.clip ? RegionCoverage(*port.clip, box) : std::vector<uint8_t>();
    // A pixel pattern whose tile holds no colours falls back to its 8 × 8 bits, which avoids
    // reading an empty vector.
    const bool bits = pattern.IsBits() || pattern.pixels.empty();
    for (int32_t y = box.top; y < box.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + (y - frame_.top) * rowBytes);
        for (int32_t x = box.left; x < box.right; ++x) {
            const size_t i = size_t(y - box.top) * size_t(w) + size_t(x - box.left);
            uint32_t c = coverage[i];
            // Scales one coverage by the other: 128 under a full clip value of 255 stays 128, and
            // under 0 it becomes 0 and the pixel is skipped.
            if (!clip.empty()) c = c * clip[i] / 255;
            if (c == 0) continue;
            // The surface keeps its pixels in the opposite byte order to the 0x00RRGGBB used here,
            // so they are swapped on reading and again on writing; the mask drops the top byte.
            const uint32_t d = __builtin_bswap32(row[x - frame_.left]) & 0xFFFFFFu;
            bool set = false;
            uint32_t colour = 0;
            // The pattern is looked up by picture coordinates, not by position in the box, so
            // neighbouring shapes with the same pattern join without a seam.
            if (bits) set = pattern.BitAt(x, y);
            else colour = pattern.pixels[size_t(Wrap(y, pattern.height)) * size_t(pattern.width) + size_t(Wrap(x, pattern.width))];
            // The mode is worked out for a fully covered pixel, and its result is then blended
            // with the old one by c, which keeps the soft edges of the figure.
            const uint32_t out = BlendPixel(d, TransferPixel(mode, bits, set, colour, d, port), c);
            row[x - frame_.left] = __builtin_bswap32(0xFF000000u | out);
        }
    }
    // The pixels were written directly into the surface, so an image cached from it earlier would
    // no longer match.
    target_->ClearCGImageCache();
}

// The common path of lines, rectangles, ovals, arcs and polygons. The figure runs once, either on
// the picture's context or on the mask, and must take its offset from dx and dy since the two
// differ.
void PictDrawing::Shape(const PictPort& port, int8_t verb, Rect box, const Figure& figure)
{
    // VerbPaint would treat an unknown verb as fill, so it is stopped here.
    if (verb < 0 || verb > 4) return;
    if (Direct(port, verb)) {
        figure(g_, -frame_.left, -frame_.top);
        return;
    }
    // Cutting the box to the frame keeps the mask no larger than what shows. If nothing is left,
    // Coverage returns false and the shape is dropped.
    const Rect area = Clipped(box);
    std::vector<uint8_t> coverage;
    if (!Coverage(port, area, figure, coverage)) return;
    const PictPattern* pattern = nullptr;
    int16_t mode = 0;
    VerbPaint(port, verb, &pattern, &mode);
    Composite(port, coverage, area, *pattern, mode);
}

void PictDrawing::Text(const PictPort& port, int16_t byteCount, const void* text, PictPoint, PictPoint)
{
    if (byteCount <= 0) return;
    const string s = string::FromBytes(text, size_t(byteCount), kEncodingMacRoman);
    auto figure = [&](Graphics* g, int32_t dx, int32_t dy) {
        // With no name from the picture the context keeps the font it has.
        if (!port.fontName.empty()) g->TextFont(string(port.fontName.c_str()));
        g->TextSize(float(port.textSize > 0 ? port.textSize : 12));
        g->TextFace(port.textFace);
        g->DrawString(s, port.penLocation.h + dx, port.penLocation.v + dy, nullptr);
    };
    const int16_t mode = SourceMode(port.textMode);
    // Glyphs cover just their own pixels, so copy and or both come down to painting in the
    // foreground colour. Other modes or a clip region need the pixel route when there is a pane.
    if (!target_ || (!port.clip && (mode == kSrcOr || mode == kSrcCopy))) {
        g_->RGBForeColor(&port.foreColor);
        figure(g_, -frame_.left, -frame_.top);
        return;
    }
    // The glyphs' coverage, anywhere in the picture, through the text mode.
    std::vector<uint8_t> coverage;
    // The text's extent is not measured, so the whole frame serves as the box.
    if (Coverage(port, frame_, figure, coverage)) Composite(port, coverage, frame_, SolidPattern(), port.textMode);
}

// Uses verb 0, so the pen's pattern and mode apply. A level line from h 10 to h 50 at v 10 has a
// box without height; a reach of 2 makes it 8 to 52 by 8 to 12, which leaves room for the pen.
void PictDrawing::Line(const PictPort& port, PictPoint to)
{
    const PictPoint from = port.penLocation;
    Shape(port, 0, Expanded(BoundsOf({from, to}), PenReach(port)), [&](Graphics* g, int32_t dx, int32_t dy) {
        g->MoveTo(from.h + dx, from.v + dy);
        g->LineTo(to.h + dx, to.v + dy);
    });
}

void PictDrawing::RectProc(const PictPort& port, int8_t verb, const Rect& r)
{
    Shape(port, verb, Expanded(r, PenReach(port)), [&](Graphics* g, int32_t dx, int32_t dy) {
        Rect local{Clamp16(r.top + dy), Clamp16(r.left + dx), Clamp16(r.bottom + dy), Clamp16(r.right + dx)};
        // Verbs 1 to 4 share the fill call; what tells them apart is the pattern and mode that
        // Shape has chosen.
        if (verb == 0) g->FrameRect(&local);
        else g->FillRect(&local);
    });
}

void PictDrawing::RRect(const PictPort& port, int8_t verb, const Rect& r, int16_t ovalWidth, int16_t ovalHeight)
{
    // Just the rectangle is moved by the offset; the corner ovals are sizes, not positions, and
    // pass through unchanged.
    Shape(port, verb, Expanded(r, PenReach(port)), [&](Graphics* g, int32_t dx, int32_t dy) {
        Rect local{Clamp16(r.top + dy), Clamp16(r.left + dx), Clamp16(r.bottom + dy), Clamp16(r.right + dx)};
        if (verb == 0) g->FrameRoundRect(&local, ovalWidth, ovalHeight);
        else g->FillRoundRect(&local, ovalWidth, ovalHeight);
    });
}

void PictDrawing::Oval(const PictPort& port, int8_t verb, const Rect& r)
{
    Shape(port, verb, Expanded(r, PenReach(port)), [&](Graphics* g, int32_t dx, int32_t dy) {
        Rect local{Clamp16(r.top + dy), Clamp16(r.left + dx), Clamp16(r.bottom + dy), Clamp16(r.right + dx)};
        if (verb == 0) g->FrameOval(&local);
        else g->FillOval(&local);
    });
}

void PictDrawing::Arc(const PictPort& port, int8_t verb, const Rect& r, int16_t startAngle, int16_t arcAngle)
{
    // The arc as a polygon: a wedge from the centre when filled.
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
    // About one step for each 3 degrees: a 90 degree arc gets 90 / 3 + 2 = 32 steps and so 33
    // points, plus the centre when filled. The cap of 360 bounds the work for very large angles.
    int steps = std::max(2, std::min(360, std::abs(int(arcAngle)) / 3 + 2));
    std::vector<PictPoint> points;
    if (verb != 0) points.push_back({int16_t(std::lround(cy)), int16_t(std::lround(cx))});
    for (int i = 0; i <= steps; ++i) {
        double degrees = startAngle + double(arcAngle) * i / steps;
        double a = degrees * kPi / 180.0;  // clockwise from 12 o'clock
        // v grows downwards, hence the minus before the cosine. In a 100 × 100 rectangle at the
        // origin, 0 degrees gives v 0, h 50 and 90 degrees gives v 50, h 100. A negative arcAngle
        // runs the other way.
        points.push_back({int16_t(std::lround(cy - ry * std::cos(a))), int16_t(std::lround(cx + rx * std::sin(a)))});
    }
    Polyline(port, verb, points, verb != 0);
}

// A framed polygon is drawn from the first point to the last with no closing line added; it looks
// closed if the data repeats its first point.
void PictDrawing::Poly(const PictPort& port, int8_t verb, const PictPolygon& polygon)
{
    Polyline(port, verb, polygon.points, verb != 0);
}

void PictDrawing::Polyline(const PictPort& port, int8_t verb, const std::vector<PictPoint>& points, bool fill)
{
    // Keeps the inverted box of an empty list away from Expanded.
    if (points.size() < 2) return;
    Shape(port, verb, Expanded(BoundsOf(points), PenReach(port)),
          [&](Graphics* g, int32_t dx, int32_t dy) { DrawPoints(g, points, dx, dy, fill); });
}

// Needs the pane, since the region is painted by pixel from its coverage; with a context alone the
// call does nothing.
void PictDrawing::RegionProc(const PictPort& port, int8_t verb, const PictRegion& region)
{
    if (!target_ || verb < 0 || verb > 4) return;
    const Rect area = Clipped(region.bounds);
    if (area.right <= area.left) return;
    std::vector<uint8_t> coverage;
    if (verb != 0) {
        coverage = RegionCoverage(region, area);
    } else {
        // The frame: the region less the region inset by the pen.
        const int32_t pw = std::clamp<int32_t>(port.penWidth, 1, 64), ph = std::clamp<int32_t>(port.penHeight, 1, 64);
        // Grown by the pen so that neighbours just outside the visible area can be looked up.
        // Without this, a region running past the picture's edge would get a false outline along
        // that edge.
        const Rect big{Clamp16(area.top - ph), Clamp16(area.left - pw), Clamp16(area.bottom + ph), Clamp16(area.right + pw)};
        const std::vector<uint8_t> inside = RegionCoverage(region, big);
        const int32_t bw = big.right - big.left, bh = big.bottom - big.top;
        auto in = [&](int32_t x, int32_t y) {
            return x >= 0 && y >= 0 && x < bw && y < bh && inside[size_t(y) * size_t(bw) + size_t(x)];
        };
        const int32_t w = area.right - area.left, h = area.bottom - area.top;
        coverage.assign(size_t(w) * size_t(h), 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // Moves from the area's coordinates to those of the larger box, normally by the
                // pen's width and height.
                const int32_t bx = x + (area.left - big.left), by = y + (area.top - big.top);
                if (!in(bx, by)) continue;
                bool edge = false;
                // A pixel belongs to the frame if a pixel within the pen's reach is outside the
                // region. With a pen 2 wide, a region over columns 10 to 19 marks 10, 11, 18 and
                // 19, so the outline lies inside the region.
                for (int32_t k = 1; k <= pw && !edge; ++k) edge = !in(bx - k, by) || !in(bx + k, by);
                for (int32_t k = 1; k <= ph && !edge; ++k) edge = !in(bx, by - k) || !in(bx, by + k);
                if (edge) coverage[size_t(y) * size_t(w) + size_t(x)] = 255;
            }
    }
    const PictPattern* pattern = nullptr;
    int16_t mode = 0;
    VerbPaint(port, verb, &pattern, &mode);
    Composite(port, coverage, area, *pattern, mode);
}

void PictDrawing::Bits(const PictPort& port, const PictPixmap& source, const Rect& sourceRect, const Rect& destRect,
                       int16_t mode, const PictRegion* mask)
{
    const int16_t plain = SourceMode(mode);
    // A 1-bit source holds plain black and white. If the port's colours differ from those, its
    // pixels must be recoloured through TransferPixel, which the pane copy below does not do.
    const bool colourized = source.monochrome && (port.ForegroundColour() != 0 || port.BackgroundColour() != 0xFFFFFF);
    if (!target_ || (plain == kSrcCopy && !mask && !port.clip && !colourized)) {
        // Only the part inside the picture's frame is made: the destination
        // comes from the data and can be far larger than what shows.
        const Rect visible = Clipped(destRect);
        if (visible.right <= visible.left) return;
        DrawablePane* pane = PaneFromPixmap(source, sourceRect, destRect, visible);
        if (!pane) return;
        Rect local = Local(visible);
        pane->Draw(g_, &local, false);
        pane->removeReference();
        return;
    }
    const int32_t w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
    const int32_t sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    const Rect area = Clipped(destRect);
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    // The sizes are checked before the loops because h and w are divisors there.
    if (w < 1 || h < 1 || sw < 1 || sh < 1 || area.right <= area.left || source.width < 1 || source.height < 1 ||
        !target_->GetPixelSurface(&depth, &base, &rowBytes) || depth != 32)
        return;
    const int32_t aw = area.right - area.left;
    const std::vector<uint8_t> masked = mask ? RegionCoverage(*mask, area) : std::vector<uint8_t>();
    const std::vector<uint8_t> clip = port.clip ? RegionCoverage(*port.clip, area) : std::vector<uint8_t>();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // Nearest-neighbour, as PaneFromPixmap stretches.
        const int32_t sy = sourceRect.top + int32_t(int64_t(y - destRect.top) * sh / h) - source.bounds.top;
        // Source rows outside the pixmap leave the destination untouched; the pane copy above
        // would paint them white.
        if (sy < 0 || sy >= source.height) continue;
        auto* row = reinterpret_cast<uint32_t*>(base + (y - frame_.top) * rowBytes);
        for (int32_t x = area.left; x < area.right; ++x) {
            // The product can pass 32 bits when both sizes are near 65535, hence int64_t. For a
            // source 100 wide drawn 200 wide, the pixel 51 from the left reads 51 * 100 / 200 =
            // column 25.
            const int32_t sx = sourceRect.left + int32_t(int64_t(x - destRect.left) * sw / w) - source.bounds.left;
            if (sx < 0 || sx >= source.width) continue;
            const size_t i = size_t(y - area.top) * size_t(aw) + size_t(x - area.left);
            uint32_t c = masked.empty() ? 255 : masked[i];
            if (!clip.empty()) c = c * clip[i] / 255;
            if (c == 0) continue;
            const uint32_t p = source.At(sx, sy), d = __builtin_bswap32(row[x - frame_.left]) & 0xFFFFFFu;
            // For a 1-bit source, black (0) is the set bit; the mode is passed as it came, not in
            // the reduced form used for the test above.
            const uint32_t out = BlendPixel(d, TransferPixel(mode, source.monochrome, p == 0, p, d, port), c);
            row[x - frame_.left] = __builtin_bswap32(0xFF000000u | out);
        }
    }
    target_->ClearCGImageCache();
}

// The caller gets the pane's reference and must remove it, as Bits does after drawing.
DrawablePane* PaneFromPixmap(const PictPixmap& source, const Rect& sourceRect, const Rect& destRect,
                             const Rect& visible)
{
    const int32_t w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
    const int32_t sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    const int32_t vw = visible.right - visible.left, vh = visible.bottom - visible.top;
    // The size limit is tested on the visible part, since that is what gets allocated; a huge
    // destination with a small visible part still passes.
    if (w < 1 || h < 1 || sw < 1 || sh < 1 || vw < 1 || vh < 1 || source.width < 1 || source.height < 1 ||
        visible.left < destRect.left || visible.top < destRect.top || visible.right > destRect.right ||
        visible.bottom > destRect.bottom || !platform::quartz::ImageSizeAllowed(vw, vh))
        return nullptr;
    auto* pane = new DrawablePane(Rect{0, 0, int16_t(vh), int16_t(vw)}, 32, true, nullptr);
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    if (!pane->IsValid() || !pane->GetPixelSurface(&depth, &base, &rowBytes)) {
        pane->removeReference();
        return nullptr;
    }
    // Nearest-neighbour stretch of the source rectangle (in the pixmap's
    // bounds' coordinates) over the pane; outside the pixmap stays white.
    const int32_t dx = visible.left - destRect.left, dy = visible.top - destRect.top;
    for (int32_t y = 0; y < vh; ++y) {
        // Adding dy keeps the scale of the whole destination: with 1000 rows made from 100 and the
        // visible part starting 300 down, pane row 0 reads source row 30, not 0.
        int32_t sy = sourceRect.top + int32_t(int64_t(y + dy) * sh / h) - source.bounds.top;
        auto* row = reinterpret_cast<uint32_t*>(base + y * rowBytes);
        for (int32_t x = 0; x < vw; ++x) {
            int32_t sx = sourceRect.left + int32_t(int64_t(x + dx) * sw / w) - source.bounds.left;
            uint32_t p = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height ? source.At(sx, sy) : 0xFFFFFFu;
            row[x] = __builtin_bswap32(0xFF000000u | p);
        }
    }
    pane->ClearCGImageCache();
    pane->SetHorizontalRes(source.hRes > 0 ? source.hRes : 72);
    pane->SetVerticalRes(source.vRes > 0 ? source.vRes : 72);
    return pane;
}
