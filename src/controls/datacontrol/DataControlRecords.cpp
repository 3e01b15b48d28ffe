// The navigator's record logic: opening the query, counting its rows, the
// moves, filling the bound controls from the current row and writing their
// edits back, insert, new record and delete.
//
// Values reach the database only through the record set's field setters and
// the Database's InsertRecord, never as statement text.
#include <ombrix/database.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/datacontrol/DataControl.h"
#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "platform/encoding/TextEncodingConverter.h"
#include "text/TextEncoding.h"
#include "text/TextEncodingObjects.h"
#include "text/UTF8.h"

namespace {

namespace enc = platform::encoding;

// The encoding of the database's text, unknown without one.
uint32_t EncodingOf(const RuntimeDataControl* control)
{
    if (!control || !control->encoding) return kEncodingUnknown;
    const TextEncodingObject* e = AsEncoding(control->encoding);
    return e->mCodeValid ? e->mCode : enc::CreateTextEncoding(uint32_t(e->mBase), uint32_t(e->mVariant), uint32_t(e->mFormat));
}

// Text of a database in the encoding it is given, as a control shows it: in
// UTF-8, and empty when its bytes are no text of that encoding.
string ShownText(const string& value)
{
    if (value.Length() == 0 || (value.Encoding() == kEncodingUTF8 && value.ContainsOnlyASCII())) return value;
    string utf8 = ConvertEncoding(value, kEncodingUTF8);
    if (utf8.Encoding() != kEncodingUTF8) return utf8;
    const char* p = utf8.CString();
    const char* end = p + utf8.Length();
    while (p < end) {
        uint32_t codePoint = 0;
        int length = 0;
        if (!UTF8DecodeStrict(p, end, &codePoint, &length) || length <= 0) return string();
        p += length;
    }
    return utf8;
}

// A control's text as the database takes it: in the control's Encoding, as
// it is without one.
string DatabaseText(const string& text, uint32_t encoding)
{
    if (encoding == kEncodingUnknown) return text;
    return ConvertEncoding(text, encoding);
}

// The bound nodes as they are now, each control held while the caller
// works through them: a handler that runs meanwhile may unbind or rebind.
class BoundSnapshot {
public:
    explicit BoundSnapshot(RuntimeDataControl* control)
    {
        for (BoundControlNode* node = control ? control->bound : nullptr; node; node = node->next) {
            RuntimeLockObject(&node->control->header);
            mNodes.push_back({node->control, node->kind, nullptr});
        }
    }
    ~BoundSnapshot()
    {
        for (BoundControlNode& node : mNodes) RuntimeUnlockObject(&node.control->header);
    }
    BoundSnapshot(const BoundSnapshot&) = delete;
    BoundSnapshot& operator=(const BoundSnapshot&) = delete;

    const std::vector<BoundControlNode>& Nodes() const { return mNodes; }

private:
    std::vector<BoundControlNode> mNodes;
};

bool Known(DataAwareKind kind) { return int32_t(kind) >= 0 && int32_t(kind) <= 4; }

// Whether a control's text differs from its column. A listbox or popup
// shows the row that matches its column without regard to case, so only a
// difference beyond case is an edit there; text elsewhere counts every letter.
bool Differs(DataAwareKind kind, const string& text, const string& column)
{
    if (kind == DataAwareKind::kListbox || kind == DataAwareKind::kPopupMenu) return text.Compare(column) != 0;
    return text.CompareWithCase(column) != 0;
}

// The slot of the record set's cursor definition, nil when the engine does not offer it.
const OMBRdbCursorDefinition* CursorDefinition(RuntimeObject* recordSet)
{
    DatabaseCursorObject* rs = recordSet ? CursorFields(recordSet) : nullptr;
    return rs && rs->cursor ? rs->definition : nullptr;
}

bool AtEOF(RuntimeObject* recordSet) { return cursorEOFGetter(recordSet, 0); }

} // namespace

DataControl::DataControl(DataControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds)
    : SubPane(parent, panelIndex, bounds), mControlDelegate(delegate)
{
}

DataControl::~DataControl() { CloseRecordSet(); }

// ---- Opening the query

void DataControl::PopulateCursor()
{
    mCurrentRow = 0;
    mRowCount = 0;
    ReInitializeCursor();
}

void DataControl::CloseRecordSet()
{
    if (!mRecordSet) return;
    UnlockRecord();
    RuntimeObject* rs = mRecordSet;
    mRecordSet = nullptr;
    mColumns.clear();
    cursorClose(rs);
    RuntimeUnlockObject(rs);
}

void DataControl::ReInitializeCursor()
{
    CloseRecordSet();
    mWroteBack = false;
    if (!mDatabase || mTableName.Length() == 0 || mSQLQuery.Length() == 0) return;
    mRecordSet = databaseSQLSelect(mDatabase, mSQLQuery.Storage());
    LockRecord();
}

