// The class tables of PushButton, CheckBox, RadioButton and their two
// action classes.
#include <ombrix/classes.h>

#include "app/AppClasses.h"
#include "controls/DataBindClasses.h"
#include "controls/buttons/ButtonControls.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"

namespace {

// The five events every button class has, in order.
#define OX_BUTTON_EVENTS                                                                                 \
    {.name = "Action"}, {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"}, \
        {.name = "MouseUp", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},          \
        {.name = "GotFocus"}, {.name = "LostFocus"}

// ---- PushButton

PropertyRow sPushButtonProperties[] = {
    {.name = "Caption", .type = &stringType, OX_GETTER(pushButtonTitleGetter), OX_SETTER(pushButtonTitleSetter)},
    {.name = "Default", .type = &booleanType, OX_GETTER(pushButtonDefaultGetter), OX_SETTER(pushButtonDefaultSetter)},
    {.name = "Cancel", .type = &booleanType, OX_GETTER(pushButtonCancelGetter), OX_SETTER(pushButtonCancelSetter)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(pushButtonTextFontGetter), OX_SETTER(pushButtonTextFontSetter)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(pushButtonTextSizeGetter), OX_SETTER(pushButtonTextSizeSetter)},
    {.name = "Bold", .type = &booleanType, OX_GETTER(pushButtonBoldGetter), OX_SETTER(pushButtonBoldSetter)},
    {.name = "Italic", .type = &booleanType, OX_GETTER(pushButtonItalicGetter), OX_SETTER(pushButtonItalicSetter)},
    {.name = "Underline", .type = &booleanType, OX_GETTER(pushButtonUnderlineGetter),
     OX_SETTER(pushButtonUnderlineSetter)},
    {.name = "ButtonType", .type = &integerType, OX_GETTER(pushButtonStyleGetter), OX_SETTER(pushButtonStyleSetter)},
};

// The row has no type yet, because the receiver's interface class is reached through a call;
// PrepareReceiverParams fills it in, so the array cannot be const. The push button and both action
// classes use this one row for adding and for removing a receiver.
ParamRow sActionReceiverParams[] = {{.name = "receiver"}};
MethodRow sPushButtonMethods[] = {
    {.name = "addActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(pbAddActionNotificationReceiver)},
    {.name = "removeActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(pbRemoveActionNotificationReceiver)},
    {.name = "Push", .method = OX_IMPL(pushButtonPush)},
};

// The hook functions at the end index this array with ButtonHookRow, so the order in
// OX_BUTTON_EVENTS must stay that of the enum: row 0 is Action, row 4 is LostFocus. An event
// inserted in the middle of one and not the other would make a click or a focus change look up the
// wrong hook.
EventRow sPushButtonEvents[] = {OX_BUTTON_EVENTS};
// CreatePane is not one of the five events declared above; the class supplies its own handler for
// it here, by name.
EventInstanceRow sPushButtonHandlers[] = {{.name = "CreatePane", .handler = OX_IMPL(PushButtonCreatePane)}};

// ---- RadioButton

PropertyRow sRadioProperties[] = {
    {.name = "Caption", .type = &stringType, OX_GETTER(radioTitleGetter), OX_SETTER(radioTitleSetter)},
    {.name = "Value", .type = &booleanType, OX_GETTER(radioValueGetter), OX_SETTER(radioValueSetter)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(radioTextFontGetter), OX_SETTER(radioTextFontSetter)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(radioTextSizeGetter), OX_SETTER(radioTextSizeSetter)},
    {.name = "Bold", .type = &booleanType, OX_GETTER(radioBoldGetter), OX_SETTER(radioBoldSetter)},
    {.name = "Italic", .type = &booleanType, OX_GETTER(radioItalicGetter), OX_SETTER(radioItalicSetter)},
    {.name = "Underline", .type = &booleanType, OX_GETTER(radioUnderlineGetter), OX_SETTER(radioUnderlineSetter)},
};

// Used by the radio button and by the check box. The type is the address of a static object, so
// unlike the receiver rows this one is complete from the start and needs no prepare step.
ParamRow sBoundPartParams[] = {{.name = "v", .parameterType = &stringType}};
MethodRow sRadioMethods[] = {
    {.name = "getBoundPart", OX_PARAMS(sBoundPartParams), .method = OX_IMPL(radioGetBoundPart)},
};
// The macro is expanded again to give this class rows of its own; a hook is kept per row, so
// sharing one array would make the three button classes share their hooks too.
EventRow sRadioEvents[] = {OX_BUTTON_EVENTS};
EventInstanceRow sRadioHandlers[] = {{.name = "CreatePane", .handler = OX_IMPL(RadioCreatePane)}};

// ---- CheckBox

PropertyRow sCheckBoxProperties[] = {
    {.name = "Caption", .type = &stringType, OX_GETTER(checkBoxTitleGetter), OX_SETTER(checkBoxTitleSetter)},
    {.name = "Value", .type = &booleanType, OX_GETTER(checkBoxValueGetter), OX_SETTER(checkBoxValueSetter)},
    {.name = "State", .type = &booleanType, OX_GETTER(checkBoxValueGetter), OX_SETTER(checkBoxValueSetter)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(checkBoxTextFontGetter), OX_SETTER(checkBoxTextFontSetter)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(checkBoxTextSizeGetter), OX_SETTER(checkBoxTextSizeSetter)},
    {.name = "Bold", .type = &booleanType, OX_GETTER(checkBoxBoldGetter), OX_SETTER(checkBoxBoldSetter)},
    {.name = "Italic", .type = &booleanType, OX_GETTER(checkBoxItalicGetter), OX_SETTER(checkBoxItalicSetter)},
    {.name = "Underline", .type = &booleanType, OX_GETTER(checkBoxUnderlineGetter), OX_SETTER(checkBoxUnderlineSetter)},
    {.name = "DataSource", .type = &stringType, OX_GETTER(CheckBoxDataSourceGetter), OX_SETTER(CheckBoxDataSourceSetter)},
    {.name = "DataField", .type = &stringType, OX_GETTER(stringGetter), OX_SETTER(CheckBoxDataFieldSetter),
     .param = static_cast<intptr_t>(offsetof(CheckBoxControl, dataField))},
};

ParamRow sBooleanParams[] = {{.name = "value", .parameterType = &booleanType}};
// Also left without a type until PrepareReceiverParams runs; it serves both the add and the remove
// method of the check box's data receivers.
ParamRow sDataReceiverParams[] = {{.name = "receiver"}};
MethodRow sCheckBoxMethods[] = {
    {.name = "getBoolean", .returnType = &booleanType, .method = OX_IMPL(checkBoxGetBoolean)},
    {.name = "setBoolean", OX_PARAMS(sBooleanParams), .method = OX_IMPL(checkBoxSetBoolean)},
    {.name = "addDataNotificationReceiver", OX_PARAMS(sDataReceiverParams),
     .method = OX_IMPL(checkBoxAddDataNotificationReceiver)},
    {.name = "removeDataNotificationReceiver", OX_PARAMS(sDataReceiverParams),
     .method = OX_IMPL(checkBoxRemoveDataNotificationReceiver)},
    {.name = "getBoundPart", OX_PARAMS(sBoundPartParams), .method = OX_IMPL(checkBoxGetBoundPart)},
};
// Same order as in the other two classes, since CheckBoxHook reads it with the same enum.
EventRow sCheckBoxEvents[] = {OX_BUTTON_EVENTS};
EventInstanceRow sCheckBoxHandlers[] = {{.name = "CreatePane", .handler = OX_IMPL(CheckBoxCreatePane)}};

// ---- The action classes

MethodRow sRadioActionMethods[] = {
    {.name = "addActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(rbaAddActionNotificationReceiver)},
    {.name = "removeActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(rbaRemoveActionNotificationReceiver)},
};
// The method names and parameters are those of the radio button's action, but each row leads to
// the check box's own implementation. A method added to one action class is therefore not in the
// other until it gets a row here as well.
MethodRow sCheckBoxActionMethods[] = {
    {.name = "addActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(cbaAddActionNotificationReceiver)},
    {.name = "removeActionNotificationReceiver", OX_PARAMS(sActionReceiverParams),
     .method = OX_IMPL(cbaRemoveActionNotificationReceiver)},
};

#undef OX_BUTTON_EVENTS

// Completes the receiver rows with classes that are obtained by calls. It is passed as the prepare
// step of each class here whose methods take a receiver; RadioButton takes none and goes without.
// Several definitions pass it, so it must stay harmless when repeated: it does nothing but assign
// the two types.
void PrepareReceiverParams()
{
    sActionReceiverParams[0].parameterType = ActionNotificationReceiverClass();
    sDataReceiverParams[0].parameterType = DataNotificationReceiverClass();
}

// The checked cast behind the three As functions. It reinterprets the same address, so Object must
// be a record that begins with the runtime object header, as the control records do through their
// leading RuntimeControl.
template <class Object>
Object* IfKindOf(RuntimeObject* object, ObjectDefinition* defn)
{
    // Nil is sorted out before ObjectIsa is asked. A plain RadioButton passed to AsCheckBox fails
    // the class test and gives nil, not a pointer to a record of another layout.
    return object && ObjectIsa(object, defn, false) ? reinterpret_cast<Object*>(object) : nullptr;
}

} // namespace

// The sizes are taken from the same records as objectSize in the definitions below, so a field
// added to a record changes both together. The extern "C" on each line also gives the constant
// external linkage, which a const at namespace scope would not have by itself.
extern "C" OMBRIX_API const int32_t kPushButtonInstanceSize = int32_t(sizeof(PushButtonControl));
extern "C" OMBRIX_API const int32_t kCheckBoxInstanceSize = int32_t(sizeof(CheckBoxControl));
extern "C" OMBRIX_API const int32_t kRadioButtonInstanceSize = int32_t(sizeof(RadioControl));

// Defines the class on the first call and returns the same address on later ones, so the pointer
// can serve as the class's identity. The definition lives inside the function, and so is
// constructed when first asked for, whatever order the program's files are initialized in.
ObjectDefinition* PushButtonClass()
{
    static ObjectDefinition sDefinition;
    // The superclass and the interface are arguments of this call, so RectControlClass and
    // ActionSourceClass have returned before DefineClass starts.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "PushButton",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(PushButtonControl),
                                     .initializer = OX_IMPL(PushButtonInitializer),
                                     .finalizer = OX_IMPL(PushButtonDestructor),
                                     .methods = sPushButtonMethods,
                                     .properties = sPushButtonProperties,
                                     .events = sPushButtonEvents,
                                     .eventInstances = sPushButtonHandlers,
                                     .interfaces = {ActionSourceClass()},
                                     .prepare = PrepareReceiverParams,
                                 });
    return &sDefinition;
}

// Works as PushButtonClass does, but has no prepare step: its one parameter row already has its
// type. It does not list ActionSourceClass either; the receiver methods are on
// Sys$RadioButtonAction instead.
ObjectDefinition* RadioButtonClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "RadioButton",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(RadioControl),
                                     .initializer = OX_IMPL(radioInitializer),
                                     .finalizer = OX_IMPL(radioDestructor),
                                     .methods = sRadioMethods,
                                     .properties = sRadioProperties,
                                     .events = sRadioEvents,
                                     .eventInstances = sRadioHandlers,
                                     .interfaces = {BindingPartInterfaceClass()},
                                 });
    return &sDefinition;
}

// In its property table State is a second name for Value, as both rows use the same getter and
// setter. DataField is read by the general stringGetter, with the field's byte offset in the row's
// param, but is written by a setter of its own. The prepare step is needed here for the data
// receiver's type.
ObjectDefinition* CheckBoxClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "CheckBox",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(CheckBoxControl),
                                     .initializer = OX_IMPL(checkBoxInitializer),
                                     .finalizer = OX_IMPL(checkBoxDestructor),
                                     .methods = sCheckBoxMethods,
                                     .properties = sCheckBoxProperties,
                                     .events = sCheckBoxEvents,
                                     .eventInstances = sCheckBoxHandlers,
                                     .interfaces = {BooleanProviderClass(), DataNotifierClass(),
                                                    BindingPartInterfaceClass()},
                                     .prepare = PrepareReceiverParams,
                                 });
    return &sDefinition;
}

