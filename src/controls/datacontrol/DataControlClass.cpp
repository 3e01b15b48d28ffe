// The class "DataControl": its accessors (each stores the field, then hands
// the value to the pane when there is one), its methods, CreatePane and the
// finalizer; and the hidden class "DataControlAction" that getBoundPart
// hands a push button.
#include <ombrix/classes.h>
#include <ombrix/datacontrol.h>
#include <ombrix/exceptions.h>

#include <cstddef>

#include "app/AppClasses.h"
#include "controls/DataBindClasses.h"
#include "controls/datacontrol/DataControl.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "db/DatabaseClasses.h"
#include "text/TextClasses.h"
#include "text/TextEncodingObjects.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace {

// These casts rely on the object header standing at the very start of RuntimeDataControl, so the
// same address serves as RuntimeObject and as the control. They check nothing; AsDataControl is
// the variant that tests the class first.
RuntimeDataControl* Of(RuntimeObject* o) { return reinterpret_cast<RuntimeDataControl*>(o); }
// Null covers two cases at once, no object and no pane yet, so callers that must raise for a nil
// object test it before they come here.
DataControl* PaneFor(RuntimeObject* o) { return o ? PaneOf(Of(o)) : nullptr; }

// The field owns one reference to its string. Passing nullptr as the value releases the old string
// and leaves the field null, which is how the finalizer uses it.
void ReplaceString(stringStorage*& field, stringStorage* value)
{
    RuntimeLockUnlockStrings(value, field);
    field = value;
}

// The new object is locked before the old one is unlocked, so assigning the object already held
// can't drop its last reference on the way. The field is rewritten before the unlock as well,
// because that unlock may run a finalizer, and by then nobody should find the old pointer here.
void ReplaceObject(RuntimeObject*& field, RuntimeObject* value)
{
    RuntimeLockObject(value);
    RuntimeObject* old = field;
    field = value;
    RuntimeUnlockObject(old);
}

// The font setters change one part of the object's font and then call this, which hands the pane
// the whole font again. Without a pane the change just waits in the object until CreatePane copies
// it.
void FontChanged(RuntimeObject* o)
{
    if (DataControl* pane = PaneFor(o)) pane->SetFont(Of(o)->font.getFont());
}

// TableName and Database changes: the field list and the query afresh.
void ReopenAfterSourceChange(DataControl* pane)
{
    // Clearing the flag marks the list of field names as stale; FieldCount tests the same flag
    // before it trusts mFields.
    pane->mFieldsFilled = 0;
    pane->PopulateFieldArray();
    pane->PopulateCursor();
}

// Members that change records do nothing while ReadOnly is set.
DataControl* WritablePane(RuntimeObject* o)
{
    // Returns null for a nil object, a read-only control or a missing pane, so the record-changing
    // methods need only one test after their own nil check.
    if (!o) return nullptr;
    return Of(o)->readOnly ? nullptr : PaneFor(o);
}

} // namespace

// The checked way from a general control to this class: null in gives null out, and so does a
// control of another class. The cast happens only once ObjectIsa has agreed.
RuntimeDataControl* AsDataControl(RuntimeControl* control)
{
    RuntimeObject* o = control ? &control->header : nullptr;
    return o && ObjectIsa(o, DataControlClass(), false) ? Of(o) : nullptr;
}

// CreatePane stores a DataControl in mImp, which is what makes the static_cast valid. A null
// result means there is no pane, and the accessors then work on the object's fields alone.
DataControl* PaneOf(RuntimeDataControl* control)
{
    return control ? static_cast<DataControl*>(control->control.mImp) : nullptr;
}

