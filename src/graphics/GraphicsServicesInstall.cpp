// What the graphics subsystem offers the layers below it: the Graphics,
// Picture, RGBSurface, PrinterSetup, Sound, Movie and shape classes, pictures,
// sounds and movies through folder items and resources, pictures of database
// fields and of drops, the printer's and the sounds' start-up and shut-down steps; and what the Graphics
// class asks of the parts built on it: the pictures' parts, the shape
// plotter, the capture of vector pictures and cancelled print jobs; and
// System.Quicktime.Installed for the application layer.
#include <ombrix/movies.h>
#include <ombrix/printing.h>
#include <ombrix/shapes.h>
#include <ombrix/sound.h>

#include "app/startup/MemberServices.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/startup/StartupServices.h"
#include "db/DatabasePictureServices.h"
#include "files/folderitems/MediaFileServices.h"
#include "files/resources/ResourceMediaServices.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/movies/MovieObject.h"
#include "graphics/movies/Players.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureFileServices.h"
#include "graphics/pictures/PictureHandles.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/printing/PrintSession.h"
#include "graphics/printing/PrinterSetup.h"
#include "graphics/shapes/Object2D.h"
#include "graphics/shapes/ShapeCapture.h"
#include "graphics/shapes/ShapePlotter.h"
#include "graphics/sound/Sound.h"
#include "windows/panes/PaneControlServices.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.graphicsClass = &GraphicsClass;
    classes.pictureClass = &PictureClass;
    classes.initPictureClass = &InitPictureClass;
    classes.object2DClass = &Object2DClass;
    classes.group2DClass = &Group2DClass;
    classes.createObject2DClasses = &CreateObject2DClasses;
    GraphicsHooks& hooks = GetGraphicsHooks();
    hooks.pictureParts = &DescribePicture;
    hooks.plotObject = &PlotObjectOnGraphics;
    hooks.newGroup2DCapture = &NewShapesCapture;
    classes.printerSetupClass = &PrinterSetupClass;
    hooks.printPaneHasCancelled = &PrintPaneHasCancelled;
    classes.soundClass = &SoundClass;
    classes.movieClass = &MovieClass;
    StartupServices& startup = GetStartupServices();
    startup.shutdownPrinter = &ShutdownPrinter;
    startup.initSounds = &InitSounds;
    startup.stopAllSounds = &StopAllSounds;
    ResourceMediaServices& resources = GetResourceMediaServices();
    resources.soundFromHandle = &CreateSoundFromHandle;
    resources.soundFromResourceID = &CreateSoundFromResID;
    resources.movieFromResource = &MovieFromResourceFile;
    MediaFileServices& media = GetMediaFileServices();
    media.loadPictureFromPath = &LoadPictureFromPath;
    media.loadVectorPictureFromPath = &LoadVectorPictureFromPath;
    media.isPicture = &IsPicture;
    media.savePictureToPath = &SavePictureToPath;
    media.pictureHasMask = &PictureHasMask;
    media.pictureTransparent = &PictureTransparent;
    media.openAsSound = &OpenFolderItemAsSound;
    media.openAsMovie = &OpenFolderItemAsMovie;
    resources.pictureFromPICT = &PictureFromPICTHandle;
    resources.pictureToPICT = &PictureToPICTHandle;
    resources.pictureFromColorIcon = &PictureFromColorIcon;
    resources.pictureFromIconSuite = &PictureFromIconSuite;
    PaneControlServices& panes = GetPaneControlServices();
    panes.pictureHasDrawable = &PictureHasDrawable;
    panes.killWindowMovies = &KillWindowMovies;
    panes.pictureFromTIFF = [](const void* bytes, size_t size) {
        return PictureFromImageBytes(static_cast<const uint8_t*>(bytes), size);
    };
    DatabasePictureServices& database = GetDatabasePictureServices();
    database.pictureToPICT = &PictureToPICTBytes;
    database.pictureFromPICT = &PictureFromPICTBytes;
    database.pictureToJPEG = &PictureToJPEGBytes;
    database.pictureFromJPEG = &PictureFromImageBytes;
    GetMemberServices().isQuicktimeInstalled = [] { return IsQuicktimeInstalled(0, nullptr); };
});

} // namespace
