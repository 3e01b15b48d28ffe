// Weak references and delegates.
#include <gtest/gtest.h>

#include <cstring>

#include "ObjectTestSupport.h"

using namespace testsupport;

// Builds weak references and delegates directly, then checks the chains, reference counts and
// names kept for them. The extern "C" functions here serve as delegate functions or invokers, and
// this one weights its arguments so that a swapped or lost one changes the sum. The weak reference
// tests register references, remove some and then drop the target; the delegate tests create,
// compare, cast and name; the last test calls through the generic invokers. Every object is
// unlocked within its test, before ClassScope takes the classes away.
extern "C" int32_t DelegateTestAdd(int32_t a, int32_t b, int32_t c) { return a + b * 10 + c * 100; }
// Mixes a floating-point and an integer argument, which common calling conventions pass in
// different registers, so an invoker has to preserve both kinds.
extern "C" double DelegateTestScale(double x, int32_t n) { return x * n; }
// Empty because the delegate tests need only its address.
extern "C" void DelegateTestInvoker() {}
// Takes 64-bit values, so an invoker that cut an argument or the result to 32 bits would be
// noticed.
extern "C" int64_t DelegateTestFour(int64_t a, int64_t b, int64_t c, int64_t d) { return a - b - c - d; }

namespace {

class WeakRefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallExceptionClasses();
        // The two pointers of field space hold target and mNextWeakRef. With less, registering a
        // reference would write past the end of the object.
        weakClass = MakeClass({"WeakRef", nullptr, 2 * int32_t(sizeof(void*)), false});
        // Logging stays on for this class, as the destruction test reads the order of its
        // destructor and finalizer from the log.
        target = MakeClass({"T"});
    }
    // The caller owns the one reference and gives it up by unlocking the header.
    WeakRefObject* NewWeakRef() { return reinterpret_cast<WeakRefObject*>(RuntimeNewObject(weakClass)); }

    ClassScope scope;
    RuntimeClass* weakClass = nullptr;
    RuntimeClass* target = nullptr;
};

// Writes the chain as text, naming each reference by its place in names plus one, so the first is
// "w1". A reference missing from names adds no label.
std::string Chain(WeakRefObject* first, const std::vector<WeakRefObject*>& names)
{
    std::string text;
    for (WeakRefObject* w = first; w; w = w->mNextWeakRef) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == w) text += "w" + std::to_string(i + 1);
        if (w->mNextWeakRef) text += " ";
    }
    return text;
}

TEST_F(WeakRefs, LaterRegistrationsGoSecondAndDestructionClearsThemAll)
{
    RuntimeObject* t = RuntimeNewObject(target);
    WeakRefObject* w1 = NewWeakRef();
    WeakRefObject* w2 = NewWeakRef();
    WeakRefObject* w3 = NewWeakRef();
    RegisterWeakRef(w1, t);
    RegisterWeakRef(w2, t);
    RegisterWeakRef(w3, t);
    // The first registration stays at the head and each later one goes in right behind it: w1,
    // then w1 w2, then w1 w3 w2.
    EXPECT_EQ(Chain(w1, {w1, w2, w3}), "w1 w3 w2");

    // The finalizer still sees the weak references; they are cleared after
    // it and before the memory goes.
    static WeakRefObject* observed;
    // Static, because the hook is a plain function pointer and its lambda cannot capture a local.
    observed = w2;
    SetFinalizerHook([](RuntimeObject*, const char*) {
        Append(observed->target ? "weak set" : "weak cleared");
    });
    ClearLog();
    RuntimeUnlockObject(t);
    // The hook's entry comes after "fin T" and says the target was still set at that point; the
    // loop below finds it cleared.
    EXPECT_EQ(Log(), "dtor T, fin T, weak set");
    for (WeakRefObject* w : {w1, w2, w3}) {
        EXPECT_EQ(w->target, nullptr);
        // The links have to go as well: the references are freed one by one below, and a link left
        // in place would point at freed memory.
        EXPECT_EQ(w->mNextWeakRef, nullptr);
        EXPECT_EQ(ResolveWeakRef(w), nullptr);
    }
    for (WeakRefObject* w : {w1, w2, w3}) RuntimeUnlockObject(&w->header);
}

