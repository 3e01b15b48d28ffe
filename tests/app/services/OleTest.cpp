// OLEObject, OLEParameter and RegistryItem on this platform: automation
// raises OLEException, registry items cannot be made, and the rest answers
// empty values; values held by a parameter are kept and released.
#include <gtest/gtest.h>

#include <ombrix/system.h>

#include <functional>
#include <string>

#include "SysTestSupport.h"
#include "app/services/OLEObjects.h"
#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ObjectDefinition.h"
#include "values/VariantClass.h"

namespace {

using systest::ClassScope;
using systest::Owned;
using systest::RaisedBy;
using systest::Take;
using systest::TextArg;

// Drives the OLE and registry entry points directly and pins down how they behave where automation
// is unavailable. The fixture keeps the needed classes in place for the length of each test, and
// objects are made with NewInstance and held by Owned, which gives its reference back at scope
// end. Calls expected to raise go through RaisedBy, which reports the class, message and number of
// the exception. The parameter test is different: it exercises working storage and follows
// reference counts through set, read, repeated set and destruction.
class OleClasses : public testing::Test {
protected:
    ClassScope classes{VariantClass(), OLEObjectClass(), OLEParameterClass(), RegistryItemClass()};
};

TEST_F(OleClasses, AutomationMembersRaiseOLEException)
{
    Owned object(systest::NewInstance(OLEObjectClass()));
    ASSERT_NE(object.get(), nullptr);
    // Both constructors run outside RaisedBy, so they are expected to succeed; the refusal comes
    // only once a member is used.
    OLEObjectProgramIDConstructor(object, TextArg("Word.Application"));
    OLEObjectNewInstanceConstructor(object, TextArg("Word.Application"), true);

    // Entries that return an object pass it to RuntimeUnlockObject, so a call that unexpectedly
    // returned instead of raising would not also leak its result. Covering another member takes
    // just one more entry here.
    const std::function<void()> calls[] = {
        [&] { RuntimeUnlockObject(OLEObjectInvoke(object, TextArg("Quit"))); },
        [&] { OLEObjectInvokeNoReturnValue(object, TextArg("Quit")); },
        [&] { RuntimeUnlockObject(OLEObjectInvokeWithParams(object, TextArg("Open"), nullptr)); },
        [&] { OLEObjectInvokeWithParamsNoReturnValue(object, TextArg("Open"), nullptr); },
        [&] { RuntimeUnlockObject(OLEObjectPropertyGetter(object, TextArg("Visible"))); },
        [&] { OLEObjectPropertySetter(object, TextArg("Visible"), nullptr); },
        [&] { OLEObjectPropertySetterWithValue(object, TextArg("Visible"), true, nullptr); },
        [&] { OLEObjectPropertySetterWithParameters(object, TextArg("Visible"), nullptr, nullptr); },
        [&] { OLEObjectPropertyArrayGetter(object, TextArg("Items")); },
        [&] { OLEObjectPropertyArrayWithParametersGetter(object, TextArg("Items"), nullptr); },
        [&] { OLEObjectNoReturnOperatorLookup(object, TextArg("Select_"), nullptr); },
        [&] { RuntimeUnlockObject(OLEObjectOperatorLookup(object, TextArg("Name"), nullptr)); },
        [&] { OLEObjectOperatorLookupSetterWithParameters(object, TextArg("Name"), nullptr, nullptr); },
    };
    // The index is streamed into each expectation because the lambdas have no names: a failure
    // showing 2 means the third entry, OLEObjectInvokeWithParams.
    for (size_t i = 0; i < std::size(calls); ++i) {
        systest::Raised raised = RaisedBy(calls[i]);
        EXPECT_EQ(raised.className, "OLEException") << i;
        EXPECT_EQ(raised.message, "OLE not supported on this platform.") << i;
        EXPECT_EQ(raised.number, 1) << i;
    }
}

TEST_F(OleClasses, AFreshObjectConvertsToItself)
{
    Owned object(systest::NewInstance(OLEObjectClass()));
    // The conversion hands back a counted reference to the same object, which this second Owned
    // must release. That makes two references while both are in scope.
    Owned converted(OLEObjectOperatorConvert(object));
    EXPECT_EQ(converted.get(), object.get());
    EXPECT_EQ(object.get()->refCount, 2) << "the Variant carries its own reference";
    EXPECT_EQ(Take(OLEObjectTypeName(object)), "");
    EXPECT_EQ(OLEObjectGetHandle(object), 0);
    EXPECT_EQ(COMVARIANTToOXVariant(nullptr), nullptr);
    // The return value is 0 even with a null destination, so nothing is written through that
    // pointer here.
    EXPECT_EQ(OXVariantToCOMVARIANT(object, nullptr), 0);
    // Without a held value the operators have nothing to work on.
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockObject(OLEObjectOperatorAdd(object, object)); }).className,
              "NilObjectException");
}

