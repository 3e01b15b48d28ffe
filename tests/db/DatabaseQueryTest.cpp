// DatabaseQuery over the SQLite engine: lazy runs, the stored result, the
// receivers told to reload, QueryComplete, and the "%1" parameter carried
// as a value however it is written.
#include <ombrix/classes.h>

#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "app/CompiledMembers.h"
#include "controls/DataBindClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "db/DatabaseQuery.h"
#include "db/SqlText.h"

using namespace dbtest;

namespace {

// The handlers below are plain function pointers that can carry no state of their own, so they all
// write to this one list. It outlives a single test, which is why the fixture clears it.
std::vector<std::string> gLog;

void Log(const std::string& entry) { gLog.push_back(entry); }

// The cast holds only for objects of Classes().query, whose instance size is taken from the
// DatabaseQuery definition.
DatabaseQueryObject* Fields(RuntimeObject* query) { return reinterpret_cast<DatabaseQueryObject*>(query); }

// The run-time classes: DatabaseQuery with a QueryComplete handler, the
// receiver interface, and two receiver classes whose listDataReload logs
// their names.
struct QueryClasses {
    RuntimeClass* query;
    RuntimeClass* receiverInterface;
    RuntimeClass* receiverA;
    RuntimeClass* receiverB;
    // Has a ListDataReload method like the receivers but does not list the interface. If it were
    // ever called, "wrong" would show up in the log.
    RuntimeClass* lacksInterface;
};

// Builds a class with one method and, when an interface is given, one interface entry. A null
// interface leaves the class without any, which is how NotAReceiver is made.
RuntimeClass* ReceiverClass(const char* name, RuntimeClass* interface, RuntimeCode reload)
{
    // The counts must match the entries filled in below: one method, and an interface slot only
    // when there is something to put in it.
    RuntimeClass* cls = RuntimeNewClass(nullptr, 1, interface ? 1 : 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = sizeof(RuntimeObject);
    // Declared "ListDataReload": the lookup by name ignores letter case.
    cls->methods.entries[0].name = StringFromCString("ListDataReload");
    cls->methods.entries[0].function = reload;
    if (interface) cls->interfaces[0].interface = interface;
    return cls;
}

// Makes the classes on the first call and hands out the same set afterwards, so class pointers
// stay equal across tests. The interface is made before the two receiver classes because they
// store its pointer.
const QueryClasses& Classes()
{
    static const QueryClasses classes = [] {
        SetUpDatabaseTests();
        QueryClasses made{};
        ObjectDefinition* defn = DatabaseQueryClass();
        made.query = RuntimeNewClass(nullptr, 0, 0, 1, 0, 0, 0);
        made.query->name = defn->className.ExtractStringStorage();
        made.query->instanceSize = defn->objectSize;
        made.query->finalizer = reinterpret_cast<RuntimeObjectFunction>(defn->finalizer.toc);
        made.query->events.entries[0].name = StringFromCString("QueryComplete");
        // Logs the row count of the stored result, or -1 when there is none, so "complete 0" and
        // "complete -1" stay distinct. It reads the result field directly, because
        // databaseQueryGetCount may itself start a run.
        made.query->events.entries[0].vector = reinterpret_cast<RuntimeCode>(+[](RuntimeObject* query) {
            Log("complete " + std::to_string(Fields(query)->result ? scrollableCursorGetCount(Fields(query)->result)
                                                                   : -1));
        });
        made.receiverInterface = RuntimeNewClass(nullptr, 3, 0, 0, 0, 0, 0);
        made.receiverInterface->name = StringFromCString("listDataNotificationReceiver");
        made.receiverInterface->instanceSize = sizeof(RuntimeObject);
        made.receiverInterface->isAnInterface = 1;
        made.receiverA = ReceiverClass("ReceiverA", made.receiverInterface,
                                       reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) { Log("A"); }));
        made.receiverB = ReceiverClass("ReceiverB", made.receiverInterface,
                                       reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) { Log("B"); }));
        // The method name is the right one on purpose: only the missing interface can keep this
        // class from being told to reload.
        made.lacksInterface = ReceiverClass("NotAReceiver", nullptr,
                                            reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) { Log("wrong"); }));
        return made;
    }();
    return classes;
}

