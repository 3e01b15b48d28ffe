// Declarations of members as the language spells them: type names, parameter
// lists, return types and property declarations.
#include <cinttypes>
#include <cstdio>

#include "core/util/Assert.h"
#include "core/classes/ObjectDefinition.h"

namespace {

bool NamedType(const PropertyType* type, std::string_view name)
{
    return type && type->kind == kPropertyTypeNamed && type->name && NamesEqual(type->name, name);
}

// The text after a parameter's type that shows its default value.
std::string DefaultText(const ParamRow& param)
{
    const PropertyType* type = param.parameterType;
    if (NamedType(type, "String")) {
        std::string text = "=\"";
        text += TextOf(string(reinterpret_cast<stringStorage*>(param.defaultValue)));
        return text + "\"";
    }
    if (NamedType(type, "Boolean")) return param.defaultValue ? "=True" : "=False";
    char buffer[32];
    if (NamedType(type, "Color")) {
        snprintf(buffer, sizeof buffer, "=&h%08" PRIX32, static_cast<uint32_t>(param.defaultValue));
        return buffer;
    }
    if (AsDefinition(type) && param.defaultValue == 0) return "=Nil";
    snprintf(buffer, sizeof buffer, "=%" PRIdPTR, param.defaultValue);
    return buffer;
}

} // namespace

std::string GetName(const PropertyType* type)
{
    if (!type) return {};
    switch (type->kind) {
    case kPropertyTypeNamed:
        return type->name ? type->name : "";
    case kPropertyTypeArray:
        OX_CLASSIC_ASSERT_TEXT(type->elementType, "atype->elementType");
        return GetName(type->elementType) + "()";
    case kPropertyTypeClass:
        return std::string(TextOf(static_cast<const ObjectDefinition*>(type)->className));
    default:
        return {};
    }
}

std::string ObjectMethod::BuildPrototypeReturn() const
{
    if (row.returnType) return GetName(row.returnType);
    return std::string(TextOf(returnText));
}

std::string ObjectMethod::BuildPrototypeParams() const
{
    if (row.paramCount <= 0 || !row.params) return std::string(TextOf(paramText));

    const bool extends = row.extendsAssigns & kMethodExtends;
    const bool assigns = row.extendsAssigns & kMethodAssigns;
    std::string text;
    for (int32_t i = 0; i < row.paramCount; ++i) {
        const ParamRow& param = row.params[i];
        if (i > 0) text += ", ";
        if (i == 0 && extends) text += "Extends ";
        if (i == row.paramCount - 1 && assigns) text += "Assigns ";
        if (param.paramArray) text += "ParamArray ";
        if (param.byRef) text += "ByRef ";
        text += param.name ? param.name : "";
        const PropertyType* type = param.parameterType;
        if (type && type->kind == kPropertyTypeArray)
            text += "() As " + GetName(type->elementType);
        else
            text += " As " + GetName(type);
        if (param.hasDefault) text += DefaultText(param);
    }
    return text;
}

bool ObjectMethod::ContainsOnlyDefaultParameters() const
{
    for (int32_t i = 0; i < row.paramCount && row.params; ++i)
        if (!row.params[i].hasDefault) return false;
    return true;
}

std::string InstanceVariable::BuildDeclaration() const
{
    std::string text;
    if (IsUserVariable()) {
        text = TextOf(declaration);
    } else {
        OX_CLASSIC_ASSERT_TEXT(type, "varType");
        text = std::string(TextOf(name)) + " As " + GetName(type);
    }
    if (access & kAccessPrivateBit) return "Private " + text;
    if (access & kAccessProtected) return "Protected " + text;
    return text;
}

bool InstanceVariable::IsArray() const
{
    if (type) return type == &arrayType;
    std::string_view source = TextOf(declaration);
    size_t paren = source.find('(');
    if (paren == std::string_view::npos) return false;
    size_t comment = source.find("//");
    size_t quote = source.find('\'');
    return !(comment < paren) && !(quote < paren);
}

bool InstanceVariable::IsVisibleInIDE() const
{
    const bool isArrayType = type && type->kind == kPropertyTypeArray;
    if (!IsUserVariable()) return !(propertyBits & (kPropertyReadOnly | kPropertyHidden)) && !isArrayType;
    if (access & kAccessPluginVisible) return !isArrayType;
    return false;
}
