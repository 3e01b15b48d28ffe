// The class "RectControl", its simple accessors and the interface
// "_PaneChild".
#include "windows/controls/RectControl.h"

#include <ombrix/classes.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/SubPane.h"
#include "windows/views/RuntimeView.h"

namespace {

// A plain cast that works because RuntimeControl begins with its RuntimeObject header. It checks
// neither the class nor nil, so callers must pass a control and test for nil before they read a
// field.
RuntimeControl* Control(RuntimeObject* object) { return reinterpret_cast<RuntimeControl*>(object); }

// Folds two cases into one nil result: no object, and a control whose pane is not there (before
// CreatePane or after Close). The accessors below need a single test for both.
SubPane* PaneOf(RuntimeObject* object) { return object ? Control(object)->mImp : nullptr; }

} // namespace

extern "C" {

OMBRIX_API bool controlActiveGetter(RuntimeObject* object, intptr_t)
{
    SubPane* pane = PaneOf(object);
    // The active state is kept in the pane alone, with no copy in the control record, so a control
    // without a pane reads as not active.
    return pane && pane->mActive;
}

OMBRIX_API int32_t controlMouseXGetter(RuntimeObject* object, intptr_t)
{
    SubPane* pane = PaneOf(object);
    if (!pane) return 0;
    // The pane fills the point through a reference. X and Y each ask the pane anew, so reading
    // MouseX and then MouseY may combine two different moments of a moving mouse.
    Point p{};
    pane->GetMouse(p);
    return p.h;
}

OMBRIX_API int32_t controlMouseYGetter(RuntimeObject* object, intptr_t)
{
    SubPane* pane = PaneOf(object);
    if (!pane) return 0;
    Point p{};
    pane->GetMouse(p);
    return p.v;
}

OMBRIX_API intptr_t controlMacControlHandleGetter(RuntimeObject* object, intptr_t)
{
    SubPane* pane = PaneOf(object);
    // The handle travels as a pointer-sized integer; 0 tells the caller that there is no pane to
    // ask.
    return pane ? reinterpret_cast<intptr_t>(pane->getControlHandle()) : 0;
}

OMBRIX_API bool controlAutoDeactivateGetter(RuntimeObject* object, intptr_t)
{
    return object && Control(object)->mAutoDeactivate;
}

OMBRIX_API void controlAutoDeactivateSetter(RuntimeObject* object, intptr_t, bool value)
{
    if (!object) return;
    // The record is written first and holds the lasting value: the getter reads it, so the
    // property also works while no pane exists. An existing pane gets its own copy and has to be
    // kept in step here.
    Control(object)->mAutoDeactivate = value;
    if (SubPane* pane = PaneOf(object)) pane->mAutoDeactivate = value;
}

// Makes the getter and setter of one lock flag. OX_LOCK_ACCESSORS(Left, mLockLeft) yields
// controlLockLeftGetter and controlLockLeftSetter, the names the LockLeft row below refers to, so
// a search for those names does not find a written definition. The setters store the flag and tell
// the pane nothing.
#define OX_LOCK_ACCESSORS(Side, field)                                                              \
    OMBRIX_API bool controlLock##Side##Getter(RuntimeObject* object, intptr_t)                      \
    {                                                                                               \
        return object && Control(object)->field;                                                    \
    }                                                                                               \
    OMBRIX_API void controlLock##Side##Setter(RuntimeObject* object, intptr_t, bool value)          \
    {                                                                                               \
        if (object) Control(object)->field = value;                                                 \
    }
OX_LOCK_ACCESSORS(Left, mLockLeft)
OX_LOCK_ACCESSORS(Top, mLockTop)
OX_LOCK_ACCESSORS(Right, mLockRight)
OX_LOCK_ACCESSORS(Bottom, mLockBottom)
#undef OX_LOCK_ACCESSORS

OMBRIX_API int32_t ControlTabIndexGetter(RuntimeObject* object, intptr_t)
{
    // A nil object gives -1, the same value the field uses for no tab index.
    return object ? Control(object)->mTabIndex : -1;
}

OMBRIX_API void ControlTabIndexSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    Control(object)->mTabIndex = value;
    // The record takes any value, but a negative one is kept from the pane, whose index is
    // unsigned: -1 would arrive there as 4294967295.
    if (SubPane* pane = PaneOf(object); pane && value >= 0) pane->SetTabOrderIndex(uint32_t(value));
}

OMBRIX_API void ControlTabStopSetter(RuntimeObject* object, intptr_t, bool value)
{
    if (!object) return;
    // Stored in the record whether or not there is a pane, then passed on to the pane when one
    // exists.
    Control(object)->mTabStop = value;
    if (SubPane* pane = PaneOf(object)) pane->SetTabStop(value);
}

