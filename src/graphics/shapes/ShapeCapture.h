// The capture of a QuickDraw picture's drawing as vector shapes, which the
// PICT reader plays vector pictures into (GraphicsHooks::newGroup2DCapture).
#pragma once

class Group2DCapture;

// A new capture with an empty Group2D; the caller deletes it.
Group2DCapture* NewShapesCapture();
