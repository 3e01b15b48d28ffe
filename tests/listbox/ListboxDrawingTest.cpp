// What a Listbox shows: grid lines and each border style with its
// neighbours, the alignments (decimal on the locale's separator), check
// boxes, folders with their triangles, the portable header with its sort
// column, selection with and without the focus, the CellBackgroundPaint
// and CellTextPaint handlers (as compiled code writes them) answering True
// and False, virtual rows below the last one, and the offscreen mode
// drawing what the direct mode draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <ombrix/graphics.h>

#include "app/EventFocus.h"
#include "graphics/language/RuntimeGraphics.h"
#include "listbox/ListboxCellDrawing.h"
#include "listbox/ListboxControl.h"
#include "listbox/ListboxWidgetServices.h"
#include "tests/listbox/ListboxClassSupport.h"
#include "tests/listbox/ListboxDrawingSupport.h"

namespace listbox_test {
namespace {

namespace draw = listbox_drawing;

// What the paint handlers do; each logs "Background row column" or
// "Text row column x y" first.
struct Paint {
    std::function<bool(RuntimeObject* g, int32_t row, int32_t column)> background;
    std::function<bool(RuntimeObject* g, int32_t row, int32_t column, int32_t x, int32_t y)> text;
    std::vector<std::string> log;
};
Paint& Painting()
{
    static Paint paint;
    return paint;
}

bool CellBackgroundPaint(RuntimeObject*, RuntimeObject* g, int32_t row, int32_t column)
{
    Painting().log.push_back("Background " + std::to_string(row) + " " + std::to_string(column));
    return Painting().background && Painting().background(g, row, column);
}

bool CellTextPaint(RuntimeObject*, RuntimeObject* g, int32_t row, int32_t column, int32_t x, int32_t y)
{
    Painting().log.push_back("Text " + std::to_string(row) + " " + std::to_string(column));
    return Painting().text && Painting().text(g, row, column, x, y);
}

RuntimeClass* PaintingListbox()
{
    static RuntimeClass* cls = control_test::Subclass(
        "PaintingListbox", ListboxBase(),
        {{"CellBackgroundPaint", RuntimeCode(&CellBackgroundPaint)}, {"CellTextPaint", RuntimeCode(&CellTextPaint)}});
    return cls;
}

void Fill(RuntimeObject* g, uint32_t rgb, int x, int y, int w, int h)
{
    graphicsForeColorSetter(g, 0, rgb);
    RuntimeGraphicsFillRect(g, x, y, w, h);
}

class ListboxDrawing : public ListboxTest {
protected:
    // On the Cocoa back end: the list measures its font in its window.
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ListboxTest::SetUp();
        UseDrawingFonts();
        saved_ = GetListboxWidgetServices();
        GetListboxWidgetServices() = ListboxWidgetServices{};  // the portable header buttons and triangle
        Painting() = Paint{};
    }
    void TearDown() override
    {
        SetFocusPane(nullptr);
        ListboxTest::TearDown();
        GetListboxWidgetServices() = saved_;
        Painting() = Paint{};
    }
    // A list of 300 x 200 at (10, 10) with the rows of tab-separated cells.
    RuntimeObject* List(int columns, const char* widths, std::vector<std::string> rows, bool painting = false)
    {
        RuntimeObject* list = painting ? PaintedList() : MakeList(nullptr, false);
        listDefaultRowHeightSetter(list, 0, -1);  // from the font, as the layout gives it
        listColumnCountSetter(list, 0, columns);
        listColumnWidthsSetter(list, 0, Text(widths));
        for (const std::string& row : rows) {
            AddRow(list, "");
            const int32_t r = listLastIndexGetter(list, 0);
            size_t start = 0;
            for (int32_t c = 0; c < columns; ++c) {
                const size_t tab = row.find('\t', start);
                SetCell(list, r, c, row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
        }
        return list;
    }
    RuntimeObject* PaintedList()
    {
        RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 210, 310}, .cls = PaintingListbox()}});
        return &Get(form, "List")->header;
    }
    ListboxWidgetServices saved_;
};

