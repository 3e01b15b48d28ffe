// The ResourceFork class over files' forks: adding, replacing and removing
// resources, attributes, positions and names, the chain, handles, closing and
// reopening; FolderItem's openers; the application's own fork; forks that
// follow their file when it is copied or renamed.
#include <gtest/gtest.h>

#include <ombrix/resourceforks.h>

#include <string>

#include "FolderItemTestSupport.h"
#include "app/ShutdownTask.h"
#include "core/startup/Startup.h"
#include "files/folderitems/FileTypes.h"
#include "files/resources/ResourceForkObject.h"
#include "files/resources/ResourceMediaServices.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/ResourceManager.h"

using namespace fitest;
namespace carbon = platform::carbon;

namespace {

// The registry holds "text" (creator 'ttxt', type 'TEXT') for one test.
struct TextFileType {
    TextFileType()
    {
        // Cleared before as well as after, so types registered by an earlier test cannot answer
        // for "text".
        ClearRuntimeFileTypes();
        stringStorage* texts[4] = {Text("text"), Text("ttxt"), Text("TEXT"), Text(".txt")};
        RuntimeRegisterFileType(texts[0], texts[1], texts[2], texts[3]);
        // The strings made by Text belong to the caller, so they are released here once the
        // registration has returned.
        for (stringStorage* text : texts) RuntimeUnlockString(text);
    }
    ~TextFileType() { ClearRuntimeFileTypes(); }
};

// Passes a string in and releases it afterwards.
struct In {
    // Meant as a temporary in an argument list: it lives until the full call expression ends, so
    // the string outlasts the call that uses it. Copying one would release the same string twice.
    explicit In(const std::string& text) : storage(Text(text)) {}
    ~In() { RuntimeUnlockString(storage); }
    operator stringStorage*() const { return storage; }
    stringStorage* storage;
};

// Take uses up the returned string. A missing resource and an empty one both read as "", so a test
// that must tell them apart has to look at the count.
std::string Get(RuntimeObject* fork, const char* type, int32_t id) { return Take(resourceForkGetResource(fork, In(type), id)); }

void Add(RuntimeObject* fork, const std::string& data, const char* type, int32_t id, const std::string& name = "")
{
    resourceForkAddResource(fork, In(data), In(type), id, In(name));
}

// A new fork on a file in the folder, made by CreateResourceFork.
Owned CreatedFork(const TestFolder& folder, const std::string& name)
{
    // The type "text" must be registered first, so each caller keeps a TextFileType alive; with an
    // unknown type the result is nil. The item goes away on return while the fork lives on, and
    // callers check for nil before using it.
    Owned item = ItemAt(folder / name);
    return Owned(folderCreateResourceFork(item, In("text")));
}

} // namespace