extern "C" {

OMBRIX_API extern const int32_t kDataControlInstanceSize = int32_t(sizeof(RuntimeDataControl));

OMBRIX_API void DataControlConstructor(RuntimeObject* o)
{
    RuntimeDataControl* d = Of(o);
    // An application that never made the TextEncoding class has no object
    // to name it; its text then goes unconverted, as UTF-8 from the engine.
    if (LookupObjectDefinition(TextEncodingClass())) d->encoding = AsObject(GetEncodingObjectFromCode(kEncodingUTF8));
}

// The links from the pane are cut first and the fields released afterwards, so the pane can't
// follow a pointer into a half-released object.
OMBRIX_API void DataControlDestructor(RuntimeObject* o)
{
    RuntimeDataControl* d = Of(o);
    // The pane outlives the object only until its window closes; it must
    // not reach back into a finalized object.
    if (DataControl* pane = PaneOf(d); pane && pane->mDataControl == d) {
        // Cleared only when the pane still names this object, as the condition above makes sure.
        // PerformButton reads this pointer and skips the events when it is null.
        pane->mDataControl = nullptr;
        // The delegate is deleted further down, and PerformButton calls through this pointer
        // whenever it is set, so it has to be cleared before the delete.
        pane->mControlDelegate = nullptr;
    }
    ReplaceString(d->caption, nullptr);
    ReplaceString(d->tableName, nullptr);
    ReplaceString(d->sqlQuery, nullptr);
    ReplaceObject(d->database, nullptr);
    ReplaceObject(d->encoding, nullptr);
    d->font.Release();
    // The bound panes name this control weakly: they let go by themselves.
    ClearBindList(d);
    // The object owns the delegate that CreatePane made. If no pane was ever created the pointer
    // is null, and deleting null does nothing.
    delete d->delegate;
    d->delegate = nullptr;
}

// Runs as the CreatePane hook. Properties set before this point reached only the object's fields,
// so the new pane takes them all over here before any data is read.
OMBRIX_API void DataControlCreatePane(RuntimeObject* o)
{
    RuntimeDataControl* d = Of(o);
    RuntimeControl& c = d->control;
    // Made once and kept by the object, so a second pane for the same control would share the
    // first one's delegate.
    if (!d->delegate) d->delegate = new RunDataControlDelegate;
    DataControl* pane = NewDataControlPane(d->delegate, c.mWindowPane, c.mPanelIndex, c.mBounds);
    c.mImp = pane;
    // The parent can be joined only when it already has a pane of its own; otherwise the new pane
    // stays where NewDataControlPane put it.
    if (c.mInitialParent && c.mInitialParent->mImp) pane->ReassignParent(c.mInitialParent->mImp);
    pane->mDataControl = d;
    // The members are written directly instead of through SetFont, SetCaption and the other
    // setters, which would ask for a redraw at each step.
    pane->mFont = d->font.getFont();
    pane->mCaption = string(d->caption);
    pane->mDatabase = d->database;
    pane->mTableName = string(d->tableName);
    pane->mSQLQuery = string(d->sqlQuery);
    pane->mTextAlign = d->textAlign;
    pane->mTextColor = d->textColor;
    // The database, table name and query must be in the pane before this call, since the records
    // are opened from them. The field list isn't requested here: FieldCount fills it on first use
    // when the flag is still clear.
    pane->PopulateCursor();
    pane->ResetButtons();
    pane->PopulateDataForControls();
}

// The unnamed intptr_t is the param value of the property row. Setters bound to one fixed field
// ignore it; DataControlAttributeSetter is the one that needs it.
OMBRIX_API void DataControlCaptionSetter(RuntimeObject* o, intptr_t, stringStorage* value)
{
    if (!o) return RaiseNilObjectException();
    ReplaceString(Of(o)->caption, value);
    if (DataControl* pane = PaneFor(o)) pane->SetCaption(string(value));
}

OMBRIX_API void DataControlTableNameSetter(RuntimeObject* o, intptr_t, stringStorage* value)
{
    if (!o) return RaiseNilObjectException();
    ReplaceString(Of(o)->tableName, value);
    if (DataControl* pane = PaneFor(o)) {
        // The pane keeps its own copy of the name, which has to be current before the fields and
        // records are read again.
        pane->mTableName = string(value);
        ReopenAfterSourceChange(pane);
    }
}

OMBRIX_API void DataControlQuerySetter(RuntimeObject* o, intptr_t, stringStorage* value)
{
    if (!o) return RaiseNilObjectException();
    ReplaceString(Of(o)->sqlQuery, value);
    // The new query opens at the next RunQuery, TableName or Database change.
    if (DataControl* pane = PaneFor(o)) {
        pane->mSQLQuery = string(value);
        pane->InvalidatePane(true);
    }
}

OMBRIX_API RuntimeObject* DataControlDBGetter(RuntimeObject* o, intptr_t)
{
    // The comma operator raises the exception first and then yields the null that the return type
    // asks for. The other getters use the same form with false or 0.
    if (!o) return RaiseNilObjectException(), nullptr;
    // The getter hands out a reference of its own, so the caller must release it and the field
    // keeps the one it had.
    RuntimeLockObject(Of(o)->database);
    return Of(o)->database;
}

OMBRIX_API void DataControlDBSetter(RuntimeObject* o, intptr_t, RuntimeObject* value)
{
    if (!o) return RaiseNilObjectException();
    ReplaceObject(Of(o)->database, value);
    if (DataControl* pane = PaneFor(o)) {
        // The record set of the old Database goes before the pane forgets it.
        pane->CloseRecordSet();
        // The pane's pointer has to be switched before the reopening, or the fields and records
        // would be read from the previous Database.
        pane->mDatabase = value;
        ReopenAfterSourceChange(pane);
    }
}

// The value is cut to 16 bits without a range check, so 65537 arrives as 1. Redraw takes 1 as
// centred and 2 as right-aligned, and treats any other number as left-aligned.
OMBRIX_API void DataControlAlignSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->textAlign = int16_t(value);
    if (DataControl* pane = PaneFor(o)) pane->SetTextAlign(int16_t(value));
}

