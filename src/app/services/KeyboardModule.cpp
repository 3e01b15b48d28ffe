// The Keyboard module: which modifier keys were held at the last event or
// are held now, whether a key is down now, and the names of keys.
#include <ombrix/exceptions.h>
#include <ombrix/system.h>

#include <iterator>

#include "app/services/EventModifiers.h"
#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/InputState.h"
#include "platform/carbon/KeyboardLayout.h"
#include "platform/carbon/KeyScript.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace appkit = platform::appkit;
namespace carbon = platform::carbon;

namespace {

// The row parameters that stand for the menu shortcut keys.
constexpr intptr_t kMenuShortcutKey = -1;
constexpr intptr_t kAlternateMenuShortcutKey = -2;

// The menu shortcut key is command, the alternate one shift.
intptr_t menuModifierKeyGetter() { return kCommandModifier; }
intptr_t alternateMenuShortcutKeyGetter() { return kShiftModifier; }

intptr_t ModifierOfParameter(intptr_t parameter)
{
    if (parameter == kMenuShortcutKey) return menuModifierKeyGetter();
    if (parameter == kAlternateMenuShortcutKey) return alternateMenuShortcutKeyGetter();
    return parameter;
}

// The virtual key code a KeyCode argument stands for: below 0x10000 the code
// itself, above it the code plus one in the high half.
int32_t ConvertToMacKeyCode(int32_t code) { return code < 0x10000 ? code : (code / 65536) - 1; }

struct KeyNameRow {
    int32_t code;
    const char* name;
};

// Searched in order, so the first of two rows for one name wins.
constexpr KeyNameRow kKeyNames[] = {
    {53, "Esc"},       {48, "Tab"},       {57, "CapsLock"},  {56, "Shift"},     {59, "Control"}, {58, "Option"},
    {55, "Command"},   {60, "Shift(R)"},  {61, "Option(R)"}, {62, "Control(R)"}, {36, "Return"}, {49, "Space"},
    {52, "Enter"},     {63, "Fn"},        {51, "Delete"},    {114, "Help"},     {115, "Home"},   {116, "PageUp"},
    {117, "Del"},      {119, "End"},      {121, "PageDown"}, {122, "F1"},       {120, "F2"},     {99, "F3"},
    {118, "F4"},       {96, "F5"},        {97, "F6"},        {98, "F7"},        {100, "F8"},     {101, "F9"},
    {109, "F10"},      {103, "F11"},      {111, "F12"},      {105, "F13"},      {107, "F14"},    {113, "F15"},
    {71, "Clear"},     {75, "KP/"},       {81, "KP="},       {67, "KP*"},       {89, "KP7"},     {91, "KP8"},
    {92, "KP9"},       {78, "KP-"},       {86, "KP4"},       {87, "KP5"},       {88, "KP6"},     {69, "KP+"},
    {83, "KP1"},       {84, "KP2"},       {85, "KP3"},       {82, "KP0"},       {65, "KP."},     {76, "Enter"},
    {126, "Up"},       {123, "Left"},     {125, "Down"},     {124, "Right"},
};
static_assert(std::size(kKeyNames) == 58);

const carbon::KeyboardLayout* CurrentKeyboardLayout()
{
    if (const carbon::KeyboardLayout* layout = carbon::FirstKCHRKeyboardLayout()) return layout;
    const int16_t script = int16_t(carbon::GetScriptManagerVariable(carbon::smKeyScript));
    return carbon::GetKCHRResource(int16_t(carbon::GetScriptVariable(script, carbon::smScriptKeys)));
}

PropertyRow Modifier(const char* name, RuntimeCode getter, const char* linkName, intptr_t parameter)
{
    return PropertyRow{.name = name, .type = &booleanType, .getter = getter, .getterLinkName = linkName,
                       .param = parameter};
}

#define OX_MODIFIER(name, parameter) \
    Modifier(name, reinterpret_cast<RuntimeCode>(&modifierKeyGetter), "modifierKeyGetter", parameter)
#define OX_ASYNC_MODIFIER(name, parameter) \
    Modifier(name, reinterpret_cast<RuntimeCode>(&asyncModifierKeyGetter), "asyncModifierKeyGetter", parameter)

PropertyRow sKeyboardProperties[] = {
    OX_MODIFIER("ShiftKey", kShiftModifier),
    OX_MODIFIER("CommandKey", kCommandModifier),
    OX_MODIFIER("OSKey", kCommandModifier),
    OX_MODIFIER("ControlKey", kControlModifier),
    OX_MODIFIER("OptionKey", kOptionModifier),
    OX_MODIFIER("AltKey", kOptionModifier),
    OX_ASYNC_MODIFIER("AsyncShiftKey", kShiftModifier),
    OX_ASYNC_MODIFIER("AsyncCommandKey", kCommandModifier),
    OX_ASYNC_MODIFIER("AsyncOSKey", kCommandModifier),
    OX_ASYNC_MODIFIER("AsyncControlKey", kControlModifier),
    OX_ASYNC_MODIFIER("AsyncOptionKey", kOptionModifier),
    OX_ASYNC_MODIFIER("AsyncAltKey", kOptionModifier),
    OX_MODIFIER("MenuShortcutKey", kMenuShortcutKey),
    OX_MODIFIER("AlternateMenuShortcutKey", kAlternateMenuShortcutKey),
    OX_ASYNC_MODIFIER("AsyncMenuShortcutKey", kMenuShortcutKey),
    OX_ASYNC_MODIFIER("AsyncAlternateMenuShortcutKey", kAlternateMenuShortcutKey),
};

#undef OX_ASYNC_MODIFIER
#undef OX_MODIFIER

ParamRow sKeyCodeParams[] = {{.name = "KeyCode", .parameterType = &integerType}};

MethodRow sKeyboardMethods[] = {
    {.name = "AsyncKeyDown", .returnType = &booleanType, OX_PARAMS(sKeyCodeParams),
     .method = OX_IMPL(keyboardAsyncKeyDown)},
    {.name = "KeyName", .returnType = &stringType, OX_PARAMS(sKeyCodeParams), .method = OX_IMPL(keyboardKeyName)},
};

} // namespace

