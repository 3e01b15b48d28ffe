// The PopupMenu and ComboBox controls: rows before and after the pane,
// the selection, the text, the font, the data-source properties, pane
// creation and the finalizer.
#include <ombrix/exceptions.h>
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "controls/popups/PopupControls.h"
#include "core/WhileHolding.h"
#include "windows/panes/WindowPane.h"

namespace {

// Unchecked cast that views the object as a control. It makes no nil test, so a caller has to rule
// out nil before it reads a field through it.
ComboBoxControl* Of(RuntimeObject* o) { return reinterpret_cast<ComboBoxControl*>(o); }
// Nil stands both for a nil object and for a control without a pane. Getters can therefore make
// one test, while setters test the object first because they raise for nil.
ComboBox* PaneOf(RuntimeObject* o) { return o ? Of(o)->mPane : nullptr; }

// With three rows, 0 to 2 pass while -1 and 3 fail. The pane must not be nil. Inserting has its
// own test, since there the count itself is a valid position.
bool InRows(ComboBox* pane, int32_t index) { return index >= 0 && index < pane->GetCount(); }

// A string for the caller: one reference, nil for the empty string.
stringStorage* Give(const string& s) { return s.Length() ? s.ExtractStringStorage() : nullptr; }

// Appends the text to InitialValue (after a carriage return unless it is
// empty). A value held only by the control grows in place, so collecting
// many rows stays linear.
void AppendInitialRow(ComboBoxControl* c, stringStorage* text)
{
    if (!c->mInitialValue || c->mInitialValue->length == 0) {
        // The control takes its own reference to the text and gives up the one to the old value,
        // so the caller's reference is left as it was.
        RuntimeLockUnlockStrings(text, c->mInitialValue);
        c->mInitialValue = text;
        return;
    }
    // Adopt takes over the control's reference without adding one. The field is then cleared, so
    // that the same reference is not counted in two places while the text grows.
    string value = string::Adopt(c->mInitialValue);
    c->mInitialValue = nullptr;
    // Adding "B" and then "C" to "A" gives "A\rB" and then "A\rB\rC", which SplitRows later cuts
    // back into three rows.
    value += "\r";
    value += string(text);
    c->mInitialValue = value.ExtractStringStorage();
}

// Moves InitialValue into rows and lets go of it.
void TakeInitialRows(ComboBoxControl* c, SimpleVector<string>& rows)
{
    if (!c->mInitialValue) return;
    // The rows are cut before the reference is released, because the split reads the stored text.
    // Clearing the field afterwards means a second call finds nothing and adds no rows twice.
    SplitRows(string(c->mInitialValue), rows);
    RuntimeUnlockString(c->mInitialValue);
    c->mInitialValue = nullptr;
}

// The factory has put the pane in the window pane. It moves into the parent control's pane only if
// that one exists by now; otherwise it stays where it is.
void PlaceInInitialParent(RuntimeControl* control, SubPane* pane)
{
    if (control->mInitialParent && control->mInitialParent->mImp) pane->ReassignParent(control->mInitialParent->mImp);
}

// The source name goes in before the binding starts, the order PopupDataSourceSetter keeps as
// well. Both create functions call this last, when rows and selection are in place.
void Bind(ComboBoxControl* c, ComboBox* pane)
{
    pane->SetDataSourceName(string(c->mDataSource));
    pane->InitializeBinding();
}

// The style of the pane when there is one, else the control's.
template <uint8_t ObjFontStructure::*Flag, uint8_t FontStructure::*PaneFlag>
bool FlagGet(RuntimeObject* o)
{
    // A nil object reads as false here, whereas FlagSet raises. The two template arguments must
    // name the same attribute in the two structures, as nothing checks that they match.
    if (!o) return false;
    if (ComboBox* pane = PaneOf(o)) return pane->Font().*PaneFlag;
    return Of(o)->mStyle.*Flag;
}

// Writes the control's style even when a pane exists, so both copies stay equal, and then tells
// the pane to take up the changed font. The value is a whole byte rather than a bool, which lets
// the text unit share this path.
template <uint8_t ObjFontStructure::*Flag, uint8_t FontStructure::*PaneFlag>
void FlagSet(RuntimeObject* o, uint8_t value)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->mStyle.*Flag = value;
    if (ComboBox* pane = PaneOf(o)) {
        pane->Font().*PaneFlag = value;
        pane->FontChanged();
    }
}

} // namespace