// Each test gets its own database file, with ids 1 to 3 holding a, b and O'Brien, and a new query
// that has neither a database nor a statement until Use is called.
struct QueryTest : ::testing::Test {
    QueryTest() : t(0, "CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT);"
                       "INSERT INTO t (s) VALUES ('a'), ('b'), ('O''Brien');")
    {
        Classes();
        gLog.clear();
        query = Owned(RuntimeNewObject(Classes().query));
    }
    // Stores both properties through the run-time setters, by field offset, as compiled code
    // would. This alone does not run the statement.
    void Use(const std::string& sql)
    {
        objSetter(query, offsetof(DatabaseQueryObject, database), t.db);
        stringSetter(query, offsetof(DatabaseQueryObject, sqlQuery), Str(sql).Storage());
    }
    // Collects one column of every row as text. The count in the loop condition can trigger the
    // first run, so calling this on a query that has not run yet is enough to fill it. Rows and
    // columns are both numbered from 1.
    std::vector<std::string> Column(int32_t column = 1)
    {
        std::vector<std::string> values;
        for (int32_t v = 1; v <= databaseQueryGetCount(query); ++v) {
            Owned record(databaseQueryGetRow(query, v));
            values.push_back(record ? Take(getDatabaseRecordIndString(record, column)) : "<nil>");
        }
        return values;
    }

    // Declared before query, so it is destroyed after it: the query gives back its reference while
    // the database and its folder still exist.
    TestDatabase t;
    Owned query;
};

TEST_F(QueryTest, TheFirstGetCountRunsTheStatementOnceWithoutReloadingTheReceivers)
{
    Owned a(RuntimeNewObject(Classes().receiverA));
    // Registered before the first run, so a reload sent by GetCount would appear as "A" in the
    // log.
    databaseQueryAddLDNR(query, a);
    Use("SELECT s FROM t ORDER BY id");
    EXPECT_EQ(Fields(query)->hasRun, 0) << "setting the properties runs nothing";
    EXPECT_EQ(databaseQueryGetCount(query), 3);
    EXPECT_EQ(gLog, (std::vector<std::string>{"complete 3"}));
    // The table now has four rows, but the query goes on reporting its stored three until RunQuery
    // replaces them.
    t.Execute("INSERT INTO t (s) VALUES ('later')");
    EXPECT_EQ(databaseQueryGetCount(query), 3) << "a second GetCount reads the stored rows";
    EXPECT_EQ(Column(), (std::vector<std::string>{"a", "b", "O'Brien"}));
    EXPECT_EQ(databaseQueryGetRow(query, 4), nullptr);
    EXPECT_EQ(gLog.size(), 1u);
    databaseQueryRunQuery(query);
    EXPECT_EQ(databaseQueryGetCount(query), 4);
    // The log was not cleared, so it holds both runs: the one started by GetCount fires only the
    // event, the explicit one reloads the receiver first and then fires.
    EXPECT_EQ(gLog, (std::vector<std::string>{"complete 3", "A", "complete 4"}));
}

TEST_F(QueryTest, WithoutADatabaseOrStatementARunOnlyClearsNotifiesAndFires)
{
    EXPECT_EQ(databaseQueryGetCount(query), 0);
    // The query counts as run although nothing was sent, so the test asks for the next run
    // outright instead of leaving it to GetCount.
    EXPECT_EQ(Fields(query)->hasRun, 1);
    EXPECT_TRUE(gLog.empty()) << "GetCount runs nothing without both";
    Use("SELECT s FROM t");
    databaseQueryRunQuery(query);
    EXPECT_EQ(databaseQueryGetCount(query), 3);
    Owned a(RuntimeNewObject(Classes().receiverA));
    databaseQueryAddLDNR(query, a);
    gLog.clear();
    // Three rows are stored at this point. A run without a database must drop them: the count
    // falls to 0 and the event logs -1 because the result is null.
    objSetter(query, offsetof(DatabaseQueryObject, database), nullptr);
    databaseQueryRunQuery(query);
    EXPECT_EQ(databaseQueryGetCount(query), 0);
    EXPECT_EQ(databaseQueryGetRow(query, 1), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"A", "complete -1"}));
}

