// The pane of a Listbox object: the selection layer with the row and cell
// records, rows added, inserted, removed and swapped, folders expanded and
// collapsed through the ExpandRow and CollapseRow events, the effective
// cell properties with their column defaults, cell borders, text in and out
// (tab-separated fields, lines ended by the platform line ending), the
// Copy and Select All commands, and data binding (a list data provider's
// rows in place of its own, selection receivers, a data control by name).
// It is its own selection delegate and row provider.
//
// Files: RuntimeListbox.cpp (construction, teardown, pane operations,
// invalidation), ListboxRowOps.cpp (rows and folders), ListboxCells.cpp
// (cell properties and borders), ListboxText.cpp (text exchange and the
// menu commands), ListboxBinding.cpp (binding and the selection
// delegate), ListboxCellEdit.cpp and ListboxCellEditKeys.cpp (cell editing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/DataAware.h"
#include "listbox/ListboxControl.h"
#include "listbox/ListboxDriver.h"
#include "listbox/ListboxRows.h"
#include "listbox/NuListbox.h"
#include "windows/Pane.h"

class Graphics;
struct DisclosureTriangle;
struct ListboxTooltip;
struct RGBColor;
struct RunMenuItem;

// The delegate and provider bases come first, so that the selection layer
// is handed them once they are built.
struct RuntimeListbox : NuListboxDelegate, NuListboxProvider, NuListbox, PaneDelegate, DataAwareClass {
    // owner may be nil (a pane with no language object: no events, the
    // small system font, single selection).
    RuntimeListbox(ListboxControl* owner, SubPane* parent, int id, Rect bounds);
    ~RuntimeListbox() override;

    ListboxControl* Owner() const { return mOwner; }
    // A list data provider is bound: the rows are the provider's, and no
    // row or cell record is used.
    bool IsBound() const { return mOwner && mOwner->boundProvider; }

    // ---- Row and cell records (nil while bound or outside the rows)
    RowEntry* GetItemRow(long row) const;
    CellEntry* GetItemData(long row) const;
    CellEntry* GetItemCell(long row, long column, bool create);
    long GetItemIndent(long row) const;
    bool GetItemExpanded(long row) const;
    // The row after the last descendant of the row; ListCount when none.
    long ParentInsertRow(long row) const;
    ListboxRows& Rows() { return mRows; }

    // ---- Row changes
    virtual long AddItem(CellEntry* cell, int indent, int state);
    virtual long InsertItem(long row, CellEntry* cell, int indent, int state);
    virtual void RemoveItem(long row);
    virtual void ResetContent();
    virtual void SwapRows(long first1, long count1, long first2, long count2);
    void RemoveRows(int at, int n) override;
    // AddRow / AddFolder (state -1 or 0) and InsertRow / InsertFolder as the
    // language calls them; both set the owner's LastIndex.
    // AddRowOrParent answers the new row, -1 while bound.
    long AddRowOrParent(const string& text, int state);
    void InsertRowOrParent(long row, const string& text, long indent, int state);

    // ---- Folders
    bool ExpandItem(long row, bool notify);
    bool CollapseItem(long row, bool notify);
    void DeleteChildren(long row);
    virtual void ListboxExpand(RuntimeListbox* list, long row);
    virtual void ListboxCollapse(RuntimeListbox* list, long row);

    // ---- Effective cell properties (a column above 63 yields 0)
    long GetCellType(long row, long column);
    long GetCellAlignment(long row, long column);
    long GetCellAlignmentOffset(long row, long column);
    float GetCellFontSize(long row, long column);
    void SetCellCheck(long row, long column, int32_t state);
    RuntimeObject* GetCellImage(long row, long column);  // not held
    RuntimeObject* GetItemImage(long row) { return GetCellImage(row, 0); }
    void SetCellImage(long row, long column, RuntimeObject* picture);
    void SetItemImage(long row, RuntimeObject* picture) { SetCellImage(row, 0, picture); }
    void SetCellBorderStyle(long side, long row, long column, long style);
    long GetCellBorderStyle(long side, long row, long column, bool effective);
    long GetCellBorderThickness(long side, long row, long column);

