// What the graphics subsystem offers the layers below it: the Graphics,
// Picture and RGBSurface classes.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.graphicsClass = &GraphicsClass;
    classes.pictureClass = &PictureClass;
    classes.initPictureClass = &InitPictureClass;
    GetGraphicsHooks().pictureParts = &DescribePicture;
});

} // namespace
