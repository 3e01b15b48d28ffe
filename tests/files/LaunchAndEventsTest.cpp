// Launch and reveal through a recording xdg-open on PATH and a private
// session bus with a test file manager; the Finder stand-in; FolderItems in
// Apple events; 'odoc' firing OpenDocument; ExecutableFile.
#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <ombrix/appleevents.h>
#include <ombrix/application.h>
#include <ombrix/globals.h>

#include "FolderItemTestSupport.h"
#include "app/appleevents/AEUtils.h"
#include "app/appleevents/AppleEventDispatch.h"
#include "app/appleevents/AppleEventObject.h"
#include "app/appleevents/AppleEventTemplate.h"
#include "app/ApplicationClass.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/startup/Startup.h"
#include "files/mac/FileManagerUtilities.h"
#include "files/mac/FolderItemImpMac2.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Aliases.h"
#include "platform/launchservices/Finder.h"
#include "platform/launchservices/LaunchServices.h"

extern char** environ;

using namespace fitest;
namespace ae = platform::appleevents;
namespace ls = platform::launchservices;

namespace {

// The "<nil>" text turns a missing item into a readable mismatch instead of a null dereference.
std::string Posix(RuntimeObject* item) { return item ? Bytes(Imp(item)->GetPOSIXPath()) : "<nil>"; }

// An xdg-open on PATH that writes each of its arguments on a line of the log.
class RecordingOpener {
public:
    // Each new opener starts with an empty log. Only the log is removed by the destructor: the
    // script and the PATH entry stay for the next opener.
    RecordingOpener()
    {
        SetUpFolderItemTests();
        const std::string bin = SandboxRoot() + "/bin";
        mkdir(bin.c_str(), 0700);
        mLog = SandboxRoot() + "/xdg-open.log";
        // The script appends, so several launches add up in one log. An argument holding spaces
        // stays on one line, which lets a test tell one argument from several.
        WriteFile(bin + "/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + mLog + "'; done\n");
        chmod((bin + "/xdg-open").c_str(), 0700);
        const char* path = std::getenv("PATH");
        mOldPath = path ? path : "";
        // The folder is put in front so that this script is found before a system xdg-open. When
        // an earlier opener has already done so, PATH is left alone and does not grow.
        if (mOldPath.rfind(bin + ":", 0) != 0) setenv("PATH", (bin + ":" + mOldPath).c_str(), 1);
        unlink(mLog.c_str());
    }
    ~RecordingOpener() { unlink(mLog.c_str()); }
    // Before the first launch there is no log file and this returns "", which tests use to show
    // that xdg-open was not run.
    std::string Log() const { return ReadFile(mLog); }

private:
    std::string mLog, mOldPath;
};

// A private session bus, and a file manager on it that records ShowItems.
class TestFileManager {
public:
    // Starts the daemon, reads the address it prints, connects, takes the file manager's name and
    // then starts the serving thread. A step that fails returns early with mReady still false, so
    // tests must check Ready() before relying on the bus.
    TestFileManager()
    {
        SetUpFolderItemTests();
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        // The daemon inherits the pipe's write end under the same descriptor number, so that
        // number can be passed on its command line.
        const std::string printFd = std::to_string(pipeFds[1]);
        const std::string address = "--address=unix:path=" + SandboxRoot() + "/bus-" + std::to_string(getpid());
        const std::string print = "--print-address=" + printFd;
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"), const_cast<char*>(address.c_str()),
                        const_cast<char*>(print.c_str()), nullptr};
        if (posix_spawnp(&mDaemon, "dbus-daemon", nullptr, nullptr, argv, environ) != 0) {
            mDaemon = 0;
            return;
        }
        // The parent's copy of the write end must be closed before reading. Otherwise a daemon
        // that dies without printing would leave the loop below waiting for an end of file that
        // cannot come.
        close(pipeFds[1]);
        std::string line;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
        close(pipeFds[0]);
        if (line.empty()) return;
        // Code under test finds the private bus through this variable.
        setenv("DBUS_SESSION_BUS_ADDRESS", line.c_str(), 1);
        DBusError error;
        dbus_error_init(&error);
        // A private connection is not shared with other libdbus users in the process, so the
        // destructor may close it. A shared one must not be closed.
        mBus = dbus_connection_open_private(line.c_str(), &error);
        // The connection has to be registered before it can ask for a name. With DO_NOT_QUEUE the
        // request fails at once if the name is taken, so success means that calls to it arrive
        // here.
        if (!mBus || !dbus_bus_register(mBus, &error) ||
            dbus_bus_request_name(mBus, "org.freedesktop.FileManager1", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&error);
            return;
        }
        // The thread starts after the set-up calls on mBus are finished, and from then on it is
        // the one that reads and answers messages.
        mThread = std::thread([this] { Serve(); });
        mReady = true;
    }
    // The thread must be joined before the connection is closed, because Serve() uses mBus until
    // it sees mStop. The daemon goes last, and waitpid collects it so that no zombie process
    // remains.
    ~TestFileManager()
    {
        mStop = true;
        if (mThread.joinable()) mThread.join();
        if (mBus) {
            dbus_connection_close(mBus);
            dbus_connection_unref(mBus);
        }
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (mDaemon > 0) {
            kill(mDaemon, SIGTERM);
            waitpid(mDaemon, nullptr, 0);
        }
    }
    bool Ready() const { return mReady; }
    // Returns a copy made under the lock, so the caller can examine it while the thread adds more
    // calls.
    std::vector<std::vector<std::string>> Calls()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mCalls;
    }

private:
    void Serve()
    {
        while (!mStop) {
            // The 50 ms timeout bounds the wait for traffic, so the loop looks at mStop regularly
            // and the destructor's join does not hang on a quiet bus.
            dbus_connection_read_write(mBus, 50);
            // One read can bring in several messages, so the queue is emptied before the next
            // wait.
            while (DBusMessage* message = dbus_connection_pop_message(mBus)) {
                if (dbus_message_is_method_call(message, "org.freedesktop.FileManager1", "ShowItems")) {
                    char** items = nullptr;
                    int count = 0;
                    const char* startup = nullptr;
                    DBusError error;
                    dbus_error_init(&error);
                    std::vector<std::string> uris;
                    // ShowItems carries an array of URIs and a startup ID. If the arguments do not
                    // match, the call is still recorded, with an empty list, so a test sees that
                    // something arrived.
                    if (dbus_message_get_args(message, &error, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &items, &count,
                                              DBUS_TYPE_STRING, &startup, DBUS_TYPE_INVALID)) {
                        // The strings are copied because the array is freed right afterwards.
                        for (int i = 0; i < count; ++i) uris.emplace_back(items[i]);
                        dbus_free_string_array(items);
                    }
                    dbus_error_free(&error);
                    {
                        // The call is recorded before the reply goes out, so a caller that waits
                        // for the reply will find it in Calls().
                        std::lock_guard<std::mutex> lock(mMutex);
                        mCalls.push_back(uris);
                    }
                    DBusMessage* reply = dbus_message_new_method_return(message);
                    dbus_connection_send(mBus, reply, nullptr);
                    dbus_connection_flush(mBus);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(message);
            }
        }
    }

    // Zero means that no daemon was started. The destructor tests for a positive value because
    // kill(0, ...) would signal the whole process group of the test.
    pid_t mDaemon = 0;
    DBusConnection* mBus = nullptr;
    std::thread mThread;
    // Atomic because the destructor sets it while the serving thread reads it.
    std::atomic<bool> mStop{false};
    bool mReady = false;
    std::mutex mMutex;
    std::vector<std::vector<std::string>> mCalls;
};

struct FinderCall {
    uint32_t eventClass, eventID;
    std::vector<std::string> paths;
};
// The observer is a plain function pointer with no room for a context, so calls are collected in
// this global. Tests clear it before installing the observer.
std::vector<FinderCall> sFinderCalls;
void ObserveFinder(uint32_t eventClass, uint32_t eventID, const std::vector<std::string>& paths)
{
    sFinderCalls.push_back({eventClass, eventID, paths});
}

// Packs four characters with the first in the highest byte: "odoc" becomes 0x6F646F63. The array
// size of 5 counts the terminating NUL, so a literal of another length does not compile, and the
// casts to uint8_t keep characters above 127 from sign-extending into the other bytes.
constexpr uint32_t Code(const char (&t)[5])
{
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
}

} // namespace

