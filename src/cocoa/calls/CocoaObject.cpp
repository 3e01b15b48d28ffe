// The entry points of the language's CocoaObject class: objects of the
// platform made and sent messages by class and selector name.
#include <ombrix/cocoa.h>
#include <ombrix/exceptions.h>

#include <cstring>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/calls/CocoaCall.h"
#include "cocoa/calls/CocoaCallReports.h"
#include "cocoa/calls/CocoaFrameworks.h"
#include "platform/objc/Log.h"

namespace {

namespace objc = platform::objc;

objc::Object* HandleOf(const CocoaObject* self) { return static_cast<objc::Object*>(self->handle); }

// Retains the new handle, then releases the one it replaces.
void StoreHandle(CocoaObject* self, objc::Object* handle)
{
    if (handle) handle->retain();
    objc::Object* old = HandleOf(self);
    self->handle = handle;
    if (old) old->release();
}

// The class of that name; nil after the report when there is none.
objc::Class* ClassNamed(const string& className)
{
    const std::string name = UTF8Bytes(className);
    objc::Class* cls = name.find('\0') == std::string::npos ? objc::ClassFromString(name) : nullptr;
    if (!cls) ReportCallRefused("There is no Objective-C class named \"" + name + "\".");
    return cls;
}

// A class method after the framework step; sent is false when nothing was sent.
CocoaAnswer SendClassMessage(stringStorage* framework, stringStorage* className, stringStorage* selector,
                             RuntimeArray* arguments, long frameworkReportLine)
{
    if (!LoadCocoaFramework(string(framework))) {
        ReportFrameworkNotLoaded(frameworkReportLine);
        return {};
    }
    objc::Class* cls = ClassNamed(string(className));
    if (!cls) return {};
    return SendCocoaMessage({.cls = cls}, string(selector), arguments);
}

bool CheckSelf(const void* self)
{
    if (self) return true;
    RaiseNilObjectException();
    return false;
}

} // namespace

extern "C" OMBRIX_API void CocoaObjectConstructor(CocoaObject* self, stringStorage* framework,
                                                  stringStorage* className, stringStorage* selector,
                                                  RuntimeArray* arguments)
{
    if (!CheckSelf(self)) return;
    const CocoaAnswer answer = SendClassMessage(framework, className, selector, arguments, 636);
    if (!answer.sent || answer.bytes.empty()) return;
    objc::NSLog("Return Type %s", answer.returnType.c_str());
    // Only an object answer becomes the handle.
    if (answer.returnType[0] != '@') return;
    objc::Object* object = nullptr;
    std::memcpy(&object, answer.bytes.data(), sizeof object);
    StoreHandle(self, object);
}

extern "C" OMBRIX_API void CocoaObjectConstructorWithHandle(CocoaObject* self, void* handle)
{
    if (!CheckSelf(self) || !handle) return;
    StoreHandle(self, static_cast<objc::Object*>(handle));
}

// The same under the name of the getter, as the library once had it; nothing calls it.
void CocoaObjectGetHandle(CocoaObject* self, void* handle) { CocoaObjectConstructorWithHandle(self, handle); }

extern "C" OMBRIX_API VariantObject* CocoaObjectInvoke(CocoaObject* self, stringStorage* selector,
                                                       RuntimeArray* arguments)
{
    if (!CheckSelf(self)) return nullptr;
    return ReturnVariant(SendCocoaMessage({.object = HandleOf(self)}, string(selector), arguments));
}

extern "C" OMBRIX_API void CocoaObjectInvokeNoReturnValue(CocoaObject* self, stringStorage* selector,
                                                          RuntimeArray* arguments)
{
    if (!CheckSelf(self)) return;
    SendCocoaMessage({.object = HandleOf(self)}, string(selector), arguments);
}

extern "C" OMBRIX_API void CocoaObjectDestructor(CocoaObject* self)
{
    if (!self) return;
    StoreHandle(self, nullptr);
}

extern "C" OMBRIX_API VariantObject* CocoaObjectSharedInvoke(stringStorage* framework, stringStorage* className,
                                                             stringStorage* selector, RuntimeArray* arguments)
{
    return ReturnVariant(SendClassMessage(framework, className, selector, arguments, 801));
}

extern "C" OMBRIX_API void CocoaObjectSharedInvokeNoReturnValue(stringStorage* framework, stringStorage* className,
                                                                stringStorage* selector, RuntimeArray* arguments)
{
    SendClassMessage(framework, className, selector, arguments, 846);
}

extern "C" OMBRIX_API void* CocoaObjectGetHandle(CocoaObject* self)
{
    if (!CheckSelf(self)) return nullptr;
    return self->handle;
}

extern "C" OMBRIX_API VariantObject* CocoaObjectGetStringConstant(stringStorage* name, stringStorage* framework)
{
    if (!LoadCocoaFramework(string(framework))) {
        ReportFrameworkNotLoaded(887);
        return nullptr;
    }
    return LoadedFrameworkConstant(string(name));
}
