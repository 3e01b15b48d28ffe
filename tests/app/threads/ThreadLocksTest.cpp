/*
 * Checks who gets through a semaphore, critical section or mutex, who has to wait, and what
 * becomes of a lock when a waiter is resumed, suspended or killed. Usually the main thread takes
 * the lock, starts a TestThread that must wait for it, releases it and yields until that thread
 * has ended. Semaphores and critical sections work between threads, while a mutex also locks a
 * file, so that two objects or two processes using one name exclude each other. The fixture sends
 * those files to a temporary directory before a test body starts.
 */
#include "ThreadTestSupport.h"

#include "app/threads/LockObjects.h"
#include "app/threads/MutexLockFile.h"
#include "app/threads/RuntimeThread.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using threadtest::Catch;
using threadtest::NewCriticalSection;
using threadtest::NewMutex;
using threadtest::NewSemaphore;
using threadtest::TestThread;
using threadtest::YieldUntil;

// The result is borrowed: its reference has already been given back, and the TestThread keeps the
// object alive while the body runs.
RuntimeObject* Self()
{
    RuntimeObject* self = OMBRGetCurrentThread();
    RuntimeUnlockObject(self);
    return self;
}

// Holds one reference to a lock object for the test.
struct Held {
    RuntimeObject* object;
    // Takes over the caller's reference and adds none, so the object passed in must not be
    // released elsewhere. The tests declare a Held before the threads that use it, so it is
    // destroyed after them and the lock outlives its users.
    explicit Held(RuntimeObject* o) : object(o) {}
    ~Held() { RuntimeUnlockObject(object); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    operator RuntimeObject*() const { return object; }
};

// Reads the count straight from the object. Units left make it positive, and each queued waiter
// takes it one lower: a semaphore of 2 with both units taken and one thread waiting stands at -1.
int32_t Available(RuntimeObject* semaphore) { return reinterpret_cast<SemaphoreObject*>(semaphore)->available; }

// Lock files go to a directory of the test's own.
class LockFileDirectory {
public:
    LockFileDirectory()
    {
        // mkdtemp writes the generated name over the Xs, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/ombrix-locks-XXXXXX";
        mRoot = mkdtemp(pattern);
        // Both variables are saved although only one is set here, because some tests go on to
        // change TMPDIR as well.
        Save("XDG_RUNTIME_DIR");
        Save("TMPDIR");
        setenv("XDG_RUNTIME_DIR", mRoot.c_str(), 1);
    }
    ~LockFileDirectory()
    {
        for (const auto& [name, value] : mSaved) {
            // Save stores an unset variable as an empty value, so empty means unset again here.
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // Takes along the lock files and folders that a test leaves behind, such as the files of
        // named mutexes, which stay when their objects go.
        std::filesystem::remove_all(mRoot);
    }
    const std::string& Root() const { return mRoot; }

private:
    void Save(const char* name)
    {
        const char* value = getenv(name);
        mSaved.emplace_back(name, value ? value : "");
    }
    std::string mRoot;
    std::vector<std::pair<std::string, std::string>> mSaved;
};

class Locks : public threadtest::ThreadFixture {
protected:
    // As a member it is ready before the test body runs and is destroyed after the body's locks,
    // so their files have a folder for as long as they need it.
    LockFileDirectory mDirectory;
};

TEST_F(Locks, EveryMisuseRaisesIllegalLockingExceptionWithItsMessage)
{
    Held semaphore(NewSemaphore(2));
    Held section(NewCriticalSection());
    Held mutex(NewMutex("misuse"));
    // No constructor has run on this object, so the refused counts below are its first
    // construction calls.
    Held unbuilt(RuntimeNewObject(threadtest::InstallClasses().semaphore));
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
        int32_t errorNumber;
    };
    // Nothing has been taken from any of these locks, so the first release or leave is already one
    // too many.
    const std::vector<Case> cases = {
        {"Semaphore(0)", [&] { Semaphore_Constructor(unbuilt, 0); }, "Illegal initialCount for the Semaphore.", 1},
        {"Semaphore(-1)", [&] { Semaphore_Constructor(unbuilt, -1); }, "Illegal initialCount for the Semaphore.", 1},
        {"Release with none taken", [&] { semaphore_release(semaphore); }, "Called Semaphore.Release too many times.",
         0},
        {"Leave without Enter", [&] { criticalsection_leave(section); },
         "The thread which Entered the CriticalSection must be the thread to Leave the CriticalSection", 2},
        {"Mutex Leave without Enter", [&] { MutexUnlock(mutex); },
         "The thread which Signaled the Mutex must be the thread to Release the Mutex", 3},
    };
    for (const Case& c : cases) {
        std::optional<threadtest::Raised> raised = Catch(c.call);
        ASSERT_TRUE(raised) << c.what;
        EXPECT_EQ(raised->className, "IllegalLockingException") << c.what;
        EXPECT_EQ(raised->message, c.message) << c.what;
        EXPECT_EQ(raised->errorNumber, c.errorNumber) << c.what;
    }
    // The counts stay as they were.
    EXPECT_EQ(Available(semaphore), 2);
    // One unit is there even before a constructor has run, and the refused 0 and -1 must not
    // overwrite it.
    EXPECT_EQ(Available(unbuilt), 1);
}

TEST_F(Locks, MutexNamesThatCouldLeaveTheDirectoryAreRefused)
{
    // A slash anywhere is refused, and so are two dots in a row, even in "x..y", which leads to no
    // other folder.
    for (const char* name : {"a/b", "..", "../escape", "x..y", "/etc/passwd"}) {
        RuntimeObject* mutex = RuntimeNewObject(threadtest::InstallClasses().mutex);
        stringStorage* text = StringFromCString(name);
        std::optional<threadtest::Raised> raised = Catch([&] { MutexContructor(mutex, text); });
        RuntimeUnlockString(text);
        ASSERT_TRUE(raised) << name;
        EXPECT_EQ(raised->className, "IllegalLockingException") << name;
        EXPECT_EQ(raised->errorNumber, 4) << name;
        // The refused object stays usable to a degree: it has no lock file, and MutexTryLock
        // answers false on it without raising.
        EXPECT_EQ(reinterpret_cast<MutexObject*>(mutex)->lockFile, nullptr) << name;
        EXPECT_FALSE(MutexTryLock(mutex)) << name;
        RuntimeUnlockObject(mutex);
    }
    // From the ombrix folder below the root, "../escape" would have ended up at exactly this path.
    EXPECT_FALSE(std::filesystem::exists(mDirectory.Root() + "/escape"));
}

// A Mutex without a lock file could never be entered: construction refuses
// it instead of leaving every Enter to wait forever.
TEST_F(Locks, AMutexWhoseLockFileCannotBeMadeIsRefused)
{
    // Builds a mutex, checks that it got no lock file and hands back what was raised. The label is
    // the length of the name, since one of the names has 10000 letters.
    auto construct = [](const std::string& name) {
        RuntimeObject* mutex = RuntimeNewObject(threadtest::InstallClasses().mutex);
        stringStorage* text = StringFromCString(name.c_str());
        std::optional<threadtest::Raised> raised = Catch([&] { MutexContructor(mutex, text); });
        RuntimeUnlockString(text);
        EXPECT_EQ(reinterpret_cast<MutexObject*>(mutex)->lockFile, nullptr) << name.size();
        RuntimeUnlockObject(mutex);
        return raised;
    };
    // ASSERT_TRUE leaves the enclosing function without a value, so it needs a lambda that returns
    // nothing and cannot sit in construct, which returns the exception.
    auto expectRefused = [](const std::optional<threadtest::Raised>& raised, const char* what) {
        ASSERT_TRUE(raised) << what;
        EXPECT_EQ(raised->className, "IllegalLockingException") << what;
        EXPECT_EQ(raised->message, "The lock file of the Mutex could not be created.") << what;
        EXPECT_EQ(raised->errorNumber, 5) << what;
    };
    // Far above the 255 bytes that common file systems allow for one file name.
    expectRefused(construct(std::string(10000, 'n')), "a name too long for a file");

    // Both candidate folders reachable by others: no private folder at all.
    const std::string uid = std::to_string(geteuid());
    for (const std::string& dir : {mDirectory.Root() + "/ombrix", mDirectory.Root() + "/ombrix-" + uid}) {
        mkdir(dir.c_str(), 0777);
        // mkdir takes the umask off its mode, so under a umask of 022 the folder would come out as
        // 0755. chmod sets the full 0777.
        ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    }
    // XDG_RUNTIME_DIR already points to the root, and with TMPDIR there too both candidates are
    // the open folders just made.
    setenv("TMPDIR", mDirectory.Root().c_str(), 1);
    expectRefused(construct("named"), "no private folder, named");
    // A mutex without a name needs a lock file as well, so it is refused in the same way.
    expectRefused(construct(""), "no private folder, unnamed");
}

TEST_F(Locks, ASemaphoreOfTwoLetsTwoPassAndTheThirdWaitsForARelease)
{
    Held semaphore(NewSemaphore(2));
    Semaphore_Signal(semaphore);
    Semaphore_Signal(semaphore);
    // A failed try returns at once and leaves the count alone: it is still 0 when the third thread
    // starts to wait and makes it -1.
    EXPECT_FALSE(Semaphore_TrySignal(semaphore));
    bool passed = false;
    TestThread third([&] {
        Semaphore_Signal(semaphore);
        passed = true;
        semaphore_release(semaphore);
    });
    third.Run();
    EXPECT_FALSE(passed);
    EXPECT_EQ(third.State(), 1);
    EXPECT_EQ(Available(semaphore), -1);
    // The unit goes to the waiter, which takes the count from -1 to 0. The third thread's own
    // release makes it 1, and the main thread's second release brings it back to 2.
    semaphore_release(semaphore);
    YieldUntil([&] { return !third.Running(); });
    EXPECT_TRUE(passed);
    semaphore_release(semaphore);
    EXPECT_EQ(Available(semaphore), 2);
    EXPECT_TRUE(Semaphore_TrySignal(semaphore));
    EXPECT_EQ(Available(semaphore), 1);
    semaphore_release(semaphore);
}

TEST_F(Locks, WaitersAreServedFirstInFirstOut)
{
    Held semaphore(NewSemaphore(1));
    Semaphore_Signal(semaphore);
    std::string order;
    // The letter is captured by copy, because the parameter is gone by the time a thread runs the
    // inner lambda. The semaphore and order belong to the test and are shared by reference.
    auto waiter = [&](char name) {
        return [&, name] {
            Semaphore_Signal(semaphore);
            order += name;
            semaphore_release(semaphore);
        };
    };
    TestThread a(waiter('a')), b(waiter('b')), c(waiter('c'));
    // Started in an order that is neither that of the names nor that of the declarations, so
    // serving by either of those would give "abc" and not "bca".
    b.Run();
    c.Run();
    a.Run();
    // One release is enough for all three, as each waiter passes the unit on after adding its
    // letter.
    semaphore_release(semaphore);
    YieldUntil([&] { return order.size() == 3; });
    EXPECT_EQ(order, "bca");
}

TEST_F(Locks, AResumedWaiterWithoutARelease)
{
    Held semaphore(NewSemaphore(1));
    Semaphore_Signal(semaphore);
    bool passed = false;
    TestThread thread([&] {
        Semaphore_Signal(semaphore);
        passed = true;
        semaphore_release(semaphore);
    });
    thread.Run();
    // Thread.Resume of a waiter lets it run, but not past the wait.
    ThreadResume(thread.object());
    // Twenty turns give the resumed thread ample chance to run on by mistake. It has to go back to
    // waiting, in state 1.
    for (int i = 0; i < 20; ++i) YieldToNextThread();
    EXPECT_FALSE(passed);
    EXPECT_EQ(thread.State(), 1);
    semaphore_release(semaphore);
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_TRUE(passed);
    // The early wake-up cost no unit and added none: 1, then 0 when the main thread took it, -1
    // with the waiter, 0 after the release, and 1 after the waiter's own.
    EXPECT_EQ(Available(semaphore), 1);
}

TEST_F(Locks, ACriticalSectionEnteredThreeTimesIsLeftThreeTimesBeforeAWaiterGetsIt)
{
    Held section(NewCriticalSection());
    int leaves = 0;
    TestThread owner([&] {
        for (int i = 0; i < 3; ++i) criticalsection_enter(section);
        // Parks the owner with all three enters still open, so that the main thread finds the
        // section taken.
        ThreadSuspend(Self());
        for (int i = 0; i < 3; ++i) {
            criticalsection_leave(section);
            ++leaves;
            // Each yield offers the main thread a turn. If one leave were enough to let it in, it
            // would find leaves at 1 and not at 3.
            YieldToNextThread();
        }
    });
    owner.Run();
    ThreadResume(owner.object());
    criticalsection_enter(section);
    EXPECT_EQ(leaves, 3);
    // The main thread owns the section by now, so the try counts as a second enter and two leaves
    // have to follow.
    EXPECT_TRUE(CriticalSection_TryEnter(section));
    criticalsection_leave(section);
    criticalsection_leave(section);
    YieldUntil([&] { return !owner.Running(); });
}

TEST_F(Locks, LeaveFromAnotherThreadRaisesAndLeavesTheOwnerInside)
{
    Held section(NewCriticalSection());
    TestThread owner([&] {
        criticalsection_enter(section);
        ThreadSuspend(Self());
        criticalsection_leave(section);
    });
    owner.Run();
    // The main thread is not the owner, so its call must raise and leave the section as it was.
    // The failed try below shows that the owner is still inside.
    std::optional<threadtest::Raised> raised = Catch([&] { criticalsection_leave(section); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->errorNumber, 2);
    EXPECT_FALSE(CriticalSection_TryEnter(section));
    ThreadResume(owner.object());
    YieldUntil([&] { return !owner.Running(); });
    EXPECT_TRUE(CriticalSection_TryEnter(section));
    criticalsection_leave(section);
}

// The last Leave hands a waiter the lock at once: a third thread that runs
// before the waiter does finds it taken.
TEST_F(Locks, TheLastLeaveHandsTheLockToTheWaiterWithNoGapInBetween)
{
    // Holds the operations as plain function pointers, so the same steps run for both kinds of
    // lock.
    struct Kind {
        const char* name;
        std::function<RuntimeObject*()> make;
        void (*enter)(RuntimeObject*);
        bool (*tryEnter)(RuntimeObject*);
        void (*leave)(RuntimeObject*);
    };
    const std::vector<Kind> kinds = {
        {"CriticalSection", [] { return NewCriticalSection(); }, criticalsection_enter, CriticalSection_TryEnter,
         criticalsection_leave},
        {"Mutex", [] { return NewMutex("handover"); }, MutexLock, MutexTryLock, MutexUnlock},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Held lock(kind.make());
        bool waiterInside = false;
        kind.enter(lock);
        TestThread waiter([&] {
            kind.enter(lock);
            waiterInside = true;
            kind.leave(lock);
        });
        waiter.Run();
        EXPECT_EQ(waiter.State(), 1);
        // Suspended as well, the waiter cannot run when it is handed the lock.
        ThreadSuspend(waiter.object());
        // Ownership passes to the waiter inside this call, although the waiter is suspended and
        // cannot run yet.
        kind.leave(lock);
        // Stays empty unless the third thread really made its try, so a thread that never got a
        // turn cannot pass for one that was turned away.
        std::optional<bool> otherGotIt;
        TestThread other([&] { otherGotIt = kind.tryEnter(lock); });
        other.Run();
        YieldUntil([&] { return !other.Running(); });
        ASSERT_TRUE(otherGotIt);
        EXPECT_FALSE(*otherGotIt);
        // The main thread, which has only just left, cannot take the lock back either.
        EXPECT_FALSE(kind.tryEnter(lock));
        EXPECT_FALSE(waiterInside);
        ThreadResume(waiter.object());
        YieldUntil([&] { return !waiter.Running(); });
        EXPECT_TRUE(waiterInside);
        // The waiter has left by now with nobody queued behind it, so the lock is free again.
        EXPECT_TRUE(kind.tryEnter(lock));
        kind.leave(lock);
    }
}

// A waiter that is killed leaves the queue, and what a release had already
// handed it goes on to the next waiter or back to the lock.
TEST_F(Locks, AKilledWaiterGivesUpItsPlaceAndWhatItWasHanded)
{
    {
        SCOPED_TRACE("killed while queued");
        Held semaphore(NewSemaphore(1));
        Semaphore_Signal(semaphore);
        TestThread waiter([&] { Semaphore_Signal(semaphore); });
        waiter.Run();
        ThreadKill(waiter.object());
        // Waiting had taken the count from 0 to -1, and the kill puts it back to 0.
        EXPECT_EQ(Available(semaphore), 0);
        EXPECT_EQ(reinterpret_cast<SemaphoreObject*>(semaphore.object)->queue->size(), 0u);
        // With the queue empty, the unit has to return to the semaphore and not go to the dead
        // thread.
        semaphore_release(semaphore);
        EXPECT_EQ(Available(semaphore), 1);
    }
    {
        SCOPED_TRACE("killed after a release handed it a unit");
        Held semaphore(NewSemaphore(1));
        Semaphore_Signal(semaphore);
        bool secondPassed = false;
        TestThread first([&] { Semaphore_Signal(semaphore); });
        TestThread second([&] {
            Semaphore_Signal(semaphore);
            secondPassed = true;
            semaphore_release(semaphore);
        });
        first.Run();
        second.Run();
        // While suspended, first cannot use the unit it is about to be handed, so the kill catches
        // it between the hand-over and its return from the wait.
        ThreadSuspend(first.object());
        semaphore_release(semaphore);  // to first, which is suspended
        ThreadKill(first.object());
        YieldUntil([&] { return !second.Running(); });
        EXPECT_TRUE(secondPassed);
        // There is a single unit: it went from the main thread to first, through the kill to
        // second, and back to the semaphore.
        EXPECT_EQ(Available(semaphore), 1);
    }
    {
        SCOPED_TRACE("killed after the section was handed to it");
        Held section(NewCriticalSection());
        criticalsection_enter(section);
        TestThread waiter([&] { criticalsection_enter(section); });
        waiter.Run();
        ThreadSuspend(waiter.object());
        criticalsection_leave(section);
        ThreadKill(waiter.object());
        // Succeeds only if the killed thread is no longer recorded as the owner.
        EXPECT_TRUE(CriticalSection_TryEnter(section));
        criticalsection_leave(section);
    }
    {
        SCOPED_TRACE("killed after the mutex was handed to it");
        Held mutex(NewMutex("killed"));
        // A second object on the same file, so that the try at the end tests the file lock itself
        // and not just the owner noted in the first object.
        Held other(NewMutex("killed"));
        MutexLock(mutex);
        TestThread waiter([&] { MutexLock(mutex); });
        waiter.Run();
        ThreadSuspend(waiter.object());
        MutexUnlock(mutex);
        ThreadKill(waiter.object());
        // The file lock went with the abandoned ownership.
        EXPECT_TRUE(MutexTryLock(other));
        MutexUnlock(other);
    }
}

TEST_F(Locks, MutexesOfOneNameExcludeEachOther)
{
    Held first(NewMutex("shared"));
    Held second(NewMutex("shared"));
    MutexLock(first);
    // Makes two enters on first, so two unlocks are needed before the file is free for second.
    EXPECT_TRUE(MutexTryLock(first));  // the owner enters again
    EXPECT_FALSE(MutexTryLock(second));
    bool inside = false;
    TestThread thread([&] {
        MutexLock(second);
        inside = true;
        MutexUnlock(second);
    });
    thread.Run();
    for (int i = 0; i < 20; ++i) YieldToNextThread();
    EXPECT_FALSE(inside);
    MutexUnlock(first);
    EXPECT_FALSE(inside);  // still held once
    MutexUnlock(first);
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_TRUE(inside);
}

TEST_F(Locks, MutexesWithoutANameHaveFilesOfTheirOwn)
{
    std::string firstPath, secondPath;
    {
        Held first(NewMutex(""));
        Held second(NewMutex(""));
        // Copied while the mutexes are alive, since the lock file objects are reached through them
        // and the paths are checked after both are gone.
        firstPath = reinterpret_cast<MutexObject*>(first.object)->lockFile->Path();
        secondPath = reinterpret_cast<MutexObject*>(second.object)->lockFile->Path();
        EXPECT_NE(firstPath, secondPath);
        // Both can be held at once, which shows that an empty name is not treated as a name the
        // two have in common.
        EXPECT_TRUE(MutexTryLock(first));
        EXPECT_TRUE(MutexTryLock(second));
        MutexUnlock(first);
        MutexUnlock(second);
    }
    // The file of an unnamed mutex goes with its object, whereas that of a named one stays, as the
    // next test shows.
    EXPECT_FALSE(std::filesystem::exists(firstPath));
    EXPECT_FALSE(std::filesystem::exists(secondPath));
}

TEST_F(Locks, TheLockFileLivesInAPrivateDirectoryAndIsNeverTruncatedOrRemoved)
{
    // Below the runtime directory the folder is just "ombrix". In the temporary folder it also
    // carries the user id, so user 501 gets "ombrix-501".
    struct Case {
        const char* what;
        bool runtimeDirectory;
        std::string directory;
    };
    const std::string uid = std::to_string(geteuid());
    const std::vector<Case> cases = {
        {"XDG_RUNTIME_DIR", true, mDirectory.Root() + "/ombrix"},
        {"TMPDIR", false, mDirectory.Root() + "/ombrix-" + uid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only one of the two variables is set at a time, so the folder can come only from the one
        // under test.
        if (c.runtimeDirectory) {
            unsetenv("TMPDIR");
            setenv("XDG_RUNTIME_DIR", mDirectory.Root().c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
            setenv("TMPDIR", mDirectory.Root().c_str(), 1);
        }
        const std::string path = c.directory + "/kept";
        {
            Held mutex(NewMutex("kept"));
            ASSERT_EQ(reinterpret_cast<MutexObject*>(mutex.object)->lockFile->Path(), path);
            struct stat info;
            ASSERT_EQ(stat(c.directory.c_str(), &info), 0);
            // The mask drops the file type bits from st_mode. What is left, 0700, lets the owner
            // in and nobody else.
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before the mutex is locked and unlocked.
            std::ofstream(path) << "contents";
            MutexLock(mutex);
            MutexUnlock(mutex);
        }
        // Opens the same file a second time. Had it been emptied or made anew at any step, the
        // text read below would be empty.
        Held again(NewMutex("kept"));
        std::ifstream in(path);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "contents");
    }
}

TEST_F(Locks, ADirectoryThatOthersCanReachIsNotUsed)
{
    // Only the first candidate folder is spoiled here, so unlike in the refusal test above there
    // is one left to fall back on.
    const std::string dir = mDirectory.Root() + "/ombrix";
    ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    unsetenv("TMPDIR");
    setenv("TMPDIR", mDirectory.Root().c_str(), 1);
    // The runtime directory's is refused; the one in the temporary folder is used.
    Held mutex(NewMutex("elsewhere"));
    // Stops the test when there is no lock file, because the next check reads its path.
    ASSERT_NE(reinterpret_cast<MutexObject*>(mutex.object)->lockFile, nullptr);
    EXPECT_EQ(reinterpret_cast<MutexObject*>(mutex.object)->lockFile->Path(),
              mDirectory.Root() + "/ombrix-" + std::to_string(geteuid()) + "/elsewhere");
}

// Another process holds the Mutex: a thread that enters waits, trying again
// at intervals, until that process lets it go.
TEST_F(Locks, AMutexHeldByAnotherProcessBlocksUntilItIsReleased)
{
    // One pipe for each direction. They put the two processes in step without timed waits: the
    // child reports that it holds the lock, and the parent tells it when to let go.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RuntimeObject* mutex = NewMutex("between-processes");
        MutexLock(mutex);
        char byte = 'L';
        // The byte goes out only after MutexLock has returned, and the read then keeps the child
        // inside the lock until the parent writes.
        bool ok = write(toParent[1], &byte, 1) == 1 && read(toChild[0], &byte, 1) == 1;
        MutexUnlock(mutex);
        // _exit ends the child on the spot. Returning from the test would tear down the fixture
        // and delete the directory the parent still uses. Code 2 reports a failed pipe transfer,
        // which the parent sees in the exit status.
        _exit(ok ? 0 : 2);
    }
    char byte = 0;
    // Blocks until the child has the lock. Without it the try below could come first and succeed.
    ASSERT_EQ(read(toParent[0], &byte, 1), 1);

    Held mutex(NewMutex("between-processes"));
    EXPECT_FALSE(MutexTryLock(mutex));
    bool inside = false;
    TestThread thread([&] {
        MutexLock(mutex);
        inside = true;
        MutexUnlock(mutex);
    });
    thread.Run();
    for (int i = 0; i < 50; ++i) YieldToNextThread();
    EXPECT_FALSE(inside);
    EXPECT_EQ(thread.State(), 3);  // sleeping between attempts, not suspended

    byte = 'R';
    // Lets the child go on to unlock and exit.
    ASSERT_EQ(write(toChild[1], &byte, 1), 1);
    int status = 0;
    // The child unlocks before it exits, so once this returns the lock is free for the waiting
    // thread.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The waiting thread is not woken by the other process but gets in at its next attempt, so the
    // main thread keeps yielding until then.
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_TRUE(inside);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

TEST_F(Locks, ANilLockObjectRaisesNilObjectException)
{
    // Semaphore.Constructor gets 1, a valid count, so the nil object is the only reason it has to
    // raise.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"Semaphore.Constructor", [] { Semaphore_Constructor(nullptr, 1); }},
        {"Semaphore.Signal", [] { Semaphore_Signal(nullptr); }},
        {"Semaphore.TrySignal", [] { Semaphore_TrySignal(nullptr); }},
        {"Semaphore.Release", [] { semaphore_release(nullptr); }},
        {"CriticalSection.Enter", [] { criticalsection_enter(nullptr); }},
        {"CriticalSection.TryEnter", [] { CriticalSection_TryEnter(nullptr); }},
        {"CriticalSection.Leave", [] { criticalsection_leave(nullptr); }},
        {"Mutex.Constructor", [] { MutexContructor(nullptr, nullptr); }},
        {"Mutex.Enter", [] { MutexLock(nullptr); }},
        {"Mutex.TryEnter", [] { MutexTryLock(nullptr); }},
        {"Mutex.Leave", [] { MutexUnlock(nullptr); }},
    };
    for (const auto& [name, call] : members) {
        // A call that raises nothing ends the whole test at the ASSERT below, with the label
        // naming the member.
        std::optional<threadtest::Raised> raised = Catch(call);
        ASSERT_TRUE(raised) << name;
        EXPECT_EQ(raised->className, "NilObjectException") << name;
    }
}

} // namespace
