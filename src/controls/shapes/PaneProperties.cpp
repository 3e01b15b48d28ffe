// The pane property accessors: properties whose value lives both in the
// control object and in its pane. The parameter packs the control's field
// (bits 0-9) and the pane's copy (bits 10-19 for the flat look, 20-29 for
// the three-dimensional one). The panes that keep copies are the shapes';
// any other pane keeps none, and the control's field alone holds the value.
// A nil control answers 0, false or nil and takes no value.
#include <ombrix/application.h>
#include <ombrix/classes.h>
#include <ombrix/controls.h>

#include "controls/shapes/ShapePanes.h"
#include "windows/controls/RuntimeControl.h"

namespace {

constexpr intptr_t kFieldMask = 0x3FF;

SubPane* PaneOf(RuntimeObject* control) { return reinterpret_cast<RuntimeControl*>(control)->mImp; }

ShapeField PaneFieldOf(intptr_t param) { return ShapeField((param >> (RuntimeThreed() ? 20 : 10)) & kFieldMask); }

intptr_t ControlFieldOf(intptr_t param) { return param & kFieldMask; }

// The pane's copy of the field, nil when the pane keeps none of it.
int32_t* IntCopy(SubPane* pane, intptr_t param)
{
    auto* shape = dynamic_cast<ShapePane*>(pane);
    return shape ? shape->IntField(PaneFieldOf(param)) : nullptr;
}

int16_t* ShortCopy(SubPane* pane, intptr_t param)
{
    auto* shape = dynamic_cast<ShapePane*>(pane);
    return shape ? shape->ShortField(PaneFieldOf(param)) : nullptr;
}

void Redraw(RuntimeObject* control)
{
    if (SubPane* pane = PaneOf(control)) pane->InvalidatePane(true);
}

} // namespace

extern "C" {

OMBRIX_API int32_t paneIntGetter(RuntimeObject* control, intptr_t param)
{
    if (!control) return 0;
    if (int32_t* copy = IntCopy(PaneOf(control), param)) return *copy;
    return intGetter(control, ControlFieldOf(param));
}

OMBRIX_API void paneIntSetter(RuntimeObject* control, intptr_t param, int32_t value)
{
    if (!control) return;
    if (SubPane* pane = PaneOf(control)) {
        if (int32_t* copy = IntCopy(pane, param)) *copy = value;
        pane->InvalidatePane(true);
    }
    intSetter(control, ControlFieldOf(param), value);
}

OMBRIX_API int32_t paneShortGetter(RuntimeObject* control, intptr_t param)
{
    if (!control) return 0;
    if (int16_t* copy = ShortCopy(PaneOf(control), param)) return *copy;
    return shortGetter(control, ControlFieldOf(param));
}

OMBRIX_API void paneShortSetter(RuntimeObject* control, intptr_t param, int32_t value)
{
    if (!control) return;
    if (SubPane* pane = PaneOf(control)) {
        if (int16_t* copy = ShortCopy(pane, param)) *copy = int16_t(value);
        pane->InvalidatePane(true);
    }
    shortSetter(control, ControlFieldOf(param), value);
}

// No pane keeps a copy of a string, Boolean or object property: these read
// and write the control's field, and a change redraws the pane.
OMBRIX_API stringStorage* paneStringGetter(RuntimeObject* control, intptr_t param)
{
    return control ? stringGetter(control, ControlFieldOf(param)) : nullptr;
}

OMBRIX_API void paneStringSetter(RuntimeObject* control, intptr_t param, stringStorage* value)
{
    if (!control) return;
    Redraw(control);
    stringSetter(control, ControlFieldOf(param), value);
}

OMBRIX_API bool paneBoolGetter(RuntimeObject* control, intptr_t param)
{
    return control && boolGetter(control, ControlFieldOf(param)) != 0;
}

OMBRIX_API void paneBoolSetter(RuntimeObject* control, intptr_t param, bool value)
{
    if (!control) return;
    Redraw(control);
    boolSetter(control, ControlFieldOf(param), value);
}

OMBRIX_API RuntimeObject* paneObjGetter(RuntimeObject* control, intptr_t param)
{
    return control ? objGetter(control, ControlFieldOf(param)) : nullptr;
}

OMBRIX_API void paneObjSetter(RuntimeObject* control, intptr_t param, RuntimeObject* value)
{
    if (!control) return;
    Redraw(control);
    objSetter(control, ControlFieldOf(param), value);
}

} // extern "C"
