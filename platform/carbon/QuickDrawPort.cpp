/*
 * Keeps one current port as a bare pointer it does not own, and applies the colour, pen and clip
 * calls to that port's fields. A port must therefore stay alive while it is current.
 */
#include "platform/carbon/QuickDrawPort.h"

#include "platform/carbon/Regions.h"

namespace platform::carbon {
namespace {

GrafPort* sCurrentPort = nullptr;

} // namespace

GrafPort* SetPort(GrafPort* port)
{
    GrafPort* previous = sCurrentPort;
    sCurrentPort = port;
    return previous;
}

GrafPort* GetPort() { return sCurrentPort; }

void RGBForeColor(const QDColor& color)
{
    if (sCurrentPort) sCurrentPort->foreColor = color;
}

void RGBBackColor(const QDColor& color)
{
    if (sCurrentPort) sCurrentPort->backColor = color;
}

void GetForeColor(QDColor* color)
{
    // Without a port the answer is black, the same as a new port's default.
    if (color) *color = sCurrentPort ? sCurrentPort->foreColor : QDColor{0, 0, 0};
}

void GetBackColor(QDColor* color)
{
    if (color) *color = sCurrentPort ? sCurrentPort->backColor : QDColor{0xFFFF, 0xFFFF, 0xFFFF};
}

void HidePen()
{
    if (sCurrentPort) --sCurrentPort->penLevel;
}

void ShowPen()
{
    // The level is not capped: an extra ShowPen leaves 1, and one HidePen then brings it to 0,
    // still shown.
    if (sCurrentPort) ++sCurrentPort->penLevel;
}

bool PortCanDraw() { return sCurrentPort && sCurrentPort->context && sCurrentPort->penLevel >= 0; }

void ClipRect(const QDRect& clip)
{
    if (!sCurrentPort) return;
    // The region is made on first use and reused by later calls.
    if (!sCurrentPort->clip) sCurrentPort->clip.reset(NewRgn());
    RectRgn(sCurrentPort->clip.get(), clip);
}

void ClearClip()
{
    if (sCurrentPort) sCurrentPort->clip.reset();
}

} // namespace platform::carbon