// For example, "A\r\nB\n\nC" gives "A", "B", an empty row and "C", while "A\r" gives just "A". New
// rows are appended, so whatever the vector already holds stays in front.
void SplitRows(const string& text, SimpleVector<string>& rows)
{
    const char* p = text.CString();
    const long n = text.Length();
    const uint32_t encoding = text.Encoding();
    long start = 0;
    for (long i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n') continue;
        rows.push_back(string::FromBytes(p + start, size_t(i - start), encoding));
        // Steps over the line feed of a CR LF pair, which would otherwise end a second, empty row.
        // The bound is tested first so that a carriage return at the very end does not read past
        // the text.
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) rows.push_back(string::FromBytes(p + start, size_t(n - start), encoding));
}

// Turns the state collected before the pane into a live one: font, parent, rows, selection, then
// binding. The rows go in one at a time, where PopupMenuCreatePane hands them over in a single
// call.
void ComboBoxCreatePane(ComboBoxControl* c)
{
    RuntimeControl* control = &c->control;
    auto make = GetPopupPaneServices().newComboBox;
    // Without a window pane or an installed factory nothing is consumed: the collected rows and
    // the wished selection stay in the control for a later call.
    if (!control->mWindowPane || !make) return;
    PopupMenu* pane = make(c, nullptr, c->mStyle.getFont(), control->mWindowPane, control->mPanelIndex,
                           control->mBounds);
    if (!pane) return;
    // Both fields point to one pane through its two bases, ComboBox and SubPane. Their addresses
    // can differ, so the conversions must be left to the compiler and never go through a void
    // pointer.
    c->mPane = pane;
    control->mImp = pane;
    PlaceInInitialParent(control, pane);
    SimpleVector<string> rows;
    TakeInitialRows(c, rows);
    for (const string& row : rows) pane->AddItem(row, nullptr);
    // The index refers to rows, so it is applied after they are added, and without asking for a
    // notification. -1 means that no selection was wished for.
    if (c->mListIndex != -1) pane->SetSelection(c->mListIndex, false);
    Bind(c, pane);
}

