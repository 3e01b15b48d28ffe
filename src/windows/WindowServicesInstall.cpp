// What the windows subsystem offers the layers below it: the classes of
// drag items, mouse cursors and the Cursors module; focus changes, the
// capture and the public focus pane for the event layer; the standard
// cursors for the core's cursor functions; System.Cursors; showing the App
// object's cursor; the front sheet and the modal window for the quit test
// and the menus; the shut-down steps that close and dispose of windows.
#include "app/ApplicationQuit.h"
#include "app/EventFocus.h"
#include "app/HelpTags.h"
#include "core/util/Assert.h"
#include "files/folderitems/FileDialogServices.h"
#include "app/WindowServices.h"
#include "app/startup/MemberServices.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/StartupServices.h"
#include "platform/appkit/Window.h"
#include "platform/appleevents/AECoercion.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Drag.h"
#include "app/appleevents/AEUtils.h"
#include "platform/appkit/InputState.h"
#include "windows/clipboard/ClipboardObject.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/dialogs/DialogObjects.h"
#include "windows/dialogs/SheetParent.h"
#include "windows/dock/DockItem.h"
#include "windows/drags/DragItem.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuDispatch.h"
#include "windows/menus/MenuOwners.h"
#include "windows/menus/MenuTree.h"
#include "windows/views/WindowMenuBarServices.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/Pane.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/screens/ScreenObject.h"

#include <ombrix/clipboard.h>
#include <ombrix/cursors.h>
#include <ombrix/screens.h>
#include <ombrix/menus.h>

namespace {

// Returns the window so that the caller learns where the focus was noted; null means the pane is
// in no window and nothing was recorded.
Window* RecordWindowFocus(SubPane* pane)
{
    Window* window = GetSubPaneWindow(pane);
    if (window) window->mFocusPane = pane;
    return window;
}

void ClearCapture(SubPane* pane, int h, int v)
{
    // Point stores the vertical coordinate first, so h = 30 and v = 12 become {12, 30}. ToLocal
    // then converts the point in place.
    Point local{int16_t(v), int16_t(h)};
    pane->ToLocal(local);
    pane->ClearCapture(local);
}

void SetStandardCursor(RuntimeObject* mouseCursor, int32_t number)
{
    // Only 1 and 4 have cursors of their own here; 2, 3 and unknown numbers all fall through to
    // the standard pointer.
    const int kind = number == 1 ? kIBeamCursor : number == 4 ? kWaitCursor : kStandardPointerCursor;
    SetNativeCursor(mouseCursor, LoadPlatformCursor(kind));
}

bool ShowCursorObject(RuntimeObject* cursor)
{
    MouseCursor* native = NativeCursorOf(cursor);
    // An object with no native cursor leaves the cursor on screen as it was, and false tells the
    // caller that nothing was shown.
    if (!native) return false;
    EstablishCursor(native);
    return true;
}

bool ShowHelpTag(SubPane* pane)
{
    Window* window = GetSubPaneWindow(pane);
    // A help tag needs a window to hang on. A pane without one is reported as a failed assertion,
    // and the pane's help content stays unchanged.
    if (!window) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/eventLayer", __LINE__, "w", nullptr);
        return false;
    }
    Point topLeft{pane->mBounds.top, pane->mBounds.left}, bottomRight{pane->mBounds.bottom, pane->mBounds.right};
    // Both corners are converted in place to global coordinates before the hot rectangle is put
    // together; the pane's own mBounds is not altered.
    pane->ToGlobal(topLeft);
    pane->ToGlobal(bottomRight);
    pane->mHelpContent.absHotRect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    // The window gets a pointer into the pane, not a copy. It must be cleared, as ClearHelpTag
    // does, before the pane's memory goes away.
    window->mWindowHelpContent = &pane->mHelpContent;
    return true;
}

void ClearHelpTag(SubPane* pane)
{
    Window* window = GetSubPaneWindow(pane);
    // A window that is already closing is left alone; otherwise its pointer to the help content is
    // dropped, so it can't outlast the pane it points into.
    if (window && !window->mClosing) window->mWindowHelpContent = nullptr;
}

// Tells the event layer of dying panes; made once, kept for the process.
struct BalloonHelpPaneHolder final : PaneDeathNotificationReceiver {
    void PaneDying(Pane* pane) override
    {
        if (pane->isSubPane()) BalloonHelpPaneDying(static_cast<SubPane*>(pane));
    }
};

