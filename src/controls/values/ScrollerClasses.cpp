// The classes "Slider" and "ScrollBar": rows, accessors, CreatePane,
// finalizers and the routers.
#include "controls/values/ScrollerClasses.h"

#include <ombrix/classes.h>

#include "controls/values/ValuePaneServices.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace {

// The fields the two objects share, in the same places.
static_assert(offsetof(SliderControl, mMinimum) == offsetof(ScrollBarControl, mMinimum));
// Field reads both kinds of object through SliderControl, so a layout that drifts apart must stop
// the build. The fields between the checked ends have to keep the same order as well.
static_assert(offsetof(SliderControl, mPageStep) == offsetof(ScrollBarControl, mPageStep));
static_assert(offsetof(SliderControl, mLiveScroll) == offsetof(ScrollBarControl, mLiveScroll));

// Minimum, Value, Maximum, LineStep, PageStep by selector 0..4.
int32_t* Field(RuntimeObject* object, intptr_t selector)
{
    auto* slider = reinterpret_cast<SliderControl*>(object);
    // The order is that of the .param numbers in the property rows. Nothing checks the index here,
    // so callers must deal with selector 5 and reject other values first.
    int32_t* fields[] = {&slider->mMinimum, &slider->mValue, &slider->mMaximum, &slider->mLineStep,
                         &slider->mPageStep};
    return fields[selector];
}

// Null when the object is null, has no pane yet, or has a pane of another kind. The accessors then
// work on the object's stored fields alone.
Scroller* PaneOf(RuntimeObject* object)
{
    return object ? dynamic_cast<Scroller*>(reinterpret_cast<RuntimeControl*>(object)->mImp) : nullptr;
}

// Asked before a cast to ScrollBarControl for AcceptFocus, which the slider's rows do not offer.
bool IsSlider(RuntimeObject* object) { return ObjectIsa(object, SliderClass(), false); }

// One getter and one setter serve the five numbers, told apart by .param, which must match Field
// and the switches in both accessors. LiveScroll and TickStyle are read straight from the object,
// while their setters also pass the value to the pane.
PropertyRow sSliderProperties[] = {
    {.name = "Minimum", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 0},
    {.name = "Value", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 1},
    {.name = "Maximum", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 2},
    {.name = "LineStep", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 3},
    {.name = "PageStep", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 4},
    {.name = "LiveScroll", .type = &booleanType, OX_FIELD(boolGetter, SliderLiveScrollSetter, SliderControl, mLiveScroll)},
    {.name = "TickStyle", .type = &integerType, OX_FIELD(intGetter, SliderTickStyleSetter, SliderControl, mTickStyle)},
};

// Selectors 0 to 4 mean the same as for a slider. AcceptFocus takes 5, which has no place in Field
// and is handled apart.
PropertyRow sScrollBarProperties[] = {
    {.name = "Minimum", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 0},
    {.name = "Value", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 1},
    {.name = "Maximum", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 2},
    {.name = "LineStep", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 3},
    {.name = "PageStep", .type = &integerType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 4},
    {.name = "LiveScroll", .type = &booleanType,
     OX_FIELD(boolGetter, ScrollerLiveScrollSetter, ScrollBarControl, mLiveScroll)},
    {.name = "AcceptFocus", .type = &booleanType, OX_GETTER(scrollerPropGetter), OX_SETTER(scrollerPropSetter), .param = 5},
};

// ScrollerControlEvent indexes these rows with ScrollerEventRow, so their order must match that
// enumeration. Adding or moving an event means changing both.
#define OX_SCROLLER_EVENTS                                                                            \
    {                                                                                                 \
        {.name = "ValueChanged"}, {.name = "GotFocus"}, {.name = "LostFocus"},                        \
            {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},   \
            {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},                            \
            {.name = "MouseUp", .params = "X As Integer, Y As Integer"},                              \
    }
// Each class has its own copy of the rows, because a row's hook is looked up for that class.
EventRow sSliderEvents[] = OX_SCROLLER_EVENTS;
EventRow sScrollBarEvents[] = OX_SCROLLER_EVENTS;
#undef OX_SCROLLER_EVENTS

