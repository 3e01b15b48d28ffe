// The file dialogs over the scripted panels and a real temporary folder:
// what the panel is asked, the FolderItem of the chosen path, Cancel and
// answers of the wrong kind, the filter's types taken once, multiple
// selection, and the abstract class.
#include <gtest/gtest.h>

#include <ombrix/dialogs.h>
#include <ombrix/exceptions.h>
#include <ombrix/files.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/posix/FolderItemImpOSX.h"
#include "platform/appkit/FilePanel.h"
#include "text/String.h"
#include "tests/windows/panes/PaneTestSupport.h"
#include "windows/DesktopTestClasses.h"
#include "windows/dialogs/DialogObjects.h"

namespace {

namespace appkit = platform::appkit;
namespace fs = std::filesystem;

// Fixture that stands in for the person at the panel. Its driver records every request in seen and
// returns answer, so a test sets answer, runs a dialog and then looks at seen.back().
class FileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterDesktopTestClasses();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("ombrix-dialogs-" + std::to_string(getpid()));
        fs::create_directories(folder / "sub");
        std::ofstream(folder / "notes.txt") << "notes";
        std::ofstream(folder / "more.txt") << "more";
        // The driver captures this, so it must be replaced before the fixture is destroyed;
        // TearDown does that. It reads answer at the time of the call, so a test may change the
        // answer between two runs.
        previous_ = appkit::SetPanelDriver([this](const appkit::PanelRequest& r) {
            seen.push_back(r);
            return answer;
        });
    }
    void TearDown() override
    {
        appkit::SetPanelDriver(previous_);
        fs::remove_all(folder);
    }
    std::string Path(const char* name) const { return (folder / name).string(); }
    // Borrows item; the caller still has to unlock it.
    std::string PathOf(RuntimeObject* item)
    {
        const string p = ImpOf(item)->GetPOSIXPath().GetUTF8String();
        return std::string(p.CString(), size_t(p.Length()));
    }

    fs::path folder;
    std::vector<appkit::PanelRequest> seen;
    // No value means Cancel; a vector holds the chosen paths.
    std::optional<std::vector<std::string>> answer;

private:
    appkit::PanelDriver previous_;
};

// Keeps one reference to a dialog for a scope. The arrow operator views the object as a
// FolderItemDialogObject to reach its fields directly, so the class passed in must be
// FolderItemDialog or one derived from it.
struct Dialog {
    explicit Dialog(ObjectDefinition* c) : object(CreateInstance(c)) {}
    ~Dialog() { RuntimeUnlockObject(object); }
    FolderItemDialogObject* operator->() const { return reinterpret_cast<FolderItemDialogObject*>(object); }
    RuntimeObject* object;
};

// The field owns its string, so the old one is released before the new one takes its place.
void Set(stringStorage*& field, const char* text)
{
    RuntimeUnlockString(field);
    field = StringFromCString(text);
}

TEST_F(FileDialogTest, WithoutADriverEveryPanelAnswersCancel)
{
    // Takes away the fixture's own driver; TearDown still restores the one from before the test.
    appkit::SetPanelDriver(nullptr);
    for (ObjectDefinition* c : {OpenDialogClass(), SaveAsDialogClass(), SelectFolderDialogClass()}) {
        Dialog d(c);
        EXPECT_EQ(FolderItemDialogShowModal(d.object), nullptr);
        EXPECT_EQ(d->result, nullptr);
    }
}

TEST_F(FileDialogTest, TheChosenPathBecomesTheResult)
{
    Dialog d(OpenDialogClass());
    Set(d->title, "Open a note");
    Set(d->promptText, "Choose the note to read");
    Set(d->actionCaption, "Read");
    answer = std::vector<std::string>{Path("notes.txt")};
    RuntimeObject* item = FolderItemDialogShowModal(d.object);
    ASSERT_NE(item, nullptr);
    // The returned item is the same object as the dialog's result but carries a reference of its
    // own. Unlocking it below leaves the dialog's reference in place.
    EXPECT_EQ(item, d->result);
    EXPECT_EQ(PathOf(item), Path("notes.txt"));
    RuntimeUnlockObject(item);
    const appkit::PanelRequest& r = seen.back();
    EXPECT_EQ(r.kind, appkit::PanelKind::Open);
    EXPECT_EQ(r.title, "Open a note");
    EXPECT_EQ(r.message, "Choose the note to read");
    EXPECT_EQ(r.prompt, "Read");
    EXPECT_TRUE(r.canCreateDirectories);
    EXPECT_FALSE(r.allowsMultipleSelection);
    // A cancelled second run leaves no result.
    answer.reset();
    EXPECT_EQ(FolderItemDialogShowModal(d.object), nullptr);
    EXPECT_EQ(d->result, nullptr);
}

