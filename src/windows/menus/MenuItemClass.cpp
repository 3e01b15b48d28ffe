// The classes MenuItem and MenuBar, the interface _MenuBarInstaller, the
// application menu item classes, and the members of MenuItem that read and
// change one item.
#include <ombrix/application.h>
#include <ombrix/exceptions.h>
#include <ombrix/menus.h>

#include <utility>

#include "app/startup/ClassRows.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassServices.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "windows/menus/CocoaMenu.h"
#include "values/VariantClass.h"
#include "windows/menus/MenuClasses.h"

namespace {

// Describes the menu classes to the runtime in tables of events, properties and methods, and
// supplies most of the functions those tables point to. Each class function defines its class from
// the rows on the first call, and MenuItem's prepare step fills in the types that the static
// tables leave open. An item object carries little itself: the initializer gives it a CocoaMenu in
// mImp, the accessors check that pointer and forward to it, and the finalizer deletes it. The quit
// and preferences items add an Action event of their own, which their built-in Action handlers
// fire.
constexpr uint32_t kHiddenField = 0x1;
constexpr uint32_t kLegacyName = 0x8000;

// The order is fixed: MenuItemActionHook reads row 0 and MenuItemEnableMenuHook row 1.
EventRow sMenuItemEvents[] = {
    {.name = "Action", .returnType = "Boolean"},
    {.name = "EnableMenu"},
};

// The constant TextSeparator ("-") is compiled into the application.

#define OX_MENU_PROPERTY(label, member, kind)                                                 \
    {.name = label, .type = &kind, OX_GETTER(RuntimeMenuItem##member##Getter), \
     OX_SETTER(RuntimeMenuItem##member##Setter)}

// PrepareMenuItemRows patches two rows by position, Tag at 2 and Icon at 18, so adding or moving a
// row before them means changing those numbers. CommandKey and KeyboardShortcut share one getter
// and setter and are two names for one value. The hidden rows have no accessors.
PropertyRow sMenuItemProperties[] = {
    OX_MENU_PROPERTY("Name", Name, stringType),
    OX_MENU_PROPERTY("Index", Index, integerType),
    {.name = "Tag", .type = &kUnresolvedClassType, OX_GETTER(RuntimeMenuItemTagGetter), OX_SETTER(RuntimeMenuItemTagSetter)},
    OX_MENU_PROPERTY("Text", Text, stringType),
    OX_MENU_PROPERTY("Checked", Checked, booleanType),
    OX_MENU_PROPERTY("Enabled", Enabled, booleanType),
    OX_MENU_PROPERTY("Visible", Visible, booleanType),
    {.flags = kLegacyName, .name = "CommandKey", .type = &stringType, OX_GETTER(RuntimeMenuItemCommandKeyGetter),
     OX_SETTER(RuntimeMenuItemCommandKeySetter)},
    {.name = "KeyboardShortcut", .type = &stringType, OX_GETTER(RuntimeMenuItemCommandKeyGetter),
     OX_SETTER(RuntimeMenuItemCommandKeySetter)},
    OX_MENU_PROPERTY("_Bold", Bold, booleanType),
    OX_MENU_PROPERTY("_Italic", Italics, booleanType),
    OX_MENU_PROPERTY("_Underline", Underline, booleanType),
    OX_MENU_PROPERTY("AutoEnable", AutoEnable, booleanType),
    {.flags = kHiddenField, .name = "__oxf_mImp", .type = &integerType},
    {.flags = kHiddenField, .name = "__oxf_mName", .type = &integerType},
    {.flags = kHiddenField, .name = "__oxf_mTag", .type = &integerType},
    {.flags = kHiddenField, .name = "__oxf_mIndex", .type = &integerType},
    {.flags = kHiddenField, .name = "__oxf_mChildren", .type = &integerType},
    {.name = "Icon", .type = &kUnresolvedClassType, OX_GETTER(RuntimeMenuItemEnabledIconGetter),
     OX_SETTER(RuntimeMenuItemEnabledIconSetter)},
};

ParamRow sIndexParams[] = {{.name = "index", .parameterType = &integerType}};
ParamRow sNameParams[] = {{.name = "name", .parameterType = &stringType}};
// kUnresolvedClassType holds the place of a class that is only reachable through a function
// defining it on first use; PrepareMenuItemRows puts the real type in.
ParamRow sItemParams[] = {{.name = "item", .parameterType = &kUnresolvedClassType}};
// The item is the second entry here, which is why it is patched as sInsertParams + 1.
ParamRow sInsertParams[] = {{.name = "index", .parameterType = &integerType},
                            {.name = "item", .parameterType = &kUnresolvedClassType}};
ParamRow sLookupArrayParams[] = {{.name = "name", .parameterType = &stringType},
                                 {.name = "index", .parameterType = &integerType}};
// hasDefault lets the Tag be left out of the call.
ParamRow sConstructorParams[] = {{.name = "Text", .parameterType = &stringType},
                                 {.name = "Tag", .parameterType = &kUnresolvedClassType, .hasDefault = 1}};
ParamRow sPopUpParams[] = {{.name = "GlobalMouseX", .parameterType = &integerType},
                           {.name = "GlobalMouseY", .parameterType = &integerType}};
ParamRow sSwapParams[] = {{.name = "name", .parameterType = &stringType},
                          {.name = "swapWith", .parameterType = &kUnresolvedClassType}};
ParamRow sInstallCloneParams[] = {{.name = "installThis", .parameterType = &kUnresolvedClassType}};
ParamRow sInstallParams[] = {{.name = "owner", .parameterType = &kUnresolvedClassType}};

// Rows of the same name, such as the three called Remove, are overloads told apart by their
// parameters. A return type left as kUnresolvedClassType is taken to mean MenuItem, so a method
// returning another class needs its own step in PrepareMenuItemRows.
MethodRow sMenuItemMethods[] = {
    {.name = "Enable", .method = OX_IMPL(RuntimeEnableMenu)},
    {.name = "Close", .method = OX_IMPL(RuntimeCloseMenuItem)},
    {.name = "Item", .returnType = &kUnresolvedClassType, OX_PARAMS(sIndexParams), .method = OX_IMPL(RuntimeMenuItemItem)},
    {.name = "Count", .returnType = &integerType, .method = OX_IMPL(RuntimeMenuItemCount)},
    {.name = "Child", .returnType = &kUnresolvedClassType, OX_PARAMS(sNameParams), .method = OX_IMPL(RuntimeMenuItemChild)},
    {.name = "Append", OX_PARAMS(sItemParams), .method = OX_IMPL(RuntimeMenuItemAppend)},
    {.name = "Insert", OX_PARAMS(sInsertParams), .method = OX_IMPL(RuntimeMenuItemInsert)},
    {.name = "Remove", OX_PARAMS(sIndexParams), .method = OX_IMPL(RuntimeMenuItemRemoveIndex)},
    {.name = "Remove", OX_PARAMS(sItemParams), .method = OX_IMPL(RuntimeMenuItemRemoveItem)},
    {.name = "Remove", OX_PARAMS(sNameParams), .method = OX_IMPL(RuntimeMenuItemRemoveByName)},
    {.name = "_Lookup", .returnType = &kUnresolvedClassType, OX_PARAMS(sNameParams),
     .method = OX_IMPL(RuntimeMenuItemLookup)},
    {.name = "_Lookup", .returnType = &kUnresolvedClassType, OX_PARAMS(sLookupArrayParams),
     .method = OX_IMPL(RuntimeMenuItemLookupArray)},
    {.name = "MenuItem", .method = OX_IMPL(RuntimeMenuItemDefaultConstructor)},
    {.name = "MenuItem", OX_PARAMS(sConstructorParams), .method = OX_IMPL(MenuItemConstructor)},
    {.name = "PopUp", .returnType = &kUnresolvedClassType, .method = OX_IMPL(RuntimeMenuItemPopUpByCursor)},
    {.name = "PopUp", .returnType = &kUnresolvedClassType, OX_PARAMS(sPopUpParams),
     .method = OX_IMPL(RuntimeMenuItemPopUp)},
    {.name = "_Swap", OX_PARAMS(sSwapParams), .method = OX_IMPL(RuntimeMenuItemSwap)},
};

MethodRow sMenuBarMethods[] = {
    {.name = "_InstallClone", OX_PARAMS(sInstallCloneParams), .method = OX_IMPL(MenuBarInstallClone)},
};

// An interface method has no code of its own; the classes implementing the interface bring it.
MethodRow sInstallerMethods[] = {{.name = "_Install", OX_PARAMS(sInstallParams)}};

EventRow sQuitEvents[] = {{.name = "Action", .returnType = "Boolean"}};
EventRow sPrefsEvents[] = {{.name = "Action", .returnType = "Boolean"}};
// The handler that the class itself supplies; it in turn fires the Action event declared in
// sQuitEvents.
EventInstanceRow sQuitHandlers[] = {{"Action", OX_IMPL(QuitMenuAction)}};
EventInstanceRow sPrefsHandlers[] = {{"Action", OX_IMPL(PrefsMenuAction)}};

// Rows that name MenuItem itself (a child, a swapped item) or the Picture class.
void PrepareMenuItemRows()
{
    // This runs while MenuItem is being defined, so DefineClass must already count the definition
    // as defined by then; otherwise this call would start defining it again.
    const PropertyType* self = MenuItemClass();
    for (MethodRow& row : sMenuItemMethods)
        if (row.returnType == &kUnresolvedClassType) row.returnType = self;
    // Each pointer leads to the one parameter that takes an item; the + 1 steps over the index or
    // the name in front of it.
    for (ParamRow* rows : {sItemParams, sInsertParams + 1, sSwapParams + 1, sInstallCloneParams})
        rows->parameterType = self;
    const PropertyType* variant = VariantClass();
    sMenuItemProperties[2].type = variant;
    ObjectDefinition* picture = DefinitionOf(GetClassServices().pictureClass);
    // Without a Picture class the Icon property falls back to the plain Object type. The cast
    // gives both branches of the conditional a common pointer type.
    sMenuItemProperties[18].type = picture ? static_cast<const PropertyType*>(picture) : ObjectClass();
    sConstructorParams[1].parameterType = variant;
    // Asking for MenuBar here defines it too, and its super is the MenuItem being prepared.
    sInstallParams[0].parameterType = MenuBarClass();
}

// Defines a direct subclass of MenuItem once and returns it on later calls. The subclass adds no
// fields, so its object size is that of RunMenuItem, and it names no initializer or finalizer. The
// caller owns the definition, which must be static because its address is handed out.
ObjectDefinition* MenuItemSubclass(ObjectDefinition& defn, const char* name, std::span<EventRow> events = {},
                                   std::span<EventInstanceRow> handlers = {})
{
    if (!defn.IsDefined())
        DefineClass(defn, {.name = name,
                           .super = MenuItemClass(),
                           .objectSize = sizeof(RunMenuItem),
                           .events = events,
                           .eventInstances = handlers});
    return &defn;
}

// The gate in front of Imp: a nil item raises NilObjectException, an item without its CocoaMenu
// fails the check with the given text, and both give false. Callers must then return without
// touching the item.
bool CheckImp(RuntimeObject* item, const char* condition)
{
    if (!item) {
        RaiseNilObjectException();
        return false;
    }
    return OX_CHECK_TEXT(AsMenuItem(item)->mImp, condition);
}

// Checks nothing, so call it only after CheckImp has returned true.
CocoaMenu* Imp(RuntimeObject* item) { return AsMenuItem(item)->mImp; }

} // namespace

// Reads the row as it stands without defining the class, so MenuItemClass must have run before;
// InitMenuClasses sees to that.
const ObjectHook* MenuItemActionHook() { return sMenuItemEvents[0].hook; }
const ObjectHook* MenuItemEnableMenuHook() { return sMenuItemEvents[1].hook; }

// The static definition has one address for the whole run, so callers can compare and keep the
// pointer. Initializer and finalizer are a pair: the first creates the CocoaMenu that the second
// deletes.
ObjectDefinition* MenuItemClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "MenuItem",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(RunMenuItem),
                                     .initializer = OX_IMPL(MenuItemInitializer),
                                     .finalizer = OX_IMPL(MenuItemFinalizer),
                                     .methods = sMenuItemMethods,
                                     .properties = sMenuItemProperties,
                                     .events = sMenuItemEvents,
                                     .prepare = &PrepareMenuItemRows,
                                 });
    return &sDefinition;
}

