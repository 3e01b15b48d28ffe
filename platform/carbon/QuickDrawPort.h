// The current QuickDraw port of the legacy drawing calls: where the Control
// Manager and the Appearance calls draw, with the port's foreground and
// background colours, its pen visibility (HidePen / ShowPen nest) and its
// clip, a region (Regions.h). A port draws through a Quartz context whose user space the owner
// has set to the window's top-down coordinates; a port without a context
// keeps its state and draws nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace platform::quartz {
class Context;
}

namespace platform::carbon {

// The 16-bit rectangle and point of the legacy calls (origin at the top left).
struct QDRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
    bool operator==(const QDRect&) const = default;
};
struct QDPoint {
    int16_t v;
    int16_t h;
    bool operator==(const QDPoint&) const = default;
};
// Three 16-bit channels.
struct QDColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
    bool operator==(const QDColor&) const = default;
};

inline bool PtInQDRect(QDPoint p, const QDRect& r)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}
inline bool EmptyQDRect(const QDRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// A window as the legacy calls know it: an opaque key the owner chooses.
using WindowRef = struct OpaqueWindowRef*;

struct RegionRecord;
struct RegionDeleter {
    void operator()(RegionRecord* region) const;
};

struct GrafPort {
    quartz::Context* context = nullptr;  // not owned
    WindowRef window = nullptr;
    QDColor foreColor{0, 0, 0};
    QDColor backColor{0xFFFF, 0xFFFF, 0xFFFF};
    int32_t penLevel = 0;                // below 0 while the pen is hidden
    // What drawing is cut to; nil: nothing is cut.
    std::unique_ptr<RegionRecord, RegionDeleter> clip;
};

// The current port (nil: none); SetPort answers the previous one.
GrafPort* SetPort(GrafPort* port);
GrafPort* GetPort();

// Makes a port current for the scope and restores the previous one.
class PortScope {
public:
    explicit PortScope(GrafPort* port) : previous_(SetPort(port)) {}
    ~PortScope() { SetPort(previous_); }
    PortScope(const PortScope&) = delete;
    PortScope& operator=(const PortScope&) = delete;

private:
    GrafPort* previous_;
};

// The calls below act on the current port and do nothing without one.
void RGBForeColor(const QDColor& color);
void RGBBackColor(const QDColor& color);
void GetForeColor(QDColor* color);
void GetBackColor(QDColor* color);
void HidePen();
void ShowPen();
// Whether drawing reaches the port now: a port with a context and the pen shown.
bool PortCanDraw();
// The clip becomes the rectangle; ClearClip lets everything through.
void ClipRect(const QDRect& clip);
void ClearClip();

} // namespace platform::carbon
