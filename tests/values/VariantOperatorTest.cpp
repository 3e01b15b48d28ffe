// The variant operators by common type, comparison, the unary operators and
// the Variant class.
#include <gtest/gtest.h>

#include <ombrix/arrays.h>
#include <ombrix/dates.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "VariantTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/classes/Resolver.h"
#include "values/dates/DateObject.h"
#include "values/VariantClass.h"
#include "values/VariantOperators.h"

using namespace valuetest;

namespace {

class VariantOperators : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallValueClasses(); }
};

// "VarType:String value" of a result the caller owns; "M" for
// TypeMismatchException, "!" and the class for other exceptions.
std::string Describe(const std::function<RuntimeObject*()>& operation)
{
    // out is set only once the operation and the reading of its result have both succeeded, so
    // after a raise the class name alone decides the answer. An Integer result of 3 gives "2:3".
    std::string out;
    const std::string raised = RaisedBy([&] {
        Var result(operation());
        out = std::to_string(VarType(result)) + ":" + TakeText(VariantToString(result));
    });
    if (raised == "TypeMismatchException") return "M";
    if (!raised.empty()) return "!" + raised;
    return out;
}

RuntimeObject* NewDate(double totalSeconds)
{
    RuntimeObject* date = CreateInstance(DateClass());
    dateTotalSecondsSetter(date, 0, totalSeconds);
    return date;
}

RuntimeObject* PlainObject()
{
    // Made once and kept for the whole run, since a class has to outlive its objects. It has no
    // methods and so no conversions, which leaves the operators no common type for its instances.
    static RuntimeClass* cls = [] {
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        c->name = StringFromCString("VariantTestOperand");
        c->instanceSize = sizeof(RuntimeObject);
        return c;
    }();
    return RuntimeNewObject(cls);
}

using Binary = VariantObject* (*)(VariantObject*, VariantObject*);
using Maker = std::function<RuntimeObject*()>;

// A maker only notes a value; each call of it gives a variant that the caller owns and puts in a
// Var. The tables below can so be built before any operand exists.
Maker I(int32_t v) { return [v] { return Int32ToVariant(v); }; }
Maker L(int64_t v) { return [v] { return Int64ToVariant(v); }; }
Maker F(float v) { return [v] { return SingleToVariant(v); }; }
Maker D(double v) { return [v] { return DoubleToVariant(v); }; }
// v is the scaled integer of the Currency, in ten-thousandths: C(15000) is 1.5 and C(75000) is
// 7.5.
Maker C(Currency v) { return [v] { return CurrencyToVariant(v); }; }
Maker B(bool v) { return [v] { return BooleanToVariant(v); }; }
Maker S(const char* v) { return [v] { return StringVariant(v); }; }
Maker P(uintptr_t v) { return [v] { return PtrToVariant(reinterpret_cast<void*>(v)); }; }
Maker Color(uint32_t v) { return [v] { return ColorToVariant(v); }; }
Maker Date(double v) { return [v] { return NewDate(v); }; }
Maker Nil() { return [] { return nullptr; }; }
Maker Object() { return [] { return PlainObject(); }; }
Maker Structure() { return [] { return StructureToVariant(string("Point").Storage(), string("xy").Storage()); }; }

