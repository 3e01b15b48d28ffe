#include "controls/ControlClassRegistration.h"

#include "app/AppClasses.h"
#include "app/TrayItems.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"
#include "net/SocketClasses.h"
#include "net/serial/SerialControl.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/menus/MenuClasses.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

namespace {

// One step of the registration: a class (nil while the subsystem that
// builds it is not part of the build) or, for the pictures, a group.
struct Step {
    ObjectDefinition* (*definition)() = nullptr;
    void (*group)() = nullptr;
};

// A class of a later or higher part, found through its class-services entry.
#define OX_SERVICE(entry) Step{[] { return DefinitionOf(GetClassServices().entry); }}

// In the order compiled code relies on: lookups of a name registered twice
// find the later registration.
const Step kControlClasses[] = {
    {SocketCoreClass},
    {TCPSocketClass},
    {UDPSocketClass},
    {DatagramClassLookup},
    {ServerSocketClass},
    {IPCSocketClass},
    {ObjectClass},
    {TimerClass},
    {SerialControlClass},
    {SerialPortClass},
    OX_SERVICE(databaseQueryClass),
    {RGBSurfaceClass},
    {nullptr, InitPictureClass},
    {GraphicsClass},
    {ControlClass},
    {RectControlClass},
    OX_SERVICE(listSelectionProviderInterface),
    OX_SERVICE(listColumnClass),
    OX_SERVICE(listboxClass),
    OX_SERVICE(listboxActionClass),
    OX_SERVICE(listColumnValueProviderInterface),
    OX_SERVICE(canvasClass),
    OX_SERVICE(staticTextClass),
    {ContextualMenuClass},
    OX_SERVICE(scrollBarClass),
    OX_SERVICE(sliderClass),
    {WindowBaseClass},
    {ContainerControlClass},
    {EmbeddedWindowControlClass},
    OX_SERVICE(groupBoxClass),
    OX_SERVICE(lineClass),
    OX_SERVICE(ovalClass),
    OX_SERVICE(roundRectangleClass),
    OX_SERVICE(rectangleClass),
    OX_SERVICE(editFieldClass),
    OX_SERVICE(pagePanelClass),
    OX_SERVICE(oleContainerClass),
    OX_SERVICE(popupRowTagClass),
    OX_SERVICE(progressBarClass),
    {PaneChildInterface},
    OX_SERVICE(printerSetupClass),
    OX_SERVICE(toolItemClass),
    OX_SERVICE(toolButtonClass),
    OX_SERVICE(toolbarClass),
    OX_SERVICE(moviePlayerClass),
    OX_SERVICE(moviePlayerActionClass),
    OX_SERVICE(pushButtonClass),
    OX_SERVICE(checkBoxClass),
    OX_SERVICE(radioButtonClass),
    OX_SERVICE(popupMenuClass),
    OX_SERVICE(comboBoxClass),
    OX_SERVICE(notePlayerClass),
    OX_SERVICE(movieClass),
    OX_SERVICE(soundClass),
    OX_SERVICE(styledTextPrinterClass),
    OX_SERVICE(tabPanelClass),
    {MouseCursorClass},
    OX_SERVICE(dataControlActionClass),
    OX_SERVICE(dataControlClass),
    {TrayItemClass},
};

#undef OX_SERVICE

} // namespace

void CreateControlClasses()
{
    for (const Step& step : kControlClasses) {
        if (step.group) step.group();
        else if (ObjectDefinition* defn = step.definition ? step.definition() : nullptr) addIntrinsicClass(defn);
    }
}