EventInstanceRow sSliderHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(SliderCreatePane)}};
EventInstanceRow sScrollBarHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(ScrollBarCreatePane)}};

// The parent pane of a new control pane, and the container it moves into.
SubPane* ParentPaneOf(RuntimeControl* control) { return control->mWindowPane; }

// The pane is first made in the window's pane and then moved. A parent that has no pane of its own
// yet is passed over, and the new pane stays where it was made.
void PlaceInInitialParent(RuntimeControl* control, SubPane* pane)
{
    if (control->mInitialParent && control->mInitialParent->mImp) pane->ReassignParent(control->mInitialParent->mImp);
}

} // namespace

// Finds the program's handler for one event. The result is null for a null control, and callers
// also take null to mean that there is no handler.
RuntimeCode ScrollerControlEvent(RuntimeControl* control, bool slider, ScrollerEventRow row)
{
    if (!control) return nullptr;
    if (slider) {
        // Called for its effect only: the class must be defined before the hook in its row is
        // read.
        SliderClass();
        return FindObjectCode(&control->header, sSliderEvents[row].hook);
    }
    ScrollBarClass();
    return FindObjectCode(&control->header, sScrollBarEvents[row].hook);
}

// Defined on first use, and later calls return the same definition. The superclass is obtained
// while the arguments are built, so it comes before this class.
ObjectDefinition* SliderClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Slider",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(SliderControl),
                                     .finalizer = OX_IMPL(sliderDestructor),
                                     .properties = sSliderProperties,
                                     .events = sSliderEvents,
                                     .eventInstances = sSliderHooks,
                                 });
    return &sDefinition;
}

ObjectDefinition* ScrollBarClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ScrollBar",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(ScrollBarControl),
                                     .finalizer = OX_IMPL(scrollBarDestructor),
                                     .properties = sScrollBarProperties,
                                     .events = sScrollBarEvents,
                                     .eventInstances = sScrollBarHooks,
                                 });
    return &sDefinition;
}

// ---- Routers

void RuntimeScrollerRouterBase::ScrollerValueChanged(Scroller*, long, long)
{
    // The counter is both a guard against re-entry and a mute switch. A handler that sets Value
    // causes another report, which ends here instead of nesting, and the CreatePane functions
    // raise the counter while they fill a new pane.
    if (mCounter != 0) return;
    // Copied because the handler may change mControl, while the lock and the unlock must be given
    // the same object.
    RuntimeControl* control = mControl;
    mCounter = 1;
    if (RuntimeCode code = ScrollerControlEvent(control, mSlider, kScrollerValueChanged)) {
        // Held while the handler runs, so that this router outlives it.
        RuntimeLockObject(&control->header);
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(&control->header);
        // Must come before the unlock: that may release the last hold on the control, whose
        // finalizer deletes this router. For the same reason the function returns at once
        // afterwards.
        if (mControl == control) --mCounter;
        RuntimeUnlockObject(&control->header);
        return;
    }
    --mCounter;
}

// Holds the pane, not the control, while the handler runs. A null mControl yields no code and so
// ends at the first test. The counter plays no part, so focus events also arrive during a value
// change.
void RuntimeScrollerRouterBase::FireFocus(Scroller* scroller, ScrollerEventRow row)
{
    RuntimeCode code = ScrollerControlEvent(mControl, mSlider, row);
    if (!code || !scroller) return;
    scroller->Lock();
    reinterpret_cast<void (*)(RuntimeObject*)>(code)(&mControl->header);
    scroller->Unlock();
}

void RuntimeScrollerRouterBase::ScrollerGotFocus(Scroller* scroller) { FireFocus(scroller, kScrollerGotFocus); }
void RuntimeScrollerRouterBase::ScrollerLostFocus(Scroller* scroller) { FireFocus(scroller, kScrollerLostFocus); }

