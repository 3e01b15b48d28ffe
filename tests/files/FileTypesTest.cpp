// The file-type registry: registration order, codes, extensions, filters,
// and the list read from a stream.
#include <gtest/gtest.h>

#include <ombrix/files.h>

#include <string>

#include "files/FileStreams.h"
#include "files/FileHandle.h"
#include "files/folderitems/FileTypes.h"

namespace {

// The registry for one test, emptied before and after.
struct Registry {
    // The list belongs to the whole process, so entries left by one test would show up in the
    // next.
    Registry() { ClearRuntimeFileTypes(); }
    ~Registry() { ClearRuntimeFileTypes(); }
    void Add(const char* name, const char* creator, const char* type, const char* extensions)
    {
        stringStorage* texts[4] = {string(name).ExtractStringStorage(), string(creator).ExtractStringStorage(),
                                   string(type).ExtractStringStorage(), string(extensions).ExtractStringStorage()};
        RuntimeRegisterFileType(texts[0], texts[1], texts[2], texts[3]);
        // The storages are released right after the call, so the registry must hold on to the
        // texts it keeps; Names reads them later.
        for (stringStorage* text : texts) RuntimeUnlockString(text);
    }
    void Remove(const char* name)
    {
        stringStorage* text = string(name).ExtractStringStorage();
        RuntimeDeregisterFileType(text);
        RuntimeUnlockString(text);
    }
    std::string Names() const
    {
        std::string out;
        for (FileTypeEntry* entry = FileTypeListHead(); entry; entry = entry->next)
            out += std::string(entry->name.CString()) + " ";
        return out;
    }
};

// Packs four characters with the first in the highest byte: "TEXT" gives 0x54455854. The casts to
// uint8_t stop characters above 0x7F from filling the higher bytes with sign bits. The text must
// have four characters.
uint32_t Code(const char* text)
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

} // namespace

TEST(FileTypes, RegistrationOrderAndDeregistration)
{
    Registry registry;
    registry.Add("Text", "ttxt", "TEXT", ".txt");
    registry.Add("text", "abcd", "TXT2", ".txt");
    // Names match without regard to case and the first match goes: "Text" is removed, "text"
    // stays.
    registry.Remove("TEXT");
    EXPECT_EQ(registry.Names(), "text ");
    unsigned long creator = 0, type = 0;
    ASSERT_TRUE(getMacCreatorType(string("Text"), creator, type));
    EXPECT_EQ(creator, Code("abcd"));

    for (const char* name : {"a", "b", "c", "d", "e"}) registry.Add(name, "", "", "");
    registry.Remove("b");
    registry.Remove("nothing");
    EXPECT_EQ(registry.Names(), "text a c d e ");
}

TEST(FileTypes, CodesPadDifferentlyForEntriesAndTexts)
{
    Registry registry;
    registry.Add("Short", "ab", "", "");
    unsigned long creator = 0, type = 0;
    ASSERT_TRUE(getMacCreatorType(string("short"), creator, type));
    // An entry fills a short code with spaces, 0x20, and an empty one with question marks, 0x3F;
    // StringToMacType below fills a short one with zeros and cuts a long one to four characters.
    EXPECT_EQ(creator, 0x61622020u);
    EXPECT_EQ(type, 0x3F3F3F3Fu);
    EXPECT_EQ(StringToMacType(string("ab")), 0x61620000u);
    EXPECT_EQ(StringToMacType(string("")), 0x3F3F3F3Fu);
    EXPECT_EQ(StringToMacType(string("TEXTmore")), Code("TEXT"));
}