extern "C" {

OMBRIX_API void PopupMenuCreatePane(RuntimeObject* o)
{
    if (!o) return;
    ComboBoxControl* c = Of(o);
    // Both classes come through here. A ComboBox needs a pane from the other factory, so it is
    // handed over before anything is built.
    if (IsComboBoxControl(c)) return ComboBoxCreatePane(c);
    RuntimeControl* control = &c->control;
    auto make = GetPopupPaneServices().newPopupMenu;
    if (!control->mWindowPane || !make) return;
    PopupMenu* pane = make(c, nullptr, c->mStyle.getFont(), control->mWindowPane, control->mPanelIndex,
                           control->mBounds);
    if (!pane) return;
    c->mPane = pane;
    control->mImp = pane;
    PlaceInInitialParent(control, pane);
    SimpleVector<string> rows;
    TakeInitialRows(c, rows);
    if (rows.size()) pane->AddItems(&rows);
    if (c->mListIndex != -1) pane->SetSelection(c->mListIndex, false);
    // The font is applied after the rows are in. The ComboBox path makes no such call.
    pane->FontChanged();
    Bind(c, pane);
}

OMBRIX_API void popupMenuInitializer(RuntimeObject* o)
{
    ComboBoxControl* c = Of(o);
    // The object's memory does not come from a C++ constructor, so the handler is built in place.
    // popupMenuDestructor ends it with an explicit destructor call to match.
    new (&c->mDataReceivers) DataNotifierHandler;
    // Row 0 is a real row, so "none" has to be -1. A zero left here would make pane creation
    // select the first row.
    c->mListIndex = -1;
}

OMBRIX_API void popupMenuDestructor(RuntimeObject* o)
{
    ComboBoxControl* c = Of(o);
    if (c->mPane) {
        // The pane holds a plain pointer to the control and is not deleted here, so it must forget
        // the control before the control's memory goes.
        c->mPane->DetachControl();
        c->mPane = nullptr;
    }
    c->mStyle.Release();
    // Walks the addresses of the fields rather than their values, so that each one can be set to
    // nil after its reference is released.
    for (stringStorage** s : {&c->mInitialValue, &c->mDataSource, &c->mDataField}) {
        RuntimeUnlockString(*s);
        *s = nullptr;
    }
    c->mDataReceivers.Clear();
    c->mDataReceivers.~DataNotifierHandler();
    // The field is emptied before the release, so anything the release sets off no longer finds
    // the list through this control.
    if (RuntimeObject* list = std::exchange(c->mBoundList, nullptr)) RuntimeUnlockObject(list);
}

// ---- Rows

OMBRIX_API void RuntimeComboBoxEmpty(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (ComboBox* pane = PaneOf(o)) pane->ResetContent();
}

OMBRIX_API void RuntimeComboBoxAddRow(RuntimeObject* o, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    if (ComboBox* pane = PaneOf(o)) return pane->AddItem(string(text), nullptr);
    AppendInitialRow(Of(o), text);
}

OMBRIX_API void RuntimeComboBoxAddRows(RuntimeObject* o, RuntimeArray* items)
{
    if (!o) return RaiseNilObjectException();
    if (!items) return RaiseNilObjectException();
    // The upper bound is the last index, so an empty array with bound -1 gives a count of 0 and
    // returns early, and a bound of 2 gives 3 rows.
    const int32_t count = RuntimeUBound(items) + 1;
    if (count <= 0) return;
    ComboBox* pane = PaneOf(o);
    SimpleVector<string> rows;
    for (int32_t i = 0; i < count; ++i) {
        // Adopt takes over the reference that the array read returns, so the local string releases
        // it at the end of each pass.
        string row = string::Adopt(RuntimeDirectReadStringArray(items, i));
        if (pane) rows.push_back(row);
        else AppendInitialRow(Of(o), row.Storage());
    }
    if (pane) pane->AddItems(&rows);
}

OMBRIX_API void RuntimeComboBoxAddSeparator(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    if (ComboBox* pane = PaneOf(o)) pane->AddSeparator();
}

OMBRIX_API void RuntimeComboBoxRemoveRow(RuntimeObject* o, int32_t index)
{
    if (!o) return RaiseNilObjectException();
    ComboBox* pane = PaneOf(o);
    if (!pane) return;
    // The range is tested only once there is a pane. Before that the call returns quietly and no
    // index raises, which holds for the other indexed row calls too.
    if (!InRows(pane, index)) return RaiseOutOfBoundsException();
    pane->RemoveItem(index);
}

OMBRIX_API stringStorage* RuntimeComboBoxGetRow(RuntimeObject* o, int32_t index)
{
    // The comma raises the exception and still yields nil as the return value, since the raising
    // call returns normally to this code.
    if (!o) return RaiseNilObjectException(), nullptr;
    ComboBox* pane = PaneOf(o);
    if (!pane) return nullptr;
    if (!InRows(pane, index)) return RaiseOutOfBoundsException(), nullptr;
    return Give(pane->GetPopupItem(index));
}

OMBRIX_API void RuntimeComboBoxInsertRow(RuntimeObject* o, int32_t row, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    ComboBox* pane = PaneOf(o);
    if (!pane) return;
    // A row equal to the count is allowed and inserts after the last one: with three rows, 0 to 3
    // are valid.
    if (row < 0 || row > pane->GetCount()) return RaiseOutOfBoundsException();
    pane->InsertItem(row, string(text), nullptr);
}

OMBRIX_API stringStorage* RuntimeComboBoxGetString(RuntimeObject* o) { return RuntimeComboBoxTextGetter(o, 0); }

OMBRIX_API void RuntimeComboBoxSetRow(stringStorage* text, RuntimeObject* o, int32_t index)
{
    if (!o) return RaiseNilObjectException();
    ComboBox* pane = PaneOf(o);
    if (!pane) return;
    if (!InRows(pane, index)) return RaiseOutOfBoundsException();
    pane->ChangeItem(index, string(text));
}

OMBRIX_API RuntimeObject* RuntimeComboBoxGetRowTag(RuntimeObject* o, int32_t index)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    ComboBox* pane = PaneOf(o);
    if (!pane) return nullptr;
    if (!InRows(pane, index)) return RaiseOutOfBoundsException(), nullptr;
    // The tag is handed out without adding a reference; getPopupRowTag is the form that adds one.
    // The cast from void pointer relies on item data being stored as a RuntimeObject pointer, as
    // the tag setter does.
    return static_cast<RuntimeObject*>(pane->GetItemData(index));
}

