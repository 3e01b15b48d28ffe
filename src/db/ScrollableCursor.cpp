// ScrollableCursor: every remaining row of a RecordSet copied into a row
// store at construction, then any row handed out by number as a
// DatabaseRecord.
#include <ombrix/database.h>
#include <ombrix/globals.h>

#include <string>
#include <vector>

#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "db/ListChunk.h"
#include "db/StoredRows.h"

namespace {

struct TableNode {
    TableNode* next;
    stringStorage* name;
};

ScrollableCursorObject* Fields(RuntimeObject* object) { return reinterpret_cast<ScrollableCursorObject*>(object); }
ListChunk* Rows(ScrollableCursorObject* cursor) { return static_cast<ListChunk*>(cursor->rows); }

// The 1-based number of the table in the cursor's list (compared with
// case), appended when new.
int32_t TableNumber(ScrollableCursorObject* cursor, const std::string& name)
{
    int32_t number = 1;
    for (auto* node = static_cast<TableNode*>(cursor->firstTable); node; node = node->next, ++number)
        if (std::string_view(StringToCString(node->name), node->name ? node->name->length : 0) == name) return number;
    auto* node = new TableNode{nullptr, string::FromBytes(name.data(), name.size(), kEncodingUTF8).ExtractStringStorage()};
    if (cursor->lastTable) {
        static_cast<TableNode*>(cursor->lastTable)->next = node;
    } else {
        cursor->firstTable = node;
    }
    cursor->lastTable = node;
    return number;
}

// Where each column's value came from: its table's number, and its row
// condition or a back reference to an earlier column's equal condition.
void AppendKeys(ScrollableCursorObject* cursor, RuntimeObject* recordSet, std::string& row)
{
    std::vector<std::string> written;
    for (int32_t i = 1; i <= cursor->columnCount; ++i) {
        void* keyA = nullptr;
        void* keyB = nullptr;
        int32_t lengthA = 0, lengthB = 0;
        if (!cursorGetFieldKey(recordSet, i, &keyA, &lengthA, &keyB, &lengthB) || lengthA < 0 || lengthB < 0 ||
            (lengthA && !keyA) || (lengthB && !keyB)) {
            AppendEncodedInt(row, 0);
            continue;
        }
        // The table is key A up to its "!".
        std::string table(static_cast<const char*>(keyA), size_t(lengthA));
        table = table.substr(0, table.find('!'));
        const std::string condition(static_cast<const char*>(keyB), size_t(lengthB));
        AppendEncodedInt(row, TableNumber(cursor, table));
        int32_t earlier = 0;
        for (size_t k = 0; k < written.size() && !earlier; ++k)
            if (written[k] == condition) earlier = int32_t(k + 1);
        if (earlier) {
            AppendEncodedInt(row, -earlier);
        } else {
            AppendEncodedInt(row, lengthB);
            row += condition;
        }
        written.push_back(condition);
    }
}

} // namespace

extern "C" {

OMBRIX_API void scrollableCursorConstructor(RuntimeObject* object, RuntimeObject* recordSet)
{
    ScrollableCursorObject* cursor = Fields(object);
    if (cursor->rows) return;
    cursor->columnCount = recordSet ? cursorFieldCount(recordSet, 0) : 0;
    ListChunk* rows = newListChunk();
    cursor->rows = rows;
    if (!rows || !recordSet) return;
    DatabaseCursorObject* source = CursorFields(recordSet);
    std::string row;
    while (!cursorEOFGetter(recordSet, 0)) {
        // Each value as its field's StringValue reads it.
        row.clear();
        for (int32_t c = 0; c < cursor->columnCount; ++c) AppendStoredValue(row, FieldStringValue(source, c));
        AppendKeys(cursor, recordSet, row);
        // A row the store cannot take ends the load; the rows before it stay.
        if (!appendListChunkRow(rows, row)) break;
        cursorMoveNext(recordSet);
        RuntimeBackgroundTask();
    }
}

OMBRIX_API void scrollableCursorDestructor(RuntimeObject* object)
{
    ScrollableCursorObject* cursor = Fields(object);
    disposeListChunk(Rows(cursor));
    cursor->rows = nullptr;
    while (auto* node = static_cast<TableNode*>(cursor->firstTable)) {
        cursor->firstTable = node->next;
        RuntimeUnlockString(node->name);
        delete node;
    }
    cursor->lastTable = nullptr;
}

OMBRIX_API int32_t scrollableCursorGetCount(RuntimeObject* object)
{
    return object ? listChunkCount(Rows(Fields(object))) : 0;
}

OMBRIX_API RuntimeObject* scrollableCursorGetRow(RuntimeObject* object, int32_t v)
{
    if (!object) return nullptr;
    ScrollableCursorObject* cursor = Fields(object);
    std::string row;
    std::vector<string> values;
    if (!readListChunkRow(Rows(cursor), v - 1, row) || !ReadStoredRow(row, cursor->columnCount, values)) return nullptr;
    RuntimeObject* record = NewDatabaseRecord();
    if (!record) return nullptr;
    for (const string& value : values) AppendDatabaseRecordColumn(RecordFields(record), string(), value, kDBTypeText);
    return record;
}

} // extern "C"
