/*
 * Exercises the Objective-C style runtime from C++ classes registered under string names, together
 * with its selectors, type encodings, invocations, actions, autorelease pools and reference
 * counts. The macros below attach C++ member functions to selectors, and the tests look those up
 * again, build an Invocation from the signature found, and compare the result with plain
 * arithmetic. Object lifetime is observed through a shared log: a Counter writes a line when it is
 * destroyed, so the order of lines shows the order of releases. Tests that read the log clear it
 * first, because counters from earlier tests write to it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/Watchdog.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/Registration.h"

namespace {

using namespace platform::objc;

// Passed and returned by value through an invocation, which needs an encoding that lists its
// fields in order: two doubles, hence the two d in the specialization below.
struct Size {
    double width;
    double height;
};

} // namespace

namespace platform::objc {
// The specialization has to stand in the template's own namespace, so the unnamed namespace is
// closed before it and reopened after. It must also come before the registration of grow, whose
// signature is derived from this value.
template <>
struct TypeEncoding<Size> {
    static constexpr std::string_view value = "{Size=dd}";
};
} // namespace platform::objc

namespace {

// One log for the whole test program, built on first use. It has no lock, so a test that lets
// another thread write to it must join that thread before reading.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// The methods differ in return and parameter types so that each registration yields a different
// encoding or calling case: integers of several widths, float beside double, a struct, an object,
// a C string and void.
class Counter : public Object {
    OX_OBJC_CLASS(Counter, Object)
public:
    explicit Counter(std::string name = "counter") : name_(std::move(name)) {}
    int add(int a, int b) { return a + b + bias_; }
    double scale(double value, float factor) const { return value * factor; }
    bool isPositive(long long value) { return value > 0; }
    // Keeps only the low byte, so 0x1234 gives 0x34. Both types are narrower than int, which makes
    // this the case for small arguments and small return values.
    unsigned char low(unsigned short value) { return static_cast<unsigned char>(value); }
    Size grow(Size size, double by) { return {size.width + by, size.height + by}; }
    Counter* other() { return this; }
    const char* name() const { return name_.c_str(); }
    void setBias(int bias) { bias_ = bias; }
    virtual const char* describe() { return "counter"; }
    // A null sender is legal here and is logged as "nil"; otherwise the line carries the
    // registered class name, not the C++ one.
    void ping(Object* sender) { Log().push_back(std::string("ping from ") + (sender ? sender->className() : "nil")); }
    void tick() { Log().push_back("tick"); }
    // Has the one-argument shape of an action but takes an int where the sender would go, so that
    // SendAction has something to refuse.
    int takesInt(int) { return 0; }
    // The caller receives the reference that new created and has to release it.
    static Counter* make() { return new Counter("made"); }
    static int twice(int value) { return value * 2; }

protected:
    // Protected, so code outside the class cannot delete a counter and has to go through release.
    // The logged line is how the tests see the moment of destruction.
    ~Counter() override { Log().push_back("dealloc " + name_); }

private:
    std::string name_;
    int bias_ = 0;
};

// Registers no methods of its own. What it responds to is found through its superclass, and only
// the virtual describe differs.
class LoudCounter final : public Counter {
    OX_OBJC_CLASS(LoudCounter, Counter)
public:
    const char* describe() override { return "loud"; }
};

// Each selector has as many colons as its method has parameters; a mismatch between the two is
// refused, as BadRegistrationsAreRefused shows. The registered names carry a Test prefix, so
// lookups by string must use "TestCounter" and not the C++ name.
OX_OBJC_DEFINE_CLASS(Counter, "TestCounter");
OX_OBJC_METHOD(Counter, "add:to:", &Counter::add);
OX_OBJC_METHOD(Counter, "scale:by:", &Counter::scale);
OX_OBJC_METHOD(Counter, "isPositive:", &Counter::isPositive);
OX_OBJC_METHOD(Counter, "low:", &Counter::low);
OX_OBJC_METHOD(Counter, "grow:by:", &Counter::grow);
OX_OBJC_METHOD(Counter, "other", &Counter::other);
OX_OBJC_METHOD(Counter, "name", &Counter::name);
OX_OBJC_METHOD(Counter, "setBias:", &Counter::setBias);
OX_OBJC_METHOD(Counter, "describe", &Counter::describe);
OX_OBJC_METHOD(Counter, "ping:", &Counter::ping);
OX_OBJC_METHOD(Counter, "tick", &Counter::tick);
OX_OBJC_METHOD(Counter, "takesInt:", &Counter::takesInt);
OX_OBJC_CLASS_METHOD(Counter, "make", &Counter::make);
OX_OBJC_CLASS_METHOD(Counter, "twice:", &Counter::twice);
OX_OBJC_DEFINE_CLASS(LoudCounter, "TestLoudCounter");

TEST(ObjcRuntime, ClassesAreFoundByNameWithTheirSuperclasses)
{
    Class* counter = ClassFromString("TestCounter");
    Class* loud = ClassFromString("TestLoudCounter");
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(counter, Counter::StaticClass());
    EXPECT_EQ(loud->Superclass(), counter);
    EXPECT_EQ(counter->Superclass(), ClassFromString("NSObject"));
    EXPECT_TRUE(loud->IsSubclassOf(ClassFromString("NSObject")));
    EXPECT_FALSE(counter->IsSubclassOf(loud));
    EXPECT_EQ(ClassFromString("NoSuchClass"), nullptr);
    // Registering a name again answers the class already there.
    EXPECT_EQ(RegisterClass("TestCounter", nullptr), counter);
}

TEST(ObjcRuntime, SignaturesAreDerivedFromTheDeclarations)
{
    struct Row {
        const char* selector;
        const char* types;
    };
    // An encoding gives the return type, then @ for the target and : for the selector, then the
    // declared parameters. So add, which returns int and takes two ints, becomes i, @:, ii. The
    // last row, retainCount, is not registered on Counter and has to be found through the
    // superclass.
    const Row rows[] = {
        {"add:to:", "i@:ii"},     {"scale:by:", "d@:df"},   {"isPositive:", "B@:q"}, {"low:", "C@:S"},
        {"grow:by:", "{Size=dd}@:{Size=dd}d"}, {"other", "@@:"}, {"name", "*@:"},   {"setBias:", "v@:i"},
        {"ping:", "v@:@"},        {"retainCount", "I@:"},
    };
    Class* counter = Counter::StaticClass();
    for (const Row& row : rows) {
        const Method* method = counter->FindInstanceMethod(SelectorFromString(row.selector));
        ASSERT_NE(method, nullptr) << row.selector;
        EXPECT_EQ(method->types, row.types) << row.selector;
    }
    // Class methods live in a separate table and their target is a class, so the encoding has #
    // where an instance method has @. Looking up the same selector among the instance methods must
    // find nothing.
    const Method* make = counter->FindClassMethod(SelectorFromString("make"));
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->types, "@#:");
    EXPECT_EQ(counter->FindInstanceMethod(SelectorFromString("make")), nullptr);
}

TEST(ObjcRuntime, SelectorsAreInterned)
{
    // The second name is put together at run time, so equal pointers can only come from interning
    // and not from the compiler merging two equal literals.
    EXPECT_EQ(SelectorFromString("add:to:"), SelectorFromString(std::string("add:") + "to:"));
    EXPECT_NE(SelectorFromString("add:to:"), SelectorFromString("add:"));
    EXPECT_STREQ(SelectorName(SelectorFromString("add:to:")), "add:to:");
    // The count is that of the colons and leaves out target and selector, unlike
    // MethodSignature::ArgumentCount, which includes both.
    EXPECT_EQ(SelectorArgumentCount(SelectorFromString("add:to:")), 2u);
    EXPECT_EQ(SelectorFromString(""), nullptr);
    EXPECT_STREQ(SelectorName(nullptr), "");
}

TEST(ObjcRuntime, MethodSignaturesParseOrRefuse)
{
    struct Row {
        const char* types;
        const char* canonical;  // nullptr: refused
        size_t arguments;
    };
    // Accepted strings come back in a canonical form: frame offsets and qualifiers such as r and n
    // are dropped, so "v24@0:8@16" becomes "v@:@" with three arguments. Refused are strings
    // lacking target or selector, void or bit-field arguments, unions, unterminated parts and very
    // deep pointer nesting. An opaque struct passes behind a pointer but not by value, where its
    // size would be needed.
    const Row rows[] = {
        {"v@:", "v@:", 2},
        {"v24@0:8@16", "v@:@", 3},
        {"r*@:rn^v", "*@:^v", 3},
        {"@\"NSString\"@:@?", "@\"NSString\"@:@?", 3},
        {"{CGRect={CGPoint=dd}{CGSize=dd}}@:", "{CGRect={CGPoint=dd}{CGSize=dd}}@:", 2},
        {"v@:[4i]", "v@:[4i]", 3},
        {"v@:^{Opaque}", "v@:^{Opaque}", 3},
        {"", nullptr, 0},
        {"v", nullptr, 0},
        {"v@", nullptr, 0},
        {"v@:v", nullptr, 0},
        {"v@:b4", nullptr, 0},
        {"v@:{Opaque}", nullptr, 0},
        {"v@:{S=ii", nullptr, 0},
        {"v@:@\"Unterminated", nullptr, 0},
        {"v@:(U=ii)", nullptr, 0},
        {"v@:^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^i", nullptr, 0},
    };
    for (const Row& row : rows) {
        auto signature = MethodSignature::FromTypes(row.types);
        if (!row.canonical) {
            EXPECT_EQ(signature, nullptr) << row.types;
            continue;
        }
        ASSERT_NE(signature, nullptr) << row.types;
        EXPECT_EQ(signature->Types(), row.canonical) << row.types;
        EXPECT_EQ(signature->ArgumentCount(), row.arguments) << row.types;
    }
    auto rect = MethodSignature::FromTypes("{CGRect={CGPoint=dd}{CGSize=dd}}@:");
    // Two nested structs of two doubles each: 4 times 8 bytes is 32.
    EXPECT_EQ(rect->ReturnSize(), 32u);
}

TEST(ObjcRuntime, InvocationsCallThroughLibffi)
{
    Ref<Counter> counter = MakeRef<Counter>();
    // A nonzero bias proves that the call reaches this very object: 40 + 1 gives 41, and only the
    // stored bias makes it 42.
    counter->setBias(1);

    Invocation add(SignatureForSelector(counter.get(), SelectorFromString("add:to:")));
    add.SetTarget(counter.get());
    add.SetSelector(SelectorFromString("add:to:"));
    int a = 40, b = 1, sum = 0;
    // Arguments are passed by address, and indexes 0 and 1 belong to target and selector, so the
    // first declared parameter is 2. With two parameters the last valid index is 3; both 4 and the
    // reserved 1 are refused.
    ASSERT_TRUE(add.SetArgument(2, &a));
    ASSERT_TRUE(add.SetArgument(3, &b));
    EXPECT_FALSE(add.SetArgument(4, &b));
    EXPECT_FALSE(add.SetArgument(1, &b));
    ASSERT_TRUE(add.Invoke());
    ASSERT_TRUE(add.GetReturnValue(&sum));
    EXPECT_EQ(sum, 42);

    Invocation scale(SignatureForSelector(counter.get(), SelectorFromString("scale:by:")));
    scale.SetTarget(counter.get());
    scale.SetSelector(SelectorFromString("scale:by:"));
    double value = 2.5, result = 0;
    // Has to be a float, as the signature says f: the invocation is given only an address, so the
    // variable's type must match the encoding.
    float factor = 4.0f;
    scale.SetArgument(2, &value);
    scale.SetArgument(3, &factor);
    ASSERT_TRUE(scale.Invoke());
    scale.GetReturnValue(&result);
    EXPECT_DOUBLE_EQ(result, 10.0);

    Invocation grow(SignatureForSelector(counter.get(), SelectorFromString("grow:by:")));
    grow.SetTarget(counter.get());
    grow.SetSelector(SelectorFromString("grow:by:"));
    // The struct travels by value in both directions. Adding 0.5 to each field turns 3 and 4 into
    // 3.5 and 4.5.
    Size size{3, 4}, grown{};
    double by = 0.5;
    grow.SetArgument(2, &size);
    grow.SetArgument(3, &by);
    ASSERT_TRUE(grow.Invoke());
    grow.GetReturnValue(&grown);
    EXPECT_DOUBLE_EQ(grown.width, 3.5);
    EXPECT_DOUBLE_EQ(grown.height, 4.5);

    Invocation positive(SignatureForSelector(counter.get(), SelectorFromString("isPositive:")));
    positive.SetTarget(counter.get());
    positive.SetSelector(SelectorFromString("isPositive:"));
    long long negative = -5;
    // Starts as true, the opposite of what is expected, so a return value that was never written
    // would fail the check.
    bool answer = true;
    positive.SetArgument(2, &negative);
    ASSERT_TRUE(positive.Invoke());
    positive.GetReturnValue(&answer);
    EXPECT_FALSE(answer);

    Invocation low(SignatureForSelector(counter.get(), SelectorFromString("low:")));
    low.SetTarget(counter.get());
    low.SetSelector(SelectorFromString("low:"));
    unsigned short wide = 0x1234;
    unsigned char narrow = 0;
    low.SetArgument(2, &wide);
    ASSERT_TRUE(low.Invoke());
    low.GetReturnValue(&narrow);
    EXPECT_EQ(narrow, 0x34);
}

TEST(ObjcRuntime, VirtualMethodsDispatchToTheOverride)
{
    // Adopt takes over the reference that new created, without adding one. The object is held as a
    // Counter, and the method was registered as &Counter::describe, so "loud" can only come from
    // virtual dispatch.
    Ref<Counter> loud = Ref<Counter>::Adopt(new LoudCounter);
    auto signature = SignatureForSelector(loud.get(), SelectorFromString("describe"));
    ASSERT_NE(signature, nullptr);
    Invocation describe(signature);
    describe.SetTarget(loud.get());
    describe.SetSelector(SelectorFromString("describe"));
    ASSERT_TRUE(describe.Invoke());
    const char* text = nullptr;
    describe.GetReturnValue(&text);
    EXPECT_STREQ(text, "loud");
    EXPECT_STREQ(loud->className(), "TestLoudCounter");
    EXPECT_TRUE(loud->isKindOfClass(Counter::StaticClass()));
    EXPECT_TRUE(loud->respondsToSelector(SelectorFromString("add:to:")));
    EXPECT_FALSE(loud->respondsToSelector(SelectorFromString("fly")));
}

TEST(ObjcRuntime, ClassMethodsTakeTheClassAsTarget)
{
    Class* counter = ClassFromString("TestCounter");
    // Class methods need the class variants of both steps, SignatureForClassSelector and
    // SetClassTarget, since no instance is involved. Argument numbering stays the same, with the
    // first parameter at 2.
    Invocation twice(SignatureForClassSelector(counter, SelectorFromString("twice:")));
    twice.SetClassTarget(counter);
    twice.SetSelector(SelectorFromString("twice:"));
    int in = 21, out = 0;
    twice.SetArgument(2, &in);
    ASSERT_TRUE(twice.Invoke());
    twice.GetReturnValue(&out);
    EXPECT_EQ(out, 42);

    Invocation make(SignatureForClassSelector(counter, SelectorFromString("make")));
    make.SetClassTarget(counter);
    make.SetSelector(SelectorFromString("make"));
    ASSERT_TRUE(make.Invoke());
    Object* made = nullptr;
    make.GetReturnValue(&made);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(static_cast<Counter*>(made)->name(), "made");
    Log().clear();
    // The invocation is still in scope here, so the immediate dealloc line also shows that it kept
    // no reference of its own to the object it returned.
    made->release();
    EXPECT_EQ(Log(), std::vector<std::string>{"dealloc made"});
}

TEST(ObjcRuntime, InvocationRefusesUnknownOrMismatchedMethods)
{
    Ref<Counter> counter = MakeRef<Counter>();
    // Written by hand, because SignatureForSelector would have no method to take it from. It fits
    // the two colons of the selector, which leaves the unknown method as the reason for the
    // refusal.
    Invocation call(MethodSignature::FromTypes("i@:ii"));
    call.SetTarget(counter.get());
    call.SetSelector(SelectorFromString("noSuchMethod:with:"));
    EXPECT_FALSE(call.Invoke());
    // add:to: exists but takes ints; a signature of doubles must not reach it.
    Invocation wrong(MethodSignature::FromTypes("d@:dd"));
    wrong.SetTarget(counter.get());
    wrong.SetSelector(SelectorFromString("add:to:"));
    EXPECT_FALSE(wrong.Invoke());
    Invocation noTarget(MethodSignature::FromTypes("i@:ii"));
    noTarget.SetSelector(SelectorFromString("add:to:"));
    EXPECT_FALSE(noTarget.Invoke());
    EXPECT_EQ(SignatureForSelector(nullptr, SelectorFromString("add:to:")), nullptr);
}

TEST(ObjcRuntime, ActionsTakeNoArgumentOrTheSender)
{
    Ref<Counter> counter = MakeRef<Counter>("target");
    // A subclass as sender makes the log show that ping received the sender itself: the line names
    // TestLoudCounter, while the target is a TestCounter.
    Ref<Counter> sender = Ref<Counter>::Adopt(new LoudCounter);
    Log().clear();
    EXPECT_TRUE(SendAction(counter.get(), SelectorFromString("ping:"), sender.get()));
    EXPECT_TRUE(SendAction(counter.get(), SelectorFromString("tick"), sender.get()));
    EXPECT_TRUE(SendAction(counter.get(), SelectorFromString("ping:"), nullptr));
    EXPECT_FALSE(SendAction(counter.get(), SelectorFromString("takesInt:"), sender.get()));
    EXPECT_FALSE(SendAction(counter.get(), SelectorFromString("unknown:"), sender.get()));
    EXPECT_FALSE(SendAction(nullptr, SelectorFromString("tick"), sender.get()));
    // Three lines for six sends: the refused ones ran nothing. A null sender still counts as a
    // valid send, whereas a null target does not.
    EXPECT_EQ(Log(), (std::vector<std::string>{"ping from TestLoudCounter", "tick", "ping from nil"}));
}

TEST(ObjcRuntime, BadRegistrationsAreRefused)
{
    Class* cls = RegisterClass("TestScratch", Object::StaticClass());
    // The unary plus turns the captureless lambda into a plain function pointer, which the cast
    // needs. The function is only registered here and never called.
    auto imp = reinterpret_cast<IMP>(+[](Object*, SEL) {});
    EXPECT_FALSE(cls->AddInstanceMethod(SelectorFromString("one:"), "v@:", imp));  // colon without argument
    EXPECT_FALSE(cls->AddInstanceMethod(SelectorFromString("two"), "v@:b3", imp));
    EXPECT_FALSE(cls->AddInstanceMethod(nullptr, "v@:", imp));
    EXPECT_FALSE(cls->AddInstanceMethod(SelectorFromString("three"), "v@:", nullptr));
    // The offsets are accepted and stripped, so the stored types are "v@:".
    EXPECT_TRUE(cls->AddInstanceMethod(SelectorFromString("four"), "v16@0:8", imp));
    EXPECT_EQ(cls->FindInstanceMethod(SelectorFromString("four"))->types, "v@:");
    // Only "four" was accepted; the refused attempts left no entry behind.
    EXPECT_EQ(cls->InstanceMethods().size(), 1u);
}

TEST(AutoreleasePool, ReleasesWhatWasAutoreleasedInsideIt)
{
    Log().clear();
    {
        AutoreleaseScope outer;
        (new Counter("a"))->autorelease();
        {
            AutoreleaseScope inner;
            (new Counter("b"))->autorelease();
            (new Counter("c"))->autorelease();
        }
        // The inner scope releases in reverse order of autoreleasing, c before b, and leaves a
        // alone because it belongs to the outer scope.
        EXPECT_EQ(Log(), (std::vector<std::string>{"dealloc c", "dealloc b"}));
        Log().clear();
    }
    EXPECT_EQ(Log(), std::vector<std::string>{"dealloc a"});
}

TEST(AutoreleasePool, ObjectPoolsNestAndAnOuterPoolEndsTheInnerOnes)
{
    Log().clear();
    // Taken as a baseline instead of assuming zero, so the test does not depend on what is already
    // pending on this thread.
    size_t before = AutoreleasePool::PendingCount();
    AutoreleasePool* outer = new AutoreleasePool;
    (new Counter("a"))->autorelease();
    AutoreleasePool* inner = new AutoreleasePool;
    (new Counter("b"))->autorelease();
    Counter* kept = new Counter("kept");
    // The count goes to 2 and the pool owes one release. After the drain it is back to 1, which is
    // why no "dealloc kept" line appears and the test has to release the object itself.
    kept->retain()->autorelease();
    outer->drain();  // ends inner as well
    EXPECT_EQ(Log(), (std::vector<std::string>{"dealloc b", "dealloc a"}));
    EXPECT_EQ(AutoreleasePool::PendingCount(), before);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    (void)inner;  // already ended with the outer pool, and freed with it
}

TEST(AutoreleasePool, ScopesAndPoolObjectsEndEachOtherInAnyOrder)
{
    Log().clear();
    const size_t before = AutoreleasePool::PendingCount();
    {
        // A pool object left open inside a scope ends with the scope.
        AutoreleaseScope scope;
        (new Counter("scoped"))->autorelease();
        // The pointer is dropped on purpose: the enclosing scope ends this pool and frees it.
        new AutoreleasePool;
        (new Counter("in open pool"))->autorelease();
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"dealloc in open pool", "dealloc scoped"}));
    EXPECT_EQ(AutoreleasePool::PendingCount(), before);
    Log().clear();
    // A pool object ended inside a scope made after it ends the scope too;
    // the scope's own end then finds nothing left to do, also when new
    // scopes and objects came meanwhile.
    AutoreleasePool* outer = new AutoreleasePool;
    {
        AutoreleaseScope scope;
        (new Counter("a"))->autorelease();
        outer->drain();
        EXPECT_EQ(Log(), std::vector<std::string>{"dealloc a"});
        // Destroyed before the first scope, as locals go in reverse order, and it releases b. The
        // first scope then ends after its pool is long gone and must not touch anything newer.
        AutoreleaseScope later;
        (new Counter("b"))->autorelease();
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"dealloc a", "dealloc b"}));
    EXPECT_EQ(AutoreleasePool::PendingCount(), before);
    Log().clear();
    // Empty scopes, many and nested, leave nothing behind; one with an
    // object inside still releases it.
    {
        AutoreleaseScope a;
        for (int i = 0; i < 100; ++i) {
            AutoreleaseScope empty;
            AutoreleaseScope inner;
        }
        {
            AutoreleaseScope inner;
            (new Counter("c"))->autorelease();
        }
        EXPECT_EQ(Log(), std::vector<std::string>{"dealloc c"});
    }
    EXPECT_EQ(AutoreleasePool::PendingCount(), before);
}

// Its destructor autoreleases another object, so the pool grows while it is being emptied.
class Autoreleaser final : public Object {
public:
    ~Autoreleaser() override
    {
        Log().push_back("dealloc autoreleaser");
        (new Counter("late"))->autorelease();
    }
};

TEST(AutoreleasePool, ObjectsAutoreleasedWhileDrainingGoInTheSamePass)
{
    Log().clear();
    {
        AutoreleaseScope scope;
        (new Autoreleaser)->autorelease();
    }
    // "late" was added during the drain and is still released before the scope's end returns, not
    // left for an outer pool.
    EXPECT_EQ(Log(), (std::vector<std::string>{"dealloc autoreleaser", "dealloc late"}));
}

TEST(AutoreleasePool, AThreadsPoolsAreItsOwnAndEndWithIt)
{
    Log().clear();
    AutoreleaseScope scope;
    (new Counter("main"))->autorelease();
    const size_t mainPending = AutoreleasePool::PendingCount();
    std::thread worker([] {
        // The main thread has an object pending at this point, so zero shows that the count
        // belongs to the thread.
        EXPECT_EQ(AutoreleasePool::PendingCount(), 0u);
        {
            AutoreleaseScope inner;
            (new Counter("scoped"))->autorelease();
        }
        // Without a pool: released when the thread ends, also what their
        // releases autorelease then.
        (new Counter("unpooled"))->autorelease();
        (new Autoreleaser)->autorelease();
        EXPECT_EQ(AutoreleasePool::PendingCount(), 2u);
    });
    worker.join();
    // At the thread's end the newest object goes first: the autoreleaser, then the "late" it adds
    // on the way, then "unpooled". "main" is missing because the main thread's scope is still
    // open.
    EXPECT_EQ(Log(), (std::vector<std::string>{"dealloc scoped", "dealloc autoreleaser", "dealloc late",
                                               "dealloc unpooled"}));
    EXPECT_EQ(AutoreleasePool::PendingCount(), mainPending);
}

TEST(Ref, HoldsOneReference)
{
    Counter* raw = new Counter("held");
    {
        // Retain adds a reference to the one that raw already stands for, giving 2, and the copy
        // below makes it 3. The move only hands a reference over, so the count stays at 3 and the
        // source becomes empty.
        Ref<Counter> a = Ref<Counter>::Retain(raw);
        EXPECT_EQ(raw->retainCount(), 2u);
        Ref<Counter> b = a;
        EXPECT_EQ(raw->retainCount(), 3u);
        Ref<Counter> c = std::move(b);
        EXPECT_EQ(raw->retainCount(), 3u);
        EXPECT_FALSE(b);
    }
    // The two handles still holding the object each gave up one reference, 3 down to 1. What is
    // left is the reference from new, released by hand below.
    EXPECT_EQ(raw->retainCount(), 1u);
    Log().clear();
    raw->release();
    EXPECT_EQ(Log(), std::vector<std::string>{"dealloc held"});
}

} // namespace