    // ---- Text exchange
    // selector 0: the selected rows of the whole list; 1: the row and column
    // given (-1 for all).
    string GetText(int selector, long row, long column);
    void SetText(long row, long column, const string& text, bool initial);
    void SetAllText(const string& text, bool initial);
    void SetRowText(long row, const string& text);
    void SetColumnText(long column, const string& text);
    void ResetInitialContent();
    // The column count a text assignment leaves (1 to 64), widths recalculated.
    void SetColumnCountFromText(long count);
    bool HandleRuntimeMenuCommand(RunMenuItem* item) override;
    void EnableMenuOptions() override;

    // ---- Data binding
    void Bind(RuntimeObject* provider);
    void ListDataInsertedRow(long row);
    void ListDataRemovedRow(long row);
    void ListDataReload();
    // The provider's row count, 0 when it has no GetCount.
    long BoundRowCount();
    // The provider's tuple for the row (held by the caller), nil when none.
    RuntimeObject* BoundTuple(long row);
    // Appends the bound row's text (column -1: every field, tab-separated);
    // a column past the tuple's fields raises OutOfBoundsException and
    // answers false.
    bool AppendBoundRow(std::string& out, long row, long column);
    string BoundCellText(long row, long column);
    void InitializeBinding() override;
    void RemoveBinding() override;
    void addLSNR(RuntimeObject* receiver);
    void removeLSNR(RuntimeObject* receiver);
    // Drops a receiver that is being destroyed, without letting go of it.
    void ForgetLSNR(RuntimeObject* receiver);

    // ---- Selection delegate (the Change event and the receivers)
    void ListboxDoubleClick(NuListbox*) override;
    void ListboxSelChanging(NuListbox*) override;
    void ListboxSelChange(NuListbox*) override;

    // ---- Invalidation and the drawing cache
    void ResetDrawingCache() override;
    void InvalidateCell(long row, long column) override;
    void InvalidateRow(long row) override { InvalidateCell(row, -1); }
    void InvalidateColumn(long column) override { InvalidateCell(-1, column); }
    void InvalidateRowAndAllAfter(long row) override;
    void InvalidateColumnAndAllAfter(long column) override;
    long GetRowHeight(long row) override;
    void InvalidateRowHeight() override;

    // ---- Pane operations
    void Activate() override;
    void Deactivate() override;
    int HandleAction(int action) override;
    void ShowPane(bool show) override;
    void VisibilityChanged(bool visible) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    void ResizePane(const Rect* bounds, bool redraw) override;
    void SetTabPanelIndex(long index) override;
    void OrphanChildren() override;
    SubPane* PublicFocusPane() override { return this; }
    void Close() override;
    // The owner's font to the header buttons (drawn by the header part).
    virtual void setHeadingFont();
    // Accepts drops of the reorder drag type, or no longer (the platform's).
    virtual void enableDragReordering(bool) {}

