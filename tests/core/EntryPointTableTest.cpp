/*
 * Checks the fixed table that pairs entry point names with function addresses: its size and row
 * format, agreement between rows, and the addresses of a few known functions. A name can stand in
 * several rows, so the tests gather rows into sets and maps before judging them. A row with null
 * code is not bound yet; that is tolerated and listed, except for the known functions, which must
 * be bound.
 */
#include "core/EntryPointTable.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

#include <ombrix/classes.h>
#include <ombrix/strings.h>

namespace {

// Functions this build is known to contain, by the name their row is found under.
const std::map<std::string, void*>& KnownFunctions()
{
    static const std::map<std::string, void*> known = {
        {"RuntimeLockString", reinterpret_cast<void*>(&RuntimeLockString)},
        {"RuntimeUnlockString", reinterpret_cast<void*>(&RuntimeUnlockString)},
        {"StringFromCString", reinterpret_cast<void*>(&StringFromCString)},
        {"StringToCString", reinterpret_cast<void*>(&StringToCString)},
    };
    return known;
}

// Rows whose name is not the name of their function.
const std::map<std::string, std::string> kRenamed = {
    {"getterWinHWND", "windowHWNDGetter"},
    {"pluginObjectType", "PluginGetClassRef"},
    {"CreateInstance", "RuntimeNewObject"},
    {"OMBRSetPropValueBoolean", "OMBRSetPropValueUInt8"},
    {"OMBRGetPropValueBool", "OMBRGetPropValueUInt8"},
    {"GetControlBounds", "PluginGetControlBounds"},
};

// Gives the name of the function behind a row: "CreateInstance" becomes "RuntimeNewObject", and a
// name not in kRenamed comes back unchanged.
std::string FunctionName(const std::string& rowName)
{
    auto it = kRenamed.find(rowName);
    return it == kRenamed.end() ? rowName : it->second;
}

TEST(EntryPointTable, HasTheFixedShape)
{
    auto table = HardCodedRelocTable();
    // Fatal, because front() and back() below need a table that is not empty.
    ASSERT_EQ(table.size(), 846u);
    std::set<std::string> names;
    size_t withWord = 0;
    for (const RelocEntry& row : table) {
        ASSERT_NE(row.name, nullptr);
        names.insert(row.name);
        EXPECT_EQ(row.reserved, 0u) << row.name;
        if (row.procInfo) {
            ++withWord;
            EXPECT_EQ(row.procInfo & 0xF, 5u) << row.name << " has a calling convention other than 5";
        }
    }
    // 846 rows with 822 names leave 24 rows that repeat a name.
    EXPECT_EQ(names.size(), 822u);
    // Keeps the convention check above from passing merely because no row had a word.
    EXPECT_GT(withWord, 0u);
    EXPECT_STREQ(table.front().name, "controlEnabledSetter");
    EXPECT_STREQ(table.back().name, "TakeCurrentException");
}

TEST(EntryPointTable, RowsOfOneNameAgreeAndDistinctFunctionsStayDistinct)
{
    std::map<std::string, void*> byName;
    std::map<void*, std::string> byFunction;
    for (const RelocEntry& row : HardCodedRelocTable()) {
        auto [it, fresh] = byName.emplace(row.name, row.code);
        if (!fresh) {
            // Null counts as a value here, so rows of one name must be all bound or all unbound.
            EXPECT_EQ(it->second, row.code) << row.name << " is bound to two functions";
        }
        // Unbound rows all hold null and would otherwise seem to share one function.
        if (!row.code) continue;
        // Two names may share a function only when one of them is a renamed row
        // of the other's function.
        auto [f, first] = byFunction.emplace(row.code, FunctionName(row.name));
        if (!first) {
            EXPECT_EQ(f->second, FunctionName(row.name)) << row.name << " shares its function with another name";
        }
    }
}

TEST(EntryPointTable, BoundRowsLeadToTheirOwnFunctions)
{
    std::map<std::string, void*> bound;
    for (const RelocEntry& row : HardCodedRelocTable())
        if (row.code) bound[row.name] = row.code;
    for (const auto& [name, function] : KnownFunctions()) {
        auto it = bound.find(name);
        // Fatal, since the next line reads through the iterator.
        ASSERT_NE(it, bound.end()) << name << " exists but its row is unbound";
        EXPECT_EQ(it->second, function) << name << " resolves to the wrong function";
    }
}

TEST(EntryPointTable, ReportsTheNamesStillUnbound)
{
    std::set<std::string> unbound, seen;
    for (const RelocEntry& row : HardCodedRelocTable()) {
        seen.insert(row.name);
        if (!row.code) unbound.insert(row.name);
    }
    EntryPointCounts counts = CountEntryPointNames();
    EXPECT_EQ(counts.names, seen.size());
    // A name counts as unbound if even one of its rows is.
    EXPECT_EQ(counts.boundNames, seen.size() - unbound.size());
    // Printed for information; unbound names do not fail the test.
    std::cout << "entry points bound: " << counts.boundNames << " of " << counts.names << " names\n";
    std::cout << "not yet bound (" << unbound.size() << "):";
    for (const std::string& name : unbound) std::cout << ' ' << name;
    std::cout << '\n';
}

} // namespace