TEST(ResourceForkClass, AddsReplacesAndRemovesResourcesThatLastAcrossReopening)
{
    TextFileType types;
    TestFolder folder;
    WriteFile(folder / "doc", "data");
    {
        // The fork lives in its own block, so it is destroyed before the file is opened again
        // below and what is read then comes from disk.
        Owned fork = CreatedFork(folder, "doc");
        ASSERT_NE(fork.get(), nullptr);
        EXPECT_EQ(resourceForkTypeCount(fork), 0);
        Add(fork, "first", "TEXT", 128, "One");
        Add(fork, "second", "TEXT", 128, "Two");  // replaces
        // The length is given because the data starts with a NUL and would count as empty without
        // it. Resource IDs are signed, so -5 is an ordinary one.
        Add(fork, std::string("\0\1\2", 3), "DATA", -5);
        Add(fork, "", "STR", 1);  // "STR" pads to 'STR\0'
        // Four adds but three types, 'TEXT', 'DATA' and 'STR\0', because the second 'TEXT' took
        // the place of the first under the same ID.
        EXPECT_EQ(resourceForkTypeCount(fork), 3);
        EXPECT_EQ(resourceForkResourceCount(fork, In("TEXT")), 1);
        EXPECT_EQ(Get(fork, "TEXT", 128), "second");
        EXPECT_EQ(Take(resourceForkGetNamedResource(fork, In("TEXT"), In("Two"))), "second");
        // The name belongs to the resource, so replacing the resource takes its old name away too.
        EXPECT_EQ(Take(resourceForkGetNamedResource(fork, In("TEXT"), In("One"))), "");
        EXPECT_EQ(Get(fork, "DATA", -5), std::string("\0\1\2", 3));
        EXPECT_EQ(resourceForkResourceCount(fork, In("STR")), 1);
        // Padding is done with a NUL and not with a space, so "STR " is a different type and has
        // no resources.
        EXPECT_EQ(resourceForkResourceCount(fork, In("STR ")), 0);
        resourceForkRemoveResource(fork, In("DATA"), -5);
        EXPECT_EQ(Get(fork, "DATA", -5), "");
        // A type counts only while it has resources: removing the single 'DATA' takes the number
        // from 3 to 2.
        EXPECT_EQ(resourceForkTypeCount(fork), 2);
        resourceForkClose(fork);
        // -1 marks a closed fork. The object stays alive, and its members must check for this
        // value before they touch the file.
        EXPECT_EQ(ResourceForkFields(fork)->resourceFile, -1);
        EXPECT_EQ(Get(fork, "TEXT", 128), "") << "a closed fork answers empty";
        EXPECT_EQ(resourceForkTypeCount(fork), 0);
        // Dropped without an error. The reopened fork confirms it below: index 1 of 'TEXT' gives
        // ID 0, so only 128 reached the disk.
        Add(fork, "ignored", "TEXT", 1);
    }
    // The file's own data stays as it was, since the fork is kept beside it in "._doc".
    EXPECT_EQ(ReadFile(folder / "doc"), "data");
    Owned item = ItemAt(folder / "doc");
    const std::string sidecarBytes = ReadFile(folder / "._doc");
    std::optional<carbon::AppleDouble> sidecar =
        carbon::AppleDouble::Parse(std::vector<uint8_t>(sidecarBytes.begin(), sidecarBytes.end()));
    ASSERT_TRUE(sidecar);
    EXPECT_EQ(fileRFSizeGetter(item, 0), int32_t(sidecar->Find(carbon::kEntryResourceFork)->size()))
        << "the fork's length, not the sidecar's";
    Owned fork(folderOpenResourceFork(item));
    ASSERT_NE(fork.get(), nullptr);
    EXPECT_EQ(Take(resourceForkResourceType(fork, 0)), "TEXT");
    EXPECT_EQ(Take(resourceForkResourceType(fork, 1)), std::string("STR\0", 4));
    // Type indexes start at 0, so the count itself is the first one past the end. That and -1 both
    // give four NULs, a full-length type that matches nothing added here.
    EXPECT_EQ(Take(resourceForkResourceType(fork, resourceForkTypeCount(fork))), std::string(4, '\0'));
    EXPECT_EQ(Take(resourceForkResourceType(fork, -1)), std::string(4, '\0'));
    EXPECT_EQ(resourceForkResourceID(fork, In("TEXT"), 0), 128);
    EXPECT_EQ(resourceForkResourceID(fork, In("TEXT"), 1), 0);
    EXPECT_EQ(Take(resourceForkResourceName(fork, In("TEXT"), 0)), "Two");
    // This resource exists but was added without a name, so the empty answer is its real name and
    // not a failed lookup.
    EXPECT_EQ(Take(resourceForkResourceName(fork, In("STR"), 0)), "");
    EXPECT_EQ(Get(fork, "TEXT", 128), "second");
    // This switch is shared by the whole process. If a lookup left it off, later reads elsewhere
    // would get handles without their data.
    EXPECT_TRUE(carbon::GetResLoad()) << "loading is on again after the lookups";
}

