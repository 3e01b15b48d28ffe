// Sorting a Listbox: by header press and by Sort, ascending and descending,
// hierarchical lists folder by folder, rows without the column's record,
// the application's HeaderPressed, SortColumn and CompareRows, the
// selection kept, and a sort asked for from inside a sort of the same list.
#include <algorithm>
#include <functional>
#include <sstream>

#include "tests/listbox/ListboxClassSupport.h"

namespace listbox_test {
namespace {

using SortTest = ListboxTest;
// ListboxTest::Cell is static, so a plain pointer to it lets the free functions below call it
// outside the fixture.
constexpr auto Cell = &ListboxTest::Cell;

std::string Column(RuntimeObject* list, int32_t column)
{
    std::string out;
    for (int32_t r = 0; r < listCountGetter(list, 0); ++r) out += (r ? " " : "") + Cell(list, r, column);
    return out;
}

TEST_F(SortTest, FlatListsByTextInBothDirections)
{
    RuntimeObject* list = MakeList();
    // Row and column -1 address the whole list: carriage returns separate rows and tabs separate
    // cells, so this makes four rows of two cells.
    SetCell(list, -1, -1, "pear\t3\rApple\t1\rfig\t2\rbanana\t4");
    listColumnSortDirectionSetter(list, 0, kSortAscending);
    listColumnPressHeader(list, 0);
    EXPECT_EQ(Column(list, 0), "Apple banana fig pear");
    EXPECT_EQ(listSortedColumnGetter(list, 0), 0);
    listColumnSortDirectionSetter(list, 1, kSortDescending);
    // Setting HeadingIndex sorts without a header press, using the descending direction that
    // column 1 was just given.
    listHeadingIndexSetter(list, 0, 1);
    EXPECT_EQ(Column(list, 1), "4 3 2 1");
    listColumnSortDirectionSetter(list, 1, kSortAscending);
    RuntimeListResort(list);
    EXPECT_EQ(Column(list, 1), "1 2 3 4");
}

// Row b gets no second cell. It comes before m and z, the second cells of rows c and a, which
// gives b c a.
TEST_F(SortTest, RowsWithoutTheColumnsRecordSortFirst)
{
    RuntimeObject* list = MakeList();
    listColumnCountSetter(list, 0, 2);
    for (const char* t : {"a", "b", "c"}) AddRow(list, t);
    SetCell(list, 0, 1, "z");
    SetCell(list, 2, 1, "m");
    listColumnPressHeader(list, 1);
    EXPECT_EQ(Column(list, 0), "b c a");
}

TEST_F(SortTest, FoldersMoveWithTheirChildrenAndChildrenSortInside)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    On().expandRow = [](RuntimeObject* o, int32_t row) {
        const std::string name = Cell(o, row, 0);
        for (const char* child : {"3", "1", "2"}) AddRow(o, name + child);
    };
    for (const char* t : {"m", "z", "a"}) AddFolder(list, t);
    // Expanding from the bottom up keeps the remaining row numbers valid, since a folder's
    // children push down only the rows below it.
    for (int32_t r : {2, 1, 0}) listSetExpanded(list, r, true);
    ASSERT_EQ(Outline(list), "m m3:1 m1:1 m2:1 z z3:1 z1:1 z2:1 a a3:1 a1:1 a2:1");
    listColumnPressHeader(list, 0);
    EXPECT_EQ(Outline(list), "a a1:1 a2:1 a3:1 m m1:1 m2:1 m3:1 z z1:1 z2:1 z3:1");
}

TEST_F(SortTest, OutlinesWhoseIndentsSkipLevelsSortAsNestedGroups)
{
    // Under "f" the level is 1: "f5" and "f3" sort with their children
    // ("f0" stays under "f3" though it sorts before it), and "f9" and "f7",
    // deeper rows before the level's first row, stay first as a nested
    // level sorted on its own. Every row keeps its parent.
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    struct Row {
        const char* text;
        int32_t indent;
    } rows[] = {{"x", 0}, {"f", 0}, {"f9", 2}, {"f7", 2}, {"f5", 1}, {"f51", 3}, {"f3", 1}, {"f0", 2},
                {"k", 0}, {"k1", 2}, {"b", 0}};
    int32_t at = 0;
    // Explicit indents allow a row two levels deeper than the one above it; rows added from
    // ExpandRow go just one level below their folder.
    for (const Row& r : rows) RuntimeListInsertRow(list, at++, Text(r.text), r.indent);
    ASSERT_EQ(Outline(list), "x f f9:2 f7:2 f5:1 f51:3 f3:1 f0:2 k k1:2 b");
    listColumnPressHeader(list, 0);
    // Within f, the leading indent-2 rows become f7 f9 and stay in front; behind them the groups
    // f3 with f0 and f5 with f51 are put in order.
    EXPECT_EQ(Outline(list), "b f f7:2 f9:2 f3:1 f0:2 f5:1 f51:3 k k1:2 x");
    listColumnSortDirectionSetter(list, 0, kSortDescending);
    RuntimeListResort(list);
    EXPECT_EQ(Outline(list), "x k k1:2 f f9:2 f7:2 f5:1 f51:3 f3:1 f0:2 b");
}

TEST_F(SortTest, TheSelectedRowsStaySelectedWhereTheyMoved)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listSelectionTypeSetter(o, 0, 1); });
    SetCell(list, -1, -1, "d\rb\ra\rc");
    listSetSelected(list, 0, true);  // d
    listSetSelected(list, 2, true);  // a
    Events().clear();
    listColumnPressHeader(list, 0);
    EXPECT_EQ(Column(list, 0), "a b c d");
    // Row d went from 0 to 3 and a from 2 to 0, so the selection follows the rows and not their
    // old numbers.
    EXPECT_TRUE(listGetSelected(list, 0));
    EXPECT_TRUE(listGetSelected(list, 3));
    EXPECT_EQ(listSelCountGetter(list, 0), 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"HeaderPressed 0", "SortColumn 0"}));
}