OMBRIX_API void DataControlColorSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->textColor = uint32_t(value);
    if (DataControl* pane = PaneFor(o)) pane->SetTextColor(uint32_t(value));
}

OMBRIX_API void DataControlFontSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    ReplaceString(Of(o)->font.name, name);
    FontChanged(o);
}

// The size is kept as a float, which is why the property row reads it back with singleGetter.
OMBRIX_API void DataControlSizeSetter(RuntimeObject* o, intptr_t, double size)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->font.size = float(size);
    FontChanged(o);
}

// One setter serves Bold, Italic and Underline. The param is the byte offset of the flag from the
// start of the object, built by OX_FONT_FLAG, and any nonzero value is stored as 1. A new row that
// uses this setter must therefore name a one-byte field.
OMBRIX_API void DataControlAttributeSetter(RuntimeObject* o, intptr_t param, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    *(reinterpret_cast<uint8_t*>(o) + param) = value != 0;
    FontChanged(o);
}

// The assigned value is ignored: any assignment, whatever the number, empties the list of
// bindings. The property row has no getter.
OMBRIX_API void DataControlControlBindSetter(RuntimeObject* o, intptr_t, int32_t)
{
    if (!o) return RaiseNilObjectException();
    ClearBindList(Of(o));
}

OMBRIX_API void DataControlReadOnlySetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->readOnly = value != 0;
    // The bound controls are filled again on every assignment, even when the value stays the same.
    if (DataControl* pane = PaneFor(o)) pane->PopulateDataForControls();
}

// The row's param is the constant itself, so the object is never looked at and may be null.
OMBRIX_API int32_t DataControlGetConstant(RuntimeObject*, intptr_t param) { return int32_t(param); }

OMBRIX_API bool DataControlRecordLockedGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return RaiseNilObjectException(), false;
    // Without a pane no record can be current, so the answer is false and not an error.
    DataControl* pane = PaneFor(o);
    return pane && pane->IsRecordLocked();
}

OMBRIX_API RuntimeObject* DataControlEncodingGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    RuntimeLockObject(Of(o)->encoding);
    return Of(o)->encoding;
}