// A menu bar is a MenuItem of the same size; its own initializer only switches the existing
// CocoaMenu over to being a bar.
ObjectDefinition* MenuBarClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "MenuBar",
                                     .super = MenuItemClass(),
                                     .objectSize = sizeof(RunMenuItem),
                                     .initializer = OX_IMPL(MenuBarInitializer),
                                     .methods = sMenuBarMethods,
                                 });
    return &sDefinition;
}

ObjectDefinition* MenuBarInstallerInterface()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "_MenuBarInstaller", .methods = sInstallerMethods, .isInterface = true});
    return &sDefinition;
}

ObjectDefinition* ApplicationMenuItemClass()
{
    static ObjectDefinition sDefinition;
    return MenuItemSubclass(sDefinition, "ApplicationMenuItem");
}

// Passing both events and handlers gives the item an Action event for the application to implement
// as well as the built-in handler that fires it.
ObjectDefinition* QuitMenuItemClass()
{
    static ObjectDefinition sDefinition;
    return MenuItemSubclass(sDefinition, "QuitMenuItem", sQuitEvents, sQuitHandlers);
}

ObjectDefinition* PrefsMenuItemClass()
{
    static ObjectDefinition sDefinition;
    return MenuItemSubclass(sDefinition, "PrefsMenuItem", sPrefsEvents, sPrefsHandlers);
}

