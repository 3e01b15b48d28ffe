#include "plugins/PropertyAccess.h"

#include <ombrix/plugin.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "core/util/IntMap.h"
#include "core/util/StringMap.h"
#include "plugins/ClassListing.h"
#include "values/VariantConversions.h"

namespace {

// What the cache keeps of a property: its declared type and accessors, and
// the facts about the type that every accessor asks, worked out once.
struct PropertyInfo {
    string type;
    RuntimeCode getter = nullptr;
    RuntimeCode setter = nullptr;
    intptr_t param = 0;
    ValueForm form = ValueForm::Object;
    bool numeric = false;        // in the set the numeric getters read
    bool settable = false;       // in the set the numeric setters write (without OSType and Boolean)
    bool isBoolean = false;
    bool isOSType = false;
    bool notObjectGet = false;   // refused by the object getter
    bool notObjectSet = false;   // refused by the object setter
};

using NameMap = StringMap<PropertyInfo*>;

// Per run-time class, every name asked about, found (its PropertyInfo) or
// not (nil). Emptied when the set of run-time classes changes, since a class
// made later may sit where a destroyed one was.
struct PropertyCache {
    IntMap<NameMap*> classes;
    uint32_t generation = 0;

    ~PropertyCache() { Clear(); }
    void Clear()
    {
        for (const auto& entry : classes) {
            entry.value->Iterate(
                [](const string&, PropertyInfo* info, void*) {
                    delete info;
                    return true;
                },
                nullptr);
            delete entry.value;
        }
        classes.DeleteAll();
    }
    NameMap& For(const RuntimeClass* cls)
    {
        if (generation != RuntimeClassGeneration()) {
            Clear();
            generation = RuntimeClassGeneration();
        }
        NameMap* names = nullptr;
        if (!classes.GetEntry(reinterpret_cast<IntMapKey>(cls), names)) {
            names = new NameMap(256);
            classes.AddEntry(reinterpret_cast<IntMapKey>(cls), names);
        }
        return *names;
    }
};

PropertyCache& Cache()
{
    static PropertyCache sCache;
    return sCache;
}

// The declared type: the third word of the declaration, and for an array
// the element's name with "()", so that no scalar or object accessor takes it.
string DeclaredType(const RuntimeProperty& entry)
{
    const std::string declaration = PropertyDeclaration(entry);
    const size_t as = declaration.find(" As ");
    if (as == std::string::npos) return string();
    std::string type = declaration.substr(as + 4);
    if (as > 0 && declaration[as - 1] == ')') type += "()";
    return DefinitionText(type);
}

bool NameIn(std::string_view name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (NamesEqual(name, candidate)) return true;
    return false;
}

bool NameIn(const string& name, std::initializer_list<const char*> names)
{
    return NameIn(TextOf(name), names);
}

// The cached facts of the object's property of that name, or nil.
const PropertyInfo* FindProperty(RuntimeObject* object, const char* name);

// Whether the object's class has a method entry of that name: a cheap test
// before a declaration is parsed for the method fallbacks.
bool HasMethodNamed(RuntimeObject* object, const char* name)
{
    if (!object || !object->classPtr) return false;
    const RuntimeClass* cls = object->classPtr;
    const std::string_view wanted(name);
    for (int32_t i = 0; i < cls->methods.count; ++i) {
        const stringStorage* entry = cls->methods.entries[i].name;
        if (entry && NamesEqual(std::string_view(reinterpret_cast<const char*>(entry->buffer + 1), entry->length), wanted))
            return true;
    }
    return false;
}

// ---- Calling accessors in a value form

template <typename T>
T CallGetter(RuntimeCode getter, RuntimeObject* object, intptr_t param)
{
    return reinterpret_cast<T (*)(RuntimeObject*, intptr_t)>(getter)(object, param);
}

template <typename T>
void CallSetter(RuntimeCode setter, RuntimeObject* object, intptr_t param, T value)
{
    reinterpret_cast<void (*)(RuntimeObject*, intptr_t, T)>(setter)(object, param, value);
}

// The library's own Single field accessors pass the value as a double.
bool IsLibrarySingleAccessor(RuntimeCode code)
{
    return code == reinterpret_cast<RuntimeCode>(&singleGetter) || code == reinterpret_cast<RuntimeCode>(&singleSetter);
}

PropertyNumber ReadNumber(ValueForm form, RuntimeCode getter, RuntimeObject* object, intptr_t param)
{
    switch (form) {
    case ValueForm::I32:
        return NumberOf(form, uint64_t(int64_t(CallGetter<int32_t>(getter, object, param))), 0);
    case ValueForm::U32:
        return NumberOf(form, CallGetter<uint32_t>(getter, object, param), 0);
    case ValueForm::I16:
        return NumberOf(form, uint64_t(int64_t(CallGetter<int16_t>(getter, object, param))), 0);
    case ValueForm::U16:
        return NumberOf(form, CallGetter<uint16_t>(getter, object, param), 0);
    case ValueForm::I8:
        return NumberOf(form, uint64_t(int64_t(CallGetter<int8_t>(getter, object, param))), 0);
    case ValueForm::U8:
        return NumberOf(form, CallGetter<uint8_t>(getter, object, param), 0);
    case ValueForm::I64:
    case ValueForm::Currency:
        return NumberOf(form, uint64_t(CallGetter<int64_t>(getter, object, param)), 0);
    case ValueForm::U64:
        return NumberOf(form, CallGetter<uint64_t>(getter, object, param), 0);
    case ValueForm::F32:
        if (IsLibrarySingleAccessor(getter)) return NumberOf(form, 0, CallGetter<double>(getter, object, param));
        return NumberOf(form, 0, CallGetter<float>(getter, object, param));
    case ValueForm::F64:
        return NumberOf(form, 0, CallGetter<double>(getter, object, param));
    default:
        return {};
    }
}

// A method found by declaration called with the object: the value of its return form.
PropertyNumber CallComputed(ValueForm form, OMBRproc method, RuntimeObject* object)
{
    // A computed property takes the object alone; the parameter word is not passed.
    auto code = reinterpret_cast<RuntimeCode>(method);
    switch (form) {
    case ValueForm::F32:
        return NumberOf(form, 0, reinterpret_cast<float (*)(RuntimeObject*)>(code)(object));
    case ValueForm::F64:
        return NumberOf(form, 0, reinterpret_cast<double (*)(RuntimeObject*)>(code)(object));
    case ValueForm::I64:
    case ValueForm::Currency:
    case ValueForm::U64:
        return NumberOf(form, reinterpret_cast<uint64_t (*)(RuntimeObject*)>(code)(object), 0);
    default:
        return NumberOf(form, reinterpret_cast<uint32_t (*)(RuntimeObject*)>(code)(object), 0);
    }
}

void WriteNumber(ValueForm form, RuntimeCode setter, RuntimeObject* object, intptr_t param, const PropertyNumber& n,
                 bool uint32Rule)
{
    switch (form) {
    case ValueForm::I32:
        return CallSetter<int32_t>(setter, object, param, int32_t(IntegerOf(n, form, uint32Rule)));
    case ValueForm::U32:
        return CallSetter<uint32_t>(setter, object, param, uint32_t(IntegerOf(n, form, true)));
    case ValueForm::I16:
        return CallSetter<int16_t>(setter, object, param, int16_t(IntegerOf(n, form, false)));
    case ValueForm::U16:
        return CallSetter<uint16_t>(setter, object, param, uint16_t(IntegerOf(n, form, false)));
    case ValueForm::I8:
        return CallSetter<int8_t>(setter, object, param, int8_t(IntegerOf(n, form, false)));
    case ValueForm::U8:
        return CallSetter<uint8_t>(setter, object, param, uint8_t(IntegerOf(n, form, false)));
    case ValueForm::I64:
    case ValueForm::Currency:
        return CallSetter<int64_t>(setter, object, param, int64_t(IntegerOf(n, form, false)));
    case ValueForm::U64:
        return CallSetter<uint64_t>(setter, object, param, IntegerOf(n, form, false));
    case ValueForm::F32:
        if (IsLibrarySingleAccessor(setter)) return CallSetter<double>(setter, object, param, SingleOf(n));
        return CallSetter<float>(setter, object, param, SingleOf(n));
    case ValueForm::F64:
        return CallSetter<double>(setter, object, param, DoubleOf(n));
    default:
        return;
    }
}

bool IsNumericType(const string& type)
{
    return NameIn(type, {"Integer", "Color", "Int32", "Single", "Double", "Int64", "UInt32", "UInt64", "Int16",
                         "Short", "UInt16", "UInt8", "Byte", "Int8", "Currency"});
}

// The types the numeric setters write into.
bool IsSettableNumeric(const string& type, bool uint8Setter)
{
    if (NameIn(type, {"Integer", "Color", "Int32", "Double", "Single", "UInt32", "UInt64", "Int64", "UInt16",
                      "Int16", "UInt8", "Int8", "Currency"}))
        return true;
    return uint8Setter ? type == string("Boolean") : type == string("OSType");
}

using VariantRead = bool (*)(RuntimeObject* object, PropertyNumber* out);

struct NumericGetter {
    ValueForm form;                                // the plug-in's type
    bool takesBoolean;                             // UInt8 also reads Boolean properties
    std::initializer_list<const char*> computed;   // "() as Integer", ...
    std::initializer_list<std::pair<const char*, VariantRead>> variants;
};

// The form a computed-property declaration returns.
ValueForm ReturnFormOf(const char* declaration)
{
    const char* as = std::strstr(declaration, " as ");
    return FormOfType(DefinitionText(as ? as + 4 : ""));
}

template <typename T>
bool GetNumeric(RuntimeObject* object, const char* name, T* out, const NumericGetter& spec)
{
    if (!out || !name) return false;
    const bool uint32Rule = spec.form == ValueForm::U32;
    if (const PropertyInfo* info = FindProperty(object, name); info && info->getter) {
        if (!info->numeric && !(spec.takesBoolean && info->isBoolean)) return false;
        const PropertyNumber n = ReadNumber(info->form, info->getter, object, info->param);
        if constexpr (std::is_floating_point_v<T>)
            *out = std::is_same_v<T, float> ? T(SingleOf(n)) : T(DoubleOf(n));
        else
            *out = T(IntegerOf(n, spec.form, uint32Rule));
        return true;
    }
    if (HasMethodNamed(object, name)) {
        for (const char* computed : spec.computed) {
            const std::string declaration = std::string(name) + computed;
            if (OMBRproc method = OMBRLoadObjectMethod(object, declaration.c_str())) {
                const PropertyNumber n = CallComputed(ReturnFormOf(computed), method, object);
                if constexpr (std::is_floating_point_v<T>)
                    *out = std::is_same_v<T, float> ? T(SingleOf(n)) : T(DoubleOf(n));
                else
                    *out = T(IntegerOf(n, spec.form, uint32Rule));
                return true;
            }
        }
    }
    for (const auto& [variantName, read] : spec.variants) {
        if (!NamesEqual(name, variantName)) continue;
        PropertyNumber n;
        if (!read(object, &n)) return false;
        if constexpr (std::is_floating_point_v<T>)
            *out = std::is_same_v<T, float> ? T(SingleOf(n)) : T(DoubleOf(n));
        else
            *out = T(IntegerOf(n, spec.form, uint32Rule));
        return true;
    }
    return false;
}

template <typename T>
bool SetNumeric(RuntimeObject* object, const char* name, T value, ValueForm form,
                std::initializer_list<const char*> assigning)
{
    if (!name) return false;
    PropertyNumber n;
    if constexpr (std::is_floating_point_v<T>)
        n = NumberOf(form, 0, double(value));
    else if constexpr (std::is_signed_v<T>)
        n = NumberOf(form, uint64_t(int64_t(value)), 0);
    else
        n = NumberOf(form, uint64_t(value), 0);
    if (const PropertyInfo* info = FindProperty(object, name); info && info->setter) {
        if (!info->settable && !(form == ValueForm::U8 ? info->isBoolean : info->isOSType)) return false;
        // UInt32 and OSType take the unsigned rule for floating-point values.
        WriteNumber(info->form, info->setter, object, info->param, n, info->form == ValueForm::U32);
        return true;
    }
    if (!HasMethodNamed(object, name)) return false;
    for (const char* declaration : assigning) {
        const std::string text = std::string(name) + declaration;
        if (OMBRproc method = OMBRLoadObjectMethod(object, text.c_str())) {
            reinterpret_cast<void (*)(RuntimeObject*, T)>(method)(object, value);
            return true;
        }
    }
    return false;
}

// ---- Variant conversions of the object itself

template <typename T, bool (*Convert)(VariantObject*, T*), ValueForm Form>
bool ViaVariant(RuntimeObject* object, PropertyNumber* out)
{
    T value{};
    if (!Convert(object, &value)) return false;
    if constexpr (std::is_floating_point_v<T>)
        *out = NumberOf(Form, 0, double(value));
    else if constexpr (std::is_signed_v<T>)
        *out = NumberOf(Form, uint64_t(int64_t(value)), 0);
    else
        *out = NumberOf(Form, uint64_t(value), 0);
    return true;
}

bool ViaBoolean(RuntimeObject* object, PropertyNumber* out)
{
    bool value = false;
    if (!ConvertObjectToBoolean(object, &value)) return false;
    *out = NumberOf(ValueForm::U8, value ? 1 : 0, 0);
    return true;
}

bool ViaType(RuntimeObject* object, PropertyNumber* out)
{
    *out = NumberOf(ValueForm::I32, uint64_t(int64_t(object ? VarType(object) : 0)), 0);
    return true;
}

constexpr auto kInt32 = &ViaVariant<int32_t, &ConvertObjectToInt32, ValueForm::I32>;
constexpr auto kUInt32 = &ViaVariant<uint32_t, &ConvertObjectToUInt32, ValueForm::U32>;
constexpr auto kColor = &ViaVariant<uint32_t, &ConvertObjectToColor, ValueForm::U32>;
constexpr auto kOSType = &ViaVariant<uint32_t, &ConvertObjectToOSType, ValueForm::U32>;
constexpr auto kInt64 = &ViaVariant<int64_t, &ConvertObjectToInt64, ValueForm::I64>;
constexpr auto kUInt64 = &ViaVariant<uint64_t, &ConvertObjectToUInt64, ValueForm::U64>;
constexpr auto kCurrency = &ViaVariant<Currency, &ConvertObjectToCurrency, ValueForm::Currency>;
constexpr auto kSingle = &ViaVariant<float, &ConvertObjectToSingle, ValueForm::F32>;
constexpr auto kDouble = &ViaVariant<double, &ConvertObjectToDouble, ValueForm::F64>;

// Types no object accessor hands out or takes.
bool IsNonObjectType(const string& type, bool forSetter)
{
    if (type.Length() == 0) return true; // a code without a name: not an object
    const std::string_view text = TextOf(type);
    if (text.size() >= 2 && text.substr(text.size() - 2) == "()") return true; // an array
    if (NameIn(type, {"String", "Double", "Single", "Integer", "Color", "Int32", "UInt32", "Int64", "UInt64", "Int16",
                      "UInt16", "Int8", "UInt8", "Currency", "Boolean", "Ptr", "CString", "WString", "PString",
                      "CFStringRef", "WindowPtr", "OSType"}))
        return true;
    return !forSetter && NameIn(type, {"Short", "Byte"});
}

// The string, pointer and OSType getters: the property's own type only, the
// getter's result stored unchanged.
template <typename T>
bool GetExact(RuntimeObject* object, const char* name, T* out, const char* typeName,
              bool (*variant)(VariantObject*, T*), std::initializer_list<const char*> variantNames)
{
    if (!out || !name) return false;
    if (const PropertyInfo* info = FindProperty(object, name); info && info->getter) {
        if (!NamesEqual(TextOf(info->type), typeName)) return false;
        *out = CallGetter<T>(info->getter, object, info->param);
        return true;
    }
    if (HasMethodNamed(object, name)) {
        const std::string declaration = std::string(name) + "() as " + typeName;
        if (OMBRproc method = OMBRLoadObjectMethod(object, declaration.c_str())) {
            *out = reinterpret_cast<T (*)(RuntimeObject*)>(method)(object);
            return true;
        }
    }
    for (const char* variantName : variantNames)
        if (NamesEqual(name, variantName)) return variant(object, out);
    return false;
}

template <typename T>
bool SetExact(RuntimeObject* object, const char* name, T value, const char* typeName)
{
    if (!name) return false;
    const PropertyInfo* info = FindProperty(object, name);
    if (!info || !info->setter || !NamesEqual(TextOf(info->type), typeName)) return false;
    CallSetter<T>(info->setter, object, info->param, value);
    return true;
}

bool PtrOf(VariantObject* object, void** out)
{
    return ConvertObjectToPtr(object, out);
}
bool CStringOf(VariantObject* object, void** out)
{
    const char* text = nullptr;
    if (!ConvertObjectToCString(object, &text)) return false;
    *out = const_cast<char*>(text);
    return true;
}
bool WStringOf(VariantObject* object, void** out)
{
    const wchar_t* text = nullptr;
    if (!ConvertObjectToWString(object, &text)) return false;
    *out = const_cast<wchar_t*>(text);
    return true;
}
bool PStringOf(VariantObject* object, void** out)
{
    const unsigned char* text = nullptr;
    if (!ConvertObjectToPString(object, &text)) return false;
    *out = const_cast<unsigned char*>(text);
    return true;
}

} // namespace

