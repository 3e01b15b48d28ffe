// Modules, global methods, extensions, data sources and background tasks of
// the tools and legacy plug-ins, reached the way compiled code reaches them:
// through the entry table and the resolver.
#include <gtest/gtest.h>

#include <string>

#include <ombrix/plugin.h>

#include "PluginTestSupport.h"
#include "app/BackgroundTask.h"
#include "plugins/PluginEntrypoints.h"
#include "plugins/PluginRegistrations.h"
#include <ombrix/database.h>

namespace {

using plugin_test::Entry;
using plugin_test::LoadApplication;

using IntOfInt = int32_t (*)(int32_t);
using IntOfObject = int32_t (*)(RuntimeObject*);

TEST(PluginEntryPoints, MembersByEntryName)
{
    LoadApplication();
    // A method's entry name is the class name, a dot and the whole declaration; a property's
    // getter ends in ".Get". A global method has its declaration alone. The casts must repeat the
    // plug-in's C signature, as nothing checks them.
    auto twice = reinterpret_cast<IntOfInt>(Entry("OXTestMath.Function Twice(x As Integer) As Integer"));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
    // Any letter case; the bare name is no entry.
    EXPECT_EQ(Entry("oxtestmath.function twice(x as integer) as integer"), reinterpret_cast<void*>(twice));
    // Misses are looked up with FindPluginEntrypoint, which answers null. Entry goes through the
    // runtime lookup, which raises an exception for a missing function.
    EXPECT_EQ(FindPluginEntrypoint(string("OXTestMath.Twice")), nullptr);
    auto pi = reinterpret_cast<double (*)()>(Entry("OXTestMath.Pi.Get"));
    ASSERT_NE(pi, nullptr);
    EXPECT_DOUBLE_EQ(pi(), 3.25);

    auto triple = reinterpret_cast<IntOfInt>(Entry("Function OXTriple(x As Integer) As Integer"));
    ASSERT_NE(triple, nullptr);
    EXPECT_EQ(triple(5), 15);

    RuntimeObject* shape = PluginNewInstance("OXTestShape");
    ASSERT_NE(shape, nullptr);
    // An instance method takes the object first and its declared parameters after it. A property
    // getter takes the object and an accessor parameter, passed as 0 below.
    auto grow = reinterpret_cast<int32_t (*)(RuntimeObject*, int32_t)>(
        Entry("OXTestShape.Function Grow(by As Integer) As Integer"));
    ASSERT_NE(grow, nullptr);
    EXPECT_EQ(grow(shape, 5), 15);
    auto diagonal = reinterpret_cast<IntOfObject>(Entry("OXTestShape.Function Diagonal() As Integer"));
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(diagonal(shape), 42);
    auto area = reinterpret_cast<double (*)(RuntimeObject*, intptr_t)>(Entry("OXTestShape.Area.Get"));
    ASSERT_NE(area, nullptr);
    EXPECT_DOUBLE_EQ(area(shape, 0), 0.0);  // scale is 0
    OMBRUnlockObject(shape);

    // The constructor and destructor entries, and the second method list (version 9).
    EXPECT_NE(Entry("OXTestShape.__init"), nullptr);
    EXPECT_NE(Entry("OXTestShape.__exit"), nullptr);
    auto counts = reinterpret_cast<int32_t (*)()>(Entry("OXTestShape.Function Counts() As Integer"));
    ASSERT_NE(counts, nullptr);
    // The result packs two counters, so 3001 would mean 3 and 1. The shape released above makes
    // the remainder at least 1. Bounds are used instead of exact numbers because the counters
    // belong to the process and other tests create instances too.
    EXPECT_GE(counts() % 1000, 1);  // destroyed instances counted
    EXPECT_GE(counts() / 1000, counts() % 1000);
    // Library accessors have no entry; an event handler has one.
    EXPECT_EQ(FindPluginEntrypoint(string("OXTestShape.Width.Get")), nullptr);
    EXPECT_NE(Entry("OXTestSquare.Events.Resized"), nullptr);
    // Methods without an implementation get no entry.
    EXPECT_EQ(FindPluginEntrypoint(string("OXTestShape.Sub Declared()")), nullptr);
    EXPECT_EQ(Entry("_"), nullptr);
}

TEST(PluginEntryPoints, PropertyAndHandlerEntriesAreLinkNames)
{
    LoadApplication();
    Entry("_");  // fills the table
    // The resolver knows property getters and event handlers by link name, in any letter case. A
    // method is reached through the entry table alone, so the last lookup gives null.
    EXPECT_EQ(Resolver("OXTestShape.Area.Get"), Entry("OXTestShape.Area.Get"));
    EXPECT_EQ(Resolver("oxtestsquare.events.resized"), Entry("OXTestSquare.Events.Resized"));
    EXPECT_EQ(Resolver("OXTestMath.Function Twice(x As Integer) As Integer"), nullptr);
}

TEST(PluginEntryPoints, AddedEntriesAndTables)
{
    LoadApplication();
    // Any function would do, since the entry is compared by address and not called. It is found
    // again under a name in another letter case.
    RuntimeAddPluginEntrypoint(string("OXAdded.Entry").Storage(), reinterpret_cast<OMBRproc>(&PluginNewInstance));
    EXPECT_EQ(Entry("oxadded.entry"), reinterpret_cast<void*>(&PluginNewInstance));
    // A table of no entries is null. Otherwise the slots start out null and the caller releases
    // the table with free.
    EXPECT_EQ(RuntimeAllocatePluginEntrypointsTable(0), nullptr);
    OMBRproc* table = RuntimeAllocatePluginEntrypointsTable(4);
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i], nullptr);
    free(table);
}

