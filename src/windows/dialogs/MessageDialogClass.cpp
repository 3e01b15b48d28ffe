// The language's MessageDialog and its three MessageDialogButton objects
// over the dialog record that MsgBox also uses. Button indexes: 1 action,
// 0 cancel, 2 alternate.
#include <ombrix/dialogs.h>
#include <ombrix/exceptions.h>

#include <iterator>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "windows/MessageDialog.h"
#include "windows/dialogs/DialogObjects.h"
#include "windows/dialogs/SheetParent.h"

namespace {

// Exposes the message dialog record to the runtime as one dialog object and three button objects.
// The dialog object owns the record and holds a reference to each button; a button stores only its
// index and an uncounted pointer back, so its properties are read from and written to the dialog's
// record. The param of a property row picks the field or button a shared accessor works on.
// Showing the dialog yields an index, which MDButtonGetter turns into the matching button object.
// The initializer must run first, since it creates the record and links the buttons.
MessageDialog* Imp(RuntimeObject* dialog)
{
    if (!dialog) {
        RaiseNilObjectException();
        return nullptr;
    }
    return reinterpret_cast<MessageDialogObject*>(dialog)->imp;
}

// The numbers are the params of the text rows in sDialogProperties: 0 Message, 1 Explanation,
// anything else Title. imp must not be nil.
string* TextField(MessageDialog* imp, intptr_t which)
{
    return which == 0 ? &imp->Message : which == 1 ? &imp->Explanation : &imp->Title;
}

// Every index other than action or cancel falls to the alternate button, so callers must pass one
// of the three.
MessageDialogButton* ButtonRecord(MessageDialog* imp, int32_t index)
{
    return index == kPressedAction ? imp->actionButton : index == kPressedCancel ? imp->cancelButton : imp->alternateButton;
}

// The button's dialog record, nil when the dialog is gone.
MessageDialog* ButtonDialog(RuntimeObject* button, int32_t* index)
{
    if (!button) {
        RaiseNilObjectException();
        return nullptr;
    }
    auto* b = reinterpret_cast<MessageDialogButtonObject*>(button);
    *index = b->index;
    // A button the program still holds may outlive its dialog. The finalizer has cleared the link
    // by then, so this gives nil without raising, getters answer false or nil and setters do
    // nothing.
    return b->dialog ? b->dialog->imp : nullptr;
}

} // namespace