TEST(ResourceForkClass, AttributesAreSetReadAndKept)
{
    TextFileType types;
    TestFolder folder;
    WriteFile(folder / "doc", "");
    {
        Owned fork = CreatedFork(folder, "doc");
        ASSERT_NE(fork.get(), nullptr);
        Add(fork, "x", "TEXT", 1);
        // The getters and setters share their signatures, so one loop can run the same check over
        // each pair.
        struct Attribute {
            bool (*get)(RuntimeObject*, stringStorage*, int32_t);
            void (*set)(RuntimeObject*, stringStorage*, int32_t, bool);
        };
        const Attribute attributes[] = {{resourceForkGetLocked, resourceForkSetLocked},
                                        {resourceForkGetProtected, resourceForkSetProtected},
                                        {resourceForkGetPreload, resourceForkSetPreload},
                                        {resourceForkGetPurgeable, resourceForkSetPurgeable},
                                        {resourceForkGetSysHeap, resourceForkSetSysHeap}};
        for (const Attribute& a : attributes) {
            // Attributes set in earlier rounds stay set, so false here also shows that setting one
            // does not switch on another.
            EXPECT_FALSE(a.get(fork, In("TEXT"), 1));
            a.set(fork, In("TEXT"), 1, true);
            EXPECT_TRUE(a.get(fork, In("TEXT"), 1));
        }
        // The other four stay set, so the reopened fork can show that clearing this one bit was
        // kept and that its neighbours were not cleared with it.
        resourceForkSetLocked(fork, In("TEXT"), 1, false);
        EXPECT_FALSE(resourceForkGetLocked(fork, In("TEXT"), 1));
        EXPECT_FALSE(resourceForkGetLocked(fork, In("TEXT"), 2)) << "no such resource";
    }
    Owned item = ItemAt(folder / "doc");
    Owned fork(folderOpenResourceFork(item));
    ASSERT_NE(fork.get(), nullptr);
    EXPECT_TRUE(resourceForkGetProtected(fork, In("TEXT"), 1)) << "written at close";
    EXPECT_FALSE(resourceForkGetLocked(fork, In("TEXT"), 1));
    // RemoveResource removes a protected resource too.
    resourceForkRemoveResource(fork, In("TEXT"), 1);
    EXPECT_EQ(resourceForkResourceCount(fork, In("TEXT")), 0);
}

TEST(ResourceForkClass, HandlesAreNumbersOfATable)
{
    TextFileType types;
    TestFolder folder;
    WriteFile(folder / "doc", "");
    Owned fork = CreatedFork(folder, "doc");
    ASSERT_NE(fork.get(), nullptr);
    Add(fork, "held", "TEXT", 1);
    // Valid numbers are above 0, which leaves 0 to say that there is no such resource. Asking
    // again for a loaded resource gives the number it already has and no second entry.
    const int32_t number = resourceForkGetHandle(fork, In("TEXT"), 1);
    EXPECT_GT(number, 0);
    EXPECT_EQ(resourceForkGetHandle(fork, In("TEXT"), 1), number) << "the same loaded handle";
    EXPECT_EQ(resourceForkGetHandle(fork, In("TEXT"), 2), 0);
    EXPECT_EQ(Get(fork, "TEXT", 1), "held") << "reading it leaves the held handle alone";
    EXPECT_EQ(resourceForkGetHandle(fork, In("TEXT"), 1), number);
    resourceForkReleaseHandle(fork, number + 1000);  // never given: ignored
    resourceForkReleaseHandle(fork, number);
    // The number left the table with the first release, so the second finds nothing and must not
    // free the handle again.
    resourceForkReleaseHandle(fork, number);
    EXPECT_EQ(Get(fork, "TEXT", 1), "held");
    // A number whose resource went away is dropped, not followed.
    const int32_t removed = resourceForkGetHandle(fork, In("TEXT"), 1);
    // The number is taken first and the resource removed under it, so the release that follows
    // meets an entry whose handle is no longer valid.
    resourceForkRemoveResource(fork, In("TEXT"), 1);
    resourceForkReleaseHandle(fork, removed);
    EXPECT_EQ(resourceForkResourceCount(fork, In("TEXT")), 0);
}

