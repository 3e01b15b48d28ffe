// RecordSet (DatabaseCursor): moves and flags over the cursor definition,
// fields by name and index, pending edits and the three routes of Update,
// and Close.
#include <ombrix/database.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/util/Assert.h"
#include "core/util/StringMap.h"
#include "db/DatabaseClasses.h"
#include "db/PendingEdits.h"
#include "db/ShutdownContext.h"
#include "db/SqlText.h"

namespace {

using ColumnMap = StringMap<long>;

DatabaseCursorObject* Fields(RuntimeObject* object) { return CursorFields(object); }

// The definition's slots are only called while the RecordSet has a cursor.
const OMBRdbCursorDefinition* Live(DatabaseCursorObject* rs)
{
    // cursorClose clears the cursor but leaves the definition in place, so it is the cursor test
    // that makes a closed RecordSet count as having no slots.
    return rs && rs->cursor ? rs->definition : nullptr;
}

int32_t ColumnCount(DatabaseCursorObject* rs)
{
    const auto* defn = Live(rs);
    return defn && defn->columnCount ? defn->columnCount(rs->cursor) : 0;
}

// The map is built on the first lookup by name and kept until cursorClose deletes it. It holds
// 0-based columns. Callers check Live first, so that an empty map is not built and kept for a
// RecordSet without a cursor.
ColumnMap& ColumnNames(DatabaseCursorObject* rs)
{
    if (!rs->columnNames) {
        auto* map = new ColumnMap(256);
        const int32_t count = ColumnCount(rs);
        for (int32_t c = 0; c < count; ++c) map->AddEntry(CursorColumnName(rs, c), c);
        rs->columnNames = map;
    }
    return *static_cast<ColumnMap*>(rs->columnNames);
}

// One row of the list that UPDATE statements or updateFields are made from.
struct KeyedEdit {
    // Key A reads as table, "!", column; key B is the row's condition, used as the text after
    // WHERE. Both are copied, so the row does not depend on the engine's buffers.
    std::string keyA;
    std::string keyB;
    string value;
    // Kept apart from the value so that NULL and an empty text stay different.
    bool isNull;
};

std::vector<KeyedEdit> KeyedEdits(DatabaseCursorObject* rs)
{
    // The pending list runs newest first; the rows run in the order of first edits.
    std::vector<KeyedEdit> edits;
    // Expects a RecordSet with a definition and a cursor, which cursorUpdate has checked through
    // Live.
    for (OMBRcursorUpdate* edit = rs->pending; edit; edit = edit->next) {
        void* keyA = nullptr;
        void* keyB = nullptr;
        int32_t lengthA = 0, lengthB = 0;
        if (!rs->definition->fieldKey ||
            !rs->definition->fieldKey(rs->cursor, edit->column, &keyA, &lengthA, &keyB, &lengthB))
            continue;
        // A key that is no block of bytes leaves the column out, as a column without keys.
        if (lengthA < 0 || lengthB < 0 || (lengthA && !keyA) || (lengthB && !keyB)) continue;
        // Inserting at the front reverses the list: edits of column 2 and then column 5 are
        // pending as 5, 2 and come out as 2, 5.
        edits.insert(edits.begin(), KeyedEdit{std::string(static_cast<const char*>(keyA), size_t(lengthA)),
                                              std::string(static_cast<const char*>(keyB), size_t(lengthB)),
                                              string(edit->value), edit->value == nullptr});
    }
    return edits;
}

void UpdateThroughEngine(DatabaseObject* db, std::vector<KeyedEdit>& edits)
{
    // Sized once and never grown, because each row points at the next one inside this vector.
    std::vector<OMBRfieldUpdate> rows(edits.size());
    for (size_t i = 0; i < edits.size(); ++i) {
        // The rows borrow the key bytes and the value storage from edits, so edits must stay
        // unchanged until updateFields returns. The last row's link is null and ends the list.
        rows[i] = OMBRfieldUpdate{i + 1 < edits.size() ? &rows[i + 1] : nullptr,
                                  edits[i].keyA.data(), int32_t(edits[i].keyA.size()),
                                  edits[i].keyB.data(), int32_t(edits[i].keyB.size()),
                                  edits[i].isNull ? nullptr : edits[i].value.Storage()};
    }
    db->definition->updateFields(db->handle, rows.data());
}

struct UpdateGroup {
    string table;
    std::string condition;
    std::string assignments;
};

// Builds one UPDATE per table and condition and runs them, or refuses all
// of them when a name or value cannot be carried by the text.
void UpdateThroughStatements(DatabaseObject* db, const std::vector<KeyedEdit>& edits)
{
    // Nothing is executed while the groups are being built, so a refusal at the last edit still
    // means that no statement has been sent.
    std::vector<UpdateGroup> groups; // the newest group first, as the list grows at its front
    for (const KeyedEdit& edit : edits) {
        // "Orders!Total" splits into table Orders and column Total; only the first "!" separates.
        const size_t bang = edit.keyA.find('!');
        string table = string::FromBytes(edit.keyA.data(), bang == std::string::npos ? edit.keyA.size() : bang,
                                         kEncodingUTF8);
        string column = bang == std::string::npos
                            ? string()
                            : string::FromBytes(edit.keyA.data() + bang + 1, edit.keyA.size() - bang - 1, kEncodingUTF8);
        if (!IsSendableName(table) || !IsSendableName(column) || edit.keyB.find('\0') != std::string::npos ||
            (!edit.isNull && !IsSendableValue(edit.value))) {
            SetDatabaseError(db, kUnsendableTextError, string(kUnsendableTextMessage));
            return;
        }
        std::string assignment;
        AppendBracketedName(assignment, column);
        // NULL goes in bare, since in quotes it would be the four-letter text.
        if (edit.isNull) {
            assignment += " = NULL";
        } else {
            assignment += " = ";
            AppendQuotedValue(assignment, edit.value);
        }
        // Edits that share table and condition join one statement: Total set to 5 and Note set to
        // null under id=7 give UPDATE [Orders] SET [Total] = '5', [Note] = NULL WHERE id=7.
        UpdateGroup* group = nullptr;
        for (UpdateGroup& g : groups)
            if (g.table.Compare(table) == 0 && g.condition == edit.keyB) group = &g;
        if (group) {
            group->assignments += ", " + assignment;
        } else {
            groups.insert(groups.begin(), UpdateGroup{table, edit.keyB, assignment});
        }
    }
    for (const UpdateGroup& group : groups) {
        std::string statement = "UPDATE ";
        AppendBracketedName(statement, group.table);
        statement += " SET " + group.assignments + " WHERE " + group.condition;
        string text = SqlStatement(statement);
        databaseSQLExecute(&db->header, text.Storage());
    }
}

} // namespace

