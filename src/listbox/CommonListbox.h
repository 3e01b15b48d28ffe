// The lowest layer of the list pane: up to 64 columns, each with a width,
// minimum and maximum expression (pixels, percent or star shares), their
// pixel values and positions, alignment, header type and resizability; the
// heading names and sort directions; the border and its content insets.
// It also opens the table of listbox operations that the scrolling layer,
// the selection layer and the Listbox pane fill in.
#pragma once

#include <cstdint>

#include "text/String.h"
#include "windows/panes/SubPane.h"

constexpr int kListboxMaxColumns = 64;

enum ListboxAlignment : int32_t {
    kAlignDefault = 0,
    kAlignLeft = 1,
    kAlignCenter = 2,
    kAlignRight = 3,
    kAlignDecimal = 4,
};

enum ListboxSortDirection : int32_t {
    kSortDescending = -1,
    kSortNone = 0,
    kSortAscending = 1,
};

// 0 makes a column's header sortable; any other value does not.
using ListboxHeaderTypes = int32_t;

struct ListboxColumn {
    uint8_t widthStale = 0;
    uint8_t minimumStale = 0;
    uint8_t maximumStale = 0;
    uint8_t userResizable = 0;
    string widthExpression;
    string minimumExpression{"0"};
    string maximumExpression{"-1"};
    int32_t actualWidth = 0;
    int32_t actualMinimum = 0;
    int32_t actualMaximum = -1;  // -1: no maximum
    int32_t left = 0;
    int32_t right = 0;
    int32_t alignment = kAlignDefault;
    int32_t alignmentOffset = 0;
    int32_t headerType = 0;
};

struct CommonListboxHeader;  // the header objects (ListboxHeader.h)

struct CommonListbox : SubPane {
    CommonListbox(SubPane* parent, int id, Rect bounds);
    ~CommonListbox() override;

    // ---- Listbox operations, in their table order
    virtual void ResetDrawingCache() {}
    virtual Rect GetContentRect() = 0;
    virtual Rect GetHeaderRect() = 0;
    virtual void AdjustHScroller() = 0;
    virtual void InvalidateCell(long row, long column) = 0;
    virtual void InvalidateRow(long row) = 0;
    virtual void InvalidateColumn(long column) = 0;
    virtual void InvalidateRowAndAllAfter(long row) = 0;
    virtual void InvalidateColumnAndAllAfter(long column) = 0;
    virtual void SetUserResizable(unsigned char resizable);
    virtual unsigned char GetColUserResizableProp(long column);
    virtual void SetColUserResizableProp(long column, unsigned char resizable);
    virtual void UpdateResizeRects() {}
    virtual void ListboxResort(int) {}
    virtual void ListboxHeaderPress(int) {}

    // ---- Pane operations
    bool CanLoseFocusOnArrowKeyPress() override { return false; }
    void Close() override;
    void MovePane(const Rect& bounds, bool redraw) override;
    // The bounds shrunk by one pixel on every side.
    void GetContentClipRect(Rect* r) override;

    // ---- Width expressions; each getter first rebuilds a stale expression
    // from its pixel value, in the format of the expression it replaces.
    string GetColWidthExpression(long column);
    string GetMinColWidthExpression(long column);
    string GetMaxColWidthExpression(long column);
    // Each raises UnsupportedFormatException for an expression it refuses
    // and then stores nothing.
    void SetColWidthExpression(long column, const string& text);
    void SetMinColWidthExpression(long column, const string& text);
    void SetMaxColWidthExpression(long column, const string& text);
    void ReCalculateColumnWidths();

    // ---- Pixel widths and positions
    long GetColWidthActual(long column) const;
    long GetMinColWidthActual(long column) const;
    long GetMaxColWidthActual(long column) const;
    void SetColWidthActual(long column, long width);
    void SetMinColWidthActual(long column, long width);
    void SetMaxColWidthActual(long column, long width);
    long GetColLeft(long column) const;
    long GetColRight(long column) const;
    void UpdateColumnPositions();
    // Clamps a width proposed by dragging a header edge to x; 0 accepted,
    // 1 held at a lower bound, 2 held at an upper bound.
    int CheckNewHeaderWidth(long column, long* width, long x);

    // ---- Other column properties
    long GetColumnAlignment(long column) const;
    long GetColumnAlignmentOffset(long column) const;
    void SetColumnAlignment(long column, long alignment, long offset);
    void SetColumnAlignment(long column, long alignment);
    void SetColumnAlignmentOffset(long column, long offset);
    long GetHeaderType(long column) const;
    // Column -1 sets every column in use; others outside 0–63 are ignored.
    void SetHeaderType(long column, ListboxHeaderTypes type);
    string GetHeadingNames(long column) const;
    void SetHeadingNames(long column, const string& name);
    void SetSortColumn(long column);
    void SetSortColumnDirection(long column, long direction, unsigned char force);
    long GetSortDirection(long column) const;

    void SetBorder(unsigned char on);
    // Shared by every listbox: the theme's list-header height, asked once.
    static long HeadingHeight();
    // Closes every header button and frees every header object; UpdateHeaders
    // builds and lays out the buttons after a column change (ListboxHeader.cpp).
    virtual void ClearHeader();
    virtual void UpdateHeaders();
    // Whether the column's width expression is a star share.
    bool IsStar(long column) const;

    // ---- Fields
    ListboxColumn mColumns[kListboxMaxColumns];
    uint8_t mHeaderCaptured = 0;
    int32_t mExtraWidth = 0;
    int32_t mVScrollNeedsAdjusting = 0;
    int32_t mHScrollNeedsAdjusting = 0;
    int32_t mBorder = 1;
    uint8_t mHasHeading = 0;
    int32_t mColumnCount = 1;
    CommonListboxHeader* mHeaders = nullptr;  // owned, with their buttons
    string mHeadingNames[kListboxMaxColumns];
    int32_t mSortDirections[kListboxMaxColumns];
    int32_t mLastStarNominalWidth = 0;
    int32_t mScrollPositionX = 0;
    int32_t mSortColumn = 0;
    int32_t mInsetTop = 0, mInsetLeft = 0, mInsetBottom = 0, mInsetRight = 0;
    double mStarTotal = 0.0;
    int32_t mHeaderDrawn = 0;

private:
    bool IsColumn(long column) const { return column >= 0 && column < kListboxMaxColumns; }
    int32_t ContentWidth();
    // (content width x percent) truncated, then divided by 100 in integers.
    int32_t PercentOfContent(double percent);
    void SetBoundExpression(long column, const string& text, bool maximum);
    string RebuiltExpression(const string& old, int32_t actual, bool minimum);
    void RewriteStarWeights();
};