extern "C" {

OMBRIX_API extern const int32_t kMessageDialogInstanceSize = sizeof(MessageDialogObject);
OMBRIX_API extern const int32_t kMessageDialogButtonInstanceSize = sizeof(MessageDialogButtonObject);

OMBRIX_API void MessageDialogInitializer(RuntimeObject* object)
{
    auto* dialog = reinterpret_cast<MessageDialogObject*>(object);
    dialog->imp = new MessageDialog;
    // The order fixes the indexes: 0 cancel, 1 action, 2 alternate. The buttons array, each
    // button's own index and ButtonRecord all rely on it.
    ObjectDefinition* classes[3] = {CancelButtonClass(), ActionButtonClass(), AlternateActionButtonClass()};
    for (int32_t i = 0; i < 3; ++i) {
        RuntimeObject* button = CreateInstance(classes[i]);
        // The slot is then not written, so it must already be nil from object creation; later code
        // tests it for nil.
        if (!button) continue;
        auto* b = reinterpret_cast<MessageDialogButtonObject*>(button);
        // No reference is taken: the dialog already holds the button, and counting both ways would
        // keep the two alive for ever.
        b->dialog = dialog;
        b->index = i;
        dialog->buttons[i] = button;
    }
}

OMBRIX_API void MessageDialogFinalizer(RuntimeObject* object)
{
    auto* dialog = reinterpret_cast<MessageDialogObject*>(object);
    for (RuntimeObject*& button : dialog->buttons) {
        if (!button) continue;
        // The link is cut before the reference goes, as the program may hold the button too and
        // would otherwise reach the record deleted below.
        reinterpret_cast<MessageDialogButtonObject*>(button)->dialog = nullptr;
        RuntimeUnlockObject(button);
        button = nullptr;
    }
    delete dialog->imp;
    dialog->imp = nullptr;
}

OMBRIX_API stringStorage* MDTextGetter(RuntimeObject* dialog, intptr_t which)
{
    MessageDialog* imp = Imp(dialog);
    return imp ? TextField(imp, which)->ExtractStringStorage() : nullptr;
}

OMBRIX_API void MDTextSetter(RuntimeObject* dialog, intptr_t which, stringStorage* value)
{
    if (MessageDialog* imp = Imp(dialog)) *TextField(imp, which) = string(value);
}

OMBRIX_API int32_t MDIconGetter(RuntimeObject* dialog)
{
    MessageDialog* imp = Imp(dialog);
    return imp ? imp->icon : 0;
}

OMBRIX_API void MDIconSetter(RuntimeObject* dialog, int32_t icon)
{
    MessageDialog* imp = Imp(dialog);
    if (!imp) return;
    // The range is checked before the store, so a bad value raises and leaves the old icon in
    // place.
    if (icon < kMessageIconNone || icon > kMessageIconQuestion) {
        const std::string message = "The integer value " + std::to_string(icon) +
                                    " is not in the range of enumerated icons for the MessageDialog class.";
        RaiseExceptionClassWMessage(OutOfBoundsExceptionClass(), string(message.c_str()), 0);
        return;
    }
    imp->icon = icon;
}

OMBRIX_API RuntimeObject* MDButtonGetter(RuntimeObject* dialog, intptr_t index)
{
    // Also filters what the show methods pass in: a result outside 0 to 2 gives nil and not a read
    // past the array.
    if (!Imp(dialog) || index < 0 || index > 2) return nullptr;
    RuntimeObject* button = reinterpret_cast<MessageDialogObject*>(dialog)->buttons[index];
    if (button) RuntimeLockObject(button);
    return button;
}

OMBRIX_API RuntimeObject* MessageDialogShowModal(RuntimeObject* dialog)
{
    MessageDialog* imp = Imp(dialog);
    // The result of the run is used as a button index: 1, for example, gives the action button
    // object, with a new reference for the caller.
    return imp ? MDButtonGetter(dialog, imp->ShowModal()) : nullptr;
}

OMBRIX_API RuntimeObject* MessageDialogShowModalWithin(RuntimeObject* dialog, RuntimeObject* parent)
{
    MessageDialog* imp = Imp(dialog);
    // A sheet on the parent's open window; without one, application-modal.
    return imp ? MDButtonGetter(dialog, imp->ShowWithin(SheetParentOf(parent))) : nullptr;
}

OMBRIX_API bool MDBBooleanGetter(RuntimeObject* button, intptr_t selector)
{
    int32_t index = 0;
    MessageDialog* imp = ButtonDialog(button, &index);
    if (!imp) return false;
    // Selector 0 is Visible, 1 Default and anything else Cancel, matching the params in
    // sButtonProperties.
    switch (selector) {
    case 0:
        // The action button always counts as visible; its visible field is not read, and the
        // setter below leaves it alone.
        return index == kPressedAction || ButtonRecord(imp, index)->visible;
    case 1:
        return imp->defaultButton == index;
    default:
        return imp->cancelKeyButton == index;
    }
}

OMBRIX_API void MDBBooleanSetter(RuntimeObject* button, intptr_t selector, bool value)
{
    int32_t index = 0;
    MessageDialog* imp = ButtonDialog(button, &index);
    if (!imp) return;
    switch (selector) {
    case 0:
        if (index != kPressedAction) ButtonRecord(imp, index)->visible = value;
        break;
    case 1:
        // One field holds the default for the whole dialog, so it moves between buttons. With the
        // action button as default (1), setting Default to true on the alternate one stores 2, and
        // the action button's getter then compares 2 with 1 and gives false.
        imp->defaultButton = value ? index : kDefaultButtonNone;
        break;
    default:
        imp->cancelKeyButton = value ? index : kDefaultButtonNone;
    }
}

OMBRIX_API stringStorage* MDBCaptionGetter(RuntimeObject* button)
{
    int32_t index = 0;
    MessageDialog* imp = ButtonDialog(button, &index);
    return imp ? ButtonRecord(imp, index)->caption.ExtractStringStorage() : nullptr;
}

OMBRIX_API void MDBCaptionSetter(RuntimeObject* button, stringStorage* caption)
{
    int32_t index = 0;
    if (MessageDialog* imp = ButtonDialog(button, &index)) ButtonRecord(imp, index)->caption = string(caption);
}

} // extern "C"

