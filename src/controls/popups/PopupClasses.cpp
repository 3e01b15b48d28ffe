// The class tables of PopupMenu, ComboBox and "sys$popupRowTag".
#include <ombrix/classes.h>

#include "controls/DataBindClasses.h"
#include "controls/popups/PopupControls.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"

namespace {

// ---- PopupMenu

PropertyRow sPopupProperties[] = {
    {.name = "TextFont", .type = &stringType, OX_GETTER(RuntimeComboBoxTextFontGetter),
     OX_SETTER(RuntimeComboBoxTextFontSetter)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(RuntimeComboBoxTextSizeGetter),
     OX_SETTER(RuntimeComboBoxTextSizeSetter)},
    {.name = "Bold", .type = &booleanType, OX_GETTER(RuntimeComboBoxBoldGetter), OX_SETTER(RuntimeComboBoxBoldSetter)},
    {.name = "Italic", .type = &booleanType, OX_GETTER(RuntimeComboBoxItalicGetter),
     OX_SETTER(RuntimeComboBoxItalicSetter)},
    {.name = "Underline", .type = &booleanType, OX_GETTER(RuntimeComboBoxUnderlineGetter),
     OX_SETTER(RuntimeComboBoxUnderlineSetter)},
    {.name = "ListCount", .type = &integerType, OX_GETTER(RuntimeComboBoxCountGetter)},
    {.name = "ListIndex", .type = &integerType, OX_GETTER(RuntimeComboBoxSelectionGetter),
     OX_SETTER(RuntimeComboBoxSelectionSetter)},
    {.name = "Text", .type = &stringType, OX_GETTER(RuntimeComboBoxTextGetter)},
    {.flags = 0x80, .name = "InitialValue", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, ComboBoxControl, mInitialValue)},
    {.name = "DataSource", .type = &stringType, OX_GETTER(PopupDataSourceGetter), OX_SETTER(PopupDataSourceSetter)},
    {.name = "DataField", .type = &stringType, OX_FIELD(stringGetter, PopupDataFieldSetter, ComboBoxControl, mDataField)},
};

ParamRow sTextParams[] = {{.name = "Text", .parameterType = &stringType}};
ParamRow sItemsParams[] = {{.name = "items()", .parameterType = &stringType}};
ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
// The order has to match the C arguments of RuntimeComboBoxInsertRow: the row first, then the
// text.
ParamRow sInsertParams[] = {{.name = "row", .parameterType = &integerType}, {.name = "str", .parameterType = &stringType}};
// The class types of this row and the next come from function calls, so they are left open here
// and set by PrepareParams. This row serves the add and remove methods of both PopupMenu and
// sys$popupRowTag.
ParamRow sReceiverParams[] = {{.name = "receiver"}};
ParamRow sProviderParams[] = {{.name = "data"}};
ParamRow sBoundPartParams[] = {{.name = "v", .parameterType = &stringType}};