// The number before the colon is the type of the result, so a row checks the choice of type as
// well as the value. Currency holds against Single but yields to Double: 1.5 + 2.5 is "6:4" with
// the one and "5:4.0" with the other. Adding to a String joins texts in operand order, while
// subtracting two Strings works in Double.
TEST_F(VariantOperators, BinaryOperatorsByCommonType)
{
    // Whole results wrap and do not raise: 65536 * 65536 is 2^32, whose low 32 bits are 0. Integer
    // division and Mod truncate toward zero, so for -9 and 2 they give -4 and -1. An Integer
    // divisor of zero gives 0 there, but INF with the slash, which turns two Integers into a
    // Double. The smallest Integer divided by -1 gives itself, a case that is undefined for a
    // plain C++ division.
    const struct {
        const char* label;
        Binary op;
        // A nil operand raises in the arithmetic rows except Mod, which takes it as 0; And and Or
        // take it as False. A Boolean paired with an Integer counts as 1 and is combined bit by
        // bit: True And 6 is 0, True Or 6 is 7.
        Maker a, b;
        // For the Right forms the second argument is the left operand: VariantSubtractRight(1, 10)
        // is 10 - 1, and VariantPowerRight(3, 2) is 2 ^ 3.
        const char* expected;
    } cases[] = {
        {"1 + 2", VariantAdd, I(1), I(2), "2:3"},
        {"Integer + Int64", VariantAdd, I(1), L(1LL << 40), "3:1099511627777"},
        {"Integer + Single", VariantAdd, I(1), F(2.5f), "5:3.5"},
        {"Currency + Single", VariantAdd, C(15000), F(2.5f), "6:4"},
        {"Currency + Double", VariantAdd, C(15000), D(2.5), "5:4.0"},
        {"String 1 + 2", VariantAdd, S("1"), I(2), "8:12"},
        {"2 + String 1", VariantAdd, I(2), S("1"), "8:21"},
        {"String 5 - String 3", VariantSubtract, S("5"), S("3"), "5:2.0"},
        {"Date + 1", VariantAdd, Date(100.7), I(1), "3:101"},
        {"Date - Date", VariantSubtract, Date(100.5), Date(50), "5:5.05e+1"},
        {"Date + Date", VariantAdd, Date(1), Date(2), "M"},
        {"Object + 1", VariantAdd, Object(), I(1), "M"},
        {"Object - 1", VariantSubtract, Object(), I(1), "M"},
        {"True + True", VariantAdd, B(true), B(true), "M"},
        {"True - True", VariantSubtract, B(true), B(true), "5:0.0"},
        {"Color + Color", VariantAdd, Color(1), Color(2), "M"},
        {"Color * Color", VariantMultiply, Color(3), Color(2), "5:6.0"},
        {"Integer product wraps", VariantMultiply, I(65536), I(65536), "2:0"},
        {"Int64 sum wraps", VariantAdd, L(std::numeric_limits<int64_t>::max()), I(1), "3:-9223372036854775808"},
        {"Single product", VariantMultiply, F(1.5f), F(3), "4:4.5"},
        {"Currency product", VariantMultiply, C(25000), C(30000), "6:7.5"},
        {"Currency quotient", VariantDivide, C(75000), C(20000), "6:3.75"},
        {"Integer / Integer", VariantDivide, I(7), I(2), "5:3.5"},
        {"1 / 0", VariantDivide, I(1), I(0), "5:INF"},
        {"7 \\ 2", VariantIntegerDivide, I(7), I(2), "2:3"},
        {"-7 Mod 2", VariantModulo, I(-7), I(2), "2:-1"},
        {"7 \\ 0", VariantIntegerDivide, I(7), I(0), "2:0"},
        {"7 Mod 0", VariantModulo, I(7), I(0), "2:0"},
        {"min \\ -1", VariantIntegerDivide, I(std::numeric_limits<int32_t>::min()), I(-1), "2:-2147483648"},
        {"Int64 \\", VariantIntegerDivide, L(-9), I(2), "3:-4"},
        {"Int64 Mod", VariantModulo, L(-9), I(2), "3:-1"},
        {"Currency 7.5 \\ 2", VariantIntegerDivide, C(75000), C(20000), "3:3"},
        {"Double \\", VariantIntegerDivide, D(7.9), D(2), "2:3"},
        {"String \\", VariantIntegerDivide, S("9"), I(2), "2:4"},
        {"2 ^ 10", VariantPower, I(2), I(10), "2:1024"},
        {"Int64 ^", VariantPower, L(2), I(40), "3:1099511627776"},
        {"Single ^", VariantPower, F(2), F(0.5f), "4:1.4142135381698608"},
        {"Double ^", VariantPower, D(2), D(-1), "5:5.0e-1"},
        {"String ^", VariantPower, S("2"), I(2), "M"},
        {"Currency ^", VariantPower, C(20000), I(2), "M"},
        {"Boolean ^", VariantPower, B(true), B(true), "M"},
        {"Ptr + 1", VariantAdd, P(0x100), I(1), "26:00000101"},
        {"Ptr - Ptr", VariantSubtract, P(0x100), P(0x10), "26:000000F0"},
        {"Ptr ^ 2", VariantPower, P(16), I(2), "26:00000100"},
        {"Ptr + Int64", VariantAdd, P(1), L(2), "3:3"},
        {"6 And 3", VariantAnd, I(6), I(3), "2:2"},
        {"True And 6", VariantAnd, B(true), I(6), "2:0"},
        {"True Or 6", VariantOr, B(true), I(6), "2:7"},
        {"True And False", VariantAnd, B(true), B(false), "11:False"},
        {"False Or True", VariantOr, B(false), B(true), "11:True"},
        {"6 XOr 3", VariantXOr, I(6), I(3), "2:5"},
        {"Int64 Or", VariantOr, L(1LL << 33), I(1), "3:8589934593"},
        {"True XOr True", VariantXOr, B(true), B(true), "11:False"},
        {"String And", VariantAnd, S("true"), S("1"), "11:True"},
        {"Structure + String", VariantAdd, Structure(), S("!"), "8:xy!"},
        // nil operands
        {"nil + 1", VariantAdd, Nil(), I(1), "!NilObjectException"},
        {"1 - nil", VariantSubtract, I(1), Nil(), "!NilObjectException"},
        {"nil * nil", VariantMultiply, Nil(), Nil(), "!NilObjectException"},
        {"nil / 1", VariantDivide, Nil(), I(1), "!NilObjectException"},
        {"nil \\ 1", VariantIntegerDivide, Nil(), I(1), "!NilObjectException"},
        {"nil ^ 1", VariantPower, Nil(), I(1), "!NilObjectException"},
        {"nil Mod 3", VariantModulo, Nil(), I(3), "2:0"},
        {"nil And True", VariantAnd, Nil(), B(true), "11:False"},
        {"nil Or True", VariantOr, Nil(), B(true), "11:True"},
        // the Right forms exchange their operands
        {"SubtractRight", VariantSubtractRight, I(1), I(10), "2:9"},
        {"DivideRight", VariantDivideRight, I(2), I(1), "5:5.0e-1"},
        {"IntegerDivideRight", VariantIntegerDivideRight, I(2), I(7), "2:3"},
        {"ModuloRight", VariantModuloRight, I(2), I(7), "2:1"},
        {"PowerRight", VariantPowerRight, I(3), I(2), "2:8"},
        {"AddRight", VariantAddRight, S("a"), S("b"), "8:ba"},
    };
    for (const auto& c : cases) {
        // a and b are released when the inner call returns, before Describe reads the result, so
        // the result has to stand without its operands.
        EXPECT_EQ(Describe([&] {
                      Var a(c.a()), b(c.b());
                      return c.op(a, b);
                  }),
                  c.expected)
            << c.label;
    }
}

