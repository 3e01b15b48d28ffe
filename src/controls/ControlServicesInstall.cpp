// What the controls offer the layers below them: the registration of their
// classes at start-up, and to the panes the control objects that own them.
#include "controls/ControlClassRegistration.h"
#include "controls/canvas/Canvas.h"
#include "controls/DataBindClasses.h"
#include "controls/buttons/ButtonControls.h"
#include "controls/datacontrol/DataControl.h"
#include "controls/carbon/CarbonButtons.h"
#include "controls/groupbox/GroupBox.h"
#include "controls/labels/StaticText.h"
#include "controls/panels/PanelControls.h"
#include "controls/native/AppearanceSupport.h"
#include "controls/ole/OLEContainer.h"
#include "controls/popups/PopupControls.h"
#include "controls/shapes/ShapeClasses.h"
#include "controls/toolbar/ToolbarControls.h"
#include "controls/values/ProgressBar.h"
#include "controls/values/ScrollerClasses.h"
#include "core/classes/ClassServices.h"
#include "core/Services.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/StartupServices.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/PaneControlServices.h"

namespace {

uint32_t LockFlags(RuntimeControl* control)
{
    return (control->mLockLeft ? kLockLeft : 0u) | (control->mLockTop ? kLockTop : 0u) |
           (control->mLockRight ? kLockRight : 0u) | (control->mLockBottom ? kLockBottom : 0u);
}

bool WantsMouseEvents(RuntimeControl* control, bool moveOnly)
{
    if (RectControlEvent(control, kRectMouseMove)) return true;
    return !moveOnly && (RectControlEvent(control, kRectMouseEnter) || RectControlEvent(control, kRectMouseExit));
}

bool FireDropObject(RuntimeControl* control, DragItemObject* item, int32_t action)
{
    RuntimeCode code = RectControlEvent(control, kRectDropObject);
    if (!code) return false;
    RuntimeLockObject(&item->header);
    reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*, int32_t)>(code)(&control->header, &item->header,
                                                                             action);
    RuntimeUnlockObject(&item->header);
    return true;
}

const ServiceInstaller kInstaller([] {
    StartupServices& startup = GetStartupServices();
    startup.createControlClasses = &CreateControlClasses;
    startup.appearanceSetup = &AppearanceSetup;
    startup.appearanceShutdown = &AppearanceShutdown;
    startup.appearanceManagerInstalled = &AppearanceManagerInstalled;

    ClassServices& classes = GetClassServices();
    classes.createDataBindClasses = &CreateDataBindClasses;
    classes.pushButtonClass = &PushButtonClass;
    classes.checkBoxClass = &CheckBoxClass;
    classes.radioButtonClass = &RadioButtonClass;
    classes.scrollBarClass = &ScrollBarClass;
    classes.sliderClass = &SliderClass;
    classes.progressBarClass = &ProgressBarClass;
    classes.oleContainerClass = &OLEContainerClass;
    classes.stringProviderInterface = &StringProviderClass;
    classes.stringInterface = &StringInterfaceClass;
    classes.tupleInterface = &TupleInterfaceClass;
    classes.listDataProviderInterface = &ListDataProviderClass;
    classes.listDataNotifierInterface = &ListDataNotifierClass;
    classes.listDataNotificationReceiverInterface = &ListDataNotificationReceiverClass;
    classes.staticTextClass = &StaticTextClass;
    classes.groupBoxClass = &GroupBoxClass;
    classes.rectangleClass = &RectangleClass;
    classes.roundRectangleClass = &RoundRectClass;
    classes.ovalClass = &OvalClass;
    classes.lineClass = &LineClass;
    classes.canvasClass = &CanvasClass;
    classes.pagePanelClass = &PagePanelClass;
    classes.tabPanelClass = &TabPanelClass;
    classes.popupMenuClass = &PopupMenuClass;
    classes.comboBoxClass = &ComboBoxClass;
    classes.popupRowTagClass = &PopupRowTagClass;
    classes.toolbarClass = &ToolbarClass;
    classes.toolItemClass = &ToolItemClass;
    classes.toolButtonClass = &ToolButtonClass;
    classes.dataControlClass = &DataControlClass;
    classes.dataControlActionClass = &DataControlActionClass;

    DataBindingServices& binding = GetDataBindingServices();
    binding.asDataControl = &AsDataControl;
    binding.addBindControl = &AddBindControl;
    binding.delBindControl = &DelBindControl;
    binding.repopulateData = &DataControlRepopulate;

    GetNeighbourServices().isContextualClick = &CanvasContextualClick;
    GetNeighbourServices().themeColor = [](int32_t index) {
        uint32_t packed = 0;
        KaleidoscopeColor(index, nullptr, &packed);
        return packed;
    };

    PaneControlServices& panes = GetPaneControlServices();
    panes.tabIndex = [](RuntimeControl* control) { return control->mTabIndex; };
    panes.lockFlags = &LockFlags;
    panes.setBounds = [](RuntimeControl* control, const Rect& bounds) { control->mBounds = bounds; };
    panes.wantsMouseEvents = &WantsMouseEvents;
    panes.fireMouseEnter = [](RuntimeControl* control) { controlHandleMouseEnter(control); };
    panes.fireMouseExit = [](RuntimeControl* control) { controlHandleMouseExit(control); };
    panes.fireMouseMove = [](RuntimeControl* control, int x, int y) { controlHandleMouseMoved(control, x, y); };
    panes.fireMouseWheel = &controlHandleMouseWheel;
    panes.fireDropObject = &FireDropObject;
    panes.acceleratorKey = &RaiseLabelAccelerator;
    panes.markPushButton = &MarkCarbonPushButton;
    panes.enforceTabPanels = &EnforceAllRunViewTabPanels;
});

} // namespace
