// The plug-in interface for strings, encodings and objects: who owns which
// reference, and nil taken everywhere.
#include <gtest/gtest.h>

#include <cstring>

#include <ombrix/plugin.h>

#include "PluginTestSupport.h"
#include "text/String.h"

namespace {

TEST(PluginStrings, BuildingAndLabels)
{
    // A string of no length is represented by null storage, which is why the calls below have to
    // accept null as an ordinary value.
    EXPECT_EQ(OMBRBuildString("abc", 0), nullptr);
    EXPECT_EQ(OMBRGetStringEncoding(nullptr), kEncodingASCII);
    stringStorage* s = OMBRBuildString("abc", 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(OMBRGetStringEncoding(s), kEncodingUnknown);
    EXPECT_STREQ(StringGetCString(s), "abc");
    EXPECT_EQ(StringGetPString(s)[0], 3);
    string other(s);  // a second holder of the same storage
    // The encoding is stored with the shared storage, not with each holder, so changing it through
    // s is seen through other as well.
    OMBRSetStringEncoding(s, kEncodingUTF8);
    EXPECT_EQ(other.Encoding(), kEncodingUTF8);
    // Gives up the test's own reference only; other still holds the storage.
    OMBRUnlockString(s);
    stringStorage* utf8 = OMBRBuildStringWithEncoding("\xC3\xA9", 2, kEncodingUTF8);
    stringStorage* roman = OMBRConvertString(utf8, kEncodingMacRoman);
    ASSERT_NE(roman, nullptr);
    // The two UTF-8 bytes C3 A9 are one character, which takes a single byte in MacRoman.
    EXPECT_EQ(roman->length, 1u);
    EXPECT_EQ(OMBRGetStringEncoding(roman), kEncodingMacRoman);
    OMBRUnlockString(roman);
    OMBRUnlockString(utf8);
    // Null reads as an empty string in both forms: "" for C and a length byte of 0 for Pascal.
    EXPECT_STREQ(StringGetCString(nullptr), "");
    EXPECT_EQ(StringGetPString(nullptr)[0], 0);
    OMBRLockString(nullptr);
    OMBRUnlockString(nullptr);
    OMBRSetStringEncoding(nullptr, 0);
}

TEST(PluginStrings, ReferencesHandedOver)
{
    stringStorage* s = OMBRBuildString("x", 1);
    const int32_t count = s->refCount;
    // Returns the same storage with one more reference, which the caller has to release. With n
    // references at the start, the count goes to n + 1, back to n with the unlock, and to n + 1
    // again with the lock; the last two unlocks then release the extra reference and the one from
    // building.
    EXPECT_EQ(PluginInterpretConstantValue(s), s);
    EXPECT_EQ(s->refCount, count + 1);
    OMBRUnlockString(s);
    OMBRLockString(s);
    EXPECT_EQ(s->refCount, count + 1);
    OMBRUnlockString(s);
    OMBRUnlockString(s);

    // Both defaults arrive with a reference for the caller, so each is unlocked at the end.
    stringStorage* font = PluginDefaultControlFont();
    stringStorage* caption = PluginDefaultControlCaption();
    EXPECT_STREQ(StringGetCString(font), "System");
    EXPECT_STREQ(StringGetCString(caption), "Untitled");
    EXPECT_EQ(PluginDefaultControlFontSize(), 12);
    OMBRUnlockString(font);
    OMBRUnlockString(caption);
}

TEST(PluginStrings, AmpersandsStrippedInPlaceOnly)
{
    string original("&Open");
    stringStorage* variable = original.Storage();
    RuntimeLockString(variable);  // the variable's own reference
    // Takes the address of the variable because it puts a different storage there. The old bytes
    // are shared with original, so editing them directly would change that string as well.
    OMBRStripAmpersands(&variable);
    EXPECT_STREQ(StringGetCString(variable), "Open");
    EXPECT_STREQ(original.CString(), "&Open");
    OMBRUnlockString(variable);
    stringStorage* empty = nullptr;
    OMBRStripAmpersands(&empty);
    OMBRStripAmpersands(nullptr);
    EXPECT_EQ(empty, nullptr);
}

TEST(PluginStrings, SystemStringIsCutAt255)
{
    const std::string text(300, 'q');
    stringStorage* s = OMBRBuildStringWithEncoding(text.data(), int32_t(text.size()), kEncodingASCII);
    // One length byte and at most 255 characters. Of the 300 given, the first 255 are kept, so the
    // last byte of the buffer is in use and there is no room for a terminator.
    unsigned char buffer[256];
    OMBRGetStringSystemStr(s, false, buffer);
    EXPECT_EQ(buffer[0], 255);
    EXPECT_EQ(buffer[255], 'q');
    OMBRUnlockString(s);
    OMBRGetStringSystemStr(nullptr, false, buffer);
    EXPECT_EQ(buffer[0], 0);
    stringStorage* menu = OMBRBuildStringWithEncoding("&File", 5, kEncodingASCII);
    OMBRGetStringSystemStr(menu, true, buffer);
    // Built from the length byte, since a Pascal string does not end in a zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "File");
    // The second argument decides whether ampersands are stripped. Each CFString belongs to the
    // caller and is released with UnlockCFString, separately from the strings made from it.
    CFStringRef kept = OMBRGetStringCFString(menu, false);
    CFStringRef stripped = OMBRGetStringCFString(menu, true);
    stringStorage* back = StringFromCFString(kept);
    stringStorage* back2 = StringFromCFString(stripped);
    EXPECT_STREQ(StringGetCString(back), "&File");
    EXPECT_STREQ(StringGetCString(back2), "File");
    OMBRUnlockString(back);
    OMBRUnlockString(back2);
    UnlockCFString(kept);
    UnlockCFString(stripped);
    OMBRUnlockString(menu);
}

TEST(PluginObjects, FactsAndNil)
{
    EXPECT_DOUBLE_EQ(OMBRGetOXVersion(), 2010.03);
    EXPECT_EQ(OMBRinRuntime(), 1);
    EXPECT_FALSE(OMBRInDebugMode());
    EXPECT_NE(getA4stackReference(), nullptr);
    EXPECT_EQ(OMBRQDGlobals(), nullptr);
    OMBRLockObject(nullptr);
    OMBRUnlockObject(nullptr);
    EXPECT_EQ(PluginNewInstance(nullptr), nullptr);
    EXPECT_EQ(PluginNewInstance("NoSuchClass"), nullptr);
    EXPECT_EQ(PluginGetClassRef(nullptr), nullptr);
}

// A new instance comes with one reference owned by the caller. The lock and unlock pair goes to 2
// and back to 1, so the plug-in's count must not move until the second unlock.
TEST(PluginObjects, LastUnlockDestroysAtOnce)
{
    plugin_test::LoadApplication();
    auto counts = reinterpret_cast<int32_t (*)()>(plugin_test::Entry("OXTestShape.Function Counts() As Integer"));
    ASSERT_NE(counts, nullptr);
    RuntimeObject* shape = PluginNewInstance("OXTestShape");
    ASSERT_NE(shape, nullptr);
    const int32_t before = counts();
    OMBRLockObject(shape);
    OMBRUnlockObject(shape);
    EXPECT_EQ(counts(), before);
    OMBRUnlockObject(shape);
    EXPECT_EQ(counts(), before + 1);  // its destructor ran inside the call
}

} // namespace

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "files/folderitems/FolderItemImp.h"
#include "files/folderitems/FolderItemObject.h"

namespace {

TEST(PluginFiles, ProjectFolderIsAFolder)
{
    plugin_test::LoadApplication();
    // The project folder comes back as a folder item object, so its class and the base class are
    // set up first. Either may already be registered by another test in this process, hence the
    // lookup.
    for (ObjectDefinition* definition : {ObjectClass(), FolderItemClass()}) {
        addIntrinsicClass(definition);
        if (!LookupObjectDefinition(definition)) PluginLookupObjectDefinition(definition);
    }
    RuntimeObject* folder = OMBRGetProjectFolder();
    ASSERT_NE(folder, nullptr);
    // Checked before use, because the next line reads through the pointer.
    ASSERT_NE(ImpOf(folder), nullptr);
    EXPECT_TRUE(ImpOf(folder)->IsDirectory());
    OMBRUnlockObject(folder);
}

} // namespace

#include <filesystem>
#include <fstream>

#include "files/mac/FolderItemImpMac2.h"
#include "plugins/PluginShutdownTasks.h"

namespace {

// Covers a folder that is not empty and a single file, so the deletion has to work through
// subfolders too.
TEST(PluginShutdownTasks, DeleteTheirItemsWhenDestroyed)
{
    const std::string root = plugin_test::MakeTempFolder();
    std::filesystem::create_directories(root + "/gone/inner");
    std::ofstream(root + "/gone/inner/file") << "x";
    std::ofstream(root + "/alone") << "y";
    {
        // Gets no items; it only shows that a task can be created and destroyed without work to
        // do.
        PluginShutDownTask plain;
        IDEPluginShutDownTask task;
        for (const char* name : {"/gone", "/alone"}) {
            std::unique_ptr<FolderItemImp> item(FolderItemImpMac2::ConstructFromPOSIXPath(root + name));
            task.Add(item.get());  // keeps a copy
        }
        // Adding an item deletes nothing yet. The files go when task leaves this block, which is
        // why the block exists and the other checks come after it.
        EXPECT_TRUE(std::filesystem::exists(root + "/gone/inner/file"));
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/gone"));
    EXPECT_FALSE(std::filesystem::exists(root + "/alone"));
}

} // namespace
