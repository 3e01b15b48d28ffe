// The table of the language's global functions: its rows in order, their
// declarations, the lookups by index and by name, and which functions are
// bound in this build.
#include <gtest/gtest.h>

#include <ombrix/globals.h>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/entrypoints/GlobalFunctions.h"
#include "core/classes/Resolver.h"

namespace {

// The declaration texts of a row, as the class tables build them.
struct Declaration {
    // The whole parameter list as one text, such as "source As String, start As Integer"; empty
    // when the function takes none.
    std::string params;
    // The result type alone, such as "String()" for an array; empty when the function returns
    // nothing.
    std::string result;
};

// Copies the row into a temporary ObjectMethod and lets that build both texts, so the table itself
// is not touched. The row must not be null, as it is read without a check.
Declaration DeclarationOf(const MethodRow* row)
{
    ObjectMethod method;
    method.row = *row;
    return {method.BuildPrototypeParams(), method.BuildPrototypeReturn()};
}

// Scans the table in order and returns the first row with this link name in the wanted form, or
// null. The link name alone may not settle it, so extends picks between the ordinary row and the
// Extends row.
const MethodRow* RowWithLinkName(const char* linkName, bool extends = false)
{
    for (int32_t i = 0; i < CountIntrinsicFunctions(); ++i) {
        const MethodRow* row = GetIntrinsicFunction(i);
        // Only the kMethodExtends bit is tested, and it must equal the request: an Extends row is
        // passed over when extends is false, and an ordinary one when it is true.
        if (std::string(row->method.linkName) == linkName && ((row->extendsAssigns & kMethodExtends) != 0) == extends)
            return row;
    }
    return nullptr;
}

TEST(GlobalFunctions, TheTableHasItsRowsInOrderHoweverOftenItIsBuilt)
{
    EXPECT_EQ(CountIntrinsicFunctions(), 254);
    // An explicit build must leave the count at 254; appending the rows a second time would double
    // it.
    CreateIntrinsicFunctions();
    EXPECT_EQ(CountIntrinsicFunctions(), 254);

    EXPECT_STREQ(GetIntrinsicFunction(0)->name, "OpenURLMovie");
    EXPECT_STREQ(GetIntrinsicFunction(217)->name, "_InitPluginEntrypoints");
    EXPECT_STREQ(GetIntrinsicFunction(218)->name, "Mid");
    EXPECT_STREQ(GetIntrinsicFunction(253)->name, "InStrB");
    // Valid indexes run from 0 to 253. The index just past the end and a negative one both give
    // null instead of reading outside the table.
    EXPECT_EQ(GetIntrinsicFunction(254), nullptr);
    EXPECT_EQ(GetIntrinsicFunction(-1), nullptr);

    // Rows 218 on are the Extends forms; none before.
    std::map<std::string, int> overloads;
    for (int32_t i = 0; i < 254; ++i) {
        const MethodRow* row = GetIntrinsicFunction(i);
        EXPECT_EQ(row->extendsAssigns, i >= 218 ? kMethodExtends : 0) << i << " " << row->name;
        // Counts the ordinary rows only, so Extends twins do not add to the totals. Mid, for
        // example, has two ordinary rows, and its Extends form at row 218 is left out.
        if (i < 218) ++overloads[row->name];
    }
    // Overloads are separate rows with the same name, usually one for each parameter type. A name
    // missing from the table would read as 0 here and fail.
    EXPECT_EQ(overloads["Hex"], 11);
    EXPECT_EQ(overloads["Oct"], 11);
    EXPECT_EQ(overloads["Bin"], 11);
    EXPECT_EQ(overloads["Str"], 12);
    EXPECT_EQ(overloads["MsgBox"], 2);
    EXPECT_EQ(overloads["Mid"], 2);
}

// A lookup by name can return just one row, so for overloaded functions the order of the table
// decides which one it is.
TEST(GlobalFunctions, LookupByNameIgnoresCaseAndFindsTheFirstRow)
{
    const MethodRow* len = GetIntrinsicFunction(string("len"));
    ASSERT_NE(len, nullptr);
    EXPECT_STREQ(len->name, "Len");
    EXPECT_STREQ(len->method.linkName, "StringDBCSLen");
    EXPECT_EQ(len->extendsAssigns, 0) << "the ordinary row comes before its Extends twin";

    const MethodRow* hex = GetIntrinsicFunction(string("HEX"));
    ASSERT_NE(hex, nullptr);
    // Hex has eleven ordinary rows; the one for Int8 is the answer because it stands first among
    // them. Reordering the overloads would change this result.
    EXPECT_STREQ(hex->method.linkName, "RuntimeHexInt8");
    EXPECT_EQ(GetIntrinsicFunction(string("NoSuchFunction")), nullptr);
    EXPECT_EQ(GetIntrinsicFunction(string()), nullptr);
}

TEST(GlobalFunctions, RowsDeclareTheirParametersAndResults)
{
    struct Case {
        const char* linkName;
        bool extends;
        const char* params;
        const char* result;
    };
    // The samples cover the forms a declaration can take here: a leading Extends, ByRef,
    // ParamArray, array parameters written with parentheses, and defaults after an equals sign.
    // Spacing counts, since the texts are compared whole.
    const Case cases[] = {
        {"StringDBCSMid3", false, "source As String, start As Integer, length As Integer", "String"},
        {"StringDBCSMid2", true, "Extends source As String, start As Integer", "String"},
        {"StringSplit", false, "source As String, delimiter As String=\" \"", "String()"},
        {"StringSplitB", true, "Extends source As String, delimiter As String=\" \"", "String()"},
        {"StringJoin", false, "fields() As String, delimiter As String=\" \"", "String"},
        {"VB_RuntimeMsgBox", false, "message As String, buttons As Integer=0, title As String=\"\"", "Integer"},
        {"RuntimeMsgBox", false, "message As String", ""},
        {"parseDate", false, "text As String, ByRef value As Date", "Boolean"},
        {"getTextEncoding", false, "base As Integer, variant As Integer=0, format As Integer=0", "TextEncoding"},
        {"RuntimeMax", false, "value1 As Double, value2 As Double, ParamArray moreValues As Double", "Double"},
        {"RuntimeSpeak", false, "phrase As Variant, interrupt As Boolean=False", ""},
        {"RuntimeOpenPrinter", false, "setup As PrinterSetup=Nil", "Graphics"},
        {"RuntimeGetFolderItem", false, "path As String, pathMode As Integer=0", "FolderItem"},
        {"RuntimeHexUInt16", false, "value As UInt16", "String"},
        {"StringStrCurrency", false, "value As Currency", "String"},
        {"StringExtendsInStr", true, "Extends source As String, start As Integer=0, find As String", "Integer"},
        {"RuntimeUnhandledException", false, "exc As RuntimeException", "Boolean"},
        {"getHilightColor", false, "", "Color"},
        {"runCLong", false, "str As String", "Int64"},
        {"BitwiseXor", false, "value As UInt64, value2 As UInt64", "UInt64"},
        {"RuntimeRegisterConsoleAppObject", false, "app As ConsoleApplication, service As Boolean", ""},
    };
    for (const Case& c : cases) {
        const MethodRow* row = RowWithLinkName(c.linkName, c.extends);
        // Guards DeclarationOf, which reads the row without checking for null.
        ASSERT_NE(row, nullptr) << c.linkName;
        const Declaration declaration = DeclarationOf(row);
        EXPECT_EQ(declaration.params, c.params) << c.linkName;
        EXPECT_EQ(declaration.result, c.result) << c.linkName;
    }
    // Only the three obsolete folders are marked 0x8004; console functions 0x804.
    EXPECT_EQ(RowWithLinkName("getAppleMenuFolder")->flags, 0x8004u);
    // All three values share bit 0x4. The obsolete folders add 0x8000 to it and the console
    // functions add 0x800, while this ordinary folder has neither.
    EXPECT_EQ(RowWithLinkName("getDesktopFolder")->flags, 0x4u);
    EXPECT_EQ(RowWithLinkName("RuntimeConsolePrint")->flags, 0x804u);
}

// Walks every row: a bound one must resolve by link name to the same address the row holds, and an
// unbound one is gathered for the listing. A second list then names functions that have to be
// bound.
TEST(GlobalFunctions, BoundRowsResolveByTheirLinkNamesAndTheRestIsListed)
{
    // These rows may hold no address without being reported as missing from the build.
    const std::set<std::string> nameOnly = {"RuntimeRegisterAppObject", "RuntimeRegisterConsoleAppObject",
                                            "_InitPluginEntrypoints"};
    std::set<std::string> unbound;
    for (int32_t i = 0; i < CountIntrinsicFunctions(); ++i) {
        const MethodRow* row = GetIntrinsicFunction(i);
        // Checked before the std::string below is made from it, which a null pointer would make
        // undefined.
        ASSERT_NE(row->method.linkName, nullptr);
        const std::string linkName = row->method.linkName;
        // A null address has nothing to compare, so the row is noted by link name and skipped.
        // Overloads sharing a link name would appear once, as unbound is a set.
        if (!row->method.toc) {
            if (!nameOnly.count(linkName)) unbound.insert(linkName);
            continue;
        }
        EXPECT_EQ(ResolveLinkName(string(row->method.linkName)), row->method.toc) << linkName;
    }
    // The functions of the common entry points, message boxes, numbers,
    // exceptions, strings, encodings and values are part of this library.
    for (const char* bound : {"getWindow", "getWindowCount", "getAppObject", "getSystemObject", "getArrowCursor",
                              "RuntimeTicks", "RuntimeMicroseconds", "RuntimeBeep", "GlobalShowURL",
                              "getUserCancelled", "getFrameColor", "GetDisabledTextColor", "getHilightColor",
                              "IsCMMClick", "clearFocus", "newAppleEventObject", "getAppleEventTarget",
                              "RuntimeMsgBox", "VB_RuntimeMsgBox", "BitwiseAnd", "RuntimeHexInt8",
                              "RuntimeUnhandledException", "rnd", "RuntimeMax", "RuntimeMin", "VarType", "IsNull",
                              "parseDate", "newMemoryBlock", "StringSplit", "StringJoin", "StringDBCSMid3",
                              "StringStrCompare", "getTextEncoding", "guessJapaneseEncoding", "runCLong",
                              "RuntimeReplaceLineEndings", "RuntimeGetEndOfLineObject", "RuntimeConsolePrint"})
        EXPECT_FALSE(unbound.count(bound)) << bound << " should be bound";
    EXPECT_FALSE(unbound.count("RuntimeRegisterAppObject"));

    std::string list;
    for (const std::string& name : unbound) list += (list.empty() ? "" : " ") + name;
    // Stores the names in the test report as well as printing them. Their number is not checked,
    // so functions that are still unbound do not fail the test unless the list above names them.
    RecordProperty("unbound", list);
    std::cout << unbound.size() << " global functions are not part of this build yet: " << list << "\n";
}

} // namespace