OMBRIX_API void controlMouseCursorSetter(RuntimeObject* object, intptr_t, RuntimeObject* cursor)
{
    if (!object) return;
    RuntimeControl* control = Control(object);
    // The control holds a reference to its cursor. This exchange of references has to come before
    // the assignment, while mMouseCursor still names the old cursor whose reference is given up.
    RuntimeLockUnlockObjects(cursor, control->mMouseCursor);
    control->mMouseCursor = cursor;
    // The pane works with the native cursor, not the language object, so the object is translated
    // on the way. The object stays in the record for the getter.
    if (SubPane* pane = control->mImp) pane->setMouseCursor(NativeCursorOf(cursor));
}

OMBRIX_API void controlHelpTagSetter(RuntimeObject* object, intptr_t param, stringStorage* text)
{
    if (!object) return;
    // The param comes from the HelpTag row, which ties it to the field mHelpTag. The shared string
    // setter needs it to find the field, so it must be handed on unchanged.
    stringSetter(object, param, text);
    if (SubPane* pane = PaneOf(object)) pane->SetHelpTag(string(text));
}

OMBRIX_API void ControlInitialParentSetter(RuntimeObject* object, intptr_t, stringStorage* name)
{
    if (!object) return;
    RuntimeControl* control = Control(object);
    const string key(name);
    // The name is looked up among the controls of the owning view, so mWindow must be set before
    // this property is assigned. With an empty name, no view or no map the earlier parent stays,
    // and nothing is reported.
    if (!key.Length() || !control->mWindow || !control->mWindow->mControls) return;
    RuntimeObject* found = nullptr;
    // The parent must already be in the map under exactly this key. A member of a control array is
    // listed as name$index, so "Box$2" finds member 2 of Box. An unknown key, or an entry that is
    // not a control, changes nothing. The pointer is stored without taking a reference.
    if (control->mWindow->mControls->GetEntry(key, found))
        if (RuntimeControl* parent = AsControl(found)) control->mInitialParent = parent;
}

// Gives the constructor row "RectControl" something to call; the class has no setup of its own to
// do here.
OMBRIX_API void RectControlDefaultConstructor(RuntimeObject*) {}

} // extern "C"

