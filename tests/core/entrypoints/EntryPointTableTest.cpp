/*
 * Checks the table that ties entry point names to function addresses, reading the same rows from
 * several sides. A row carries a name, a code address that is null while unbound, a procedure
 * information word and a reserved field. The tests fix the table's size and ends, decode sample
 * words, and require rows of one name to agree. They then compare bound addresses with a hand-kept
 * map and with the image's symbol table, and finally print the names left unbound. FunctionName
 * sits between rows and functions wherever a row is named differently from the function it leads
 * to.
 */
#include "core/entrypoints/EntryPointTable.h"
#include "core/exceptions/SymbolLookup.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

namespace {

// Functions this build contains, by the name their row is found under. A row
// that binds when its function lands is added here with it.
const std::map<std::string, void*>& KnownFunctions()
{
    // Built on the first call and then shared by reference. Keys are row names, not function
    // names, so CreateInstance and RuntimeNewObject both hold the address of RuntimeNewObject.
    // Taking an address also makes the linker demand the function, so an entry added before its
    // function exists breaks the build rather than a test.
    static const std::map<std::string, void*> known = {
        {"CreateInstance", reinterpret_cast<void*>(&RuntimeNewObject)},
        {"DelegateTargetGetter", reinterpret_cast<void*>(&DelegateTargetGetter)},
        {"LockCFString", reinterpret_cast<void*>(&LockCFString)},
        {"LockWString", reinterpret_cast<void*>(&LockWString)},
        {"RaiseNilObjectException", reinterpret_cast<void*>(&RaiseNilObjectException)},
        {"RaiseOutOfBoundsException", reinterpret_cast<void*>(&RaiseOutOfBoundsException)},
        {"RegisterFDE", reinterpret_cast<void*>(&RegisterFDE)},
        {"RuntimeAddString", reinterpret_cast<void*>(&RuntimeAddString)},
        {"RuntimeAllocateAttributeTable", reinterpret_cast<void*>(&RuntimeAllocateAttributeTable)},
        {"RuntimeCheckCast", reinterpret_cast<void*>(&RuntimeCheckCast)},
        {"RuntimeCheckDelegateCast", reinterpret_cast<void*>(&RuntimeCheckDelegateCast)},
        {"RuntimeClassOf", reinterpret_cast<void*>(&RuntimeClassOf)},
        {"RuntimeCompareDelegates", reinterpret_cast<void*>(&RuntimeCompareDelegates)},
        {"RuntimeCreateDelegate", reinterpret_cast<void*>(&RuntimeCreateDelegate)},
        {"RuntimeDebugMemoryUsed", reinterpret_cast<void*>(&RuntimeDebugMemoryUsed)},
        {"RuntimeDebugObjectClass", reinterpret_cast<void*>(&RuntimeDebugObjectClass)},
        {"RuntimeDebugObjectCount", reinterpret_cast<void*>(&RuntimeDebugObjectCount)},
        {"RuntimeDebugObjectID", reinterpret_cast<void*>(&RuntimeDebugObjectID)},
        {"RuntimeDebugObjectRefs", reinterpret_cast<void*>(&RuntimeDebugObjectRefs)},
        {"RuntimeDestroyClass", reinterpret_cast<void*>(&RuntimeDestroyClass)},
        {"RuntimeGetStructureContents", reinterpret_cast<void*>(&RuntimeGetStructureContents)},
        {"RuntimeGetStructureString", reinterpret_cast<void*>(&RuntimeGetStructureString)},
        {"RuntimeLockObject", reinterpret_cast<void*>(&RuntimeLockObject)},
        {"RuntimeLockString", reinterpret_cast<void*>(&RuntimeLockString)},
        {"RuntimeLockUnlockObjects", reinterpret_cast<void*>(&RuntimeLockUnlockObjects)},
        {"RuntimeLockUnlockStrings", reinterpret_cast<void*>(&RuntimeLockUnlockStrings)},
        {"RuntimeLookupClass", reinterpret_cast<void*>(&RuntimeLookupClass)},
        {"RuntimeLookupInterfaceVtable", reinterpret_cast<void*>(&RuntimeLookupInterfaceVtable)},
        {"RuntimeNewClass", reinterpret_cast<void*>(&RuntimeNewClass)},
        {"RuntimeNewObject", reinterpret_cast<void*>(&RuntimeNewObject)},
        {"RuntimeNewVtable", reinterpret_cast<void*>(&RuntimeNewVtable)},
        {"RuntimeObjectIsa", reinterpret_cast<void*>(&RuntimeObjectIsa)},
        {"RuntimeRaiseException", reinterpret_cast<void*>(&RuntimeRaiseException)},
        {"RuntimeRaiseFunctionNotFoundException", reinterpret_cast<void*>(&RuntimeRaiseFunctionNotFoundException)},
        {"RuntimeReraiseException", reinterpret_cast<void*>(&RuntimeReraiseException)},
        {"RuntimeSetStructureString", reinterpret_cast<void*>(&RuntimeSetStructureString)},
        {"RuntimeUnhandledException", reinterpret_cast<void*>(&RuntimeUnhandledException)},
        {"RuntimeUnlockObject", reinterpret_cast<void*>(&RuntimeUnlockObject)},
        {"RuntimeUnlockString", reinterpret_cast<void*>(&RuntimeUnlockString)},
        {"StringFromCFString", reinterpret_cast<void*>(&StringFromCFString)},
        {"StringFromCString", reinterpret_cast<void*>(&StringFromCString)},
        {"StringFromOSType", reinterpret_cast<void*>(&StringFromOSType)},
        {"StringFromPString", reinterpret_cast<void*>(&StringFromPString)},
        {"StringFromWString", reinterpret_cast<void*>(&StringFromWString)},
        {"StringToCFString", reinterpret_cast<void*>(&StringToCFString)},
        {"StringToCString", reinterpret_cast<void*>(&StringToCString)},
        {"StringToOSType", reinterpret_cast<void*>(&StringToOSType)},
        {"StringToPString", reinterpret_cast<void*>(&StringToPString)},
        {"StringToWString", reinterpret_cast<void*>(&StringToWString)},
        {"SwapCFStringLocks", reinterpret_cast<void*>(&SwapCFStringLocks)},
        {"SwapWStringLocks", reinterpret_cast<void*>(&SwapWStringLocks)},
        {"TakeCurrentException", reinterpret_cast<void*>(&TakeCurrentException)},
        {"UnlockCFString", reinterpret_cast<void*>(&UnlockCFString)},
        {"UnlockWString", reinterpret_cast<void*>(&UnlockWString)},
        {"UnregisterFDE", reinterpret_cast<void*>(&UnregisterFDE)},
        {"arrayGetter", reinterpret_cast<void*>(&arrayGetter)},
        {"arraySetter", reinterpret_cast<void*>(&arraySetter)},
        {"boolGetter", reinterpret_cast<void*>(&boolGetter)},
        {"boolSetter", reinterpret_cast<void*>(&boolSetter)},
        {"byteGetter", reinterpret_cast<void*>(&byteGetter)},
        {"byteSetter", reinterpret_cast<void*>(&byteSetter)},
        {"doubleGetter", reinterpret_cast<void*>(&doubleGetter)},
        {"doubleSetter", reinterpret_cast<void*>(&doubleSetter)},
        {"int64Getter", reinterpret_cast<void*>(&int64Getter)},
        {"int64Setter", reinterpret_cast<void*>(&int64Setter)},
        {"intGetter", reinterpret_cast<void*>(&intGetter)},
        {"intSetter", reinterpret_cast<void*>(&intSetter)},
        {"objGetter", reinterpret_cast<void*>(&objGetter)},
        {"objSetter", reinterpret_cast<void*>(&objSetter)},
        {"shortGetter", reinterpret_cast<void*>(&shortGetter)},
        {"shortSetter", reinterpret_cast<void*>(&shortSetter)},
        {"singleGetter", reinterpret_cast<void*>(&singleGetter)},
        {"singleSetter", reinterpret_cast<void*>(&singleSetter)},
        {"stringGetter", reinterpret_cast<void*>(&stringGetter)},
        {"stringSetter", reinterpret_cast<void*>(&stringSetter)},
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
    {"oxaAddActionNotificationReceiver", "rbaAddActionNotificationReceiver"},
    {"oxaRemoveActionNotificationReceiver", "rbaRemoveActionNotificationReceiver"},
};

// Turns a row's name into the name its function carries in the symbol table. CreateInstance gives
// RuntimeNewObject, while objGetter, which has no entry in kRenamed, comes back unchanged. A newly
// bound row with a differing name needs an entry there, or the symbol comparison fails.
std::string FunctionName(const std::string& rowName)
{
    auto it = kRenamed.find(rowName);
    return it == kRenamed.end() ? rowName : it->second;
}

// Pins the totals and both ends of the table, so adding, dropping or moving an end row has to be
// matched by a deliberate change here.
TEST(EntryPointTable, HasTheFixedShape)
{
    auto table = HardCodedRelocTable();
    // An assertion rather than an expectation, because front() and back() below have no meaning on
    // an empty table.
    ASSERT_EQ(table.size(), 846u);
    std::set<std::string> names;
    size_t withWord = 0;
    for (const RelocEntry& row : table) {
        // Stops the test at a null name, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(row.name, nullptr);
        names.insert(row.name);
        EXPECT_EQ(row.reserved, 0u) << row.name;
        // A zero word marks a row that is not offered to plug-ins, so the calling convention is
        // checked only where a word is present. For 0x3C5 the low four bits are 5, which passes.
        if (row.procInfo) {
            ++withWord;
            EXPECT_EQ(row.procInfo & 0xF, 5u) << row.name << " has a calling convention other than 5";
        }
    }
    // 846 rows with 822 distinct names means that 24 rows repeat a name already in the table.
    // Repeats are allowed here; whether they agree is checked in a later test.
    EXPECT_EQ(names.size(), 822u);
    EXPECT_EQ(withWord, 203u) << "the rows offered to plug-ins";
    EXPECT_STREQ(table.front().name, "controlEnabledSetter");
    EXPECT_STREQ(table.back().name, "TakeCurrentException");
}

// Words follow the size-code rule: 5, the result's code in bits 4-5, one
// two-bit code per parameter from bit 6 (0 none, 1 one byte, 3 four bytes).
TEST(EntryPointTable, ProcedureInformationWordsFollowTheSizeCodes)
{
    struct Case {
        const char* name;
        uint32_t word;
    };
    // Read a word from its low end. In 0x3D5 the lowest four bits are 5, bits 4-5 are 1 for a
    // one-byte result, and bits 6-7 and 8-9 are both 3 for two four-byte parameters. In 0x1FFC5
    // bits 4-5 are 0 for no result, five codes of 3 fill bits 6-15, and the 1 at bit 16 is the
    // one-byte Boolean.
    const Case cases[] = {
        {"GetControlBounds", 0x3C5},                      // (control, rect): two 4-byte parameters
        {"RuntimeMsgBox", 0xC5},                          // one 4-byte parameter
        {"RuntimeDirectReadIntArray", 0x3F5},             // (array, index) -> Integer
        {"RuntimeGraphicsTextAscent", 0xF5},              // (graphics) -> Integer
        {"RuntimeGraphicsDrawLine", 0xFFC5},              // five 4-byte parameters
        {"RuntimeGraphicsDrawStringCondensed", 0x1FFC5},  // five, then a Boolean
        {"OMBRFSSpecFromFolderItem", 0x3D5},              // (item, spec) -> Boolean
        {"ResolverPPC", 0},                               // reached by name, not offered
        {"PluginRegisterEventFilterPPC", 0},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const RelocEntry& row : HardCodedRelocTable()) {
            // Compares text, not pointers. The loop goes on after a match, so when a name has
            // several rows each of them must carry the expected word.
            if (std::string(row.name) != c.name) continue;
            found = true;
            EXPECT_EQ(row.procInfo, c.word) << c.name;
        }
        // Without this a name missing from the table would pass unnoticed, as the comparison above
        // would never run for it.
        EXPECT_TRUE(found) << c.name;
    }
}

// Looks at the table in both directions: one name must lead to one address, and one address must
// belong to one function name.
TEST(EntryPointTable, RowsOfOneNameAgreeAndDistinctFunctionsStayDistinct)
{
    std::map<std::string, void*> byName;
    std::map<void*, std::string> byFunction;
    for (const RelocEntry& row : HardCodedRelocTable()) {
        // emplace keeps the first row's address and reports through fresh whether the name was
        // new. A repeated name is then compared with that first address, null included, so one
        // bound and one unbound row of the same name also fail.
        auto [it, fresh] = byName.emplace(row.name, row.code);
        if (!fresh) {
            EXPECT_EQ(it->second, row.code) << row.name << " is bound to two functions";
        }
        // Unbound rows all hold null and would otherwise look like many names sharing a single
        // function.
        if (!row.code) continue;
        // Two names may share a function only when one of them is a renamed row
        // of the other's function.
        auto [f, first] = byFunction.emplace(row.code, FunctionName(row.name));
        // Names are compared after renaming. CreateInstance and RuntimeNewObject share an address
        // and both become RuntimeNewObject, so they pass; two unrelated names on one address do
        // not.
        if (!first) {
            EXPECT_EQ(f->second, FunctionName(row.name)) << row.name << " shares its function with another name";
        }
    }
}

// Goes from the known functions to the table, so it catches a function that exists while its row
// was left null. Rows that are bound but absent from KnownFunctions are not looked at here.
TEST(EntryPointTable, BoundRowsLeadToTheirOwnFunctions)
{
    std::map<std::string, void*> bound;
    // For a repeated name the last bound row wins, which makes no difference as long as rows of
    // one name agree.
    for (const RelocEntry& row : HardCodedRelocTable())
        if (row.code) bound[row.name] = row.code;
    for (const auto& [name, function] : KnownFunctions()) {
        auto it = bound.find(name);
        // Must stop here on a missing name, because the next line reads through the iterator.
        ASSERT_NE(it, bound.end()) << name << " exists but its row is unbound";
        EXPECT_EQ(it->second, function) << name << " resolves to the wrong function";
    }
}

TEST(EntryPointTable, EveryBoundRowLeadsToTheFunctionOfItsName)
{
    // Checked against the image's own symbol table, so every row that binds
    // is checked, whoever adds its function.
    for (const RelocEntry& row : HardCodedRelocTable()) {
        if (!row.code) continue;
        std::string symbol;
        // Starts at a value that fails the check below, so a lookup that reports success without
        // setting the offset is noticed.
        uint32_t offset = 1;
        ASSERT_TRUE(LocateFunctionInformation(reinterpret_cast<uintptr_t>(row.code), &symbol, &offset)) << row.name;
        EXPECT_EQ(symbol, FunctionName(row.name)) << row.name;
        // The address must be the very start of the symbol; a pointer into the middle of the right
        // function would still give the right name.
        EXPECT_EQ(offset, 0u) << row.name;
    }
}

// Recounts the table by hand and compares the result with CountEntryPointNames. Unbound names are
// printed for information and do not fail the test.
TEST(EntryPointTable, ReportsTheNamesStillUnbound)
{
    std::set<std::string> unbound, seen;
    for (const RelocEntry& row : HardCodedRelocTable()) {
        seen.insert(row.name);
        // A name goes in as soon as one of its rows is null. Sets are used because the counts are
        // of names, not rows: a name with two rows counts once.
        if (!row.code) unbound.insert(row.name);
    }
    EntryPointCounts counts = CountEntryPointNames();
    EXPECT_EQ(counts.names, seen.size());
    // Every unbound name is also in seen, so the subtraction cannot wrap below zero.
    EXPECT_EQ(counts.boundNames, seen.size() - unbound.size());
    std::cout << "entry points bound: " << counts.boundNames << " of " << counts.names << " names\n";
    std::cout << "not yet bound (" << unbound.size() << "):";
    for (const std::string& name : unbound) std::cout << ' ' << name;
    std::cout << '\n';
}

} // namespace