TEST(ResourceForkClass, OpenersAnswerNilWithoutAForkAndKeepTheCurrentFile)
{
    TextFileType types;
    TestFolder folder;
    WriteFile(folder / "plain", "x");
    Owned plain = ItemAt(folder / "plain");
    // The openers may have to switch the current resource file while they work. It is compared
    // after a failed open and again after a successful create, because both paths have to put it
    // back.
    const carbon::ResFileRefNum current = carbon::CurResFile();
    EXPECT_EQ(folderOpenResourceFork(plain), nullptr);
    EXPECT_EQ(carbon::CurResFile(), current);
    EXPECT_EQ(fileRFSizeGetter(plain, 0), 0);
    // The type is looked up before anything is written, which is why no sidecar appears for an
    // unknown one.
    EXPECT_EQ(folderCreateResourceFork(plain, In("no such type")), nullptr);
    EXPECT_FALSE(Exists(folder / "._plain")) << "an unknown type leaves the file untouched";
    {
        Owned made(folderCreateResourceFork(plain, In("text")));
        ASSERT_NE(made.get(), nullptr);
        EXPECT_EQ(carbon::CurResFile(), current);
        Add(made, "kept", "TEXT", 5);
        // Replacing a fork open here would lose it under its holder.
        EXPECT_EQ(folderCreateResourceFork(plain, In("text")), nullptr);
    }
    // A new file is made by CreateResourceFork, with the type's codes.
    Owned fresh = ItemAt(folder / "fresh");
    {
        // There is no such file yet, so the call has to make the file as well as its fork. The
        // type read back below comes from the registered entry and not from the name.
        Owned made(folderCreateResourceFork(fresh, In("text")));
        ASSERT_NE(made.get(), nullptr);
    }
    EXPECT_TRUE(Exists(folder / "fresh"));
    EXPECT_EQ(Take(fileMacTypeGetter(fresh, 0)), "TEXT");
    // The others have nothing to open here.
    EXPECT_EQ(FolderItemOpenAsCursor(plain), nullptr);
    EXPECT_EQ(FolderItemOpenResourceMovie(plain, 128), nullptr);
    RuntimeArrayObject* icons = FolderItemOpenAsIcons(plain);
    ASSERT_NE(icons, nullptr);
    // An upper bound of -1 means an empty array. Callers can loop over it without a check for nil,
    // but they still have to release it.
    EXPECT_EQ(RuntimeUBound(reinterpret_cast<RuntimeArray*>(icons)), -1);
    RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(icons));
    // The media members answer nil until their subsystems are there.
    Owned fork(folderOpenResourceFork(plain));
    ASSERT_NE(fork.get(), nullptr);
    Add(fork, "not a picture", "PICT", 128);
    EXPECT_EQ(resourceForkGetPicture(fork, 128), nullptr);
    EXPECT_EQ(Get(fork, "PICT", 128), "not a picture") << "the resource is not detached for nothing";
    EXPECT_EQ(resourceForkGetCursor(fork, 128), nullptr);
    EXPECT_EQ(resourceForkGetSound(fork, 1), nullptr);
    // Adding removes the old resource before it looks at the new picture, so a nil picture works
    // as a removal.
    resourceForkAddPicture(fork, nullptr, 128, In(""));
    EXPECT_EQ(Get(fork, "PICT", 128), "") << "the old picture goes; nothing replaces it";
}

