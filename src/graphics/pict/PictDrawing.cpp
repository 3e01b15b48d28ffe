#include "graphics/pict/PictDrawing.h"

#include <ombrix/arrays.h>

#include <cmath>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "text/String.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

Rect PictDrawing::Local(const Rect& r) const
{
    auto v = [&](int v) { return int16_t(v - frame_.top); };
    auto h = [&](int h) { return int16_t(h - frame_.left); };
    return Rect{v(r.top), h(r.left), v(r.bottom), h(r.right)};
}

bool PictDrawing::Pen(const PictPort& port, int8_t verb)
{
    g_->PenSize(port.penWidth, port.penHeight);
    if (verb == 2) {
        g_->RGBForeColor(&port.backColor);
    } else {
        g_->RGBForeColor(&port.foreColor);
    }
    return verb >= 0 && verb <= 4;
}

void PictDrawing::Text(const PictPort& port, int16_t byteCount, const void* text, PictPoint, PictPoint)
{
    if (byteCount <= 0) return;
    g_->RGBForeColor(&port.foreColor);
    if (!port.fontName.empty()) g_->TextFont(string(port.fontName.c_str()));
    g_->TextSize(float(port.textSize > 0 ? port.textSize : 12));
    g_->TextFace(port.textFace);
    string s = string::FromBytes(text, size_t(byteCount), kEncodingMacRoman);
    g_->DrawString(s, port.penLocation.h - frame_.left, port.penLocation.v - frame_.top, nullptr);
}

void PictDrawing::Line(const PictPort& port, PictPoint to)
{
    Pen(port, 0);
    g_->MoveTo(port.penLocation.h - frame_.left, port.penLocation.v - frame_.top);
    g_->LineTo(to.h - frame_.left, to.v - frame_.top);
}

void PictDrawing::RectProc(const PictPort& port, int8_t verb, const Rect& r)
{
    if (!Pen(port, verb)) return;
    Rect local = Local(r);
    if (verb == 0) g_->FrameRect(&local);
    else if (verb == 3) g_->InvertRect(&local);
    else g_->FillRect(&local);
}

void PictDrawing::RRect(const PictPort& port, int8_t verb, const Rect& r, int16_t ovalWidth, int16_t ovalHeight)
{
    if (!Pen(port, verb)) return;
    Rect local = Local(r);
    if (verb == 0) g_->FrameRoundRect(&local, ovalWidth, ovalHeight);
    else g_->FillRoundRect(&local, ovalWidth, ovalHeight);
}

void PictDrawing::Oval(const PictPort& port, int8_t verb, const Rect& r)
{
    if (!Pen(port, verb)) return;
    Rect local = Local(r);
    if (verb == 0) g_->FrameOval(&local);
    else g_->FillOval(&local);
}

void PictDrawing::Arc(const PictPort& port, int8_t verb, const Rect& r, int16_t startAngle, int16_t arcAngle)
{
    // The arc as a polygon: a wedge from the centre when filled.
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
    int steps = std::max(2, std::min(360, std::abs(int(arcAngle)) / 3 + 2));
    std::vector<PictPoint> points;
    if (verb != 0) points.push_back({int16_t(std::lround(cy)), int16_t(std::lround(cx))});
    for (int i = 0; i <= steps; ++i) {
        double degrees = startAngle + double(arcAngle) * i / steps;
        double a = degrees * kPi / 180.0;  // clockwise from 12 o'clock
        points.push_back({int16_t(std::lround(cy - ry * std::cos(a))), int16_t(std::lround(cx + rx * std::sin(a)))});
    }
    Polyline(port, verb, points, verb != 0);
}

void PictDrawing::Poly(const PictPort& port, int8_t verb, const PictPolygon& polygon)
{
    Polyline(port, verb, polygon.points, verb != 0);
}

void PictDrawing::Polyline(const PictPort& port, int8_t verb, const std::vector<PictPoint>& points, bool fill)
{
    if (!Pen(port, verb) || points.size() < 2) return;
    if (!fill) {
        g_->MoveTo(points[0].h - frame_.left, points[0].v - frame_.top);
        for (size_t i = 1; i < points.size(); ++i) g_->LineTo(points[i].h - frame_.left, points[i].v - frame_.top);
        return;
    }
    // DrawPolygon takes the corners from index 1 of an Integer array.
    RuntimeArrayObject* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, int32_t(points.size() * 2));
    if (!array) return;
    auto* data = static_cast<int32_t*>(reinterpret_cast<RuntimeArray*>(array)->data);
    for (size_t i = 0; i < points.size(); ++i) {
        data[1 + 2 * i] = points[i].h - frame_.left;
        data[2 + 2 * i] = points[i].v - frame_.top;
    }
    g_->DrawPolygon(reinterpret_cast<RuntimeArray*>(array), true);
    RuntimeUnlockObject(reinterpret_cast<RuntimeObject*>(array));
}

void PictDrawing::Bits(const PictPort&, const PictPixmap& source, const Rect& sourceRect, const Rect& destRect,
                       int16_t, const PictRegion*)
{
    DrawablePane* pane = PaneFromPixmap(source, sourceRect, destRect);
    if (!pane) return;
    Rect local = Local(destRect);
    pane->Draw(g_, &local, false);
    pane->removeReference();
}

DrawablePane* PaneFromPixmap(const PictPixmap& source, const Rect& sourceRect, const Rect& destRect)
{
    int32_t w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
    int32_t sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    if (w < 1 || h < 1 || sw < 1 || sh < 1 || source.width < 1 || source.height < 1) return nullptr;
    auto* pane = new DrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, 32, true, nullptr);
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    if (!pane->IsValid() || !pane->GetPixelSurface(&depth, &base, &rowBytes)) {
        pane->removeReference();
        return nullptr;
    }
    // Nearest-neighbour stretch of the source rectangle (in the pixmap's
    // bounds' coordinates) over the pane; outside the pixmap stays white.
    for (int32_t y = 0; y < h; ++y) {
        int32_t sy = sourceRect.top + int32_t(int64_t(y) * sh / h) - source.bounds.top;
        auto* row = reinterpret_cast<uint32_t*>(base + y * rowBytes);
        for (int32_t x = 0; x < w; ++x) {
            int32_t sx = sourceRect.left + int32_t(int64_t(x) * sw / w) - source.bounds.left;
            uint32_t p = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height ? source.At(sx, sy) : 0xFFFFFFu;
            row[x] = __builtin_bswap32(0xFF000000u | p);
        }
    }
    pane->ClearCGImageCache();
    pane->SetHorizontalRes(source.hRes > 0 ? source.hRes : 72);
    pane->SetVerticalRes(source.vRes > 0 ? source.vRes : 72);
    return pane;
}
