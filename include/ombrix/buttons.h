/* The PushButton, CheckBox and RadioButton controls: the accessors and
   methods their class rows name, and the action objects of their checked
   and unchecked halves. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The instance sizes compiled code gives its subclasses of the three. */
OMBRIX_API extern const int32_t kPushButtonInstanceSize;
OMBRIX_API extern const int32_t kCheckBoxInstanceSize;
OMBRIX_API extern const int32_t kRadioButtonInstanceSize;

/* ---- PushButton */
/* PushButton's CreatePane: the router, then the pane with the stored caption, style, type, Default and Cancel. */
OMBRIX_API void PushButtonCreatePane(RuntimeObject* control);
/* PushButton's initializer: an empty list of action receivers. */
OMBRIX_API void PushButtonInitializer(RuntimeObject* control);
/* PushButton's finalizer: releases the receivers, caption and font name; deletes the router. */
OMBRIX_API void PushButtonDestructor(RuntimeObject* control);
/* Caption, with a reference; nil for a nil control or an empty caption. */
OMBRIX_API stringStorage* pushButtonTitleGetter(RuntimeObject* control, intptr_t param);
/* Caption: stored and shown. */
OMBRIX_API void pushButtonTitleSetter(RuntimeObject* control, intptr_t param, stringStorage* caption);
/* Default: whether Return presses the button. */
OMBRIX_API bool pushButtonDefaultGetter(RuntimeObject* control, intptr_t param);
/* Default: True gives the button Return, False takes it away. */
OMBRIX_API void pushButtonDefaultSetter(RuntimeObject* control, intptr_t param, bool value);
/* Cancel: whether Escape presses the button. */
OMBRIX_API bool pushButtonCancelGetter(RuntimeObject* control, intptr_t param);
/* Cancel: True gives the button Escape, False takes it away. */
OMBRIX_API void pushButtonCancelSetter(RuntimeObject* control, intptr_t param, bool value);
/* ButtonType: the frame style the pane is built with; 0 for a nil control. */
OMBRIX_API int32_t pushButtonStyleGetter(RuntimeObject* control, intptr_t param);
/* ButtonType: stored; takes effect when the pane is built. */
OMBRIX_API void pushButtonStyleSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* TextFont, TextSize, Bold, Italic and Underline of a push button. */
OMBRIX_API stringStorage* pushButtonTextFontGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void pushButtonTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
OMBRIX_API float pushButtonTextSizeGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void pushButtonTextSizeSetter(RuntimeObject* control, intptr_t param, float size);
OMBRIX_API bool pushButtonBoldGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void pushButtonBoldSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool pushButtonItalicGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void pushButtonItalicSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool pushButtonUnderlineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void pushButtonUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
/* The text unit (no class row uses it; for compiled code). */
OMBRIX_API int32_t PushButtonTextUnitGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void PushButtonTextUnitSetter(RuntimeObject* control, intptr_t param, int32_t unit);
/* PushButton.addActionNotificationReceiver: at the front of the receivers, held. */
OMBRIX_API void pbAddActionNotificationReceiver(RuntimeObject* control, RuntimeObject* receiver);
/* PushButton.removeActionNotificationReceiver: its first registration removed and released. */
OMBRIX_API void pbRemoveActionNotificationReceiver(RuntimeObject* control, RuntimeObject* receiver);
/* PushButton.Push: presses the button as a click does (receivers, then Action); nothing without a pane. */
OMBRIX_API void pushButtonPush(RuntimeObject* control);

/* ---- RadioButton */
OMBRIX_API void RadioCreatePane(RuntimeObject* control);
/* RadioButton's initializer: empty action lists. */
OMBRIX_API void radioInitializer(RuntimeObject* control);
/* RadioButton's finalizer: empties both action lists; releases caption and font name; deletes the router. */
OMBRIX_API void radioDestructor(RuntimeObject* control);
/* Caption of a radio button ('&' shown as it is). */
OMBRIX_API stringStorage* radioTitleGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void radioTitleSetter(RuntimeObject* control, intptr_t param, stringStorage* caption);
/* Value: whether the radio button is selected. */
OMBRIX_API bool radioValueGetter(RuntimeObject* control, intptr_t param);
/* Value: through the pane (which resets the rest of the group), then stored. */
OMBRIX_API void radioValueSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API stringStorage* radioTextFontGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void radioTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
OMBRIX_API float radioTextSizeGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void radioTextSizeSetter(RuntimeObject* control, intptr_t param, float size);
OMBRIX_API bool radioBoldGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void radioBoldSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool radioItalicGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void radioItalicSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool radioUnderlineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void radioUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
/* The text unit (no class row uses it; for compiled code). */
OMBRIX_API int32_t RadioTextUnitGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void RadioTextUnitSetter(RuntimeObject* control, intptr_t param, int32_t unit);
/* RadioButton.getBoundPart: "getCheckedAction" or "getUncheckedAction" (any case) as a new action object; else nil. */
OMBRIX_API RuntimeObject* radioGetBoundPart(RuntimeObject* control, stringStorage* name);
/* Sys$RadioButtonAction: adds to or removes from the button's checked or unchecked actions. */
OMBRIX_API void rbaAddActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver);
OMBRIX_API void rbaRemoveActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver);
/* Sys$RadioButtonAction's finalizer: releases the button. */
OMBRIX_API void radioButtonActionDestructor(RuntimeObject* action);