TEST_F(WeakRefs, UnregisteringKeepsTheChainAndMapConsistent)
{
    RuntimeObject* t = RuntimeNewObject(target);
    WeakRefObject* w1 = NewWeakRef();
    WeakRefObject* w2 = NewWeakRef();
    RegisterWeakRef(w1, t);
    RegisterWeakRef(w2, t);

    // The first of two goes: the second heads the chain, and destruction still finds it.
    UnregisterWeakRef(w1);
    EXPECT_EQ(w1->target, nullptr);
    // A successful resolve returns a counted reference, which is why the target's count goes from
    // 1 to 2 and an unlock follows.
    RuntimeObject* resolved = ResolveWeakRef(w2);
    EXPECT_EQ(resolved, t);
    EXPECT_EQ(t->refCount, 2);
    RuntimeUnlockObject(resolved);
    UnregisterWeakRef(w1);  // already unregistered: nothing

    // The only one goes: the target has no chain left, and re-registering starts a new one.
    UnregisterWeakRef(w2);
    // The chain was empty, so w1 becomes the head of a new one and has no successor.
    RegisterWeakRef(w1, t);
    EXPECT_EQ(w1->mNextWeakRef, nullptr);
    RegisterWeakRef(w2, nullptr);  // a nil target registers nothing
    RuntimeUnlockObject(t);
    // Cleared by the target's destruction, which shows that the new chain was found from the
    // target.
    EXPECT_EQ(w1->target, nullptr);
    RuntimeUnlockObject(&w1->header);
    RuntimeUnlockObject(&w2->header);
}

TEST_F(WeakRefs, UnregisteringFromTheMiddleOfAChain)
{
    RuntimeObject* t = RuntimeNewObject(target);
    WeakRefObject* w[4];
    for (auto& r : w) {
        r = NewWeakRef();
        RegisterWeakRef(r, t);
    }
    // Same rule with four: w2, w3 and w4 each went in directly behind w1, so they read newest to
    // oldest.
    EXPECT_EQ(Chain(w[0], {w[0], w[1], w[2], w[3]}), "w1 w4 w3 w2");
    // This is w3, with a neighbour on each side, so w4 must be joined to w2.
    UnregisterWeakRef(w[2]);
    EXPECT_EQ(Chain(w[0], {w[0], w[1], w[2], w[3]}), "w1 w4 w2");
    RuntimeUnlockObject(t);
    for (auto& r : w) {
        // True of all four: w3 was cleared when it was unregistered, the rest when the target
        // died.
        EXPECT_EQ(r->target, nullptr);
        RuntimeUnlockObject(&r->header);
    }
}


// Brings functions of unlike signatures to the one code pointer type; callers cast to void* first.
// A function must be cast back to its real signature before it is called.
RuntimeCode Code(void* f) { return reinterpret_cast<RuntimeCode>(f); }

class Delegates : public ::testing::Test {
protected:
    void SetUp() override { InstallExceptionClasses(); }
    ClassScope scope;
};