void DataControl::ReopenAtCurrentRow()
{
    ReInitializeCursor();
    if (!mRecordSet) return;
    UnlockRecord();
    for (int32_t step = 0; step < mCurrentRow && !AtEOF(mRecordSet); ++step) cursorMoveNext(mRecordSet);
    LockRecord();
}

void DataControl::PopulateFieldArray()
{
    mFields.clear();
    if (!mDatabase || mTableName.Length() == 0 || mSQLQuery.Length() == 0) return;
    mFieldsFilled = 1;
    RuntimeObject* schema = databaseFieldSchema(mDatabase, mTableName.Storage());
    if (!schema) return;
    while (!AtEOF(schema)) {
        if (RuntimeObject* field = cursorGetFieldByIndex(schema, 1)) {
            mFields.push_back(string::Adopt(cursorFieldStringValueGetter(field, 0)));
            RuntimeUnlockObject(field);
        }
        cursorMoveNext(schema);
    }
    cursorClose(schema);
    RuntimeUnlockObject(schema);
}

int32_t DataControl::GetRowCount()
{
    if (!mRecordSet) return 0;
    if (mRowCount > 0) return mRowCount;
    const OMBRdbCursorDefinition* defn = CursorDefinition(mRecordSet);
    if (defn && defn->rowCount) {
        const int32_t count = RecordSetRecordCount(mRecordSet);
        if (count > 0) return mRowCount = count;
    }
    // Counted by stepping a fresh run of the query to its end, so that the
    // count does not depend on where the cursor stands; then the cursor goes
    // back to the current row.
    ReInitializeCursor();
    if (!mRecordSet) return 0;
    UnlockRecord();
    int32_t count = 0;
    while (!AtEOF(mRecordSet) && count < INT32_MAX) {
        cursorMoveNext(mRecordSet);
        ++count;
    }
    mRowCount = count;
    ReopenAtCurrentRow();
    return mRowCount;
}

void DataControl::ResetButtons()
{
    mBackEnabled = 0;
    mForwardEnabled = mRecordSet && GetRowCount() >= 2;
    InvalidatePane(true);
}

// ---- Record locking

void DataControl::LockRecord()
{
    if (mRecordSet && !(mDataControl && mDataControl->readOnly)) cursorEdit(mRecordSet);
}

void DataControl::UnlockRecord()
{
    if (mRecordSet && !(mDataControl && mDataControl->readOnly)) cursorUpdate(mRecordSet);
}

bool DataControl::IsRecordLocked()
{
    if (!mRecordSet || GetRowCount() < 1) return false;
    LockRecord();
    return mDatabase && databaseErrorCodeGetter(mDatabase, 0) != 0;
}

int32_t DataControl::ColumnIndex(const string& name)
{
    for (const ColumnSlot& slot : mColumns)
        if (slot.name.Storage() == name.Storage() || slot.name == name) return slot.column;
    int32_t column = -1;
    if (RuntimeObject* field = cursorGetFieldByName(mRecordSet, name.Storage())) {
        column = FieldFields(field)->column;
        RuntimeUnlockObject(field);
    }
    mColumns.push_back({name, column});
    return column;
}

string DataControl::GetColumnValue(const string& name, bool* missing)
{
    *missing = true;
    if (!mRecordSet || name.Length() == 0) return string();
    const int32_t column = ColumnIndex(name);
    if (column < 0) return string();
    *missing = false;
    string value = FieldStringValue(CursorFields(mRecordSet), column);
    if (value.Length() && value.Encoding() == kEncodingUnknown) {
        // A copy: the storage may be the engine's, which others share.
        value = string::FromBytes(value.CString(), size_t(value.Length()), EncodingOf(mDataControl));
    }
    return ShownText(value);
}

// ---- Moves

void DataControl::MoveFirst()
{
    if (!mRecordSet || mCurrentRow < 1) return;
    const bool wrote = CheckIfRecordModified();
    mCurrentRow = 0;
    const OMBRdbCursorDefinition* defn = CursorDefinition(mRecordSet);
    if (!wrote && defn && defn->firstRow) {
        UnlockRecord();
        CursorMoveFirst(mRecordSet);
    } else {
        ReInitializeCursor();
    }
    HandleRecordChange(0);
}

void DataControl::MovePrev()
{
    if (!mRecordSet || mCurrentRow < 1) return;
    const bool wrote = CheckIfRecordModified();
    --mCurrentRow;
    const OMBRdbCursorDefinition* defn = CursorDefinition(mRecordSet);
    if (!wrote && defn && defn->prevRow) {
        UnlockRecord();
        CursorMovePrev(mRecordSet);
    } else {
        ReopenAtCurrentRow();
    }
    HandleRecordChange(mCurrentRow);
}

