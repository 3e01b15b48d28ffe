// What the Cocoa layer offers the layers below it. The runtime's start-up:
// RuntimeInit creates the shared application with the launch steps that run
// the platform start-up and the application's start callback, and the App
// object's NewDocument; the platform start-up drops the events queued before
// the launch. The application core's event loop, modal steps and wake-up,
// and its platform timers for Timers and background tasks. The native
// cursors, and the cursor of the App object. The window panes' platform half.
#include <ombrix/application.h>

#include <ombrix/cursors.h>
#include <ombrix/system.h>

#include "app/ApplicationQuit.h"
#include "app/PlatformLayer.h"
#include "app/WindowServices.h"
#include "app/startup/MemberServices.h"
#include "app/PlatformTimerDelegate.h"
#include "cocoa/textedit/CocoaEditControl.h"
#include "cocoa/CocoaApplication.h"
#include "cocoa/CocoaBackgroundTaskDelegate.h"
#include "cocoa/CocoaServices.h"
#include "cocoa/CocoaTimerDelegate.h"
#include "cocoa/OXMenuController.h"
#include "cocoa/controls/CocoaCheckBox.h"
#include "cocoa/controls/CocoaDataControl.h"
#include "controls/datacontrol/DataControlPaneServices.h"
#include "cocoa/controls/CocoaGroupBox.h"
#include "cocoa/controls/CocoaCanvas.h"
#include "cocoa/controls/CocoaPagePanel.h"
#include "cocoa/controls/CocoaTabPanel.h"
#include "controls/panels/PanelPaneServices.h"
#include "cocoa/controls/CocoaComboBox.h"
#include "cocoa/controls/CocoaPopupMenu.h"
#include "cocoa/toolbar/ToolbarImpCocoa.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/controls/CocoaShapeControls.h"
#include "cocoa/controls/CocoaStaticText.h"
#include "cocoa/listbox/CocoaListbox.h"
#include "listbox/ListboxPaneServices.h"
#include "controls/PassivePaneServices.h"
#include "cocoa/controls/CocoaRadioButton.h"
#include "cocoa/controls/CocoaProgressBar.h"
#include "cocoa/controls/CocoaScroller.h"
#include "cocoa/controls/CocoaSlider.h"
#include "controls/values/ValuePaneServices.h"
#include "cocoa/cursors/CocoaMouseCursor.h"
#include "cocoa/listbox/CocoaListHeaderButton.h"
#include "cocoa/listbox/CocoaListboxTriangle.h"
#include "cocoa/listbox/ListboxTooltipImp.h"
#include "listbox/ListboxWidgetServices.h"
#include "cocoa/windows/NativeWindowOrder.h"
#include "cocoa/windows/WindowReferences.h"
#include "cocoa/windows/WindowImpCocoa.h"
#include "core/Services.h"
#include "core/startup/Startup.h"
#include "controls/buttons/ButtonPaneServices.h"
#include "textedit/combobox/CustomComboBoxServices.h"
#include "textedit/editfield/EditPaneServices.h"
#include "core/startup/StartupServices.h"
#include "platform/appkit/RunLoop.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/cursors/CursorServices.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/menus/MenuServices.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowImpServices.h"

#include <ombrix/menus.h>