TEST_F(VariantOperators, UnaryOperators)
{
    // Not flips the bits of whole numbers (Not 5 is -6) but works on the truth value of a Boolean,
    // a String or nil. Negating the smallest Integer wraps to itself. A Boolean or a String
    // becomes a Double when negated, while Single and Currency keep their type.
    const struct {
        const char* label;
        VariantObject* (*op)(VariantObject*);
        Maker a;
        const char* expected;
    } cases[] = {
        {"Not 0", VariantNot, I(0), "2:-1"},
        {"Not Int64 5", VariantNot, L(5), "3:-6"},
        {"Not True", VariantNot, B(true), "11:False"},
        {"Not nil", VariantNot, Nil(), "11:True"},
        {"Not String", VariantNot, S("1"), "11:False"},
        {"Not Object", VariantNot, Object(), "M"},
        {"-5", VariantNegate, I(5), "2:-5"},
        {"-min", VariantNegate, I(std::numeric_limits<int32_t>::min()), "2:-2147483648"},
        {"-Int64", VariantNegate, L(7), "3:-7"},
        {"-Single", VariantNegate, F(1.5f), "4:-1.5"},
        {"-Currency", VariantNegate, C(15000), "6:-1.5"},
        {"-True", VariantNegate, B(true), "5:-1.0"},
        {"-String", VariantNegate, S("2.5"), "5:-2.5"},
        {"-Ptr", VariantNegate, P(1), "M"},
        {"-Object", VariantNegate, Object(), "M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe([&] {
                      Var a(c.a());
                      return c.op(a);
                  }),
                  c.expected)
            << c.label;
    }
    // -(nil) is the Double -0.
    Var negated(VariantNegate(nullptr));
    EXPECT_EQ(VarType(negated), 5);
    // The sign bit is tested apart because -0.0 == 0.0 holds: the next check alone would pass for
    // a positive zero too.
    EXPECT_TRUE(std::signbit(VariantToDouble(negated)));
    EXPECT_EQ(VariantToDouble(negated), 0.0);
}