TEST_F(Delegates, CreationHoldsTargetAndSignature)
{
    RuntimeClass* cls = MakeClass({"T", nullptr, 0, false});
    RuntimeObject* target = RuntimeNewObject(cls);
    stringStorage* signature = StringFromCString("(Integer) As Integer");
    // Taken after the target exists, so the difference of one below is the delegate alone.
    int32_t live = CountAllocatedObjects();
    RuntimeDelegate* d = RuntimeCreateDelegate(Code((void*)DelegateTestInvoker), Code((void*)DelegateTestAdd), target,
                                               signature);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CountAllocatedObjects(), live + 1);
    EXPECT_EQ(GetActiveObjectListHead(), &d->header);
    EXPECT_EQ(d->header.refCount, 1);
    // A delegate has no run-time class behind it, though it sits in the active object list and is
    // counted like other objects. Code that walks the list must allow for a null vtable.
    EXPECT_EQ(d->header.vtable, nullptr);
    EXPECT_EQ(ClassName(&d->header), "Delegate");
    // The delegate holds one reference each to its target and signature, and gives both back when
    // it is freed.
    EXPECT_EQ(target->refCount, 2);
    EXPECT_EQ(signature->refCount, 2);
    RuntimeUnlockObject(&d->header);
    EXPECT_EQ(target->refCount, 1);
    EXPECT_EQ(signature->refCount, 1);
    EXPECT_EQ(CountAllocatedObjects(), live);
    RuntimeUnlockObject(target);
    RuntimeUnlockString(signature);
}

TEST_F(Delegates, NilInvokerOrFunctionRaises)
{
    // Each pair leaves out one of the two. The null target and signature are not the cause, as
    // TargetNamesTheFunction creates delegates with both null.
    for (auto [invoker, function] : {std::pair{(void*)nullptr, (void*)DelegateTestAdd},
                                     std::pair{(void*)DelegateTestInvoker, (void*)nullptr}}) {
        // Stays empty if nothing is raised, so a missing exception fails the comparison.
        std::string raised;
        OMBRIX_TRY { RuntimeCreateDelegate(Code(invoker), Code(function), nullptr, nullptr); }
        OMBRIX_CATCH(e) { raised = ClassName(e); }
        EXPECT_EQ(raised, "NilObjectException");
    }
}

TEST_F(Delegates, ComparisonIsAAndCasts)
{
    RuntimeClass* cls = MakeClass({"T", nullptr, 0, false});
    RuntimeObject* target = RuntimeNewObject(cls);
    stringStorage* sig = StringFromCString("(Integer)");
    stringStorage* sameSigOtherCase = StringFromCString("(INTEGER)");
    stringStorage* otherSig = StringFromCString("(String)");
    auto make = [&](void* invoker, void* function, RuntimeObject* t, stringStorage* s) {
        return RuntimeCreateDelegate(Code(invoker), Code(function), t, s);
    };
    // The other three each differ from this one: b in invoker and signature, unbound in target,
    // other in function.
    RuntimeDelegate* a = make((void*)DelegateTestInvoker, (void*)DelegateTestAdd, target, sig);
    RuntimeDelegate* b = make((void*)DelegateTestFour, (void*)DelegateTestAdd, target, otherSig);
    RuntimeDelegate* unbound = make((void*)DelegateTestInvoker, (void*)DelegateTestAdd, nullptr, sig);
    RuntimeDelegate* other = make((void*)DelegateTestInvoker, (void*)DelegateTestScale, target, sig);

    // Equality rests on function and target; the differing invoker and signature of b do not
    // count.
    EXPECT_TRUE(RuntimeCompareDelegates(a, b));
    EXPECT_FALSE(RuntimeCompareDelegates(a, unbound));
    EXPECT_FALSE(RuntimeCompareDelegates(a, other));
    EXPECT_TRUE(RuntimeCompareDelegates(nullptr, nullptr));
    EXPECT_FALSE(RuntimeCompareDelegates(a, nullptr));
    EXPECT_FALSE(RuntimeCompareDelegates(nullptr, a));

    EXPECT_TRUE(RuntimeDelegateIsA(&a->header, sameSigOtherCase));
    EXPECT_FALSE(RuntimeDelegateIsA(&a->header, otherSig));
    // A plain object is not a delegate, so the answer is false rather than an error, and the same
    // holds for nil.
    EXPECT_FALSE(RuntimeDelegateIsA(target, sig));
    EXPECT_FALSE(RuntimeDelegateIsA(nullptr, sig));

    std::string raised;
    // Nil passes any cast. A cast that succeeds adds a reference, hence the count of 2 and the
    // unlock. The mismatched cast comes last because it raises and leaves the block.
    OMBRIX_TRY
    {
        EXPECT_EQ(RuntimeCheckDelegateCast(nullptr, sig), nullptr);
        EXPECT_EQ(RuntimeCheckDelegateCast(&a->header, sig), &a->header);
        EXPECT_EQ(a->header.refCount, 2);
        RuntimeUnlockObject(&a->header);
        RuntimeCheckDelegateCast(&b->header, sig);
    }
    OMBRIX_CATCH(e) { raised = ClassName(e); }
    EXPECT_EQ(raised, "IllegalCastException");

    for (RuntimeDelegate* d : {a, b, unbound, other}) RuntimeUnlockObject(&d->header);
    RuntimeUnlockObject(target);
    for (stringStorage* s : {sig, sameSigOtherCase, otherSig}) RuntimeUnlockString(s);
}

