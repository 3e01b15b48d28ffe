/*
 * Reads a member declaration such as "Function Sum(a As Integer, b As Integer) As Double" into a
 * name, types and parameter rows, and compares methods by signature. ParseExternalDeclaration runs
 * a Parser: Run reads the name and return type, hands the parenthesised list to ParseParameters,
 * and builds the rows only after both have succeeded. The caller then owns the rows and releases
 * them with FreeParsedParams. Types are shared pointers, with the array types made here kept in
 * one cache, so signatures can be compared largely by pointer.
 */
#include "plugins/DeclarationParser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "core/classes/ClassDefinition.h"
#include "core/util/Assert.h"
#include "core/classes/ObjectDefinition.h"
#include "plugins/DeclarationLexer.h"
#include "plugins/LoadedPlugin.h"
#include "plugins/PluginClasses.h"

namespace {

struct Parameter {
    std::string name;
    const PropertyType* type = nullptr;
    bool byRef = false;
    bool optional = false;
};

// The type a built-in type keyword stands for, or nil.
const PropertyType* KeywordType(int token)
{
    switch (token) {
    case kTokenInteger:
        return &integerType;
    case kTokenBoolean:
        return &booleanType;
    case kTokenColor:
        return &colourType;
    case kTokenString:
        return &stringType;
    case kTokenDouble:
        return &doubleType;
    case kTokenSingle:
        return &singleType;
    case kTokenObject:
        return ObjectClass();
    default:
        return nullptr;
    }
}

// Built-in names win over a class of the same name. The view is copied because the class lookup is
// passed a C text, and a view need not end in a zero byte.
const PropertyType* NamedType(std::string_view text)
{
    if (const PropertyType* type = StringToPropertyType(text)) return type;
    return LoadingPluginClassDependence(std::string(text).c_str());
}

// Good for one parse, since Run does not reset mParams or the two indexes. out and why refer to
// the caller's objects, and the text must stay valid because the lexer reads it in place.
class Parser {
public:
    Parser(ParsedDeclaration& out, const char* text, std::string& why) : mOut(out), mText(text), mWhy(why) {}

    bool Run();

private:
    bool Fail(const char* reason)
    {
        mWhy = reason;
        return false;
    }
    bool UnknownType()
    {
        mWhy = "Unknown type \"" + std::string(mLexer.TokenText()) + "\"";
        return false;
    }
    bool ParseParameters();