TEST_F(ListboxDrawing, GridHeaderAlignmentsAndSelection)
{
    RuntimeObject* list = List(3, "110, 80, *",
                               {"Apples\t12\t1.5", "Pears\t7\t12.25", "Plums, a long name\t1234\t0.125", "Figs\t\t99"});
    listHasHeadingSetter(list, 0, 1);
    for (int32_t c = 0; c < 3; ++c) listSetHeading(list, c, Text(std::vector<std::string>{"Fruit", "Count", "Price"}[c]));
    listColumnAlignmentSetter(list, 1, kAlignRight);
    listColumnAlignmentSetter(list, 2, kAlignDecimal);
    listColumnAlignmentOffsetSetter(list, 2, -40);  // room for the decimals
    listHGridLinesSetter(list, 0, kBorderThinSolid);
    listVGridLinesSetter(list, 0, kBorderThinDotted);
    listSortedColumnSetter(list, 0, 1);
    listSelectionSetter(list, 0, 1);
    Canvas canvas(320, 220);
    canvas.Draw(Pane(list));
    ExpectMatchesGolden(canvas, "listbox-grid");

    // The decimal separators of one column line up.
    RuntimeListbox* pane = Pane(list);
    const Rect cell = pane->GetCellBounds(0, 2);
    std::vector<int> separators;
    for (long row = 0; row < 3; ++row) {
        const string text = string(Cell(list, int32_t(row), 2).c_str());
        bool keep = true;
        const int x = pane->CalculateCellTextXOffset(canvas.g(), cell, text, row, 2, &keep);
        const std::string s = Cell(list, int32_t(row), 2);
        separators.push_back(x + int(std::lround(canvas.g()->StringWidth(string(s.substr(0, s.find('.')).c_str()), false))));
    }
    EXPECT_EQ(separators[0], separators[1]);
    EXPECT_EQ(separators[1], separators[2]);
}

TEST_F(ListboxDrawing, TheFocusTurnsTheSelectionTextWhite)
{
    RuntimeObject* list = List(1, "*", {"One", "Two", "Three"});
    listSelectionSetter(list, 0, 1);
    Canvas unfocused(320, 220);
    unfocused.Draw(Pane(list));
    SetFocusPane(Pane(list));
    Canvas focused(320, 220);
    focused.Draw(Pane(list));
    ExpectMatchesGolden(unfocused, "listbox-selection-unfocused");
    ExpectMatchesGolden(focused, "listbox-selection-focused");
    const Rect row1 = Pane(list)->GetCellBounds(1, 0);
    EXPECT_GT(focused.Count(0xFFFFFF, row1, 40), unfocused.Count(0xFFFFFF, row1, 40));
}

TEST_F(ListboxDrawing, BorderStylesMeetTheirNeighbours)
{
    RuntimeObject* list = List(3, "90, 90, *", {"a\tb\tc", "d\te\tf", "g\th\ti", "j\tk\tl", "m\tn\to"});
    // The larger style of two neighbouring edges wins: one 2-pixel line.
    listSetCellBorderBottom(list, 2, 1, kBorderThickSolid);
    listSetCellBorderTop(list, 3, 1, kBorderThinSolid);
    listSetCellBorderRight(list, 0, 0, kBorderDoubleThinSolid);
    listSetCellBorderBottom(list, 0, 2, kBorderThinDotted);
    listSetCellBorderLeft(list, 4, 2, kBorderThickSolid);
    // Row 0 has no top line and column 0 no left line, whatever they say.
    listSetCellBorderTop(list, 0, 1, kBorderThickSolid);
    listSetCellBorderLeft(list, 1, 0, kBorderThickSolid);
    Canvas canvas(320, 220);
    canvas.Draw(Pane(list));
    ExpectMatchesGolden(canvas, "listbox-borders");

    RuntimeListbox* pane = Pane(list);
    const Rect c21 = pane->GetCellBounds(2, 1);
    const int x = (c21.left + c21.right) / 2;
    int black = 0;
    for (int y = c21.bottom - 4; y < c21.bottom + 4; ++y) black += Near(canvas.At(x, y), 0, 60);
    EXPECT_EQ(black, 2);
    const Rect c01 = pane->GetCellBounds(0, 1);
    EXPECT_EQ(canvas.Count(0, Rect{int16_t(c01.top - 2), int16_t(c01.left + 20), int16_t(c01.top + 1),
                                   int16_t(c01.right - 20)}, 60),
              0);
    const Rect c10 = pane->GetCellBounds(1, 0);
    EXPECT_EQ(canvas.Count(0, Rect{c10.top, int16_t(c10.left - 2), c10.bottom, int16_t(c10.left + 1)}, 60), 0);
}

TEST_F(ListboxDrawing, FoldersCheckBoxesAndTheFirstLineOfATextWithAReturn)
{
    RuntimeObject* list = MakeList(nullptr, false);
    listDefaultRowHeightSetter(list, 0, -1);
    listHierarchicalSetter(list, 0, 1);
    listColumnCountSetter(list, 0, 2);
    listColumnWidthsSetter(list, 0, Text("180, *"));
    AddFolder(list, "Documents");
    AddRow(list, "Plain row");
    AddFolder(list, "Open folder");
    listSetExpanded(list, 2, true);
    SetCell(list, 1, 0, "First line\rSecond line");
    for (int32_t r = 0; r < listCountGetter(list, 0); ++r) {
        listCellTypeSetter(list, r, 1, kCellTypeCheckbox);
        ListCellStateSetter(list, r, 1, r % 3);
    }
    Canvas canvas(320, 220);
    canvas.Draw(Pane(list));
    ExpectMatchesGolden(canvas, "listbox-folders");
    EXPECT_EQ(draw::FirstLine(string("First line\rSecond")), string("First line"));
    EXPECT_EQ(draw::FirstLine(string("a\nb\rc")), string("a"));
}

