// OXDeclareTest: a class that answers the typical shapes of messages sent
// by name (class and instance methods, numbers, strings, rectangles, values
// by reference) and logs each call. Nothing in the library uses it; it is
// there to be called from outside.
#include "platform/appkit/Geometry.h"
#include "platform/objc/Log.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/String.h"

namespace {

namespace objc = platform::objc;
using platform::appkit::Rect;
using objc::BOOL;
using objc::NSLog;

// Class methods build autoreleased instances, and the setters and getters keep plain values, so a
// caller can send a value and read it back. The log lines show what actually arrived, which makes
// a wrongly passed argument visible.
class OXDeclareTest final : public objc::Object {
    OX_OBJC_CLASS(OXDeclareTest, objc::Object)
public:
    OXDeclareTest() { NSLog("OXDeclareTest init"); }

    // ---- class methods
    static OXDeclareTest* test()
    {
        NSLog("OXDeclareTest test was called");
        // The constructor logs too, so one "test" message gives two lines.
        return Made();
    }
    static OXDeclareTest* testWithString(objc::String* text)
    {
        NSLog("OXDeclareTest testWithString:%@  was called", text);
        return Made();
    }
    static OXDeclareTest* testWithIntAndInt(int a, int b)
    {
        NSLog("OXDeclareTest testWithInt:%i  andInt:%i", a, b);
        return Made();
    }
    static OXDeclareTest* testWithFloatAndFloat(float a, float b)
    {
        NSLog("OXDeclareTest testWithInt:%f  andFloat:%f", double(a), double(b));
        return Made();
    }
    // Goes through the setters so that the string is retained by the same rule as in setString.
    // One call therefore logs four lines: this one, init, setFloat and setString.
    static OXDeclareTest* testWithFloatWithString(float value, objc::String* text)
    {
        NSLog("OXDeclareTest testWithFoat:%f  withString:%@", double(value), text);
        OXDeclareTest* made = Made();
        made->setFloat(value);
        made->setString(text);
        return made;
    }
    static OXDeclareTest* testWithRect(Rect rect)
    {
        NSLog("OXDeclareTest testWithRect:x=%f y=%f w=%f h=%f", rect.origin.x, rect.origin.y, rect.size.width,
              rect.size.height);
        OXDeclareTest* made = Made();
        made->setRect(rect);
        return made;
    }
    // The selector "getInt" exists for the class and for instances, but C++ cannot overload a
    // static and a non-static method with the same parameters, hence the separate C++ name. The
    // class answers 110, an instance its mInt.
    static int classGetInt() { return 110; }
    static objc::String* getStr()
    {
        // Made on the first call and shared by every later one. The caller gets no reference of
        // its own and must not release it.
        static objc::String* const text = objc::String::FromUTF8("The test string I'm returning");
        return text;
    }
    // Four different numbers, so a swapped field shows at once: origin 10, 20 and size 110, 220.
    static Rect classGetRect() { return Rect{{10, 20}, {110, 220}}; }
    // Mixes integer, floating-point, BOOL, pointer and object arguments in one message. The values
    // are ignored and the answer is nil.
    static objc::Object* bigMethod(int, long, float, double, BOOL, void*, objc::Object*)
    {
        NSLog("OXDeclareTest big method");
        return nullptr;
    }