// The value comes first in the argument list, before the object and the index, as in
// RuntimeComboBoxSetRow. setPopupRowTag takes the usual order and swaps.
OMBRIX_API void RuntimeComboBoxSetRowTag(RuntimeObject* value, RuntimeObject* o, int32_t index)
{
    if (!o) return RaiseNilObjectException();
    ComboBox* pane = PaneOf(o);
    if (!pane) return;
    if (!InRows(pane, index)) return RaiseOutOfBoundsException();
    pane->SetItemData(index, value);
}

OMBRIX_API RuntimeObject* getPopupRowTag(RuntimeObject* o, int32_t index)
{
    RuntimeObject* tag = RuntimeComboBoxGetRowTag(o, index);
    // The tag is nil for a row without one, without a pane and after an exception, so there may be
    // nothing to lock.
    if (tag) RuntimeLockObject(tag);
    return tag;
}

OMBRIX_API void setPopupRowTag(RuntimeObject* o, int32_t index, RuntimeObject* value)
{
    RuntimeComboBoxSetRowTag(value, o, index);
}

// ---- Selection and text

OMBRIX_API int32_t RuntimeComboBoxCountGetter(RuntimeObject* o, intptr_t)
{
    ComboBox* pane = PaneOf(o);
    return pane ? pane->GetCount() : 0;
}

OMBRIX_API int32_t RuntimeComboBoxSelectionGetter(RuntimeObject* o, intptr_t)
{
    ComboBox* pane = PaneOf(o);
    return pane ? pane->Selection() : -1;
}

OMBRIX_API void RuntimeComboBoxSelectionSetter(RuntimeObject* o, intptr_t, int32_t row)
{
    if (!o) return RaiseNilObjectException();
    // Setting the selection with notification can run the program's Change handler, which may drop
    // the last outside reference to the control. Holding the object keeps it alive until the call
    // is over.
    if (ComboBox* pane = PaneOf(o)) return WhileHolding(o, [&] { pane->SetSelection(row, true); });
    // No range check is possible yet, as the rows are still unsplit text. The create functions
    // apply the index later.
    Of(o)->mListIndex = row;
}

OMBRIX_API stringStorage* RuntimeComboBoxTextGetter(RuntimeObject* o, intptr_t)
{
    ComboBox* pane = PaneOf(o);
    return pane ? Give(pane->GetText()) : nullptr;
}

OMBRIX_API void RuntimeComboBoxTextSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    if (ComboBox* pane = PaneOf(o)) WhileHolding(o, [&] { pane->SetText(string(text)); });
}

OMBRIX_API void RuntimeComboBoxAutoCompleteSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->mAutoComplete = value;
    if (ComboBox* pane = PaneOf(o)) pane->SetAutoComplete(value);
}

OMBRIX_API int32_t RuntimeComboBoxSelStartGetter(RuntimeObject* o, intptr_t)
{
    ComboBox* pane = PaneOf(o);
    // The pane's position is unsigned and may be wider than 32 bits. Capping it first makes
    // 3000000000 answer 2147483647 instead of a negative number.
    return pane ? int32_t(std::min<unsigned long>(pane->GetSelStart(), INT32_MAX)) : 0;
}

OMBRIX_API void RuntimeComboBoxSelStartSetter(RuntimeObject* o, intptr_t, int32_t start)
{
    if (!o) return RaiseNilObjectException();
    // Negative values become 0 before the conversion; -1 would otherwise turn into the largest
    // unsigned long.
    if (ComboBox* pane = PaneOf(o)) pane->SetSelStart((unsigned long)(std::max(start, 0)));
}

OMBRIX_API int32_t RuntimeComboBoxSelLengthGetter(RuntimeObject* o, intptr_t)
{
    ComboBox* pane = PaneOf(o);
    return pane ? int32_t(std::min<unsigned long>(pane->GetSelLength(), INT32_MAX)) : 0;
}

OMBRIX_API void RuntimeComboBoxSelLengthSetter(RuntimeObject* o, intptr_t, int32_t length)
{
    if (!o) return RaiseNilObjectException();
    if (ComboBox* pane = PaneOf(o)) pane->SetSelLength((unsigned long)(std::max(length, 0)));
}

// ---- Font

OMBRIX_API stringStorage* RuntimeComboBoxTextFontGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return nullptr;
    if (ComboBox* pane = PaneOf(o)) return Give(pane->Font().name);
    stringStorage* name = Of(o)->mStyle.name;
    if (!name || !name->length) return nullptr;
    // The caller receives a reference of its own, as Give provides on the pane path. An empty name
    // has already been answered with nil.
    RuntimeLockString(name);
    return name;
}

