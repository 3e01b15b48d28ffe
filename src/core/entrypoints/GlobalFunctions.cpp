#include "core/entrypoints/GlobalFunctions.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Assert.h"
#include "core/classes/ClassDefinition.h"
#include "core/entrypoints/EntryPointTable.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/classes/Resolver.h"
#include "core/util/SimpleVector.h"
#include "text/StringStorage.h"

// Each row's function is a weak reference under its exported name, as in the
// entry-point table: it binds once a subsystem exports the function and stays
// nil until then. The declarations carry no signature of their own.
#define OX_GLOBAL(name, function, flags, params, result) \
    extern "C" void oxGlobal_##function() __asm__(#function) __attribute__((weak));
#define OX_GLOBAL_EXTENDS OX_GLOBAL
#define OX_GLOBAL_NAME_ONLY(name, linkName, flags, params, result)
#include "core/entrypoints/GlobalFunctions.def"
#undef OX_GLOBAL
#undef OX_GLOBAL_EXTENDS
#undef OX_GLOBAL_NAME_ONLY

// The definitions of the classes the rows name, from the subsystems that own
// them; nil-addressed while a subsystem is not part of the build.
#define OX_CLASS_OF_ROWS(function) ObjectDefinition* function() __attribute__((weak));
OX_CLASS_OF_ROWS(MovieClass)
OX_CLASS_OF_ROWS(WindowBaseClass)
OX_CLASS_OF_ROWS(MouseCursorClass)
OX_CLASS_OF_ROWS(ApplicationClass)
OX_CLASS_OF_ROWS(ScreenClass)
OX_CLASS_OF_ROWS(GraphicsClass)
OX_CLASS_OF_ROWS(AppleEventObjectSpecifierClass)
OX_CLASS_OF_ROWS(PictureClass)
OX_CLASS_OF_ROWS(AppleEventClass)
OX_CLASS_OF_ROWS(AppleEventTargetClass)
OX_CLASS_OF_ROWS(FolderItemClass)
OX_CLASS_OF_ROWS(KeyboardClass)
OX_CLASS_OF_ROWS(SystemClass)
OX_CLASS_OF_ROWS(EndOfLineClass)
OX_CLASS_OF_ROWS(SpecialFoldersClass)
OX_CLASS_OF_ROWS(TextEncodingClass)
OX_CLASS_OF_ROWS(TextConverterClass)
OX_CLASS_OF_ROWS(MemoryBlockClass)
OX_CLASS_OF_ROWS(StdInputStreamClass)
OX_CLASS_OF_ROWS(StdOutputStreamClass)
OX_CLASS_OF_ROWS(VariantClass)
OX_CLASS_OF_ROWS(DateClass)
OX_CLASS_OF_ROWS(ConsoleApplicationClass)
OX_CLASS_OF_ROWS(PrinterSetupClass)
#undef OX_CLASS_OF_ROWS

