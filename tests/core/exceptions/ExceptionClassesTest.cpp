// The built-in exception classes: their definitions, their registration,
// the application's classes they are bound to, and raising each by its
// definition with a message.
#include <gtest/gtest.h>

#include <string>

#include "core/AssertRecorder.h"
#include "core/ObjectTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/classes/Resolver.h"
#include "platform/objc/Object.h"

using namespace testsupport;

namespace {

// The expected properties of one built-in class. The definition is reached through a function
// because it is filled when first asked for; mark is the expected builtinMark.
struct ExceptionRow {
    ObjectDefinition* (*definition)();
    const char* name;
    bool mark;
};

// In the order of registration.
const ExceptionRow kExceptionClasses[] = {
    {RuntimeExceptionClass, "RuntimeException", true},
    {NilObjectExceptionClass, "NilObjectException", true},
    {NoOpenTransportClass, "NoOpenTransportException", true},
    {RegistryAccessErrorExceptionClass, "RegistryAccessErrorException", true},
    {SystemServiceNotAvailableExceptionClass, "ServiceNotAvailableException", true},
    {IllegalCastExceptionClass, "IllegalCastException", true},
    {InvalidParentExceptionClass, "InvalidParentException", true},
    {StackOverflowExceptionClass, "StackOverflowException", true},
    {TypeMismatchExceptionClass, "TypeMismatchException", true},
    {OutOfBoundsExceptionClass, "OutOfBoundsException", true},
    {OutOfMemoryExceptionClass, "OutOfMemoryException", true},
    {KeyNotFoundExceptionClass, "KeyNotFoundException", true},
    {EndExceptionClass, "EndException", false},
    {UnsupportedFormatExceptionClass, "UnsupportedFormatException", true},
    {KeyChainExceptionClass, "KeyChainException", true},
    {OLEExceptionClass, "OLEException", true},
    {FunctionNotFoundExceptionClass, "FunctionNotFoundException", true},
    {IllegalLockingException, "IllegalLockingException", true},
    {ThreadRunningExceptionClass, "ThreadAlreadyRunningException", true},
    {ThreadEndExceptionClass, "ThreadEndException", false},
    {ObjCExceptionClass, "ObjCException", false},
};

// Copies of what the handler saw, usable after the exception is gone. A number of -1 and an empty
// class name mean that nothing was caught, as a raise without a number gives 0.
struct Caught {
    std::string className;
    std::string message;
    int32_t number = -1;
    bool messageIsNil = false;
};

// Runs work and reports the exception that leaves it. Work that raises nothing yields the defaults
// of Caught.
template <class Work>
Caught CatchFrom(Work&& work)
{
    Caught caught;
    OMBRIX_TRY { work(); }
    OMBRIX_CATCH(e)
    {
        caught.className = ClassName(e.get());
        caught.message = StringToCString(e.fields()->Message);
        // Kept apart from the text, in which a nil message could not be told from an empty one.
        caught.messageIsNil = e.fields()->Message == nullptr;
        caught.number = e.fields()->ErrorNumber;
    }
    return caught;
}

// Besides installing the classes, the fixture checks after each test that no exception is left
// waiting and that the number of live objects is what it was at the start.
class ExceptionClasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the count, so that objects made by the installation are not taken for
        // leaks.
        classes = &InstallExceptionClasses();
        live = CountAllocatedObjects();
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeCurrentException(), nullptr);
        EXPECT_EQ(CountAllocatedObjects(), live);
    }
    // The qualifier is needed because the fixture has the same name as the type in testsupport,
    // and inside the class the plain name means the fixture.
    const testsupport::ExceptionClasses* classes = nullptr;
    int32_t live = 0;
};

TEST_F(ExceptionClasses, DefinitionsAreRegisteredInOrderAndBoundToTheApplicationsClasses)
{
    // Fills the registry that getIntrinsicClass searches below.
    AddRuntimeExceptions();
    for (const ExceptionRow& row : kExceptionClasses) {
        SCOPED_TRACE(row.name);
        ObjectDefinition* defn = row.definition();
        EXPECT_EQ(row.definition(), defn) << "filled once, the same definition after";
        EXPECT_EQ(std::string(TextOf(defn->className)), row.name);
        EXPECT_EQ(defn->kind, kPropertyTypeClass);
        EXPECT_EQ(defn->isStatic, 1);
        EXPECT_EQ(defn->builtinMark, row.mark ? 1 : 0);
        EXPECT_EQ(getIntrinsicClass(string(row.name)), defn);

        // The application's class is found by name, and the definition must then lead to that same
        // object.
        RuntimeClass* appClass = RuntimeLookupClass(string(row.name).Storage());
        ASSERT_NE(appClass, nullptr);
        EXPECT_STREQ(StringToCString(appClass->name), row.name);
        EXPECT_EQ(LookupObjectDefinition(defn), appClass);

        // Two classes have no parent: RuntimeException as the root, and ObjCException, which
        // stands outside the hierarchy. The latter also differs in its declared size, just the
        // object header, and in not being console safe.
        const bool root = defn == RuntimeExceptionClass();
        const bool objc = defn == ObjCExceptionClass();
        EXPECT_EQ(defn->super, root || objc ? nullptr : RuntimeExceptionClass());
        EXPECT_EQ(defn->objectSize, objc ? kObjectHeaderSize : int32_t(sizeof(RuntimeExceptionObject)));
        EXPECT_EQ(defn->consoleSafe, objc ? 0u : 1u);
        if (!root) {
            EXPECT_EQ(defn->methods, nullptr) << "only RuntimeException has members";
        }
    }
}

