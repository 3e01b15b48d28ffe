// The classes "Window", "ContainerControl" and "EmbeddedWindowControl":
// constants, events, properties and methods with their link names.
#include <ombrix/canvas.h>
#include <ombrix/classes.h>
#include <ombrix/globals.h>
#include <ombrix/windows.h>

#include <span>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "app/startup/ClassRows.h"
#include "windows/drags/DragItem.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/panes/SubPane.h"
#include "windows/views/ControlPanes.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeViewWindow.h"

extern "C" {
OMBRIX_API int32_t WindowLiveResizeGetter(RuntimeObject*, intptr_t);
OMBRIX_API void WindowLiveResizeSetter(RuntimeObject*, intptr_t, int32_t);
OMBRIX_API int32_t windowMinMaxWidthHeightGetter(RuntimeObject*, intptr_t);
OMBRIX_API void windowMinMaxWidthHeightSetter(RuntimeObject*, intptr_t, int32_t);
OMBRIX_API RuntimeObject* WindowGraphicsGetter(RuntimeObject*, intptr_t);
OMBRIX_API RuntimeObject* WindowFocusGetter(RuntimeObject*, intptr_t);
OMBRIX_API void WindowFocusSetter(RuntimeObject*, intptr_t, RuntimeObject*);
OMBRIX_API void EmbedWithinControl(RuntimeObject*, RuntimeObject*, int32_t, int32_t, int32_t, int32_t);
OMBRIX_API void EmbedWithinPanel(RuntimeObject*, RuntimeObject*, int32_t, int32_t, int32_t, int32_t, int32_t);
OMBRIX_API void EmbeddedWindowControlInitializer(RuntimeObject*);
OMBRIX_API void EmbeddedWindowControlFinalizer(RuntimeObject*);
OMBRIX_API void EmbeddedWindowControlCreatePane(RuntimeObject*);
}

extern "C" OMBRIX_API const int32_t kWindowInstanceSize = sizeof(RuntimeView);

