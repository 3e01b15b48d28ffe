// What the graphics subsystem offers the layers below it: the Graphics,
// Picture and RGBSurface classes, and pictures through folder items.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "files/folderitems/MediaFileServices.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureFileServices.h"
#include "graphics/pictures/PictureObject.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.graphicsClass = &GraphicsClass;
    classes.pictureClass = &PictureClass;
    classes.initPictureClass = &InitPictureClass;
    GetGraphicsHooks().pictureParts = &DescribePicture;
    MediaFileServices& media = GetMediaFileServices();
    media.loadPictureFromPath = &LoadPictureFromPath;
    media.loadVectorPictureFromPath = &LoadVectorPictureFromPath;
    media.isPicture = &IsPicture;
    media.savePictureToPath = &SavePictureToPath;
    media.pictureHasMask = &PictureHasMask;
    media.pictureTransparent = &PictureTransparent;
});

} // namespace
