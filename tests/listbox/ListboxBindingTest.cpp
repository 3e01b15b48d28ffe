// Listbox data binding: a list data provider written as compiled code
// (its rows and fields, insert, remove and reload notifications, unbinding),
// the accessors of a bound list, the binding parts with their receivers
// after Change, and DataSource naming no control.
#include <ombrix/classes.h>

#include "controls/DataBindClasses.h"
#include "controls/DataBindingServices.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "listbox/ListboxControl.h"
#include "tests/controls/LanguageClassBuilder.h"
#include "tests/listbox/ListboxClassSupport.h"

namespace listbox_test {
namespace {

using binding_test::ClassOf;
using binding_test::Code;
using binding_test::MakeClass;
using control_test::RaisedBy;

using Grid = std::vector<std::vector<std::string>>;

// The header has to be the first member, because the runtime hands out RuntimeObject pointers that
// are cast to this type. The grid belongs to the test, which must set the pointer before binding.
struct ProviderObject {
    RuntimeObject header;
    Grid* grid;
    RuntimeObject* receiver;  // the bound list, not held
};

// Points at a row inside the provider's grid and copies nothing, so a tuple is valid only until
// that grid is changed; an insertion can move the rows.
struct TupleObject {
    RuntimeObject header;
    const std::vector<std::string>* fields;
};

// Log of calls to the provider, emptied in SetUp. It lets a test check how often the list asks for
// the count, not just what it shows.
std::vector<std::string> gCalls;

int32_t ProviderGetCount(RuntimeObject* o)
{
    gCalls.push_back("GetCount");
    return int32_t(reinterpret_cast<ProviderObject*>(o)->grid->size());
}

// Declared early because ProviderGetRow creates tuples, while the class itself needs the tuple
// functions defined further down.
RuntimeClass* TupleClass();

// Provider rows count from 1, list rows from 0: list row 2 arrives here as 3 and reads grid[2].
// Row 0 and rows past the end give null.
RuntimeObject* ProviderGetRow(RuntimeObject* o, int32_t row)
{
    Grid& grid = *reinterpret_cast<ProviderObject*>(o)->grid;
    if (row < 1 || size_t(row) > grid.size()) return nullptr;
    RuntimeObject* tuple = RuntimeNewObject(TupleClass());
    reinterpret_cast<TupleObject*>(tuple)->fields = &grid[size_t(row - 1)];
    return tuple;
}

// Keeps the receiver without locking it, so the pointer must be cleared by the remove call before
// the list dies.
void ProviderAdd(RuntimeObject* o, RuntimeObject* receiver)
{
    gCalls.push_back("add");
    reinterpret_cast<ProviderObject*>(o)->receiver = receiver;
}

// The receiver passed in is ignored: there is one slot, and clearing it is what the tests look at
// after unbinding.
void ProviderRemove(RuntimeObject* o, RuntimeObject*)
{
    gCalls.push_back("remove");
    reinterpret_cast<ProviderObject*>(o)->receiver = nullptr;
}

int32_t TupleFieldCount(RuntimeObject* o) { return int32_t(reinterpret_cast<TupleObject*>(o)->fields->size()); }

// Fields count from 1 as rows do. A row may be shorter than the list has columns, and asking past
// its end gives null, which the list turns into an OutOfBoundsException.
stringStorage* TupleGetIndString(RuntimeObject* o, int32_t i)
{
    const auto& fields = *reinterpret_cast<TupleObject*>(o)->fields;
    if (i < 1 || size_t(i) > fields.size()) return nullptr;
    return StringFromCString(fields[size_t(i - 1)].c_str());
}

// Built on first use and kept in a function-local static, so later tuples share one class. The
// instance size covers the fields pointer behind the header, and the methods are bound to the
// interface by their names.
RuntimeClass* TupleClass()
{
    static RuntimeClass* cls = MakeClass({.name = "GridTuple",
                                          .instanceSize = sizeof(TupleObject),
                                          .methods = {{"FieldCount", Code(&TupleFieldCount)},
                                                      {"getIndString", Code(&TupleGetIndString)}},
                                          .interfaces = {ClassOf(TupleInterfaceClass())}});
    return cls;
}

// Implements two interfaces: one supplies the rows, the other lets the list register for changes.
// Binding uses both, as the log entries "add" and "GetCount" show.
RuntimeClass* ProviderClass()
{
    static RuntimeClass* cls =
        MakeClass({.name = "GridProvider",
                   .instanceSize = sizeof(ProviderObject),
                   .methods = {{"GetCount", Code(&ProviderGetCount)},
                               {"GetRow", Code(&ProviderGetRow)},
                               {"addListDataNotificationReceiver", Code(&ProviderAdd)},
                               {"removeListDataNotificationReceiver", Code(&ProviderRemove)}},
                   .interfaces = {ClassOf(ListDataProviderClass()), ClassOf(ListDataNotifierClass())}});
    return cls;
}

// A receiver of data notifications that logs "dataChanged".
void ReceiverDataChanged(RuntimeObject*) { Events().push_back("dataChanged"); }

// Its receivers write to Events(), the log that also takes the list's own events, so one
// comparison can check that "Change" comes before "dataChanged".
RuntimeClass* ReceiverClass()
{
    static RuntimeClass* cls = MakeClass({.name = "ChangeReceiver",
                                          .methods = {{"dataChanged", Code(&ReceiverDataChanged)}},
                                          .interfaces = {ClassOf(DataNotificationReceiverClass())}});
    return cls;
}

class BindingTest : public ListboxTest {
protected:
    void SetUp() override
    {
        ListboxTest::SetUp();
        gCalls.clear();
        // The rows have different lengths on purpose: {"c1", "c2", "c3"} is wider than the others
        // and {"d1"} has a single field, for reading past a row's end.
        grid_ = {{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2", "c3"}, {"d1"}, {"e1", "e2"}};
        provider_ = RuntimeNewObject(ProviderClass());
        auto* p = reinterpret_cast<ProviderObject*>(provider_);
        // The fields behind the header are set by hand, since the class has no constructor to do
        // it.
        p->grid = &grid_;
        p->receiver = nullptr;
    }
    void TearDown() override
    {
        // The base class takes the form and its list down first, while the provider and its grid
        // still exist for a list that is still bound.
        ListboxTest::TearDown();
        RuntimeUnlockObject(provider_);
    }
    ProviderObject* Provider() { return reinterpret_cast<ProviderObject*>(provider_); }
    Grid grid_;
    RuntimeObject* provider_ = nullptr;
};

// A row and a sort direction are set before binding to show that both go: the count is 5, not 6,
// and the direction is back to none. Row -1 joins rows with a carriage return and column -1 joins
// fields with a tab.
TEST_F(BindingTest, TheProvidersRowsAndFields)
{
    RuntimeObject* list = MakeList();
    AddRow(list, "own");
    listColumnSortDirectionSetter(list, 0, kSortDescending);
    listBind(list, provider_);
    EXPECT_EQ(Provider()->receiver, list);
    EXPECT_EQ(listCountGetter(list, 0), 5);
    EXPECT_EQ(Cell(list, 2, 1), "c2");
    EXPECT_EQ(Cell(list, 2, -1), "c1\tc2\tc3");
    EXPECT_EQ(Cell(list, -1, 0), "a1\rb1\rc1\rd1\re1");
    EXPECT_EQ(RaisedBy([&] { Cell(list, 3, 1); }), "OutOfBoundsException");  // past the tuple's fields
    EXPECT_EQ(listColumnSortDirectionGetter(list, 0), kSortNone);
    EXPECT_EQ(Take(RuntimeGetRow(list, 4)), "e1");
}

// Changes made through the list's own accessors are dropped without an exception while it is
// bound, and the matching getters return defaults. The provider is passed as a tag merely because
// it is an object at hand.
TEST_F(BindingTest, ABoundListIgnoresItsOwnRowAndCellAccessors)
{
    RuntimeObject* list = MakeList();
    listBind(list, provider_);
    AddRow(list, "x");
    RuntimeListInsertRow(list, 0, Text("y"), 0);
    RuntimeRemoveRow(list, 0);
    SetCell(list, 0, 0, "z");
    RuntimeSetRow(list, 0, Text("z"));
    listSetCellBold(list, 0, 0, true);
    listSetCellTag(list, 0, 0, provider_);
    ListSetRowTag(list, 0, provider_);
    listCellTypeSetter(list, 0, 0, 2);
    listCellCheckSetter(list, 0, 0, true);
    EXPECT_EQ(listCountGetter(list, 0), 5);
    EXPECT_EQ(Cell(list, 0, 0), "a1");
    EXPECT_FALSE(listGetCellBold(list, 0, 0));
    EXPECT_EQ(listGetCellTag(list, 0, 0), nullptr);
    EXPECT_EQ(ListGetRowTag(list, 0), nullptr);
    EXPECT_EQ(listGetRowPicture(list, 0), nullptr);
    EXPECT_EQ(listCellTypeGetter(list, 0, 0), 0);
    EXPECT_FALSE(listCellCheckGetter(list, 0, 0));
    EXPECT_EQ(Take(ListGetCellHelpTag(list, 0, 0)), "");
    // Sorting a bound list leaves its rows as the provider has them.
    listColumnSortDirectionSetter(list, 0, kSortDescending);
    listColumnPressHeader(list, 0);
    EXPECT_EQ(Cell(list, 0, 0), "a1");
}

// The grid is changed before the notification, because the list reads the rows from the provider
// again when asked. The count goes from 5 to 6, back to 5, and to 2 after the reload.
TEST_F(BindingTest, InsertRemoveAndReloadNotifications)
{
    RuntimeObject* list = MakeList();
    listBind(list, provider_);
    grid_.insert(grid_.begin() + 1, {"new"});
    listListDataInsertedRow(list, 1);
    EXPECT_EQ(Cell(list, -1, 0), "a1\rnew\rb1\rc1\rd1\re1");
    grid_.erase(grid_.begin());
    listListDataRemovedRow(list, 0);
    EXPECT_EQ(listCountGetter(list, 0), 5);
    grid_.resize(2);
    listListDataReload(list);
    EXPECT_EQ(Cell(list, -1, 0), "new\rb1");
    // Unbinding tells the provider and empties the list.
    listBind(list, nullptr);
    EXPECT_EQ(Provider()->receiver, nullptr);
    EXPECT_EQ(listCountGetter(list, 0), 0);
    AddRow(list, "own again");
    EXPECT_EQ(Cell(list, 0, 0), "own again");
    // GetCount is called once for the bind and once for the reload. The insert and remove
    // notifications adjust the known count without asking the provider, so a further entry here
    // would mean an extra query.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"add", "GetCount", "GetCount", "remove"}));
}

// Binding to another provider must unregister from the first, or the first would go on notifying a
// list that no longer shows its rows.
TEST_F(BindingTest, BindingAgainLeavesTheFirstProvider)
{
    RuntimeObject* list = MakeList();
    RuntimeObject* second = RuntimeNewObject(ProviderClass());
    Grid other = {{"x"}};
    reinterpret_cast<ProviderObject*>(second)->grid = &other;
    reinterpret_cast<ProviderObject*>(second)->receiver = nullptr;
    listBind(list, provider_);
    listBind(list, second);
    EXPECT_EQ(Provider()->receiver, nullptr);
    EXPECT_EQ(Cell(list, -1, -1), "x");
    // Unbinds before the second provider is released and before the local grid goes out of scope;
    // the list itself lives on until TearDown.
    listBind(list, nullptr);
    RuntimeUnlockObject(second);
}

// The number after the underscore is a column counted from 0, and the name matches regardless of
// case. With row 1 selected, column 3 holds "h"; with no selection the value is empty and no data
// is available.
TEST_F(BindingTest, ColumnValueProviderFollowsTheSelection)
{
    RuntimeObject* list = MakeList();
    SetCell(list, -1, -1, "a\tb\tc\td\re\tf\tg\th");
    RuntimeObject* part = listGetBoundPart(list, Text("COLUMNVALUEPROVIDER_3"));
    ASSERT_TRUE(part);
    EXPECT_EQ(Take(lcvpGetString(part)), "");
    EXPECT_FALSE(lcvpDataAvailable(part));
    RuntimeObject* receiver = RuntimeNewObject(ReceiverClass());
    lcvpAddDataNotificationReceiver(part, receiver);
    Events().clear();
    listSelectionSetter(list, 0, 1);
    EXPECT_EQ(Take(lcvpGetString(part)), "h");
    EXPECT_TRUE(lcvpDataAvailable(part));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Change", "dataChanged"}));
    // Setting the value writes through to the cell of the selected row.
    lcvpSetString(part, Text("H"));
    EXPECT_EQ(Cell(list, 1, 3), "H");
    // After removal the list still raises its own Change, and the part tells nobody.
    lcvpRemoveDataNotificationReceiver(part, receiver);
    Events().clear();
    listSelectionSetter(list, 0, 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"Change"});
    RuntimeUnlockObject(receiver);
    RuntimeUnlockObject(part);
}

// The part's Boolean is true while a row is selected. It is read-only in effect: setting it to
// false leaves the selection alone.
TEST_F(BindingTest, SelectionProviderTellsItsReceiversAfterChange)
{
    RuntimeObject* list = MakeList();
    SetCell(list, -1, -1, "a\rb");
    RuntimeObject* part = listGetBoundPart(list, Text("getSelectionProvider"));
    ASSERT_TRUE(part);
    RuntimeObject* receiver = RuntimeNewObject(ReceiverClass());
    listSelectionAddDataNotificationReceiver(part, receiver);
    EXPECT_FALSE(listSelectionGetBoolean(part));
    Events().clear();
    listSelectionSetter(list, 0, 0);
    EXPECT_TRUE(listSelectionGetBoolean(part));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Change", "dataChanged"}));
    listSelectionSetBoolean(part, false);  // does nothing
    EXPECT_TRUE(listSelectionGetBoolean(part));
    listSelectionRemoveDataNotificationReceiver(part, receiver);
    RuntimeUnlockObject(receiver);
    RuntimeUnlockObject(part);
}

// The two focus parts add to separate receiver lists of the listbox, so a receiver for one must
// not appear in the other. A column value provider without a column number is refused with null,
// as an unknown name is.
TEST_F(BindingTest, FocusActionPartsAndUnknownNames)
{
    RuntimeObject* list = MakeList();
    RuntimeObject* got = listGetBoundPart(list, Text("GotFocusAction"));
    RuntimeObject* lost = listGetBoundPart(list, Text("lostFocusAction"));
    ASSERT_TRUE(got && lost);
    RuntimeObject* receiver = RuntimeNewObject(ReceiverClass());
    lbaAddActionNotificationReceiver(got, receiver);
    EXPECT_EQ(AsListboxObject(list)->gotFocusActions.Count(), 1u);
    EXPECT_EQ(AsListboxObject(list)->lostFocusActions.Count(), 0u);
    lbaRemoveActionNotificationReceiver(got, receiver);
    EXPECT_EQ(AsListboxObject(list)->gotFocusActions.Count(), 0u);
    EXPECT_EQ(listGetBoundPart(list, Text("somethingElse")), nullptr);
    EXPECT_EQ(listGetBoundPart(list, Text("columnValueProvider")), nullptr);
    for (RuntimeObject* o : {got, lost, receiver}) RuntimeUnlockObject(o);
}

// The name is kept and can be read back although no control has it. Setting the data field
// afterwards tries nothing further, and the list goes on accepting rows of its own.
TEST_F(BindingTest, ADataSourceNamingNoControlLeavesTheListUnbound)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { ListboxDataSourceSetter(o, 0, Text("NoSuchControl")); });
    EXPECT_EQ(Take(ListboxDataSourceGetter(list, 0)), "NoSuchControl");
    EXPECT_EQ(Pane(list)->BoundDataControl(), nullptr);
    ListboxDataFieldSetter(list, 0, Text("name"));
    EXPECT_EQ(Pane(list)->BoundDataControl(), nullptr);
    AddRow(list, "still mine");
    EXPECT_EQ(listCountGetter(list, 0), 1);
}

// ---- A data control by name, through the bound-control entries (a stand-in
// that logs what it is asked, as the data control answers them).

std::vector<std::string> gData;

// An ordinary control class with a plain pane. It counts as a data control only because the
// fixture's asDataControl compares against this class.
RuntimeClass* DataStandIn()
{
    static RuntimeClass* cls = control_test::Subclass("ListDataStandIn", control_test::TestClasses().rect,
                                                      {{"CreatePane", RuntimeCode(&control_test::PlainCreatePane)}});
    return cls;
}

// Takes an untyped pointer so that it serves data controls and ordinary controls alike. Both are
// RuntimeControl objects here, since asDataControl merely casts its argument.
std::string NameOf(const void* control)
{
    return StringToCString(reinterpret_cast<const RuntimeControl*>(control)->mName);
}

class DataControlBindingTest : public ListboxTest {
protected:
    void SetUp() override
    {
        ListboxTest::SetUp();
        // The services are one table shared by the whole process, so it is copied before its
        // entries are replaced and put back in TearDown.
        saved_ = GetDataBindingServices();
        DataBindingServices& services = GetDataBindingServices();
        services.asDataControl = [](RuntimeControl* c) {
            return c->header.classPtr == DataStandIn() ? reinterpret_cast<RuntimeDataControl*>(c) : nullptr;
        };
        services.addBindControl = [](RuntimeDataControl* d, RuntimeControl* c, DataAwareKind kind) {
            // The bind entry holds the bound control and the unbind entry releases it, so a bind
            // without its matching unbind would keep the list alive.
            RuntimeLockObject(&c->header);
            gData.push_back("add " + NameOf(d) + " " + NameOf(c) + " " + std::to_string(int(kind)));
        };
        services.delBindControl = [](RuntimeDataControl* d, RuntimeControl* c, DataAwareKind kind) {
            gData.push_back("del " + NameOf(d) + " " + NameOf(c) + " " + std::to_string(int(kind)));
            // Released last, because the name is read from the control in the line before and the
            // control may be gone after this.
            RuntimeUnlockObject(&c->header);
        };
        services.repopulateData = [](RuntimeDataControl* d) { gData.push_back("fill " + NameOf(d)); };
        gData.clear();
    }
    void TearDown() override
    {
        // The controls are destroyed while the replaced services are still in place, so an unbind
        // during teardown releases the reference that the replaced bind took.
        ListboxTest::TearDown();
        GetDataBindingServices() = saved_;
    }
    DataBindingServices saved_;
};

// The source is set while the form is being made and is resolved by name without regard to case,
// so "people" finds People. Binding logs an add and then a fill.
TEST_F(DataControlBindingTest, DataSourceBindsAsAListboxAndBindsAgainAfterLeaving)
{
    RuntimeView* form = MakeForm({{.name = "People", .cls = DataStandIn()},
                                  {.name = "Other", .cls = DataStandIn()},
                                  {.name = "List", .bounds = {10, 10, 210, 310}, .cls = LoggingListbox(),
                                   .configure = [](RuntimeObject* o) {
                                       listHeadingIndexSetter(o, 0, -1);
                                       ListboxDataSourceSetter(o, 0, Text("people"));
                                   }}});
    RuntimeObject* list = &Get(form, "List")->header;
    EXPECT_EQ(gData, (std::vector<std::string>{"add People List 2", "fill People"}));
    gData.clear();
    // A new field on the same source leaves and joins again, so the data control sees a complete
    // del, add and fill and not a change in place.
    ListboxDataFieldSetter(list, 0, Text("name"));
    EXPECT_EQ(gData, (std::vector<std::string>{"del People List 2", "add People List 2", "fill People"}));
    gData.clear();
    // The old control is left before the new one is joined, so the list is never bound to both.
    ListboxDataSourceSetter(list, 0, Text("Other"));
    EXPECT_EQ(gData, (std::vector<std::string>{"del People List 2", "add Other List 2", "fill Other"}));
    gData.clear();
    ListboxDataSourceSetter(list, 0, Text(""));
    // The final assignment logs a lone del: Other is left, and nothing is joined or filled.
    EXPECT_EQ(gData, (std::vector<std::string>{"del Other List 2"}));
}

} // namespace
} // namespace listbox_test