// An open dialog takes one existing file, and a folder dialog one existing folder. A save dialog
// takes a file that exists or one that is yet to be made, as long as the folder around it exists
// and the path is not itself a folder.
TEST_F(FileDialogTest, AnswersOfTheWrongKindAreRefused)
{
    struct Case {
        ObjectDefinition* (*cls)();
        std::vector<std::string> paths;
        bool accepted;
    } cases[] = {
        {&OpenDialogClass, {"notes.txt"}, true},
        {&OpenDialogClass, {"sub"}, false},
        {&OpenDialogClass, {"missing.txt"}, false},
        {&OpenDialogClass, {"notes.txt", "more.txt"}, false},
        {&SelectFolderDialogClass, {"sub"}, true},
        {&SelectFolderDialogClass, {"notes.txt"}, false},
        {&SaveAsDialogClass, {"new.txt"}, true},
        {&SaveAsDialogClass, {"notes.txt"}, true},
        {&SaveAsDialogClass, {"sub"}, false},
        {&SaveAsDialogClass, {"nowhere/new.txt"}, false},
    };
    for (const Case& c : cases) {
        Dialog d(c.cls());
        std::vector<std::string> paths;
        for (const std::string& p : c.paths) paths.push_back(Path(p.c_str()));
        answer = paths;
        RuntimeObject* item = FolderItemDialogShowModal(d.object);
        EXPECT_EQ(item != nullptr, c.accepted) << c.paths[0];
        RuntimeUnlockObject(item);
    }
    // A path that is not absolute is refused too, even for saving, where the file need not exist.
    answer = std::vector<std::string>{"relative.txt"};
    Dialog save(SaveAsDialogClass());
    EXPECT_EQ(FolderItemDialogShowModal(save.object), nullptr);
}

TEST_F(FileDialogTest, SaveStartsInTheInitialFolderWithTheNameWithoutBreaks)
{
    Dialog d(SaveAsDialogClass());
    // The carriage return and both line feeds are dropped, but the space before 2026 stays, which
    // gives "Report 2026.txt".
    Set(d->suggestedFileName, "Report\r\n 2026\n.txt");
    bool parentMissing = false;
    d->initialDirectory = NewFolderItem(new FolderItemImpOSX(string(folder.string().c_str()), &parentMissing));
    answer = std::vector<std::string>{Path("Report 2026.txt")};
    RuntimeUnlockObject(FolderItemDialogShowModal(d.object));
    EXPECT_EQ(seen.back().kind, appkit::PanelKind::Save);
    EXPECT_EQ(seen.back().fileName, "Report 2026.txt");
    EXPECT_EQ(seen.back().directory, folder.string());
    // A name of line breaks alone gives no start name.
    Set(d->suggestedFileName, "\r\n");
    RuntimeUnlockObject(FolderItemDialogShowModal(d.object));
    EXPECT_EQ(seen.back().fileName, "");
}

// A filter is a list of registered type names separated by semicolons. The first ShowModal of a
// dialog turns it into panel types and keeps them for that dialog's later runs.
TEST_F(FileDialogTest, TheFilterIsTakenOnce)
{
    string name("ombrix text"), creator("ttxt"), type("TEXT"), ext(".txt");
    string any("ombrix any"), anyType("????");
    RuntimeRegisterFileType(name.Storage(), creator.Storage(), type.Storage(), ext.Storage());
    RuntimeRegisterFileType(any.Storage(), creator.Storage(), anyType.Storage(), ext.Storage());
    Dialog d(OpenDialogClass());
    Set(d->filter, "ombrix text;ombrix any;not registered");
    // A cancelled run is enough for the filter to be taken.
    answer.reset();
    FolderItemDialogShowModal(d.object);
    EXPECT_EQ(seen.back().allowedFileTypes, (std::vector<std::string>{"'TEXT'"}));
    Set(d->filter, "ombrix any");
    FolderItemDialogShowModal(d.object);
    EXPECT_EQ(seen.back().allowedFileTypes, (std::vector<std::string>{"'TEXT'"})) << "a later Filter changes nothing";
    // A second dialog is needed to see the other filter, because the first one keeps its types.
    Dialog other(OpenDialogClass());
    Set(other->filter, "ombrix any;not registered");
    FolderItemDialogShowModal(other.object);
    EXPECT_TRUE(seen.back().allowedFileTypes.empty()) << "any file";
    // The registered types outlast the dialogs, so they are removed by name to keep them from
    // later tests.
    RuntimeDeregisterFileType(name.Storage());
    RuntimeDeregisterFileType(any.Storage());
}

