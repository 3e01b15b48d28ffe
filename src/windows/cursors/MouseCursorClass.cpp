// MouseCursor objects, the stock cursors and the Cursors module.
#include <ombrix/cursors.h>
#include <ombrix/exceptions.h>

#include <iterator>
#include <utility>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "windows/cursors/CursorServices.h"
#include "windows/cursors/MouseCursorObject.h"

// Wraps native cursors in reference-counted runtime objects and hands out one shared object for
// each stock kind. Making, showing and hiding cursors go through the function pointers of a single
// CursorServices table; a null entry makes no cursor or does nothing. A stock getter goes through
// StockCursor, which creates the object on first use, fills it through SetNativeCursor and adds a
// reference for the caller. The standard cursor service has to be installed before the first
// getter runs, since a cached object is not filled again.
CursorServices& GetCursorServices()
{
    // constinit makes the compiler reject any initializer that would have to run at start-up, so
    // the table can be used from other static initializers whatever their order.
    static constinit CursorServices services;
    return services;
}

MouseCursor* LoadPlatformCursor(int kind)
{
    auto make = GetCursorServices().standardCursor;
    return make ? make(kind) : nullptr;
}

MouseCursor* GetCocoaCursor(int kind) { return LoadPlatformCursor(kind); }
MouseCursor* GetStandardCursor(int kind) { return LoadPlatformCursor(kind); }
MouseCursor* GetCustomCursor(int kind, unsigned char) { return LoadPlatformCursor(kind); }

MouseCursor* NativeCursorOf(RuntimeObject* mouseCursor)
{
    return mouseCursor ? reinterpret_cast<MouseCursorObject*>(mouseCursor)->native : nullptr;
}

// Takes ownership of native and deletes the cursor it replaces. Pass a pointer the object does not
// hold yet: the old one is deleted after the swap, so handing back the same one would leave the
// object with a deleted cursor.
void SetNativeCursor(RuntimeObject* mouseCursor, MouseCursor* native)
{
    if (!mouseCursor) {
        // With no object to own it, the new cursor is deleted here, so callers need not clean up.
        delete native;
        return;
    }
    delete std::exchange(reinterpret_cast<MouseCursorObject*>(mouseCursor)->native, native);
}

void ShowStandardCursor()
{
    static MouseCursor* standard = GetStandardCursor(0);
    EstablishCursor(standard);
}

void ShowWaitCursor()
{
    RuntimeObject* wait = GetWaitCursor();
    EstablishCursor(NativeCursorOf(wait));
    // GetWaitCursor added a reference for this caller. Dropping it leaves the cached object alive
    // through the cache's own reference, so the native cursor stays valid after the call.
    RuntimeUnlockObject(wait);
}

namespace {

// One cached object per stock kind, made on first use and kept.
RuntimeObject* StockCursor(int kind)
{
    static RuntimeObject* cache[kInvisibleCursor + 1] = {};
    // The kind indexes the array directly, so it must lie between 0 and kInvisibleCursor. The C++
    // reference lets the assignment below fill the cache itself.
    RuntimeObject*& slot = cache[kind];
    if (!slot) {
        slot = CreateInstance(MouseCursorClass());
        if (slot) SetNativeCursor(slot, LoadPlatformCursor(kind));
    }
    // The cache keeps the reference from CreateInstance and the caller gets a second one to
    // release. Without it, the first caller to unlock would free an object the cache still points
    // to.
    if (slot) RuntimeLockObject(slot);
    return slot;
}

} // namespace

