// What the graphics subsystem offers the layers below it: the Graphics
// class and the shape classes; and what the Graphics class asks of the
// parts built on it: the shape plotter.
#include <ombrix/shapes.h>

#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/shapes/Object2D.h"
#include "graphics/shapes/ShapePlotter.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.graphicsClass = &GraphicsClass;
    classes.object2DClass = &Object2DClass;
    classes.createObject2DClasses = &CreateObject2DClasses;
    GetGraphicsHooks().plotObject = &PlotObjectOnGraphics;
});

} // namespace
