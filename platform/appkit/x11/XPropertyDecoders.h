// Decoders of the X properties and replies the X11 window server reads:
// what another program (the X server, a window manager) sends, so every
// read is bounded by the length given and every count is capped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/appkit/WindowServer.h"

namespace platform::appkit::x11 {

// At most this many atoms of a state list and rectangles of a work area.
constexpr size_t kMaxAtoms = 256;
constexpr size_t kMaxRects = 64;
constexpr size_t kMaxMonitors = 64;

// _NET_FRAME_EXTENTS: four CARD32 (left, right, top, bottom) of format 32;
// nothing when the property is short or a side is past 4096 pixels.
std::optional<FrameExtents> DecodeFrameExtents(const void* data, size_t bytes, int format);

// A list of atoms of format 32 (_NET_WM_STATE, WM_PROTOCOLS).
std::vector<uint32_t> DecodeAtoms(const void* data, size_t bytes, int format);

// WM_STATE: its first CARD32 (0 withdrawn, 1 normal, 3 iconic).
std::optional<uint32_t> DecodeWMState(const void* data, size_t bytes, int format);

// _NET_WORKAREA: x, y, width and height CARD32 per desktop.
std::vector<Rect> DecodeWorkArea(const void* data, size_t bytes, int format);

// A RandR GetMonitors reply as the wire gives it (the 32-byte header and
// its monitor infos); the primary monitor first. Empty when malformed.
std::vector<ServerScreen> DecodeMonitors(const void* reply, size_t bytes);

} // namespace platform::appkit::x11