// Only the field changes. Unlike the Database setter this one doesn't tell the pane, so nothing is
// read again at this point.
OMBRIX_API void DataControlEncodingSetter(RuntimeObject* o, intptr_t, RuntimeObject* value)
{
    if (!o) return RaiseNilObjectException();
    ReplaceObject(Of(o)->encoding, value);
}

// Serves both the Cursor method and the RecordSet property. Null comes back when there is no pane
// or no open record set; otherwise the caller receives a reference of its own.
OMBRIX_API RuntimeObject* DataControlGetCursor(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    DataControl* pane = PaneFor(o);
    RuntimeObject* rs = pane ? pane->mRecordSet : nullptr;
    RuntimeLockObject(rs);
    return rs;
}

OMBRIX_API RuntimeObject* DataControlCursorGetter(RuntimeObject* o, intptr_t) { return DataControlGetCursor(o); }

OMBRIX_API int32_t DataControlFieldCount(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException(), 0;
    DataControl* pane = PaneFor(o);
    if (!pane) return 0;
    // The list is read on demand, so the first call after a source change may have to query the
    // database, while later calls only count.
    if (!pane->mFieldsFilled) pane->PopulateFieldArray();
    return int32_t(pane->mFields.size());
}

// The index counts from 0: with three fields, 0 to 2 are valid and anything else gives a null
// string. FieldCount does double duty here, since it fills the list and also returns 0 for a nil
// object or a missing pane. Every index then fails the range test, so PaneFor below is reached
// only with a pane.
OMBRIX_API stringStorage* DataControlGetField(RuntimeObject* o, int32_t v)
{
    const int32_t count = DataControlFieldCount(o);
    if (v < 0 || v >= count) return nullptr;
    return PaneFor(o)->mFields[size_t(v)].ExtractStringStorage();
}

// The four move methods go straight to the pane. A click on an arrow takes another way, through
// PerformButton, which asks the delegate first and may not move at all.
OMBRIX_API void DataControlMoveNext(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = PaneFor(o)) pane->MoveNext();
}

OMBRIX_API void DataControlMovePrev(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = PaneFor(o)) pane->MovePrev();
}

OMBRIX_API void DataControlMoveFirst(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = PaneFor(o)) pane->MoveFirst();
}

OMBRIX_API void DataControlMoveLast(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = PaneFor(o)) pane->MoveLast();
}

// Callers count rows from 1 while the pane counts from 0, so MoveTo(1) goes to row 0. Zero and
// negative numbers are ignored here; a number past the end is passed on to the pane.
OMBRIX_API void DataControlMoveTo(RuntimeObject* o, int32_t v)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = PaneFor(o); pane && v > 0) pane->MoveTo(v - 1);
}

// Both RecordCount and RowCount in the method table lead here.
OMBRIX_API int32_t DataControlRowCount(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException(), 0;
    DataControl* pane = PaneFor(o);
    return pane ? pane->GetRowCount() : 0;
}

// The counterpart of MoveTo: the pane's row 4 is reported as 5, which leaves 0 free to mean that
// no row is current. The end-of-file question is put to the record set only when the pane stands
// on row 0, because an empty result looks just like the first row otherwise.
OMBRIX_API int32_t DataControlRow(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException(), 0;
    DataControl* pane = PaneFor(o);
    if (!pane || !pane->mRecordSet) return 0;
    // A query without rows (or whose only row was deleted) has no current row.
    if (pane->mCurrentRow == 0 && cursorEOFGetter(pane->mRecordSet, 0)) return 0;
    return pane->mCurrentRow + 1;
}

// Does more than a TableName or Database change: after the fields and records are read again, the
// bound controls and the arrows are brought up to date too. Without a pane it does nothing, as
// CreatePane opens the records itself.
OMBRIX_API void DataControlRunQuery(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    DataControl* pane = PaneFor(o);
    if (!pane) return;
    pane->mFieldsFilled = 0;
    pane->PopulateFieldArray();
    pane->PopulateCursor();
    pane->PopulateDataForControls();
    pane->ResetButtons();
    // Comes last, so that the records, the bound controls and the arrows are already in their new
    // state when the change is handled.
    pane->HandleRecordChange(0);
}