// HeaderPressed returning True stops the sort before SortColumn is raised, and so does the
// direction kSortNone; SortedColumn stays -1 in both cases. SortColumn returning True also leaves
// the rows alone, but column 0 is recorded as sorted. Only the last case reorders the rows.
TEST_F(SortTest, TheApplicationsAnswers)
{
    struct Case {
        const char* name;
        bool headerPressed, sortColumn;
        int32_t direction;
        const char* order;
        int32_t sortedColumn;
        std::vector<std::string> events;
    } cases[] = {
        {"HeaderPressed True", true, false, kSortAscending, "b c a", -1, {"HeaderPressed 0"}},
        {"SortColumn True", false, true, kSortAscending, "b c a", 0, {"HeaderPressed 0", "SortColumn 0"}},
        {"SortNone", false, false, kSortNone, "b c a", -1, {"HeaderPressed 0"}},
        {"sorted", false, false, kSortAscending, "a b c", 0, {"HeaderPressed 0", "SortColumn 0"}},
    };
    for (const Case& c : cases) {
        RuntimeObject* list = MakeList();
        SetCell(list, -1, -1, "b\rc\ra");
        listColumnSortDirectionSetter(list, 0, c.direction);
        // The handlers stay in On() after this pass of the loop, so they capture copies and not
        // the case.
        const bool hp = c.headerPressed, sc = c.sortColumn;
        On().headerPressed = [hp](RuntimeObject*, int32_t) { return hp; };
        On().sortColumn = [sc](RuntimeObject*, int32_t) { return sc; };
        Events().clear();
        listColumnPressHeader(list, 0);
        EXPECT_EQ(Column(list, 0), c.order) << c.name;
        EXPECT_EQ(listSortedColumnGetter(list, 0), c.sortedColumn) << c.name;
        EXPECT_EQ(Events(), c.events) << c.name;
    }
}