TEST(ResourceForkClass, MediaMembersReachTheirSubsystemsThroughTheTable)
{
    TextFileType types;
    TestFolder folder;
    WriteFile(folder / "doc", "");
    Owned fork = CreatedFork(folder, "doc");
    ASSERT_NE(fork.get(), nullptr);
    Add(fork, "picture bytes", "PICT", 3, "Named");
    Add(fork, "sound bytes", "snd ", 4);
    Add(fork, "wave", "WAVE", 6);

    ResourceMediaServices& media = GetResourceMediaServices();
    // The table is a single shared object, taken by reference and changed in place. This copy is
    // what the end of the test puts back; no ASSERT stands between the change and the restore, so
    // the restore is not skipped.
    const ResourceMediaServices saved = media;
    // Static, so the lambdas below can reach them without a capture. They keep their values
    // between runs in one process, hence the clear.
    static std::string seen;
    static int16_t seenID;
    seen.clear();
    media.pictureFromPICT = [](carbon::Handle h) {
        seen = std::string(*h, size_t(carbon::GetHandleSize(h)));
        // The service owns the handle it is given, so it has to dispose of it, even when it
        // answers nil as here.
        carbon::DisposeHandle(h);
        return static_cast<RuntimeObject*>(nullptr);
    };
    // The same recorder serves both kinds, so "seen" shows which bytes arrived last, from a
    // picture or from a sound.
    media.soundFromHandle = media.pictureFromPICT;
    media.soundFromResourceID = [](int16_t id) {
        seenID = id;
        return static_cast<RuntimeObject*>(nullptr);
    };
    resourceForkGetNamedPicture(fork, In("Named"));
    EXPECT_EQ(seen, "picture bytes");
    // The service has already disposed of its handle. A correct second read shows that it was
    // detached first and that the data was loaded again from the file.
    EXPECT_EQ(Get(fork, "PICT", 3), "picture bytes") << "detaching leaves the resource in the file";
    resourceForkGetSound(fork, 4);
    EXPECT_EQ(seen, "sound bytes");
    // ID 6 exists only as 'WAVE' and ID 4 only as 'snd ', so each call can take just one way: by
    // handle for 4, by ID for 6.
    resourceForkGetSound(fork, 6);
    EXPECT_EQ(seenID, 6) << "a 'WAVE' is loaded by its ID";
    // Later tests in this process would otherwise call the recorders in place of the real
    // services.
    media = saved;
}

TEST(ResourceForkClass, TheChainAndTheApplicationsOwnFork)
{
    TextFileType types;
    TestFolder folder;
    const std::vector<carbon::ResourceSpec> resources = {{carbon::FourCharCode("TEXT"), 1, "app"}};
    const std::vector<uint8_t> image = carbon::BuildResourceFile(resources);
    WriteFile(folder / "app.rsrc", std::string(image.begin(), image.end()));
    const carbon::ResFileRefNum saved = carbon::CurResFile();
    const carbon::ResFileRefNum savedApp = gApplResFile;
    // Opening a resource file also makes it the current one, so the call after it switches back.
    // Without that, the comparison with "saved" at the end would fail.
    gApplResFile = carbon::FSOpenResourceFile(folder / "app.rsrc");
    carbon::UseResFile(saved);
    ASSERT_GT(gApplResFile, 0);
    {
        Owned app(appResourceForkGetter(nullptr, 0));
        ASSERT_NE(app.get(), nullptr);
        EXPECT_EQ(Get(app, "TEXT", 1), "app");
        // Writes to the application's fork are dropped without an error, so the test has to read
        // the resource back to notice.
        Add(app, "no", "TEXT", 2);
        EXPECT_EQ(Get(app, "TEXT", 2), "") << "read-only";
        resourceForkClose(app);
        EXPECT_EQ(Get(app, "TEXT", 1), "app") << "never closed";

        WriteFile(folder / "doc", "");
        Owned fork = CreatedFork(folder, "doc");
        ASSERT_NE(fork.get(), nullptr);
        Add(fork, "doc", "TEXT", 9);
        EXPECT_EQ(Get(fork, "TEXT", 1), "") << "a file's own fork alone";
        EXPECT_TRUE(resourceForkGetProtected(fork, In("TEXT"), 1) == false);
        // 0 stands for the whole chain of open files and not for one file. It finds 'TEXT' 1 in
        // the application's file and 'TEXT' 9 in "doc", which gives the count of 2, while the fork
        // on "doc" sees only its own.
        Owned chain(NewResourceFork(0));
        EXPECT_EQ(Get(chain, "TEXT", 1), "app");
        EXPECT_EQ(Get(chain, "TEXT", 9), "doc");
        EXPECT_EQ(resourceForkResourceCount(chain, In("TEXT")), 2);
        Add(chain, "no", "TEXT", 3);
        EXPECT_EQ(resourceForkResourceCount(chain, In("TEXT")), 2) << "the chain takes no writes";
        resourceForkClose(chain);
        // Closing the chain changes nothing: the field keeps its 0 and does not turn into the -1
        // of a closed fork.
        EXPECT_EQ(ResourceForkFields(chain)->resourceFile, 0);
    }
    EXPECT_EQ(carbon::CurResFile(), saved);
    // Closed only after the block above has destroyed the fork objects, since they still refer to
    // this file. The global goes back last, so later tests do not see a closed number.
    carbon::CloseResFile(gApplResFile);
    gApplResFile = savedApp;
}