namespace {

// Stand for class types in the rows until the Window class is defined,
// when FillClassTypes puts the classes' definitions in their place.
PropertyType sPictureType{}, sGraphicsType{}, sCursorType{}, sRectControlType{}, sWindowType{}, sMenuBarType{},
    sObjectType{}, sDragItemType{};

#define OX_POS(n, w) \
    {.name = n, .type = &integerType, OX_GETTER(windowPosGetter), OX_SETTER(windowPosSetter), .param = w}
#define OX_BYTE(f, n, m) {.flags = f, .name = n, .type = &booleanType, OX_FIELD(byteGetter, byteSetter, RuntimeView, m)}
#define OX_LIMIT(n, w)                                                                                            \
    {.name = n, .type = &integerType, OX_GETTER(windowMinMaxWidthHeightGetter),                                  \
     OX_SETTER(windowMinMaxWidthHeightSetter), .param = w}

PropertyRow sWindowProperties[] = {
    {.name = "Visible", .type = &booleanType, OX_GETTER(WindowVisibleGetter), OX_SETTER(WindowVisibleSetter)},
    OX_POS("Left", 0),
    OX_POS("Top", 1),
    OX_POS("Width", 2),
    OX_POS("Height", 3),
    {.name = "Placement", .type = &integerType, OX_FIELD(intGetter, intSetter, RuntimeView, mPlacement)},
    {.name = "Title", .type = &stringType, OX_GETTER(windowTitleGetter), OX_SETTER(windowTitleSetter)},
    {.name = "FullScreen", .type = &booleanType, OX_GETTER(windowFullScreenGetter), OX_SETTER(windowFullScreenSetter)},
    {.name = "MenuBarVisible", .type = &booleanType,
     OX_FIELD(byteGetter, windowMenusVisibleSetter, RuntimeView, mMenuBarVisible)},
    OX_BYTE(0x8000, "CloseBox", mCloseBox),
    OX_BYTE(0, "CloseButton", mCloseBox),
    OX_BYTE(0x8000, "GrowIcon", mGrowIcon),
    OX_BYTE(0, "Resizeable", mGrowIcon),
    OX_BYTE(0x8000, "ZoomIcon", mZoomIcon),
    OX_BYTE(0, "MaximizeButton", mZoomIcon),
    OX_BYTE(0, "MinimizeButton", mMinimizeButton),
    {.name = "Frame", .type = &integerType, OX_FIELD(intGetter, intSetter, RuntimeView, mFrame)},
    OX_BYTE(0x2, "Composite", mComposite),
    {.name = "LiveResize", .type = &booleanType, OX_GETTER(WindowLiveResizeGetter), OX_SETTER(WindowLiveResizeSetter)},
    {.name = "Backdrop", .type = &sPictureType, OX_FIELD(objGetter, windowBackdropSetter, RuntimeView, mBackdrop)},
    {.flags = 0x1, .name = "Graphics", .type = &sGraphicsType, OX_GETTER(WindowGraphicsGetter)},
    {.name = "HasBackColor", .type = &booleanType,
     OX_FIELD(byteGetter, windowHasBackColorSetter, RuntimeView, mHasBackColor)},
    {.name = "BackColor", .type = &colourType, OX_FIELD(intGetter, windowBackColorSetter, RuntimeView, mBackColor)},
    OX_LIMIT("MinWidth", 0),
    OX_LIMIT("MinHeight", 1),
    OX_LIMIT("MaxWidth", 2),
    OX_LIMIT("MaxHeight", 3),
    {.name = "MacProcId", .type = &integerType, OX_FIELD(intGetter, intSetter, RuntimeView, mMacProcId)},
    {.name = "MouseCursor", .type = &sCursorType,
     OX_FIELD(objGetter, WindowMouseCursorSetter, RuntimeView, mMouseCursor)},
    {.flags = 0x1, .name = "ControlCount", .type = &integerType, OX_GETTER(windowControlCountGetter)},
    {.flags = 0x1, .name = "MouseX", .type = &integerType, OX_GETTER(windowMouseXGetter)},
    {.flags = 0x1, .name = "MouseY", .type = &integerType, OX_GETTER(windowMouseYGetter)},
    {.flags = 0x8001, .name = "MacWindowPtr", .type = &integerType, OX_GETTER(windowWindowPtrGetter)},
    {.flags = 0x8001, .name = "WinHWND", .type = &integerType, OX_GETTER(windowHWNDGetter)},
    {.flags = 0x1, .name = "Handle", .type = &integerType, OX_GETTER(WindowHandleGetter)},
    {.name = "MenuBar", .type = &sMenuBarType, OX_GETTER(WindowMenuBarGetter), OX_SETTER(WindowMenuBarSetter)},
    {.name = "Focus", .type = &sRectControlType, OX_GETTER(WindowFocusGetter), OX_SETTER(WindowFocusSetter)},
    {.name = "__oxf_mImp", .type = &integerType},
    {.name = "__oxf_mControls", .type = &integerType},
    {.name = "__oxf_mMenuHandlers", .type = &integerType},
    {.name = "__oxf_mControlList", .type = &integerType},
    {.name = "__oxf_mContentPane", .type = &integerType},
    {.name = "__oxf_mInitialControlsCreated", .type = &integerType},
    {.name = "__oxf_mFocusControl", .type = &integerType},
};

#undef OX_POS
#undef OX_BYTE
#undef OX_LIMIT

ParamRow sShowWithinParams[] = {{.name = "parentWindow", .parameterType = &sWindowType},
                                {.name = "facing", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1}};
ParamRow sParentParams[] = {{.name = "parentWindow", .parameterType = &sWindowType}};
ParamRow sEraseParams[] = {{.name = "eraseBackground", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 1}};
ParamRow sRefreshRectParams[] = {{.name = "x", .parameterType = &integerType},
                                 {.name = "y", .parameterType = &integerType},
                                 {.name = "width", .parameterType = &integerType},
                                 {.name = "height", .parameterType = &integerType},
                                 {.name = "eraseBackground", .parameterType = &booleanType, .hasDefault = 1,
                                  .defaultValue = 1}};
ParamRow sDragRectParams[] = {{.name = "x", .parameterType = &integerType},
                              {.name = "y", .parameterType = &integerType},
                              {.name = "width", .parameterType = &integerType},
                              {.name = "height", .parameterType = &integerType}};
ParamRow sTypeParams[] = {{.name = "type", .parameterType = &stringType}};
ParamRow sDrawBackgroundParams[] = {{.name = "g", .parameterType = &sGraphicsType},
                                    {.name = "x", .parameterType = &integerType},
                                    {.name = "y", .parameterType = &integerType},
                                    {.name = "width", .parameterType = &integerType},
                                    {.name = "height", .parameterType = &integerType},
                                    {.name = "srcLeft", .parameterType = &integerType},
                                    {.name = "srcTop", .parameterType = &integerType}};
ParamRow sNewParams[] = {{.name = "classToCreate", .parameterType = &classType}};
ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sDrawIntoParams[] = {{.name = "g", .parameterType = &sGraphicsType},
                              {.name = "x", .parameterType = &integerType},
                              {.name = "y", .parameterType = &integerType},
                              {.name = "_asActive", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 0}};
ParamRow sAddControlParams[] = {{.name = "name", .parameterType = &stringType}, {.name = "obj", .parameterType = nullptr}};
ParamRow sAddMenuHandlerParams[] = {{.name = "name", .parameterType = &stringType},
                                    {.name = "handler", .parameterType = &externalPtrType}};
ParamRow sMoveParams[] = {{.name = "left", .parameterType = &integerType},
                          {.name = "top", .parameterType = &integerType},
                          {.name = "width", .parameterType = &integerType},
                          {.name = "height", .parameterType = &integerType}};

MethodRow sWindowMethods[] = {
    {.name = "Show", .method = OX_IMPL(RuntimeShowWindow)},
    {.name = "ShowWithin", OX_PARAMS(sShowWithinParams), .method = OX_IMPL(RuntimeShowWithinWindow)},
    {.name = "ShowModalWithin", OX_PARAMS(sParentParams), .method = OX_IMPL(RuntimeShowModalWithinWindow)},
    {.name = "Hide", .method = OX_IMPL(RuntimeHideWindow)},
    {.name = "Close", .method = OX_IMPL(RuntimeCloseWindow)},
    {.name = "Refresh", OX_PARAMS(sEraseParams), .method = OX_IMPL(formRefresh)},
    {.name = "RefreshRect", OX_PARAMS(sRefreshRectParams), .method = OX_IMPL(formRefreshRect)},
    {.name = "ShowModal", .method = OX_IMPL(RuntimeShowModal)},
    {.name = "NewDragItem", .returnType = &sDragItemType, OX_PARAMS(sDragRectParams), .method = OX_IMPL(formNewDragItem)},
    {.name = "AcceptTextDrop", .method = OX_IMPL(formAcceptTextDrop)},
    {.name = "AcceptPictureDrop", .method = OX_IMPL(formAcceptPictureDrop)},
    {.name = "AcceptFileDrop", OX_PARAMS(sTypeParams), .method = OX_IMPL(formAcceptFileDrop)},
    {.name = "AcceptMacDataDrop", OX_PARAMS(sTypeParams), .method = OX_IMPL(formAcceptMacDataDrop), .flags = 0x8000},
    {.name = "AcceptRawDataDrop", OX_PARAMS(sTypeParams), .method = OX_IMPL(formAcceptMacDataDrop)},
    {.name = "Control", .returnType = nullptr, OX_PARAMS(sIndexParams), .method = OX_IMPL(windowControl)},
    {.name = "SetFocus", .method = OX_IMPL(formSetFocus)},
    {.name = "DrawInto", OX_PARAMS(sDrawIntoParams), .method = OX_IMPL(formDrawInto)},
    {.name = "_DrawBackground", OX_PARAMS(sDrawBackgroundParams), .method = OX_IMPL(formDrawBackground)},
    {.name = "UpdateNow", .method = OX_IMPL(WindowForceUpdateFrontBuffer)},
    {.name = "_AddControl", OX_PARAMS(sAddControlParams), .method = OX_IMPL(WindowAddControl)},
    {.name = "_AddMenuHandler", OX_PARAMS(sAddMenuHandlerParams), .method = OX_IMPL(WindowAddMenuHandler)},
    {.name = "Window", .method = OX_IMPL(WindowDefaultConstructor)},
    {.name = "Operator_Convert", .returnType = &externalWindowPtrType, .method = OX_IMPL(WindowToWindowPtr)},
    {.name = "__New", .returnType = &sObjectType, OX_PARAMS(sNewParams), .method = OX_IMPL(WindowAllocateObject)},
    {.name = "_Move", OX_PARAMS(sMoveParams), .method = OX_IMPL(WindowMove)},
    {.name = "Maximize", .method = OX_IMPL(WindowMaximize)},
    {.name = "Minimize", .method = OX_IMPL(WindowMinimize)},
    {.name = "Restore", .method = OX_IMPL(WindowRestore)},
};

EventRow sWindowEvents[] = {
    {.flags = 0x40, .name = "Layout"},
    {.flags = 0x40, .name = "CreateControls"},
    {.flags = 0x40, .name = "AddMenuHandlers", .params = "MenuHandlerSourceWindow as Window"},
    {.flags = 0x40, .name = "SetupBindings"},
    {.name = "Open"},
    {.name = "Close"},
    {.name = "CancelClose", .params = "appQuitting as Boolean", .returnType = "Boolean"},
    {.name = "KeyDown", .params = "Key As String", .returnType = "Boolean"},
    {.name = "KeyUp", .params = "Key As String"},
    {.name = "MouseMove", .params = "X As Integer, Y As Integer"},
    {.name = "MouseEnter"},
    {.name = "MouseExit"},
    {.name = "Paint", .params = "g As Graphics"},
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer"},
    {.name = "EnableMenuItems"},
    {.name = "Resized"},
    {.name = "Resizing"},
    {.name = "Moved"},
    {.name = "DropObject", .params = "obj As DragItem, action As Integer"},
    {.name = "Activate"},
    {.name = "Deactivate"},
    {.name = "Minimize"},
    {.name = "Maximize"},
    {.name = "Restore"},
    {.name = "MouseWheel", .params = "X As Integer, Y As Integer, DeltaX as Integer, DeltaY as Integer",
     .returnType = "Boolean"},
    {.name = "ConstructContextualMenu", .params = "base as MenuItem, x as Integer, y as Integer", .returnType = "Boolean"},
    {.name = "ContextualMenuAction", .params = "hitItem as MenuItem", .returnType = "Boolean"},
    {.name = "DragEnter", .params = "obj As DragItem, action As Integer", .returnType = "Boolean"},
    {.name = "DragExit", .params = "obj As DragItem, action As Integer"},
    {.name = "DragOver", .params = "x As Integer, y As Integer, obj As DragItem, action As Integer",
     .returnType = "Boolean"},
};
static_assert(std::size(sWindowEvents) == kWindowHookCount);

ParamRow sEmbedParams[] = {{.name = "containingWindow", .parameterType = &sWindowType},
                           {.name = "left", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                           {.name = "top", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                           {.name = "width", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1},
                           {.name = "height", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1}};
ParamRow sEmbedControlParams[] = {{.name = "containingControl", .parameterType = &sRectControlType},
                                  {.name = "left", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                                  {.name = "top", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                                  {.name = "width", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1},
                                  {.name = "height", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1}};

ParamRow sEmbedPanelParams[] = {{.name = "containingPanel", .parameterType = &sRectControlType},
                                {.name = "page", .parameterType = &integerType},
                                {.name = "left", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                                {.name = "top", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
                                {.name = "width", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1},
                                {.name = "height", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1}};

MethodRow sContainerMethods[] = {
    {.name = "EmbedWithin", OX_PARAMS(sEmbedParams), .method = OX_IMPL(EmbedWithin)},
    {.name = "EmbedWithin", OX_PARAMS(sEmbedControlParams), .method = OX_IMPL(EmbedWithinControl)},
    {.name = "EmbedWithinPanel", OX_PARAMS(sEmbedPanelParams), .method = OX_IMPL(EmbedWithinPanel)},
    {.name = "Show", .method = OX_IMPL(RuntimeShowWindow), .flags = 0x14000},
    {.name = "ShowWithin", OX_PARAMS(sShowWithinParams), .method = OX_IMPL(RuntimeShowWithinWindow), .flags = 0x14000},
    {.name = "ShowModalWithin", OX_PARAMS(sParentParams), .method = OX_IMPL(RuntimeShowModalWithinWindow),
     .flags = 0x14000},
    {.name = "Hide", .method = OX_IMPL(RuntimeHideWindow), .flags = 0x14000},
    {.name = "Maximize", .method = OX_IMPL(WindowMaximize), .flags = 0x14000},
    {.name = "Minimize", .method = OX_IMPL(WindowMinimize), .flags = 0x14000},
    {.name = "Restore", .method = OX_IMPL(WindowRestore), .flags = 0x14000},
    {.name = "DrawInto", OX_PARAMS(sDrawIntoParams), .method = OX_IMPL(formDrawInto), .flags = 0x14000},
    {.name = "UpdateNow", .method = OX_IMPL(WindowForceUpdateFrontBuffer), .flags = 0x14000},
};

#define OX_HOST_BOOL(n, Object, m)                                                                              \
    {.name = n, .type = &booleanType, OX_FIELD(eWindowBoolPassThroughGetter, eWindowBoolPassThroughSetter, Object, m)}
// A Window property that does not apply to a container: declared again, private, without accessors.
#define OX_NOT_HERE(f, n, t) {.flags = f, .name = n, .type = t}

PropertyRow sContainerProperties[] = {
    {.flags = 0x40, .name = "InitialParent", .type = &stringType, OX_SETTER(eWindowInitialParentSetter)},
    {.flags = 0x41, .name = "TabPanelIndex", .type = &integerType,
     OX_FIELD(eWindowIntPassThroughGetter, eWindowTabPanelIndexSetter, RuntimeControl, mPanelIndex)},
    {.flags = 0x1, .name = "Parent", .type = &sRectControlType, OX_GETTER(eWindowParentGetter),
     OX_SETTER(eWindowParentSetter)},
    {.flags = 0x1, .name = "Window", .type = &sWindowType, OX_GETTER(eWindowContainingWindowGettter)},
    {.flags = 0x41, .name = "_Control", .type = &sRectControlType, OX_GETTER(eWindowControlGetter)},
    OX_HOST_BOOL("LockLeft", RuntimeControl, mLockLeft),
    OX_HOST_BOOL("LockTop", RuntimeControl, mLockTop),
    OX_HOST_BOOL("LockRight", RuntimeControl, mLockRight),
    OX_HOST_BOOL("LockBottom", RuntimeControl, mLockBottom),
    {.name = "Enabled", .type = &booleanType, OX_GETTER(eWindowEnabledGetter), OX_SETTER(eWindowEnabledSetter)},
    {.name = "AutoDeactivate", .type = &booleanType,
     OX_FIELD(eWindowBoolPassThroughGetter, eWindowAutoDeactivateSetter, RuntimeControl, mAutoDeactivate)},
    OX_HOST_BOOL("AcceptFocus", EmbeddedWindowControlObject, canvas.mAcceptFocus),
    OX_HOST_BOOL("AcceptTabs", EmbeddedWindowControlObject, canvas.mAcceptTabs),
    OX_HOST_BOOL("UseFocusRing", EmbeddedWindowControlObject, canvas.mUseFocusRing),
    OX_HOST_BOOL("EraseBackground", EmbeddedWindowControlObject, canvas.mEraseBackground),
    {.name = "HelpTag", .type = &stringType,
     OX_FIELD(eWindowStringPassThroughGetter, eWindowHelpTagSetter, RuntimeControl, mHelpTag)},
    OX_NOT_HERE(0x14040, "Placement", &integerType),
    OX_NOT_HERE(0x14040, "Title", &stringType),
    OX_NOT_HERE(0x14040, "FullScreen", &booleanType),
    OX_NOT_HERE(0x14040, "MenuBarVisible", &booleanType),
    OX_NOT_HERE(0x1C040, "CloseBox", &booleanType),
    OX_NOT_HERE(0x14040, "CloseButton", &booleanType),
    OX_NOT_HERE(0x1C040, "GrowIcon", &booleanType),
    OX_NOT_HERE(0x14040, "Resizeable", &booleanType),
    OX_NOT_HERE(0x1C040, "ZoomIcon", &booleanType),
    OX_NOT_HERE(0x14040, "MaximizeButton", &booleanType),
    OX_NOT_HERE(0x14040, "MinimizeButton", &booleanType),
    OX_NOT_HERE(0x14040, "Frame", &integerType),
    OX_NOT_HERE(0x14042, "Composite", &booleanType),
    OX_NOT_HERE(0x14040, "LiveResize", &booleanType),
    OX_NOT_HERE(0x14040, "MacProcId", &integerType),
    OX_NOT_HERE(0x14040, "FloaterProcess", &stringType),
    OX_NOT_HERE(0x1C040, "MacWindowPtr", &integerType),
    OX_NOT_HERE(0x1C040, "WinHWND", &integerType),
    OX_NOT_HERE(0x14041, "DockItem", &integerType),
    OX_NOT_HERE(0x14040, "MenuBar", &sMenuBarType),
};

#undef OX_HOST_BOOL
#undef OX_NOT_HERE

EventRow sContainerEvents[] = {{.name = "GotFocus"}, {.name = "LostFocus"}};

// With the Canvas class as its base, the control forwards the events to
// its container and takes the canvas's pane; without it, a plain pane.
EventInstanceRow sEmbeddedEvents[] = {
    {.name = "Open", .handler = OX_IMPL(ewcOpen)},
    {.name = "Close", .handler = OX_IMPL(ewcClose)},
    {.name = "MouseMove", .handler = OX_IMPL(ewcMouseMove)},
    {.name = "MouseEnter", .handler = OX_IMPL(ewcMouseEnter)},
    {.name = "MouseExit", .handler = OX_IMPL(ewcMouseExit)},
    {.name = "DropObject", .handler = OX_IMPL(ewcDropObject)},
    {.name = "MouseWheel", .handler = OX_IMPL(ewcMouseWheel)},
    {.name = "Paint", .handler = OX_IMPL(ewcPaint)},
    {.name = "MouseDown", .handler = OX_IMPL(ewcMouseDown)},
    {.name = "MouseDrag", .handler = OX_IMPL(ewcMouseDrag)},
    {.name = "MouseUp", .handler = OX_IMPL(ewcMouseUp)},
    {.name = "KeyDown", .handler = OX_IMPL(ewcKeyDown)},
    {.name = "GotFocus", .handler = OX_IMPL(ewcGotFocus)},
    {.name = "LostFocus", .handler = OX_IMPL(ewcLostFocus)},
    {.name = "EnableMenuItems", .handler = OX_IMPL(ewcEnableMenuItems)},
};
EventInstanceRow sPlainEmbeddedEvents[] = {{.name = "CreatePane", .handler = OX_IMPL(EmbeddedWindowControlCreatePane)}};

const PropertyType* ClassFor(const PropertyType* placeholder, ObjectDefinition* window)
{
    if (placeholder == &sWindowType) return window;
    if (placeholder == &sPictureType) return PictureClass();
    if (placeholder == &sGraphicsType) return GraphicsClass();
    if (placeholder == &sCursorType) return MouseCursorClass();
    if (placeholder == &sRectControlType) return ControlClass();
    if (placeholder == &sObjectType) return ObjectClass();
    if (placeholder == &sDragItemType) return DragItemClass();
    return placeholder;
}

// The rows typed MenuBar name the menus' class, or are left out without it.
void ResolveMenuBarRows(std::span<PropertyRow> rows)
{
    for (PropertyRow& row : rows)
        if (row.type == &sMenuBarType) row.type = ClassTypeOr(GetClassServices().menuBarClass);
}

ConstantRow sWindowConstants[] = {
    {0, "FrameTypeDocument", 1, "0"},       {0, "FrameTypeMovableModal", 1, "1"},
    {0, "FrameTypeModal", 1, "2"},          {0, "FrameTypeFloating", 1, "3"},
    {0, "FrameTypePlain", 1, "4"},          {0, "FrameTypeShadowed", 1, "5"},
    {0, "FrameTypeRounded", 1, "6"},        {0, "FrameTypeGlobalFloating", 1, "7"},
    {0, "FrameTypeSheet", 1, "8"},          {0, "FrameTypeMetal", 1, "9"},
    {0, "FrameTypeDrawer", 1, "10"},        {0, "FrameTypeModelessDialog", 1, "11"},
    {0, "PlacementDefault", 1, "0"},        {0, "PlacementParent", 1, "1"},
    {0, "PlacementMainScreen", 1, "2"},     {0, "PlacementParentScreen", 1, "3"},
    {0, "PlacementStagger", 1, "4"},        {0, "PlacementDrawerTopLeft", 1, "0"},
    {0, "PlacementDrawerCenter", 1, "1"},   {0, "PlacementDrawerBottomRight", 1, "2"},
    {0, "ShowWithinDefault", 1, "-1"},      {0, "ShowWithinTop", 1, "0"},
    {0, "ShowWithinBottom", 1, "1"},        {0, "ShowWithinRight", 1, "2"},
    {0, "ShowWithinLeft", 1, "3"},
};
static_assert(std::size(sWindowConstants) == 25);

void FillClassTypes(ObjectDefinition* window)
{
    for (PropertyRow& row : sWindowProperties) row.type = ClassFor(row.type, window);
    for (PropertyRow& row : sContainerProperties) row.type = ClassFor(row.type, window);
    for (MethodRow& row : sWindowMethods) row.returnType = row.returnType ? ClassFor(row.returnType, window) : nullptr;
    for (std::span<ParamRow> params : {std::span<ParamRow>(sShowWithinParams), std::span<ParamRow>(sParentParams),
                         std::span<ParamRow>(sDrawIntoParams), std::span<ParamRow>(sDrawBackgroundParams),
                         std::span<ParamRow>(sEmbedParams),
                         std::span<ParamRow>(sEmbedControlParams), std::span<ParamRow>(sEmbedPanelParams)})
        for (ParamRow& param : params) param.parameterType = ClassFor(param.parameterType, window);
}

} // namespace

ObjectDefinition* WindowBaseClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        ResolveMenuBarRows(sWindowProperties);
        DefineClass(sDefinition, {
                                     .name = "Window",
                                     .objectSize = sizeof(RuntimeView),
                                     .initializer = OX_IMPL(RuntimeCreateWindow),
                                     .finalizer = OX_IMPL(RuntimeViewDestructor),
                                     .methods = sWindowMethods,
                                     .properties = KeepResolvedRows(sWindowProperties),
                                     .events = sWindowEvents,
                                     .prepare = [] { FillClassTypes(&sDefinition); },
                                 });
        FillConstants(&sDefinition, sWindowConstants, int32_t(std::size(sWindowConstants)));
    }
    return &sDefinition;
}

ObjectDefinition* ContainerControlClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        ResolveMenuBarRows(sContainerProperties);
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ContainerControl",
                                     .super = WindowBaseClass(),
                                     .objectSize = sizeof(RuntimeView),
                                     .methods = sContainerMethods,
                                     .properties = KeepResolvedRows(sContainerProperties),
                                     .events = sContainerEvents,
                                 });
    return &sDefinition;
}

ObjectDefinition* EmbeddedWindowControlClass()
{
    static ObjectDefinition sDefinition;
    ObjectDefinition* canvas = sDefinition.IsDefined() ? nullptr : DefinitionOf(GetClassServices().canvasClass);
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "EmbeddedWindowControl",
                                     .super = canvas ? canvas : ControlClass(),
                                     .objectSize = sizeof(EmbeddedWindowControlObject),
                                     .initializer = OX_IMPL(EmbeddedWindowControlInitializer),
                                     .finalizer = OX_IMPL(EmbeddedWindowControlFinalizer),
                                     .eventInstances = canvas ? std::span<EventInstanceRow>(sEmbeddedEvents)
                                                              : std::span<EventInstanceRow>(sPlainEmbeddedEvents),
                                 });
    return &sDefinition;
}