TEST_F(VariantOperators, Comparison)
{
    // VariantCompare may return a difference (5 against 3 gives 2), so only the sign of a result
    // is held against the table.
    auto sign = [](int32_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    // Some rows have differences too large for the result: 2147483647 - (-1) would wrap to a
    // negative number, and the low 32 bits of 2^32 are 0, which would put it below 1. Nil sorts
    // after a value, True sorts before False, and NaN compares as 0. The String "10" comes before
    // 9 because the character 1 sorts before 9.
    const struct {
        const char* label;
        Maker a, b;
        int expected;
    } cases[] = {
        {"Int64 2^32 vs 1", L(4294967296LL), I(1), 1},
        {"2147483647 vs -1", I(2147483647), I(-1), 1},
        {"-2147483648 vs 1", I(std::numeric_limits<int32_t>::min()), I(1), -1},
        {"nil vs nil", Nil(), Nil(), 0},
        {"nil vs 0", Nil(), I(0), 1},
        {"0 vs nil", I(0), Nil(), -1},
        {"True vs False", B(true), B(false), -1},
        {"abc vs ABC", S("abc"), S("ABC"), 0},
        {"abc vs abd", S("abc"), S("abd"), -1},
        {"1 vs 1.0", I(1), D(1.0), 0},
        {"Single", F(1.5f), F(2.5f), -1},
        {"NaN", D(std::nan("")), D(1), 0},
        {"Currency", C(std::numeric_limits<int64_t>::max()), C(-1), 1},
        {"Date vs Date", Date(10), Date(5), 1},
        {"Date vs 5", Date(10), I(5), 1},
        {"Ptr", P(1), P(2), -1},
        {"String 10 vs 9", S("10"), I(9), -1}, // as text
        {"Color", Color(0xFFFFFF), Color(0), 1},
    };
    for (const auto& c : cases) {
        Var a(c.a()), b(c.b());
        int32_t result = 0;
        EXPECT_EQ(RaisedBy([&] { result = VariantCompare(a, b); }), "") << c.label;
        EXPECT_EQ(sign(result), c.expected) << c.label;
    }

    Var abc(StringVariant("abc")), ABC(StringVariant("ABC"));
    EXPECT_TRUE(VariantEqual(abc, ABC));
    // The first pair of parentheses gives the maker, the second calls it. The comparison raises
    // before the inner check can be made.
    Var s1(Structure()()), s2(Structure()());
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(VariantCompare(s1, s2), 0); }), "TypeMismatchException");

    // Without a common type, values compare by their hashes and never raise.
    Var object(PlainObject()), one(Int32ToVariant(1));
    int32_t result = 7;
    EXPECT_EQ(RaisedBy([&] { result = VariantCompare(object, one); }), "");
    EXPECT_EQ(sign(result), sign(VariantHash(object) < VariantHash(one) ? -1 : 1));
    Var same(ObjectToVariant(object));
    EXPECT_EQ(VariantCompare(object, same), 0);

    // The last argument is the upper bound, so each array has two elements. ints and ints2 agree
    // in type and contents and must still differ; only ints against itself gives 0.
    Var ints(reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayInt32, 1)));
    Var strings(reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayString, 1)));
    Var ints2(reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayInt32, 1)));
    EXPECT_EQ(RaisedBy([&] {
                  EXPECT_NE(VariantCompare(ints, one), 0);
                  EXPECT_NE(VariantCompare(ints, strings), 0);
                  EXPECT_NE(VariantCompare(ints, ints2), 0);
                  EXPECT_EQ(VariantCompare(ints, ints), 0);
              }),
              "");
}

TEST_F(VariantOperators, CommonTypeTableIsSymmetric)
{
    // The loops cover all 324 ordered pairs of these 18 codes. Symmetry keeps the type of a result
    // independent of the order of the operands.
    const int32_t codes[] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 18, 19, 20, 21, 22, 23, 26, 36};
    for (int32_t a : codes)
        for (int32_t b : codes) EXPECT_EQ(ComputeCommonType(a, b), ComputeCommonType(b, a)) << a << ", " << b;
    EXPECT_EQ(ComputeCommonType(0x1002, 0x1002), 0x1002);
    EXPECT_EQ(ComputeCommonType(0x1002, 2), -1);
    EXPECT_EQ(ComputeCommonType(36, 36), 36);
    // These two rules are behind the Currency rows above: with Single (4) the pair stays Currency
    // (6), with Double (5) it becomes Double.
    EXPECT_EQ(ComputeCommonType(6, 4), 6);
    EXPECT_EQ(ComputeCommonType(6, 5), 5);
    EXPECT_EQ(ComputeCommonType(11, 16), 16);
    EXPECT_EQ(ComputeCommonType(26, 3), 3);
    EXPECT_EQ(ComputeCommonType(9, 7), 9);
    Var one(Int32ToVariant(1));
    // A nil operand gives 0, which keeps it apart from the -1 of two values that have no common
    // type.
    EXPECT_EQ(ComputeCommonVariantType(one, nullptr), 0);
}

