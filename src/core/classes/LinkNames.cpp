// The compiled names of members: member name, "%", return code, "%", owner
// code, one code per parameter ("&" before a ByRef one).
#include <string>

#include "core/util/Assert.h"
#include "core/classes/ObjectDefinition.h"
#include "core/util/TextRoutines.h"
#include "text/CaseFold.h"

namespace {

struct TypeCode {
    const char* name;
    const char* code;
};

constexpr TypeCode kTypeCodes[] = {
    {"String", "s"},  {"Integer", "i4"}, {"Int32", "i4"}, {"UInt32", "u4"}, {"Int64", "i8"},
    {"UInt64", "u8"}, {"Int16", "i2"},   {"Short", "i2"}, {"UInt16", "u2"}, {"Int8", "i1"},
    {"UInt8", "u1"},  {"Byte", "u1"},    {"Boolean", "b"}, {"Single", "f4"}, {"Double", "f8"},
    {"Currency", "e"}, {"Color", "c"},   {"Ptr", "p"},    {"CString", "z"}, {"PString", "l"},
    {"WindowPtr", "w"}, {"Class", "x"},
};

// "o<", the class name, ">".
std::string ClassCode(std::string_view className)
{
    std::string code = "o<";
    code += className;
    code += '>';
    return code;
}

} // namespace

bool NamesEqual(std::string_view a, std::string_view b)
{
    // Names written in the library's sources read as ASCII, as string literals do.
    return CompareIgnoringCase(a.data(), long(a.size()), b.data(), long(b.size()), kEncodingASCII) == 0;
}

std::string BuildLinkNameTypeCode(const PropertyType* type)
{
    if (!type) return {};
    switch (type->kind) {
    case kPropertyTypeArray: {
        std::string code = "a";
        code += std::to_string(type->dimensions);
        code += BuildLinkNameTypeCode(type->elementType);
        return code;
    }
    case 2: // a class not known by its definition
        return ClassCode({});
    case kPropertyTypeClass:
        return ClassCode(GetName(type));
    case kPropertyTypeNamed: {
        std::string_view name = type->name ? type->name : "";
        for (const TypeCode& entry : kTypeCodes)
            if (NamesEqual(name, entry.name)) return entry.code;
        std::string message = "Unknown type name: " + std::string(name);
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "", message.c_str());
        return {};
    }
    default:
        return {};
    }
}

std::string ObjectMethod::BuildLinkName(const ObjectDefinition* owner, bool isSetter) const
{
    std::string link;
    if (isSetter) link += '=';
    link += TextOf(alternativeName.Length() ? alternativeName : name);
    link += '%';
    if (!isSetter) link += BuildLinkNameTypeCode(row.returnType);
    link += '%';
    if (owner) link += ClassCode(TextOf(owner->className));
    for (int32_t i = 0; i < row.paramCount && row.params; ++i) {
        const ParamRow& param = row.params[i];
        if (!param.parameterType) {
            std::string message = std::string(TextOf(name)) + " has a null parameter type ptr";
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "param->parameterType",
                                     message.c_str());
            continue;
        }
        if (param.byRef) link += '&';
        link += BuildLinkNameTypeCode(param.parameterType);
    }
    if (isSetter && row.returnType) link += BuildLinkNameTypeCode(row.returnType);
    return link;
}