void DataControl::MoveNext()
{
    if (!mRecordSet) return;
    const int32_t count = GetRowCount();
    CheckIfRecordModified();
    if (!mRecordSet || mCurrentRow >= count - 1) return;
    ++mCurrentRow;
    UnlockRecord();
    cursorMoveNext(mRecordSet);
    HandleRecordChange(mCurrentRow);
}

void DataControl::MoveLast()
{
    if (!mRecordSet) return;
    const int32_t last = GetRowCount() - 1;
    if (last <= mCurrentRow) return;
    const bool wrote = CheckIfRecordModified();
    const OMBRdbCursorDefinition* defn = CursorDefinition(mRecordSet);
    if (!wrote && defn && defn->lastRow) {
        UnlockRecord();
        CursorMoveLast(mRecordSet);
    } else {
        // After a write-back the cursor may not stand where it stood: the
        // query is run again and stepped to the current row first.
        if (wrote || mWroteBack) ReopenAtCurrentRow();
        if (!mRecordSet) return;
        UnlockRecord();
        for (int32_t step = mCurrentRow; step < last && !AtEOF(mRecordSet); ++step) cursorMoveNext(mRecordSet);
    }
    mCurrentRow = last;
    HandleRecordChange(last);
}

void DataControl::MoveTo(int32_t row)
{
    if (!mRecordSet || row == mCurrentRow) return;
    CheckIfRecordModified();
    // A row past the end lands on the last row.
    const int32_t last = GetRowCount() - 1;
    ReInitializeCursor();
    if (!mRecordSet) return;
    CursorFields(mRecordSet)->eof = 0;
    UnlockRecord();
    const int32_t target = std::max(0, std::min(row, last));
    int32_t steps = 0;
    while (steps < target && !AtEOF(mRecordSet)) {
        cursorMoveNext(mRecordSet);
        ++steps;
    }
    mCurrentRow = steps;
    LockRecord();
    HandleRecordChange(mCurrentRow);
}

void DataControl::HandleRecordChange(int32_t row)
{
    LockRecord();
    const int32_t count = GetRowCount();
    if (row == 0) {
        SetBackEnabled(false);
        if (mForwardEnabled && count < 2) SetForwardEnabled(false);
        else if (!mForwardEnabled && count > 1) SetForwardEnabled(true);
    } else if (row != count - 1) {
        SetBackEnabled(true);
        SetForwardEnabled(true);
    } else {
        SetForwardEnabled(false);
        SetBackEnabled(true);
    }
    PopulateDataForControls();
    if (mControlDelegate && mDataControl) mControlDelegate->DataControlReposition(mDataControl, row);
}

// ---- The bound controls

void DataControl::PopulateDataForControls()
{
    if (!mRecordSet || !mDataControl) return;
    const bool locked = IsRecordLocked();
    const bool readOnly = mDataControl->readOnly != 0;
    BoundSnapshot bound(mDataControl);
    for (const BoundControlNode& node : bound.Nodes()) {
        if (!Known(node.kind) || !mRecordSet) continue;
        bool missing = true;
        const string value = GetColumnValue(BoundDataField(node), &missing);
        // A column the query lacks leaves its control as it is.
        if (missing) continue;
        ShowBoundValue(node, value, locked, readOnly);
    }
}

bool DataControl::IsRecordModified()
{
    if (!mRecordSet || !mDataControl) return false;
    BoundSnapshot bound(mDataControl);
    for (const BoundControlNode& node : bound.Nodes()) {
        if (!Known(node.kind)) continue;
        bool missing = true;
        const string column = GetColumnValue(BoundDataField(node), &missing);
        if (missing) continue;
        if (node.kind == DataAwareKind::kCheckBox) {
            const bool checked = BoundChecked(node);
            if (checked && ColumnReads(column, "false")) return true;
            if (!checked && ColumnReads(column, "true")) return true;
            continue;
        }
        string text;
        if (BoundText(node, &text) && Differs(node.kind, text, column)) return true;
    }
    return false;
}

