// The class "Canvas": rows, the Graphics and Backdrop accessors, Scroll,
// CreatePane and the finalizer.
#include <ombrix/canvas.h>
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>

#include "controls/canvas/Canvas.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

namespace {

// Describes the Canvas class in static tables and implements the functions that the tables name.
// CanvasClass turns the tables into a definition on its first call, with TypeRows filling in the
// types that belong to other subsystems. CanvasCreatePane then gives a control its pane, from the
// installed factory or as the portable one, and Graphics and Scroll work only once that pane
// exists. The control holds counted references to its Graphics object and its Backdrop; the
// finalizer gives them up and cuts the pane's pointer back to the control.
constinit CanvasPaneServices sServices;

CanvasControl* Canvas(RuntimeObject* o) { return reinterpret_cast<CanvasControl*>(o); }
// The checked cast gives null for a null control, for no pane and for a pane that is not a
// RuntimeCanvas.
RuntimeCanvas* PaneOf(CanvasControl* c) { return c ? dynamic_cast<RuntimeCanvas*>(c->control.mImp) : nullptr; }

// Typed once the class is built: Graphics and Picture are other subsystems' classes.
PropertyType sGraphicsType{}, sPictureType{};

// The -10000 defaults mean the control's full width or height. canvasScroll tests for the same
// number, so both places must change together.
ParamRow sScrollParams[] = {
    {.name = "dx", .parameterType = &integerType},
    {.name = "dy", .parameterType = &integerType},
    {.name = "x", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "y", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0},
    {.name = "width", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -10000},
    {.name = "height", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -10000},
    {.name = "moveControls", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 1},
};
MethodRow sMethods[] = {{.name = "Scroll", OX_PARAMS(sScrollParams), .method = OX_IMPL(canvasScroll)}};

// Graphics has no setter and so is read-only. Backdrop has a setter of its own because it must
// count references and repaint; the Boolean rows go straight to their fields.
PropertyRow sProperties[] = {
    {.name = "Graphics", .type = &sGraphicsType, OX_GETTER(canvasGraphicsGetter)},
    {.name = "Backdrop", .type = &sPictureType, OX_FIELD(objGetter, canvasBackdropSetter, CanvasControl, mBackdrop)},
    {.name = "AcceptFocus", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, CanvasControl, mAcceptFocus)},
    {.name = "AcceptTabs", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, CanvasControl, mAcceptTabs)},
    {.name = "UseFocusRing", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, CanvasControl, mUseFocusRing)},
    {.name = "EraseBackground", .type = &booleanType,
     OX_FIELD(boolGetter, boolSetter, CanvasControl, mEraseBackground)},
};

// The order must match CanvasEventRow, because CanvasEventCode uses the enum as an index:
// kCanvasMouseDown is 3 and has to find MouseDown in the fourth row.
EventRow sEvents[] = {
    {.name = "Paint", .params = "g As Graphics"},
    {.name = "GotFocus"},
    {.name = "LostFocus"},
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer"},
    {.name = "EnableMenuItems"},
    {.name = "DoubleClick", .params = "X As Integer, Y As Integer"},
    {.name = "Activate"},
    {.name = "Deactivate"},
};
EventInstanceRow sHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(CanvasCreatePane)}};

void TypeRows()
{
    // The placeholder addresses serve as markers. A replaced row no longer matches either of them,
    // so running this again changes nothing.
    for (PropertyRow& row : sProperties) {
        if (row.type == &sGraphicsType) row.type = GraphicsClass();
        if (row.type == &sPictureType) row.type = PictureClass();
    }
}

} // namespace

CanvasPaneServices& GetCanvasPaneServices() { return sServices; }

ObjectDefinition* CanvasClass()
{
    static ObjectDefinition sDefinition;
    // Later calls skip the work and return the same definition, so callers can compare or use the
    // pointer freely.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "Canvas",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(CanvasControl),
                                  .initializer = OX_IMPL(RuntimeCanvasInitializer),
                                  .finalizer = OX_IMPL(RuntimeCanvasDestructor),
                                  .methods = sMethods,
                                  .properties = sProperties,
                                  .events = sEvents,
                                  .eventInstances = sHooks,
                                  .prepare = &TypeRows});
    return &sDefinition;
}

RuntimeCode CanvasEventCode(CanvasControl* control, CanvasEventRow row)
{
    if (!control) return nullptr;
    // Called for its effect: the class must be defined before the hook of an event row is read
    // below.
    CanvasClass();
    return FindObjectCode(&control->control.header, sEvents[row].hook);
}