bool RuntimeScrollerRouter::ScrollerMouseWheel(Scroller* scroller, long a, long b, long c)
{
    // The wheel event is declared by the RectControl class, so it is not among the scroller's own
    // rows. Without a handler the answer is false.
    RuntimeCode code = RectControlEvent(mControl, kRectMouseWheel);
    if (!code || !scroller) return false;
    scroller->Lock();
    // The event declares X, Y, deltaX, deltaY; the three values are the
    // point and the vertical delta, with no horizontal one.
    bool handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t)>(code)(
        &mControl->header, int32_t(a), int32_t(b), 0, int32_t(c));
    scroller->Unlock();
    return handled;
}

extern "C" OMBRIX_API const int32_t kSliderInstanceSize = sizeof(SliderControl);
extern "C" OMBRIX_API const int32_t kScrollBarInstanceSize = sizeof(ScrollBarControl);

extern "C" {


// A pane, once there, is the authority, since the user may have moved its value; before that the
// stored field answers. A null object or a selector outside 0 to 5 gives 0.
OMBRIX_API int32_t scrollerPropGetter(RuntimeObject* object, intptr_t selector)
{
    if (!object || selector < 0 || selector > 5) return 0;
    if (Scroller* pane = PaneOf(object)) {
        switch (selector) {
        case 0: return int32_t(pane->GetMinimum());
        case 1: return int32_t(pane->GetValue());
        case 2: return int32_t(pane->GetMaximum());
        case 3: return int32_t(pane->GetLineStep());
        case 4: return int32_t(pane->GetPageStep());
        // Only selector 5 can get here, thanks to the range test above.
        default: return pane->mAcceptFocus;
        }
    }
    // Must be settled before Field, whose table ends at 4. A slider answers 0.
    if (selector == 5) return IsSlider(object) ? 0 : reinterpret_cast<ScrollBarControl*>(object)->mAcceptFocus;
    return *Field(object, selector);
}

// Writes to the pane if there is one, and to the object as well. The object's field keeps the
// number as it was asked for, while the getter shows what the pane made of it.
OMBRIX_API void scrollerPropSetter(RuntimeObject* object, intptr_t selector, int32_t value)
{
    if (!object || selector < 0 || selector > 5) return;
    if (Scroller* pane = PaneOf(object)) {
        switch (selector) {
        case 0: pane->SetMinimum(value); break;
        case 1: pane->SetValue(value); break;
        case 2: pane->SetMaximum(value); break;
        case 3: pane->SetLineStep(value); break;
        case 4: pane->SetPageStep(value); break;
        default: pane->mAcceptFocus = value != 0; break;
        }
    }
    // Ignored for a slider's stored fields, because the cast would be to the wrong type.
    if (selector == 5) {
        if (!IsSlider(object)) reinterpret_cast<ScrollBarControl*>(object)->mAcceptFocus = value != 0;
        return;
    }
    *Field(object, selector) = value;
}

OMBRIX_API void SliderLiveScrollSetter(RuntimeObject* object, intptr_t, bool value)
{
    if (!object) return;
    reinterpret_cast<SliderControl*>(object)->mLiveScroll = value;
    if (Scroller* pane = PaneOf(object)) {
        pane->mLive = value;
        // A SliderPane has to be told of the change; another Scroller simply reads mLive when its
        // thumb is next dragged.
        if (auto* slider = dynamic_cast<SliderPane*>(pane)) slider->SetLiveScroll(value);
    }
}

OMBRIX_API void SliderTickStyleSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    reinterpret_cast<SliderControl*>(object)->mTickStyle = value;
    // Without a pane the stored style is enough, as SliderCreatePane passes it to the maker.
    if (Scroller* pane = PaneOf(object)) {
        pane->mTickStyle = value;
        if (auto* slider = dynamic_cast<SliderPane*>(pane)) slider->SetTickStyle(value);
    }
}

OMBRIX_API void ScrollerLiveScrollSetter(RuntimeObject* object, intptr_t, bool value)
{
    if (!object) return;
    reinterpret_cast<ScrollBarControl*>(object)->mLiveScroll = value;
    // No further call is needed: the flag is read when a thumb drag starts.
    if (Scroller* pane = PaneOf(object)) pane->mLive = value;
}