// Besides the script-visible list calls, this table carries the methods behind the interfaces that
// PopupMenuClass names, such as getString and dataAvailable. Their names and signatures have to
// agree with those interfaces. RowTag is the one entry with a setter: reading calls
// getPopupRowTag, assigning calls setPopupRowTag.
MethodRow sPopupMethods[] = {
    {.name = "DeleteAllRows", .method = OX_IMPL(RuntimeComboBoxEmpty)},
    {.name = "AddRow", OX_PARAMS(sTextParams), .method = OX_IMPL(RuntimeComboBoxAddRow)},
    {.name = "AddRows", OX_PARAMS(sItemsParams), .method = OX_IMPL(RuntimeComboBoxAddRows)},
    {.name = "AddSeparator", .method = OX_IMPL(RuntimeComboBoxAddSeparator)},
    {.name = "RemoveRow", OX_PARAMS(sIndexParams), .method = OX_IMPL(RuntimeComboBoxRemoveRow)},
    {.name = "List", .returnType = &stringType, OX_PARAMS(sIndexParams), .method = OX_IMPL(RuntimeComboBoxGetRow)},
    {.name = "InsertRow", OX_PARAMS(sInsertParams), .method = OX_IMPL(RuntimeComboBoxInsertRow)},
    {.name = "getString", .returnType = &stringType, .method = OX_IMPL(RuntimeComboBoxGetString)},
    {.name = "addDataNotificationReceiver", OX_PARAMS(sReceiverParams), .method = OX_IMPL(popupAddDNR)},
    {.name = "removeDataNotificationReceiver", OX_PARAMS(sReceiverParams), .method = OX_IMPL(popupRemoveDNR)},
    {.name = "dataAvailable", .returnType = &booleanType, .method = OX_IMPL(popupDataAvailable)},
    {.name = "BindList", OX_PARAMS(sProviderParams), .method = OX_IMPL(popupBindList)},
    {.name = "RowTag", OX_PARAMS(sIndexParams), .method = OX_IMPL(getPopupRowTag),
     .setter = OX_IMPL(setPopupRowTag), .extendsAssigns = kMethodAssigns},
    {.name = "getBoundPart", OX_PARAMS(sBoundPartParams),
     .method = OX_IMPL(popupGetBoundPart)},
};

// PopupEvent indexes this table by PopupHookRow, so the order here and in that enumeration must
// stay the same. The signatures must also fit the casts at the calls: MouseDown is called with two
// 32-bit integers after the object and returns a bool.
EventRow sPopupEvents[] = {
    {.name = "Change"},
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "GotFocus"},
    {.name = "LostFocus"},
};
// The class itself handles CreatePane. ComboBoxClass lists no such row, so nothing in its own
// table replaces this one.
EventInstanceRow sPopupHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(PopupMenuCreatePane)}};

// ---- ComboBox

PropertyRow sComboProperties[] = {
    {.name = "AutoComplete", .type = &booleanType,
     OX_FIELD(boolGetter, RuntimeComboBoxAutoCompleteSetter, ComboBoxControl, mAutoComplete)},
    {.name = "Text", .type = &stringType, OX_GETTER(RuntimeComboBoxTextGetter), OX_SETTER(RuntimeComboBoxTextSetter)},
    {.flags = 0x80, .name = "UseFocusRing", .type = &booleanType,
     OX_FIELD(boolGetter, boolSetter, ComboBoxControl, mUseFocusRing)},
    {.name = "SelStart", .type = &integerType, OX_GETTER(RuntimeComboBoxSelStartGetter),
     OX_SETTER(RuntimeComboBoxSelStartSetter)},
    {.name = "SelLength", .type = &integerType, OX_GETTER(RuntimeComboBoxSelLengthGetter),
     OX_SETTER(RuntimeComboBoxSelLengthSetter)},
};
// Indexed by ComboHookRow, under the same rule of order as the popup events. Only the additional
// events stand here; Change, the mouse and the focus events of a combo box are looked up in the
// popup table.
EventRow sComboEvents[] = {
    {.name = "TextChanged"},
    {.name = "KeyDown", .params = "key as String", .returnType = "Boolean"},
};

// ---- sys$popupRowTag

MethodRow sRowTagMethods[] = {
    {.name = "getString", .returnType = &stringType, .method = OX_IMPL(popupRowTagGetString)},
    {.name = "addDataNotificationReceiver", OX_PARAMS(sReceiverParams), .method = OX_IMPL(popupRowTagAddDNR)},
    {.name = "removeDataNotificationReceiver", OX_PARAMS(sReceiverParams), .method = OX_IMPL(popupRowTagRemoveDNR)},
    {.name = "dataAvailable", .returnType = &booleanType, .method = OX_IMPL(popupRowTagDataAvailable)},
    {.name = "dataChanged", .method = OX_IMPL(popupRowTagDataChanged)},
};

// Fills in the parameter types that are known only at run time. Both PopupMenuClass and
// PopupRowTagClass name it as their prepare step, since they share the receiver row; a second run
// stores the same pointers again and changes nothing.
void PrepareParams()
{
    sReceiverParams[0].parameterType = DataNotificationReceiverClass();
    sProviderParams[0].parameterType = ListDataProviderClass();
}

} // namespace

