// The data control: a record navigator that shows one row of a database
// query in the controls bound to it, moves between rows and writes edits,
// inserts and deletes back through the record set's field setters and the
// Database's InsertRecord.
//
// RuntimeDataControl is the language object (class "DataControl"); it keeps
// the properties and the list of bound controls. DataControl is its pane: it
// holds the open record set and the current row, fills and reads the bound
// controls, and draws four buttons (first, previous, next, last) around a
// caption. The pane reports its moves and edits to a DataControlDelegate;
// RunDataControlDelegate turns them into the control's events. The platform
// pane (DataControlPaneServices.h) derives from DataControl.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <vector>

#include "controls/DataBindingServices.h"
#include "core/classes/ObjectDefinition.h"
#include "core/util/FontStructure.h"
#include "text/String.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

struct DataControl;

// What a Validate handler is asked about (also kInsert, kUpdate, kDelete).
enum ValidAction : int32_t { kValidInsert = 0, kValidUpdate = 1, kValidDelete = 2 };

// What the pane reports to its control. Each answer of True tells the pane
// that the handler did the work and the default must not run.
class DataControlDelegate {
public:
    virtual ~DataControlDelegate() = default;
    virtual bool DataControlAddNew(RuntimeDataControl*) { return false; }
    virtual void DataControlDelete(RuntimeDataControl*) {}
    virtual bool DataControlMoveFirst(RuntimeDataControl*) { return false; }
    virtual bool DataControlMoveLast(RuntimeDataControl*) { return false; }
    virtual bool DataControlMoveNext(RuntimeDataControl*) { return false; }
    virtual bool DataControlMovePrev(RuntimeDataControl*) { return false; }
    virtual void DataControlReposition(RuntimeDataControl*, int32_t) {}
    virtual void DataControlUpdate(RuntimeDataControl*) {}
    virtual bool DataControlValidate(RuntimeDataControl*, ValidAction) { return false; }
};

// Raises the control's events (MoveFirst ... Delete); a control without the
// handler answers false.
class RunDataControlDelegate final : public DataControlDelegate {
public:
    bool DataControlAddNew(RuntimeDataControl* control) override;
    void DataControlDelete(RuntimeDataControl* control) override;
    bool DataControlMoveFirst(RuntimeDataControl* control) override;
    bool DataControlMoveLast(RuntimeDataControl* control) override;
    bool DataControlMoveNext(RuntimeDataControl* control) override;
    bool DataControlMovePrev(RuntimeDataControl* control) override;
    void DataControlReposition(RuntimeDataControl* control, int32_t row) override;
    void DataControlUpdate(RuntimeDataControl* control) override;
    bool DataControlValidate(RuntimeDataControl* control, ValidAction action) override;
};

// One bound control: held with one reference, under its kind.
struct BoundControlNode {
    RuntimeControl* control;
    DataAwareKind kind;
    BoundControlNode* next;
};

struct RuntimeDataControl {
    RuntimeControl control;
    DataControlDelegate* delegate;  // made by CreatePane, freed by the finalizer
    stringStorage* caption;         // held
    stringStorage* tableName;       // held
    stringStorage* sqlQuery;        // held
    RuntimeObject* database;        // held
    ObjFontStructure font;
    BoundControlNode* bound;        // the most recently bound first
    int16_t textAlign;              // 0 left, 1 centre, 2 right
    uint32_t textColor;             // 0x00RRGGBB
    uint8_t readOnly;
    uint8_t commit;
    RuntimeObject* encoding;        // held TextEncoding of the database's text; UTF-8 at first
};

// The hidden class "DataControlAction": what getBoundPart hands a push button.
struct DataControlActionObject {
    RuntimeObject header;
    RuntimeDataControl* dataControl;  // held
    int32_t action;                   // 0 insert, 1 update, 2 delete, 3 new record
};

ObjectDefinition* DataControlClass();
ObjectDefinition* DataControlActionClass();

// The events of DataControl, by row.
enum DataControlEventRow {
    kDataMoveNext = 0,
    kDataMovePrevious,
    kDataMoveFirst,
    kDataMoveLast,
    kDataReposition,
    kDataValidate,
    kDataInsert,
    kDataUpdate,
    kDataDelete,
};
RuntimeCode DataControlEventCode(RuntimeDataControl* control, DataControlEventRow row);

// The data control the control is, nil when it is none.
RuntimeDataControl* AsDataControl(RuntimeControl* control);
DataControl* PaneOf(RuntimeDataControl* control);

// ---- The bound-control list (DataControlBinding.cpp)
// Holds the control and binds it at the front; a pair bound already stays bound once.
void AddBindControl(RuntimeDataControl* dataControl, RuntimeControl* control, DataAwareKind kind);
// Unbinds the first node of the pair and releases its control; nothing when none.
void DelBindControl(RuntimeDataControl* dataControl, RuntimeControl* control, DataAwareKind kind);
// Refills the bound controls from the current row, when there is a pane.
void DataControlRepopulate(RuntimeDataControl* dataControl);
// Unbinds every control, releasing each.
void ClearBindList(RuntimeDataControl* dataControl);

