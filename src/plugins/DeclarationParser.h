// Reads one member declaration in the language's syntax ("Function
// Name(ByRef x As Integer, y() As String = "") As Double") into the name,
// parameter rows and types of a method row, and compares two parsed
// declarations. Text from plug-ins is outside data: every token is bounded,
// at most 32 parameters are taken, and a declaration that does not parse is
// refused (reported when a plug-in is loading), never an abort.
#pragma once

#include <ombrix/classes.h>

#include <string>
#include <string_view>

#include "text/String.h"

constexpr int32_t kMaxDeclarationParameters = 32;

// The outputs of one parse. Params (and their names) are malloc'd and owned
// by whoever keeps them; FreeParsedParams gives them back.
struct ParsedDeclaration {
    string name;
    string paramText;
    string returnText;
    const PropertyType* returnType = nullptr;
    int32_t paramCount = 0;
    ParamRow* params = nullptr;
    bool extends = false;
    bool assigns = false;
    bool super = false;
};

// Parses declaration into out. On failure the outputs hold no parameters and
// the result is false; diagnostic, when given, receives the reason.
bool ParseExternalDeclaration(ParsedDeclaration& out, const char* declaration, std::string* diagnostic = nullptr);

// Fills a method row: its name points at *name's text, its extends/assigns
// word is 1, 2 or 3 by the marks. Both row and name are required.
bool ParseExternalDeclaration(const char* declaration, MethodRow* row, string* name, bool* super);

void FreeParsedParams(ParamRow*& params, int32_t& count);

// The extra type words: "UInt64", "Int64", "UInt32", "Int32", "UInt16",
// "Int16", "UInt8", "Int8", "Ptr", "WindowPtr", "CString", "PString",
// "OSType", "Currency" (any letter case); nil for anything else.
const PropertyType* StringToPropertyType(const string& s);
const PropertyType* StringToPropertyType(std::string_view s);

// The one-dimensional array type of an element type (one record per element
// type, kept for the life of the process).
const PropertyType* ArrayTypeOf(const PropertyType* element);

// Whether two parsed method rows declare the same member.
bool MethodsMatch(const MethodRow* a, const MethodRow* b);