string CursorColumnName(DatabaseCursorObject* rs, int32_t column)
{
    const auto* defn = Live(rs);
    // Adopt takes over the reference that the slot returns. Without the slot the name is made from
    // the 1-based position, so column 0 is "field1".
    if (defn && defn->columnName) return string::Adopt(defn->columnName(rs->cursor, column));
    return string("field") + string(std::to_string(column + 1).c_str());
}

void DropPendingEdits(DatabaseCursorObject* rs)
{
    // The head moves on before its node is deleted, so the list is valid at each step and ends as
    // null. The node's reference to its value is released with it.
    while (OMBRcursorUpdate* edit = rs->pending) {
        rs->pending = edit->next;
        RuntimeUnlockString(edit->value);
        delete edit;
    }
}

extern "C" {

// Also runs after an explicit Close; that has nulled the fields it released, so nothing is
// released twice.
OMBRIX_API void databaseCursorDestructor(RuntimeObject* object) { cursorClose(object); }

OMBRIX_API void cursorMoveNext(RuntimeObject* object)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!rs) return;
    const auto* defn = Live(rs);
    if (!rs->cursor) return;
    // Pending edits belong to the row being left. A move without Update discards them, and they
    // must not be applied to the next row.
    DropPendingEdits(rs);
    // A result of 0 from nextRow means there is no further row. An engine without the slot cannot
    // advance, which counts as the end too.
    rs->eof = defn && defn->nextRow ? defn->nextRow(rs->cursor) == 0 : 1;
    ++rs->rowCounter;
}

