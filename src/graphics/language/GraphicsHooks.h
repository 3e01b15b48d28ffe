// What the Graphics class asks of the parts of the drawing subsystem built
// on it: printing says whether a page's job was cancelled, pictures hand
// over what DrawPicture draws, and the shape plotter draws Object2D shapes.
// Each owner installs its entry when it is part of the build; while an
// entry is empty the member does without (nothing is cancelled, nothing is
// drawn).
#pragma once

#include <cstdint>

#include <ombrix/objects.h>

class Drawable;
class Group2DCapture;
class Pane;
struct RuntimeGraphics;

// The parts of a Picture object that DrawPicture draws.
struct PictureParts {
    Drawable* pixels = nullptr;  // nil when the picture has no pixels
    int32_t pixelWidth = 0;      // the drawable's size
    int32_t pixelHeight = 0;
    bool transparent = false;    // the picture's Transparent property is not 0
    RuntimeObject* vectorGroup = nullptr;  // its Group2D, nil when none
    int32_t width = 0;           // the picture's Width and Height
    int32_t height = 0;
};

struct GraphicsHooks {
    // Whether the print job of the page pane has been cancelled.
    bool (*printPaneHasCancelled)(Pane* pane) = nullptr;
    // Fills the parts of a picture; false when the object is no picture.
    bool (*pictureParts)(RuntimeObject* picture, PictureParts* parts) = nullptr;
    // Plots the shape at the drawing offset moved by (dx, dy), recursing at
    // most depth levels into groups.
    void (*plotObject)(RuntimeGraphics* graphics, RuntimeObject* shape, int32_t dx, int32_t dy, int32_t depth) = nullptr;
    // A new capture of a picture's drawing as Group2D shapes (the caller
    // deletes it); the PICT reader plays vector pictures into it.
    Group2DCapture* (*newGroup2DCapture)() = nullptr;
};

GraphicsHooks& GetGraphicsHooks();

// DrawPicture once the picture's parts are known: the pixels cut and
// stretched into the offset rectangle, then the vector part clipped to it.
void DrawPictureParts(RuntimeGraphics* graphics, const PictureParts& parts, int32_t x, int32_t y, int32_t w1,
                      int32_t h1, int32_t sx, int32_t sy, int32_t w2, int32_t h2);

// The depth limit of shape plotting.
constexpr int32_t kPlotDepthLimit = 128;