// Reached as Insert from the method table and as action code 0 from a bound button. ReadOnly is
// tested in WritablePane, so both ways obey it.
OMBRIX_API void DataControlAddNewRecord(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = WritablePane(o)) pane->AddNewRecord();
}

OMBRIX_API void DataControlDeleteRecord(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = WritablePane(o)) pane->DeleteRecord();
}

// Called Update in the method table. The pane decides through CheckIfRecordModified whether there
// is anything to write.
OMBRIX_API void DataControlUpdateRecord(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = WritablePane(o)) pane->CheckIfRecordModified();
}

OMBRIX_API void DataControlNewRecord(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = WritablePane(o)) pane->NewRecord();
}

// Uses PaneFor and not WritablePane, so it also works while ReadOnly is set.
OMBRIX_API void DataControlClearBoundControls(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (DataControl* pane = PaneFor(o)) pane->ClearBoundControls();
}

// Turns a part name into an action object that a button can hold. An unknown name gives null, and
// so does a failed creation.
OMBRIX_API RuntimeObject* DataControlGetBoundPart(RuntimeObject* o, stringStorage* name)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    // The position of a name is its action code, and DataControlActionPerformAction switches on
    // the same numbers. For example, "getDeleteAction" is at index 2 and case 2 deletes the
    // record, so a name may be moved or inserted only together with its case.
    static const char* const kParts[] = {"getAddNewAction", "getUpdateAction", "getDeleteAction",
                                         "getNewRecordAction"};
    const string part(name);
    for (int32_t code = 0; code < 4; ++code) {
        if (part.Compare(string(kParts[code])) != 0) continue;
        RuntimeObject* action = CreateInstance(DataControlActionClass());
        if (!action) return nullptr;
        auto* fields = reinterpret_cast<DataControlActionObject*>(action);
        // The action keeps the control alive for as long as it exists; DataControlActionDestructor
        // gives this reference back.
        RuntimeLockObject(o);
        fields->dataControl = Of(o);
        fields->action = code;
        return action;
    }
    return nullptr;
}

// A nil object is passed over silently here, where the methods above raise an exception.
OMBRIX_API void DataControlRepopulateData(RuntimeObject* o)
{
    if (o) DataControlRepopulate(Of(o));
}

OMBRIX_API void DataControlActionPerformAction(RuntimeObject* action)
{
    if (!action) return RaiseNilObjectException();
    auto* fields = reinterpret_cast<DataControlActionObject*>(action);
    RuntimeObject* o = fields->dataControl ? &fields->dataControl->control.header : nullptr;
    // An action that names no control does nothing and raises no exception.
    if (!o) return;
    // The calls go through the exported methods and not directly to the pane, so the ReadOnly and
    // missing-pane tests apply to buttons as well.
    switch (fields->action) {
    case 0: DataControlAddNewRecord(o); break;
    case 1: DataControlUpdateRecord(o); break;
    case 2: DataControlDeleteRecord(o); break;
    case 3: DataControlNewRecord(o); break;
    default: break;
    }
}

OMBRIX_API void DataControlActionDestructor(RuntimeObject* action)
{
    auto* fields = reinterpret_cast<DataControlActionObject*>(action);
    RuntimeObject* o = fields->dataControl ? &fields->dataControl->control.header : nullptr;
    // The field is cleared before the unlock, because this may be the last reference and the
    // control's finalizer may then run at once.
    fields->dataControl = nullptr;
    RuntimeUnlockObject(o);
}

} // extern "C"