namespace {

void NewDocumentAtLaunch()
{
    if (gApplicationObject) ApplicationNewDocument(gApplicationObject);
}

// The events queued before the application launched are dropped.
void FlushQueuedEvents(uint16_t)
{
    platform::appkit::RunLoop::mainRunLoop()->DiscardEvents(platform::appkit::kAnyEventMask);
}

// The NSCursor of the App object's MouseCursor, or nil.
platform::objc::Object* ApplicationCursor()
{
    if (!gApplicationObject) return nullptr;
    MouseCursor* native = NativeCursorOf(reinterpret_cast<ApplicationObject*>(gApplicationObject)->MouseCursor);
    return native ? static_cast<platform::objc::Object*>(native->cursor()) : nullptr;
}

void InitCocoaForRuntime()
{
    CocoaServices& services = GetCocoaServices();
    services.cocoaRuntimeInit = &CocoaRuntimeInit;
    services.afterFrameworkInit = &RunStartCallback;
    services.applicationNewDocument = &NewDocumentAtLaunch;
    InitCocoa();
}

const ServiceInstaller kInstaller([] {
    ValuePaneServices& values = GetValuePaneServices();
    values.makeScrollBar = [](unsigned char orientation, ScrollerDelegate* delegate, SubPane* parent, int panelIndex,
                              Rect bounds, int kind, unsigned char live, unsigned char slider) -> Scroller* {
        return new CocoaScroller(orientation, delegate, parent, panelIndex, bounds, kind, live, slider);
    };
    values.makeSlider = [](ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                           unsigned char live, int tickStyle) -> Scroller* {
        return new CocoaSlider(delegate, parent, panelIndex, bounds, live, tickStyle);
    };
    values.makeProgressBar = [](SubPane* parent, int panelIndex, Rect bounds, int value, int maximum) -> ProgressBar* {
        return new CocoaProgressBar(parent, panelIndex, bounds, value, maximum);
    };

    StartupServices& services = GetStartupServices();
    services.initCocoa = &InitCocoaForRuntime;
    services.flushEvents = &FlushQueuedEvents;

    PlatformLayer& layer = GetPlatformLayer();
    layer.runEventLoop = &RunCocoaEventLoop;
    layer.terminate = &TerminateCocoa;
    layer.modalEvents = &CIModalEvents;
    layer.frontNonFloatingWindow = &CIFrontNonFloatingWindow;
    layer.postWakeUp = &CIPostWakeUp;
    layer.watchDescriptor = [](int fd, void (*action)()) {
        platform::appkit::RunLoop::mainRunLoop()->WatchDescriptor(fd, action);
    };
    layer.armDescriptor = [](int fd) { platform::appkit::RunLoop::mainRunLoop()->ArmDescriptor(fd); };
    layer.unwatchDescriptor = [](int fd) { platform::appkit::RunLoop::mainRunLoop()->UnwatchDescriptor(fd); };

    PlatformTimerFactories& timers = GetPlatformTimerFactories();
    timers.backgroundTask = [](BackgroundTask* task) -> PlatformTimerDelegate* {
        return new CocoaBackgroundTaskDelegate(task);
    };
    timers.timer = [](TimerControl* timer) -> PlatformTimerDelegate* { return new CocoaTimerDelegate(timer); };

    CursorServices& cursors = GetCursorServices();
    cursors.standardCursor = [](int kind) -> MouseCursor* { return new CocoaMouseCursor(kind); };
    cursors.pictureCursor = &NewPictureCursor;
    cursors.showCursor = &ShowCocoaMouseCursor;
    cursors.hideCursor = &HideCocoaMouseCursor;
    GetApplicationServices().resetPlatformCursor = &ResetCocoaMouseCursor;
    GetCocoaServices().applicationCursor = &ApplicationCursor;
    GetWindowImpServices().makeWindowImp = &MakeWindowImpCocoa;
    GetWindowImpServices().forEachWindowFrontToBack = &ForEachNativeWindowFrontToBack;
    GetCocoaServices().windowForPlatformWindow = &PaneOfNativeWindow;
    GetCocoaServices().enableMenus = [](bool modal) { EnableMenus(modal, nullptr, nullptr); };
    // At launch: a modal platform window of one of the runtime's windows in front.
    GetCocoaServices().frontWindowIsModal = [] {
        WindowRef front = weFrontNonFloatingWindow();
        return front && WindowIsModal(front) && Window::IsWindowWindow(front);
    };
    GetCocoaServices().fireCloseEvents = &FireCloseEvents;
    GetWindowServices().switchWindowLayer = [](int layer) { SwitchWindowLayer(layer); };
    GetMenuServices().makeController = [](RunMenuItem* item) -> platform::objc::Object* {
        return new OXMenuController(item);
    };
    MemberServices& members = GetMemberServices();
    members.systemPixel = &systemPixel;
    members.systemGetWindowMetrics = &SystemGetWindowMetrics;
    members.systemDrawWindow = &SystemDrawWindow;
    GetPopupPaneServices().newPopupMenu = [](ComboBoxControl* c, PopupMenuDelegate* d, const FontStructure& font,
                                             SubPane* parent, int panel, Rect bounds) -> PopupMenu* {
        return new CocoaPopupMenu(c, d, font, parent, panel, bounds);
    };
    GetPopupPaneServices().newComboBox = [](ComboBoxControl* c, PopupMenuDelegate* d, const FontStructure& font,
                                            SubPane* parent, int panel, Rect bounds) -> PopupMenu* {
        return new CocoaComboBox(c, d, font, parent, panel, bounds);
    };
    GetToolbarPaneServices().newToolbar = [](ToolbarControl* c, Rect bounds) -> ToolbarImp* {
        return new ToolbarImpCocoa(c, bounds);
    };
    ButtonPaneServices& buttons = GetButtonPaneServices();
    buttons.newPushButton = [](PushButtonDelegate* d, SubPane* parent, int panel, Rect bounds, long style) -> PushButton* {
        return new CocoaPushButton(d, parent, panel, bounds, style);
    };
    buttons.newCheckBox = [](CheckBoxDelegate* d, SubPane* parent, int panel, Rect bounds, CheckedState state) -> CheckBox* {
        return new CocoaCheckBox(d, parent, panel, bounds, state);
    };
    buttons.newRadioButton = [](RadioButtonDelegate* d, const FontStructure& font, SubPane* parent, int panel, Rect bounds,
                                const string& caption, int value) -> RadioButton* {
        return new CocoaRadioButton(d, font, parent, panel, bounds, caption, value);
    };
    EditPaneServices& edits = GetEditPaneServices();
    edits.newCocoaTextField = &newCocoaTextField;
    edits.newCocoaEditControl = &newCocoaEditControl;
    PassivePaneServices& passive = GetPassivePaneServices();
    passive.newRectControl = [](SubPane* p, int panel, Rect r) -> EditRect* { return new CocoaRectControl(p, panel, r); };
    passive.newRoundRectControl = [](SubPane* p, int panel, Rect r) -> EditRoundRect* {
        return new CocoaRoundRectControl(p, panel, r);
    };
    passive.newOvalControl = [](SubPane* p, int panel, Rect r) -> EditOval* { return new CocoaOvalControl(p, panel, r); };
    passive.newLineControl = [](SubPane* p, int panel, Rect r) -> EditLine* { return new CocoaLineControl(p, panel, r); };
    passive.newStaticText = [](SubPane* p, int panel, Rect r) -> StaticText* { return new CocoaStaticText(p, panel, r); };
    GetDataControlPaneServices().newDataControl = [](DataControlDelegate* d, SubPane* p, int panel,
                                                     Rect r) -> DataControl* {
        return new CocoaDataControl(d, p, panel, r);
    };
    passive.newCocoaGroupBox = [](GroupBoxControl* c, int panel, Rect r, const string& caption,
                                  const FontStructure& font) -> GroupBox* {
        return new CocoaGroupBox(c, panel, r, caption, font);
    };
    ListboxWidgetServices& listbox = GetListboxWidgetServices();
    listbox.newListHeaderButton = [](BevelButtonDelegate* d, const FontStructure& font, SubPane* parent, int panel,
                                     const Rect& r, const string& caption, int32_t type) -> BevelButton* {
        return new CocoaListHeaderButton(d, font, parent, panel, r, caption, type);
    };
    listbox.newDisclosureTriangle = [](unsigned char state, SubPane* parent, int panel, Rect r) -> DisclosureTriangle* {
        return new CocoaListboxTriangle(state, parent, panel, r);
    };
    listbox.newTooltip = [](SubPane* pane) -> ListboxTooltip* { return new ListboxTooltipImp(pane); };
    listbox.setHeaderResizeZones = [](BevelButton* header, bool left, bool right) {
        if (auto* h = dynamic_cast<CocoaListHeaderButton*>(header)) h->setResizeHeader(left, right);
    };
    GetCanvasPaneServices().newCocoaCanvas = [](CanvasControl* c, Rect r, unsigned char flag) -> RuntimeCanvas* {
        return new CocoaCanvas(c, r, flag);
    };
    PanelPaneServices& panels = GetPanelPaneServices();
    panels.newPagePanel = [](PagePanelControl* c, unsigned char flag) -> PagePanel* { return new CocoaPagePanel(c, flag); };
    panels.newTabPanel = [](TabPanelDelegate* d, const FontStructure& font, SubPane* parent, int panel, Rect r,
                            bool small) -> TabPanel* { return new CocoaTabPanel(d, font, parent, panel, r, small); };
    GetListboxPaneServices().newCocoaListbox = [](ListboxControl* c, SubPane* parent, int panel,
                                                  Rect r) -> RuntimeListbox* {
        return new CocoaListbox(c, parent, panel, r);
    };
    // The self-drawn combo box draws in a plain pane view, as the shapes do.
    GetCustomComboBoxServices().attachDrawnView = [](SubPane* pane, SubPane* parent, Rect r) {
        platform::objc::AutoreleaseScope pool;
        platform::objc::Ref<OXRectController> controller =
            OXRectController::Make(PaneRectInParentView(parent, r), pane, nullptr);
        pane->mCocoaDelegate->SetController(controller.get());
    };
});

} // namespace