TEST_F(ExceptionClasses, RuntimeExceptionDescribesItsMembersAndBindsTheirLinkNames)
{
    ObjectDefinition* defn = RuntimeExceptionClass();
    // Registering the definition makes the link names of its members resolvable, which is checked
    // further down.
    addIntrinsicClass(defn);
    EXPECT_EQ(defn->initializer.toc, reinterpret_cast<RuntimeCode>(&RuntimeExceptionInitializer));
    EXPECT_EQ(defn->finalizer.toc, reinterpret_cast<RuntimeCode>(&RuntimeExceptionFinalizer));
    ASSERT_NE(defn->methods, nullptr);
    EXPECT_EQ(defn->methods->name, "Stack");
    EXPECT_EQ(defn->methods->BuildPrototypeReturn(), "String()");
    EXPECT_EQ(defn->methods->next, nullptr);
    EXPECT_EQ(ResolveLinkName(string("RuntimeExceptionStack")), reinterpret_cast<RuntimeCode>(&RuntimeExceptionStack));
    EXPECT_EQ(ResolveLinkName(string("RuntimeExceptionInitializer")),
              reinterpret_cast<RuntimeCode>(&RuntimeExceptionInitializer));

    // The two properties read and write an exception's fields.
    RuntimeObject* exception = CreateInstance(KeyNotFoundExceptionClass());
    ASSERT_NE(exception, nullptr);
    int found = 0;
    // The accessors come from RuntimeException's definition but are applied to a
    // KeyNotFoundException, so they have to work on instances of a subclass too.
    for (InstanceVariable* ivar = defn->GetPropertyListHead(); ivar; ivar = ivar->next) {
        if (ivar->name == "Message") {
            ++found;
            // Accessors are stored without their types, so each cast must match the property's
            // real signature. The param of the property is passed along with the object.
            auto set = reinterpret_cast<void (*)(RuntimeObject*, intptr_t, stringStorage*)>(ivar->setter);
            auto get = reinterpret_cast<stringStorage* (*)(RuntimeObject*, intptr_t)>(ivar->getter);
            set(exception, ivar->param, string("no such key").Storage());
            // The string given to the setter was a temporary and is gone by now, so the text is
            // readable only if the exception holds its own reference. The getter returns a further
            // one, released below.
            stringStorage* text = get(exception, ivar->param);
            EXPECT_STREQ(StringToCString(text), "no such key");
            RuntimeUnlockString(text);
        } else if (ivar->name == "ErrorNumber") {
            ++found;
            auto set = reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(ivar->setter);
            auto get = reinterpret_cast<int32_t (*)(RuntimeObject*, intptr_t)>(ivar->getter);
            set(exception, ivar->param, 42);
            EXPECT_EQ(get(exception, ivar->param), 42);
            // Reads the field directly, to show that the property is stored there and not merely
            // returned by its own getter.
            EXPECT_EQ(reinterpret_cast<RuntimeExceptionObject*>(exception)->ErrorNumber, 42);
        }
    }
    // Without this count the loop would pass even if neither property were in the list.
    EXPECT_EQ(found, 2);
    RuntimeUnlockObject(exception);
}

TEST_F(ExceptionClasses, EachClassRaisesAndIsCaughtWithItsMessageAndNumber)
{
    int32_t number = 0;
    for (const ExceptionRow& row : kExceptionClasses) {
        SCOPED_TRACE(row.name);
        // Increased before the skip below, so a number is the row's position from 1:
        // KeyNotFoundException is raised with 12. No class gets 0, the number expected of a raise
        // without one.
        ++number;
        ObjectDefinition* defn = row.definition();
        if (defn == ObjCExceptionClass()) continue;  // raised with its wrapped object, below
        const std::string message = std::string("raised ") + row.name;
        Caught caught = CatchFrom([&] { RaiseExceptionClassWMessage(defn, string(message.c_str()), number); });
        EXPECT_EQ(caught.className, row.name);
        EXPECT_EQ(caught.message, message);
        EXPECT_EQ(caught.number, number);

        // The short form has to leave the message nil and the number 0, with nothing carried over
        // from the raise before.
        caught = CatchFrom([&] { RaiseExceptionClass(defn); });
        EXPECT_EQ(caught.className, row.name);
        EXPECT_TRUE(caught.messageIsNil);
        EXPECT_EQ(caught.number, 0);
    }
}

