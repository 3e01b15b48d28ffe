// What reaches the data control from an engine: a cursor whose rows answer
// arbitrary type codes, lengths, encodings and bytes, shown in a control of
// every bound kind (labels, check boxes, popups, listboxes, edit fields and
// an unknown kind), moved through, written back and inserted, under an
// Encoding the input names. Nothing may crash or read past a value.
//
// Input: a byte of rows (0-7), a 32-bit Encoding code, then per row and
// column (four columns) a type byte, a 32-bit length, a 32-bit string
// encoding and a byte count n followed by n bytes.
#include <ombrix/buttons.h>
#include <ombrix/database.h>
#include <ombrix/datacontrol.h>
#include <ombrix/passivecontrols.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "controls/buttons/ButtonControls.h"
#include "controls/datacontrol/DataControl.h"
#include "controls/labels/StaticText.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "fuzz/FuzzSupport.h"
#include "controls/popups/PopupControls.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "tests/values/CompiledClasses.h"
#include "text/StringStorage.h"
#include "text/TextClasses.h"
#include "text/TextEncodingObjects.h"
#include "windows/controls/RectControl.h"

namespace {

using fuzz_support::Check;
using fuzz_support::QuietAssert;

QuietAssert gAsserts;
constexpr int kColumns = 4;

// One column's answer. text is set just for string-typed values and is owned by the input's rows;
// the copies that Select makes share the pointer without taking a reference.
struct Value {
    uint8_t type = 0;
    int32_t length = 0;
    std::vector<uint8_t> bytes;
    stringStorage* text = nullptr;
};

// current runs from -1 to rows.size(), and neither end names a row, so whoever indexes rows must
// rule out both.
struct FuzzCursor {
    std::vector<std::vector<Value>> rows;
    int current = -1;  // before the first row until the first nextRow
};

FuzzCursor* gCursor = nullptr;  // the input's rows; each query runs over them afresh

FuzzCursor* Of(dbCursor handle) { return static_cast<FuzzCursor*>(handle); }

int32_t Columns(dbCursor) { return kColumns; }
stringStorage* ColumnName(dbCursor, int32_t column)
{
    // The names tie columns to controls: the label binds "name", the check box "member", popup and
    // listbox "choice", the edit field "note". Each call returns new storage.
    static const char* const kNames[kColumns] = {"name", "member", "choice", "note"};
    return column >= 0 && column < kColumns ? NewStringStorage(kNames[column], std::strlen(kNames[column]), kEncodingUTF8)
                                            : nullptr;
}
// For a string the data pointer is the stringStorage itself; for other types it is the raw bytes,
// or null when there are none.
void ColumnValue(dbCursor handle, int32_t column, void** data, uint8_t* type, int32_t* length)
{
    FuzzCursor* c = Of(handle);
    *data = nullptr;
    *length = 0;
    *type = kDBTypeNull;
    // A position off the rows or a column out of range answers as a Null of length 0, since the
    // outputs were set before this test.
    if (c->current < 0 || size_t(c->current) >= c->rows.size() || column < 0 || column >= kColumns) return;
    Value& v = c->rows[size_t(c->current)][size_t(column)];
    *type = v.type;
    *length = v.length;
    *data = v.type == kDBTypeString ? static_cast<void*>(v.text) : (v.bytes.empty() ? nullptr : v.bytes.data());
}
int32_t NextRow(dbCursor handle)
{
    FuzzCursor* c = Of(handle);
    const int rows = int(c->rows.size());
    // Stopping at rows.size() lets the call be repeated past the end. With two rows, current goes
    // -1, 0, 1, 2, 2 and the answers are 1, 1, 0, 0.
    if (c->current < rows) ++c->current;
    return c->current < rows;
}
uint8_t IsEOF(dbCursor handle)
{
    const FuzzCursor* c = Of(handle);
    // True before the first NextRow as well as after the last row.
    return c->current < 0 || size_t(c->current) >= c->rows.size();
}
// Frees the copy made by Select. The strings it points to stay, because the input's rows still own
// them.
void Close(dbCursor handle) { delete Of(handle); }

OMBRdbCursorDefinition gCursorDefinition = {.version = 4,
                                            .close = Close,
                                            .columnCount = Columns,
                                            .columnName = ColumnName,
                                            .columnValue = ColumnValue,
                                            .nextRow = NextRow,
                                            .isEOF = IsEOF};

RuntimeObject* Select(dbDatabase, stringStorage*)
{
    // Starting at -1 on a private copy, each query can move and be closed without disturbing
    // another cursor or the input's rows.
    auto* copy = new FuzzCursor{gCursor->rows, -1};
    return OMBRdbCursorFromDBCursor(copy, &gCursorDefinition);
}
// Nothing to free: the database handle is the address of a local in the entry point.
void CloseDatabase(dbDatabase) {}
void AddRecord(dbDatabase, stringStorage*, DatabaseRecordColumn* first)
{
    // Walks the whole linked list, so a broken link or a bad value pointer is touched here. A
    // column may have a null value; others must stay under 1 MiB.
    for (DatabaseRecordColumn* c = first; c; c = c->next) Check(!c->value || c->value->length < (1u << 20));
}

OMBRdbEngineDefinition gEngine = {.version = 1, .close = CloseDatabase, .sqlSelect = Select, .addRecord = AddRecord};

// Listboxes and edit fields as their subsystems would answer: a text each.
std::string gEditText, gListText;
void InstallBoundKinds()
{
    // The callbacks ignore which control is asked, so the text of the one plain control lives in
    // the two globals above.
    DataBindingServices& s = GetDataBindingServices();
    s.editFieldDataField = [](RuntimeControl*) { return string("note"); };
    s.editFieldText = [](RuntimeControl*) { return string(gEditText.c_str()); };
    s.editFieldSetText = [](RuntimeControl*, const string& text) { gEditText.assign(text.CString(), size_t(text.Length())); };
    s.editFieldReadOnly = [](RuntimeControl*) { return false; };
    s.editFieldSetReadOnly = [](RuntimeControl*, bool) {};
    s.listboxDataField = [](RuntimeControl*) { return string("choice"); };
    s.listboxText = [](RuntimeControl*) { return string(gListText.c_str()); };
    s.listboxRowCount = [](RuntimeControl*) { return int32_t(2); };
    s.listboxCell = [](RuntimeControl*, int32_t row, int32_t) { return string(row ? "b" : "a"); };
    // Uses the same row texts as listboxCell, 0 for "a" and 1 for "b"; a negative index means no
    // selection and empties the text.
    s.listboxSetListIndex = [](RuntimeControl*, int32_t row) { gListText = row < 0 ? "" : row ? "b" : "a"; };
}

struct Classes {
    RuntimeClass *data, *label, *check, *popup, *rect;
};

const Classes& Setup()
{
    // Runs once per process, on the first input; later inputs reuse the registered classes, engine
    // and cursor definition.
    static const Classes classes = [] {
        InstallAssertDelegate(&gAsserts);
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        dbtest::MakeDatabaseClasses();
        PluginLookupObjectDefinition(ObjectClass());
        PluginLookupObjectDefinition(TextEncodingClass());
        PluginLookupObjectDefinition(ControlClass());
        RuntimeClass* rect = PluginLookupObjectDefinition(RectControlClass());
        PluginRegisterDBEngine(&gEngine);
        PluginRegisterDBCursor(&gCursorDefinition);
        InstallBoundKinds();
        return Classes{PluginLookupObjectDefinition(DataControlClass()), PluginLookupObjectDefinition(StaticTextClass()),
                       PluginLookupObjectDefinition(CheckBoxClass()), PluginLookupObjectDefinition(PopupMenuClass()),
                       rect};
    }();
    return classes;
}

struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool Take(void* out, size_t n)
    {
        // All or nothing: on a short input neither out nor p changes. Comparing the remaining size
        // avoids forming a pointer beyond end.
        if (size_t(end - p) < n) return false;
        std::memcpy(out, p, n);
        p += n;
        return true;
    }
};

