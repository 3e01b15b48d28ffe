// The engine's table cursors: every column of one table, filtered by the
// runtime's condition tree turned into a WHERE clause whose values are bound
// parameters and whose column names are quoted identifiers. A side the tree
// leaves nil says nothing about this table and reads as true.
#include <cctype>
#include <string>
#include <vector>

#include "SqliteInternals.h"

namespace sqlite_engine {
namespace {

const char* OperatorText(int32_t op)
{
    switch (op) {
    case 0: return " = ";
    case 1: return " < ";
    case 2: return " > ";
    case 3: return " <= ";
    case 4: return " >= ";
    case 5: return " <> ";
    case 6: return " LIKE ";
    case 7: return " NOT LIKE ";
    default: return nullptr;
    }
}

// A value bound to a test: its text, and whether the column it is compared
// with (bare, by =, <, >, <=, >= or <>) is to be asked its affinity.
struct Bound {
    std::string text;
    std::string numericColumn;  // empty: bound as text
};

// Whether SQLite gives the declared type numeric affinity (INTEGER, REAL or NUMERIC).
bool NumericAffinity(const char* declared)
{
    std::string t = declared ? declared : "";
    for (char& ch : t) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (t.find("INT") != std::string::npos) return true;
    if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
        t.find("TEXT") != std::string::npos || t.find("BLOB") != std::string::npos || t.empty())
        return false;
    return true;
}

// The integer a text spells in the one form SQLite would turn it back into:
// an optional minus, then digits without a leading zero (or "0"), short of 19.
bool CanonicalInteger(const std::string& text, int64_t& out)
{
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t digits = text.size() - start;
    if (digits == 0 || digits > 18 || (text[start] == '0' && (digits > 1 || start))) return false;
    int64_t v = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    out = start ? -v : v;
    return true;
}

// One test; "1" for what the engine cannot read.
void Leaf(const OMBRcolumnConstraints* c, std::string& sql, std::vector<Bound>& values)
{
    if (!c || !c->column) {
        sql += "1";
        return;
    }
    std::string column = QuoteIdentifier(Bytes(c->column));
    if (c->function == 2) column = "upper(" + column + ")";
    if (c->function == 3) column = "lower(" + column + ")";
    if (c->op == 8 || c->op == 9) {
        sql += column + (c->op == 8 ? " IS NULL" : " IS NOT NULL");
        return;
    }
    const char* op = OperatorText(c->op);
    if (!op) {
        sql += "1";
        return;
    }
    // A column of numeric affinity would turn a text that reads as a number
    // into that number on every row's comparison: such a text may be bound
    // as the number at once.
    const bool comparison = c->op <= 5;
    values.push_back(Bound{Bytes(c->value), comparison && c->function != 2 && c->function != 3 ? Bytes(c->column) : ""});
    sql += column + op + "?" + std::to_string(values.size());
}

// The tree as SQL; the chain is nested on the right and written in a loop.
void Tree(const OMBRcolumnConstraints* node, std::string& sql, std::vector<Bound>& values)
{
    size_t open = 0;
    while (node && (node->op == 64 || node->op == 65)) {
        sql += "(";
        ++open;
        if (node->left && (node->left->op == 64 || node->left->op == 65)) {
            Tree(node->left, sql, values);
        } else {
            Leaf(node->left, sql, values);
        }
        sql += node->op == 64 ? " AND " : " OR ";
        node = node->right;
    }
    Leaf(node, sql, values);
    sql.append(open, ')');
}

} // namespace

extern "C" RuntimeObject* EngineOpenTableCursor(dbDatabase handle, stringStorage* table, void*, void* constraints)
{
    auto* c = static_cast<Connection*>(handle);
    const std::string name = Bytes(table);
    if (name.find('\0') != std::string::npos) {
        NoteError(c, SQLITE_MISUSE, "The text holds a zero byte.");
        return nullptr;
    }
    std::string sql = "SELECT * FROM " + QuoteIdentifier(name);
    std::vector<Bound> values;
    if (constraints) {
        sql += " WHERE ";
        Tree(static_cast<const OMBRcolumnConstraints*>(constraints), sql, values);
    }
    // The same text comes back once per row of an outer table in a join: its
    // statement is kept and bound afresh.
    IdleStatement prepared;
    sqlite3_stmt* statement = TakeIdleStatement(c, sql, prepared);
    if (!statement) {
        if (sqlite3_prepare_v2(c->db, sql.c_str(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
            NoteError(c);
            if (statement) sqlite3_finalize(statement);
            return nullptr;
        }
        prepared.statement = statement;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const Bound& b = values[i];
        int64_t number = 0;
        const char* declared = nullptr;
        if (!b.numericColumn.empty() && CanonicalInteger(b.text, number) &&
            b.numericColumn.find('\0') == std::string::npos &&
            sqlite3_table_column_metadata(c->db, nullptr, name.c_str(), b.numericColumn.c_str(), &declared, nullptr,
                                          nullptr, nullptr, nullptr) == SQLITE_OK &&
            NumericAffinity(declared)) {
            sqlite3_bind_int64(statement, int(i + 1), number);
        } else {
            sqlite3_bind_text64(statement, int(i + 1), b.text.data(), b.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    ClearError(c);
    return NewReusableRecordSet(c, sql, std::move(prepared));
}

} // namespace sqlite_engine