extern "C" {

// The extern is needed because a const at namespace scope would otherwise have internal linkage
// and not be exported.
OMBRIX_API extern const int32_t kCanvasInstanceSize = int32_t(sizeof(CanvasControl));

OMBRIX_API RuntimeObject* canvasGraphicsGetter(RuntimeObject* o, intptr_t)
{
    if (!o) {
        RaiseNilObjectException();
        return nullptr;
    }
    CanvasControl* canvas = Canvas(o);
    SubPane* pane = canvas->control.mImp;
    // A canvas that has no pane yet gives nil without an exception.
    if (!pane) return nullptr;
    // The Graphics object is made on first use and then kept, so repeated reads return the same
    // one.
    if (!canvas->mGraphics) {
        Graphics* context = pane->getGraphics();
        if (!context) return nullptr;
        RuntimeGraphics* made = NewGraphicsObject(context);
        // Drops the reference from getGraphics before the result is tested, so a failed creation
        // does not leak the context.
        context->Release();
        if (!made) return nullptr;
        canvas->mGraphics = &made->header;
    }
    // Clipped again on each read, as the pane may have moved or changed size since the object was
    // made.
    if (Graphics* context = ContextOf(canvas->mGraphics)) context->ClipRect(pane->mBounds);
    // This lock is for the caller; the canvas keeps its own until the finalizer.
    RuntimeLockObject(canvas->mGraphics);
    return canvas->mGraphics;
}

OMBRIX_API void canvasBackdropSetter(RuntimeObject* o, intptr_t, RuntimeObject* picture)
{
    if (!o) {
        RaiseNilObjectException();
        return;
    }
    CanvasControl* canvas = Canvas(o);
    // Lock first, then unlock. If the same picture is set again and the canvas holds its only
    // reference, the count goes 1, 2, 1; the other way round it would reach 0 and free the
    // picture.
    RuntimeLockObject(picture);
    RuntimeUnlockObject(canvas->mBackdrop);
    canvas->mBackdrop = picture;
    if (SubPane* pane = canvas->control.mImp) pane->InvalidatePane(true);
}

OMBRIX_API void canvasDoubleBufferSetter(RuntimeObject* o, bool value)
{
    if (!o) {
        RaiseNilObjectException();
        return;
    }
    Canvas(o)->mDoubleBuffer = value;
    // Asks for a repaint so that the new drawing mode shows without waiting for another reason to
    // draw.
    if (SubPane* pane = Canvas(o)->control.mImp) pane->InvalidatePane(true);
}

OMBRIX_API void canvasScroll(RuntimeObject* o, int32_t dx, int32_t dy, int32_t x, int32_t y, int32_t width,
                             int32_t height, bool moveControls)
{
    if (!o) {
        RaiseNilObjectException();
        return;
    }
    if (dx == 0 && dy == 0) return;
    RuntimeControl& c = Canvas(o)->control;
    // Replaces the default by the control's extent: bounds from 20 to 220 give a width of 200.
    if (width == -10000) width = c.mBounds.right - c.mBounds.left;
    if (height == -10000) height = c.mBounds.bottom - c.mBounds.top;
    SubPane* pane = c.mImp;
    if (!pane) return;
    // x and y count from the canvas's corner while the pane wants the coordinates of mBounds. With
    // left 20, x 5 and width 50 the strip runs from 25 to 75.
    const int left = c.mBounds.left + x, top = c.mBounds.top + y;
    pane->ScrollRect(left, top, left + width, top + height, dx, dy, nullptr);
    if (!moveControls) return;
    // A copy of the list, so the loop is not upset if moving a child changes the pane's own list.
    const std::vector<SubPane*> children = pane->Children();
    for (SubPane* child : children) {
        Rect r = child->mBounds;
        // Coordinates are 16 bits wide, hence the casts after adding in int. Both edges shift
        // alike, so the size stays: 100 to 180 with dx -30 becomes 70 to 150.
        r.left = int16_t(r.left + dx), r.right = int16_t(r.right + dx);
        r.top = int16_t(r.top + dy), r.bottom = int16_t(r.bottom + dy);
        child->MovePane(r, false);
    }
}

OMBRIX_API void RuntimeCanvasInitializer(RuntimeObject*) {}

OMBRIX_API void RuntimeCanvasDestructor(RuntimeObject* o)
{
    CanvasControl* canvas = Canvas(o);
    // The pane can outlive the control, and a null mControl is how it learns that the control is
    // gone. The comparison leaves a pane alone that already belongs to another control.
    if (RuntimeCanvas* pane = PaneOf(canvas); pane && pane->mControl == canvas) pane->mControl = nullptr;
    RuntimeUnlockObject(canvas->mGraphics);
    RuntimeUnlockObject(canvas->mBackdrop);
    // Cleared so that neither reference can be unlocked a second time.
    canvas->mGraphics = canvas->mBackdrop = nullptr;
}

OMBRIX_API void CanvasCreatePane(RuntimeObject* o)
{
    CanvasControl* canvas = Canvas(o);
    RuntimeControl& c = canvas->control;
    if (!c.mWindowPane) return;
    Rect r = c.mBounds;
    // This check is what makes the cast to EmbeddedWindowControlObject below valid.
    if (ObjectIsa(o, EmbeddedWindowControlClass(), false)) {
        RuntimeView* tw = reinterpret_cast<EmbeddedWindowControlObject*>(o)->mView;
        if (!tw) {
            // An embedded control without its container is reported as a failed assertion and gets
            // no pane.
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Canvas", 0, "tw", nullptr);
            return;
        }
        // The bounds are the container's size already: EmbedWithin gave
        // the control the container's design size, or the size asked for.
        canvas->mAcceptTabs = 1;
    }
    auto make = GetCanvasPaneServices().newCocoaCanvas;
    // Both branches take the same arguments, so a canvas also works where no platform layer has
    // installed a factory.
    RuntimeCanvas* pane = make ? make(canvas, r, 0) : new RuntimeCanvas(canvas, r, 0);
    c.mImp = pane;
    // Runs after mImp is set, and only if the parent control has a pane to move into.
    if (c.mInitialParent && c.mInitialParent->mImp) pane->ReassignParent(c.mInitialParent->mImp);
}

} // extern "C"
