// The Runtime module's view of live objects, and the object trace probes.
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/classes/Resolver.h"
#include "core/RuntimeModule.h"
#include "platform/trace/ObjectProbes.h"

using namespace testsupport;

namespace {

// Creates objects of known classes and reads them back through the Runtime module's functions, its
// class definition and the object trace probes. Index 0 is the newest live object, so the expected
// names follow from the order of creation. The fixture makes Widget and Gadget before each test,
// and its ClassScope destroys them afterwards, so a test must unlock its objects first. One probe
// test collects events through an observer, and the other raises and lowers a probe's semaphore.
class RuntimeModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The values are name, base, field bytes and logging; these tests do not read the log, so
        // it is off.
        cls = MakeClass({"Widget", nullptr, 0, false});
        other = MakeClass({"Gadget", nullptr, 0, false});
    }
    std::string ClassAt(int32_t index)
    {
        stringStorage* name = RuntimeDebugObjectClass(index);
        // The text is copied before the unlock, which gives up the reference the call returned.
        std::string text = StringToCString(name);
        RuntimeUnlockString(name);
        return text;
    }

    ClassScope scope;
    RuntimeClass* cls = nullptr;
    RuntimeClass* other = nullptr;
};

TEST_F(RuntimeModule, IndexesFollowTheActiveListNewestFirst)
{
    RuntimeObject* a = RuntimeNewObject(cls);
    RuntimeObject* b = RuntimeNewObject(other);
    RuntimeObject* c = RuntimeNewObject(cls);
    // The count is one past the last valid index, so n serves below as the first index out of
    // range; it and -1 give zero or an empty name instead of failing.
    const int32_t n = RuntimeDebugObjectCount();
    EXPECT_EQ(n, CountAllocatedObjects());
    EXPECT_EQ(RuntimeDebugObjectID(n), 0);
    EXPECT_EQ(ClassAt(n), "");
    EXPECT_EQ(RuntimeDebugObjectRefs(n), 0);
    EXPECT_EQ(RuntimeDebugObjectID(-1), 0);

    // Forward, backward and by jumps: the same objects each way.
    const std::vector<std::string> newestFirst = {"Widget", "Gadget", "Widget"};
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(ClassAt(i), newestFirst[i]) << i;
    for (int32_t i = 2; i >= 0; --i) EXPECT_EQ(ClassAt(i), newestFirst[i]) << i;
    EXPECT_EQ(ClassAt(2), "Widget");
    EXPECT_EQ(ClassAt(0), "Widget");
    EXPECT_EQ(ClassAt(1), "Gadget");

    const int32_t idOfB = RuntimeDebugObjectID(1);
    EXPECT_NE(idOfB, 0);
    // The ID must not simply be the low 32 bits of the object's address.
    EXPECT_NE(static_cast<uint32_t>(idOfB), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b)));
    EXPECT_NE(RuntimeDebugObjectID(0), idOfB);
    EXPECT_EQ(RuntimeDebugObjectRefs(1), 1);
    RuntimeLockObject(b);
    EXPECT_EQ(RuntimeDebugObjectRefs(1), 2);
    RuntimeUnlockObject(b);

    // A new object moves every older one up by one, even the remembered one.
    RuntimeObject* d = RuntimeNewObject(other);
    // The new object takes index 0, so b moves from 1 to 2. Its ID is unchanged, as an ID belongs
    // to the object and not to its position.
    EXPECT_EQ(RuntimeDebugObjectID(2), idOfB);
    EXPECT_EQ(ClassAt(0), "Gadget");
    for (RuntimeObject* o : {a, b, c, d}) RuntimeUnlockObject(o);
}

TEST_F(RuntimeModule, RememberedObjectIsNotHandedOutAfterItDies)
{
    RuntimeObject* a = RuntimeNewObject(cls);
    RuntimeObject* b = RuntimeNewObject(other);
    EXPECT_EQ(ClassAt(0), "Gadget");  // remembers b
    // Drops the last reference while b is the remembered object. The next lookup of index 0 must
    // come from the live list and find a, not return the dead b.
    RuntimeUnlockObject(b);
    EXPECT_EQ(ClassAt(0), "Widget");
    EXPECT_EQ(RuntimeDebugObjectRefs(0), 1);
    RuntimeUnlockObject(a);
}

