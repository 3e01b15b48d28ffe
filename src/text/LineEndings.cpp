// The EndOfLine class and ReplaceLineEndings. The platform line ending of
// this library is CR.
#include <ombrix/stringfunctions.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "text/FieldFunctions.h"
#include "text/TextClasses.h"
#include "text/TextEncoding.h"

namespace {

// Supplies the EndOfLine class, whose objects act as the string CR, and a function that rewrites
// every line ending in a text. The method table leads conversion, addition and comparison to
// functions that ignore the object and work on a literal CR, while the property getters hand out
// strings kept in statics. RuntimeReplaceLineEndings is independent of the class: it brings text
// and replacement into one encoding, passes through UTF-8 where needed, and leaves the work to
// byte-wise replacement.
struct EndOfLineObject {
    RuntimeObject header;
    int32_t reserved;
};

// A getter's string: built once, labelled ASCII again on every call.
stringStorage* Shared(string& s, const char* text)
{
    // An empty length is the only sign that the caller's static is still unfilled, so text must
    // not be empty.
    if (s.Length() == 0) s = string(text);
    s.SetEncoding(kEncodingASCII);
    return s.ExtractStringStorage();
}

ParamRow sValueParams[] = {{.name = "value", .parameterType = &stringType}};

MethodRow sEndOfLineMethods[] = {
    {.name = "Operator_Convert", .returnType = &stringType, .method = OX_IMPL(RuntimeEndOfLine), .flags = 0x4},
    {.name = "Operator_Add", .returnType = &stringType, OX_PARAMS(sValueParams), .method = OX_IMPL(RuntimeEndOfLineAdd),
     .flags = 0x4},
    {.name = "Operator_AddRight", .returnType = &stringType, OX_PARAMS(sValueParams),
     .method = OX_IMPL(RuntimeEndOfLineAddRight), .flags = 0x4},
    {.name = "Operator_Compare", .returnType = &integerType, OX_PARAMS(sValueParams),
     .method = OX_IMPL(RuntimeEndOfLineCompare), .flags = 0x4},
};

PropertyRow sEndOfLineProperties[] = {
    {.flags = 0x4, .name = "Macintosh", .type = &stringType, OX_GETTER(getMacEndOfLine)},
    {.flags = 0x4, .name = "Windows", .type = &stringType, OX_GETTER(getWin32EndOfLine)},
    {.flags = 0x4, .name = "UNIX", .type = &stringType, OX_GETTER(getUNIXEndOfLine)},
};

// Unicode forms whose characters are not single bytes: CR and LF bytes in
// them are not line endings, so they are rewritten in UTF-8.
bool NeedsUTF8(uint32_t e) { return IsPlainUnicodeEncoding(e & 0xFFFF) && e != kEncodingUTF8; }

string ReplaceEndings(const string& source, const string& with)
{
    const string cr("\r");
    const string lf("\n");
    // CRLF must go first, or its two bytes would count as two endings. Everything is gathered as
    // LF before with is put in, so a replacement holding CR or LF is not searched again:
    // "a\r\nb\rc" becomes "a\nb\nc", then gets with twice.
    string result = replaceAllB(source, string("\r\n"), lf);
    result = replaceAllB(result, cr, lf);
    return replaceAllB(result, lf, with);
}

} // namespace

ObjectDefinition* EndOfLineClass()
{
    static ObjectDefinition sDefinition;
    // Defined on the first call; later calls return the same static definition.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "EndOfLine",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(EndOfLineObject),
                                     .methods = sEndOfLineMethods,
                                     .properties = sEndOfLineProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

extern "C" {

OMBRIX_API stringStorage* getMacEndOfLine(RuntimeObject*, intptr_t)
{
    static string sText;
    return Shared(sText, "\r");
}

OMBRIX_API stringStorage* getWin32EndOfLine(RuntimeObject*, intptr_t)
{
    static string sText;
    return Shared(sText, "\r\n");
}

OMBRIX_API stringStorage* getUNIXEndOfLine(RuntimeObject*, intptr_t)
{
    static string sText;
    return Shared(sText, "\n");
}

OMBRIX_API stringStorage* RuntimeEndOfLine(RuntimeObject*) { return StringFromCString("\r"); }

// Here CR comes before the value; RuntimeEndOfLineAddRight puts it after, so "a" gives "\ra" here
// and "a\r" there.
OMBRIX_API stringStorage* RuntimeEndOfLineAdd(RuntimeObject*, stringStorage* value)
{
    return (string("\r") + string(value)).ExtractStringStorage();
}

OMBRIX_API stringStorage* RuntimeEndOfLineAddRight(RuntimeObject*, stringStorage* value)
{
    return (string(value) + string("\r")).ExtractStringStorage();
}

OMBRIX_API int32_t RuntimeEndOfLineCompare(RuntimeObject*, stringStorage* value)
{
    // CR is the left operand; swapping the two would reverse the order reported.
    return string("\r").CompareWithCase(string(value));
}

OMBRIX_API RuntimeObject* RuntimeGetEndOfLineObject(void) { return CreateInstance(EndOfLineClass()); }

OMBRIX_API stringStorage* RuntimeReplaceLineEndings(stringStorage* sourceStorage, stringStorage* replaceWith)
{
    if (!sourceStorage) return nullptr;
    string source(sourceStorage);
    string with(replaceWith);
    // Changes both local strings to a common encoding, which is also the one the UTF-8 detour
    // converts back to.
    const uint32_t e = ConvertToSameEncoding(&source, &with);
    if (NeedsUTF8(e)) {
        const string utf8 = ConvertEncoding(source, kEncodingUTF8);
        if (utf8.Length())
            return ConvertEncoding(ReplaceEndings(utf8, ConvertEncoding(with, kEncodingUTF8)), e).ExtractStringStorage();
    }
    // Byte-wise work suits UTF-8 because its multi-byte sequences contain only bytes from 0x80 up,
    // so a CR or LF byte there is a whole character.
    return ReplaceEndings(source, with).ExtractStringStorage();
}

} // extern "C"