void GlobalMouse(int* h, int* v)
{
    const platform::appkit::Point mouse = platform::appkit::CurrentMouseLocation();
    // Either pointer may be null when the caller wants just one coordinate. The conversion to int
    // cuts a fraction off toward zero, so 120.9 would give 120.
    if (h) *h = int(mouse.x);
    if (v) *v = int(mouse.y);
}

// The clipboard as a new Clipboard object sees it.
bool ClipboardHasText()
{
    // This object lives on the stack and never passes through ClipboardInitializer, so open is set
    // by hand; without it the clipboard functions would treat it as closed and answer false.
    ClipboardObject clipboard{};
    clipboard.open = 1;
    return clipboardTextAvailable(&clipboard.header);
}

void ClipboardSetText(stringStorage* text)
{
    // A fresh object has its writing mark at zero, so each call clears the clipboard first and the
    // text replaces whatever was there, other flavours included.
    ClipboardObject clipboard{};
    clipboard.open = 1;
    clipboardSetText(&clipboard.header, text);
}

// The Quit or Preferences item of the menu bar in force, with a reference.
RuntimeObject* StandardMenuItem(StandardMenuItem which)
{
    RuntimeObject* bar = CurrentMenuBar();
    if (!bar) return nullptr;
    ObjectDefinition* defn = which == StandardMenuItem::Quit ? QuitMenuItemClass() : PrefsMenuItemClass();
    RuntimeObject* item = AsObject(MenuItemLookupByClass(AsMenuItem(bar), defn));
    // The reference on the menu bar is given back only after the lookup has finished with it. When
    // there is no bar the function has already returned, so there is nothing to unlock.
    RuntimeUnlockObject(bar);
    return item;
}

// A window is modal by its platform window's kind; a window without one
// (the in-memory back end) by its type.
bool WindowIsModal(Window* window)
{
    WindowImp* imp = window->GetWindowImp();
    platform::appkit::Window* native = imp ? imp->GetNSWindow() : nullptr;
    return native ? native->WindowKind() == 9 : window->IsModal();
}

// The window pane a window or container view lives in, with (h, v) moved
// by the offsets of the containers between the view and that window.
Window* WindowPaneOfView(RuntimeObject* object, int32_t* h, int32_t* v)
{
    // Both null returns happen before h and v are touched, so the caller's point is unchanged on
    // failure. On success the offsets are added: (3, 4) in a view whose containers add (20, 5)
    // becomes (23, 9).
    if (!IsViewObject(object)) return nullptr;
    RuntimeView* view = reinterpret_cast<RuntimeView*>(object);
    RuntimeViewWindow* window = GetRuntimeViewWindow(view);
    if (!window) return nullptr;
    int32_t dh = 0, dv = 0;
    EnclosingViewOffset(view, dh, dv);
    *h += dh;
    *v += dv;
    return window;
}

// The drop location of a drag as a file specification (native numbers);
// an Apple Event Manager status when the drag has none or it names no file.
int32_t DropLocationSpec(void* drag, void* spec)
{
    namespace ae = platform::appleevents;
    // Both descriptors start zeroed because the two disposals at the end run on every path, even
    // when the drop location could not be read and file was never filled.
    ae::AEDesc location{}, file{};
    ae::OSErr status = platform::carbon::GetDropLocation(static_cast<platform::carbon::DragRef>(drag), &location);
    if (status == 0) status = ae::AECoerceDesc(&location, ae::typeFSS, &file);
    uint8_t bytes[kFSSpecDataSize] = {};
    // The size must match exactly before the copy. Shorter data would leave part of the buffer at
    // zero and longer data would be cut, and either would turn into a wrong file specification.
    if (status == 0 && ae::AEGetDescDataSize(&file) != ae::Size(kFSSpecDataSize)) status = ae::errAECoercionFail;
    if (status == 0) status = ae::AEGetDescData(&file, bytes, sizeof bytes);
    // The caller's spec is written only when every step succeeded; after an error it keeps its
    // former contents and only the status tells what happened.
    if (status == 0) *static_cast<FSSpec*>(spec) = FSSpecFromDescData(bytes);
    ae::AEDisposeDesc(&file);
    ae::AEDisposeDesc(&location);
    return status;
}

// While a pop-up menu is up, a chosen command becomes its hit item.
bool ContextualMenuHit(RuntimeObject* item)
{
    // False means no pop-up menu is up and the command is still the caller's to handle. True means
    // it was taken as the menu's choice, and the recorded item replaces an earlier one.
    if (!gContextualMenuFiring) return false;
    gContextualMenuHitItem = AsMenuItem(item);
    return true;
}