    // ---- instance methods
    void runSomething() { NSLog("OXDeclareTest runSomething"); }
    void setRect(Rect rect)
    {
        NSLog("OXDeclareTest setRect: x=%f y=%f w=%f h=%f", rect.origin.x, rect.origin.y, rect.size.width,
              rect.size.height);
        mRect = rect;
    }
    void setInt(int value)
    {
        NSLog("OXDeclareTest setInt:%i", value);
        mInt = value;
    }
    void setLong(long value)
    {
        NSLog("OXDeclareTest setLong:%ld", value);
        mLong = value;
    }
    // Retains the new string before releasing the old one: when both are the same object, the
    // other order could destroy it in between. Nil simply drops the old string.
    void setString(objc::String* text)
    {
        NSLog("OXDeclareTest setString:%@", text);
        if (text) text->retain();
        if (mString) mString->release();
        mString = text;
    }
    void setFloat(float value)
    {
        NSLog("OXDeclareTest setFloat:%f", double(value));
        mFloat = value;
    }
    Rect getRect() const
    {
        NSLog("OXDeclareTest getRect: x=%f y=%f w=%f h=%f", mRect.origin.x, mRect.origin.y, mRect.size.width,
              mRect.size.height);
        return mRect;
    }
    int getInt() const
    {
        NSLog("OXDeclareTest getInt:%i", mInt);
        return mInt;
    }
    float getFloat() const
    {
        NSLog("OXDeclareTest getFloat:%f", double(mFloat));
        return mFloat;
    }
    // The string is lent, not given: a later setString or the end of this object releases it, so a
    // caller that keeps it must retain it.
    objc::String* getString() const
    {
        NSLog("OXDeclareTest getString:%@", mString);
        return mString;
    }
    // Replaces the caller's pointer without retaining the new string or releasing the old one, so
    // whoever owned the old string still has to release it. A null address is ignored.
    void modifyRef(objc::String** ref)
    {
        static objc::String* const text = objc::String::FromUTF8("The new string value");
        if (ref) *ref = text;
    }
    // Reads and writes through the address, so both directions of a by-reference argument are
    // exercised: a slot holding 21 comes back as 42.
    void modifyIntRef(int* ref)
    {
        if (ref) *ref *= 2;
    }

protected:
    // Protected, so outside code ends an instance through release and not through delete.
    ~OXDeclareTest() override
    {
        if (mString) mString->release();
    }

private:
    // Hands the new object's reference to the autorelease pool. A caller that wants the object
    // beyond the pool's life must retain it.
    static OXDeclareTest* Made() { return static_cast<OXDeclareTest*>((new OXDeclareTest)->autorelease()); }

    Rect mRect{};
    int mInt = 0;
    long mLong = 0;
    float mFloat = 0;
    // Holds one reference while set; setString and the destructor are the places that give it up.
    objc::String* mString = nullptr;
    [[maybe_unused]] objc::SEL mSel = objc::SelectorFromString("none");
    [[maybe_unused]] void* mPtr = nullptr;
    [[maybe_unused]] BOOL mBool = objc::NO;
};

OX_OBJC_DEFINE_CLASS(OXDeclareTest, "OXDeclareTest");
// Callers reach a method by the string here, not by its C++ name: testWithIntAndInt answers to
// "testWithInt:andInt:". Each argument needs its colon in the string.
OX_OBJC_CLASS_METHOD(OXDeclareTest, "test", &OXDeclareTest::test);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "testWithString:", &OXDeclareTest::testWithString);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "testWithInt:andInt:", &OXDeclareTest::testWithIntAndInt);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "testWithFloat:andFloat:", &OXDeclareTest::testWithFloatAndFloat);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "testWithFloat:withString:", &OXDeclareTest::testWithFloatWithString);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "testWithRect:", &OXDeclareTest::testWithRect);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "getInt", &OXDeclareTest::classGetInt);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "getStr", &OXDeclareTest::getStr);
OX_OBJC_CLASS_METHOD(OXDeclareTest, "getRect", &OXDeclareTest::classGetRect);
// Seven colons for the seven parameters of bigMethod. The name begins with "text", and a sender
// must spell it that way.
OX_OBJC_CLASS_METHOD(OXDeclareTest, "textWithInt:withLong:withFloat:withDouble:withBool:withVoid:withNSObj:",
                     &OXDeclareTest::bigMethod);
// Messages to an instance are registered apart from those to the class, which lets "getInt" and
// "getRect" appear in both lists.
OX_OBJC_METHOD(OXDeclareTest, "runSomething", &OXDeclareTest::runSomething);
OX_OBJC_METHOD(OXDeclareTest, "setRect:", &OXDeclareTest::setRect);
OX_OBJC_METHOD(OXDeclareTest, "setInt:", &OXDeclareTest::setInt);
OX_OBJC_METHOD(OXDeclareTest, "setLong:", &OXDeclareTest::setLong);
OX_OBJC_METHOD(OXDeclareTest, "setString:", &OXDeclareTest::setString);
OX_OBJC_METHOD(OXDeclareTest, "setFloat:", &OXDeclareTest::setFloat);
OX_OBJC_METHOD(OXDeclareTest, "getRect", &OXDeclareTest::getRect);
OX_OBJC_METHOD(OXDeclareTest, "getInt", &OXDeclareTest::getInt);
OX_OBJC_METHOD(OXDeclareTest, "getFloat", &OXDeclareTest::getFloat);
OX_OBJC_METHOD(OXDeclareTest, "getString", &OXDeclareTest::getString);
OX_OBJC_METHOD(OXDeclareTest, "modifyRef:", &OXDeclareTest::modifyRef);
OX_OBJC_METHOD(OXDeclareTest, "modifyIntRef:", &OXDeclareTest::modifyIntRef);

} // namespace
