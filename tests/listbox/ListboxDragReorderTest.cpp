// The drop of a Listbox's reorder drag: the marker's position and indent
// from the pointer's x, a folder dropped into itself refused, the
// application's DragReorderRows answering True or False, and the list's
// own move of plain lists with the moved rows selected.
#include <functional>

#include "tests/listbox/ListboxClassSupport.h"

namespace listbox_test {
namespace {

using ReorderTest = ListboxTest;
constexpr auto Cell = &ListboxTest::Cell;

std::string Column(RuntimeObject* list)
{
    std::string out;
    for (int32_t r = 0; r < listCountGetter(list, 0); ++r) out += (r ? " " : "") + Cell(list, r, 0);
    return out;
}

std::string Selected(RuntimeObject* list)
{
    std::string out;
    for (int32_t r = 0; r < listCountGetter(list, 0); ++r)
        if (listGetSelected(list, r)) out += (out.empty() ? "" : " ") + std::to_string(r);
    return out;
}

std::function<bool(int32_t, int32_t)>& Reorder()
{
    static std::function<bool(int32_t, int32_t)> f;
    return f;
}

bool DragReorderRows(RuntimeObject*, int32_t newPosition, int32_t parentRow)
{
    return Reorder() && Reorder()(newPosition, parentRow);
}

class ReorderList : public ReorderTest {
protected:
    RuntimeObject* Make(bool hierarchical)
    {
        RuntimeClass* cls = control_test::Subclass(hierarchical ? "ReorderedOutline" : "ReorderedListbox",
                                                   LoggingListbox(), {{"DragReorderRows", RuntimeCode(&DragReorderRows)}});
        auto configure = [](RuntimeObject* o) { listSelectionTypeSetter(o, 0, 1); };
        auto outline = [](RuntimeObject* o) {
            listSelectionTypeSetter(o, 0, 1);
            listHierarchicalSetter(o, 0, 1);
        };
        RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 210, 310}, .cls = cls,
                                       .configure = hierarchical ? +outline : +configure}});
        return &Get(form, "List")->header;
    }
    // Drops the rows at the position with the indent, as the drag would.
    static bool Drop(RuntimeObject* list, std::vector<long> rows, long position, long indent = 0)
    {
        RuntimeListbox* pane = Pane(list);
        pane->mDragReorderActive = 1;
        pane->mDraggedRows = &rows;
        pane->mDropPosition = int32_t(position);
        pane->mDropIndent = int32_t(indent);
        const bool taken = pane->DropDraggedRows();
        pane->mDraggedRows = nullptr;
        pane->mDragReorderActive = 0;
        return taken;
    }
    void TearDown() override
    {
        Reorder() = nullptr;
        ReorderTest::TearDown();
    }
};

TEST_F(ReorderList, ThePlainListsOwnMoveWhenTheApplicationAnswersFalse)
{
    struct Case {
        std::vector<long> rows;
        long position;
        const char* order;
        const char* selected;
        int32_t newPosition;
    } cases[] = {
        {{1, 2}, 5, "0 3 4 1 2", "3 4", 3},
        {{3, 4}, 0, "3 4 0 1 2", "0 1", 0},
        {{0, 4}, 2, "1 0 4 2 3", "1 2", 1},
        {{2}, 2, "0 1 2 3 4", "2", 2},
        {{1, 3}, 3, "0 2 1 3 4", "2 3", 2},
        {{0, 1, 2, 3, 4}, 1, "0 1 2 3 4", "0 1 2 3 4", 0},
    };
    for (const Case& c : cases) {
        RuntimeObject* list = Make(false);
        SetCell(list, -1, -1, "0\r1\r2\r3\r4");
        int32_t asked = -2, parent = -2;
        Reorder() = [&](int32_t p, int32_t r) {
            asked = p;
            parent = r;
            return false;
        };
        EXPECT_TRUE(Drop(list, c.rows, c.position));
        EXPECT_EQ(Column(list), c.order) << c.order;
        EXPECT_EQ(Selected(list), c.selected) << c.order;
        EXPECT_EQ(asked, c.newPosition) << c.order;
        EXPECT_EQ(parent, -1) << c.order;
    }
}