    ParsedDeclaration& mOut;
    const char* mText;
    std::string& mWhy;
    DeclarationLexer mLexer;
    std::vector<Parameter> mParams;
    int mExtendsIndex = -1;
    int mAssignsIndex = -1;
};

// Starts just after the opening parenthesis and consumes the closing one. Each round takes an
// optional modifier, the name, "()" for an array, As, the type and an optional default, with token
// as the one token of lookahead carried from step to step.
bool Parser::ParseParameters()
{
    const size_t textStart = mLexer.TokenPos();
    size_t textEnd = textStart;
    int token = mLexer.Lex();
    if (token == ')') return true;
    for (;;) {
        if (mParams.size() >= size_t(kMaxDeclarationParameters)) return Fail("Too many parameters");
        Parameter param;
        const int index = static_cast<int>(mParams.size());
        switch (token) {
        case kTokenByVal:
            token = mLexer.Lex();
            break;
        case kTokenByRef:
            param.byRef = true;
            token = mLexer.Lex();
            break;
        case kTokenExtends:
            mExtendsIndex = index;
            token = mLexer.Lex();
            break;
        case kTokenAssigns:
            mAssignsIndex = index;
            token = mLexer.Lex();
            break;
        default:
            break;
        }
        if (token != kTokenIdentifier || mLexer.TokenTooLong()) return Fail("Invalid plugin method format");
        // Copied at once, as the next Lex overwrites the token buffer.
        param.name = mLexer.TokenText();
        token = mLexer.Lex();
        bool isArray = false;
        if (token == '(') {
            if (mLexer.Lex() != ')') return Fail("Invalid plugin method format");
            isArray = true;
            token = mLexer.Lex();
        }
        if (token != kTokenAs) return Fail("Invalid plugin method format");
        token = mLexer.Lex();
        const PropertyType* type = KeywordType(token);
        if (!type) {
            if (token != kTokenIdentifier || mLexer.TokenTooLong()) return Fail("Invalid plugin method format");
            type = NamedType(mLexer.TokenText());
            if (!type) return UnknownType();
        }
        param.type = isArray ? ArrayTypeOf(type) : type;
        int end = 0;
        mLexer.LastTokenSpan(nullptr, &end);
        // textEnd follows the last type or default, so the kept text leaves out the closing
        // parenthesis: "(a As Integer = 5, b As String)" keeps "a As Integer = 5, b As String".
        textEnd = size_t(end);
        token = mLexer.Lex();
        if (token == '=' || token == '-') {
            param.optional = token == '=';
            token = mLexer.Lex();
            // A minus sign is a token of its own, so "= -5" takes one more read. The default is
            // otherwise a single token: in "= 1 + 2" the '+' is neither ',' nor ')' and the
            // declaration is refused.
            if (token == '-') token = mLexer.Lex();
            if (token == kTokenEnd) return Fail("Invalid plugin method format");
            mLexer.LastTokenSpan(nullptr, &end);
            textEnd = size_t(end);
            token = mLexer.Lex();
        }
        mParams.push_back(std::move(param));
        if (token == ')') break;
        if (token != ',') return Fail("Invalid plugin method format");
        token = mLexer.Lex();
        if (token == ')') break;
    }
    if (textEnd > textStart) mOut.paramText = string::FromBytes(mText + textStart, textEnd - textStart, kEncodingASCII);
    return true;
}

bool Parser::Run()
{
    mLexer.Start(mText);
    int token = mLexer.Lex();
    if (token == kTokenSub || token == kTokenFunction) token = mLexer.Lex();
    if (token == kTokenSuper) {
        if (mLexer.Lex() != '.') return Fail("Specified a super, but the next token was not a '.'");
        mOut.super = true;
        token = mLexer.Lex();
    }
    if (token != kTokenIdentifier || mLexer.TokenTooLong()) return Fail("Invalid plugin method format");
    mOut.name = DefinitionText(mLexer.TokenText());

    token = mLexer.Lex();
    if (token == '(') {
        if (!ParseParameters()) return false;
        token = mLexer.Lex();
    }
    if (token == kTokenAs) {
        token = mLexer.Lex();
        const PropertyType* type = KeywordType(token);
        if (!type) {
            if (token != kTokenIdentifier) return Fail("Invalid return type");
            if (mLexer.TokenTooLong()) return Fail("Invalid return type");
            type = NamedType(mLexer.TokenText());
            if (!type) return UnknownType();
        }
        std::string text(mLexer.TokenText());
        if (mLexer.Lex() == '(') {
            type = ArrayTypeOf(type);
            text += "()";
        }
        mOut.returnType = type;
        mOut.returnText = DefinitionText(text);
    }

    const int32_t n = static_cast<int32_t>(mParams.size());
    // Without parameters this block must be skipped: n - 1 would be -1 and equal the unset
    // mAssignsIndex, which would set assigns.
    if (n > 0) {
        // calloc and strdup match the std::free calls in FreeParsedParams, and the zero fill
        // leaves fields not set below at 0.
        auto* rows = static_cast<ParamRow*>(std::calloc(size_t(n), sizeof(ParamRow)));
        if (!rows) return Fail("Out of memory");
        for (int32_t i = 0; i < n; ++i) {
            rows[i].name = strdup(mParams[size_t(i)].name.c_str());
            rows[i].parameterType = mParams[size_t(i)].type;
            rows[i].byRef = mParams[size_t(i)].byRef ? 1 : 0;
            rows[i].hasDefault = mParams[size_t(i)].optional ? 1 : 0;
        }
        mOut.params = rows;
        mOut.paramCount = n;
        // Extends counts only on the first parameter and Assigns only on the last. For "Extends a
        // As String, Assigns b As Integer" the indexes are 0 and 1 and n is 2, so both flags are
        // set.
        mOut.extends = mExtendsIndex == 0;
        mOut.assigns = mAssignsIndex == n - 1;
    }
    return true;
}

} // namespace

// Names are freed before the rows that point to them. Clearing both arguments makes a second call
// do nothing.
void FreeParsedParams(ParamRow*& params, int32_t& count)
{
    if (params)
        for (int32_t i = 0; i < count; ++i) std::free(const_cast<char*>(params[i].name));
    std::free(params);
    params = nullptr;
    count = 0;
}

// A nil declaration is read as empty text and fails. After a failure out has no rows and neither
// flag, but it may still hold a name or parameter text read before the error, so callers must go
// by the result.
bool ParseExternalDeclaration(ParsedDeclaration& out, const char* declaration, std::string* diagnostic)
{
    out = ParsedDeclaration{};
    std::string why;
    Parser parser(out, declaration ? declaration : "", why);
    if (parser.Run()) return true;
    FreeParsedParams(out.params, out.paramCount);
    out.extends = out.assigns = false;
    if (diagnostic) *diagnostic = why;
    // Only a plug-in's own records are worth a message: a lookup by
    // declaration that does not parse just finds nothing.
    if (loadingPlugin)
        ReportPluginProblem(loadingPlugin, why + " in \"" + (declaration ? declaration : "") + "\"; the member is left out");
    return false;
}