TEST(PluginRegistrations, VersionOneMethodsComeFromTheExportTable)
{
    LoadApplication();
    auto third = reinterpret_cast<IntOfInt>(Entry("Function OXLegacyThird(x As Integer) As Integer"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third(4), 304);  // the second word of the third export row
    // These two methods name rows outside the export table. They get no entry, and loading goes on
    // with a message, which LoadApplication captured and the last check looks for.
    EXPECT_EQ(FindPluginEntrypoint(string("Function OXLegacyBeyond() As Integer")), nullptr);
    EXPECT_EQ(FindPluginEntrypoint(string("Function OXLegacyNegative() As Integer")), nullptr);
    EXPECT_EQ(PluginGetClassRef("OXLegacyClass"), nullptr);
    EXPECT_NE(LoadApplication().messages.find("names no row of the export table"), std::string::npos);
}

TEST(PluginRegistrations, SystemClassExtensionIsRenamed)
{
    LoadApplication();
    bool found = false;
    // Extensions form a linked list in which the record carries the changed name; the comparison
    // is case-sensitive.
    for (LoadedClassExtension* extension = gLoadedClassExtensions; extension; extension = extension->next)
        if (std::string(extension->record->name) == "_SystemClass") found = true;
    EXPECT_TRUE(found);
}

TEST(PluginRegistrations, NewestDataSourceOfANameConnects)
{
    LoadApplication();
    auto last = reinterpret_cast<int32_t (*)()>(Entry("OXTestMath.Function LastConnect() As Integer"));
    ASSERT_NE(last, nullptr);
    // The null result alone does not show whether a data source was asked, so the plug-in's own
    // note of its last connect is read as well.
    EXPECT_EQ(pluginConnectDatabase(string("OXTESTSOURCE").Storage(), "abc", 7), nullptr);
    EXPECT_EQ(last(), 307);  // the data source registered last, its name in another letter case
    // An unknown name reaches no data source, so the note keeps its earlier value.
    EXPECT_EQ(pluginConnectDatabase(string("NoSource").Storage(), "abc", 7), nullptr);
    EXPECT_EQ(last(), 307);
}

int gTicks = 0;
// Adds the value given at registration, so the total shows both that the task ran and which value
// it was passed.
void CountTick(intptr_t data)
{
    gTicks += int(data);
}

TEST(PluginRegistrations, BackgroundTasksRunUntilUnregistered)
{
    LoadApplication();
    // Period 0 and the value 2. The task after it has no function; it is still registered and gets
    // the next number.
    const int32_t first = PluginRegisterBackgroundTask(&CountTick, 0, 2);
    const int32_t second = PluginRegisterBackgroundTask(nullptr, 0, 0);
    EXPECT_EQ(second, first + 1);
    const uint32_t tasks = BackgroundTaskList().size();
    gTicks = 0;
    for (uint32_t i = 0; i < tasks; ++i) {
        BackgroundTask* task = BackgroundTaskList()[i];
        // Clearing the time of the last run makes the tasks due again, so the yield below does not
        // depend on the clock.
        task->mLastRun = 0;
    }
    OMBRYieldToOX();
    // One yield runs the task once: 2 is added a single time, and the task without a function does
    // no harm.
    EXPECT_EQ(gTicks, 2);
    PluginUnregisterBackgroundTask(first);
    // Unregistering a number twice has no further effect, so the list is shorter by two, not
    // three. A number that was not given out is ignored as well.
    PluginUnregisterBackgroundTask(first);
    PluginUnregisterBackgroundTask(second);
    EXPECT_EQ(BackgroundTaskList().size(), tasks - 2);
    PluginUnregisterBackgroundTask(9999);

    // The tools plug-in's own task, registered while it loaded, is the first of all.
    auto state = reinterpret_cast<int32_t (*)()>(Entry("OXTestMath.Function TaskState() As Integer"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state() / 1000, 1);
}

} // namespace

#include <ombrix/exceptions.h>

#include "common/ExceptionClassMaker.h"

namespace {

// The exception classes of this binary, made once as a compiled application would.
RuntimeClass* FunctionNotFound()
{
    // Made once per process, the base class before the class derived from it. Both are handed to
    // the runtime, which needs them to raise the exception.
    static RuntimeClass* const cls = [] {
        RuntimeClass* base = test_support::MakeExceptionClass("RuntimeException", nullptr);
        SetExceptionClass(base);
        RuntimeClass* notFound = test_support::MakeExceptionClass("FunctionNotFoundException", base);
        SetFunctionNotFoundClass(notFound);
        return notFound;
    }();
    return cls;
}

TEST(PluginEntryPoints, UnknownEntryRaisesFunctionNotFound)
{
    LoadApplication();
    // Has to run before the lookup, because it tells the runtime which class to raise. If nothing
    // is raised, the pointer below stays null and the comparison fails.
    RuntimeClass* expected = FunctionNotFound();
    RuntimeClass* raised = nullptr;
    OMBRIX_TRY { Entry("OXTestShape.Function Missing() As Integer"); }
    OMBRIX_CATCH(exception) { raised = exception.get()->classPtr; }
    EXPECT_EQ(raised, expected);
}

} // namespace