OMBRIX_API void RuntimeComboBoxTextFontSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    ComboBoxControl* c = Of(o);
    RuntimeLockUnlockStrings(name, c->mStyle.name);
    c->mStyle.name = name;
    if (ComboBox* pane = PaneOf(o)) {
        pane->Font().name = string(name);
        pane->FontChanged();
    }
}

OMBRIX_API double RuntimeComboBoxTextSizeGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return 0;
    if (ComboBox* pane = PaneOf(o)) return pane->Font().size;
    return Of(o)->mStyle.size;
}

OMBRIX_API void RuntimeComboBoxTextSizeSetter(RuntimeObject* o, intptr_t, double size)
{
    if (!o) return RaiseNilObjectException();
    // A whole number kept in 16 bits; a value outside them keeps its low 16 bits.
    const double whole = std::isfinite(size) ? std::trunc(std::clamp(size, -2147483648.0, 2147483647.0)) : 0.0;
    // 12.7 gives 12, 40000 gives -25536, and 1e10 is first capped at 2147483647 and so gives -1.
    // The cap matters because converting an out-of-range double to an integer is undefined; NaN
    // and infinities become 0.
    const float stored = float(int16_t(int32_t(whole)));
    Of(o)->mStyle.size = stored;
    if (ComboBox* pane = PaneOf(o)) {
        pane->Font().size = stored;
        pane->FontChanged();
    }
}

OMBRIX_API bool RuntimeComboBoxBoldGetter(RuntimeObject* o, intptr_t)
{
    return FlagGet<&ObjFontStructure::bold, &FontStructure::bold>(o);
}
OMBRIX_API void RuntimeComboBoxBoldSetter(RuntimeObject* o, intptr_t, bool v)
{
    FlagSet<&ObjFontStructure::bold, &FontStructure::bold>(o, v);
}
OMBRIX_API bool RuntimeComboBoxItalicGetter(RuntimeObject* o, intptr_t)
{
    return FlagGet<&ObjFontStructure::italic, &FontStructure::italic>(o);
}
OMBRIX_API void RuntimeComboBoxItalicSetter(RuntimeObject* o, intptr_t, bool v)
{
    FlagSet<&ObjFontStructure::italic, &FontStructure::italic>(o, v);
}
OMBRIX_API bool RuntimeComboBoxUnderlineGetter(RuntimeObject* o, intptr_t)
{
    return FlagGet<&ObjFontStructure::underline, &FontStructure::underline>(o);
}
OMBRIX_API void RuntimeComboBoxUnderlineSetter(RuntimeObject* o, intptr_t, bool v)
{
    FlagSet<&ObjFontStructure::underline, &FontStructure::underline>(o, v);
}
// Written out instead of using FlagGet, whose bool result would turn every unit above 1 into 1.
OMBRIX_API int32_t RuntimeComboBoxTextUnitGetter(RuntimeObject* o)
{
    if (!o) return 0;
    if (ComboBox* pane = PaneOf(o)) return pane->Font().textUnit;
    return Of(o)->mStyle.unit;
}
OMBRIX_API void RuntimeComboBoxTextUnitSetter(RuntimeObject* o, int32_t unit)
{
    // The unit is kept in one byte, so just its low 8 bits survive: 256 would be stored as 0.
    FlagSet<&ObjFontStructure::unit, &FontStructure::textUnit>(o, uint8_t(unit));
}

// ---- Data source

OMBRIX_API stringStorage* PopupDataSourceGetter(RuntimeObject* o, intptr_t)
{
    if (!o || !Of(o)->mDataSource) return nullptr;
    RuntimeLockString(Of(o)->mDataSource);
    return Of(o)->mDataSource;
}

OMBRIX_API void PopupDataSourceSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    ComboBoxControl* c = Of(o);
    RuntimeLockUnlockStrings(name, c->mDataSource);
    c->mDataSource = name;
    if (ComboBox* pane = c->mPane) {
        // The old binding is removed while the pane still carries the old source name; only then
        // is the name replaced and a new binding begun.
        pane->RemoveBinding();
        pane->SetDataSourceName(string(name));
        pane->InitializeBinding();
    }
}

OMBRIX_API void PopupDataFieldSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    ComboBoxControl* c = Of(o);
    RuntimeLockUnlockStrings(name, c->mDataField);
    c->mDataField = name;
    if (ComboBox* pane = c->mPane) pane->InitializeBinding();
}

} // extern "C"