TEST_F(QueryTest, ReceiversAreToldLastRegisteredFirstOnEveryRun)
{
    Use("SELECT s FROM t");
    Owned a(RuntimeNewObject(Classes().receiverA));
    Owned b(RuntimeNewObject(Classes().receiverB));
    Owned stranger(RuntimeNewObject(Classes().lacksInterface));
    // Registrations are kept in order and duplicates count separately: a, b, a, stranger. Walked
    // from the end, the stranger is skipped and the log reads A, B, A.
    databaseQueryAddLDNR(query, a);
    databaseQueryAddLDNR(query, b);
    databaseQueryAddLDNR(query, a);
    databaseQueryAddLDNR(query, stranger);
    // The test's own reference plus two registrations make 3.
    EXPECT_EQ(a.get()->refCount, 3) << "one reference per registration";
    databaseQueryRunQuery(query);
    databaseQueryRunQuery(query);
    EXPECT_EQ(gLog, (std::vector<std::string>{"A", "B", "A", "complete 3", "A", "B", "A", "complete 3"}))
        << "a receiver whose class lacks the interface is skipped";
    // Takes away one registration, not both. The next run logs B then A, so a and b remain in that
    // order and the later entry of a is the one that went.
    databaseQueryRemoveLDNR(query, a);
    EXPECT_EQ(a.get()->refCount, 2);
    gLog.clear();
    databaseQueryRunQuery(query);
    EXPECT_EQ(gLog, (std::vector<std::string>{"B", "A", "complete 3"}));
    // Closing the query lets go of every receiver and of the Database.
    const int32_t dbCount = t.db.get()->refCount;
    // Move assignment swaps, so the old query passes to the temporary and is released at the end
    // of this statement, before the counts below are read.
    query = Owned();
    EXPECT_EQ(a.get()->refCount, 1);
    EXPECT_EQ(b.get()->refCount, 1);
    EXPECT_EQ(stranger.get()->refCount, 1);
    EXPECT_EQ(t.db.get()->refCount, dbCount - 1);
}

TEST_F(QueryTest, AFailedStatementLeavesNoResultAndStillNotifies)
{
    Owned a(RuntimeNewObject(Classes().receiverA));
    databaseQueryAddLDNR(query, a);
    Use("SELECT s FROM t");
    // A good run first, so the failing one has a stored result to discard. Without it, the count
    // of 0 below would prove little.
    databaseQueryRunQuery(query);
    Use("SELECT s FROM nowhere");
    gLog.clear();
    databaseQueryRunQuery(query);
    EXPECT_EQ(databaseQueryGetCount(query), 0);
    EXPECT_EQ(databaseQueryGetRow(query, 1), nullptr);
    EXPECT_EQ(t.ErrorMessage(), "no such table: nowhere");
    EXPECT_EQ(gLog, (std::vector<std::string>{"A", "complete -1"}));
}

TEST_F(QueryTest, SetStringAndPerformActionRunTheStatementWithTheParameter)
{
    Use("SELECT id FROM t WHERE s = '%1' OR s = %1 ORDER BY id");
    // Setting the parameter runs the statement at once. Both the quoted and the bare %1 become
    // 'b', so the condition is true for row 2 alone.
    databaseQuerySetParameter(query, Str("b").Storage());
    EXPECT_EQ(Column(), (std::vector<std::string>{"2"}));
    // An apostrophe reaches the statement doubled, so the text is matched as it stands.
    databaseQuerySetParameter(query, Str("O'Brien").Storage());
    EXPECT_EQ(Column(), (std::vector<std::string>{"3"}));
    // The new row gets id 4, one above the largest id in use, which the repeated run must pick up
    // with the parameter unchanged.
    t.Execute("INSERT INTO t (s) VALUES ('O''Brien')");
    gLog.clear();
    // PerformAction is the same entry as RunQuery, with the parameter kept.
    databaseQueryRunQuery(query);
    EXPECT_EQ(Column(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"complete 2"}));
}

