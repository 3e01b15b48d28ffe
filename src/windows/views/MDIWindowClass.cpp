// The class "MDIWindow": the frame window that holds an application's
// document windows where a platform has one. This one has none, so the
// class only stores what compiled code sets and does nothing else; the
// application object holds one instance.
#include <ombrix/classes.h>
#include <ombrix/windows.h>

#include <cstddef>

#include "core/classes/ClassDefinition.h"
#include "core/util/Rect.h"
#include "windows/views/RuntimeView.h"

namespace {

// The property rows below reach these fields by offset, and the class takes its object size from
// this record, so a field added here needs no other size changed.
struct MDIWindowObject {
    RuntimeObject header;
    Rect mBounds;
    uint32_t reserved[2];
    int16_t mMinWidth;
    int16_t mMinHeight;
    int16_t mMaxWidth;
    int16_t mMaxHeight;
    uint8_t mVisible;
    int32_t mHandle;  // never set
};

MDIWindowObject* Fields(RuntimeObject* object) { return reinterpret_cast<MDIWindowObject*>(object); }

} // namespace

extern "C" {

OMBRIX_API void MDIWindowConstructor(RuntimeObject* object)
{
    if (!object) return;
    MDIWindowObject* w = Fields(object);
    // The limits are stored in 16 bits, so 32000 stays below the largest value they can hold,
    // 32767.
    w->mMinWidth = w->mMinHeight = 64;
    w->mMaxWidth = w->mMaxHeight = 32000;
    w->mVisible = 1;
    w->mBounds = Rect{0, 0, 0, 0};
}

// The record holds no references, so there is nothing to release.
OMBRIX_API void MDIWindowDestructor(RuntimeObject*) {}
OMBRIX_API void MDIWindowMaximize(RuntimeObject*) {}
OMBRIX_API void MDIWindowMinimize(RuntimeObject*) {}
OMBRIX_API void MDIWindowRestore(RuntimeObject*) {}

// The selector comes from the property row: 0 to 3 for Left, Top, Width and Height. Only edges are
// stored, so the sizes are worked out on each read.
OMBRIX_API int32_t MDIWindowPosGetter(RuntimeObject* object, intptr_t which)
{
    if (!object) return 0;
    const Rect& r = Fields(object)->mBounds;
    switch (which) {
    case 0: return r.left;
    case 1: return r.top;
    case 2: return r.right - r.left;
    case 3: return r.bottom - r.top;
    default: return 0;
    }
}

OMBRIX_API void MDIWindowPosSetter(RuntimeObject* object, intptr_t which, int32_t value)
{
    if (!object) return;
    Rect& r = Fields(object)->mBounds;
    // Cut to 16 bits like the edges it is stored in: 70000 becomes 4464.
    const int16_t v = int16_t(value);
    switch (which) {
    // The far edge is worked out first, while the old left is still there, so the width is kept:
    // left 10 and right 110 set to 30 give right 130, then left 30. In the other order right would
    // stay 110 and the width would shrink to 80. Top works the same way.
    case 0: r.right = int16_t(r.right + v - r.left), r.left = v; break;
    case 1: r.bottom = int16_t(r.bottom + v - r.top), r.top = v; break;
    // A new size moves only the right or bottom edge; the corner stays.
    case 2: r.right = int16_t(r.left + v); break;
    case 3: r.bottom = int16_t(r.top + v); break;
    default: break;
    }
}

// There is no field for a title: what is set is dropped, and reading gives nil.
OMBRIX_API stringStorage* MDIWindowTitleGetter(RuntimeObject*, intptr_t) { return nullptr; }
OMBRIX_API void MDIWindowTitleSetter(RuntimeObject*, intptr_t, stringStorage*) {}

} // extern "C"

namespace {

// The last argument becomes the row's param, which reaches the getter and setter as their
// selector, so one pair of functions serves four properties.
#define OX_POS(n, w) \
    {.flags = 0x1, .name = n, .type = &integerType, OX_GETTER(MDIWindowPosGetter), OX_SETTER(MDIWindowPosSetter), .param = w}
// For fields declared int16_t, though the language sees an Integer; the accessors have to be the
// short ones to match the field's width.
#define OX_SHORT(n, m) {.flags = 0x1, .name = n, .type = &integerType, OX_FIELD(shortGetter, shortSetter, MDIWindowObject, m)}

// Title goes through functions because it has no field, and Handle has a getter only.
PropertyRow sProperties[] = {
    OX_POS("Left", 0),
    OX_POS("Top", 1),
    OX_POS("Width", 2),
    OX_POS("Height", 3),
    OX_SHORT("MinWidth", mMinWidth),
    OX_SHORT("MinHeight", mMinHeight),
    OX_SHORT("MaxWidth", mMaxWidth),
    OX_SHORT("MaxHeight", mMaxHeight),
    {.name = "Title", .type = &stringType, OX_GETTER(MDIWindowTitleGetter), OX_SETTER(MDIWindowTitleSetter)},
    {.name = "Visible", .type = &booleanType, OX_FIELD(byteGetter, byteSetter, MDIWindowObject, mVisible)},
    {.flags = 0x1, .name = "Handle", .type = &integerType, OX_READONLY_FIELD(intGetter, MDIWindowObject, mHandle)},
};

#undef OX_POS
#undef OX_SHORT

MethodRow sMethods[] = {
    {.name = "Maximize", .method = OX_IMPL(MDIWindowMaximize)},
    {.name = "Minimize", .method = OX_IMPL(MDIWindowMinimize)},
    {.name = "Restore", .method = OX_IMPL(MDIWindowRestore)},
};

// Names only, so that the class declares these events for handlers to be attached to.
EventRow sEvents[] = {{.name = "Open"},     {.name = "Resized"},  {.name = "Moved"},
                      {.name = "Minimize"}, {.name = "Maximize"}, {.name = "Restore"}};

} // namespace

ObjectDefinition* MDIWindowClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled in on the first call. Later calls skip that and return the same
    // address, so the class keeps one identity.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "MDIWindow",
                                     .objectSize = sizeof(MDIWindowObject),
                                     .initializer = OX_IMPL(MDIWindowConstructor),
                                     .finalizer = OX_IMPL(MDIWindowDestructor),
                                     .methods = sMethods,
                                     .properties = sProperties,
                                     .events = sEvents,
                                 });
    return &sDefinition;
}