ObjectDefinition* AppleMenuItemClass()
{
    static ObjectDefinition sDefinition;
    return MenuItemSubclass(sDefinition, "AppleMenuItem");
}

// The comma operator defines the class first and then reads the hook from its event row, so this
// works even as the first use of the class.
const ObjectHook* QuitMenuItemActionHook() { return QuitMenuItemClass(), sQuitEvents[0].hook; }
const ObjectHook* PrefsMenuItemActionHook() { return PrefsMenuItemClass(), sPrefsEvents[0].hook; }

// Gives false both for a missing handler and for one that returned false; a caller that must tell
// them apart passes implemented, others may pass nil.
bool FireMenuItemAction(RuntimeObject* item, const ObjectHook* hook, bool* implemented)
{
    RuntimeCode code = FindObjectCode(item, hook);
    if (implemented) *implemented = code != nullptr;
    return code && reinterpret_cast<bool (*)(RuntimeObject*)>(code)(item);
}

extern "C" {

OMBRIX_API void InitMenuClasses(void)
{
    addIntrinsicClass(MenuBarInstallerInterface());
    // Defining MenuBar defines MenuItem first, as its super, so registering it ahead of MenuItem
    // does no harm.
    addIntrinsicClass(MenuBarClass());
    addIntrinsicClass(MenuItemClass());
}

OMBRIX_API void MenuItemInitializer(RuntimeObject* item)
{
    if (!OX_CHECK_TEXT(item, "obj")) return;
    RunMenuItem* run = AsMenuItem(item);
    // The reserved words are cleared before the CocoaMenu is created, since its constructor is
    // already given the object.
    for (intptr_t& word : run->reserved) word = 0;
    run->mImp = new CocoaMenu(run);
}

// Needs the CocoaMenu made by MenuItemInitializer, so that one has to run first; without it
// nothing happens.
OMBRIX_API void MenuBarInitializer(RuntimeObject* bar)
{
    if (!OX_CHECK_TEXT(bar, "obj")) return;
    if (CocoaMenu* imp = MenuImpOf(bar)) imp->BecomeMenubar();
}

OMBRIX_API void MenuItemFinalizer(RuntimeObject* item)
{
    if (!item) return;
    // mImp is nil before the deletion starts, so code reached from the CocoaMenu's destructor
    // finds no half-destroyed implementation through the item.
    delete std::exchange(AsMenuItem(item)->mImp, nullptr);
}

// Sets the pattern of the accessors below: when CheckImp fails, a getter answers nil, 0 or false
// and a setter changes nothing. The intptr_t argument is not used by any of them.
OMBRIX_API stringStorage* RuntimeMenuItemNameGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") ? Imp(item)->mName.ExtractStringStorage() : nullptr;
}

