// The class tables of Toolbar, ToolItem and ToolButton, and the Toolbar's
// event rows.
#include <ombrix/classes.h>

#include <iterator>

#include "controls/toolbar/ToolbarControls.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"

namespace {

// ---- Toolbar

// The lock properties again, without accessors: they hide RectControl's.
PropertyRow sToolbarProperties[] = {
    {.flags = 0x14040, .name = "LockLeft", .type = &booleanType},
    {.flags = 0x14040, .name = "LockTop", .type = &booleanType},
    {.flags = 0x14040, .name = "LockRight", .type = &booleanType},
    {.flags = 0x14040, .name = "LockBottom", .type = &booleanType},
};

ParamRow sItemParams[] = {{.name = "item"}};
// Shared by Item and Remove. Indexes count every ToolItem in the control's list, plain items
// included, not just the buttons the pane shows.
ParamRow sIndexParams[] = {{.name = "zeroBasedIndex", .parameterType = &integerType}};
// Insert also accepts the index just past the end: with three items it takes 0 to 3, while Item
// and Remove reach only 0 to 2.
ParamRow sInsertParams[] = {{.name = "zeroBasedIndex", .parameterType = &integerType}, {.name = "item"}};

// The methods treat a bad index differently: Insert raises an out-of-bounds exception, Item
// returns nil and Remove does nothing. A nil toolbar raises in all five.
MethodRow sToolbarMethods[] = {
    {.name = "Append", OX_PARAMS(sItemParams), .method = OX_IMPL(ToolbarAppendItem)},
    {.name = "Count", .returnType = &integerType, .method = OX_IMPL(ToolbarItemCount)},
    {.name = "Insert", OX_PARAMS(sInsertParams), .method = OX_IMPL(ToolbarInsertItem)},
    {.name = "Item", OX_PARAMS(sIndexParams), .method = OX_IMPL(ToolbarGetItem)},
    {.name = "Remove", OX_PARAMS(sIndexParams), .method = OX_IMPL(ToolbarRemoveItem)},
};

// The position of a row is the number ToolbarEvent takes, 0 for Action and 1 for
// DropDownMenuAction, so reordering the rows would send callers to the wrong event.
EventRow sToolbarEvents[] = {
    {.name = "Action", .params = "item As ToolItem"},
    {.name = "DropDownMenuAction", .params = "item As ToolItem, hitItem As MenuItem"},
};
// The toolbar handles CreatePane itself. Until that hook has run, the items exist only in the
// control's list; the hook then appends the buttons among them to the new pane.
EventInstanceRow sToolbarHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(ToolbarCreatePane)}};

// ---- ToolItem

PropertyRow sToolItemProperties[] = {
    {.name = "Enabled", .type = &booleanType, OX_FIELD(boolGetter, ToolItemEnabledSetter, ToolItemObject, mEnabled)},
    {.name = "Name", .type = &stringType, OX_FIELD(stringGetter, stringSetter, ToolItemObject, mName)},
    {.name = "HelpTag", .type = &stringType, OX_FIELD(stringGetter, ToolItemHelpTagSetter, ToolItemObject, mHelpTag)},
};

// ---- ToolButton

PropertyRow sToolButtonProperties[] = {
    {.name = "Caption", .type = &stringType,
     OX_FIELD(stringGetter, ToolButtonCaptionSetter, ToolButtonObject, mCaption)},
    {.name = "Icon", .type = nullptr, OX_FIELD(objGetter, ToolButtonIconSetter, ToolButtonObject, mIcon)},
    {.name = "Style", .type = &integerType, OX_FIELD(intGetter, ToolButtonStyleSetter, ToolButtonObject, mStyle)},
    {.name = "Pushed", .type = &booleanType, OX_GETTER(ToolButtonPushedGetter), OX_SETTER(ToolButtonPushedSetter)},
    {.name = "DropDownMenu", .type = nullptr,
     OX_FIELD(objGetter, ToolButtonDropDownMenuSetter, ToolButtonObject, mDropDownMenu)},
};