    // ---- Slots of the later parts: sorting, drawing, mouse and keys,
    // drag reorder and cell editing.
    void ListboxResort(int column) override;
    void ListboxHeaderPress(int column) override;
    virtual void RepositionEditField();
    // Gives each column's header button a right resize edge when that
    // column's own resizable flag is set, and none otherwise.
    virtual void UpdateHeaderResizeEdges();
    // Whether the pane is one of the header buttons.
    virtual bool IsHeaderPane(SubPane* pane);
    virtual void HandleCellAction(long row, long column);
    virtual void GetProperCellTextColor(RGBColor& color, int row, unsigned char selected);
    virtual unsigned char GetUserHandledMouse() { return mUserHandledMouse; }
    void ListboxScrolled(NuListbox*, int distance) override;
    // ---- Drag reorder (ListboxDragReorder.cpp): the drop's target, its
    // validity and the drop itself, over the drop position, indent and
    // dragged rows below.
    // Raises DragReorderRows; answers whether the application moved the rows.
    bool ListboxDragReorderRows(NuListbox*, long newPosition, long parentRow) override;
    // The nearest row above the drop position whose indent is below the
    // drop indent; -1 when none.
    long DropParentRow() const;
    // False when the drop's parent is a dragged row or inside one.
    bool IsDragReorderValid() const;
    // Sets the drop position (the row before which the rows land, ListCount
    // for the end) and the indent the pane's x offers there.
    void SetDropTarget(long position, long x);
    // The drop of a reorder drag: nothing when invalid; else DragReorderRows,
    // and when it answers False in a plain list, the list's own move.
    // Answers whether the drop was taken.
    bool DropDraggedRows();
    // Moves the rows (ascending indexes) as one block before the row at
    // position, and selects them there.
    void MoveRowsTo(const std::vector<long>& rows, long position);
    // ---- Cell editing (ListboxCellEdit.cpp): the editor over the cell,
    // commit, cancel and the silent end, the editor's reports, and keeping
    // the editor on its cell while the list scrolls.
    // Ends the edit storing the editor's text, with CellAction and
    // CellLostFocus; nothing while no cell is edited or a commit runs.
    virtual void CommitEdit() { CommitCancelEdit(true, false); }
    // Ends the edit leaving the cell's text; with events CellLostFocus is
    // raised, without them (the window closing) nothing is.
    virtual void CancelEdit(bool events) { CommitCancelEdit(false, !events); }
    void CommitCancelEdit(bool commit, bool silent);
    // Starts editing the cell, ending an edit under way through the focus first.
    virtual void EditCell(long row, long column);
    // Lays a new editor over the cell, selects the row and gives the editor the focus.
    void EditCellHelper(long row, long column);
    // The editor's live text of the cell being edited.
    virtual string EditedText();
    // The row becomes the selection, revealed, with Change only when the
    // selection changes; false when a handler closed the list.
    bool SelectEditedRow(long row);
    // After a key ended the edit: the list's focus and its edited row.
    void TakeFocusAfterEdit(long row);
    // Moves the editor off-screen without redrawing.
    void HideEditInstance();
    // The rectangle the cell's text takes (stored in its record), as drawing lays it out.
    void UpdateCellTextBounds(long row, long column);
    Rect GetCellTextBounds(long row, long column);
    // Keeps the editor over its cell: inset, from RepositionEditField, or
    // flush with the text bounds while the list scrolls.
    void MoveEditorOverCell(bool inset, bool redraw);
    void ScrollContentHorizontally(long x) override;
    // The cell editor's reports (its router has raised the object's own event first).
    virtual void EditControlTextChange(SubPane* editor);
    virtual void EditControlGainedFocus(SubPane* editor);
    virtual void EditControlLostFocus(SubPane* editor);
    // True when the key is taken: Return, Enter and Escape end the edit.
    virtual bool EditControlHandleKeyPress(SubPane* editor, const string& key, unsigned char keyCode,
                                           short modifiers);
    // Command-period cancels the edit.
    virtual bool EditControlHandleCmdKeyPress(SubPane* editor, unsigned char charCode, unsigned char keyCode,
                                              short modifiers);
    // The editor draws and invalidates within the list's content.
    void PaneClipToBounds(Pane* pane, Rect* r) override;
    Pane* PaneSpecialEmbedder(Pane* pane) override;
    void HandleDrawEnvironment(Graphics* g, const Rect& r) override;
    void HandleDrawRow(Graphics* g, int row, const Rect& r, unsigned char selected) override;
    void HandleHighlightRow(Graphics* g, int row, const Rect& r, unsigned char selected) override;
    void HandleExternalClick(int x, int y, int modifiers) override;
    int HandleRowClick(int row, int x, int y, int modifiers) override;
    virtual void DrawHighlight(Graphics* g, const Rect* r, unsigned char highlighted);
    virtual void DrawCellCheckBox(Graphics* g, long row, long column, CellEntry* cell);
    virtual void DrawCellHighlight(Graphics* g, const Rect* r, CellEntry* cell, unsigned char highlighted, long row,
                                   long column);
    virtual Rect GetCellCheckBoxBounds(long row, long column);
    virtual bool HandleCheckboxCellClick(long row, long column, long x, long y, Rect cell);
    virtual void DrawListBorder(Graphics* g);
    void Redraw(Graphics* g) override;
    void DrawFocusRow(Graphics*) override {}
    // Through the horizontal scroll bar when there is one and it reaches x,
    // else ScrollContentHorizontally.
    void SetScrollPositionX(long x) override;
    bool PaneEstablishDrawingSurface() override { return false; }
    bool PaneResetDrawingSurface() override { return false; }

