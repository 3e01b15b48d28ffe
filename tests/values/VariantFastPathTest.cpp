// The fast path of the Integer and Double boxes against the general dispatch:
// every operation on every pair of a table of edge values gives the same
// result, whether its Integer and Double operands are the library's own
// boxes (fast) or boxes of a subclass of their classes, which only the
// general path takes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "VariantTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "values/VariantBoxes.h"
#include "values/VariantFastPath.h"

using namespace valuetest;

namespace {

class VariantFastPath : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallValueClasses(); }
};

// A subclass of a hidden class: the same conversions, hash and VarType, but
// not the class the fast path knows.
RuntimeClass* TwinOf(ObjectDefinition* defn, const char* name)
{
    RuntimeClass* base = LookupObjectDefinition(defn);
    RuntimeClass* twin = RuntimeNewClass(base, base->methods.count, 0, 0, 0, 0, 0);
    twin->name = StringFromCString(name);
    twin->instanceSize = base->instanceSize;
    return twin;
}

RuntimeObject* TwinInt32(int32_t value)
{
    static RuntimeClass* cls = TwinOf(Int32Class(), "FastPathTwinInt32");
    RuntimeObject* box = RuntimeNewObject(cls);
    BoxOf<Int32Box>(box)->value = value;
    return box;
}

RuntimeObject* TwinDouble(double value)
{
    static RuntimeClass* cls = TwinOf(DoubleClass(), "FastPathTwinDouble");
    RuntimeObject* box = RuntimeNewObject(cls);
    BoxOf<DoubleBox>(box)->value = value;
    return box;
}

// One operand: how to make it as the fast path sees it, and as only the
// general path does (the same object for the kinds without a fast path).
struct Operand {
    std::string label;
    std::function<RuntimeObject*()> fast;
    std::function<RuntimeObject*()> general;
};

Operand I(int32_t v)
{
    return {"Integer " + std::to_string(v), [v] { return Int32ToVariant(v); }, [v] { return TwinInt32(v); }};
}

Operand D(double v, const char* label)
{
    return {std::string("Double ") + label, [v] { return DoubleToVariant(v); }, [v] { return TwinDouble(v); }};
}

Operand Same(std::string label, std::function<RuntimeObject*()> make) { return {std::move(label), make, make}; }

std::vector<Operand> Operands()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    return {
        I(0),
        I(1),
        I(-1),
        I(7),
        I(std::numeric_limits<int32_t>::max()),
        I(std::numeric_limits<int32_t>::min()),
        D(0.0, "0"),
        D(-0.0, "-0"),
        D(0.5, "0.5"),
        D(-2.5, "-2.5"),
        D(7.0, "7"),
        D(2147483647.0, "2^31-1"),
        D(2147483648.0, "2^31"),
        D(-2147483649.0, "-2^31-1"),
        D(1e300, "1e300"),
        D(inf, "inf"),
        D(-inf, "-inf"),
        D(nan, "NaN"),
        Same("Currency 1.25", [] { return CurrencyToVariant(12500); }),
        Same("Int64 2^40", [] { return Int64ToVariant(int64_t(1) << 40); }),
        Same("Single 1.5", [] { return SingleToVariant(1.5f); }),
        Same("Boolean True", [] { return BooleanToVariant(1); }),
        Same("String 12", [] { return StringVariant("12"); }),
        Same("String -0", [] { return StringVariant("-0"); }),
        Same("String 1e3", [] { return StringVariant("1e3"); }),
        Same("String ' 7'", [] { return StringVariant(" 7"); }),
        Same("String abc", [] { return StringVariant("abc"); }),
        Same("Nil", [] { return nullptr; }),
    };
}