// Style is a plain integer property, and ToolButtonStyleSetter stores the number as it comes. The
// Pushed and DropDownMenu setters compare that number with the kToolStyle values, so these texts
// have to stay in step with them.
ConstantRow sToolStyleConstants[] = {
    {0, "ToolStylePushButton", 1, "0"},     {0, "ToolStyleSeparator", 1, "1"},
    {0, "ToolStyleToggleButton", 1, "2"},   {0, "ToolStyleDropDown", 1, "3"},
    {0, "ToolStyleSeparateDropDown", 1, "4"}, {0, "ToolStyleSpace", 1, "5"},
    {0, "ToolStyleFlexibleSpace", 1, "6"},
};

} // namespace

// The extern "C" directly on each declaration also gives the constant external linkage, which a
// const at namespace scope would otherwise lack. The sizes come from the same structs as the
// objectSize of each class, so the two agree when a field is added.
extern "C" OMBRIX_API const int32_t kToolbarInstanceSize = int32_t(sizeof(ToolbarControl));
extern "C" OMBRIX_API const int32_t kToolItemInstanceSize = int32_t(sizeof(ToolItemObject));
extern "C" OMBRIX_API const int32_t kToolButtonInstanceSize = int32_t(sizeof(ToolButtonObject));

// Builds the definition on the first call and returns the same address from then on, so the
// pointer can serve as the identity of the class. Asking for the superclass inside the initialiser
// means its definition is obtained before this one is filled in.
ObjectDefinition* ToolbarClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Toolbar",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(ToolbarControl),
                                     .initializer = OX_IMPL(ToolbarInitializer),
                                     .finalizer = OX_IMPL(ToolbarFinalizer),
                                     .methods = sToolbarMethods,
                                     .properties = sToolbarProperties,
                                     .events = sToolbarEvents,
                                     .eventInstances = sToolbarHooks,
                                 });
    return &sDefinition;
}

// Has no superclass of its own and is the base of ToolButton. Enabled, Name and HelpTag are
// declared here once for both; of their setters, only Name's is the stock one, which does not call
// UpdateToolbars.
ObjectDefinition* ToolItemClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ToolItem",
                                     .objectSize = sizeof(ToolItemObject),
                                     .initializer = OX_IMPL(ToolItemInitializer),
                                     .finalizer = OX_IMPL(ToolItemFinalizer),
                                     .properties = sToolItemProperties,
                                 });
    return &sDefinition;
}

ObjectDefinition* ToolButtonClass()
{
    static ObjectDefinition sDefinition;
    // The constants are added in the same guarded block as the definition, so repeated calls do
    // not add them again.
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "ToolButton",
                                     .super = ToolItemClass(),
                                     .objectSize = sizeof(ToolButtonObject),
                                     .initializer = OX_IMPL(ToolButtonInitializer),
                                     .finalizer = OX_IMPL(ToolButtonFinalizer),
                                     .properties = sToolButtonProperties,
                                 });
        // The count is taken from the array, so a new style row needs no second edit.
        FillConstants(&sDefinition, sToolStyleConstants, int32_t(std::size(sToolStyleConstants)));
    }
    return &sDefinition;
}

// Serves as test and cast in one: nil, or an object that is not a ToolButton, gives nil. The
// toolbar code relies on this to decide which list entries the pane also holds. The cast is valid
// only while the object header stays at the start of ToolButtonObject.
ToolButtonObject* AsToolButton(RuntimeObject* object)
{
    return object && ObjectIsa(object, ToolButtonClass(), false) ? reinterpret_cast<ToolButtonObject*>(object)
                                                                 : nullptr;
}

ToolbarControl* AsToolbar(RuntimeObject* object)
{
    return object && ObjectIsa(object, ToolbarClass(), false) ? reinterpret_cast<ToolbarControl*>(object) : nullptr;
}

RuntimeCode ToolbarEvent(ToolbarControl* toolbar, int row)
{
    // Without a toolbar there is no code to find, so callers must be ready for nil.
    if (!toolbar) return nullptr;
    // Called for its effect, not its result: the table above leaves hook unset, so the class has
    // to be defined before the row is read.
    ToolbarClass();
    return FindObjectCode(&toolbar->control.header, sToolbarEvents[row].hook);
}
