// The bottleneck procedures of a QuickDraw port ("QDProcs"): every
// rectangle operation (frame, paint, erase, invert, fill) and every bits
// transfer of the legacy calls goes through the port's record, so that a
// caller can replace them for a while (a list that erases its cell's
// background in the row colour). StdRect and StdBits are the standard
// procedures: they draw on the port's Quartz context in the port's colours
// and clip. A port with no record of its own uses the standard ones.
#pragma once

#include <cstdint>

#include "platform/carbon/QuickDrawPort.h"

namespace platform::carbon {

enum GrafVerb : int16_t { kFrame = 0, kPaint = 1, kErase = 2, kInvert = 3, kFill = 4 };

// 32-bit pixels (0x00RRGGBB), rows top down.
struct QDPixMap {
    const uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowPixels = 0;
};

struct QDProcs {
    void (*rectProc)(GrafVerb verb, const QDRect& r) = nullptr;
    void (*bitsProc)(const QDPixMap& source, const QDRect& sourceRect, const QDRect& destRect, int16_t mode) = nullptr;
};

// "SetStdCProcs": the standard procedures.
void SetStdCProcs(QDProcs* procs);
// The record of a port (nil: the standard procedures) and its replacement;
// the record stays the caller's. SetPortGrafProcs answers the previous one.
const QDProcs* GetPortGrafProcs(const GrafPort* port);
const QDProcs* SetPortGrafProcs(GrafPort* port, const QDProcs* procs);

void StdRect(GrafVerb verb, const QDRect& r);
void StdBits(const QDPixMap& source, const QDRect& sourceRect, const QDRect& destRect, int16_t mode);

// The calls through the current port's procedures.
void FrameRect(const QDRect& r);
void PaintRect(const QDRect& r);
void EraseRect(const QDRect& r);
void InvertRect(const QDRect& r);
void CopyBits(const QDPixMap& source, const QDRect& sourceRect, const QDRect& destRect, int16_t mode);

// Unregisters a port that goes away (its record is forgotten).
void ForgetPortGrafProcs(const GrafPort* port);

} // namespace platform::carbon