    // ---- Drawing (ListboxDrawing.cpp): rows, cells, virtual rows, the
    // paint events, the header and frame, and the offscreen mode.
    void RedrawWithContent(Graphics* g, bool full) override;
    void RedrawCore(Graphics* g);
    bool RedrawScrolledContent(Graphics* g, const Rect& content);
    void PrepareToRedrawNonScrolledContent(Graphics* g, const Rect& content);
    void HandleDrawVirtualRow(Graphics* g, int row, const Rect& r);
    void DrawCell(Graphics* g, const Rect& r, RowEntry* record, CellEntry* cell, long row, long column,
                  bool highlighted);
    // Whether the application painted (CellBackgroundPaint answered True).
    bool DrawCellBackground(Graphics* g, const Rect& r, long row, long column, bool highlighted);
    void DrawCellText(Graphics* g, const Rect& r, CellEntry* cell, long row, long column, bool highlighted,
                      bool selectedColours);
    void DrawVirtualCell(Graphics* g, const Rect& r, long row, long column, bool highlighted);
    void DrawCellBorder(Graphics* g, const Rect& r, long row, long column);
    void DrawCellPicture(Graphics* g, const Rect& r, CellEntry* cell, int x);
    void DrawHierarchicalWidget(Graphics* g, const Rect& r, bool open);
    Rect GetCellBounds(long row, long column);
    Rect GetHierarchicalWidgetBounds(long row);
    long GetIndentedX(long indent);
    int CalculateCellTextXOffset(Graphics* g, const Rect& r, const string& text, long row, long column,
                                 bool* keepEllipsis);
    // The one disclosure triangle, made on first use over the rectangle.
    DisclosureTriangle* Triangle(const Rect& r);
    // Offscreen drawing: switched on by tests and benchmarks only.
    void SetOffscreenDrawing(bool on);
    // The offscreen context of the area (made when missing); g when the
    // mode is off or no drawable can be made.
    Graphics* GetContext(Graphics* g, const Rect& area);
    // Lets go of the offscreen drawable and its context.
    void ReleaseOffscreen();