OMBRIX_API void SliderCreatePane(RuntimeObject* object)
{
    auto* slider = reinterpret_cast<SliderControl*>(object);
    RuntimeControl* control = &slider->control;
    auto make = GetValuePaneServices().makeSlider;
    // Leaves before anything is changed, so an existing router survives a call that can't make a
    // pane.
    if (!control->mWindowPane || !make) return;
    // The slider object owns its router. A repeated creation replaces it, and deleting null the
    // first time does nothing.
    delete slider->mRouter;
    slider->mRouter = new RuntimeSliderRouter(control);
    Scroller* pane = make(slider->mRouter, ParentPaneOf(control), control->mPanelIndex, control->mBounds,
                          slider->mLiveScroll, slider->mTickStyle);
    // The new router stays with the object, to be deleted by the next creation or by the
    // finalizer.
    if (!pane) return;
    control->mImp = pane;
    PlaceInInitialParent(control, pane);
    pane->SetOwningControl(control);
    // Mutes the router, so that filling in the stored numbers raises no ValueChanged in the
    // program.
    ++slider->mRouter->mCounter;
    // The range goes before the value: a stored value of 50 would lie outside a range that had not
    // yet been widened to 100.
    pane->SetMinimum(slider->mMinimum);
    pane->SetMaximum(slider->mMaximum);
    pane->SetValue(slider->mValue);
    --slider->mRouter->mCounter;
    // The steps do not alter the value, so they can follow once reports are on again.
    pane->SetLineStep(slider->mLineStep);
    pane->SetPageStep(slider->mPageStep);
}

OMBRIX_API void ScrollBarCreatePane(RuntimeObject* object)
{
    auto* bar = reinterpret_cast<ScrollBarControl*>(object);
    RuntimeControl* control = &bar->control;
    if (!control->mWindowPane) return;
    delete bar->mRouter;
    bar->mRouter = new RuntimeScrollerRouter(control);
    // The shape of the bounds at this moment decides between a horizontal and a vertical bar.
    Scroller* pane = newScroller(bar->mRouter, ParentPaneOf(control), control->mPanelIndex, control->mBounds,
                                 bar->mLiveScroll);
    if (!pane) return;
    control->mImp = pane;
    PlaceInInitialParent(control, pane);
    pane->SetOwningControl(control);
    ++bar->mRouter->mCounter;
    // Stored directly first, so that thumb updates caused by the range calls below already use the
    // right page step. SetPageStep then finds its value unchanged and returns early.
    pane->mLineStep = bar->mLineStep;
    pane->mPageStep = bar->mPageStep;
    pane->SetMinimum(bar->mMinimum);
    pane->SetMaximum(bar->mMaximum);
    pane->SetLineStep(bar->mLineStep);
    pane->SetPageStep(bar->mPageStep);
    // Comes after both range ends, and still while the router is muted.
    pane->SetValue(bar->mValue);
    pane->mAcceptFocus = bar->mAcceptFocus;
    --bar->mRouter->mCounter;
}

OMBRIX_API void sliderDestructor(RuntimeObject* object)
{
    auto* slider = reinterpret_cast<SliderControl*>(object);
    // The pane may outlive the object. Clearing both links first means that later clicks find no
    // owner and value changes no delegate, instead of reaching the router deleted below.
    if (Scroller* pane = PaneOf(object)) {
        pane->mDelegate = nullptr;
        pane->SetOwningControl(nullptr);
    }
    delete slider->mRouter;
    slider->mRouter = nullptr;
}

OMBRIX_API void scrollBarDestructor(RuntimeObject* object)
{
    auto* bar = reinterpret_cast<ScrollBarControl*>(object);
    // The same order as for a slider: cut the pane's links, then delete the router.
    if (Scroller* pane = PaneOf(object)) {
        pane->mDelegate = nullptr;
        pane->SetOwningControl(nullptr);
    }
    delete bar->mRouter;
    bar->mRouter = nullptr;
}

} // extern "C"