extern "C" {

// Storing null deletes the owned cursor and leaves the field null, so a second call finds nothing
// to delete.
OMBRIX_API void mouseCursorDestructor(RuntimeObject* object) { SetNativeCursor(object, nullptr); }

OMBRIX_API void mouseCursorConstructor(RuntimeObject* object, RuntimeObject* picture, int32_t hotX, int32_t hotY)
{
    if (!object || !picture) {
        RaiseNilObjectException();
        return;
    }
    auto make = GetCursorServices().pictureCursor;
    MouseCursor* native = make ? make(picture, hotX, hotY) : nullptr;
    // A missing service and a failed creation both end here, and the object keeps the native
    // cursor it had.
    if (!native) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    SetNativeCursor(object, native);
}

#define OX_STOCK_GETTER(name, kind) \
    OMBRIX_API RuntimeObject* name(void) { return StockCursor(kind); }
OX_STOCK_GETTER(GetHandOpenCursor, kHandOpenCursor)
OX_STOCK_GETTER(GetHandClosedCursor, kHandClosedCursor)
OX_STOCK_GETTER(GetEastWestCursor, kEastWestCursor)
OX_STOCK_GETTER(GetNorthSouthCursor, kNorthSouthCursor)
OX_STOCK_GETTER(GetNorthEastSouthWestCursor, kNorthEastSouthWestCursor)
OX_STOCK_GETTER(GetNorthWestSouthEastCursor, kNorthWestSouthEastCursor)
OX_STOCK_GETTER(GetAllDirectionsCursor, kAllDirectionsCursor)
OX_STOCK_GETTER(GetTheIBeamCursor, kIBeamCursor)
OX_STOCK_GETTER(GetStandardPointerCursor, kStandardPointerCursor)
OX_STOCK_GETTER(GetWaitCursor, kWaitCursor)
OX_STOCK_GETTER(GetSplitterEastWestCursor, kSplitterEastWestCursor)
OX_STOCK_GETTER(GetSplitterNorthSouthCursor, kSplitterNorthSouthCursor)
OX_STOCK_GETTER(GetFingerPointerCursor, kFingerPointerCursor)
OX_STOCK_GETTER(GetCopyCursor, kCopyCursor)
OX_STOCK_GETTER(GetShortcutCursor, kShortcutCursor)
OX_STOCK_GETTER(GetNotAllowedCursor, kNotAllowedCursor)
OX_STOCK_GETTER(GetMagLargeCursor, kMagLargeCursor)
OX_STOCK_GETTER(GetMagSmallCursor, kMagSmallCursor)
OX_STOCK_GETTER(GetInvisibleCursor, kInvisibleCursor)
#undef OX_STOCK_GETTER

OMBRIX_API void ShowMouseCursor(RuntimeObject*)
{
    if (auto show = GetCursorServices().showCursor) show();
}

OMBRIX_API void HideMouseCursor(RuntimeObject*)
{
    if (auto hide = GetCursorServices().hideCursor) hide();
}

OMBRIX_API RuntimeObject* GetCursorsClass(void)
{
    static RuntimeObject* module = CreateInstance(CursorsModule());
    if (module) RuntimeLockObject(module);
    return module;
}

} // extern "C"

namespace {

PropertyRow sCursorsProperties[] = {
    {.name = "HandOpen", OX_GETTER(GetHandOpenCursor)},
    {.name = "HandClosed", OX_GETTER(GetHandClosedCursor)},
    {.name = "FingerPointer", OX_GETTER(GetFingerPointerCursor)},
    {.name = "ArrowEastWest", OX_GETTER(GetEastWestCursor)},
    {.name = "ArrowNorthSouth", OX_GETTER(GetNorthSouthCursor)},
    {.name = "ArrowNortheastSouthwest", OX_GETTER(GetNorthEastSouthWestCursor)},
    {.name = "ArrowNorthwestSoutheast", OX_GETTER(GetNorthWestSouthEastCursor)},
    {.name = "ArrowAllDirections", OX_GETTER(GetAllDirectionsCursor)},
    {.name = "SplitterEastWest", OX_GETTER(GetSplitterEastWestCursor)},
    {.name = "SplitterNorthSouth", OX_GETTER(GetSplitterNorthSouthCursor)},
    {.name = "StandardPointer", OX_GETTER(GetStandardPointerCursor)},
    {.name = "IBeam", OX_GETTER(GetTheIBeamCursor)},
    {.name = "Wait", OX_GETTER(GetWaitCursor)},
    {.name = "MagnifyLarger", OX_GETTER(GetMagLargeCursor)},
    {.name = "MagnifySmaller", OX_GETTER(GetMagSmallCursor)},
    {.name = "InvisibleCursor", OX_GETTER(GetInvisibleCursor)},
};

MethodRow sCursorsMethods[] = {
    {.name = "Show", .method = OX_IMPL(ShowMouseCursor)},
    {.name = "Hide", .method = OX_IMPL(HideMouseCursor)},
};

} // namespace

ObjectDefinition* MouseCursorClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "MouseCursor",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(MouseCursorObject),
                                     .finalizer = OX_IMPL(mouseCursorDestructor),
                                 });
    return &sDefinition;
}

ObjectDefinition* CursorsModule()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The rows are static data without a type, as MouseCursorClass() has to run to give one;
        // it is filled in before DefineClass gets the table.
        for (PropertyRow& row : sCursorsProperties) row.type = MouseCursorClass();
        DefineClass(sDefinition, {
                                     .name = "_Cursors",
                                     .super = ObjectClass(),
                                     .methods = sCursorsMethods,
                                     .properties = sCursorsProperties,
                                 });
    }
    return &sDefinition;
}
