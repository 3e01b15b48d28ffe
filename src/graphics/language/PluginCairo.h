// A Cairo context of its own for a plug-in drawing into a Graphics object:
// on the same surface as the Graphics' context, clipped as it is, with a
// user space the caller chooses. Its state is apart from the context's, so
// the plug-in's Cairo calls and the Graphics calls it mixes with them
// neither see nor disturb each other's transform, source or path; both draw
// on the surface in the order they are made. While the scope lives,
// OMBRGraphicsDC answers that context for the object.
#pragma once

#include "platform/quartz/AffineTransform.h"

struct RuntimeObject;
typedef struct _cairo cairo_t;

class PluginCairoScope {
public:
    // userSpace maps the plug-in's user space into the context's user space.
    PluginCairoScope(RuntimeObject* graphics, const platform::quartz::AffineTransform& userSpace);
    ~PluginCairoScope();
    PluginCairoScope(const PluginCairoScope&) = delete;
    PluginCairoScope& operator=(const PluginCairoScope&) = delete;

private:
    RuntimeObject* mGraphics;
    cairo_t* mCairo = nullptr;
};

// The Cairo context of a live scope for the object, nil when there is none.
cairo_t* PluginCairoOf(RuntimeObject* graphics);