const ObjectHook* WindowHook(WindowHookRow row)
{
    WindowBaseClass();
    return sWindowEvents[row].hook;
}

RuntimeCode ViewEvent(RuntimeView* view, WindowHookRow row)
{
    return view ? FindObjectCode(&view->header, WindowHook(row)) : nullptr;
}

bool FireViewEvent(RuntimeView* view, WindowHookRow row)
{
    RuntimeCode code = ViewEvent(view, row);
    if (!code) return false;
    reinterpret_cast<void (*)(RuntimeObject*)>(code)(&view->header);
    return true;
}

bool IsViewObject(RuntimeObject* object) { return object && ObjectIsa(object, WindowBaseClass(), false); }

bool IsContainerControl(RuntimeView* view)
{
    return view && ObjectIsa(&view->header, ContainerControlClass(), false);
}

string ClassNameOf(RuntimeView* view)
{
    return view && view->header.classPtr ? string(view->header.classPtr->name) : string();
}

RuntimeCode ContainerFocusEvent(RuntimeView* view, bool gained)
{
    if (!view) return nullptr;
    ContainerControlClass();
    return FindObjectCode(&view->header, sContainerEvents[gained ? 0 : 1].hook);
}

RuntimeView* EmbeddedViewOf(RuntimeControl* control)
{
    if (!control || !ObjectIsa(&control->header, EmbeddedWindowControlClass(), false)) return nullptr;
    return reinterpret_cast<EmbeddedWindowControlObject*>(control)->mView;
}