namespace {

struct RowSource {
    const char* name;
    RuntimeCode function;
    const char* linkName;
    uint32_t flags;
    const char* params;
    const char* result;
    bool extends;
};

const RowSource kRowSources[] = {
#define OX_GLOBAL(name, function, flags, params, result) \
    {#name, reinterpret_cast<RuntimeCode>(&oxGlobal_##function), #function, flags, params, result, false},
#define OX_GLOBAL_EXTENDS(name, function, flags, params, result) \
    {#name, reinterpret_cast<RuntimeCode>(&oxGlobal_##function), #function, flags, params, result, true},
#define OX_GLOBAL_NAME_ONLY(name, linkName, flags, params, result) \
    {#name, nullptr, #linkName, flags, params, result, false},
#include "core/entrypoints/GlobalFunctions.def"
#undef OX_GLOBAL
#undef OX_GLOBAL_EXTENDS
#undef OX_GLOBAL_NAME_ONLY
};
static_assert(std::size(kRowSources) == kIntrinsicFunctionCount);

struct ClassOfRows {
    const char* name;
    ObjectDefinition* (*definition)();
};

const ClassOfRows kClassesOfRows[] = {
    {"Movie", MovieClass},
    {"Window", WindowBaseClass},
    {"MouseCursor", MouseCursorClass},
    {"Application", ApplicationClass},
    {"Screen", ScreenClass},
    {"Graphics", GraphicsClass},
    {"AppleEventObjectSpecifier", AppleEventObjectSpecifierClass},
    {"Picture", PictureClass},
    {"AppleEvent", AppleEventClass},
    {"AppleEventTarget", AppleEventTargetClass},
    {"FolderItem", FolderItemClass},
    {"Keyboard", KeyboardClass},
    {"System", SystemClass},
    {"EndOfLine", EndOfLineClass},
    {"SpecialFolders", SpecialFoldersClass},
    {"TextEncoding", TextEncodingClass},
    {"TextConverter", TextConverterClass},
    {"MemoryBlock", MemoryBlockClass},
    {"StdInputStream", StdInputStreamClass},
    {"StdOutputStream", StdOutputStreamClass},
    {"Variant", VariantClass},
    {"Date", DateClass},
    {"Object", ObjectClass},
    {"RuntimeException", RuntimeExceptionClass},
    {"ConsoleApplication", ConsoleApplicationClass},
    {"PrinterSetup", PrinterSetupClass},
};

const struct {
    const char* name;
    const PropertyType* type;
} kNamedTypes[] = {
    {"String", &stringType},       {"Integer", &integerType}, {"UInt32", &uint32Type},
    {"Int64", &int64Type},         {"UInt64", &uint64Type},   {"Int16", &int16Type},
    {"UInt16", &uint16Type},       {"Int8", &int8Type},       {"UInt8", &uint8Type},
    {"Boolean", &booleanType},     {"Single", &singleType},   {"Double", &doubleType},
    {"Currency", &currencyType},   {"Color", &colourType},    {"Ptr", &externalPtrType},
    {"WindowPtr", &externalWindowPtrType}, {"OSType", &externalOSTypeType},
    {"CString", &externalCStringType},     {"PString", &externalPStringType},
    {"CFStringRef", &externalCFStringType}, {"WString", &externalWStringType},
};

// Everything the rows point at, kept for the process.
struct IntrinsicTable {
    MethodRow rows[kIntrinsicFunctionCount]{};
    std::deque<std::vector<ParamRow>> params;
    std::deque<std::string> names;
    std::deque<PropertyType> arrayTypes;
    // A class the build does not have yet is named by a definition that
    // carries only its name, so declarations still read right.
    std::deque<ObjectDefinition> missingClasses;
    SimpleVector<MethodRow*> functions; // sIntrinsicFunctions: the rows added, in order
    stringStorage* spaceDelimiter = nullptr;
    bool built = false;
};

IntrinsicTable& Table()
{
    static IntrinsicTable* const sTable = new IntrinsicTable;
    return *sTable;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool StartsWithWord(std::string_view& text, std::string_view word)
{
    if (text.size() <= word.size() || text.substr(0, word.size()) != word || text[word.size()] != ' ') return false;
    text = Trimmed(text.substr(word.size()));
    return true;
}

const PropertyType* ClassType(std::string_view name)
{
    for (const ClassOfRows& cls : kClassesOfRows) {
        if (name != cls.name) continue;
        if (cls.definition && IsInLibraryImage(reinterpret_cast<const void*>(cls.definition))) return cls.definition();
        break;
    }
    IntrinsicTable& table = Table();
    for (ObjectDefinition& missing : table.missingClasses)
        if (TextOf(missing.className) == name) return &missing;
    ObjectDefinition& missing = table.missingClasses.emplace_back();
    missing.kind = kPropertyTypeClass;
    missing.className = DefinitionText(name);
    return &missing;
}

// The type a declaration names: a built-in type, a class, or "T()" for a
// one-dimensional array of T.
const PropertyType* TypeNamed(std::string_view name)
{
    name = Trimmed(name);
    if (name.empty()) return nullptr;
    if (name.size() > 2 && name.substr(name.size() - 2) == "()") {
        PropertyType& array = Table().arrayTypes.emplace_back();
        array.kind = kPropertyTypeArray;
        array.elementType = TypeNamed(name.substr(0, name.size() - 2));
        array.dimensions = 1;
        return &array;
    }
    for (const auto& named : kNamedTypes)
        if (name == named.name) return named.type;
    return ClassType(name);
}

// One parameter: [ByRef|ParamArray] name[()] As Type [= default].
ParamRow ParseParam(std::string_view text)
{
    ParamRow row{};
    text = Trimmed(text);
    if (StartsWithWord(text, "ByRef")) row.byRef = 1;
    if (StartsWithWord(text, "ParamArray")) row.paramArray = 1;

    std::string_view defaultText;
    if (size_t equals = text.find('='); equals != std::string_view::npos) {
        defaultText = Trimmed(text.substr(equals + 1));
        text = Trimmed(text.substr(0, equals));
    }
    const size_t as = text.find(" As ");
    OX_CLASSIC_ASSERT_TEXT(as != std::string_view::npos, "parameter declaration");
    std::string_view name = Trimmed(text.substr(0, as));
    std::string typeName(Trimmed(text.substr(as + 4)));
    if (name.size() > 2 && name.substr(name.size() - 2) == "()") {
        name.remove_suffix(2);
        typeName += "()";
    }
    // The declaration text goes on after the name, so the name is kept apart.
    row.name = Table().names.emplace_back(name).c_str();
    row.parameterType = TypeNamed(typeName);

    if (!defaultText.empty()) {
        row.hasDefault = 1;
        if (defaultText == "True")
            row.defaultValue = 1;
        else if (defaultText == "False" || defaultText == "Nil" || defaultText == "\"\"")
            row.defaultValue = 0;
        else
            row.defaultValue = std::strtol(std::string(defaultText).c_str(), nullptr, 10);
    }
    return row;
}

void BuildRow(const RowSource& source, MethodRow& row)
{
    IntrinsicTable& table = Table();
    row = MethodRow{};
    row.name = source.name;
    row.returnType = TypeNamed(source.result);
    std::vector<ParamRow>& params = table.params.emplace_back();
    std::string_view text = source.params;
    while (!Trimmed(text).empty()) {
        const size_t comma = text.find(", ");
        params.push_back(ParseParam(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 2);
    }
    row.params = params.empty() ? nullptr : params.data();
    row.paramCount = static_cast<int32_t>(params.size());
    const bool bound = source.function && IsInLibraryImage(reinterpret_cast<const void*>(source.function));
    row.method = MethodImplementation{bound ? source.function : nullptr, source.linkName};
    row.extendsAssigns = source.extends ? kMethodExtends : 0;
    row.flags = source.flags;
}

// Split, SplitB and Join take a one-space delimiter when none is given.
void SetDefaultDelimiters(IntrinsicTable& table)
{
    table.spaceDelimiter = NewStringStorage(" ", 1, kEncodingASCII);
    for (MethodRow& row : table.rows) {
        if (!NamesEqual(row.name, "Split") && !NamesEqual(row.name, "SplitB") && !NamesEqual(row.name, "Join"))
            continue;
        for (int32_t i = 0; i < row.paramCount; ++i) {
            if (!NamesEqual(row.params[i].name, "delimiter")) continue;
            row.params[i].hasDefault = 1;
            row.params[i].defaultValue = reinterpret_cast<intptr_t>(table.spaceDelimiter);
        }
    }
}

} // namespace

void CreateIntrinsicFunctions()
{
    IntrinsicTable& table = Table();
    if (table.built) return;
    table.built = true;
    for (int32_t i = 0; i < kIntrinsicFunctionCount; ++i) BuildRow(kRowSources[i], table.rows[i]);
    SetDefaultDelimiters(table);
    AddIntrinsicFunctions(table.rows, kIntrinsicFunctionCount);
}

void AddIntrinsicFunction(MethodRow* row)
{
    OX_CLASSIC_ASSERT_TEXT(row, "item");
    Table().functions.push_back(row);
    if (row->method.linkName && row->method.toc) AddRelocEntry(row->method.linkName, row->method.toc);
    if (row->setter.linkName && row->setter.toc) AddRelocEntry(row->setter.linkName, row->setter.toc);
}

void AddIntrinsicFunctions(MethodRow* rows, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) AddIntrinsicFunction(&rows[i]);
}

MethodRow* GetIntrinsicFunction(int32_t index)
{
    CreateIntrinsicFunctions();
    SimpleVector<MethodRow*>& functions = Table().functions;
    if (index < 0 || static_cast<uint32_t>(index) >= functions.size()) return nullptr;
    return functions[static_cast<uint32_t>(index)];
}

MethodRow* GetIntrinsicFunction(const string& name)
{
    CreateIntrinsicFunctions();
    SimpleVector<MethodRow*>& functions = Table().functions;
    for (uint32_t i = 0; i < functions.size(); ++i)
        if (NamesEqual(functions[i]->name, TextOf(name))) return functions[i];
    return nullptr;
}

int32_t CountIntrinsicFunctions()
{
    CreateIntrinsicFunctions();
    return static_cast<int32_t>(Table().functions.size());
}