namespace {

// The flag sits inside the font structure, which itself sits inside the object, so the two offsets
// are added to get the distance from the start of the object. boolGetter and
// DataControlAttributeSetter both take that sum as their param.
#define OX_FONT_FLAG(n, member)                                                                          \
    {.name = n, .type = &booleanType, OX_GETTER(boolGetter), OX_SETTER(DataControlAttributeSetter),       \
     .param = intptr_t(offsetof(RuntimeDataControl, font) + offsetof(ObjFontStructure, member))}
// The rows have a getter but no setter, which makes the constants read-only.
#define OX_CONSTANT(n, value) \
    {.name = n, .type = &integerType, OX_GETTER(DataControlGetConstant), .param = value}

// ResolveTypes addresses three of these rows by number: Database is 3, Encoding 18 and RecordSet
// 19, counted from 0. A row added or removed before any of them shifts those numbers, so both
// places must be changed together. Commit uses the stock boolSetter, so setting it only stores the
// flag and the pane isn't told.
PropertyRow sProperties[] = {
    {.name = "Caption", .type = &stringType, OX_FIELD(stringGetter, DataControlCaptionSetter, RuntimeDataControl, caption)},
    {.name = "TableName", .type = &stringType,
     OX_FIELD(stringGetter, DataControlTableNameSetter, RuntimeDataControl, tableName)},
    {.name = "SQLQuery", .type = &stringType, OX_FIELD(stringGetter, DataControlQuerySetter, RuntimeDataControl, sqlQuery)},
    {.name = "Database", .type = nullptr, OX_GETTER(DataControlDBGetter), OX_SETTER(DataControlDBSetter)},
    {.name = "TextAlign", .type = &integerType, OX_FIELD(shortGetter, DataControlAlignSetter, RuntimeDataControl, textAlign)},
    {.name = "TextColor", .type = &colourType, OX_FIELD(intGetter, DataControlColorSetter, RuntimeDataControl, textColor)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(stringGetter), OX_SETTER(DataControlFontSetter),
     .param = intptr_t(offsetof(RuntimeDataControl, font) + offsetof(ObjFontStructure, name))},
    {.name = "TextSize", .type = &integerType, OX_GETTER(singleGetter), OX_SETTER(DataControlSizeSetter),
     .param = intptr_t(offsetof(RuntimeDataControl, font) + offsetof(ObjFontStructure, size))},
    OX_FONT_FLAG("Bold", bold),
    OX_FONT_FLAG("Italic", italic),
    OX_FONT_FLAG("Underline", underline),
    {.flags = 0x40, .name = "ControlBind", .type = &integerType, OX_SETTER(DataControlControlBindSetter)},
    {.name = "ReadOnly", .type = &booleanType,
     OX_FIELD(boolGetter, DataControlReadOnlySetter, RuntimeDataControl, readOnly)},
    OX_CONSTANT("kInsert", kValidInsert),
    OX_CONSTANT("kUpdate", kValidUpdate),
    OX_CONSTANT("kDelete", kValidDelete),
    {.name = "RecordLocked", .type = &booleanType, OX_GETTER(DataControlRecordLockedGetter)},
    {.name = "Commit", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, RuntimeDataControl, commit)},
    {.name = "Encoding", .type = nullptr, OX_GETTER(DataControlEncodingGetter), OX_SETTER(DataControlEncodingSetter)},
    {.name = "RecordSet", .type = nullptr, OX_GETTER(DataControlCursorGetter)},
};
#undef OX_FONT_FLAG
#undef OX_CONSTANT

// Shared by GetField and MoveTo, although GetField counts from 0 and MoveTo from 1.
ParamRow sIndexParams[] = {{.name = "v", .parameterType = &integerType}};
ParamRow sPartParams[] = {{.name = "v", .parameterType = &stringType}};