/* ---- CheckBox */
OMBRIX_API void CheckBoxCreatePane(RuntimeObject* control);
/* CheckBox's initializer: empty receiver and action lists. */
OMBRIX_API void checkBoxInitializer(RuntimeObject* control);
/* CheckBox's finalizer: empties its lists; releases font name, caption, data source and field; deletes the router. */
OMBRIX_API void checkBoxDestructor(RuntimeObject* control);
OMBRIX_API stringStorage* checkBoxTitleGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void checkBoxTitleSetter(RuntimeObject* control, intptr_t param, stringStorage* caption);
/* Value (and the State row): True when checked or mixed. */
OMBRIX_API bool checkBoxValueGetter(RuntimeObject* control, intptr_t param);
/* Value: True keeps a mixed box mixed; False unchecks the pane. */
OMBRIX_API void checkBoxValueSetter(RuntimeObject* control, intptr_t param, bool value);
/* The three-state value: 0 unchecked, 1 checked, 2 mixed. */
OMBRIX_API int32_t CheckBoxStateGetter(RuntimeObject* control, intptr_t param);
/* Sets the three-state value, shown by the pane; Value follows (state != 0). */
OMBRIX_API void CheckBoxStateSetter(RuntimeObject* control, intptr_t param, int32_t state);
/* The BooleanProvider methods: Value read and written. */
OMBRIX_API bool checkBoxGetBoolean(RuntimeObject* control);
OMBRIX_API void checkBoxSetBoolean(RuntimeObject* control, bool value);
/* A bound value for the check box: nothing to do. */
OMBRIX_API void checkBoxBindValue(RuntimeObject* control, RuntimeObject* source);
OMBRIX_API stringStorage* checkBoxTextFontGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void checkBoxTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
OMBRIX_API float checkBoxTextSizeGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void checkBoxTextSizeSetter(RuntimeObject* control, intptr_t param, float size);
OMBRIX_API bool checkBoxBoldGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void checkBoxBoldSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool checkBoxItalicGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void checkBoxItalicSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool checkBoxUnderlineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void checkBoxUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
/* The text unit (no class row uses it; for compiled code). */
OMBRIX_API int32_t CheckBoxTextUnitGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void CheckBoxTextUnitSetter(RuntimeObject* control, intptr_t param, int32_t unit);
/* DataSource: the name of the data control the box is bound to, with a reference. */
OMBRIX_API stringStorage* CheckBoxDataSourceGetter(RuntimeObject* control, intptr_t param);
/* DataSource: stored; the pane leaves its binding and binds by the new name. */
OMBRIX_API void CheckBoxDataSourceSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* DataField: stored; the pane binds again. */
OMBRIX_API void CheckBoxDataFieldSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* CheckBox.addDataNotificationReceiver and removeDataNotificationReceiver. */
OMBRIX_API void checkBoxAddDataNotificationReceiver(RuntimeObject* control, RuntimeObject* receiver);
OMBRIX_API void checkBoxRemoveDataNotificationReceiver(RuntimeObject* control, RuntimeObject* receiver);
/* CheckBox.getBoundPart: as the radio button's, with Sys$CheckBoxAction. */
OMBRIX_API RuntimeObject* checkBoxGetBoundPart(RuntimeObject* control, stringStorage* name);
OMBRIX_API void cbaAddActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver);
OMBRIX_API void cbaRemoveActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver);
/* Sys$CheckBoxAction's finalizer: releases the button. */
OMBRIX_API void checkBoxActionDestructor(RuntimeObject* action);

#ifdef __cplusplus
}
#endif
