// The structure-field string entry points raise the language's exceptions
// for what compiled code can hand them wrongly.
#include <ombrix/exceptions.h>
#include <ombrix/strings.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/ObjectTestSupport.h"

using namespace testsupport;

namespace {

// Returns the class name of the language exception that the call raised, or an empty string if it
// raised none. The handler releases the exception, and a C++ exception would pass through to the
// test.
std::string RaisedBy(const std::function<void()>& call)
{
    std::string raised;
    OMBRIX_TRY { call(); }
    OMBRIX_CATCH(e) { raised = ClassName(e); }
    return raised;
}

TEST(StringFieldRaises, BadStructureOrPlace)
{
    InstallExceptionClasses();
    ClassScope scope;
    stringStorage* text = StringFromCString("abcd");
    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    // A marker that is never followed: calls that raise leave it alone, so the null found at the
    // end must come from the last call, which returns normally.
    stringStorage* got = reinterpret_cast<stringStorage*>(1);

    EXPECT_EQ(RaisedBy([&] { RuntimeSetStructureString(nullptr, 0, 4, text); }), "NilObjectException");
    // Offset -1 would put the text before the buffer; the next call has a valid offset and a
    // negative width instead.
    EXPECT_EQ(RaisedBy([&] { RuntimeSetStructureString(buffer, -1, 4, text); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { RuntimeSetStructureString(buffer, 0, -4, text); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { RuntimeSetStructureWString(nullptr, 0, 4, text); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { RuntimeSetStructureWString(buffer, -2, 4, text); }), "OutOfBoundsException");
    EXPECT_EQ(std::string(buffer, 8), "XXXXXXXX") << "nothing written after a raise";
    EXPECT_EQ(RaisedBy([&] { got = RuntimeGetStructureString(0, nullptr, 4); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { got = RuntimeGetStructureString(0, buffer, -1); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { got = RuntimeGetStructureContents(nullptr, 4); }), "NilObjectException");

    // A width of 0 and an empty size are no error.
    EXPECT_EQ(RaisedBy([&] { RuntimeSetStructureString(nullptr, -1, 0, text); }), "");
    EXPECT_EQ(RaisedBy([&] { got = RuntimeGetStructureContents(nullptr, 0); }), "");
    EXPECT_EQ(got, nullptr);
    RuntimeUnlockString(text);
}

} // namespace