// Names no initializer: NewButtonAction fills in the button and the half after creating the
// object. The finalizer matters because the object holds a lock on its button, which must be given
// back when the action goes.
ObjectDefinition* RadioButtonActionClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Sys$RadioButtonAction",
                                     .objectSize = sizeof(ButtonActionObject),
                                     .finalizer = OX_IMPL(radioButtonActionDestructor),
                                     .methods = sRadioActionMethods,
                                     .interfaces = {ActionSourceClass()},
                                     .prepare = PrepareReceiverParams,
                                 });
    return &sDefinition;
}

// Has the same record as the radio button's action, which is why AsButtonAction and
// ReleaseActionButton serve both. The name, the finalizer and the method table are separate.
ObjectDefinition* CheckBoxActionClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Sys$CheckBoxAction",
                                     .objectSize = sizeof(ButtonActionObject),
                                     .finalizer = OX_IMPL(checkBoxActionDestructor),
                                     .methods = sCheckBoxActionMethods,
                                     .interfaces = {ActionSourceClass()},
                                     .prepare = PrepareReceiverParams,
                                 });
    return &sDefinition;
}

// The hook to look up when the event in that row is to be fired on a push button. The row indexes
// the table directly, so it must be one of the five enumerators.
const ObjectHook* PushButtonHook(ButtonHookRow row)
{
    // Called for its effect, not its result: the class is defined before its table is read, even
    // when a hook is the first thing asked of it.
    PushButtonClass();
    // For example, kButtonMouseUp is 2 and picks the third row, MouseUp.
    return sPushButtonEvents[row].hook;
}

// Reads the check box's own rows; a hook from another button class belongs to a different table,
// so the caller must pick the function that matches the control.
const ObjectHook* CheckBoxHook(ButtonHookRow row)
{
    CheckBoxClass();
    return sCheckBoxEvents[row].hook;
}

const ObjectHook* RadioButtonHook(ButtonHookRow row)
{
    RadioButtonClass();
    return sRadioEvents[row].hook;
}

// Each of these asks for the class first, which defines it if nothing has done so yet, and takes
// no reference on the object it returns.
PushButtonControl* AsPushButton(RuntimeObject* object) { return IfKindOf<PushButtonControl>(object, PushButtonClass()); }
CheckBoxControl* AsCheckBox(RuntimeObject* object) { return IfKindOf<CheckBoxControl>(object, CheckBoxClass()); }
RadioControl* AsRadioButton(RuntimeObject* object) { return IfKindOf<RadioControl>(object, RadioButtonClass()); }