// With multiple selection on, a nil answer does not mean Cancel: the items are read through the
// count and the item call. The same two paths are refused when it is off.
TEST_F(FileDialogTest, MultipleSelectionKeepsTheItemsAndAnswersNil)
{
    Dialog d(OpenDialogClass());
    OpenDialogMultiSelectSet(d.object, true);
    EXPECT_TRUE(OpenDialogMultiSelectGet(d.object));
    answer = std::vector<std::string>{Path("notes.txt"), Path("more.txt")};
    EXPECT_EQ(FolderItemDialogShowModal(d.object), nullptr);
    EXPECT_TRUE(seen.back().allowsMultipleSelection);
    ASSERT_EQ(OpenDialogCount(d.object), 2);
    // Indexes start at 0, so 1 is the second item and 2, equal to the count, raises. The item
    // comes with a reference that the test releases.
    RuntimeObject* second = OpenDialogItem(d.object, 1);
    EXPECT_EQ(PathOf(second), Path("more.txt"));
    RuntimeUnlockObject(second);
    std::string raised;
    OMBRIX_TRY { OpenDialogItem(d.object, 2); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    EXPECT_EQ(raised, "OutOfBoundsException");
}

// The caller never sees the dialog these functions run, so the returned item has to stay valid on
// its own reference.
TEST_F(FileDialogTest, TheGlobalFunctionsRunADialogOfTheirClass)
{
    answer = std::vector<std::string>{Path("saved.txt")};
    string name("saved.txt");
    RuntimeObject* saved = RuntimeGetSaveFolderItem(nullptr, name.Storage());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(PathOf(saved), Path("saved.txt"));
    EXPECT_EQ(seen.back().kind, appkit::PanelKind::Save);
    // The second argument becomes the panel's start name.
    EXPECT_EQ(seen.back().fileName, "saved.txt");
    RuntimeUnlockObject(saved);
    answer = std::vector<std::string>{Path("sub")};
    RuntimeObject* folderItem = RuntimeSelectFolder();
    ASSERT_NE(folderItem, nullptr);
    EXPECT_EQ(seen.back().kind, appkit::PanelKind::ChooseFolder);
    RuntimeUnlockObject(folderItem);
    answer.reset();
    EXPECT_EQ(RuntimeGetOpenFolderItem(nullptr), nullptr);
}

// The driver runs at the moment the panel opens, so it can note which pane is still current then.
// It must find none.
TEST_F(FileDialogTest, DrawingInProgressEndsBeforeAGlobalFunctionsDialogOpens)
{
    pane_test::TestWindow window;
    Pane* during = nullptr;
    appkit::SetPanelDriver([&](const appkit::PanelRequest&) {
        during = Pane::currentPane;
        return std::optional<std::vector<std::string>>();
    });
    string empty("");
    // The plus turns each lambda into a plain function pointer. That gives all three the one type
    // the list needs.
    for (auto run : {+[](stringStorage* s) { return RuntimeGetOpenFolderItem(s); },
                     +[](stringStorage* s) { return RuntimeGetSaveFolderItem(s, s); },
                     +[](stringStorage*) { return RuntimeSelectFolder(); }}) {
        // Selected anew for each function, since the run before ended the drawing.
        window.SelectPane();
        ASSERT_EQ(Pane::currentPane, &window);
        // Starts as a value that fails the check, so a function that never opened a panel would be
        // noticed.
        during = &window;
        EXPECT_EQ(run(empty.Storage()), nullptr);
        EXPECT_EQ(during, nullptr);
    }
}

TEST_F(FileDialogTest, TheAbstractClassRaisesUnsupportedFormat)
{
    Dialog d(FolderItemDialogClass());
    std::string raised, message;
    OMBRIX_TRY { FolderItemDialogShowModal(d.object); }
    OMBRIX_CATCH(e)
    {
        raised = StringToCString(e.get()->classPtr->name);
        message = StringToCString(reinterpret_cast<RuntimeExceptionObject*>(e.get())->Message);
    }
    EXPECT_EQ(raised, "UnsupportedFormatException");
    EXPECT_EQ(message,
              "It looks like you're trying to use the abstract FolderItemDialog class instead of a concrete class");
    // The exception comes before any panel is asked for.
    EXPECT_TRUE(seen.empty());
}

} // namespace