namespace {

// Types of the MouseCursor and Parent rows until prepare in RectControlClass puts the class
// definitions in their place. Those come from function calls, so they are not written into the
// tables directly.
PropertyType sCursorType{}, sRectControlType{};

// The order of the rows matters: prepare reaches MouseCursor as row 1 and Parent as row 14, so
// inserting or moving a row means adjusting those numbers. Left, Top, Width and Height share one
// accessor pair and differ by param, 0 to 3. Active has no setter and InitialParent no getter,
// which makes them read-only and write-only.
PropertyRow sRectProperties[] = {
    {.name = "HelpTag", .type = &stringType, OX_FIELD(stringGetter, controlHelpTagSetter, RuntimeControl, mHelpTag)},
    {.flags = 0x1, .name = "MouseCursor", .type = &sCursorType,
     OX_FIELD(objGetter, controlMouseCursorSetter, RuntimeControl, mMouseCursor)},
    {.name = "Visible", .type = &booleanType, OX_GETTER(ControlVisibleGetter), OX_SETTER(ControlVisibleSetter)},
    {.name = "Left", .type = &integerType, OX_GETTER(ctlPosGetter), OX_SETTER(ctlPosSetter), .param = 0},
    {.name = "Top", .type = &integerType, OX_GETTER(ctlPosGetter), OX_SETTER(ctlPosSetter), .param = 1},
    {.name = "Width", .type = &integerType, OX_GETTER(ctlPosGetter), OX_SETTER(ctlPosSetter), .param = 2},
    {.name = "Height", .type = &integerType, OX_GETTER(ctlPosGetter), OX_SETTER(ctlPosSetter), .param = 3},
    {.name = "Enabled", .type = &booleanType, OX_GETTER(controlEnabledGetter), OX_SETTER(controlEnabledSetter)},
    {.name = "Active", .type = &booleanType, OX_GETTER(controlActiveGetter)},
    {.name = "AutoDeactivate", .type = &booleanType, OX_GETTER(controlAutoDeactivateGetter),
     OX_SETTER(controlAutoDeactivateSetter)},
    {.name = "LockLeft", .type = &booleanType, OX_GETTER(controlLockLeftGetter), OX_SETTER(controlLockLeftSetter)},
    {.name = "LockTop", .type = &booleanType, OX_GETTER(controlLockTopGetter), OX_SETTER(controlLockTopSetter)},
    {.name = "LockRight", .type = &booleanType, OX_GETTER(controlLockRightGetter),
     OX_SETTER(controlLockRightSetter)},
    {.name = "LockBottom", .type = &booleanType, OX_GETTER(controlLockBottomGetter),
     OX_SETTER(controlLockBottomSetter)},
    {.flags = 0x1, .name = "Parent", .type = &sRectControlType, OX_GETTER(ControlParentGetter),
     OX_SETTER(ControlParentSetter)},
    {.flags = 0x40, .name = "InitialParent", .type = &stringType, OX_SETTER(ControlInitialParentSetter)},
    {.name = "TabIndex", .type = &integerType, OX_GETTER(ControlTabIndexGetter), OX_SETTER(ControlTabIndexSetter)},
};

// Used by the graphics parameter of DrawInto and the result of NewDragItem until prepare sets the
// real classes.
PropertyType sGraphicsType{}, sDragItemType{};

ParamRow sDrawIntoParams[] = {{.name = "graphics", .parameterType = &sGraphicsType},
                              {.name = "left", .parameterType = &integerType},
                              {.name = "top", .parameterType = &integerType}};
// Shared by Refresh and Invalidate, so a change here alters both signatures. A call that omits
// eraseBackground gets 1, meaning true.
ParamRow sRefreshParams[] = {{.name = "eraseBackground", .parameterType = &booleanType, .hasDefault = 1,
                              .defaultValue = 1}};
// Shared by RefreshRect and InvalidateRect, with the same default for eraseBackground as in the
// calls without a rectangle.
ParamRow sRectParams[] = {{.name = "x", .parameterType = &integerType},
                          {.name = "y", .parameterType = &integerType},
                          {.name = "width", .parameterType = &integerType},
                          {.name = "height", .parameterType = &integerType},
                          {.name = "eraseBackground", .parameterType = &booleanType, .hasDefault = 1,
                           .defaultValue = 1}};
ParamRow sTypeParams[] = {{.name = "type", .parameterType = &stringType}};
ParamRow sMenuHandlerParams[] = {{.name = "name", .parameterType = &stringType},
                                 {.name = "handler", .parameterType = &externalPtrType}};
// Serves both NewDragItem and _Move, which take the same four integers.
ParamRow sMoveParams[] = {{.name = "left", .parameterType = &integerType},
                          {.name = "top", .parameterType = &integerType},
                          {.name = "width", .parameterType = &integerType},
                          {.name = "height", .parameterType = &integerType}};

// NewDragItem must stay at index 11, where prepare sets its return type. AcceptMacDataDrop and
// AcceptRawDataDrop are two names for one implementation, so they cannot behave differently.
MethodRow sRectMethods[] = {
    {.name = "DrawInto", OX_PARAMS(sDrawIntoParams), .method = OX_IMPL(RuntimeControlDrawInto)},
    {.name = "Refresh", OX_PARAMS(sRefreshParams), .method = OX_IMPL(RuntimeControlRefresh)},
    {.name = "RefreshRect", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeControlRefreshRect)},
    {.name = "Invalidate", OX_PARAMS(sRefreshParams), .method = OX_IMPL(RuntimeControlInvalidate)},
    {.name = "InvalidateRect", OX_PARAMS(sRectParams), .method = OX_IMPL(RuntimeControlInvalidateRect)},
    {.name = "SetFocus", .method = OX_IMPL(RuntimeSetFocus)},
    {.name = "AcceptTextDrop", .method = OX_IMPL(controlAcceptTextDrop)},
    {.name = "AcceptPictureDrop", .method = OX_IMPL(controlAcceptPictureDrop)},
    {.name = "AcceptFileDrop", OX_PARAMS(sTypeParams), .method = OX_IMPL(controlAcceptFileDrop)},
    {.name = "AcceptMacDataDrop", OX_PARAMS(sTypeParams), .method = OX_IMPL(controlAcceptMacDataDrop)},
    {.name = "AcceptRawDataDrop", OX_PARAMS(sTypeParams), .method = OX_IMPL(controlAcceptMacDataDrop)},
    {.name = "NewDragItem", .returnType = &sDragItemType, OX_PARAMS(sMoveParams),
     .method = OX_IMPL(controlNewDragItem)},
    {.name = "_AddMenuHandler", OX_PARAMS(sMenuHandlerParams), .method = OX_IMPL(ControlAddMenuHandler)},
    {.name = "RectControl", .method = OX_IMPL(RectControlDefaultConstructor)},
    {.name = "_Move", OX_PARAMS(sMoveParams), .method = OX_IMPL(RuntimeControlMove)},
    {.name = "_DefaultHeight", .returnType = &integerType, .method = OX_IMPL(RuntimeControlDefaultHeight)},
};