TEST(LaunchAndReveal, OpeningPassesThePathAsOneArgumentWithoutAShell)
{
    TestFolder folder;
    RecordingOpener opener;
    // A shell would split this name at the spaces and the semicolon, run the substitution and
    // strip the quotes. Finding it unchanged on a single log line shows that it travelled as one
    // argument.
    const std::string name = "a b; echo no $(x) 'q'";
    WriteFile(folder / name, "");
    Owned item = ItemAt(folder / name);
    ASSERT_TRUE(fileExistsGetter(item, 0));
    FolderItemLaunch(item, true);
    EXPECT_EQ(fileLastErrorCodeGetter(item, 0), 0);
    // The log is read straight after the launch, so the opener must have finished by the time the
    // launch returns.
    EXPECT_EQ(opener.Log(), folder / name + "\n");
}

TEST(LaunchAndReveal, ApplicationsGetTheirParametersSplitAtSpaces)
{
    TestFolder folder;
    const std::string fifo = folder / "args";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The whole loop writes through one opening of the pipe, so the reader meets the end of file
    // after the last argument. The brackets mark the argument borders: an unsplit parameter string
    // would read [one two].
    WriteFile(folder / "tool", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" + fifo + "'\n");
    chmod((folder / "tool").c_str(), 0700);
    Owned tool = ItemAt(folder / "tool");
    stringStorage* parameters = Text("one two");
    FolderItemLaunchWithParameters(tool, parameters, false);
    RuntimeUnlockString(parameters);
    EXPECT_EQ(fileLastErrorCodeGetter(tool, 0), 0);
    // Opening the pipe waits for the program to write its arguments.
    EXPECT_EQ(ReadFile(fifo), "[one][two]");
    ls::LSReapFinishedHelpers();
}

TEST(LaunchAndReveal, FoldersAndUnknownDocumentsGoToTheDesktopShell)
{
    TestFolder folder;
    RecordingOpener opener;
    sFinderCalls.clear();
    ls::SetFinderObserver(&ObserveFinder);
    mkdir((folder / "dir").c_str(), 0700);
    Owned dir = ItemAt(folder / "dir");
    // The FSSpec layer's form: a folder has no Finder type, so the shell opens it.
    EXPECT_TRUE(dynamic_cast<FolderItemImpMac*>(Imp(dir))->FolderItemImpMac::Launch(string(), true));
    // The observer is removed before the checks, because a failing ASSERT leaves the test at once
    // and would otherwise keep it installed for later tests.
    ls::SetFinderObserver(nullptr);
    ASSERT_EQ(sFinderCalls.size(), 2u);
    EXPECT_EQ(sFinderCalls[0].eventID, Code("actv"));
    EXPECT_EQ(sFinderCalls[1].eventClass, Code("aevt"));
    EXPECT_EQ(sFinderCalls[1].eventID, Code("odoc"));
    EXPECT_EQ(sFinderCalls[1].paths, std::vector<std::string>{folder / "dir"});
    EXPECT_EQ(opener.Log(), folder / "dir\n");

    // An empty list is still sent; a nil list answers -50 after activating.
    sFinderCalls.clear();
    ls::SetFinderObserver(&ObserveFinder);
    EXPECT_EQ(SendFileAEsToFinder(Code("fndr"), Code("fupd"), 0, nullptr), 0);
    EXPECT_EQ(FinderReveal(0, nullptr), -50);
    ls::SetFinderObserver(nullptr);
    // One event comes from each call: the update with its empty list, then the activation that
    // FinderReveal sends before it rejects the nil list.
    ASSERT_EQ(sFinderCalls.size(), 2u);
    EXPECT_TRUE(sFinderCalls[0].paths.empty());
    EXPECT_EQ(sFinderCalls[1].eventID, Code("actv"));
}

TEST(LaunchAndReveal, ShowOnDiskAsksTheFileManagerOverTheSessionBus)
{
    TestFolder folder;
    RecordingOpener opener;
    TestFileManager manager;
    if (!manager.Ready()) GTEST_SKIP() << "no dbus-daemon";
    WriteFile(folder / "shown file", "");
    Owned item = ItemAt(folder / "shown file");
    const uint32_t before = RuntimeTicks();
    Imp(item)->ShowOnDisk();
    // The call is expected to last at least 60 ticks. The unsigned subtraction stays right even if
    // the tick counter wraps between the two readings.
    EXPECT_GE(RuntimeTicks() - before, 60u);
    const auto calls = manager.Calls();
    ASSERT_FALSE(calls.empty());
    // The comparison uses the last call, so a repeated request does not fail the test. The space
    // must arrive as %20, since the interface takes URIs and not paths.
    EXPECT_EQ(calls.back(), std::vector<std::string>{"file://" + folder.Path() + "/shown%20file"});
    // An empty log shows that the xdg-open route was not used as well.
    EXPECT_EQ(opener.Log(), "");
}

TEST(LaunchAndReveal, WithoutAFileManagerTheFolderIsOpened)
{
    TestFolder folder;
    RecordingOpener opener;
    // No socket exists at this address, so connecting to the bus fails and the fallback has to
    // act.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder / "no-bus").c_str(), 1);
    // The item x is never created; what gets opened is the folder that would hold it.
    EXPECT_EQ(ls::LSRevealItems({folder / "x"}), 0);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(opener.Log(), folder.Path() + "\n");
}

namespace {

// The run-time classes of the Apple-event classes, made once.
void MakeAppleEventClasses()
{
    // Runs once for whichever test comes first. Both callers construct a TestFolder beforehand, so
    // the basic classes and the sandbox already exist.
    static const bool done = [] {
        for (ObjectDefinition* definition : {AppleEventClass(), AppleEventRecordClass(), AppleEventDescListClass(),
                                             AppleEventObjectSpecifierClass(), AppleEventTemplateClass()}) {
            addIntrinsicClass(definition);
            if (!LookupObjectDefinition(definition)) PluginLookupObjectDefinition(definition);
        }
        return true;
    }();
    (void)done;
}

std::vector<std::string> sOpened;
// Keeps the path rather than the item, so nothing here depends on how long the item lives.
void OnOpenDocument(RuntimeObject*, RuntimeObject* item) { sOpened.push_back(Posix(item)); }

} // namespace

TEST(FolderItemsInEvents, AFolderItemRoundTripsThroughParamsRepliesListsAndTemplates)
{
    TestFolder folder;
    MakeAppleEventClasses();
    WriteFile(folder / "doc", "");
    Owned item = ItemAt(folder / "doc");
    Owned event(RuntimeNewObject(LookupObjectDefinition(AppleEventRecordClass())));
    stringStorage* keyword = Text("file");
    appleEventSetFolderItemParam(event, keyword, item);
    Owned back(appleEventGetFolderItemParam(event, keyword));
    EXPECT_EQ(Posix(back), folder / "doc");
    // After the nil store the earlier value must still be there, which the second read confirms.
    appleEventSetFolderItemParam(event, keyword, nullptr);  // stores nothing
    Owned still(appleEventGetFolderItemParam(event, keyword));
    EXPECT_EQ(Posix(still), folder / "doc");
    RuntimeUnlockString(keyword);

    Owned list(RuntimeNewObject(LookupObjectDefinition(AppleEventDescListClass())));
    appleEventDescListAppendFolderItem(list, item);
    appleEventDescListAppendFolderItem(list, nullptr);
    // Two appends give a count of 1 because the nil item is skipped. Positions start at 1, so item
    // 2 lies past the end and reads as nil.
    EXPECT_EQ(appleEventDescListCount(list, 0), 1);
    Owned first(appleEventDescListGetFolderItemItem(list, 1));
    EXPECT_EQ(Posix(first), folder / "doc");
    EXPECT_EQ(appleEventDescListGetFolderItemItem(list, 2), nullptr);

    // A template binding stores the FSSpec, whatever type was declared.
    Owned tmpl(RuntimeNewObject(LookupObjectDefinition(AppleEventTemplateClass())));
    auto* fields = reinterpret_cast<AppleEventTemplateObject*>(tmpl.get());
    // The template text names the keyword ----, the type alis and the variable $doc. The binding
    // made below under "doc" fills that variable, and the result is read back under "----".
    fields->text = string("----alis $doc\r").ExtractStringStorage();
    stringStorage* name = Text("doc");
    aeTemplateSetFolderItemParam(tmpl, name, item);
    RuntimeUnlockString(name);
    Owned filled(RuntimeNewObject(LookupObjectDefinition(AppleEventRecordClass())));
    appleEventLoadFromTemplate(filled, tmpl);
    stringStorage* direct = Text("----");
    Owned fromTemplate(appleEventGetFolderItemParam(filled, direct));
    RuntimeUnlockString(direct);
    EXPECT_EQ(Posix(fromTemplate), folder / "doc");
}

TEST(FolderItemsInEvents, OpenDocumentsFiresOpenDocumentWithTheFiles)
{
    TestFolder folder;
    MakeAppleEventClasses();
    WriteFile(folder / "one", "");
    WriteFile(folder / "two", "");
    addIntrinsicClass(ApplicationClass());
    RuntimeClass* base = LookupObjectDefinition(ApplicationClass());
    if (!base) base = PluginLookupObjectDefinition(ApplicationClass());
    // A subclass gets an event handler of its own, so the handler installed below belongs to
    // TestApp.
    RuntimeClass* app = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    app->name = StringFromCString("TestApp");
    app->instanceSize = base->instanceSize;
    // The slot is found by its event name, so the test does not depend on the order in which the
    // events are declared.
    for (int32_t i = 0; i < app->events.count; ++i)
        if (string(app->events.entries[i].name) == "OpenDocument")
            app->events.entries[i].vector = reinterpret_cast<RuntimeCode>(&OnOpenDocument);
    // The dispatcher reaches the application through this global, so the previous value is kept
    // and put back at the end of the test.
    RuntimeObject* previous = gApplicationObject;
    gApplicationObject = RuntimeNewObject(app);

    // The items come as aliases, coerced to FSSpecs on the way.
    ae::AEDesc list{ae::typeNull, nullptr}, target{ae::typeNull, nullptr}, event{ae::typeNull, nullptr};
    ASSERT_EQ(ae::AECreateList(nullptr, 0, false, &list), 0);
    for (const char* name : {"one", "two"}) {
        platform::carbon::AliasRecord alias;
        ASSERT_EQ(platform::carbon::NewAliasForPath(nullptr, folder / name, alias), 0);
        // Index 0 appends to the list, so the files keep the order one, two that is checked below.
        ae::AEPutPtr(&list, 0, ae::typeAlias, alias.data(), ae::Size(alias.size()));
    }
    uint8_t psn[8] = {0, 0, 0, 0, 0, 0, 0, 2};
    ae::AECreateDesc(ae::typeProcessSerialNumber, psn, 8, &target);
    ae::AECreateAppleEvent(Code("aevt"), Code("odoc"), &target, -1, 0, &event);
    ae::AEPutParamDesc(&event, ae::keyDirectObject, &list);
    // Cleared just before the dispatch, so the list holds what this event opened. It is read right
    // after the call, which means the handlers must have run before the dispatcher returned.
    sOpened.clear();
    EXPECT_EQ(AEHandleAppleEvent(&event, nullptr, 0), 0);
    EXPECT_EQ(sOpened, (std::vector<std::string>{folder / "one", folder / "two"}));
    // The three descriptors are released one by one; putting the list into the event does not
    // relieve the test of disposing of it.
    ae::AEDisposeDesc(&event);
    ae::AEDisposeDesc(&target);
    ae::AEDisposeDesc(&list);

    // The method fires the same event.
    sOpened.clear();
    Owned item = ItemAt(folder / "one");
    ApplicationOpenDocument(gApplicationObject, item);
    EXPECT_EQ(sOpened, std::vector<std::string>{folder / "one"});
    RuntimeUnlockObject(gApplicationObject);
    gApplicationObject = previous;
}

TEST(FolderItemsInEvents, ExecutableFileIsTheTestBinary)
{
    SetUpFolderItemTests();
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    // The getter is called without an application object, so it must find the program file without
    // one.
    Owned file(AppFolderItemGetter(nullptr, 0));
    EXPECT_EQ(Posix(file), std::string(exe, size_t(n)));
    EXPECT_TRUE(fileExistsGetter(file, 0));
}