// The same size is given as objectSize for PopupMenu and ComboBox, so a change to ComboBoxControl
// alters this exported value and both classes together.
extern "C" OMBRIX_API const int32_t kPopupMenuInstanceSize = int32_t(sizeof(ComboBoxControl));

// Defines the class on the first call and returns the same static definition ever after, so the
// pointer can serve as the identity of the class. The superclass and the interfaces are obtained
// by calls in the initializer, which has them defined first, in whatever order the classes are
// asked for.
ObjectDefinition* PopupMenuClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "PopupMenu",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(ComboBoxControl),
                                     .initializer = OX_IMPL(popupMenuInitializer),
                                     .finalizer = OX_IMPL(popupMenuDestructor),
                                     .methods = sPopupMethods,
                                     .properties = sPopupProperties,
                                     .events = sPopupEvents,
                                     .eventInstances = sPopupHooks,
                                     .interfaces = {StringProviderClass(), DataNotifierClass(),
                                                    DataAvailableProviderClass(), ListInterfaceClass(),
                                                    BindingPartInterfaceClass()},
                                     .prepare = PrepareParams,
                                 });
    return &sDefinition;
}

// Adds properties and events to PopupMenu but no initializer, finalizer or methods of its own. Its
// fields, such as mAutoComplete, lie in the same ComboBoxControl, so popup menus carry them as
// well, and whatever sets up that structure for a popup menu has to cover them.
ObjectDefinition* ComboBoxClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ComboBox",
                                     .super = PopupMenuClass(),
                                     .objectSize = sizeof(ComboBoxControl),
                                     .properties = sComboProperties,
                                     .events = sComboEvents,
                                 });
    return &sDefinition;
}

// The class stands on both sides of data binding: as a receiver it hears from the popup, as a
// notifier and string provider it serves the objects bound to the row tag. It names no superclass.
ObjectDefinition* PopupRowTagClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "sys$popupRowTag",
                                     .objectSize = sizeof(PopupRowTagObject),
                                     .initializer = OX_IMPL(popupRowTagInitializer),
                                     .finalizer = OX_IMPL(popupRowTagDestructor),
                                     .methods = sRowTagMethods,
                                     .interfaces = {StringProviderClass(), DataNotifierClass(),
                                                    DataAvailableProviderClass(), DataNotificationReceiverClass()},
                                     .prepare = PrepareParams,
                                 });
    return &sDefinition;
}

// Finds the code that handles an event on this particular control. Null means there is nothing to
// call, and callers test for it before they cast.
RuntimeCode PopupEvent(ComboBoxControl* control, PopupHookRow row)
{
    if (!control) return nullptr;
    // Called for its effect alone: the event rows are written without a hook, so the class must be
    // defined before the hook is read.
    PopupMenuClass();
    return FindObjectCode(&control->control.header, sPopupEvents[row].hook);
}

RuntimeCode ComboEvent(ComboBoxControl* control, ComboHookRow row)
{
    if (!control) return nullptr;
    // Needed for the same reason as in PopupEvent, here for the combo box's table; it also defines
    // PopupMenu, its superclass.
    ComboBoxClass();
    return FindObjectCode(&control->control.header, sComboEvents[row].hook);
}

// A checked cast that accepts popup menus and combo boxes alike, since ComboBox derives from
// PopupMenu. Nil and objects of other classes give nil, so the result must be tested.
ComboBoxControl* AsComboBoxControl(RuntimeObject* object)
{
    return object && ObjectIsa(object, PopupMenuClass(), false) ? reinterpret_cast<ComboBoxControl*>(object) : nullptr;
}

// The pointer type cannot tell the two classes apart, as both use ComboBoxControl, so the object's
// runtime class is asked. A plain popup menu and nil both answer false.
bool IsComboBoxControl(ComboBoxControl* control)
{
    return control && ObjectIsa(&control->control.header, ComboBoxClass(), false);
}