// The rows must stand in the order of RectControlHookRow, since RectControlEvent uses the enum
// value as the index: kRectDragOver is 9 and picks the tenth row, DragOver. A row added here needs
// its enum value at the same position.
EventRow sRectEvents[] = {
    {.name = "MouseMove", .params = "X As Integer, Y As Integer"},
    {.name = "MouseEnter"},
    {.name = "MouseExit"},
    {.name = "DropObject", .params = "obj As DragItem, action As Integer"},
    {.name = "MouseWheel", .params = "X As Integer, Y As Integer, deltaX as Integer, deltaY as Integer",
     .returnType = "Boolean"},
    {.name = "ConstructContextualMenu", .params = "base as MenuItem, x as Integer, y as Integer",
     .returnType = "Boolean"},
    {.name = "ContextualMenuAction", .params = "hitItem as MenuItem", .returnType = "Boolean"},
    {.name = "DragEnter", .params = "obj As DragItem, action As Integer", .returnType = "Boolean"},
    {.name = "DragExit", .params = "obj As DragItem, action As Integer"},
    {.name = "DragOver", .params = "x As Integer, y As Integer, obj As DragItem, action As Integer",
     .returnType = "Boolean"},
    {.name = "KeyDown", .params = "Key As String", .returnType = "Boolean"},
    {.name = "KeyUp", .params = "Key As String"},
};

PropertyType sWindowType{};
ParamRow sSetWindowParams[] = {{.name = "owner", .parameterType = &sWindowType}};
ParamRow sSetIndexParams[] = {{.name = "index", .parameterType = &integerType}};
// An interface declares methods without code, so no row has an implementation. The positions are
// fixed by the kPaneChild method indexes in the header: _SetWindow 0, Window 1, _Index 2,
// _SetIndex 3.
MethodRow sPaneChildMethods[] = {
    {.name = "_SetWindow", OX_PARAMS(sSetWindowParams)},
    {.name = "Window", .returnType = &sWindowType},
    {.name = "_Index", .returnType = &integerType},
    {.name = "_SetIndex", OX_PARAMS(sSetIndexParams)},
};

} // namespace

// Defines the class on the first call and returns the same static definition from then on. The
// object size is that of the plain control record, since RectControl adds no fields to it.
ObjectDefinition* RectControlClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "RectControl",
                                     .super = ControlClass(),
                                     .objectSize = sizeof(RuntimeControl),
                                     .methods = sRectMethods,
                                     .properties = sRectProperties,
                                     .events = sRectEvents,
                                     .prepare =
                                         [] {
                                             sRectProperties[1].type = MouseCursorClass();
                                             // Parent is itself a RectControl, so this calls back
                                             // into the enclosing function. That ends at once
                                             // provided sDefinition already counts as defined when
                                             // prepare runs; otherwise the definition would start
                                             // over from inside itself.
                                             sRectProperties[14].type = RectControlClass();
                                             sDrawIntoParams[0].parameterType = GraphicsClass();
                                             sRectMethods[11].returnType = DragItemClass();
                                         },
                                 });
    return &sDefinition;
}

ObjectDefinition* PaneChildInterface()
{
    static ObjectDefinition sDefinition;
    // Set up on first use like RectControlClass. Its prepare gives the window class to the owner
    // parameter of _SetWindow and to the result of Window, which is row 1.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "_PaneChild",
                                     .objectSize = 24,
                                     .methods = sPaneChildMethods,
                                     .prepare = [] { sSetWindowParams[0].parameterType = WindowBaseClass(); sPaneChildMethods[1].returnType = WindowBaseClass(); },
                                     .isInterface = true,
                                 });
    return &sDefinition;
}

RuntimeCode RectControlEvent(RuntimeControl* control, RectControlHookRow row)
{
    if (!control) return nullptr;
    // Called for its effect: the hooks are not set in the table above, so the class must be
    // defined before a row's hook is read. The row is not range-checked and must be one of the
    // enum's values.
    RectControlClass();
    return FindObjectCode(&control->header, sRectEvents[row].hook);
}

// Nil is answered with false before the class test. Asking for the class also defines it if
// nothing has done so yet.
bool IsRectControl(RuntimeObject* object) { return object && ObjectIsa(object, RectControlClass(), false); }