// Fills the service tables through which the lower layers call into the windows code without
// including its headers. What is stored are plain functions and lambdas without captures, so no
// state travels with them. A new service needs its field in the table as well as its assignment
// here.
const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.menuBarClass = &MenuBarClass;
    classes.quitMenuItemClass = &QuitMenuItemClass;
    classes.prefsMenuItemClass = &PrefsMenuItemClass;
    classes.appleMenuItemClass = &AppleMenuItemClass;
    classes.applicationMenuItemClass = &ApplicationMenuItemClass;
    classes.initMenuClasses = &InitMenuClasses;

    MenuServices& menus = GetMenuServices();
    menus.frontWindow = &MenuFrontWindow;
    menus.windowTakesPart = &MenuWindowTakesPart;
    menus.keyboardOwners = &MenuKeyboardOwners;
    menus.focusControl = &MenuFocusControlOf;
    menus.fireWindowEnableMenuItems = &FireWindowEnableMenuItems;
    menus.frontWindowMenuBar = &FrontWindowMenuBar;
    WindowMenuBarServices& windowMenuBar = GetWindowMenuBarServices();
    windowMenuBar.becomeMenuBar = [](RuntimeObject* bar) {
        // A menu bar object without a native menu behind it is passed over silently.
        if (CocoaMenu* imp = MenuImpOf(bar)) imp->BecomeMenubar();
    };
    windowMenuBar.showMenuBar = [](bool visible) { visible ? qmbShowMenuBar() : qmbHideMenuBar(); };
    classes.mouseCursorClass = &MouseCursorClass;
    classes.cursorsModule = &CursorsModule;
    classes.dragItemClass = &DragItemClass;
    classes.createClipboardClass = &CreateClipboardClass;
    classes.screenClass = &ScreenClass;
    classes.initMessageDialogClasses = &InitMessageDialogClasses;
    classes.dockItemClass = &DockItemClass;
    classes.initFolderItemDialogClasses = &InitFolderItemDialogClasses;
    classes.windowBaseClass = &WindowBaseClass;
    classes.mdiWindowClass = &MDIWindowClass;

    ApplicationServices& app = GetApplicationServices();
    app.selectWindow = [](Window* window) { window->SelectWindow(); };
    app.iterateRuntimeWindowList = &IterateRuntimeWindowList;
    // Tells runtime view windows from others by a property on the window. The value starts at 0
    // and must come back as 1, so a missing property and any other value both answer false.
    app.isRuntimeViewWindow = [](Window* window) {
        uint32_t value = 0;
        return window->getProperty(string("RuntimeViewWindow"), value) && value == 1;
    };
    app.windowView = [](Window* window) {
        // The type test has to come before the downcast, since static_cast checks nothing at run
        // time; windows of other kinds have no view to give.
        return window->IsRuntimeWindow() ? static_cast<RuntimeViewWindow*>(window)->View() : nullptr;
    };
    app.unifiedClose = &UnifiedClose;
    app.frontSheetParent = &FrontSheetParent;

    WindowServices& windows = GetWindowServices();
    windows.windowIsModal = &WindowIsModal;
    // The cursor follows the key window's cursor rectangles, which the
    // platform recomputes for the mouse's place.
    windows.refreshCursor = [](int, int, Window*) {
        // The hook is read from the table at each call, not when the services are installed, so it
        // may be filled in later than this code runs. While it is empty the request does nothing.
        if (auto reset = GetApplicationServices().resetPlatformCursor) reset();
    };
    windows.paneLostFocus = [](SubPane* pane) { pane->LostFocus(); };
    windows.paneGainedFocus = [](SubPane* pane) { pane->GainedFocus(); };
    windows.publicFocusPane = [](SubPane* pane) { return pane->PublicFocusPane(); };
    windows.recordWindowFocus = &RecordWindowFocus;
    windows.clearCapture = &ClearCapture;
    windows.globalMouse = &GlobalMouse;
    windows.clipboardHasText = &ClipboardHasText;
    windows.clipboardSetText = &ClipboardSetText;
    windows.showHelpTag = &ShowHelpTag;
    windows.clearHelpTag = &ClearHelpTag;
    windows.paneOrWindowClosing = [](SubPane* pane) {
        Window* window = GetSubPaneWindow(pane);
        // A pane counts as closing as soon as its window does, even if its own mark is not set
        // yet. A pane in no window is judged by its own mark alone.
        return pane->mClosing || (window && window->mClosing);
    };
    // Each call registers another holder that is never deleted, so call this once per process; a
    // second call would report each dying pane twice.
    windows.watchPaneDeaths = [] { Pane::AddPaneDeathNotificationReceiver(new BalloonHelpPaneHolder); };
    windows.paneScrapCopy = [](SubPane* pane, void* scrap) { return pane->ScrapCopy(scrap); };
    windows.paneScrapPaste = [](SubPane* pane, void* scrap) { return pane->ScrapPaste(scrap); };
    windows.enableMenuItems = [](bool modal) { EnableMenus(modal, nullptr, nullptr); };
    windows.contextualMenuHit = &ContextualMenuHit;

    NeighbourServices& neighbours = GetNeighbourServices();
    neighbours.invalidateFocus = &InvalidateFocus;
    neighbours.setStandardCursor = &SetStandardCursor;
    neighbours.dropLocationSpec = &DropLocationSpec;
    neighbours.invalidateChangedBackdrops = &InvalidateWindowBackdrops;
    // The layer below knows panes only as void pointers. A cast back from void* makes no
    // adjustment, so the pointer handed in must have started out as a SubPane*.
    neighbours.setFocusPane = [](void* pane) { SetFocusPane(static_cast<SubPane*>(pane)); };
    neighbours.forEachWindow = [](bool (*visit)(RuntimeObject*, void*), void* refcon) {
        // Packs the visitor and its refcon behind the single pointer that the window iteration
        // passes along. It lives on this stack frame, so it is valid only until the iteration
        // returns.
        struct Walk {
            bool (*visit)(RuntimeObject*, void*);
            void* refcon;
        } walk{visit, refcon};
        IterateRuntimeWindowList(
            [](Window* window, void* r) {
                auto* w = static_cast<Walk*>(r);
                RuntimeView* view = static_cast<RuntimeViewWindow*>(window)->View();
                // A window without a view is not shown to the visitor and answers true; for the
                // others the visitor's own answer goes back to the iteration.
                return !view || w->visit(&view->header, w->refcon);
            },
            &walk);
    };
    // A control's pane; for a window the window's pane, for an embedded
    // container its hosting control's.
    neighbours.paneOfControl = [](RuntimeObject* object) -> void* {
        if (RuntimeControl* c = AsControl(object)) return c->mImp;
        return IsViewObject(object) ? GetViewSubPane(reinterpret_cast<RuntimeView*>(object)) : nullptr;
    };
    neighbours.windowHandle = [](RuntimeObject* window) -> void* {
        // Null covers several cases: the object is no view, the view has no pane, the pane has no
        // platform half, or that half has no native window.
        RuntimeViewWindow* pane = IsViewObject(window) ? reinterpret_cast<RuntimeView*>(window)->mImp : nullptr;
        return pane && pane->GetWindowImp() ? static_cast<void*>(pane->GetWindowImp()->GetNSWindow()) : nullptr;
    };

    GetPaneControlServices().windowPaneOfView = &WindowPaneOfView;

    StartupServices& startup = GetStartupServices();
    startup.destroyFloaters = &DestroyFloaters;
    startup.fireCloseEvents = &FireCloseEvents;

    FileDialogServices& fileDialogs = GetFileDialogServices();
    // Lets the file dialog code end drawing, so that no pane or graphics context stays current
    // while a dialog has control.
    fileDialogs.aboutToYield = &Pane::AboutToYield;
    // The three dialogs share one runner and differ in the class passed to it. Only the save
    // dialog takes a suggested name, and the folder dialog has no filter either.
    fileDialogs.openDialog = [](const string& filter) { return RunFolderItemDialog(OpenDialogClass(), filter, string()); };
    fileDialogs.saveDialog = [](const string& filter, const string& name) {
        return RunFolderItemDialog(SaveAsDialogClass(), filter, name);
    };
    fileDialogs.selectFolderDialog = [] { return RunFolderItemDialog(SelectFolderDialogClass(), string(), string()); };

    ApplicationServices& application = GetApplicationServices();
    application.showCursor = &ShowCursorObject;
    application.standardMenuItem = &StandardMenuItem;
    application.runMenuItem = [](RuntimeObject* item) { RuntimeMenuItemClick(item, 0, nullptr); };
    GetMemberServices().cursorsModule = &GetCursorsClass;
    GetMemberServices().appDockItem = &AppDockItemGetter;
});

} // namespace
