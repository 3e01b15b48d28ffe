// The System module's window calls for design tools: the metrics of a
// window frame, a picture of an empty window of a frame type, and the
// colour of a screen pixel. Frame types are the language's Frame values.
#pragma once

#include <cstdint>

// The window type a Frame value makes (0 Document gives 8, 1 Movable Modal
// 3, 3 Floating 1, 7 Global Floating 9, 8 Sheet 10, 9 Metal 11, 10 Drawer
// 12, 11 Modeless Dialog 13; 2, 4, 5 and 6 keep their number; any other 0).
int32_t WindowTypeForFrame(int32_t frameType);

struct WindowMetrics {
    int32_t captionHeight = 0;  // what the frame adds above the content
    int32_t borderWidth = 0;    // on the left (and the right)
    int32_t borderHeight = 0;   // below
};
// The frame a window of the Frame value is drawn with.
WindowMetrics MetricsForFrame(int32_t frameType);
