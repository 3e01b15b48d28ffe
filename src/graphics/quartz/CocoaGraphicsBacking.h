// Where a Quartz drawing context's pixels go. Before each operation the
// context asks its backing to make the target's graphics context current
// (Setup) and to undo that afterwards (TearDown); the backing also gives
// the transform from the pane's top-down coordinates to the target's, the
// target's Quartz context when one outlives the operations, and the colour
// that erasing paints.
//
// The backings: CocoaGraphicsViewBacking (a view that draws at any time),
// CocoaGraphicsSimpleBacking (a context AppKit has set up already: a
// view's drawing pass, a printed page) and DrawableGraphicsBacking (the
// bitmap of an offscreen image).
#pragma once

#include "platform/quartz/AffineTransform.h"
#include "platform/quartz/Color.h"
#include "platform/quartz/Context.h"

namespace quartz = platform::quartz;

class CocoaGraphicsBacking {
public:
    // Makes the target's context current; false when it cannot be drawn into now.
    virtual bool Setup() = 0;
    // Undoes a Setup that answered true.
    virtual void TearDown() = 0;
    // From the pane's own top-down coordinates to the target's.
    virtual quartz::AffineTransform AffineTransform() = 0;
    // The target's Quartz context when one exists outside Setup and TearDown.
    virtual quartz::Context* PersistentContext() { return nullptr; }
    // What erasing paints.
    virtual quartz::Color ClearColor() { return quartz::Color::Black(); }
    virtual ~CocoaGraphicsBacking() = default;
};

// The transform of a target with y growing upwards: (x, y) to (x, height - y).
inline quartz::AffineTransform FlipTransform(double height) { return {1, 0, 0, -1, 0, height}; }