// The slot argument is the name of a definition member. The end flag is cleared first, since a
// move back from the end can reach a readable row; cursorEOFGetter asks the engine again where it
// can. If the engine lacks the slot, the flag is still cleared and the edits are still dropped.
#define OX_MOVE(function, slot)                                    \
    OMBRIX_API void function(RuntimeObject* object)               \
    {                                                              \
        DatabaseCursorObject* rs = Fields(object);                 \
        if (!rs || !rs->cursor) return;                            \
        rs->eof = 0;                                               \
        DropPendingEdits(rs);                                      \
        if (const auto* defn = Live(rs); defn && defn->slot) defn->slot(rs->cursor); \
    }
OX_MOVE(CursorMovePrev, prevRow)
OX_MOVE(CursorMoveFirst, firstRow)
OX_MOVE(CursorMoveLast, lastRow)
#undef OX_MOVE

OMBRIX_API bool cursorBOFGetter(RuntimeObject* object, intptr_t)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!rs) return false;
    // The engine's answer is stored because other code, such as the picture getters, reads the
    // flag directly. Without the slot, or after Close, the last stored value is the answer.
    if (const auto* defn = Live(rs); defn && defn->isBOF) rs->bof = defn->isBOF(rs->cursor) ? 1 : 0;
    return rs->bof != 0;
}

OMBRIX_API bool cursorEOFGetter(RuntimeObject* object, intptr_t)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!rs) return false;
    // For an engine without isEOF, the flag left by the last move stands.
    if (const auto* defn = Live(rs); defn && defn->isEOF) rs->eof = defn->isEOF(rs->cursor) ? 1 : 0;
    return rs->eof != 0;
}

OMBRIX_API int32_t cursorFieldCount(RuntimeObject* object, intptr_t)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!rs) return 0;
    // Only a RecordSet that never got a definition raises the alert; a closed one still has its
    // definition and simply reports 0 columns.
    if (!rs->definition) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "obj and obj->defn",
                                 "Subclassing recordset is not allowed.");
        return 0;
    }
    return ColumnCount(rs);
}

OMBRIX_API RuntimeObject* cursorGetFieldByIndex(RuntimeObject* object, int32_t index)
{
    DatabaseCursorObject* rs = Fields(object);
    const auto* defn = Live(rs);
    // Callers count fields from 1 and the engine counts columns from 0, so with three columns 1 to
    // 3 are accepted and become 0 to 2.
    if (!defn || !defn->columnCount || index < 1 || index > ColumnCount(rs)) return nullptr;
    return NewDatabaseField(rs, index - 1);
}

OMBRIX_API RuntimeObject* cursorGetFieldByName(RuntimeObject* object, stringStorage* name)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!Live(rs)) return nullptr;
    // The map already holds 0-based columns, so no 1 is subtracted here, unlike in the lookup by
    // index.
    long column = 0;
    if (!ColumnNames(rs).GetEntry(string(name), column)) return nullptr;
    return NewDatabaseField(rs, int32_t(column));
}

OMBRIX_API void cursorDeleteRecord(RuntimeObject* object)
{
    DatabaseCursorObject* rs = Fields(object);
    const auto* defn = Live(rs);
    // Tests the stored end flag and does not ask the engine afresh.
    if (defn && !rs->eof && defn->deleteRow) defn->deleteRow(rs->cursor);
}