namespace {

constexpr uint32_t kHidden = 0x4000;

PropertyRow sButtonProperties[] = {
    {.name = "Visible", .type = &booleanType, OX_GETTER(MDBBooleanGetter), OX_SETTER(MDBBooleanSetter), .param = 0},
    {.name = "Default", .type = &booleanType, OX_GETTER(MDBBooleanGetter), OX_SETTER(MDBBooleanSetter), .param = 1},
    {.name = "Cancel", .type = &booleanType, OX_GETTER(MDBBooleanGetter), OX_SETTER(MDBBooleanSetter), .param = 2},
    {.name = "Caption", .type = &stringType, OX_GETTER(MDBCaptionGetter), OX_SETTER(MDBCaptionSetter)},
    {.flags = kHidden, .name = "__oxf_mImp", .type = &integerType},
};

// The button rows have no setter, so a program can change a button's properties but not replace
// the button. Their type is filled in by the prepare hook.
PropertyRow sDialogProperties[] = {
    {.name = "Message", .type = &stringType, OX_GETTER(MDTextGetter), OX_SETTER(MDTextSetter), .param = 0},
    {.name = "Explanation", .type = &stringType, OX_GETTER(MDTextGetter), OX_SETTER(MDTextSetter), .param = 1},
    {.name = "Title", .type = &stringType, OX_GETTER(MDTextGetter), OX_SETTER(MDTextSetter), .param = 2},
    {.name = "Icon", .type = &integerType, OX_GETTER(MDIconGetter), OX_SETTER(MDIconSetter)},
    {.name = "ActionButton", .type = nullptr, OX_GETTER(MDButtonGetter), .param = 1},
    {.name = "CancelButton", .type = nullptr, OX_GETTER(MDButtonGetter), .param = 0},
    {.name = "AlternateActionButton", .type = nullptr, OX_GETTER(MDButtonGetter), .param = 2},
    {.flags = kHidden, .name = "__oxf_mImp", .type = &integerType},
};

ParamRow sWithinParams[] = {{.name = "Parent", .parameterType = nullptr}};

MethodRow sDialogMethods[] = {
    {.name = "ShowModal", .returnType = nullptr, .method = OX_IMPL(MessageDialogShowModal)},
    {.name = "ShowModalWithin", .returnType = nullptr, OX_PARAMS(sWithinParams),
     .method = OX_IMPL(MessageDialogShowModalWithin)},
};

ConstantRow sDialogConstants[] = {
    {0, "GraphicNone", 0, "-1"}, {0, "GraphicNote", 0, "0"},     {0, "GraphicCaution", 0, "1"},
    {0, "GraphicStop", 0, "2"},  {0, "GraphicQuestion", 0, "3"},
};

// Adds only a name to MessageDialogButton: the size is the same and the properties come from the
// super class. The index set by MessageDialogInitializer, not the class, decides which record a
// button works on.
ObjectDefinition* ButtonSubclass(ObjectDefinition& definition, const char* name)
{
    if (!definition.IsDefined())
        DefineClass(definition, {.name = name, .super = MessageDialogButtonClass(),
                                 .objectSize = sizeof(MessageDialogButtonObject)});
    return &definition;
}

} // namespace

ObjectDefinition* MessageDialogButtonClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "MessageDialogButton",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(MessageDialogButtonObject),
                                     .properties = sButtonProperties,
                                 });
    return &sDefinition;
}

ObjectDefinition* ActionButtonClass()
{
    static ObjectDefinition sDefinition;
    return ButtonSubclass(sDefinition, "_ActionButton");
}

ObjectDefinition* CancelButtonClass()
{
    static ObjectDefinition sDefinition;
    return ButtonSubclass(sDefinition, "_CancelButton");
}

ObjectDefinition* AlternateActionButtonClass()
{
    static ObjectDefinition sDefinition;
    return ButtonSubclass(sDefinition, "_AlternateActionButton");
}

ObjectDefinition* MessageDialogClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "MessageDialog",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(MessageDialogObject),
                                     .initializer = OX_IMPL(MessageDialogInitializer),
                                     .finalizer = OX_IMPL(MessageDialogFinalizer),
                                     .methods = sDialogMethods,
                                     .properties = sDialogProperties,
                                     .prepare =
                                         [] {
                                             // Positions in sDialogProperties: Message,
                                             // Explanation, Title and Icon take 0 to 3, so the
                                             // three buttons are 4, 5 and 6. A row put in before
                                             // them shifts these numbers.
                                             sDialogProperties[4].type = ActionButtonClass();
                                             sDialogProperties[5].type = CancelButtonClass();
                                             sDialogProperties[6].type = AlternateActionButtonClass();
                                             sDialogMethods[0].returnType = MessageDialogButtonClass();
                                             sDialogMethods[1].returnType = MessageDialogButtonClass();
                                             // The Window class, or Object while it is not built.
                                             auto window = GetClassServices().windowBaseClass;
                                             sWithinParams[0].parameterType = window ? window() : ObjectClass();
                                         },
                                 });
        // Inside the guard, so the constants are added once, after the class is defined.
        FillConstants(&sDefinition, sDialogConstants, int32_t(std::size(sDialogConstants)));
    }
    return &sDefinition;
}

void InitMessageDialogClasses()
{
    for (ObjectDefinition* defn : {MessageDialogButtonClass(), ActionButtonClass(), CancelButtonClass(),
                                   AlternateActionButtonClass(), MessageDialogClass()})
        addIntrinsicClass(defn);
}