// The result as text: its VarType and the bits of its value for the two
// fast kinds, its text otherwise; the class of what was raised instead.
std::string Describe(RuntimeObject* result)
{
    Var held(result);
    if (!result) return "nil";
    const int32_t type = VarType(result);
    std::string text = std::to_string(type) + ":";
    if (type == kVarTypeInteger && result->classPtr == LookupObjectDefinition(Int32Class()))
        return text + std::to_string(BoxOf<Int32Box>(result)->value);
    if (type == kVarTypeDouble && result->classPtr == LookupObjectDefinition(DoubleClass()))
        return text + std::to_string(std::bit_cast<uint64_t>(BoxOf<DoubleBox>(result)->value));
    return text + TakeText(VariantToString(result));
}

template <typename F>
std::string Outcome(F&& call)
{
    std::string out;
    const std::string raised = RaisedBy([&] { out = call(); });
    return raised.empty() ? out : "raised " + raised;
}

using Binary = VariantObject* (*)(VariantObject*, VariantObject*);

TEST_F(VariantFastPath, RecognisesOnlyTheLibraryBoxes)
{
    Var i(Int32ToVariant(3)), d(DoubleToVariant(3)), ti(TwinInt32(3)), td(TwinDouble(3)), c(CurrencyToVariant(3));
    EXPECT_EQ(FastKindOf(i), FastKind::Int32);
    EXPECT_EQ(FastKindOf(d), FastKind::Double);
    EXPECT_EQ(FastKindOf(ti), FastKind::Other);
    EXPECT_EQ(FastKindOf(td), FastKind::Other);
    EXPECT_EQ(FastKindOf(c), FastKind::Other);
    EXPECT_EQ(FastKindOf(nullptr), FastKind::Other);
    // The twins are what the general path takes for the same kinds.
    EXPECT_EQ(VarType(ti), kVarTypeInteger);
    EXPECT_EQ(VarType(td), kVarTypeDouble);
}

TEST_F(VariantFastPath, BinaryOperatorsMatchTheGeneralPath)
{
    const std::vector<Operand> operands = Operands();
    const struct {
        const char* name;
        Binary op;
    } ops[] = {{"+", VariantAdd}, {"-", VariantSubtract}, {"*", VariantMultiply}, {"/", VariantDivide}};
    for (const Operand& a : operands) {
        for (const Operand& b : operands) {
            for (const auto& op : ops) {
                // A Currency quotient by zero is drawn at random (the zero-divisor rule).
                if (op.op == VariantDivide && a.label.starts_with("Currency")) continue;
                const std::string fast = Outcome([&] {
                    Var x(a.fast()), y(b.fast());
                    return Describe(op.op(x, y));
                });
                const std::string general = Outcome([&] {
                    Var x(a.general()), y(b.general());
                    return Describe(op.op(x, y));
                });
                EXPECT_EQ(fast, general) << a.label << " " << op.name << " " << b.label;
            }
        }
    }
}

TEST_F(VariantFastPath, ComparisonMatchesTheGeneralPath)
{
    const std::vector<Operand> operands = Operands();
    for (const Operand& a : operands) {
        for (const Operand& b : operands) {
            const std::string fast = Outcome([&] {
                Var x(a.fast()), y(b.fast());
                return std::to_string(VariantCompare(x, y)) + (VariantEqual(x, y) ? " equal" : "");
            });
            const std::string general = Outcome([&] {
                Var x(a.general()), y(b.general());
                return std::to_string(VariantCompare(x, y)) + (VariantEqual(x, y) ? " equal" : "");
            });
            EXPECT_EQ(fast, general) << a.label << " compared with " << b.label;
        }
    }
}

TEST_F(VariantFastPath, ConversionsAndHashMatchTheGeneralPath)
{
    for (const Operand& a : Operands()) {
        auto describe = [](RuntimeObject* v) {
            const double d = VariantToDouble(v);
            return std::to_string(std::bit_cast<uint64_t>(d)) + " " + std::to_string(VariantToInt32(v)) + " " +
                   std::to_string(VariantHash(v));
        };
        const std::string fast = Outcome([&] {
            Var x(a.fast());
            return describe(x);
        });
        const std::string general = Outcome([&] {
            Var x(a.general());
            return describe(x);
        });
        EXPECT_EQ(fast, general) << a.label;
    }
}