void SetString(void (*setter)(RuntimeObject*, intptr_t, stringStorage*), RuntimeObject* o, const char* text)
{
    const string s(text);
    setter(o, 0, s.Storage());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Classes& c = Setup();
    Reader in{data, data + size};
    uint8_t rowCount = 0;
    uint32_t encoding = 0;
    // Returns before any object exists, so there is nothing to release.
    if (!in.Take(&rowCount, 1) || !in.Take(&encoding, 4)) return 0;
    FuzzCursor rows;
    // Every row gets its four columns up front, whatever the input holds, which is why ColumnValue
    // can index by column. A count byte of 13 gives 5 rows.
    rows.rows.resize(rowCount % 8, std::vector<Value>(kColumns));
    for (auto& row : rows.rows)
        for (Value& v : row) {
            uint8_t n = 0;
            uint32_t textEncoding = 0;
            // The break leaves this row only; the next row tries again with what remains. A value
            // cut off here keeps the fields already read, so it can be typed as a string and have
            // no text.
            if (!in.Take(&v.type, 1) || !in.Take(&v.length, 4) || !in.Take(&textEncoding, 4) || !in.Take(&n, 1)) break;
            v.bytes.resize(n);
            // A failed Take consumed nothing, so the next value is read from these same bytes.
            if (n && !in.Take(v.bytes.data(), n)) v.bytes.clear();
            // A length the bytes do not back would be the engine's fault: keep within them.
            if (v.length > int32_t(v.bytes.size())) v.length = int32_t(v.bytes.size());
            if (v.type == kDBTypeString) {
                v.text = NewStringStorage(v.bytes.data(), v.bytes.size(), textEncoding);
                // Sets the label to the input's code exactly, even one that names no encoding. The
                // text holds all n bytes, not v.length of them.
                if (v.text) v.text->encoding = textEncoding;
            }
        }
    // Must be set before the first query, as Select copies from it.
    gCursor = &rows;

    // Any address would serve as the handle, since the engine's callbacks never look at it.
    RuntimeObject* db = OMBRdbDatabaseFromDBDatabase(&rows, &gEngine);
    RuntimeObject* control = RuntimeNewObject(c.data);
    auto* d = reinterpret_cast<RuntimeDataControl*>(control);
    if (TextEncodingObject* e = GetEncodingObjectFromCode(encoding)) {
        DataControlEncodingSetter(control, 0, AsObject(e));
        RuntimeUnlockObject(AsObject(e));
    }
    DataControlDBSetter(control, 0, db);
    SetString(DataControlTableNameSetter, control, "t");
    SetString(DataControlQuerySetter, control, "q");
    RuntimeObject* label = RuntimeNewObject(c.label);
    RuntimeObject* check = RuntimeNewObject(c.check);
    RuntimeObject* popup = RuntimeNewObject(c.popup);
    RuntimeObject* plain = RuntimeNewObject(c.rect);
    SetString(StaticTextDataFieldSetter, label, "name");
    SetString(CheckBoxDataFieldSetter, check, "member");
    SetString(PopupDataFieldSetter, popup, "choice");
    auto bind = [&](RuntimeObject* o, int32_t kind) {
        // The cast lets through numbers outside the known kinds. The plain control is bound three
        // times, under a different kind each time.
        AddBindControl(d, reinterpret_cast<RuntimeControl*>(o), DataAwareKind(kind));
    };
    bind(label, 1);
    bind(check, 4);
    bind(popup, 3);
    bind(plain, 0);   // an edit field, through the services
    bind(plain, 2);   // a listbox, likewise
    bind(plain, 9);   // a kind no control has: skipped

    // The pane is built without a window and linked by hand in both directions, control to pane
    // and pane to control.
    auto* pane = new DataControl(nullptr, nullptr, 0, Rect{0, 0, 20, 200});
    d->control.mImp = pane;
    pane->mDataControl = d;
    pane->mDatabase = db;
    pane->mTableName = string("t");
    pane->mSQLQuery = string("q");
    pane->PopulateCursor();
    pane->ResetButtons();
    pane->HandleRecordChange(0);
    const int32_t count = pane->GetRowCount();
    // The control must count the rows exactly, including none and rows whose values were cut
    // short.
    Check(count == int32_t(rows.rows.size()));
    // Goes further than the rows allow: with 3 rows it moves 4 times from the first. Label and
    // edit text are changed before each move, so every step leaves an edited record.
    for (int i = 0; i < count + 1; ++i) {
        SetString(staticCaptionSetter, label, "edited");
        gEditText = "typed";
        pane->MoveNext();
        // With no rows the upper bound is max(-1, 0), so row 0 is the one position accepted.
        Check(pane->mCurrentRow >= 0 && pane->mCurrentRow <= std::max(count - 1, 0));
    }
    checkBoxValueSetter(check, 0, true);
    pane->MoveFirst();
    pane->MoveLast();
    // The middle row, for example 3 of 7; with no rows this asks for row 0.
    pane->MoveTo(count / 2);
    pane->MovePrev();
    pane->CheckIfRecordModified();
    pane->AddNewRecord();
    pane->ClearBoundControls();

    // Unlinked before the delete, so the control, which is released later, holds no pointer to a
    // dead pane. The bind list is emptied while its controls still exist.
    d->control.mImp = nullptr;
    delete pane;
    ClearBindList(d);
    for (RuntimeObject* o : {label, check, popup, plain, control}) RuntimeUnlockObject(o);
    databaseClose(db);
    RuntimeUnlockObject(db);
    // The strings go last, because cursor copies made during the run point at the same storages.
    for (auto& row : rows.rows)
        for (Value& v : row) RuntimeUnlockString(v.text);
    // rows is a local, so the global must not keep its address after the return.
    gCursor = nullptr;
    return 0;
}
