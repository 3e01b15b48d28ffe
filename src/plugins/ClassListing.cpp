// Listing a run-time class's properties and methods as declarations, and
// finding an object's method (or a global function) by its declaration.
#include <ombrix/plugin.h>

#include <string>

#include "core/entrypoints/GlobalFunctions.h"
#include "core/util/Assert.h"
#include "plugins/ClassListing.h"
#include "plugins/DeclarationParser.h"
#include "plugins/TypeCodes.h"

namespace {

// The text starts one byte into the buffer. The view borrows it, so it must not outlive the
// string.
std::string_view View(stringStorage* s)
{
    return s ? std::string_view(reinterpret_cast<const char*>(s->buffer + 1), s->length) : std::string_view();
}

// The declaration's text for the type code at the front of code, which
// loses what was read: " As Int32", or "(,) As Int32" for an array.
std::string TypeText(std::string_view& code)
{
    // Array codes start with this letter in either case and go to their own reader, because the
    // dimensions are written before " As " and the element type after it.
    if (!code.empty() && (code.front() == 'a' || code.front() == 'A')) {
        int32_t dimensions = 0;
        std::string element;
        UnmangleArrayCode(code, &dimensions, &element);
        if (!OX_CHECK_TEXT(dimensions > 0, "dimensions > 0")) dimensions = 1;
        return DimensionText(dimensions) + " As " + element;
    }
    return " As " + UnmangleTypeCode(code);
}

// A parsed declaration whose parameters are given back at the end.
struct Parsed {
    // Starts zeroed, so the destructor has defined values to hand to FreeParsedParams even when
    // parsing stopped before filling the row.
    MethodRow row{};
    string name;
    bool super = false;
    bool ok = false;
    explicit Parsed(const char* text) { ok = ParseExternalDeclaration(text, &row, &name, &super); }
    ~Parsed() { FreeParsedParams(row.params, row.paramCount); }
    // Not copyable: two copies would free the same parameters.
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;
};

} // namespace

std::string PropertyDeclaration(const RuntimeProperty& entry)
{
    // TypeText shortens the view it is given, so it works on a local one and the entry stays as it
    // is.
    std::string_view code = View(entry.typeCode);
    return std::string(View(entry.name)) + TypeText(code);
}

// Each output may be null. Nothing is written before the entry has passed the first test, and a
// caller that passes no declaration skips the building of text altogether.
bool GetMethodInfo(const RuntimeMethod* method, RuntimeCode* function, std::string* declaration, string* name)
{
    if (!method || !method->name || method->name->length == 0 || !method->function) return false;
    if (function) *function = method->function;
    if (name) *name = string(method->name);
    if (!declaration) return true;

    // The link name is cut at its first two percent signs. For "Foo%R%P", first is 3, rest is
    // "R%P" and second is 1, which gives the return code "R" and the parameter codes "P". Without
    // a second sign the whole rest is the return code and there are no parameters.
    std::string_view link = View(method->linkName);
    const size_t first = link.find('%');
    std::string_view rest = first == std::string_view::npos ? std::string_view() : link.substr(first + 1);
    const size_t second = rest.find('%');
    std::string_view returnCode = rest.substr(0, second);
    std::string_view params = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);

    // Nothing between the two signs, as in "Foo%%P", means no return value, hence a Sub.
    std::string text = returnCode.empty() ? "Sub " : "Function ";
    if (method->flags & 2) text = "Shared " + text;
    text += View(method->name);
    text += "(";
    long lastStart = -1, secondLastStart = -1;
    // TypeText takes one code off the front in each round, which is what brings the loop to its
    // end. Link names carry no parameter names, so they are numbered from param0.
    for (int i = 0; !params.empty(); ++i) {
        // The starts of the last two parameters are kept, measured before any "ByRef ", because
        // the modifiers below go in front of it.
        secondLastStart = lastStart;
        lastStart = long(text.size());
        if (params.front() == '&') {
            params.remove_prefix(1);
            text += "ByRef ";
        }
        text += "param" + std::to_string(i);
        text += TypeText(params);
        if (!params.empty()) text += ", ";
    }
    const bool assigns = method->flags & 4;
    const bool paramArray = method->flags & 8;
    if (assigns && paramArray) {
        if (OX_CHECK_TEXT(lastStart >= 0, "lastParamDeclStart >= 0") &&
            OX_CHECK_TEXT(secondLastStart >= 0, "secondLastParamDeclStart >= 0") &&
            OX_CHECK_TEXT(lastStart > secondLastStart, "lastParamDeclStart > secondLastParamDeclStart")) {
            // The later position is filled first. In "Sub F(param0 As X, param1 As Y" the starts
            // are 6 and 19; inserting at 19 leaves 6 correct, while inserting "ParamArray " at 6
            // first would move the other start to 30.
            text.insert(size_t(lastStart), "Assigns ");
            text.insert(size_t(secondLastStart), "ParamArray ");
        }
    } else if (assigns || paramArray) {
        // A single modifier belongs to the last parameter. With no parameters the check reports it
        // and the declaration goes out without the modifier.
        if (OX_CHECK_TEXT(lastStart != -1, "-1 != lastParamDeclStart"))
            text.insert(size_t(lastStart), assigns ? "Assigns " : "ParamArray ");
    }
    text += ")";
    if (!returnCode.empty()) text += TypeText(returnCode);
    *declaration = std::move(text);
    return true;
}