TEST_F(VariantFastPath, KnownResultsAtTheEdges)
{
    const auto text = [](RuntimeObject* v) { return Describe(v); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Integer sums wrap; a Double in the pair makes the sum a Double.
    EXPECT_EQ(text(VariantAdd(Var(Int32ToVariant(2147483647)), Var(Int32ToVariant(1)))), "2:-2147483648");
    EXPECT_EQ(text(VariantMultiply(Var(Int32ToVariant(65536)), Var(Int32ToVariant(65536)))), "2:0");
    EXPECT_EQ(text(VariantAdd(Var(Int32ToVariant(1)), Var(DoubleToVariant(0.5)))),
              "5:" + std::to_string(std::bit_cast<uint64_t>(1.5)));
    EXPECT_EQ(text(VariantAdd(Var(DoubleToVariant(-0.0)), Var(DoubleToVariant(-0.0)))),
              "5:" + std::to_string(std::bit_cast<uint64_t>(-0.0)));
    // The difference of two Integers that does not fit gives its sign; NaN is
    // neither less nor greater than anything.
    EXPECT_EQ(VariantCompare(Var(Int32ToVariant(std::numeric_limits<int32_t>::min())), Var(Int32ToVariant(1))), -1);
    EXPECT_EQ(VariantCompare(Var(Int32ToVariant(5)), Var(Int32ToVariant(3))), 2);
    EXPECT_EQ(VariantCompare(Var(DoubleToVariant(nan)), Var(Int32ToVariant(1))), 0);
    EXPECT_EQ(VariantCompare(Var(DoubleToVariant(-0.0)), Var(Int32ToVariant(0))), 0);
    EXPECT_EQ(VariantToInt32(Var(DoubleToVariant(nan))), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(VariantToInt32(Var(DoubleToVariant(3e9))), std::numeric_limits<int32_t>::max());
}

// A class of the Integer definition whose conversions are not the library's
// own (as an application may make it) takes the general path, and the fast
// path finds the library's class again once that class is gone.
int32_t ConvertsToFortyTwo(VariantObject*) { return 42; }

// Where the classes stay reachable once off the class list, one per run of
// the test (never destroyed, so they are still reachable at exit).
std::vector<RuntimeClass*>& sRetired = *new std::vector<RuntimeClass*>;

TEST_F(VariantFastPath, AClassWithOtherConversionsTakesTheGeneralPath)
{
    RuntimeClass* original = LookupObjectDefinition(Int32Class());
    RuntimeClass* own = RuntimeNewClass(nullptr, 1, 0, 0, 0, 0, 0);
    own->name = StringFromCString(StringToCString(original->name));
    own->instanceSize = original->instanceSize;
    RuntimeMethod& convert = own->methods.entries[0];
    convert.name = StringFromCString("Operator_Convert");
    convert.linkName = StringFromCString("Operator_Convert%i4%o<_VariantInt32>");
    convert.function = reinterpret_cast<RuntimeCode>(&ConvertsToFortyTwo);
    ForgetRuntimeClassOf(Int32Class());
    ASSERT_EQ(LookupObjectDefinition(Int32Class()), own);

    {
        Var a(Int32ToVariant(1)), b(Int32ToVariant(2));
        EXPECT_EQ(a.get()->classPtr, own);
        EXPECT_EQ(FastKindOf(a), FastKind::Other);
        EXPECT_EQ(VariantToInt32(a), 42);
        EXPECT_EQ(VariantToInt32(Var(VariantAdd(a, b))), 42);
    }

    // Taken off the class list and forgotten, but not freed: the per-class
    // caches that are never emptied must not meet another class at its address.
    ASSERT_EQ(RuntimeGetClassList(), own);
    SetClassListHead(own->next);
    ForgetRuntimeClass(own);
    sRetired.push_back(own);
    EXPECT_EQ(LookupObjectDefinition(Int32Class()), original);
    Var c(Int32ToVariant(5));
    EXPECT_EQ(FastKindOf(c), FastKind::Int32);
    EXPECT_EQ(VariantToInt32(c), 5);
}

} // namespace
