// Validation of a parsed statement against the engine's field schemas,
// before any row is read: tables exist, "*" expands to the fields table
// after table, every column and WHERE column (either side) names a field of
// exactly one table, and the hidden sort keys get their result columns.
#include <strings.h>

#include "db/select/SelectStatement.h"

namespace select_engine {
namespace {

// Lengths are compared first, so "ID" never matches "IDX" and strncasecmp needs no terminator
// within the bytes it reads.
bool Same(const std::string& a, const std::string& b) { return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0; }

// The result is false on every call, so a caller can fill the error and leave in one return
// statement.
bool Fail(SelectError& error, int32_t code, std::string message)
{
    error.code = code;
    error.message = std::move(message);
    return false;
}

// Marks the leaves naming this field of this table; false on an ambiguity.
bool MarkLeaves(SelectConstraint* where, const std::string& reference, const std::string& field, SelectError& error)
{
    // The lambda's "return ok = Fail(...)" does two jobs: it records the failure for the result
    // below and, being false, ends the leaf walk.
    bool ok = true;
    ForEachLeaf(where, [&](SelectConstraint& leaf) {
        if (leaf.columnTable.empty()) {
            if (Same(leaf.column, field)) {
                // A non-empty columnResolved means an earlier field already matched this
                // unqualified name. With tables a(id) and b(id), "id = 1" takes a on the first
                // pass and fails with 205 when b's id comes up.
                if (!leaf.columnResolved.empty()) return ok = Fail(error, 205, "Ambiguous column reference: " + field);
                leaf.columnResolved = reference;
                leaf.validated = true;
            }
        } else if (Same(leaf.columnTable, reference) && Same(leaf.column, field)) {
            // columnResolved stays empty for a qualified column. Later lookups read the written
            // qualifier first and need nothing more.
            leaf.validated = true;
        }
        // The right side is tested apart from the left, against the same field, so one leaf can
        // have its two sides resolved by different tables in different passes.
        if (leaf.valueIsColumn) {
            if (leaf.valueTable.empty()) {
                if (Same(leaf.value, field)) {
                    if (!leaf.valueResolved.empty()) return ok = Fail(error, 205, "Ambiguous column reference: " + field);
                    leaf.valueResolved = reference;
                    leaf.valueValidated = true;
                }
            } else if (Same(leaf.valueTable, reference) && Same(leaf.value, field)) {
                leaf.valueResolved = reference;
                leaf.valueValidated = true;
            }
        }
        return true;
    });
    return ok;
}

} // namespace

// Works field by field: each field of each table, in FROM order, is held against all columns and
// all WHERE leaves. Only after the last table is it known what stayed unresolved, so those checks
// come at the end. The statement is changed in place, also when the result is false.
bool ValidateSelect(SelectStatement& s, FieldSchemaReader reader, void* context, SelectError& error)
{
    for (const SelectTable& table : s.tables) {
        std::vector<std::string> fields;
        bool malformed = false;
        if (!reader(context, table.tableName, fields, &malformed)) {
            if (malformed) return Fail(error, 203, "Internal validation error");
            return Fail(error, 202, "Invalid table " + table.tableName);
        }
        for (const std::string& field : fields) {
            // New columns from "*" go in front of the "*" they come from.
            std::vector<SelectColumn> next;
            // Room for one made column. If more are made, next may grow freely, since the loop's
            // reference points into s.columns and not into next.
            next.reserve(s.columns.size() + 1);
            for (SelectColumn& column : s.columns) {
                if (column.tableAsWritten.empty()) {
                    if (column.name == "*") {
                        if (column.function == kFnCount) {
                            // count(*) counts rows: it stays on the first table's field it met.
                            if (!column.resolved) {
                                column.resolvedTable = table.reference;
                                column.resolved = true;
                                column.name = field;
                                column.tableAsWritten.clear();
                            }
                        } else {
                            // The made column is unqualified and takes part in the passes for
                            // later fields. "*" over a(x, y) and b(z) grows as x,* then x,y,* then
                            // x,y,z,*; if b also had an x, the made x would meet it and give 205.
                            SelectColumn made;
                            made.name = field;
                            made.resolvedTable = table.reference;
                            made.resolved = true;
                            next.push_back(std::move(made));
                        }
                    } else if (Same(column.name, field)) {
                        // A count(*) column now carries the name of a real field, which a later
                        // table may have as well; the exemption keeps that from being reported as
                        // ambiguous.
                        if (!column.resolvedTable.empty() && column.function != kFnCount)
                            return Fail(error, 205, "Ambiguous column reference: " + field);
                        if (column.function != kFnCount) {
                            column.resolvedTable = table.reference;
                            column.resolved = true;
                        }
                    }
                } else if (Same(column.tableAsWritten, table.reference)) {
                    if (column.name == "*") {
                        SelectColumn made;
                        made.name = field;
                        // The qualifier is copied, so the made column takes the qualified branch
                        // in later passes and cannot collide with a field of the same name in
                        // another table.
                        made.tableAsWritten = column.tableAsWritten;
                        made.resolved = true;
                        next.push_back(std::move(made));
                    } else if (Same(column.name, field)) {
                        column.resolved = true;
                    }
                }
                next.push_back(std::move(column));
            }
            s.columns = std::move(next);
            if (!MarkLeaves(s.where.get(), table.reference, field, error)) return false;
        }
    }
    // The "*" entries had to stay in the list until the last table was expanded; now they are
    // dropped, leaving real columns only.
    std::vector<SelectColumn> kept;
    kept.reserve(s.columns.size());
    for (SelectColumn& column : s.columns)
        if (column.name != "*") kept.push_back(std::move(column));
    s.columns = std::move(kept);
    // An unresolved result column fails with code 0 and an empty message, unlike an unknown WHERE
    // column, which gets 206 and its name.
    for (const SelectColumn& column : s.columns)
        if (!column.resolved) return Fail(error, 0, {});
    bool ok = true;
    ForEachLeaf(s.where.get(), [&](SelectConstraint& leaf) {
        if (!leaf.validated) return ok = Fail(error, 206, "Unknown column: " + leaf.column);
        if (leaf.valueIsColumn && !leaf.valueValidated) return ok = Fail(error, 206, "Unknown column: " + leaf.value);
        return true;
    });
    if (!ok) return false;
    // Computed only now because expanding "*" changes the number of columns. With three visible
    // columns and one hidden one the size is 4, visible is 3, and the first key still at -1 gets
    // column 3. Such keys take the hidden columns in order, so both lists must be in the same
    // order.
    int32_t visible = int32_t(s.columns.size()) - s.hiddenCount;
    int32_t nextHidden = visible;
    for (SortSpec& key : s.keys)
        if (key.column == -1) key.column = nextHidden++;
    return true;
}

} // namespace select_engine