TEST_F(Delegates, TargetNamesTheFunction)
{
    struct Case {
        void* function;
        std::string expected;
    };
    char expectedHex[40];
    // Sixteen digits padded with zeros: 0x1234 becomes "&h0000000000001234".
    std::snprintf(expectedHex, sizeof expectedHex, "&h%016lX", 0x1234UL);
    // The first two addresses have a symbol to report; the last has none, so the getter falls back
    // to the address in hex. That address is only stored and printed, never called.
    const Case cases[] = {
        {(void*)DelegateTestAdd, "DelegateTestAdd"},
        {(void*)RuntimeNewObject, "RuntimeNewObject"},
        {(void*)0x1234, expectedHex},
    };
    for (const Case& c : cases) {
        RuntimeDelegate* d = RuntimeCreateDelegate(Code((void*)DelegateTestInvoker), Code(c.function), nullptr, nullptr);
        stringStorage* name = DelegateTargetGetter(d);
        EXPECT_EQ(StringToCString(name), c.expected);
        RuntimeUnlockString(name);
        RuntimeUnlockObject(&d->header);
    }
    // Even for nil the getter returns a string that has to be unlocked.
    stringStorage* nil = DelegateTargetGetter(nullptr);
    EXPECT_STREQ(StringToCString(nil), "Nil");
    RuntimeUnlockString(nil);
}

TEST(GenericInvokers, PassArgumentsAndResultsThroughUnchanged)
{
    using IntCall = int32_t (*)(RuntimeCode, int32_t, int32_t, int32_t);
    // The invoker takes the function to call first and the function's own arguments after it, so
    // the cast adds a RuntimeCode in front of the real signature.
    auto invoke = reinterpret_cast<IntCall>((void*)RuntimeGenericInvoker);
    // 1 + 2 * 10 + 3 * 100 = 321; with the arguments in reverse order it would be 123.
    EXPECT_EQ(invoke(Code((void*)DelegateTestAdd), 1, 2, 3), 321);
    auto get = reinterpret_cast<IntCall>((void*)RuntimeGenericGetter);
    EXPECT_EQ(get(Code((void*)DelegateTestAdd), 4, 5, 6), 654);

    using FloatCall = double (*)(RuntimeCode, double, int32_t);
    auto scale = reinterpret_cast<FloatCall>((void*)RuntimeGenericInvoker);
    EXPECT_DOUBLE_EQ(scale(Code((void*)DelegateTestScale), 2.5, 4), 10.0);

    using FourCall = int64_t (*)(RuntimeCode, int64_t, int64_t, int64_t, int64_t);
    auto set = reinterpret_cast<FourCall>((void*)RuntimeGenericSetter);
    // Ten billion less 1, 2 and 3 is 9,999,999,994, too large for 32 bits.
    EXPECT_EQ(set(Code((void*)DelegateTestFour), 10000000000LL, 1, 2, 3), 9999999994LL);
}

} // namespace