// Hostile parameters are matched as text or refused; the database is unchanged.
TEST_F(QueryTest, HostileParametersAreCarriedAsValues)
{
    struct Case {
        const char* statement;
        // A std::string rather than a C string, because the last case holds a zero byte in the
        // middle.
        std::string parameter;
        int32_t count;  // -1: refused, nothing sent
    };
    // A bare %1 turns into a quoted literal, so "1 OR 1=1" is compared as text and matches no row.
    // In the two cases with comments only the occurrence outside the comment counts. The last
    // three are refused: two stand inside quoted names, one carries a zero byte.
    const Case cases[] = {
        {"SELECT id FROM t WHERE s = '%1'", "x' OR '1'='1", 0},
        {"SELECT id FROM t WHERE s = %1", "1 OR 1=1", 0},
        {"SELECT id FROM t WHERE s = %1", "'a'; DROP TABLE t; --", 0},
        {"SELECT id FROM t WHERE s = %1 -- %1\n", "a", 1},
        {"SELECT id FROM t WHERE s = %1 /* %1 */", "a", 1},
        {"SELECT id FROM t WHERE \"s%1\" = 'a'", "", -1},
        {"SELECT id FROM t WHERE [s%1] = 'a'", "", -1},
        {"SELECT id FROM t WHERE s = '%1'", std::string("a\0b", 3), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement + (" with " + c.parameter));
        Use(c.statement);
        databaseQuerySetParameter(query, Str(c.parameter).Storage());
        // Tests the result field itself, since GetCount answers 0 for a missing result and would
        // make a refusal look like an empty match.
        EXPECT_EQ(Fields(query)->result ? databaseQueryGetCount(query) : -1, c.count);
        if (c.count < 0) {
            EXPECT_EQ(t.ErrorCode(), kUnsendableTextError);
        }
    }
    EXPECT_EQ(t.Read("SELECT count(*) FROM t"), "3\n");
}

TEST(QueryParameter, EachOccurrenceIsReplacedByWhereItStands)
{
    struct Case {
        const char* statement;
        const char* parameter;
        const char* expected;  // nil: refused
    };
    // Inside a literal only the apostrophes are doubled; elsewhere quotes are added as well, so
    // it's becomes 'it''s' both ways. In 'a''%1' the doubled apostrophe does not end the literal,
    // so the marker still counts as inside it.
    const Case cases[] = {
        {"SELECT 1", "x", "SELECT 1"},
        {"SELECT '%1', '%1'", "it's", "SELECT 'it''s', 'it''s'"},
        {"SELECT %1", "it's", "SELECT 'it''s'"},
        {"SELECT 'a''%1'", "b", "SELECT 'a''b'"},
        {"SELECT %1%1", "", "SELECT ''''"},
        {"SELECT % 1, %2, 100%", "x", "SELECT % 1, %2, 100%"},
        {"SELECT 1 -- %1", "x", "SELECT 1 -- %1"},
        {"SELECT 1 /* %1 */, %1", "x", "SELECT 1 /* %1 */, 'x'"},
        {"SELECT \"%1\"", "x", nullptr},
        {"SELECT `%1`", "x", nullptr},
        {"SELECT [%1]", "x", nullptr},
        {"SELECT [a], \"b\", %1", "x", "SELECT [a], \"b\", 'x'"},
    };
    for (const Case& c : cases) {
        // A marker value: a refused substitution must leave the output string as it was.
        std::string out = "untouched";
        const bool made = SubstituteQueryParameter(c.statement, c.parameter, out);
        EXPECT_EQ(made, c.expected != nullptr) << c.statement;
        EXPECT_EQ(out, c.expected ? c.expected : "untouched") << c.statement;
    }
}

TEST(DataBinding, InterfaceMethodsAreFoundByNameOnlyThroughTheInterface)
{
    const QueryClasses& classes = Classes();
    Owned a(RuntimeNewObject(classes.receiverA));
    Owned stranger(RuntimeNewObject(classes.lacksInterface));
    ObjectDefinition* receiver = ListDataNotificationReceiverClass();
    // The lookup succeeds despite the different letter case. The cases after it each lack one
    // thing: the method, the interface on the class, the object, or a class for the interface.
    EXPECT_NE(interfaceMethodProc(a, receiver, string("listdatareload")), nullptr);
    EXPECT_EQ(interfaceMethodProc(a, receiver, string("listDataInsertedRow")), nullptr);
    EXPECT_EQ(interfaceMethodProc(stranger, receiver, string("listDataReload")), nullptr);
    EXPECT_EQ(interfaceMethodProc(nullptr, receiver, string("listDataReload")), nullptr);
    EXPECT_EQ(interfaceMethodProc(a, StringProviderClass(), string("listDataReload")), nullptr)
        << "an interface the application lacks";
}

} // namespace