bool ParseExternalDeclaration(const char* declaration, MethodRow* row, string* name, bool* super)
{
    if (!OX_CHECK_TEXT(row && name, "outMethod and outName")) return false;
    // Cleared before parsing, so a failed parse leaves no name or parameters in the row;
    // returnType and extendsAssigns are written only on success.
    row->name = nullptr;
    row->params = nullptr;
    row->paramCount = 0;
    ParsedDeclaration parsed;
    if (!ParseExternalDeclaration(parsed, declaration)) {
        if (super) *super = false;
        return false;
    }
    *name = parsed.name;
    // Taken from the caller's string, because parsed goes away on return. The parameter rows pass
    // to row by pointer, and with them the duty to free them.
    row->name = name->CString();
    row->returnType = parsed.returnType;
    row->params = parsed.params;
    row->paramCount = parsed.paramCount;
    row->extendsAssigns = (parsed.extends ? kMethodExtends : 0) | (parsed.assigns ? kMethodAssigns : 0);
    if (super) *super = parsed.super;
    return true;
}

const PropertyType* StringToPropertyType(const string& s)
{
    return StringToPropertyType(TextOf(s));
}

// Covers type names that are not keywords; Integer and String give nil here, as KeywordType
// handles them. Int32 maps to integerType, the same pointer as the keyword Integer, so both
// spellings match in a signature.
const PropertyType* StringToPropertyType(std::string_view s)
{
    static const struct {
        const char* text;
        const PropertyType* type;
    } kTypes[] = {
        {"UInt64", &uint64Type}, {"Int64", &int64Type},     {"UInt32", &uint32Type},
        {"Int32", &integerType}, {"UInt16", &uint16Type},   {"Int16", &int16Type},
        {"UInt8", &uint8Type},   {"Int8", &int8Type},       {"Ptr", &externalPtrType},
        {"WindowPtr", &externalWindowPtrType},              {"CString", &externalCStringType},
        {"PString", &externalPStringType},                  {"OSType", &externalOSTypeType},
        {"Currency", &currencyType},
    };
    for (const auto& entry : kTypes)
        if (NamesEqual(s, entry.text)) return entry.type;
    return nullptr;
}

// Makes one type of one dimension per element and never deletes it, so repeated calls return the
// same pointer, which callers may keep and compare.
const PropertyType* ArrayTypeOf(const PropertyType* element)
{
    static auto* const sArrays = new std::map<const PropertyType*, std::unique_ptr<PropertyType>>;
    std::unique_ptr<PropertyType>& slot = (*sArrays)[element];
    if (!slot) {
        slot = std::make_unique<PropertyType>();
        slot->kind = kPropertyTypeArray;
        slot->elementType = element;
        slot->dimensions = 1;
    }
    return slot.get();
}

namespace {

bool SameType(const PropertyType* a, const PropertyType* b)
{
    if (a == b) return true;
    if (a && b && a->kind == kPropertyTypeArray && b->kind == kPropertyTypeArray)
        return a->elementType == b->elementType;
    return false;
}

} // namespace

// Parameter names, defaults and the extends and assigns flags do not count; name, return type, and
// each parameter's type and byRef do.
bool MethodsMatch(const MethodRow* a, const MethodRow* b)
{
    if (!a || !b || !a->name || !b->name) return false;
    if (!NamesEqual(a->name, b->name)) return false;
    const PropertyType* ra = a->returnType;
    const PropertyType* rb = b->returnType;
    if (ra != rb) {
        if (!ra || !rb) return false;
        if (ra->kind == kPropertyTypeArray && rb->kind == kPropertyTypeArray) {
            if (ra->elementType != rb->elementType) return false;
        } else if (const ObjectDefinition* ca = AsDefinition(ra); ca && AsDefinition(rb)) {
            // For two classes, IsA is asked about b's class against a's, so the order of the
            // arguments matters. Parameters get no such leeway: SameType wants the same type.
            if (!IsA(AsDefinition(rb), ca)) return false;
        } else {
            return false;
        }
    }
    if (a->paramCount != b->paramCount) return false;
    for (int32_t i = 0; i < a->paramCount; ++i) {
        if (!SameType(a->params[i].parameterType, b->params[i].parameterType)) return false;
        if (a->params[i].byRef != b->params[i].byRef) return false;
    }
    return true;
}