extern "C" {

OMBRIX_API void EmbeddedWindowControlInitializer(RuntimeObject* object)
{
    RuntimeControlInitializer(object);
    auto* control = reinterpret_cast<EmbeddedWindowControlObject*>(object);
    control->canvas.control.mVisible = 1;
    control->canvas.control.mEnabled = 1;
    control->canvas.control.mTabStop = 1;
    control->canvas.control.mAutoDeactivate = 1;
    control->canvas.mEraseBackground = 1;
}

OMBRIX_API void EmbeddedWindowControlFinalizer(RuntimeObject* object)
{
    auto* control = reinterpret_cast<EmbeddedWindowControlObject*>(object);
    RuntimeUnlockObject(control->canvas.mBackdrop);
    RuntimeUnlockObject(control->canvas.mGraphics);
    control->canvas.mBackdrop = control->canvas.mGraphics = nullptr;
    control->mView = nullptr;
    RuntimeControlFinalizer(object);
}

// The hosting control's pane: a plain pane the container's controls live in.
OMBRIX_API void EmbeddedWindowControlCreatePane(RuntimeObject* object)
{
    auto* control = reinterpret_cast<RuntimeControl*>(object);
    if (!control->mWindowPane) return;
    SubPane* parent = control->mInitialParent && control->mInitialParent->mImp ? control->mInitialParent->mImp
                                                                               : control->mWindowPane;
    control->mImp = new SubPane(parent, control->mPanelIndex, control->mBounds);
}

} // extern "C"