TEST_F(VariantOperators, TheVariantClassDescribesItsMembers)
{
    ObjectDefinition* defn = VariantClass();
    int32_t methods = 0;
    for (ObjectMethod* m = defn->methods; m; m = m->next) {
        EXPECT_EQ(m->row.flags, 0x4u) << TextOf(m->name);
        ++methods;
    }
    // The two counts pin the member lists, so adding or dropping a method or property means
    // changing the number here too.
    EXPECT_EQ(methods, 42);
    int32_t properties = 0;
    for (InstanceVariable* p = defn->properties; p; p = p->next) ++properties;
    EXPECT_EQ(properties, 4);
    // Rows that name classes got them when the class was filled.
    ObjectMethod* add = defn->methods;
    while (add && !(add->name == "Operator_Add")) add = add->next;
    // This has to end the test on failure: the loop leaves add null when no method has the name,
    // and the next lines read through it.
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->row.returnType, defn);
    EXPECT_EQ(add->row.params[0].parameterType, defn);
    addIntrinsicClass(defn);
    // Comparing addresses shows which function the name leads to, so a Right form tied to its
    // plain twin would be caught.
    EXPECT_EQ(ResolveLinkName(string("VariantAddRight")), reinterpret_cast<RuntimeCode>(&VariantAddRight));
    EXPECT_EQ(ResolveLinkName(string("RuntimeIsNumeric")), reinterpret_cast<RuntimeCode>(&RuntimeIsNumeric));
}

TEST_F(VariantOperators, BuiltinsThatTakeAVariant)
{
    // Boolean, Color, Date and nil are not numeric, though some of them take part in arithmetic. A
    // String is judged by its text: a comma may stand between digits ("1,000") but not open the
    // text (",1").
    const struct {
        const char* label;
        Maker v;
        bool numeric;
    } numeric[] = {
        {"nil", Nil(), false},       {"Integer", I(1), true},        {"Int64", L(1), true},
        {"Double", D(1), true},      {"Currency", C(1), true},       {"Ptr", P(1), true},
        {"Boolean", B(true), false}, {"Color", Color(1), false},     {"Date", Date(1), false},
        {"String 1.5", S("1.5"), true}, {"String 1,000", S("1,000"), true}, {"String abc", S("abc"), false},
        {"String NaN", S("nan"), true}, {"String Inf(123)", S("Inf(123)"), true}, {"empty", S(""), false},
        {"String ,1", S(",1"), false},
    };
    for (const auto& c : numeric) {
        Var v(c.v());
        EXPECT_EQ(RuntimeIsNumeric(v), c.numeric) << c.label;
    }
    Var third(DoubleToVariant(1.0 / 3.0));
    EXPECT_EQ(TakeText(runCStr(third, 0)), "0.3333333");
    EXPECT_EQ(TakeText(StringStrVariant(third)), "3.3333333333333331e-1");
    Var flag(BooleanToVariant(1));
    EXPECT_EQ(TakeText(runCStr(flag, 0)), "True");
    // Compared as a pointer, since TakeText would give the same text for a null storage and an
    // empty one.
    EXPECT_EQ(runCStr(nullptr, 0), nullptr);

    Var minusOne(Int32ToVariant(-1)), longMinusOne(Int64ToVariant(-1)), real(DoubleToVariant(2));
    // Hex follows the width of the operand, eight digits for an Integer and sixteen for an Int64.
    // Bin below widens the Integer -1 to 64 bits with its sign and so gives 64 ones.
    EXPECT_EQ(TakeText(RuntimeHexVariant(minusOne)), "FFFFFFFF");
    EXPECT_EQ(TakeText(RuntimeHexVariant(longMinusOne)), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(TakeText(RuntimeHexVariant(real)), "");
    EXPECT_EQ(TakeText(RuntimeBinVariant(minusOne)), std::string(64, '1'));
    EXPECT_EQ(TakeText(RuntimeOctVariant(Var(Int32ToVariant(8)))), "10");
}

} // namespace
