// The header row of a listbox: one header object per column between a
// leading and a trailing filler, each the delegate of its header button.
// The list of header objects finds the header under the pointer, resizes
// a column when a header's right edge is dragged, chooses the resize
// cursors, keeps the buttons' hover state, and turns a click on a column
// header into the sort column and its direction (ListboxHeaderPress).
// CommonListbox::UpdateHeaders builds and lays out the buttons (here).
#pragma once

#include <cstdint>

#include "controls/bevel/BevelButton.h"

struct CommonListbox;

struct CommonListboxHeader final : BevelButtonDelegate {
    CommonListboxHeader(CommonListbox* owner, bool filler) : mOwner(owner), mFiller(filler) {}

    // ---- BevelButtonDelegate
    void BevelChangeCursor(BevelButton*, int x, int y) override { ChangeCursor(x, y); }
    void BevelButtonClicked(BevelButton* button) override;
    void BevelMouseOver(BevelButton* button, int x, int y) override;
    bool BevelUpdate(BevelButton*) override { return false; }

    // ---- Called on the first object of the list
    // The column index under the point, or -1; the header found and whether
    // the point is on a resizable edge.
    int FindHeader(int x, int y, CommonListboxHeader** found, unsigned char* onEdge);
    bool HandleClick(int x, int y, int modifiers);
    void HandleMouseDrag(int x, int y);
    void HandleMouseMove(int x, int y);
    void HandleMouseExit();
    // Sets the cursor for the point; true when the header chose one.
    bool ChangeCursor(int x, int y);
    // The cursor ChangeCursor last chose (an Appearance theme cursor, 0 the arrow).
    static int32_t LastCursor();

    // ---- Fields, in order
    CommonListboxHeader* mResizing = nullptr;
    BevelButton* mButton = nullptr;
    CommonListboxHeader* mNext = nullptr;
    CommonListbox* mOwner;
    uint8_t mFiller;

private:
    // The column headers in order (fillers skipped), with their index.
    template <class F>
    void ForEachColumn(F&& visit);
    // The column of a header object, -1 for a filler or a stranger.
    int ColumnOf(const CommonListboxHeader* header);
};
