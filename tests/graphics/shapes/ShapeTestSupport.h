// What the shape tests share: the shape classes registered as a compiled
// application would have them, shapes held for a test's length, and their
// properties read and written through the class rows by name.
#pragma once

#include <ombrix/objects.h>

#include <string>

#include "graphics/shapes/Object2D.h"

namespace shape_test {

// Registers the exception classes, Graphics and the ten shape classes, once.
void RegisterShapeClasses();

// A shape of the class, released at the end of the scope.
class Held {
public:
    explicit Held(ObjectDefinition* definition);
    explicit Held(RuntimeObject* adopted) : object_(adopted) {}
    ~Held() { RuntimeUnlockObject(object_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    RuntimeObject* get() const { return object_; }
    Object2DObject* shape() const { return AsShape(object_); }
    template <typename T>
    T* as() const
    {
        return As<T>(shape());
    }
    Object2DObject* operator->() const { return shape(); }

private:
    RuntimeObject* object_;
};

// Properties through the rows of the object's class and its superclasses.
double GetDouble(RuntimeObject* object, const char* name);
void SetDouble(RuntimeObject* object, const char* name, double value);
int32_t GetInteger(RuntimeObject* object, const char* name);
void SetInteger(RuntimeObject* object, const char* name, int32_t value);
std::string GetText(RuntimeObject* object, const char* name);
// Whether the class (or a superclass) has a row of that name.
bool HasProperty(ObjectDefinition* definition, const char* name);

// The kind tag as its four characters.
std::string KindText(const Object2DObject* shape);

// The number of references the object holds.
uint32_t References(RuntimeObject* object);

} // namespace shape_test