// A nil class or an index a plug-in got wrong answers nil, not an alert
// (whose default would end the application).
const RuntimeMethod* GetClassMethodByIndex(const RuntimeClass* cls, int32_t index)
{
    if (!cls || index < 0 || index >= cls->methods.count) return nullptr;
    return &cls->methods.entries[index];
}

extern "C" OMBRIX_API int32_t OMBRCountClassMethods(RuntimeClass* cls)
{
    return cls ? cls->methods.count : 0;
}

extern "C" OMBRIX_API bool OMBRGetClassMethod(RuntimeClass* cls, int32_t index, OMBRproc* function,
                                              stringStorage** declaration)
{
    // A nil class or a bad index gives a nil method here, which GetMethodInfo refuses, so both
    // outputs stay untouched when the answer is false.
    const RuntimeMethod* method = GetClassMethodByIndex(cls, index);
    RuntimeCode code = nullptr;
    std::string text;
    if (!GetMethodInfo(method, &code, declaration ? &text : nullptr, nullptr)) return false;
    if (function) *function = reinterpret_cast<OMBRproc>(code);
    if (declaration) *declaration = DefinitionText(text).ExtractStringStorage();
    return true;
}

extern "C" OMBRIX_API int32_t OMBRCountClassProperties(RuntimeClass* cls)
{
    return cls ? cls->properties.count : 0;
}

extern "C" OMBRIX_API bool OMBRGetClassProperty(RuntimeClass* cls, int32_t index, OMBRproc* getter,
                                                OMBRproc* setter, intptr_t* param, stringStorage** declaration)
{
    if (!cls || index < 0 || index >= cls->properties.count) return false;
    const RuntimeProperty& entry = cls->properties.entries[index];
    if (getter) *getter = reinterpret_cast<OMBRproc>(entry.getter);
    if (setter) *setter = reinterpret_cast<OMBRproc>(entry.setter);
    if (param) *param = entry.accessorParameter;
    if (declaration) *declaration = DefinitionText(PropertyDeclaration(entry)).ExtractStringStorage();
    return true;
}

// Searches one method table only, without climbing the class chain. An entry with the right name
// has its declaration rebuilt from the link name and parsed like the wanted one, so that both
// sides reach MethodsMatch in the same form and overloads are told apart. The first match wins.
extern "C" OMBRIX_API OMBRproc OMBRLoadObjectMethod(RuntimeObject* object, const char* declaration)
{
    if (!object || !object->classPtr) return nullptr;
    Parsed wanted(declaration);
    if (!wanted.ok) return nullptr;
    // A declaration marked super starts at the direct superclass; a class without one answers nil.
    const RuntimeClass* cls = wanted.super ? object->classPtr->super : object->classPtr;
    if (!cls) return nullptr;
    for (int32_t i = 0; i < cls->methods.count; ++i) {
        const RuntimeMethod& entry = cls->methods.entries[i];
        // The names are compared first, which spares building and parsing a declaration for each
        // unrelated entry.
        if (!(string(entry.name) == wanted.name)) continue;
        RuntimeCode function = nullptr;
        std::string text;
        if (!GetMethodInfo(&entry, &function, &text, nullptr)) continue;
        Parsed found(text.c_str());
        if (found.ok && MethodsMatch(&wanted.row, &found.row)) return reinterpret_cast<OMBRproc>(function);
    }
    return nullptr;
}

// The first argument is ignored. Global functions already have parsed rows, so they are compared
// directly, without the detour through text that object methods need.
extern "C" OMBRIX_API OMBRproc OMBRLoadGlobalMethod(const char*, const char* declaration)
{
    Parsed wanted(declaration);
    if (!wanted.ok) return nullptr;
    const int32_t count = CountIntrinsicFunctions();
    for (int32_t i = 0; i < count; ++i) {
        MethodRow* row = GetIntrinsicFunction(i);
        // A missing row ends the whole search, whereas a row without a name is just passed over.
        if (!OX_CHECK_TEXT(row, "meth")) return nullptr;
        if (!row->name || !NamesEqual(row->name, wanted.row.name)) continue;
        if (MethodsMatch(&wanted.row, row)) return reinterpret_cast<OMBRproc>(row->method.toc);
    }
    return nullptr;
}
