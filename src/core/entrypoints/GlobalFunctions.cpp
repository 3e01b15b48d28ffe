#include "core/entrypoints/GlobalFunctions.h"

#include "core/classes/Resolver.h"
#include "core/entrypoints/ExportedFunctions.h"
#include "core/entrypoints/GlobalFunctionRows.h"
#include "core/util/Assert.h"
#include "core/util/SimpleVector.h"
#include "text/StringStorage.h"

namespace {

struct IntrinsicTable {
    SimpleVector<MethodRow*> functions; // sIntrinsicFunctions: the rows added, in order
    stringStorage* spaceDelimiter = nullptr;
    bool built = false;
};

IntrinsicTable& Table()
{
    static IntrinsicTable* const sTable = new IntrinsicTable;
    return *sTable;
}

// The definition that takes the place of a class's placeholder: the class's
// own, or the placeholder, named, while the class is not part of the build.
const PropertyType* ResolvedType(const PropertyType* type)
{
    for (const ClassOfRows& cls : ClassesOfRows()) {
        if (type != cls.placeholder) continue;
        if (ObjectDefinition* defn = cls.definition()) return defn;
        if (!cls.placeholder->IsDefined()) {
            cls.placeholder->kind = kPropertyTypeClass;
            cls.placeholder->className = DefinitionText(cls.name);
        }
        return cls.placeholder;
    }
    return type;
}

void CompleteRow(MethodRow& row)
{
    row.returnType = ResolvedType(row.returnType);
    for (int32_t i = 0; i < row.paramCount; ++i) row.params[i].parameterType = ResolvedType(row.params[i].parameterType);
    if (!IsInLibraryImage(reinterpret_cast<const void*>(row.method.toc))) row.method.toc = nullptr;
}

} // namespace

void CreateIntrinsicFunctions()
{
    IntrinsicTable& table = Table();
    if (table.built) return;
    table.built = true;
    std::span<MethodRow> rows = GlobalFunctionRows();
    for (MethodRow& row : rows) CompleteRow(row);
    table.spaceDelimiter = NewStringStorage(" ", 1, kEncodingASCII);
    for (ParamRow* delimiter : SpaceDelimiterParams()) {
        delimiter->hasDefault = 1;
        delimiter->defaultValue = reinterpret_cast<intptr_t>(table.spaceDelimiter);
    }
    AddIntrinsicFunctions(rows.data(), static_cast<int32_t>(rows.size()));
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