// ResolveTypes fills in the return type of Cursor as row 2, so the rows before it can't move
// without a change there.
MethodRow sMethods[] = {
    {.name = "GetField", .returnType = &stringType, OX_PARAMS(sIndexParams), .method = OX_IMPL(DataControlGetField)},
    {.name = "FieldCount", .returnType = &integerType, .method = OX_IMPL(DataControlFieldCount)},
    {.name = "Cursor", .returnType = nullptr, .method = OX_IMPL(DataControlGetCursor)},
    {.name = "MoveNext", .method = OX_IMPL(DataControlMoveNext)},
    {.name = "MovePrevious", .method = OX_IMPL(DataControlMovePrev)},
    {.name = "MoveFirst", .method = OX_IMPL(DataControlMoveFirst)},
    {.name = "MoveLast", .method = OX_IMPL(DataControlMoveLast)},
    {.name = "MoveTo", OX_PARAMS(sIndexParams), .method = OX_IMPL(DataControlMoveTo)},
    {.name = "RecordCount", .returnType = &integerType, .method = OX_IMPL(DataControlRowCount)},
    {.name = "RowCount", .returnType = &integerType, .method = OX_IMPL(DataControlRowCount)},
    {.name = "Row", .returnType = &integerType, .method = OX_IMPL(DataControlRow)},
    {.name = "RunQuery", .method = OX_IMPL(DataControlRunQuery)},
    {.name = "Insert", .method = OX_IMPL(DataControlAddNewRecord)},
    {.name = "Delete", .method = OX_IMPL(DataControlDeleteRecord)},
    {.name = "Update", .method = OX_IMPL(DataControlUpdateRecord)},
    {.name = "getBoundPart", .returnType = nullptr, OX_PARAMS(sPartParams), .method = OX_IMPL(DataControlGetBoundPart)},
    {.name = "ClearBoundControls", .method = OX_IMPL(DataControlClearBoundControls)},
    {.name = "NewRecord", .method = OX_IMPL(DataControlNewRecord)},
};

// DataControlEventCode uses a DataControlEventRow as the index into this table, so the order here
// must stay in step with that enumeration.
EventRow sEvents[] = {
    {.name = "MoveNext", .returnType = "Boolean"},
    {.name = "MovePrevious", .returnType = "Boolean"},
    {.name = "MoveFirst", .returnType = "Boolean"},
    {.name = "MoveLast", .returnType = "Boolean"},
    {.name = "Reposition", .params = "index As Integer"},
    {.name = "Validate", .params = "action As Integer", .returnType = "Boolean"},
    {.name = "Insert", .returnType = "Boolean"},
    {.name = "Update"},
    {.name = "Delete"},
};

EventInstanceRow sHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(DataControlCreatePane)}};

MethodRow sActionMethods[] = {{.name = "PerformAction", .method = OX_IMPL(DataControlActionPerformAction)}};

// Passed to DefineClass as its prepare step. These types come from functions that return class
// definitions at run time, so the tables start with nullptr and receive them here by row number.
void ResolveTypes()
{
    sProperties[3].type = DatabaseClass();
    sProperties[18].type = TextEncodingClass();
    sProperties[19].type = DatabaseRecordSetClass();
    sMethods[2].returnType = DatabaseRecordSetClass();
}

} // namespace

ObjectDefinition* DataControlClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled in on the first call only; later calls return the same address, so
    // it can be compared and kept.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "DataControl",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(RuntimeDataControl),
                                  .initializer = OX_IMPL(DataControlConstructor),
                                  .finalizer = OX_IMPL(DataControlDestructor),
                                  .methods = sMethods,
                                  .properties = sProperties,
                                  .events = sEvents,
                                  .eventInstances = sHooks,
                                  .interfaces = {BindingPartInterfaceClass()},
                                  .prepare = ResolveTypes});
    return &sDefinition;
}

// There is no initializer because getBoundPart sets both fields right after it creates the object.
// The finalizer is needed to release the control held by the action.
ObjectDefinition* DataControlActionClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "DataControlAction",
                                  .objectSize = sizeof(DataControlActionObject),
                                  .finalizer = OX_IMPL(DataControlActionDestructor),
                                  .methods = sActionMethods,
                                  .interfaces = {ActionNotificationReceiverClass()}});
    return &sDefinition;
}

RuntimeCode DataControlEventCode(RuntimeDataControl* control, DataControlEventRow row)
{
    if (!control) return nullptr;
    // Called for its effect and not its result: the class must be defined before the hook of an
    // event row is read.
    DataControlClass();
    return FindObjectCode(&control->control.header, sEvents[row].hook);
}
