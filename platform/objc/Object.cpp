#include "platform/objc/Object.h"

#include <cstdio>

#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Registration.h"

namespace platform::objc {

Class* Object::StaticClass()
{
    static Class* cls = RegisterClass("NSObject", nullptr);
    return cls;
}

Object* Object::autorelease()
{
    AutoreleasePool::AddObject(this);
    return this;
}

bool Object::respondsToSelector(SEL selector) const { return objcClass()->FindInstanceMethod(selector) != nullptr; }

bool Object::isKindOfClass(const Class* cls) const { return objcClass()->IsSubclassOf(cls); }

const char* Object::className() const { return objcClass()->Name().c_str(); }

std::string Object::DescriptionText() const
{
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + objcClass()->Name() + ": " + address + ">";
}

OX_OBJC_REGISTER_CLASS(Object);
OX_OBJC_METHOD(Object, "retain", &Object::retain);
OX_OBJC_METHOD(Object, "release", &Object::release);
OX_OBJC_METHOD(Object, "autorelease", &Object::autorelease);
OX_OBJC_METHOD(Object, "retainCount", &Object::retainCount);
OX_OBJC_METHOD(Object, "isEqual:", &Object::isEqual);
OX_OBJC_METHOD(Object, "respondsToSelector:", &Object::respondsToSelector);
OX_OBJC_METHOD(Object, "className", &Object::className);

} // namespace platform::objc