bool DataControl::CheckIfRecordModified()
{
    if (!mRecordSet || !mDataControl || mDataControl->readOnly || !IsRecordModified()) return false;
    RuntimeDataControl* control = mDataControl;
    if (mControlDelegate && mControlDelegate->DataControlValidate(control, kValidUpdate)) return true;
    if (!mRecordSet) return true;
    const uint32_t encoding = EncodingOf(control);
    // Every control is compared with its column as the row holds it before
    // any is set, so that two controls of one column do not undo each other.
    std::vector<std::pair<string, string>> writes;
    {
        BoundSnapshot bound(control);
        for (const BoundControlNode& node : bound.Nodes()) {
            if (!Known(node.kind)) continue;
            const string name = BoundDataField(node);
            bool missing = true;
            const string column = GetColumnValue(name, &missing);
            if (missing) continue;
            if (node.kind == DataAwareKind::kCheckBox) {
                const bool checked = BoundChecked(node);
                if (!checked && ColumnReads(column, "true")) writes.push_back({name, string("false")});
                else if (checked && ColumnReads(column, "false")) writes.push_back({name, string("true")});
                continue;
            }
            string text;
            if (BoundText(node, &text) && Differs(node.kind, text, column))
                writes.push_back({name, DatabaseText(text, encoding)});
        }
    }
    if (!mRecordSet) return true;
    cursorEdit(mRecordSet);
    for (const auto& [name, value] : writes) {
        if (RuntimeObject* field = cursorGetFieldByName(mRecordSet, name.Storage())) {
            cursorFieldStringValueSetter(field, 0, value.Storage());
            RuntimeUnlockObject(field);
        }
    }
    cursorUpdate(mRecordSet);
    mWroteBack = true;
    if (control->commit && mDatabase) databaseCommit(mDatabase);
    if (mControlDelegate) mControlDelegate->DataControlUpdate(control);
    return true;
}

void DataControl::AddNewRecord()
{
    if (!mDataControl) return;
    RuntimeDataControl* control = mDataControl;
    if (mControlDelegate && mControlDelegate->DataControlValidate(control, kValidInsert)) return;
    CloseRecordSet();
    mRowCount = 0;
    mCurrentRow = 0;
    SetBackEnabled(false);
    SetForwardEnabled(false);
    if (!mDatabase) return;
    const uint32_t encoding = EncodingOf(control);
    // A control bound to a column the table lacks adds nothing: one such
    // column would make the whole insert fail.
    if (!mFieldsFilled) PopulateFieldArray();
    auto inTable = [&](const string& name) {
        return std::any_of(mFields.begin(), mFields.end(), [&](const string& field) { return field == name; });
    };
    RuntimeObject* record = NewDatabaseRecord();
    if (!record) return;
    {
        BoundSnapshot bound(control);
        for (const BoundControlNode& node : bound.Nodes()) {
            if (!Known(node.kind)) continue;
            const string name = BoundDataField(node);
            if (name.Length() == 0 || (mFieldsFilled && !inTable(name))) continue;
            string value;
            if (node.kind == DataAwareKind::kCheckBox) {
                value = string(BoundChecked(node) ? "true" : "false");
            } else {
                BoundText(node, &value);
                value = DatabaseText(value, encoding);
            }
            setDatabaseRecordColumn(record, name.Storage(), value.Storage());
        }
    }
    databaseInsertRecord(mDatabase, mTableName.Storage(), record);
    RuntimeUnlockObject(record);
    const bool kept = mControlDelegate && mControlDelegate->DataControlAddNew(control);
    if (!kept) ClearBoundControls();
}

void DataControl::NewRecord()
{
    CloseRecordSet();
    mRowCount = 0;
    mCurrentRow = 0;
    ClearBoundControls();
    mBackEnabled = 0;
    mForwardEnabled = 0;
    InvalidatePane(true);
}

void DataControl::DeleteRecord()
{
    if (!mRecordSet || !mDataControl) return;
    const int32_t count = GetRowCount();
    if (count < 1 || AtEOF(mRecordSet)) return;  // no row to delete
    RuntimeDataControl* control = mDataControl;
    if (mControlDelegate && mControlDelegate->DataControlValidate(control, kValidDelete)) return;
    if (!mRecordSet) return;
    if (mDatabase) SetDatabaseError(DatabaseFields(mDatabase), 0, string());
    cursorDeleteRecord(mRecordSet);
    // A delete the engine refused leaves the rows as they are.
    if (mDatabase && databaseErrorCodeGetter(mDatabase, 0) != 0) return;
    mRowCount = count - 1;
    if (mRowCount == mCurrentRow) mCurrentRow = count - 2;
    // The only row gone: no current row, both button groups off.
    if (mCurrentRow < 0) mCurrentRow = 0;
    // The cursor stands on the row the pane shows afterwards.
    const int32_t known = mRowCount;
    ReopenAtCurrentRow();
    mRowCount = known;
    HandleRecordChange(mCurrentRow);
    if (mControlDelegate && mDataControl) mControlDelegate->DataControlDelete(control);
}

void DataControl::ClearBoundControls()
{
    if (!mDataControl) return;
    BoundSnapshot bound(mDataControl);
    for (const BoundControlNode& node : bound.Nodes())
        if (Known(node.kind)) ClearBoundValue(node);
}
