// The parsed form of a statement of the built-in SELECT dialect: the result
// and hidden sort columns, the FROM tables, the WHERE chain, the sort keys,
// and the parser and validator that fill them. Errors carry the Database
// codes 200-206; code 0 is a failure the Database is not told about.
#pragma once

#include <ombrix/database.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace select_engine {

enum Operator : int32_t {
    kOpEqual = 0, kOpLess = 1, kOpGreater = 2, kOpLessEqual = 3, kOpGreaterEqual = 4, kOpNotEqual = 5,
    kOpLike = 6, kOpNotLike = 7, kOpIsNull = 8, kOpIsNotNull = 9, kOpAnd = 64, kOpOr = 65
};
enum Function : int32_t { kFnNone = 0, kFnCount = 1, kFnAvg = 2, kFnSum = 3, kFnMin = 4, kFnMax = 5 };
enum CaseFunction : int32_t { kCaseNone = 0, kCaseUpper = 2, kCaseLower = 3 };

struct SelectColumn {
    std::string name;            // "*" for all columns
    std::string tableAsWritten;  // the qualifier, empty when unqualified
    std::string resolvedTable;   // reference name of the table validation found it in
    int32_t boundTable = -1;     // index of the table whose cursor delivers it
    int32_t fieldIndex = -1;     // 0-based in that cursor
    int32_t function = kFnNone;
    bool resolved = false;
};

struct SelectTable {
    std::string reference;  // alias, else the table name
    std::string tableName;
};

// A node of the WHERE chain: a leaf, or an AND/OR whose left is a leaf and
// whose right is the rest of the chain.
struct SelectConstraint {
    std::unique_ptr<SelectConstraint> left, right;
    int32_t op = kOpEqual;
    int32_t function = kCaseNone;
    std::string column, value;
    bool valueIsColumn = false;
    std::string columnTable, columnResolved;  // as written / found by validation
    std::string valueTable, valueResolved;
    bool validated = false, valueValidated = false;
    SelectConstraint() = default;
    SelectConstraint(const SelectConstraint&) = delete;
    SelectConstraint& operator=(const SelectConstraint&) = delete;
    ~SelectConstraint();  // unlinks the chain without recursion
    bool IsLeaf() const { return op != kOpAnd && op != kOpOr; }
};

struct SortSpec {
    int32_t column = -1;  // 0-based result column
    bool descending = false;
};

struct SelectStatement {
    std::vector<SelectColumn> columns;  // visible, then hidden sort columns
    std::vector<SelectTable> tables;
    std::unique_ptr<SelectConstraint> where;
    std::vector<SortSpec> keys;
    int32_t hiddenCount = 0;
    bool grouped = false;
    bool aggregates = false;
};

struct SelectError {
    int32_t code = 0;
    std::string message;
};

// Removes the next token from the front of rest.
std::string ParseToken(std::string& rest);
// The token at the position, which moves past it.
std::string TokenAt(const std::string& text, size_t& position);
bool ValidIdentifier(const std::string& s);
bool ValidInteger(const std::string& s);

// Parses the statement (trailing ";" already removed); false with the error.
bool ParseSelect(const std::string& text, SelectStatement& out, SelectError& error);

// Reads a table's field names: false when the table is unknown, or with
// *malformed set when a schema row has no first field.
using FieldSchemaReader = bool (*)(void* context, const std::string& table, std::vector<std::string>& fields,
                                   bool* malformed);
// Checks tables and columns against the schemas, expands "*", resolves
// every column and WHERE leaf and assigns the hidden sort keys.
bool ValidateSelect(SelectStatement& statement, FieldSchemaReader reader, void* context, SelectError& error);

// Calls f on every leaf of the tree, left before right, without recursion on the chain.
template <class F> void ForEachLeaf(SelectConstraint* node, F&& f);

} // namespace select_engine

#include "db/select/SelectStatementLeaves.h"
