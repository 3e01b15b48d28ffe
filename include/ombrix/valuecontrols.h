/* The Slider, ScrollBar and ProgressBar controls: the accessors, pane
   creation and finalizers their class rows name. */
#pragma once

#include <ombrix/objects.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The instance sizes of the three classes, for compiled code that declares their subclasses. */
OMBRIX_API extern const int32_t kSliderInstanceSize;
OMBRIX_API extern const int32_t kScrollBarInstanceSize;
OMBRIX_API extern const int32_t kProgressBarInstanceSize;

/* ---- Slider and ScrollBar */
/* Minimum (0), Value (1), Maximum (2), LineStep (3), PageStep (4), AcceptFocus (5): the pane's, or the stored field before it; 0 for others. */
OMBRIX_API int32_t scrollerPropGetter(RuntimeObject* control, intptr_t selector);
/* The same properties: to the pane first when there is one, then stored; selectors above 5 do nothing. */
OMBRIX_API void scrollerPropSetter(RuntimeObject* control, intptr_t selector, int32_t value);
/* Slider.LiveScroll: stored, and the slider reports while dragged (True) or on release. */
OMBRIX_API void SliderLiveScrollSetter(RuntimeObject* control, intptr_t param, bool value);
/* Slider.TickStyle: 0 none, 1 above (left), 2 below (right); stored and shown. */
OMBRIX_API void SliderTickStyleSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* ScrollBar.LiveScroll: stored; without it a dragged knob sets the value on release. */
OMBRIX_API void ScrollerLiveScrollSetter(RuntimeObject* control, intptr_t param, bool value);
/* Slider's CreatePane: the router and the platform slider with the stored values, raising no ValueChanged. */
OMBRIX_API void SliderCreatePane(RuntimeObject* control);
/* ScrollBar's CreatePane: the router and a horizontal or vertical scroll bar with the stored values. */
OMBRIX_API void ScrollBarCreatePane(RuntimeObject* control);
/* Slider's finalizer: deletes the router. */
OMBRIX_API void sliderDestructor(RuntimeObject* control);
/* ScrollBar's finalizer: deletes the router. */
OMBRIX_API void scrollBarDestructor(RuntimeObject* control);

/* ---- ProgressBar */
/* Value: the stored value. */
OMBRIX_API int32_t progressValueGetter(RuntimeObject* control, intptr_t param);
/* Value: to the pane (limited to 0..Maximum there), then stored. */
OMBRIX_API void progressValueSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* Maximum: the stored maximum. */
OMBRIX_API int32_t progressMaximumGetter(RuntimeObject* control, intptr_t param);
/* Maximum: to the pane (0 makes the bar indeterminate and animated), then stored. */
OMBRIX_API void progressMaximumSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* ProgressBar's CreatePane: the platform bar with the stored Value and Maximum, its ticker activated. */
OMBRIX_API void ProgressBarCreatePane(RuntimeObject* control);

#ifdef __cplusplus
}
#endif