OMBRIX_API void RuntimeMenuItemNameSetter(RuntimeObject* item, intptr_t, stringStorage* name)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetName(string(name));
}

OMBRIX_API int32_t RuntimeMenuItemIndexGetter(RuntimeObject* item, intptr_t)
{
    // The 0 of a failed check looks the same as a real index of 0; only the raised exception or
    // failed check tells them apart.
    return CheckImp(item, "obj->mImp") ? Imp(item)->GetIndex() : 0;
}

OMBRIX_API void RuntimeMenuItemIndexSetter(RuntimeObject* item, intptr_t, int32_t index)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetIndex(index);
}

OMBRIX_API RuntimeObject* RuntimeMenuItemTagGetter(RuntimeObject* item, intptr_t)
{
    if (!CheckImp(item, "obj->mImp")) return nullptr;
    RuntimeObject* tag = Imp(item)->mTag;
    // The extra reference belongs to the caller and keeps the tag alive if the item is given
    // another one meanwhile.
    RuntimeLockObject(tag);
    return tag;
}

OMBRIX_API void RuntimeMenuItemTagSetter(RuntimeObject* item, intptr_t, RuntimeObject* tag)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetTag(tag);
}

OMBRIX_API stringStorage* RuntimeMenuItemTextGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") ? Imp(item)->GetText().ExtractStringStorage() : nullptr;
}