ValueForm FormOfType(const string& type)
{
    if (NameIn(type, {"Integer", "Int32", "Color"})) return ValueForm::I32;
    if (NameIn(type, {"UInt32", "OSType"})) return ValueForm::U32;
    if (NameIn(type, {"Int16", "Short"})) return ValueForm::I16;
    if (type == string("UInt16")) return ValueForm::U16;
    if (type == string("Int8")) return ValueForm::I8;
    if (NameIn(type, {"UInt8", "Byte", "Boolean"})) return ValueForm::U8;
    if (type == string("Int64")) return ValueForm::I64;
    if (type == string("UInt64")) return ValueForm::U64;
    if (type == string("Currency")) return ValueForm::Currency;
    if (type == string("Single")) return ValueForm::F32;
    if (type == string("Double")) return ValueForm::F64;
    if (type == string("String")) return ValueForm::String;
    if (NameIn(type, {"Ptr", "CString", "WString", "PString", "CFStringRef", "WindowPtr"})) return ValueForm::Pointer;
    return ValueForm::Object;
}

namespace {

const PropertyInfo* FindProperty(RuntimeObject* object, const char* name)
{
    if (!object || !name || !object->classPtr) return nullptr;
    const string key = DefinitionText(name);
    NameMap& names = Cache().For(object->classPtr);
    PropertyInfo* info = nullptr;
    if (names.GetEntry(key, info)) return info;
    const RuntimeClass* cls = object->classPtr;
    for (int32_t i = 0; i < cls->properties.count; ++i) {
        const RuntimeProperty& entry = cls->properties.entries[i];
        if (!(string(entry.name) == key)) continue;
        info = new PropertyInfo{DeclaredType(entry), entry.getter, entry.setter, entry.accessorParameter};
        info->form = FormOfType(info->type);
        info->numeric = IsNumericType(info->type);
        info->settable = IsSettableNumeric(info->type, false) && !NameIn(info->type, {"OSType"});
        info->isBoolean = NameIn(info->type, {"Boolean"});
        info->isOSType = NameIn(info->type, {"OSType"});
        info->notObjectGet = IsNonObjectType(info->type, false);
        info->notObjectSet = IsNonObjectType(info->type, true);
        break;
    }
    // A miss is kept too, so a plug-in probing for it does not walk the table again.
    names.AddEntry(key, info);
    return info;
}

} // namespace