// CompareRows by the second column's number; result 0 for equal numbers.
bool CompareByNumber(RuntimeObject* o, int32_t row1, int32_t row2, int32_t, int32_t* result)
{
    *result = std::stoi(Cell(o, row1, 1)) - std::stoi(Cell(o, row2, 1));
    // True makes the result count. A handler that returns false leaves the comparison to the list,
    // which then goes by the texts.
    return true;
}

TEST_F(SortTest, CompareRowsInBothDirectionsWithTiesByText)
{
    RuntimeClass* cls = control_test::Subclass("NumberSortedListbox", ListboxBase(),
                                               {{"CompareRows", RuntimeCode(&CompareByNumber)}});
    RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 210, 310}, .cls = cls,
                                   .configure = [](RuntimeObject* o) { listHeadingIndexSetter(o, 0, -1); }}});
    RuntimeObject* list = &Get(form, "List")->header;
    SetCell(list, -1, -1, "b\t10\ra\t9\rd\t10\rc\t100");
    listColumnSortDirectionSetter(list, 0, kSortAscending);
    listColumnPressHeader(list, 0);
    // As text the order would be 10 10 100 9; the handler's differences, such as 9 - 10 = -1, put
    // 9 first.
    EXPECT_EQ(Column(list, 1), "9 10 10 100");
    // The handler answers alike for both directions and the list does the reversing: c with 100,
    // then the tied d and b, then a with 9.
    listColumnSortDirectionSetter(list, 0, kSortDescending);
    RuntimeListResort(list);
    // Equal numbers fall back to the texts, descending.
    EXPECT_EQ(Column(list, 0), "c d b a");
}

TEST_F(SortTest, ASortOfTheSameListFromInsideASortIsRefused)
{
    RuntimeObject* list = MakeList();
    SetCell(list, -1, -1, "c\ra\rb");
    int nested = 0;
    On().sortColumn = [&nested](RuntimeObject* o, int32_t) {
        ++nested;
        RuntimeListResort(o);  // refused: this list is sorting
        return false;
    };
    listColumnPressHeader(list, 0);
    // An inner sort that was not refused would raise SortColumn again, and the handler would
    // re-enter itself without end. The outer sort still finishes.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(Column(list, 0), "a b c");
}

// CompareRows through a function the test sets.
std::function<bool(RuntimeObject*, int32_t, int32_t, int32_t*)>& Comparer()
{
    // The class is given the address of a plain function, which cannot carry captures, so the
    // lambda a test sets is kept in this one shared object.
    static std::function<bool(RuntimeObject*, int32_t, int32_t, int32_t*)> f;
    return f;
}

// With no function set this returns false and the list compares by itself, so sorting works before
// a test sets one. Calling an empty std::function would throw.
bool CompareThroughComparer(RuntimeObject* o, int32_t row1, int32_t row2, int32_t, int32_t* result)
{
    return Comparer() && Comparer()(o, row1, row2, result);
}

class ComparedSortTest : public SortTest {
protected:
    void TearDown() override
    {
        // The function a test sets can capture its locals by reference, and they are gone by now.
        // It is dropped before the base TearDown so that nothing there can call it.
        Comparer() = nullptr;
        SortTest::TearDown();
    }
    RuntimeObject* MakeComparedList(bool hierarchical)
    {
        RuntimeClass* cls = control_test::Subclass("ComparedListbox", LoggingListbox(),
                                                   {{"CompareRows", RuntimeCode(&CompareThroughComparer)}});
        auto flat = [](RuntimeObject*) {};
        auto outline = [](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); };
        // The unary plus turns each captureless lambda into a plain function pointer, so both arms
        // have one type.
        RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 210, 310}, .cls = cls,
                                       .configure = hierarchical ? +outline : +flat}});
        return &Get(form, "List")->header;
    }
};