TEST(FileTypes, ExtensionsAndTheTypeOfAName)
{
    Registry registry;
    registry.Add("Plain", "ttxt", "TEXT", ".txt;.text");
    registry.Add("Later", "xxxx", "TEXT", "txt");
    registry.Add("None", "????", "????", "");
    // "notes.TXT" ends in both ".txt" and "txt", and the entry registered first wins. "mytxt" has
    // no dot, so only "Later" fits. The empty list of "None" matches nothing, not everything.
    struct Case {
        const char* name;
        const char* type;
    } cases[] = {{"notes.TXT", "Plain"}, {"a.text", "Plain"}, {"mytxt", "Later"}, {"image.png", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(getFileType(string(c.name), 0, 0).CString()), c.type) << c.name;
    EXPECT_EQ(FileTypeListHead()->next->next->testMatch(string("x.txt")), 0);
}

TEST(FileTypes, Filters)
{
    Registry registry;
    registry.Add("Plain", "ttxt", "TEXT", ".txt");
    struct Case {
        const char* filter;
        const char* file;
        unsigned long type;
        bool passes;
    } cases[] = {
        {"Plain", "a.txt", 0, true},      {"Plain", "a.doc", 0, false},     {"Other;????", "a.doc", 0, true},
        {";;", "a.txt", 0, false},        {"TEXT", "a.doc", Code("TEXT"), true}, {"JPEG", "a.doc", Code("TEXT"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileMatchesFilter(string(c.filter), string(c.file), 0, c.type), c.passes) << c.filter << " " << c.file;

    int position = 0;
    string item;
    std::string seen;
    while (iterateFilterList(string("a;b"), position, item)) seen += std::string(item.CString()) + "|";
    EXPECT_EQ(seen, "a|b|");
    // iterateFilterList keeps its place in position, so a new list has to start from 0 again. A
    // closing semicolon brings no empty item.
    position = 0;
    seen.clear();
    while (iterateFilterList(string("a;"), position, item)) seen += std::string(item.CString()) + "|";
    EXPECT_EQ(seen, "a|");

    string codes;
    unsigned char anyType = 0;
    getFileTypeList(string("ABCD;ABCD;Plain"), codes, anyType);
    // The repeated code is listed once and the name "Plain" is replaced by its type.
    EXPECT_EQ(std::string(codes.CString(), size_t(codes.Length())), "ABCDTEXT");
    EXPECT_EQ(anyType, 0);
    getFileTypeList(string("ABCD;????;EFGH"), codes, anyType);
    EXPECT_EQ(anyType, 1);

    SimpleVector<FileTypeEntry*> entries;
    GetFileTypesFromFilterString(string("Plain;Unknown;Plain"), &entries);
    EXPECT_EQ(entries.size(), 2u);
}

TEST(FileTypes, AppendFileExtension)
{
    // An extension that is not allowed is replaced, one that is allowed stays. The leading dot of
    // ".profile" starts no extension, so the name is kept whole. With a limit of 12, ".txt" takes
    // 4 and leaves 8 characters, "averyver".
    struct Case {
        const char* name;
        const char* allowed;
        const char* extension;
        long maxLength;
        bool appended;
        const char* result;
    } cases[] = {
        {"report.doc", "txt", "txt", 31, true, "report.txt"},
        {"report.txt", "txt;text", "txt", 31, false, "report.txt"},
        {".profile", "", "bak", 31, true, ".profile.bak"},
        {"averyveryverylongname", "", "txt", 12, true, "averyver.txt"},
        {"x", "", "", 31, false, "x"},
    };
    for (const Case& c : cases) {
        string name(c.name);
        EXPECT_EQ(AppendFileExtension(name, string(c.allowed), string(c.extension), c.maxLength), c.appended) << c.name;
        EXPECT_EQ(std::string(name.CString()), c.result);
    }
}

TEST(FileTypes, LoadedListsReplaceTheRegistryAndAreBoundedByTheStream)
{
    Registry registry;
    registry.Add("Old", "", "", "");
    // One entry, then a count far beyond what follows.
    FileHandle store;
    OutputStream out(&store);
    out.WriteEncodedInt(1);
    for (const char* field : {"New", "ttxt", "TEXT", ".txt"}) out.WriteEncodedString(string(field));
    store.SeekFromStart(0);
    InputStream in(&store);
    LoadRuntimeFileTypes(&in);
    EXPECT_EQ(registry.Names(), "New ");

    FileHandle huge;
    OutputStream hugeOut(&huge);
    // The count announces over two thousand million entries but one string follows. Loading has to
    // stop when the stream ends, and it keeps the entry whose other three fields are missing.
    hugeOut.WriteEncodedInt(0x7FFFFFF0);
    hugeOut.WriteEncodedString(string("Only"));
    huge.SeekFromStart(0);
    InputStream hugeIn(&huge);
    LoadRuntimeFileTypes(&hugeIn);
    EXPECT_EQ(registry.Names(), "Only ");

    FileHandle none;
    OutputStream noneOut(&none);
    noneOut.WriteEncodedInt(0);
    none.SeekFromStart(0);
    InputStream noneIn(&none);
    LoadRuntimeFileTypes(&noneIn);
    // A count of 0 leaves the list as it was instead of emptying it.
    EXPECT_EQ(registry.Names(), "Only ");
}