TEST_F(RuntimeModule, TheRuntimeClassDescribesItsMembersAndIsFoundByName)
{
    ObjectDefinition* defn = RuntimeDebugClass();
    // A second call gives the same definition, so it can be registered and compared by address.
    EXPECT_EQ(RuntimeDebugClass(), defn);
    addIntrinsicClass(defn);
    // Registered as "Runtime" but found in lower case: the lookup ignores case.
    EXPECT_EQ(getIntrinsicClass(string("runtime")), defn);
    EXPECT_EQ(defn->objectSize, kObjectHeaderSize);
    EXPECT_EQ(defn->super, nullptr);
    EXPECT_EQ(defn->consoleSafe, 1u);

    // The application's class of that name is what compiled code finds.
    RuntimeClass* appClass = MakeClass({"Runtime", nullptr, 0, false});
    EXPECT_EQ(RuntimeLookupClass(string("Runtime").Storage()), appClass);

    struct MethodText {
        const char* name;
        const char* params;
        const char* result;
        RuntimeCode function;
    };
    const MethodText methods[] = {
        {"ObjectID", "index As Integer", "Integer", reinterpret_cast<RuntimeCode>(&RuntimeDebugObjectID)},
        {"ObjectClass", "index As Integer", "String", reinterpret_cast<RuntimeCode>(&RuntimeDebugObjectClass)},
        {"ObjectRefs", "index As Integer", "Integer", reinterpret_cast<RuntimeCode>(&RuntimeDebugObjectRefs)},
    };
    // The methods form a linked list in the order of the expected table. The null check after the
    // loop shows that there is no fourth.
    const ObjectMethod* method = defn->methods;
    for (const MethodText& expected : methods) {
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->name, expected.name);
        EXPECT_EQ(method->BuildPrototypeParams(), expected.params);
        EXPECT_EQ(method->BuildPrototypeReturn(), expected.result);
        EXPECT_EQ(method->row.method.toc, expected.function);
        // The link name must lead to the same function as the row's own pointer, or code bound by
        // name would call something else.
        EXPECT_EQ(ResolveLinkName(string(method->row.method.linkName)), expected.function);
        method = method->next;
    }
    EXPECT_EQ(method, nullptr);

    // The two properties are read-only and read the live state.
    RuntimeObject* a = RuntimeNewObject(cls);
    // Counts the properties recognised, since a loop over an empty list would pass without
    // checking anything.
    int found = 0;
    for (const InstanceVariable* ivar = defn->GetPropertyListHead(); ivar; ivar = ivar->next) {
        EXPECT_EQ(ivar->setter, nullptr);
        EXPECT_EQ(ivar->propertyBits & kPropertyReadOnly, kPropertyReadOnly);
        // The getters take no object: both values belong to the module as a whole.
        auto get = reinterpret_cast<int32_t (*)()>(ivar->getter);
        if (ivar->name == "ObjectCount") {
            ++found;
            EXPECT_EQ(get(), CountAllocatedObjects());
        } else if (ivar->name == "MemoryUsed") {
            ++found;
            EXPECT_GT(get(), 0);
        }
    }
    EXPECT_EQ(found, 2);
    RuntimeUnlockObject(a);
}

TEST(RuntimeModuleMemory, ReportsPrivateMemory)
{
    // The figure varies from run to run, so the test sets only a floor of 65,536 bytes.
    int32_t used = RuntimeDebugMemoryUsed();
    EXPECT_GT(used, 64 * 1024);
}

// One probe call as the observer received it. The name is copied, while the object stays a bare
// address to compare and must not be dereferenced, because it is dead by the time the events are
// checked.
struct ProbeEvent {
    platform::trace::ObjectProbe probe;
    const void* object;
    std::string className;
    long size;
    long count;
};
// At file scope because the observer lambda captures nothing.
std::vector<ProbeEvent> gProbeEvents;

TEST(ObjectProbes, FireWithTheirArgumentsWhileObserved)
{
    ClassScope scope;
    RuntimeClass* cls = MakeClass({"Traced", nullptr, 16, false});
    gProbeEvents.clear();
    auto previous = platform::trace::SetObjectProbeObserver(
        [](platform::trace::ObjectProbe probe, const void* object, const char* name, long size, long count) {
            gProbeEvents.push_back({probe, object, name, size, count});
        });
    RuntimeObject* o = RuntimeNewObject(cls);
    RuntimeLockObject(o);
    RuntimeUnlockObject(o);
    RuntimeUnlockObject(o);
    // Put back before the checks, so that objects made later do not add events here.
    platform::trace::SetObjectProbeObserver(previous);

    using P = platform::trace::ObjectProbe;
    // The instance size is the object header plus the 16 field bytes given to MakeClass.
    const long size = static_cast<long>(sizeof(RuntimeObject)) + 16;
    // The count is the one after each step: created at 1, locked to 2, unlocked to 1 and then 0,
    // then destroyed. Lock and unlock report a size of 0; only creation and destruction carry the
    // real one.
    const std::vector<std::tuple<P, long, long>> expected = {
        {P::Create, size, 1}, {P::Lock, 0, 2}, {P::Unlock, 0, 1}, {P::Unlock, 0, 0}, {P::Destroy, size, 0}};
    // Must stop the test on a mismatch, as the loop indexes both vectors by the expected length.
    ASSERT_EQ(gProbeEvents.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gProbeEvents[i].probe, std::get<0>(expected[i])) << i;
        EXPECT_EQ(gProbeEvents[i].object, o) << i;
        EXPECT_EQ(gProbeEvents[i].className, "Traced") << i;
        EXPECT_EQ(gProbeEvents[i].size, std::get<1>(expected[i])) << i;
        EXPECT_EQ(gProbeEvents[i].count, std::get<2>(expected[i])) << i;
    }
}

TEST(ObjectProbes, EnabledOnlyWhileATracerHoldsTheSemaphore)
{
    EXPECT_FALSE(platform::trace::ObjectLockEnabled());
    // Each probe has its own semaphore, so raising the lock probe's count leaves the unlock probe
    // disabled.
    VARedodir_object__lock_semaphore = VARedodir_object__lock_semaphore + 1;  // as a tracer attaching does
    EXPECT_TRUE(platform::trace::ObjectLockEnabled());
    EXPECT_FALSE(platform::trace::ObjectUnlockEnabled());
    // Takes back exactly the one added, leaving the count as it was found.
    VARedodir_object__lock_semaphore = VARedodir_object__lock_semaphore - 1;
    EXPECT_FALSE(platform::trace::ObjectLockEnabled());
}

} // namespace
