/*
 * Sends rectangle and bits calls through the procedure record of the current port, or through the
 * standard procedures when it has none. Records are kept in a map beside the ports, keyed by port
 * address and holding the caller's pointer, so a record must outlive its registration. The
 * standard procedures draw through OnPort, which skips ports that cannot draw and confines clip
 * and colour changes to one call. They do not consult the record, so a replacement procedure may
 * call them without recursing.
 */
#include "platform/carbon/QuickDrawBottlenecks.h"

#include <algorithm>
#include <unordered_map>

#include "platform/carbon/Regions.h"
#include "platform/quartz/Context.h"

namespace platform::carbon {
namespace {

std::unordered_map<const GrafPort*, const QDProcs*>& Records()
{
    static std::unordered_map<const GrafPort*, const QDProcs*> records;
    return records;
}

// Scales 16-bit channels to 0 through 1, fully opaque: 65535 gives 1.0.
quartz::Color Colour(const QDColor& c) { return {c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0, 1.0}; }

const QDProcs& Current()
{
    static const QDProcs standard = [] {
        QDProcs p;
        SetStdCProcs(&p);
        return p;
    }();
    // With no current port the lookup is for nil, which SetPortGrafProcs refuses to register, so
    // the standard record is used.
    const QDProcs* own = GetPortGrafProcs(GetPort());
    return own ? *own : standard;
}

// Runs the drawing with the port's clip applied; nothing when the port cannot draw.
template <class F>
void OnPort(F&& draw)
{
    // PortCanDraw also guarantees the port and context dereferenced below.
    if (!PortCanDraw()) return;
    GrafPort* port = GetPort();
    quartz::Context& cg = *port->context;
    // Saving first matters because a Cairo clip can only be narrowed; restoring is what lifts the
    // port's clip and the fill colour again.
    cg.SaveGState();
    ClipCairoToPort(cg.Cairo(), port);
    draw(cg, *port);
    cg.RestoreGState();
}

quartz::Rect Q(const QDRect& r) { return quartz::MakeRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

} // namespace

void SetStdCProcs(QDProcs* procs)
{
    if (!procs) return;
    procs->rectProc = &StdRect;
    procs->bitsProc = &StdBits;
}

const QDProcs* GetPortGrafProcs(const GrafPort* port)
{
    auto it = Records().find(port);
    return it == Records().end() ? nullptr : it->second;
}

const QDProcs* SetPortGrafProcs(GrafPort* port, const QDProcs* procs)
{
    if (!port) return nullptr;
    const QDProcs* previous = GetPortGrafProcs(port);
    // Passing nil removes the entry, so handing back the previous answer restores the earlier
    // state even when that was no record.
    if (procs)
        Records()[port] = procs;
    else
        Records().erase(port);
    return previous;
}

// Must run before a port's memory is reused, or a new port at the same address would inherit the
// old record.
void ForgetPortGrafProcs(const GrafPort* port) { Records().erase(port); }

void StdRect(GrafVerb verb, const QDRect& r)
{
    if (EmptyQDRect(r)) return;
    OnPort([&](quartz::Context& cg, GrafPort& port) {
        switch (verb) {
        // The frame is four strips one unit thick, inside the rectangle since right and bottom are
        // exclusive: with top 10 and bottom 20 the lower strip covers 19 to 20.
        case kFrame:
            cg.SetFillColor(Colour(port.foreColor));
            cg.FillRect(quartz::MakeRect(r.left, r.top, r.right - r.left, 1));
            cg.FillRect(quartz::MakeRect(r.left, r.bottom - 1, r.right - r.left, 1));
            cg.FillRect(quartz::MakeRect(r.left, r.top, 1, r.bottom - r.top));
            cg.FillRect(quartz::MakeRect(r.right - 1, r.top, 1, r.bottom - r.top));
            break;
        case kPaint:
        case kFill:
            cg.SetFillColor(Colour(port.foreColor));
            cg.FillRect(Q(r));
            break;
        case kErase:
            cg.SetFillColor(Colour(port.backColor));
            cg.FillRect(Q(r));
            break;
        case kInvert:
            // Each pixel's channels turned over.
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    // Coordinates aim at the pixel's centre, hence the 0.5. 0x102030 turns into
                    // 0xEFDFCF, and inverting twice restores the pixel; one that cannot be read is
                    // left alone.
                    uint32_t rgb = 0;
                    if (cg.ReadPixel({x + 0.5, y + 0.5}, &rgb)) cg.WritePixel({x + 0.5, y + 0.5}, ~rgb & 0xFFFFFF);
                }
            break;
        }
    });
}

void StdBits(const QDPixMap& source, const QDRect& sourceRect, const QDRect& destRect, int16_t)
{
    if (!source.pixels || EmptyQDRect(sourceRect) || EmptyQDRect(destRect)) return;
    OnPort([&](quartz::Context& cg, GrafPort&) {
        // Both rectangles were checked as non-empty, so dw and dh are above 0 and the divisions
        // below are defined.
        const int sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
        const int dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
        // Nearest pixel, scaled from the source rectangle to the destination.
        for (int y = 0; y < dh; ++y) {
            // Integer division picks the source row: 2 rows stretched over 4 give 0, 0, 1, 1. Rows
            // and columns outside the pixel map are skipped, leaving the destination there
            // untouched.
            const int sy = sourceRect.top + y * sh / dh;
            if (sy < 0 || sy >= source.height) continue;
            for (int x = 0; x < dw; ++x) {
                const int sx = sourceRect.left + x * sw / dw;
                if (sx < 0 || sx >= source.width) continue;
                // Rows are rowPixels apart, which may exceed width; the mask drops the unused top
                // byte.
                const uint32_t rgb = source.pixels[size_t(sy) * size_t(source.rowPixels) + size_t(sx)] & 0xFFFFFF;
                cg.SetFillColor({((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1});
                cg.FillRect(quartz::MakeRect(destRect.left + x, destRect.top + y, 1, 1));
            }
        }
    });
}

// A record may leave an entry empty: the standard procedure stands in.
void RectThrough(GrafVerb verb, const QDRect& r) { (Current().rectProc ? Current().rectProc : &StdRect)(verb, r); }

void FrameRect(const QDRect& r) { RectThrough(kFrame, r); }
void PaintRect(const QDRect& r) { RectThrough(kPaint, r); }
void EraseRect(const QDRect& r) { RectThrough(kErase, r); }
void InvertRect(const QDRect& r) { RectThrough(kInvert, r); }

void CopyBits(const QDPixMap& source, const QDRect& sourceRect, const QDRect& destRect, int16_t mode)
{
    (Current().bitsProc ? Current().bitsProc : &StdBits)(source, sourceRect, destRect, mode);
}

} // namespace platform::carbon
