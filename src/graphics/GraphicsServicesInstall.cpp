// What the graphics subsystem offers the layers below it: the Graphics,
// Picture, RGBSurface and shape classes, and pictures through folder
// items; and what the Graphics class asks of the parts built on it: the
// pictures' parts, the shape plotter and the capture of vector pictures.
#include <ombrix/shapes.h>

#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "db/DatabasePictureServices.h"
#include "files/folderitems/MediaFileServices.h"
#include "files/resources/ResourceMediaServices.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureFileServices.h"
#include "graphics/pictures/PictureHandles.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/shapes/Object2D.h"
#include "graphics/shapes/ShapeCapture.h"
#include "graphics/shapes/ShapePlotter.h"
#include "windows/panes/PaneControlServices.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.graphicsClass = &GraphicsClass;
    classes.pictureClass = &PictureClass;
    classes.initPictureClass = &InitPictureClass;
    classes.object2DClass = &Object2DClass;
    classes.createObject2DClasses = &CreateObject2DClasses;
    GraphicsHooks& hooks = GetGraphicsHooks();
    hooks.pictureParts = &DescribePicture;
    hooks.plotObject = &PlotObjectOnGraphics;
    hooks.newGroup2DCapture = &NewShapesCapture;
    MediaFileServices& media = GetMediaFileServices();
    media.loadPictureFromPath = &LoadPictureFromPath;
    media.loadVectorPictureFromPath = &LoadVectorPictureFromPath;
    media.isPicture = &IsPicture;
    media.savePictureToPath = &SavePictureToPath;
    media.pictureHasMask = &PictureHasMask;
    media.pictureTransparent = &PictureTransparent;
    ResourceMediaServices& resources = GetResourceMediaServices();
    resources.pictureFromPICT = &PictureFromPICTHandle;
    resources.pictureToPICT = &PictureToPICTHandle;
    resources.pictureFromColorIcon = &PictureFromColorIcon;
    resources.pictureFromIconSuite = &PictureFromIconSuite;
    PaneControlServices& panes = GetPaneControlServices();
    panes.pictureHasDrawable = &PictureHasDrawable;
    panes.pictureFromTIFF = [](const void* bytes, size_t size) {
        return PictureFromImageBytes(static_cast<const uint8_t*>(bytes), size);
    };
    DatabasePictureServices& database = GetDatabasePictureServices();
    database.pictureToPICT = &PictureToPICTBytes;
    database.pictureFromPICT = &PictureFromPICTBytes;
    database.pictureToJPEG = &PictureToJPEGBytes;
    database.pictureFromJPEG = &PictureFromImageBytes;
});

} // namespace
