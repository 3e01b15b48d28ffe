// A QuickDraw port over a bitmap for the Control Manager tests: white
// pixels, top-down window coordinates, and golden images under
// tests/platform/golden compared with a per-channel tolerance
// (OMBRIX_UPDATE_GOLDENS writes them).
#pragma once

#include <cstdint>
#include <string>

#include "platform/carbon/QuickDrawPort.h"
#include "platform/quartz/Context.h"

namespace carbon_test {

class PortCanvas {
public:
    PortCanvas(int width, int height, platform::carbon::WindowRef window = nullptr);
    ~PortCanvas();
    PortCanvas(const PortCanvas&) = delete;
    PortCanvas& operator=(const PortCanvas&) = delete;

    platform::carbon::GrafPort& port() { return port_; }
    // 0x00RRGGBB at a pixel.
    uint32_t At(int x, int y);
    // Pixels in the rectangle that differ from white.
    int CountInked(int left, int top, int right, int bottom);
    void Clear();
    void ExpectMatchesGolden(const std::string& name, int tolerance = 24);

private:
    platform::quartz::ContextRef context_;
    platform::carbon::GrafPort port_;
    platform::carbon::PortScope* scope_;
    int width_, height_;
};

// A window key for the tests.
inline platform::carbon::WindowRef TestWindow(int n) { return reinterpret_cast<platform::carbon::WindowRef>(0x1000 + n * 16); }

} // namespace carbon_test