OMBRIX_API void RuntimeMenuItemTextSetter(RuntimeObject* item, intptr_t, stringStorage* text)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetText(string(text));
}

OMBRIX_API bool RuntimeMenuItemCheckedGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") && Imp(item)->IsChecked();
}

OMBRIX_API void RuntimeMenuItemCheckedSetter(RuntimeObject* item, intptr_t, bool flag)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetCheck(flag);
}

OMBRIX_API bool RuntimeMenuItemEnabledGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") && Imp(item)->IsEnabled();
}

OMBRIX_API void RuntimeMenuItemEnabledSetter(RuntimeObject* item, intptr_t, bool flag)
{
    // The implementation has separate Enable and Disable calls instead of one setter, so the flag
    // picks between them.
    if (!CheckImp(item, "obj->mImp")) return;
    if (flag)
        Imp(item)->Enable();
    else
        Imp(item)->Disable();
}

OMBRIX_API bool RuntimeMenuItemVisibleGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") && Imp(item)->mVisible;
}

OMBRIX_API void RuntimeMenuItemVisibleSetter(RuntimeObject* item, intptr_t, bool flag)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetVisible(flag);
}

OMBRIX_API stringStorage* RuntimeMenuItemCommandKeyGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") ? Imp(item)->GetCommandKey().ExtractStringStorage() : nullptr;
}

OMBRIX_API void RuntimeMenuItemCommandKeySetter(RuntimeObject* item, intptr_t, stringStorage* key)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetCommandKey(string(key));
}

OMBRIX_API bool RuntimeMenuItemBoldGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") && Imp(item)->GetBold();
}

OMBRIX_API void RuntimeMenuItemBoldSetter(RuntimeObject* item, intptr_t, bool flag)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetBold(flag);
}

// The function is spelled Italics while the property is _Italic; OX_MENU_PROPERTY builds the
// function name from its second argument, so the two may differ.
OMBRIX_API bool RuntimeMenuItemItalicsGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") && Imp(item)->GetItalic();
}

OMBRIX_API void RuntimeMenuItemItalicsSetter(RuntimeObject* item, intptr_t, bool flag)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetItalic(flag);
}

OMBRIX_API bool RuntimeMenuItemUnderlineGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") && Imp(item)->GetUnderline();
}

OMBRIX_API void RuntimeMenuItemUnderlineSetter(RuntimeObject* item, intptr_t, bool flag)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetUnderline(flag);
}

OMBRIX_API bool RuntimeMenuItemAutoEnableGetter(RuntimeObject* item, intptr_t)
{
    return CheckImp(item, "obj->mImp") && Imp(item)->mAutoEnable;
}

// With the flag off the automatic pass skips the item. After a whole-bar pass, which first
// disables items without children, such an item stays disabled until an event or hook enables it.
OMBRIX_API void RuntimeMenuItemAutoEnableSetter(RuntimeObject* item, intptr_t, bool flag)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetAutoEnable(flag);
}

// Serves the property called Icon; as with the tag, the caller receives its own reference.
OMBRIX_API RuntimeObject* RuntimeMenuItemEnabledIconGetter(RuntimeObject* item, intptr_t)
{
    if (!CheckImp(item, "obj->mImp")) return nullptr;
    RuntimeObject* icon = Imp(item)->mEnabledIcon;
    RuntimeLockObject(icon);
    return icon;
}

OMBRIX_API void RuntimeMenuItemEnabledIconSetter(RuntimeObject* item, intptr_t, RuntimeObject* picture)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetEnabledIcon(picture);
}

OMBRIX_API RuntimeObject* RuntimeMenuItemDisabledIconGetter(RuntimeObject* item, intptr_t)
{
    if (!CheckImp(item, "obj->mImp")) return nullptr;
    RuntimeObject* icon = Imp(item)->mDisabledIcon;
    RuntimeLockObject(icon);
    return icon;
}

OMBRIX_API void RuntimeMenuItemDisabledIconSetter(RuntimeObject* item, intptr_t, RuntimeObject* picture)
{
    if (CheckImp(item, "obj->mImp")) Imp(item)->SetDisabledIcon(picture);
}