    // ---- Mouse, keys and focus (ListboxInput.cpp)
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool HandleCellClick(long row, long column, int x, int y, const Rect& cell);
    // Starts editing the cell (ListboxCellEdit.cpp); handled.
    virtual bool HandleEditableCellClick(long row, long column);
    bool HandleHierarchicalRowClick(RowEntry* record, long row, int x, int y);
    // Starts a row drag (ListboxRowDrag.cpp); false when the press is a
    // click, which then selects.
    virtual bool HandleRowDrag(long row);
    // ---- The row drag (ListboxRowDrag.cpp): a press on a row that the
    // pointer drags starts a drag of the selected rows, out of the list or,
    // with EnableDragReorder, within it, with the list as its drop target.
    // Runs the drag when the pane detects one; answers whether it did.
    bool PerformDragOperation(long row);
    // Raises DragRow; answers whether the application filled the drag (True).
    virtual bool BuildDragEntry(DragItemObject* drag, long row);
    // Waits for the pointer after the press: a drag or a click.
    bool IsDragDetected() override;
    SubPane* FindDropRecipient(int x, int y, DragItemObject* item) override;
    // x and y from the pane's top left; the reorder marker follows them.
    bool HandleDragOver(int x, int y, DragItemObject* item) override;
    void HandleDragLeave(DragItemObject* item) override;
    void DropObject(int x, int y) override;
    // The insertion marker of a reorder drag at the drop position and
    // indent: black where the rows may land, grey where they may not.
    void DrawDragReorderWidget(Graphics* g);
    // Where the last press went down, in window coordinates.
    int32_t mPressX = 0, mPressY = 0;
    // Whether the reorder marker shows: from a drag-over until the drag leaves.
    uint8_t mDropMarkerShown = 0;
    bool HandleKeyPress(unsigned char key, unsigned char keyCode, short modifiers) override;
    bool HandleUnicodeInput(long character, long keyCode, short modifiers) override;
    bool HandleCmdKeyPress(unsigned char key, unsigned char keyCode, short modifiers) override;
    void GainedFocus() override;
    void LostFocus() override;
    bool ChangeCursor(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseExit() override;
    void ShowCellHelpTag(int x, int y);
    void HideCellHelpTag();
    bool GetRowColFromXY(int x, int y, long& row, long& column);
    void MakeSureRowVisible(long row);
    void MakeSureColumnVisible(long column);
    void MakeSureCellVisible(long row, long column);
    // The tooltip of the help tags, made on first use; nil when the
    // platform has none.
    ListboxTooltip* HelpTip();
    ListboxTooltip* mHelpTip = nullptr;  // owned
    // The offscreen mode's drawable (a ListDrawablePane) and its context.
    Pane* mContentDrawable = nullptr;
    Graphics* mContentContext = nullptr;
    uint8_t mInRedraw = 0;

    // ---- Fields
    ListboxControl* mOwner;               // held
    uint8_t mInCellAction = 0;
    uint8_t mUserHandledMouse = 0;
    uint8_t mMouseDown = 0;
    uint8_t mDragReorderActive = 0;
    int32_t mDropPosition = -1;
    int32_t mDropIndent = 0;
    std::vector<long>* mDraggedRows = nullptr;
    uint8_t mHierarchical = 0;
    uint8_t mRowHeightKnown = 0;
    int32_t mListRowHeight = 0;
    uint8_t mUseOffscreen = 0;
    // The block of cells whose cached drawing is still valid; first row -1: none.
    int32_t mCachedFirstRow = -1, mCachedLastRow = -1, mCachedFirstColumn = -1, mCachedLastColumn = -1;
    int32_t mCachedScrollRow = -1, mCachedScrollPosition = -1;
    int32_t mScrolledVertically = 0, mScrolledHorizontally = 0, mFullRedraw = 1;
    uint8_t mNeedsRedraw = 0;
    CellEntry* mHelpTagCell = nullptr;
    RuntimeCode mEvents[kListEventCount + 1] = {};  // the Listbox's events, then KeyDown
    int32_t mHGridLines = 0, mVGridLines = 0;
    ListboxRows mRows;
    int32_t mExpandNesting = 0;
    uint8_t mCommitting = 0;
    int32_t mExpandingRow = -1;
    std::vector<RuntimeObject*> mSelectionReceivers;  // each held
    SubPane* mTriangle = nullptr;         // the folder widget, made on first use
    // The cell editor, made by text editing for the first edit (ListboxEditorServices.h).
    SubPane* mCellEditor = nullptr;
    RuntimeObject* mCellEditorObject = nullptr;  // its TextField, held
    int32_t mEditRow = -1, mEditColumn = -1;
    uint8_t mClosed = 0;
    uint8_t mSorting = 0;  // a sort of this list is under way
    // While set, invalidations keep the cache and flags but leave the pane to
    // one invalidation at the end (a bulk text assignment).
    int32_t mDeferPaneInvalidation = 0;
    // The pane that drives this list (a combo box's list), told of
    // selection changes, focus loss and keys; nil for a plain list.
    ListboxDriver* mDriver = nullptr;

    // The event handler, nil when the owner has none.
    RuntimeCode Event(ListboxEventRow row) const { return mEvents[row]; }
    RuntimeCode KeyDownEvent() const { return mEvents[kListEventCount]; }

private:
    void ReleaseReceivers();
    void TellReceivers(const char* method);
    // Clears every reference the pane keeps to a record about to be destroyed.
    void ForgetRecord(RowEntry* record);
    // Records that code up the stack watches: cleared when destroyed.
    std::vector<RowEntry**> mRecordWatchers;
};
