// The object runtime's C interface: classes and selectors by name, and
// objc_msgSend and objc_msgSend_stret carrying every kind of argument
// (integers in registers and on the stack, doubles, a structure by value)
// to the method and its result back; nil and unanswered messages answer
// zero and leave a structure result alone.
#include <gtest/gtest.h>

#include <ombrix/objcruntime.h>

#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/appkit/View.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace {

namespace objc = platform::objc;
namespace appkit = platform::appkit;

class Probe final : public objc::Object {
    OX_OBJC_CLASS(Probe, objc::Object)
public:
    long sum(long a, long b, long c, long d, long e, long f, long g)  // the last ones on the stack
    {
        return a + 10 * b + 100 * c + 1000 * d + 10000 * e + 100000 * f + 1000000 * g;
    }
    double scaled(double x, long k, double y) { return x * double(k) + y; }
    appkit::Rect grown(appkit::Rect r, double by) { return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}}; }
    static Probe* make() { return new Probe; }
};
OX_OBJC_DEFINE_CLASS(Probe, "OXTestRuntimeProbe");
OX_OBJC_METHOD(Probe, "sum:::::::", &Probe::sum);
OX_OBJC_METHOD(Probe, "scaled:by:plus:", &Probe::scaled);
OX_OBJC_METHOD(Probe, "grown:by:", &Probe::grown);
OX_OBJC_CLASS_METHOD(Probe, "make", &Probe::make);

template <class F>
F As(void (*f)())
{
    return reinterpret_cast<F>(f);
}

TEST(ObjcRuntime, ClassesAndSelectorsByName)
{
    Class cls = objc_getClass("OXTestRuntimeProbe");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(objc_getClass("NoSuchClass"), nullptr);
    EXPECT_EQ(objc_getClass(nullptr), nullptr);
    SEL make = sel_registerName("make");
    EXPECT_EQ(make, sel_registerName("make"));
    EXPECT_STREQ(sel_getName(make), "make");
    EXPECT_EQ(sel_registerName(""), nullptr);
    EXPECT_STREQ(object_getClassName(reinterpret_cast<id>(cls)), "OXTestRuntimeProbe");
    EXPECT_STREQ(object_getClassName(nullptr), "nil");
    EXPECT_TRUE(class_respondsToSelector(cls, sel_registerName("grown:by:")));
    EXPECT_FALSE(class_respondsToSelector(cls, make));  // a class method, not an instance's
}

TEST(ObjcRuntime, MessagesCarryTheirArgumentsAndResults)
{
    id probe = As<id (*)(Class, SEL)>(objc_msgSend)(objc_getClass("OXTestRuntimeProbe"), sel_registerName("make"));
    ASSERT_NE(probe, nullptr);
    EXPECT_STREQ(object_getClassName(probe), "OXTestRuntimeProbe");
    EXPECT_EQ(As<long (*)(id, SEL, long, long, long, long, long, long, long)>(objc_msgSend)(
                  probe, sel_registerName("sum:::::::"), 1, 2, 3, 4, 5, 6, 7),
              7654321);
    EXPECT_DOUBLE_EQ(As<double (*)(id, SEL, double, long, double)>(objc_msgSend)(probe, sel_registerName("scaled:by:plus:"),
                                                                                1.5, 4, 0.25),
                     6.25);
    const appkit::Rect r = As<appkit::Rect (*)(id, SEL, appkit::Rect, double)>(objc_msgSend_stret)(
        probe, sel_registerName("grown:by:"), appkit::Rect{{10, 20}, {30, 40}}, 2);
    EXPECT_EQ(r.origin.x, 8);
    EXPECT_EQ(r.origin.y, 18);
    EXPECT_EQ(r.size.width, 34);
    EXPECT_EQ(r.size.height, 44);
    As<void (*)(id, SEL)>(objc_msgSend)(probe, sel_registerName("release"));
}

TEST(ObjcRuntime, NilAndUnansweredMessagesAnswerZero)
{
    id probe = As<id (*)(Class, SEL)>(objc_msgSend)(objc_getClass("OXTestRuntimeProbe"), sel_registerName("make"));
    for (id receiver : {static_cast<id>(nullptr), probe}) {
        SEL missing = sel_registerName("noSuchMessage:");
        EXPECT_EQ(As<long (*)(id, SEL, long)>(objc_msgSend)(receiver, missing, 5), 0);
        EXPECT_EQ(As<double (*)(id, SEL)>(objc_msgSend)(receiver, missing), 0.0);
        const appkit::Rect kept = As<appkit::Rect (*)(id, SEL)>(objc_msgSend_stret)(receiver, missing);
        (void)kept;  // left as the caller had it: nothing to check but that the call returns
    }
    As<void (*)(id, SEL)>(objc_msgSend)(probe, sel_registerName("release"));
}

TEST(ObjcRuntime, AViewMadeByNameIsAViewOfThatFrame)
{
    id view = As<id (*)(Class, SEL)>(objc_msgSend)(objc_getClass("NSView"), sel_registerName("alloc"));
    view = As<id (*)(id, SEL, appkit::Rect)>(objc_msgSend)(view, sel_registerName("initWithFrame:"),
                                                             appkit::Rect{{1, 2}, {30, 40}});
    ASSERT_NE(view, nullptr);
    auto* v = reinterpret_cast<appkit::View*>(view);
    EXPECT_EQ(v->frame().size.width, 30);
    EXPECT_EQ(v->retainCount(), 1u);
    // A subclass without an alloc of its own gets no plain view in its place.
    ASSERT_NE(objc_getClass("NSButton"), nullptr);
    EXPECT_EQ(As<id (*)(Class, SEL)>(objc_msgSend)(objc_getClass("NSButton"), sel_registerName("alloc")), nullptr);
    v->release();
}

} // namespace
