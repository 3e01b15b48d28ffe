// The library accessors a plug-in control's rows name: the invalidate
// setters (a shared field setter, then the pane redrawn) and the pane
// property accessors. A plug-in that links them by name loads, and the
// resolver finds each under its name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <ombrix/buttons.h>
#include <ombrix/controls.h>
#include <ombrix/plugin.h>

#include "PluginTestSupport.h"
#include "plugins/PluginControls.h"
#include "windows/controls/RuntimeControl.h"
#include "tests/windows/panes/CountingPane.h"

namespace {

// Turns a function pointer of any signature into the void* that the resolver returns. The table
// below, the addresses a plug-in was linked with and the resolver's answers can then be compared
// as plain addresses.
template <class F>
void* Code(F* function)
{
    return reinterpret_cast<void*>(function);
}

// The order of the rows matters: the plug-in returns its addresses as a bare array, and the first
// test pairs them with these rows by index. A new accessor has to go in at the same place on both
// sides.
const std::vector<std::pair<const char*, void*>>& Accessors()
{
    // Built once, on the first call, so the reference returned stays valid for the rest of the
    // process.
    static const std::vector<std::pair<const char*, void*>> rows = {
        {"paneStringGetter", Code(&paneStringGetter)},
        {"paneStringSetter", Code(&paneStringSetter)},
        {"paneBoolGetter", Code(&paneBoolGetter)},
        {"paneBoolSetter", Code(&paneBoolSetter)},
        {"paneIntGetter", Code(&paneIntGetter)},
        {"paneIntSetter", Code(&paneIntSetter)},
        {"paneShortGetter", Code(&paneShortGetter)},
        {"paneShortSetter", Code(&paneShortSetter)},
        {"paneObjGetter", Code(&paneObjGetter)},
        {"paneObjSetter", Code(&paneObjSetter)},
        {"intInvalidateSetter", Code(&intInvalidateSetter)},
        {"boolInvalidateSetter", Code(&boolInvalidateSetter)},
        {"stringInvalidateSetter", Code(&stringInvalidateSetter)},
        {"objInvalidateSetter", Code(&objInvalidateSetter)},
    };
    return rows;
}

TEST(ControlAccessorNames, APluginLinkingThemByNameLoads)
{
    // RTLD_NOW binds every undefined function while loading, so an accessor the library does not
    // export makes dlopen fail here, with its name in dlerror, and not at some later call.
    void* library = dlopen(plugin_test::BuiltPlugin("PaneAccessorsPlugin").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto linked = reinterpret_cast<void* const* (*)(int*)>(dlsym(library, "PlugLinkedAccessors"));
    ASSERT_NE(linked, nullptr);
    int count = 0;
    void* const* addresses = linked(&count);
    // Stops the test on a different count, since the loop below would otherwise index past the end
    // of the table.
    ASSERT_EQ(size_t(count), Accessors().size());
    for (int i = 0; i < count; ++i) EXPECT_EQ(addresses[i], Accessors()[size_t(i)].second) << Accessors()[size_t(i)].first;
    dlclose(library);
}

TEST(ControlAccessorNames, TheResolverFindsEachUnderItsName)
{
    for (const auto& [name, function] : Accessors()) EXPECT_EQ(Resolver(name), function) << name;
    // The radio button action's pair is also known under the oxa prefix.
    EXPECT_EQ(Resolver("oxaAddActionNotificationReceiver"), Code(&rbaAddActionNotificationReceiver));
    EXPECT_EQ(Resolver("oxaRemoveActionNotificationReceiver"), Code(&rbaRemoveActionNotificationReceiver));
}

TEST(ControlAccessorNames, FlaggedPropertiesOfPluginControlsTakeTheInvalidateSetters)
{
    // The integer and boolean setters share one signature and fit in a table. The string and
    // object setters take other value types, so they are checked one by one below.
    const struct {
        void (*plain)(RuntimeObject*, intptr_t, int32_t);
        void* invalidating;
    } numbers[] = {{&intSetter, Code(&intInvalidateSetter)}, {&boolSetter, Code(&boolInvalidateSetter)}};
    for (const auto& row : numbers)
        EXPECT_EQ(reinterpret_cast<void*>(InvalidatingSetter(reinterpret_cast<RuntimeCode>(row.plain))), row.invalidating);
    EXPECT_EQ(reinterpret_cast<void*>(InvalidatingSetter(reinterpret_cast<RuntimeCode>(&stringSetter))),
              Code(&stringInvalidateSetter));
    EXPECT_EQ(reinterpret_cast<void*>(InvalidatingSetter(reinterpret_cast<RuntimeCode>(&objSetter))),
              Code(&objInvalidateSetter));
}

using pane_test::CountingPane;

// A stand-alone control object with four fields behind it. control has to stay first: the setters
// get the address of its header as the object, and the offsets passed to them are counted from the
// start of Holder.
struct Holder {
    RuntimeControl control;
    int32_t number;
    int32_t flag;
    stringStorage* text;
    RuntimeObject* object;
};

TEST(ControlAccessorNames, InvalidateSettersStoreThenRedrawThePaneWhenThereIsOne)
{
    Holder holder;
    Holder value;
    // Zeroing leaves mImp null, so the first setter call runs without a pane, and leaves text and
    // object null, so the setters find no old value to release.
    std::memset(static_cast<void*>(&holder), 0, sizeof holder);
    std::memset(static_cast<void*>(&value), 0, sizeof value);
    holder.control.header.refCount = 1;
    // This one reference belongs to the test. Storing value in the field raises the count to 2 and
    // clearing the field brings it back to 1, so it never drops to 0 for an object that lives on
    // the stack.
    value.control.header.refCount = 1;
    RuntimeObject* o = &holder.control.header;
    stringStorage* text = StringFromCString("label");

    // Without a pane: only stored.
    intInvalidateSetter(o, offsetof(Holder, number), 42);
    EXPECT_EQ(holder.number, 42);

    CountingPane pane;
    holder.control.mImp = &pane;
    intInvalidateSetter(o, offsetof(Holder, number), 7);
    boolInvalidateSetter(o, offsetof(Holder, flag), 1);
    stringInvalidateSetter(o, offsetof(Holder, text), text);
    objInvalidateSetter(o, offsetof(Holder, object), &value.control.header);
    EXPECT_EQ(holder.number, 7);
    EXPECT_NE(holder.flag, 0);
    EXPECT_EQ(holder.text, text);
    EXPECT_EQ(holder.object, &value.control.header);
    EXPECT_EQ(value.control.header.refCount, 2) << "the field holds a reference";
    // Four setters ran since the pane was attached. The earlier store of 42 had no pane to redraw,
    // and the two clearing calls below come after this check.
    EXPECT_EQ(pane.invalidations, 4);
    EXPECT_TRUE(pane.erased);

    // Storing null releases what the field held, so the test is left with its own references only.
    objInvalidateSetter(o, offsetof(Holder, object), nullptr);
    stringInvalidateSetter(o, offsetof(Holder, text), nullptr);
    EXPECT_EQ(value.control.header.refCount, 1);
    // pane was declared after holder and is destroyed before it, so the pointer is cleared while
    // both still exist.
    holder.control.mImp = nullptr;
    RuntimeUnlockString(text);
}

} // namespace
