// What the graphics subsystem offers the layers below it: the Graphics class.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "graphics/language/RuntimeGraphics.h"

namespace {

const ServiceInstaller kInstaller([] { GetClassServices().graphicsClass = &GraphicsClass; });

} // namespace