TEST(ResourceForkClass, CopyingAndRenamingAFileKeepItsFork)
{
    TextFileType types;
    TestFolder folder;
    WriteFile(folder / "doc", "data");
    {
        // Destroyed at the end of the block, so the sidecar is complete on disk before it is read
        // and copied.
        Owned fork = CreatedFork(folder, "doc");
        ASSERT_NE(fork.get(), nullptr);
        Add(fork, "resource", "TEXT", 1);
    }
    Owned item = ItemAt(folder / "doc");
    Owned copy = ItemAt(folder / "copy");
    // A sidecar left under the name of a file that is gone belongs to no file.
    const std::string stale = ReadFile(folder / "._doc");
    WriteFile(folder / "._copy", stale);
    FolderItemCopyFileTo(item, copy);
    ASSERT_TRUE(Exists(folder / "copy"));
    {
        Owned fork(folderOpenResourceFork(copy));
        ASSERT_NE(fork.get(), nullptr);
        EXPECT_EQ(Get(fork, "TEXT", 1), "resource");
    }
    // The sidecar has to move along with the file: "._doc" disappears, and the resource is found
    // again under the new name.
    fileNameSetter(item, 0, In("renamed"));
    EXPECT_FALSE(Exists(folder / "._doc"));
    Owned renamed = ItemAt(folder / "renamed");
    Owned fork(folderOpenResourceFork(renamed));
    ASSERT_NE(fork.get(), nullptr);
    EXPECT_EQ(Get(fork, "TEXT", 1), "resource");

    // Moving over a stale sidecar gives the file its own fork, not the stale one.
    WriteFile(folder / "other", "");
    // This file has no fork, so no sidecar of its own overwrites the stale one. The rename must
    // remove "._moved" itself, or the file would take on resources that were never its own.
    Owned other = ItemAt(folder / "other");
    WriteFile(folder / "._moved", stale);
    fileNameSetter(other, 0, In("moved"));
    EXPECT_FALSE(Exists(folder / "._moved"));
}

TEST(ResourceForkClass, AForkLeftOpenIsWrittenWhenTheApplicationEnds)
{
    TextFileType types;
    TestFolder folder;
    WriteFile(folder / "doc", "");
    Owned fork = CreatedFork(folder, "doc");
    ASSERT_NE(fork.get(), nullptr);
    // Opening a fork puts a task on the shut-down list, which is how forks still open at the end
    // get written.
    runShutdownTask* task = ShutdownTaskList();
    ASSERT_NE(task, nullptr) << "registered while a fork is open";
    Add(fork, "kept", "TEXT", 1);
    delete task;  // what the shut-down does with it
    // Read while the fork is still open, so the bytes found can only have been written by the task
    // and not by the close that follows.
    const std::string sidecar = ReadFile(folder / "._doc");
    EXPECT_NE(sidecar.find("kept"), std::string::npos);
    // The task is already gone, yet the fork object is still alive. Closing it must neither touch
    // the deleted task nor put a new one on the list.
    resourceForkClose(fork);
    EXPECT_EQ(ShutdownTaskList(), nullptr) << "gone with the last fork";
}