// The method form of setting Enabled to true.
OMBRIX_API void RuntimeEnableMenu(RuntimeObject* item)
{
    if (CheckImp(item, "self->mImp")) Imp(item)->Enable();
}

OMBRIX_API RuntimeObject* RuntimeMenuItemItem(RuntimeObject* item, int32_t index)
{
    // Item already adds the caller's reference, so none is taken here, unlike in the tag and icon
    // getters.
    return CheckImp(item, "self->mImp") ? AsObject(Imp(item)->Item(index)) : nullptr;
}

OMBRIX_API int32_t RuntimeMenuItemCount(RuntimeObject* item)
{
    // The count is a long and is narrowed to the runtime's 32-bit integer.
    return CheckImp(item, "self->mImp") ? int32_t(Imp(item)->Count()) : 0;
}

OMBRIX_API RuntimeObject* RuntimeMenuItemChild(RuntimeObject* item, stringStorage* name)
{
    // Child adds the caller's reference itself, as Item does.
    return CheckImp(item, "self->mImp") ? AsObject(Imp(item)->Child(string(name))) : nullptr;
}

OMBRIX_API void RuntimeMenuItemAppend(RuntimeObject* item, RuntimeObject* child)
{
    // A nil child is ignored without an exception, but a nil item still raises one because it is
    // checked first.
    if (!CheckImp(item, "self->mImp") || !child) return;
    Imp(item)->AddChild(AsMenuItem(child));
}

OMBRIX_API void RuntimeMenuItemInsert(RuntimeObject* item, int32_t index, RuntimeObject* child)
{
    if (!CheckImp(item, "self->mImp")) return;
    // An index equal to the count is allowed and appends: with 3 children 0 to 3 are valid, while
    // -1 and 4 raise. The range is checked before the child, so a bad index raises even when the
    // child is nil.
    if (index < 0 || index > Imp(item)->Count()) {
        RaiseOutOfBoundsException();
        return;
    }
    if (child) Imp(item)->InsertChild(AsMenuItem(child), index);
}

OMBRIX_API void RuntimeMenuItemRemoveIndex(RuntimeObject* item, int32_t index)
{
    if (!CheckImp(item, "self->mImp")) return;
    // Unlike Insert, this leaves the range check to RemoveChild; the long argument selects its
    // overload by index.
    Imp(item)->RemoveChild(long(index));
}

OMBRIX_API void RuntimeMenuItemRemoveItem(RuntimeObject* item, RuntimeObject* child)
{
    if (!CheckImp(item, "self->mImp") || !child) return;
    // The pointer overload takes out every occurrence, so a child appended twice is gone after one
    // call.
    Imp(item)->RemoveChild(AsMenuItem(child));
}

// Nothing is left to do: MenuItemInitializer has already given the item its CocoaMenu with default
// values.
OMBRIX_API void RuntimeMenuItemDefaultConstructor(RuntimeObject*) {}

OMBRIX_API void MenuItemConstructor(RuntimeObject* item, stringStorage* text, RuntimeObject* tag)
{
    if (!OX_CHECK_TEXT(item, "self")) return;
    // Going through the setters applies the same checks and updates as a later assignment would;
    // the 0 fills their unused argument.
    RuntimeMenuItemTextSetter(item, 0, text);
    RuntimeMenuItemTagSetter(item, 0, tag);
}

OMBRIX_API int32_t allocateMenuID(void) { return 0; }
OMBRIX_API void releaseMenuID(int32_t) {}

OMBRIX_API void SetRebuildMenuDelegate(void* delegate)
{
    static void* sRebuildMenuDelegate = nullptr;
    sRebuildMenuDelegate = delegate;
    (void)sRebuildMenuDelegate;
}

OMBRIX_API bool MenusLibAvailable(void) { return true; }

} // extern "C"

// The application's own Action is asked first, and its true keeps the application from quitting.
// With false, or no such handler, ApplicationQuit is called. The answer is true either way, so
// Click sees the choice as handled and runs an enabling pass.
extern "C" OMBRIX_API bool QuitMenuAction(RuntimeObject* item)
{
    if (FireMenuItemAction(item, QuitMenuItemActionHook(), nullptr)) return true;
    ApplicationQuit(gApplicationObject, 0);
    return true;
}

extern "C" OMBRIX_API bool PrefsMenuAction(RuntimeObject* item)
{
    // The answer is dropped: there is no default action to fall back on, so the choice counts as
    // handled whether or not the event is implemented.
    FireMenuItemAction(item, PrefsMenuItemActionHook(), nullptr);
    return true;
}
