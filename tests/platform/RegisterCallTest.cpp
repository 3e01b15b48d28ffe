// Calls made by loading the registers against the same calls through
// libffi: for each signature, the same function with the same argument
// values must see the same values and give back the same result bytes, and
// a signature with a value that does not travel in a register must be left
// to libffi.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/objc/Invocation.h"
#include "platform/objc/MethodSignature.h"

namespace {

using namespace platform::objc;

// What the last function called saw, as text, so that a value that reached
// it wrongly shows in the comparison.
std::string& Seen()
{
    static std::string seen;
    return seen;
}

template <class... A>
void See(A... values)
{
    Seen().clear();
    ((Seen() += std::to_string(values) + " "), ...);
}

int8_t NegByte(void* self, void*, int8_t x)
{
    See(reinterpret_cast<uintptr_t>(self), x);
    return int8_t(-x - 1);
}
uint8_t FlipByte(void*, void*, uint8_t x)
{
    See(x);
    return uint8_t(~x);
}
bool Not(void*, void*, bool x)
{
    See(x);
    return !x;
}
int16_t MixShorts(void*, void*, int16_t a, uint16_t b)
{
    See(a, b);
    return int16_t(a - int16_t(b));
}
uint16_t HalfShort(void*, void*, uint16_t a)
{
    See(a);
    return uint16_t(a / 2);
}
int32_t SubInts(void*, void*, int32_t a, int32_t b)
{
    See(a, b);
    return int32_t(uint32_t(a) - uint32_t(b));  // wraps, as the registers do
}
uint32_t NotWord(void*, void*, uint32_t a)
{
    See(a);
    return ~a;
}
int64_t MixWide(void*, void*, int64_t a, uint64_t b)
{
    See(a, b);
    return a - int64_t(b);
}
uint64_t NotWide(void*, void*, uint64_t a)
{
    See(a);
    return ~a;
}
float MixFloat(void*, void*, float a, int32_t b)
{
    See(a, b);
    return a * float(b);
}
double MixReals(void*, void*, double a, float b, double c)
{
    See(a, b, c);
    return a + double(b) * c;
}
void* SamePointer(void*, void* cmd, void* p)
{
    See(reinterpret_cast<uintptr_t>(cmd), reinterpret_cast<uintptr_t>(p));
    return p;
}
void Nothing(void*, void*, int32_t a) { See(a); }
// Integers and reals interleaved: each takes the next register of its own kind.
double Interleaved(void*, void*, int32_t a, float b, int64_t c, double d, int8_t e, float f)
{
    See(a, b, c, d, e, f);
    return double(a) + double(b) * 10 + double(c) * 100 + d * 1000 + double(e) * 10000 + double(f) * 100000;
}
// Every register of both kinds in use.
double AllRegisters(void*, void*, int32_t a, int32_t b, int32_t c, int32_t d, double e, double f, double g, double h,
                    double i, double j, double k, double l)
{
    See(a, b, c, d, e, f, g, h, i, j, k, l);
    return a + b + c + d + e + f + g + h + i + j + k + l;
}
// One integer more than the registers hold.
int64_t SevenIntegers(void*, void*, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    See(a, b, c, d, e);
    return int64_t(a) + b + c + d + e;
}
double NineReals(void*, void*, double a, double b, double c, double d, double e, double f, double g, double h,
                 double i)
{
    See(a, b, c, d, e, f, g, h, i);
    return a + b + c + d + e + f + g + h + i;
}
struct Point {
    double x, y;
};
Point MakePoint(void*, void*, double x)
{
    See(x);
    return {x, -x};
}
double PointLength(void*, void*, Point p)
{
    See(p.x, p.y);
    return std::hypot(p.x, p.y);
}

// An argument value's bytes, as wide as a register.
uint64_t Int(int64_t v) { return uint64_t(v); }
uint64_t Float(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
uint64_t Double(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

struct Case {
    const char* types;
    IMP imp;
    std::vector<uint64_t> arguments;  // after self and _cmd; structures come from points
    bool inRegisters;
};

template <class F>
IMP Imp(F* function)
{
    return reinterpret_cast<IMP>(function);
}

// Calls through libffi or the register plan, with the values laid out in a
// frame as the signature says; the seen values and the result's bytes.
std::pair<std::string, std::vector<unsigned char>> CallOnce(const MethodSignature& signature, const Case& c,
                                                            bool registers)
{
    alignas(16) unsigned char frame[256] = {};
    void* values[16];
    void* self = reinterpret_cast<void*>(uintptr_t(0x5e1f));
    void* cmd = reinterpret_cast<void*>(uintptr_t(0xc0de));
    values[0] = &self;
    values[1] = &cmd;
    Point point{3, 4};
    for (size_t i = 2; i < signature.ArgumentCount(); ++i) {
        unsigned char* slot = frame + signature.ArgumentOffset(i);
        if (signature.ArgumentValueType(i).kind == EncodedType::Kind::Structure)
            std::memcpy(slot, &point, sizeof point);
        else
            std::memcpy(slot, &c.arguments[i - 2], signature.ArgumentSize(i));
        values[i] = slot;
    }
    alignas(16) unsigned char result[32];
    std::memset(result, 0xAB, sizeof result);
    Seen().clear();
    if (registers)
        signature.RegisterPlan().Call(c.imp, values, result);
    else
        ffi_call(signature.CallInterface(), c.imp, result, values);
    // libffi widens an integer result to a full register.
    const EncodedType& type = signature.ReturnValueType();
    const size_t width = type.kind == EncodedType::Kind::Integer || type.kind == EncodedType::Kind::Pointer
                             ? sizeof(ffi_arg)
                             : signature.ReturnSize();
    return {Seen(), std::vector<unsigned char>(result, result + width)};
}

TEST(RegisterCall, CallsAsLibffiDoes)
{
    const std::vector<Case> cases = {
        {"c@:c", Imp(NegByte), {Int(5)}, true},
        {"c@:c", Imp(NegByte), {Int(-128)}, true},
        {"C@:C", Imp(FlipByte), {Int(0x0F)}, true},
        {"B@:B", Imp(Not), {Int(1)}, true},
        {"s@:sS", Imp(MixShorts), {Int(-3), Int(0xFFFF)}, true},
        {"S@:S", Imp(HalfShort), {Int(0xFFFE)}, true},
        {"i@:ii", Imp(SubInts), {Int(-7), Int(INT32_MAX)}, true},
        {"I@:I", Imp(NotWord), {Int(0x0F)}, true},
        {"q@:qQ", Imp(MixWide), {Int(INT64_MIN + 5), Int(3)}, true},
        {"Q@:Q", Imp(NotWide), {Int(1)}, true},
        {"f@:fi", Imp(MixFloat), {Float(-1.5f), Int(-4)}, true},
        {"d@:dfd", Imp(MixReals), {Double(0.5), Float(2.25f), Double(-8)}, true},
        {"^v@:^v", Imp(SamePointer), {Int(0x1234567890)}, true},
        {"v@:i", Imp(Nothing), {Int(-1)}, true},
        {"d@:ifqdcf", Imp(Interleaved), {Int(1), Float(2), Int(3), Double(4), Int(-5), Float(6)}, true},
        {"d@:iiiidddddddd", Imp(AllRegisters),
         {Int(1), Int(2), Int(3), Int(4), Double(5), Double(6), Double(7), Double(8), Double(9), Double(10),
          Double(11), Double(12)},
         true},
        {"q@:iiiii", Imp(SevenIntegers), {Int(1), Int(2), Int(3), Int(4), Int(5)}, false},
        {"d@:ddddddddd", Imp(NineReals),
         {Double(1), Double(2), Double(3), Double(4), Double(5), Double(6), Double(7), Double(8), Double(9)}, false},
        {"{Point=dd}@:d", Imp(MakePoint), {Double(2)}, false},
        {"d@:{Point=dd}", Imp(PointLength), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types);
        auto signature = MethodSignature::FromTypes(c.types);
        ASSERT_TRUE(signature);
        EXPECT_EQ(signature->RegisterPlan().Usable(), c.inRegisters);
        const auto byLibffi = CallOnce(*signature, c, false);
        EXPECT_FALSE(byLibffi.first.empty()) << "the function was called";
        if (c.inRegisters) {
            EXPECT_EQ(CallOnce(*signature, c, true), byLibffi);
        }
    }
}

// Every invocation goes by the plan when there is one, and by libffi when not.
TEST(RegisterCall, CallImplementationTakesEitherPath)
{
    for (const char* types : {"i@:ii", "q@:iiiii"}) {
        SCOPED_TRACE(types);
        auto signature = MethodSignature::FromTypes(types);
        ASSERT_TRUE(signature);
        alignas(16) unsigned char frame[64] = {};
        void* values[7];
        void* self = nullptr;
        void* cmd = nullptr;
        values[0] = &self;
        values[1] = &cmd;
        for (size_t i = 2; i < signature->ArgumentCount(); ++i) {
            const int32_t value = int32_t(i * 10);
            std::memcpy(frame + signature->ArgumentOffset(i), &value, sizeof value);
            values[i] = frame + signature->ArgumentOffset(i);
        }
        int64_t result = 0;
        const IMP imp = signature->ArgumentCount() == 4 ? Imp(SubInts) : Imp(SevenIntegers);
        CallImplementation(*signature, imp, values, &result);
        EXPECT_EQ(result, signature->ArgumentCount() == 4 ? 20 - 30 : 20 + 30 + 40 + 50 + 60);
    }
}

} // namespace