TEST_F(ExceptionClasses, AnEmptyMessageIsNilAndTheCallersTextIsUnchanged)
{
    // An empty string is stored as nil, while the number is still passed on.
    Caught caught = CatchFrom([] { RaiseExceptionClassWMessage(OutOfBoundsExceptionClass(), string(), 5); });
    EXPECT_TRUE(caught.messageIsNil);
    EXPECT_EQ(caught.number, 5);

    string text("kept");
    stringStorage* before = text.Storage();
    caught = CatchFrom([&] { RaiseExceptionClassWMessage(TypeMismatchExceptionClass(), text, 1); });
    EXPECT_EQ(caught.message, "kept");
    // The same storage with a count of 1 shows that the raise neither replaced the caller's string
    // nor kept a reference after the exception was released.
    EXPECT_EQ(text.Storage(), before);
    EXPECT_EQ(before->refCount, 1) << "the exception's reference went with it";
}

TEST_F(ExceptionClasses, AClassTheApplicationLacksRaisesNilObjectExceptionInstead)
{
    // No application class is made for this definition. It is static so that the lambda below can
    // name it without a capture.
    static ObjectDefinition sUnprovided;
    DefineClass(sUnprovided, {.name = "UnprovidedException", .super = RuntimeExceptionClass(),
                              .objectSize = sizeof(RuntimeExceptionObject)});
    // The replacement exception carries neither the message "lost" nor the number 3.
    Caught caught = CatchFrom([] { RaiseExceptionClassWMessage(&sUnprovided, string("lost"), 3); });
    EXPECT_EQ(caught.className, "NilObjectException");
    EXPECT_TRUE(caught.messageIsNil);
    EXPECT_EQ(caught.number, 0);
}

TEST_F(ExceptionClasses, ObjCExceptionHoldsItsWrappedObjectUntilItGoes)
{
    ObjCExceptionClass();
    // The new object starts with one reference, which belongs to the test and is given up at the
    // end.
    auto* native = new platform::objc::Object;
    ASSERT_EQ(native->retainCount(), 1u);
    uint32_t retainedWhileCaught = 0;
    std::string className;
    OMBRIX_TRY { RaiseObjCException(native); }
    OMBRIX_CATCH(e)
    {
        className = ClassName(e.get());
        // Read inside the handler, where the exception still holds its reference: the count goes
        // from 1 to 2 here and back to 1 once the exception is gone.
        retainedWhileCaught = native->retainCount();
        EXPECT_EQ(reinterpret_cast<ObjCExceptionObject*>(e.get())->nativeException, native);
        EXPECT_EQ(e.fields()->Message, nullptr);
    }
    EXPECT_EQ(className, "ObjCException");
    EXPECT_EQ(retainedWhileCaught, 2u);
    EXPECT_EQ(native->retainCount(), 1u);
    native->release();
}

TEST_F(ExceptionClasses, ADestroyedClassIsNoLongerFoundForItsDefinitionOrName)
{
    // Static, so the definition outlives the test that registers it.
    static ObjectDefinition sGadget;
    DefineClass(sGadget, {.name = "TransientGadget"});
    addIntrinsicClass(&sGadget);
    {
        // The scope ends with the block and takes the class with it, so the lookups inside succeed
        // and the same ones after the block must give null.
        ClassScope scope;
        RuntimeClass* first = MakeClass({"TransientGadget", nullptr, 0, false});
        EXPECT_EQ(RuntimeLookupClass(string("TransientGadget").Storage()), first);
        EXPECT_EQ(LookupObjectDefinition(&sGadget), first);
    }
    EXPECT_EQ(RuntimeLookupClass(string("TransientGadget").Storage()), nullptr);
    // The definition was already bound to the first class by the lookup above; that binding must
    // go with the class, or this would return a dangling pointer.
    EXPECT_EQ(LookupObjectDefinition(&sGadget), nullptr);
    ClassScope scope;
    // A new class of the same name has to be bound afresh, so an earlier failed lookup may not
    // stick to the definition either.
    RuntimeClass* second = MakeClass({"TransientGadget", nullptr, 0, false});
    EXPECT_EQ(RuntimeLookupClass(string("TransientGadget").Storage()), second);
    EXPECT_EQ(LookupObjectDefinition(&sGadget), second);
}

} // namespace