OMBRIX_API void cursorEdit(RuntimeObject* object)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!rs) return;
    // cursorUpdate does nothing until this is set, whether or not the engine has an edit slot of
    // its own.
    rs->editing = 1;
    if (const auto* defn = Live(rs); defn && defn->edit) defn->edit(rs->cursor);
}

OMBRIX_API int32_t RecordSetRecordCount(RuntimeObject* object)
{
    DatabaseCursorObject* rs = Fields(object);
    const auto* defn = Live(rs);
    // -1 says that the count is not available, which keeps it apart from an empty result of 0
    // rows.
    return defn && defn->rowCount ? defn->rowCount(rs->cursor) : -1;
}

OMBRIX_API int32_t RecordSetColumnType(RuntimeObject* object, int32_t index)
{
    DatabaseCursorObject* rs = Fields(object);
    const auto* defn = Live(rs);
    // The index is 0-based here, unlike in cursorGetFieldByIndex and cursorGetFieldKey. The upper
    // bound is left to the engine.
    if (index < 0 || !defn || !defn->columnType) return -1;
    return defn->columnType(rs->cursor, index);
}

OMBRIX_API int32_t cursorGetFieldKey(RuntimeObject* object, int32_t column, void** keyA, int32_t* keyALength,
                                     void** keyB, int32_t* keyBLength)
{
    DatabaseCursorObject* rs = Fields(object);
    const auto* defn = Live(rs);
    if (!defn || !defn->fieldKey) return 0;
    // The column is 1-based for the caller. A result of 0 means there are no keys, and the output
    // arguments should then not be relied on.
    return defn->fieldKey(rs->cursor, column - 1, keyA, keyALength, keyB, keyBLength);
}

OMBRIX_API void cursorUpdate(RuntimeObject* object)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!rs || !rs->editing) return;
    const auto* defn = Live(rs);
    DatabaseObject* db = rs->database;
    // The first route available is taken: the cursor's own update slot gets the pending list as it
    // is, then the database's updateFields gets keyed rows, and last come UPDATE statements. The
    // edits are not dropped here; a move or Close does that.
    if (defn && rs->pending) {
        if (defn->update) {
            defn->update(rs->cursor, rs->pending);
        } else if (db) {
            std::vector<KeyedEdit> edits = KeyedEdits(rs);
            if (!edits.empty()) {
                if (db->definition && db->definition->updateFields) {
                    UpdateThroughEngine(db, edits);
                } else if (db->handle) {
                    UpdateThroughStatements(db, edits);
                }
            }
        }
    }
    rs->editing = 0;
}

OMBRIX_API void cursorClose(RuntimeObject* object)
{
    DatabaseCursorObject* rs = Fields(object);
    if (!rs) return;
    DropPendingEdits(rs);
    if (rs->cursor) {
        // The shutdown lists hold no references, so the node has to go before the object can be
        // destroyed, or the list would point at freed memory.
        removeDBShutdownContextCursor(rs);
        dbCursor cursor = rs->cursor;
        // Cleared before the engine is called, so that anything reaching this RecordSet during the
        // close already finds it closed.
        rs->cursor = nullptr;
        if (rs->definition && rs->definition->close) rs->definition->close(cursor);
        RuntimeUnlockString(rs->sqlText);
        rs->sqlText = nullptr;
    }
    // The Database is released only after the engine's cursor is closed, because this may be the
    // last reference. The field is nulled before the unlock, so the object never shows a Database
    // it no longer holds.
    RuntimeObject* db = reinterpret_cast<RuntimeObject*>(rs->database);
    rs->database = nullptr;
    RuntimeUnlockObject(db);
    // The field is untyped, so the cast is needed for the map's destructor to run.
    delete static_cast<ColumnMap*>(rs->columnNames);
    rs->columnNames = nullptr;
}

} // extern "C"