TEST_F(OleClasses, EventTriggeredAnswersNilWhenNotImplemented)
{
    Owned object(systest::NewInstance(OLEObjectClass()));
    // With no implementation of the event attached to the instance, the call returns null and does
    // not raise.
    EXPECT_EQ(OLEObjectEventTriggered(object, TextArg("Click"), nullptr), nullptr);
    ASSERT_NE(OLEObjectEventTriggeredHook(), nullptr);
    EXPECT_EQ(std::string(OLEObjectEventTriggeredHook()->name.CString()), "EventTriggered");
}

TEST_F(OleClasses, ParameterHoldsItsValueAndReleasesIt)
{
    // Declared outside the inner block so that it outlives the parameter; the last check can then
    // see which references the parameter gave back.
    Owned value(systest::NewInstance(OLEObjectClass()));
    {
        Owned parameter(systest::NewInstance(OLEParameterClass()));
        auto* fields = reinterpret_cast<OLEParameterFields*>(parameter.get());
        // Set by hand first, because otherwise the 0 expected after the value setter could simply
        // be the field's initial state.
        fields->isArray = 1;
        OLEParameterValueSetter(parameter, 0, value);
        EXPECT_EQ(fields->isArray, 0);
        EXPECT_EQ(value.get()->refCount, 2);
        // The getter adds a reference for its caller. From here the count is three: one for value,
        // one inside the parameter and one for read.
        Owned read(OLEParameterValueGetter(parameter, 0));
        EXPECT_EQ(read.get(), value.get());
        // Still three afterwards. A setter that took the new reference without dropping the old
        // one would show four.
        OLEParameterValueSetter(parameter, 0, value);
        EXPECT_EQ(value.get()->refCount, 3) << "the same value again keeps one reference";
        // Storing an array, even a null one, turns the flag back on, the reverse of what the plain
        // value setter did.
        OLEParameterValueArraySetter(parameter, 0, nullptr);
        EXPECT_EQ(fields->isArray, 1);

        // Written by property name and then read through the raw fields as well, which ties the
        // names Type and PassByref to the right members of OLEParameterFields.
        systest::WriteProperty<int32_t>(parameter, "Position", 4);
        systest::WriteProperty<int32_t>(parameter, "Type", 8);
        systest::WriteProperty<int32_t>(parameter, "PassByref", 1);
        EXPECT_EQ(systest::ReadProperty<int32_t>(parameter, "Position"), 4);
        EXPECT_EQ(fields->type, 8);
        EXPECT_EQ(fields->passByRef, 1);
    }
    // Locals are destroyed in reverse order, so read lets go first and the parameter after it,
    // leaving only the reference held by value.
    EXPECT_EQ(value.get()->refCount, 1) << "released with the parameter";
}

TEST_F(OleClasses, RegistryItemsCannotBeMadeAndAnswerNothing)
{
    // NewInstance allocates without running either constructor, so there is an instance to call
    // the members on even though both constructors raise.
    Owned item(systest::NewInstance(RegistryItemClass()));
    EXPECT_EQ(RaisedBy([&] { RegistryItemPathCtor(item, TextArg("HKEY_CURRENT_USER\\Software"), true); }).className,
              "RegistryAccessErrorException");
    EXPECT_EQ(RaisedBy([&] { RegistryItemCopyCtor(item, item); }).className, "RegistryAccessErrorException");
    EXPECT_EQ(RegistryItemAddFolder(item, TextArg("x")), nullptr);
    EXPECT_EQ(RegistryItemChild(item, TextArg("x")), nullptr);
    EXPECT_EQ(RegistryItemItem(item, 0), nullptr);
    EXPECT_EQ(RegistryItemValueGetter(item, TextArg("x")), nullptr);
    EXPECT_EQ(RegistryItemNumValueGetter(item, 0), nullptr);
    EXPECT_EQ(RegistryItemDefaultValueGetter(item, 0), nullptr);
    EXPECT_EQ(Take(RegistryItemNameGetter(item, 0)), "");
    // The key type and both counts answer -1 rather than 0, so callers can tell them from a real,
    // empty folder.
    EXPECT_EQ(RegistryItemKeyTypeGetter(item, 0), -1);
    EXPECT_EQ(systest::ReadProperty<RuntimeObject*>(item, "Parent"), nullptr);
    EXPECT_EQ(systest::ReadProperty<int32_t>(item, "KeyCount"), -1);
    EXPECT_EQ(systest::ReadProperty<int32_t>(item, "FolderCount"), -1);
    EXPECT_EQ(Take(systest::ReadProperty<stringStorage*>(item, "Path")), "");
    // Neither call returns anything; the check is that they come back without raising.
    RegistryItemDelete(item, TextArg("x"));
    RegistryItemValueSetter(item, TextArg("x"), nullptr);
}

} // namespace