TEST_F(ReorderList, AnApplicationThatMovesTheRowsOrAHierarchicalListIsLeftAlone)
{
    RuntimeObject* list = Make(false);
    SetCell(list, -1, -1, "0\r1\r2");
    Reorder() = [](int32_t, int32_t) { return true; };
    EXPECT_TRUE(Drop(list, {0}, 3));
    EXPECT_EQ(Column(list), "0 1 2");

    RuntimeObject* outline = Make(true);
    for (const char* t : {"a", "b", "c"}) AddRow(outline, t);
    Reorder() = [](int32_t, int32_t) { return false; };
    EXPECT_TRUE(Drop(outline, {0}, 3));
    EXPECT_EQ(Column(outline), "a b c");
}

TEST_F(ReorderList, AFolderIsNeverDroppedIntoItself)
{
    RuntimeObject* list = Make(true);
    On().expandRow = [](RuntimeObject* o, int32_t row) {
        for (const char* child : {"1", "2"}) AddRow(o, Cell(o, row, 0) + child);
    };
    for (const char* t : {"a", "b"}) AddFolder(list, t);
    listSetExpanded(list, 1, true);
    listSetExpanded(list, 0, true);
    ASSERT_EQ(Outline(list), "a a1:1 a2:1 b b1:1 b2:1");
    int asked = 0;
    Reorder() = [&](int32_t, int32_t) { return ++asked, false; };
    RuntimeListbox* pane = Pane(list);
    struct Case {
        std::vector<long> rows;
        long position, indent;
        bool valid;
        long parent;
    } cases[] = {
        {{0}, 2, 1, false, 0},  // between its own children
        {{0}, 1, 1, false, 0},  // as its own first child
        {{3}, 2, 1, true, 0},   // b into a
        {{0}, 5, 1, true, 3},   // a into b
        {{0}, 6, 0, true, -1},  // a to the end, at the top level
        {{3}, 6, 1, false, 3},  // b after its own last child
        {{0, 1, 2}, 3, 2, false, 2},  // a with its children, under its own child
        {{0, 1, 2}, 6, 0, true, -1},  // a with its children, to the end
        {{1, 3}, 5, 1, false, 3},     // a child of a and b, into b
    };
    for (const Case& c : cases) {
        std::vector<long> rows = c.rows;
        pane->mDraggedRows = &rows;
        pane->mDropPosition = int32_t(c.position);
        pane->mDropIndent = int32_t(c.indent);
        EXPECT_EQ(pane->DropParentRow(), c.parent) << c.position;
        EXPECT_EQ(pane->IsDragReorderValid(), c.valid) << c.position;
        pane->mDraggedRows = nullptr;
    }
    // A refused drop raises nothing and moves nothing.
    EXPECT_FALSE(Drop(list, {0}, 2, 1));
    EXPECT_EQ(asked, 0);
    // The parent row given to the handler counts the dragged rows above it.
    int32_t parent = -2, position = -2;
    Reorder() = [&](int32_t p, int32_t r) { return position = p, parent = r, true; };
    EXPECT_TRUE(Drop(list, {1, 2}, 5, 1));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(parent, 1);
    EXPECT_EQ(Outline(list), "a a1:1 a2:1 b b1:1 b2:1");
}

TEST_F(ReorderList, TheMarkersIndentFollowsThePointer)
{
    RuntimeObject* list = Make(true);
    On().expandRow = [](RuntimeObject* o, int32_t row) { AddRow(o, Cell(o, row, 0) + "1"); };
    AddFolder(list, "a");
    AddRow(list, "b");
    AddFolder(list, "c");
    listSetExpanded(list, 0, true);
    ASSERT_EQ(Outline(list), "a a1:1 b c");
    RuntimeListbox* pane = Pane(list);
    struct Case {
        long position, x, indent;
    } cases[] = {
        {1, 1000, 1},  // below a folder, far right: inside it
        {1, -1000, 1}, // the row below is a's child: no shallower
        {2, 1000, 1},  // below a's last child: its level at most
        {2, 0, 0},     // far left: the top level
        {4, 1000, 1},  // at the end below a closed folder: inside it
        {4, 0, 0},
        {0, 1000, 0},  // the top: level 0 only
        {3, 1000, 0},  // below a plain row at level 0
    };
    for (const Case& c : cases) {
        pane->SetDropTarget(c.position, c.x);
        EXPECT_EQ(pane->mDropPosition, c.position) << c.position << " " << c.x;
        EXPECT_EQ(pane->mDropIndent, c.indent) << c.position << " " << c.x;
    }
}

} // namespace
} // namespace listbox_test