bool GetObjectProperty(RuntimeObject* object, const char* name, string* type, RuntimeCode* getter,
                       RuntimeCode* setter, intptr_t* param)
{
    if (!object || !name || !object->classPtr) return false;
    if (!OX_CHECK_TEXT(type, "outType")) return false;
    const PropertyInfo* info = FindProperty(object, name);
    if (!info) return false;
    *type = info->type;
    if (getter) *getter = info->getter;
    if (setter) *setter = info->setter;
    if (param) *param = info->param;
    return !(getter && !info->getter) && !(setter && !info->setter);
}

// ---- The typed getters

extern "C" OMBRIX_API bool OMBRGetPropValueInt(RuntimeObject* object, const char* name, int32_t* value)
{
    return GetNumeric(object, name, value,
                      {ValueForm::I32, false, {"() as Integer", "() as Int32"},
                       {{"Value", kInt32}, {"IntegerValue", kInt32}, {"ColorValue", kColor}, {"OSTypeValue", kOSType},
                        {"Type", &ViaType}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueUInt32(RuntimeObject* object, const char* name, uint32_t* value)
{
    return GetNumeric(object, name, value,
                      {ValueForm::U32, false, {"() as UInt32"}, {{"UInt32Value", kUInt32}, {"OSTypeValue", kOSType}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueInt16(RuntimeObject* object, const char* name, int16_t* value)
{
    return GetNumeric(object, name, value, {ValueForm::I16, false, {"() as Int16", "() as Short"}, {{"Int16Value", kInt32}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueUInt16(RuntimeObject* object, const char* name, uint16_t* value)
{
    return GetNumeric(object, name, value, {ValueForm::U16, false, {"() as UInt16"}, {{"UInt16Value", kUInt32}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueInt8(RuntimeObject* object, const char* name, int8_t* value)
{
    return GetNumeric(object, name, value, {ValueForm::I8, false, {"() as Int8"}, {{"Int8Value", kInt32}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueUInt8(RuntimeObject* object, const char* name, uint8_t* value)
{
    return GetNumeric(object, name, value,
                      {ValueForm::U8, true, {"() as UInt8", "() as Byte", "() as Boolean"},
                       {{"UInt8Value", kUInt32}, {"BooleanValue", &ViaBoolean}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueInt64(RuntimeObject* object, const char* name, int64_t* value)
{
    return GetNumeric(object, name, value,
                      {ValueForm::I64, false, {"() as Int64"}, {{"Int64Value", kInt64}, {"CurrencyValue", kCurrency}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueUInt64(RuntimeObject* object, const char* name, uint64_t* value)
{
    return GetNumeric(object, name, value,
                      {ValueForm::U64, false, {"() as UInt64"}, {{"UInt64Value", kUInt64}, {"CurrencyValue", kCurrency}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueSingle(RuntimeObject* object, const char* name, float* value)
{
    return GetNumeric(object, name, value,
                      {ValueForm::F32, false, {"() as Single"}, {{"Value", kSingle}, {"SingleValue", kSingle}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueDouble(RuntimeObject* object, const char* name, double* value)
{
    return GetNumeric(object, name, value,
                      {ValueForm::F64, false, {"() as Double"}, {{"Value", kDouble}, {"DoubleValue", kDouble}}});
}

extern "C" OMBRIX_API bool OMBRGetPropValueString(RuntimeObject* object, const char* name, stringStorage** value)
{
    return GetExact<stringStorage*>(object, name, value, "String", &ConvertObjectToString, {"Value", "StringValue"});
}

extern "C" OMBRIX_API bool OMBRGetPropValuePtr(RuntimeObject* object, const char* name, void** value)
{
    return GetExact<void*>(object, name, value, "Ptr", &PtrOf, {"Value", "PtrValue"});
}

extern "C" OMBRIX_API bool OMBRGetPropValueCString(RuntimeObject* object, const char* name, void** value)
{
    return GetExact<void*>(object, name, value, "CString", &CStringOf, {"Value", "CStringValue"});
}

extern "C" OMBRIX_API bool OMBRGetPropValueWString(RuntimeObject* object, const char* name, void** value)
{
    return GetExact<void*>(object, name, value, "WString", &WStringOf, {"Value", "WStringValue"});
}

extern "C" OMBRIX_API bool OMBRGetPropValuePString(RuntimeObject* object, const char* name, void** value)
{
    return GetExact<void*>(object, name, value, "PString", &PStringOf, {"Value", "PStringValue"});
}

extern "C" OMBRIX_API bool OMBRGetPropValueCFStringRef(RuntimeObject* object, const char* name, void** value)
{
    return GetExact<void*>(object, name, value, "CFStringRef", &PtrOf, {"Value", "CFStringRefValue"});
}

extern "C" OMBRIX_API bool OMBRGetPropValueOSType(RuntimeObject* object, const char* name, uint32_t* value)
{
    return GetExact<uint32_t>(object, name, value, "OSType", &ConvertObjectToOSType, {"Value", "OSTypeValue"});
}

extern "C" OMBRIX_API bool OMBRGetPropValueObject(RuntimeObject* object, const char* name, RuntimeObject** value)
{
    if (!value || !name) return false;
    if (const PropertyInfo* info = FindProperty(object, name); info && info->getter) {
        if (info->notObjectGet) return false;
        *value = CallGetter<RuntimeObject*>(info->getter, object, info->param);
        return true;
    }
    if (HasMethodNamed(object, name)) {
        const std::string declaration = std::string(name) + "() as Object";
        if (OMBRproc method = OMBRLoadObjectMethod(object, declaration.c_str())) {
            *value = reinterpret_cast<RuntimeObject* (*)(RuntimeObject*)>(method)(object);
            return true;
        }
    }
    if (NamesEqual(name, "Value") || NamesEqual(name, "ObjectValue")) {
        if (object) RuntimeLockObject(object);
        *value = object;
        return true;
    }
    if (NamesEqual(name, "DateValue")) return ConvertObjectToDate(object, value);
    return false;
}

// ---- The typed setters

extern "C" OMBRIX_API bool OMBRSetPropValueInt(RuntimeObject* object, const char* name, int32_t value)
{
    return SetNumeric(object, name, value, ValueForm::I32, {"(assigns foo as Integer)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueUInt32(RuntimeObject* object, const char* name, uint32_t value)
{
    return SetNumeric(object, name, value, ValueForm::U32, {"(assigns foo as UInt32)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueInt16(RuntimeObject* object, const char* name, int16_t value)
{
    return SetNumeric(object, name, value, ValueForm::I16, {"(assigns foo as Int16)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueUInt16(RuntimeObject* object, const char* name, uint16_t value)
{
    return SetNumeric(object, name, value, ValueForm::U16, {"(assigns foo as UInt16)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueInt8(RuntimeObject* object, const char* name, int8_t value)
{
    return SetNumeric(object, name, value, ValueForm::I8, {"(assigns foo as Int8)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueUInt8(RuntimeObject* object, const char* name, uint8_t value)
{
    return SetNumeric(object, name, value, ValueForm::U8,
                      {"(assigns foo as UInt8)", "(assigns foo as Byte)", "(assigns foo as Boolean)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueInt64(RuntimeObject* object, const char* name, int64_t value)
{
    return SetNumeric(object, name, value, ValueForm::I64, {"(assigns foo as Int64)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueUInt64(RuntimeObject* object, const char* name, uint64_t value)
{
    return SetNumeric(object, name, value, ValueForm::U64, {"(assigns foo as UInt64)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueSingle(RuntimeObject* object, const char* name, float value)
{
    return SetNumeric(object, name, value, ValueForm::F32, {"(assigns foo as Single)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueDouble(RuntimeObject* object, const char* name, double value)
{
    return SetNumeric(object, name, value, ValueForm::F64, {"(assigns foo as Double)"});
}

extern "C" OMBRIX_API bool OMBRSetPropValueString(RuntimeObject* object, const char* name, stringStorage* value)
{
    return SetExact(object, name, value, "String");
}

extern "C" OMBRIX_API bool OMBRSetPropValuePtr(RuntimeObject* object, const char* name, void* value)
{
    return SetExact(object, name, value, "Ptr");
}

extern "C" OMBRIX_API bool OMBRSetPropValueCString(RuntimeObject* object, const char* name, void* value)
{
    return SetExact(object, name, value, "CString");
}

extern "C" OMBRIX_API bool OMBRSetPropValueWString(RuntimeObject* object, const char* name, void* value)
{
    return SetExact(object, name, value, "WString");
}

extern "C" OMBRIX_API bool OMBRSetPropValuePString(RuntimeObject* object, const char* name, void* value)
{
    return SetExact(object, name, value, "PString");
}

extern "C" OMBRIX_API bool OMBRSetPropValueCFStringRef(RuntimeObject* object, const char* name, void* value)
{
    return SetExact(object, name, value, "CFStringRef");
}

extern "C" OMBRIX_API bool OMBRSetPropValueObject(RuntimeObject* object, const char* name, RuntimeObject* value)
{
    if (!name) return false;
    const PropertyInfo* info = FindProperty(object, name);
    if (!info || !info->setter || info->notObjectSet) return false;
    const string& type = info->type;
    const RuntimeCode setter = info->setter;
    const intptr_t param = info->param;
    bool accepted = !value || NamesEqual(TextOf(type), "Object");
    if (!accepted) {
        for (const RuntimeClass* cls = value->classPtr; cls && !accepted; cls = cls->super)
            accepted = string(cls->name) == type;
        const RuntimeClass* own = value->classPtr;
        for (int32_t i = 0; own && !accepted && i < own->interfaceCount; ++i) {
            const RuntimeClass* iface = own->interfaces[i].interface;
            if (!OX_CHECK_TEXT(iface, "iface.super")) continue;
            accepted = string(iface->name) == type;
        }
    }
    if (!accepted) return false;
    CallSetter<RuntimeObject*>(setter, object, param, value);
    return true;
}