ObjectDefinition* KeyboardClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "_Keyboard",
                                     .super = ObjectClass(),
                                     .methods = sKeyboardMethods,
                                     .properties = sKeyboardProperties,
                                 });
    return &sDefinition;
}

extern "C" OMBRIX_API RuntimeObject* getKeyboardObject(void) { return CreateInstance(KeyboardClass()); }

extern "C" OMBRIX_API bool modifierKeyGetter(RuntimeObject*, intptr_t parameter)
{
    return (gLastModifiers & ModifierOfParameter(parameter)) != 0;
}

extern "C" OMBRIX_API bool asyncModifierKeyGetter(RuntimeObject*, intptr_t parameter)
{
    const appkit::KeyMap keys = appkit::CurrentKeyMap();
    switch (ModifierOfParameter(parameter)) {
    case kCommandModifier:
        return keys.IsDown(55);
    case kShiftModifier:
        return keys.IsDown(56) || keys.IsDown(60);
    case kOptionModifier:
        return keys.IsDown(58) || keys.IsDown(61);
    case kControlModifier:
        return keys.IsDown(59) || keys.IsDown(62);
    default:
        return false;
    }
}

extern "C" OMBRIX_API bool keyboardAsyncKeyDown(RuntimeObject*, int32_t keyCode)
{
    if (keyCode < 0) {
        RaiseOutOfBoundsException();
        return false;
    }
    const int32_t code = ConvertToMacKeyCode(keyCode);
    return code >= 0 && code < 128 && appkit::CurrentKeyMap().IsDown(unsigned(code));
}

extern "C" OMBRIX_API stringStorage* keyboardKeyName(RuntimeObject*, int32_t keyCode)
{
    for (const KeyNameRow& row : kKeyNames)
        if (row.code == keyCode) return string(row.name).ExtractStringStorage();
    const carbon::KeyboardLayout* layout = CurrentKeyboardLayout();
    if (!layout) return nullptr;
    uint32_t state = 0;
    const uint32_t translated = carbon::KeyTranslate(layout, uint16_t(keyCode & 0xFFFF), &state);
    char ch = char(translated & 0xFF);
    if (ch == 0) ch = char((translated >> 16) & 0xFF);
    return string::FromBytes(&ch, 1, GetSystemEncoding()).ExtractStringStorage();
}