TEST_F(ListboxDrawing, AHierarchicalListWithASmallFontHasRowsOf18)
{
    RuntimeObject* list = MakeList(nullptr, false);
    listDefaultRowHeightSetter(list, 0, -1);
    listTextSizeSetter(list, 0, 9);
    listHierarchicalSetter(list, 0, 1);
    Pane(list)->InvalidateRowHeight();
    EXPECT_EQ(Pane(list)->GetRowHeight(-1), 18);
}

TEST_F(ListboxDrawing, PaintHandlersDrawAndAnswerTrueOrFalse)
{
    RuntimeObject* list = List(2, "140, *", {"Painted\tdefault", "custom\tbold after", "Row 2\tx"}, true);
    Painting().background = [](RuntimeObject* g, int32_t row, int32_t column) {
        if (row % 2 == 0) Fill(g, 0xE0F0E0, 0, 0, 400, 400);
        return column == 0 && row == 0;  // True: no highlight drawn over it
    };
    Painting().text = [](RuntimeObject* g, int32_t row, int32_t column, int32_t x, int32_t y) {
        if (row == 1 && column == 0) {
            graphicsForeColorSetter(g, 0, 0xCC0000);
            RuntimeGraphicsDrawString(g, Text("mine"), x, y, 0);
            return true;  // the default text is not drawn
        }
        if (row == 1 && column == 1) graphicsBoldSetter(g, 0, true);  // False: drawn after, in bold
        return false;
    };
    listSelectionSetter(list, 0, 0);
    Painting().log.clear();
    Canvas canvas(320, 220);
    canvas.Draw(Pane(list));
    ExpectMatchesGolden(canvas, "listbox-paint");
    // Every cell of the view gets a background event; the virtual rows below
    // the last one too (rows 3 to the bottom of the view), not highlighted.
    const long rows = (Pane(list)->GetContentRect().bottom - Pane(list)->GetContentRect().top +
                       Pane(list)->GetRowHeight(-1) - 1) / Pane(list)->GetRowHeight(-1);
    for (long r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c) {
            const std::string want = "Background " + std::to_string(r) + " " + std::to_string(c);
            EXPECT_NE(std::find(Painting().log.begin(), Painting().log.end(), want), Painting().log.end()) << want;
        }
    EXPECT_EQ(std::count(Painting().log.begin(), Painting().log.end(), "Text 3 0"), 0);
}

TEST_F(ListboxDrawing, VirtualRowsGetBackgroundEventsForTheEmptyArea)
{
    RuntimeObject* list = List(1, "*", {"a", "b", "c"}, true);
    listDefaultRowHeightSetter(list, 0, 20);  // a content of 198 holds 10 rows, the last one cut
    Painting().log.clear();
    Canvas canvas(320, 220);
    canvas.Draw(Pane(list));
    std::vector<std::string> backgrounds;
    for (const std::string& s : Painting().log)
        if (s.rfind("Background", 0) == 0) backgrounds.push_back(s);
    std::vector<std::string> want;
    for (int r = 0; r < 10; ++r) want.push_back("Background " + std::to_string(r) + " 0");
    EXPECT_EQ(backgrounds, want);
}

TEST_F(ListboxDrawing, TheOffscreenModeDrawsWhatTheDirectModeDraws)
{
    RuntimeObject* list = List(2, "100, *", {});
    for (int i = 0; i < 40; ++i) {
        AddRow(list, "Row " + std::to_string(i));
        SetCell(list, i, 1, std::to_string(i * 7));
    }
    listSelectionSetter(list, 0, 3);
    Canvas direct(320, 220);
    direct.Draw(Pane(list));
    Pane(list)->SetOffscreenDrawing(true);
    Canvas offscreen(320, 220);
    offscreen.Draw(Pane(list));
    long differing = 0;
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 320; ++x) differing += !Near(direct.At(x, y), offscreen.At(x, y), 8);
    EXPECT_EQ(differing, 0);
    // A scroll moves the image and draws the new rows only; the result is the same.
    listScrollPositionSetter(list, 0, 5);
    Pane(list)->Redraw(offscreen.g());
    Pane(list)->SetOffscreenDrawing(false);
    Canvas after(320, 220);
    after.Draw(Pane(list));
    differing = 0;
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 320; ++x) differing += !Near(after.At(x, y), offscreen.At(x, y), 8);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace listbox_test