// ---- What the data control reads from and writes to a bound control
// (DataControlBoundKinds.cpp). The DataField of the control, empty when it has none.
string BoundDataField(const BoundControlNode& node);
// Shows a column's value: read-only or disabled when locked or readOnly.
void ShowBoundValue(const BoundControlNode& node, const string& value, bool locked, bool readOnly);
// The text the control would write to its column. False for a control
// whose content is no text (a check box), and for a listbox or popup with no
// text, which counts as unchanged.
bool BoundText(const BoundControlNode& node, string* text);
// A check box's state; false for other kinds.
bool BoundChecked(const BoundControlNode& node);
// Empties the control (ClearBoundControls).
void ClearBoundValue(const BoundControlNode& node);
// Whether a column's text reads as a checked box: "true", "t" or a
// non-zero whole number.
bool ColumnChecksBox(const string& value);
// Whether the column's text is the literal ("true", "t" or "false") without regard to case.
bool ColumnReads(const string& value, const char* literal);
// Whether the control is of the class its kind stands for (labels, popups
// and combo boxes, check boxes); controls of the other kinds answer for themselves.
bool BoundKindFits(RuntimeControl* control, DataAwareKind kind);

// The navigator pane.
struct DataControl : SubPane {
    DataControl(DataControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds);
    ~DataControl() override;

    // ---- Operations after the SubPane slots
    // The button width: the height, or a fifth of the width when that is
    // smaller, at most 35.
    virtual int CalculateButtonWidth();
    // The platform pane lays its buttons out; nothing here.
    virtual void AdjustButtonBounds(long) {}

    // ---- SubPane overrides
    void Redraw(Graphics* g) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseMove(int, int) override {}
    void HandleMouseExit() override {}
    void HandleMouseUp(int x, int y) override;
    void Activate() override { SubPane::Activate(); }
    void Deactivate() override { SubPane::Deactivate(); }
    void MovePane(const Rect& bounds, bool redraw) override;
    void ResizePane(const Rect* bounds, bool redraw) override;
    bool GetBaseline(int& baseline) override;
    void EnablePane(bool enable, bool redraw) override;
    bool UpdateBounds(Rect* r) override
    {
        *r = mBounds;
        return true;
    }
    bool MouseDownFallsThrough() override { return false; }

    // ---- The record set (DataControlRecords.cpp)
    void PopulateCursor();
    void ReInitializeCursor();
    void PopulateFieldArray();
    int32_t GetRowCount();
    void ResetButtons();
    void LockRecord();
    void UnlockRecord();
    bool IsRecordLocked();
    // The named column of the current row as text; missing when the record
    // set has no such column (the answer is then empty).
    string GetColumnValue(const string& column, bool* missing);
    // The 0-based column of the name in the open record set, -1 for none;
    // found once per record set.
    int32_t ColumnIndex(const string& name);

    void MoveFirst();
    void MovePrev();
    void MoveNext();
    void MoveLast();
    void MoveTo(int32_t row);
    void HandleRecordChange(int32_t row);

    void PopulateDataForControls();
    bool IsRecordModified();
    // The write-back (and the Update method): true when it wrote the record,
    // and when Validate refused it.
    bool CheckIfRecordModified();
    void AddNewRecord();
    void NewRecord();
    void DeleteRecord();
    void ClearBoundControls();

    // The record set closed and released (unlocked first), without a reopen.
    void CloseRecordSet();
    // Reopens the query and steps forward to the current row, so that the
    // cursor stands on the row the pane shows.
    void ReopenAtCurrentRow();
    void SetCaption(const string& caption);
    void SetTextAlign(int16_t align);
    void SetTextColor(uint32_t color);
    void SetFont(const FontStructure& font);

    // ---- Drawing and clicks (DataControlDrawing.cpp)
    // The four button areas and the caption box, in window coordinates.
    Rect ButtonArea(int button) const;  // 1 first, 2 previous, 3 next, 4 last
    Rect BackArea() const;
    Rect ForwardArea() const;
    // The pane's font on the context.
    void SelectFont(Graphics* g);
    void SetBackEnabled(bool enabled);
    void SetForwardEnabled(bool enabled);
    // Offers the move of a pressed button to the delegate, then makes it.
    void PerformButton(int button);

    DataControlDelegate* mControlDelegate;
    int32_t mRowCount = 0;
    int32_t mPressedButton = 0;
    uint8_t mBackEnabled = 0;
    uint8_t mForwardEnabled = 0;
    RuntimeDataControl* mDataControl = nullptr;  // the owning control, not held
    string mCaption;
    string mTableName;
    string mSQLQuery;
    RuntimeObject* mDatabase = nullptr;  // not held: the control holds it
    FontStructure mFont;
    std::vector<string> mFields;
    uint8_t mFieldsFilled = 0;
    RuntimeObject* mRecordSet = nullptr;  // held
    int32_t mCurrentRow = 0;
    int16_t mTextAlign = 0;
    uint32_t mTextColor = 0;
    // The drawn navigator erases its button areas and fills a pressed one;
    // a platform pane's buttons draw their own faces.
    bool mDrawsButtonFaces = true;
    struct ColumnSlot {
        string name;
        int32_t column;
    };
    std::vector<ColumnSlot> mColumns;  // of the open record set
    // Set once a record was written back since the query opened: the
    // cursor may no longer stand where the pane thinks.
    bool mWroteBack = false;
};

// The platform pane, or the drawn one without a platform layer.
DataControl* NewDataControlPane(DataControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds);