TEST_F(ComparedSortTest, CompareRowsThatContradictItselfKeepsEveryRowAndFolder)
{
    RuntimeObject* other = MakeList();
    SetCell(other, -1, -1, "x\ry");
    listHeadingIndexSetter(other, 0, 0);
    listColumnSortDirectionSetter(other, 0, kSortDescending);
    RuntimeObject* list = MakeComparedList(true);
    On().expandRow = [](RuntimeObject* o, int32_t row) {
        const std::string name = Cell(o, row, 0);
        for (const char* child : {"3", "1", "4", "2"}) AddRow(o, name + child);
    };
    for (const char* t : {"m", "z", "a", "q", "c"}) AddFolder(list, t);
    for (int32_t r : {4, 2, 0}) listSetExpanded(list, r, true);
    const std::string outline = Outline(list);
    unsigned seed = 7;
    int calls = 0;
    for (int32_t direction : {kSortAscending, kSortDescending}) {
        Comparer() = [&](RuntimeObject* o, int32_t, int32_t, int32_t* result) {
            // The fixed start value makes the answers erratic yet the same in each run. seed >> 16
            // is at most 65535, so the remainder by 3 less 1 is -1, 0 or 1; bit 0x100 decides
            // whether that counts or the texts are compared.
            seed = seed * 1103515245u + 12345u;
            if (++calls % 5 == 0) {
                RuntimeListResort(o);      // refused: this list is sorting
                RuntimeListResort(other);  // another list sorts inside
            }
            *result = int32_t(seed >> 16) % 3 - 1;
            return (seed & 0x100) != 0;
        };
        listColumnSortDirectionSetter(list, 0, direction);
        RuntimeListResort(list);
        const std::string sorted = Outline(list);
        // The same rows, and each child right under its own folder.
        std::vector<std::string> a, b;
        // An entry is added before each read, so the last, failed read leaves one empty string at
        // the end. Both vectors get one, so they still compare equal. The indent suffixes are part
        // of the words and are compared too.
        for (std::stringstream in(outline); in;) a.emplace_back(), in >> a.back();
        for (std::stringstream in(sorted); in;) b.emplace_back(), in >> b.back();
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << sorted;
        std::string folder;
        for (int32_t r = 0; r < listCountGetter(list, 0); ++r) {
            const std::string text = Cell(list, r, 0);
            // A one-letter text is a folder, and its children's texts start with that letter: m3
            // may stand below m, but not below z.
            if (text.size() == 1) folder = text;
            else EXPECT_EQ(text.substr(0, 1), folder) << sorted;
        }
    }
    // The nested sorts run on every fifth call, so more than five calls prove that they were
    // reached.
    EXPECT_GT(calls, 5);
    EXPECT_EQ(Column(other, 0), "y x");  // sorted again, descending, inside
}

TEST_F(ComparedSortTest, ACompareRowsThatMovesRowsLeavesTheirOrderAsItWas)
{
    RuntimeObject* list = MakeComparedList(false);
    SetCell(list, -1, -1, "c\ra\rb");
    bool added = false;
    Comparer() = [&](RuntimeObject* o, int32_t, int32_t, int32_t*) {
        // Inserting at 0 during the first comparison shifts the rows being sorted. The sort then
        // leaves the order alone: d stands in front and c a b follow as before.
        if (!added) RuntimeListInsertRow(o, 0, Text("d"), 0);
        added = true;
        return false;
    };
    RuntimeListResort(list);
    EXPECT_EQ(Column(list, 0), "d c a b");
    // A row appended meanwhile leaves the rows before it to be sorted.
    added = false;
    Comparer() = [&](RuntimeObject* o, int32_t, int32_t, int32_t*) {
        // The new row goes behind the four being sorted, so their numbers still hold and they are
        // put in order, with e left last.
        if (!added) AddRow(o, "e");
        added = true;
        return false;
    };
    RuntimeListResort(list);
    EXPECT_EQ(Column(list, 0), "a b c d e");
}

} // namespace
} // namespace listbox_test
