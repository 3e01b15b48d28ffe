// Helpers for tests of the thread scheduler and the lock classes: the
// application's classes as compiled code would register them, Thread
// objects that run a C++ body, the capture of raised exceptions, and a
// fixture that leaves no thread behind.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/threads.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class RuntimeThreadImp;

namespace threadtest {

struct Classes {
    RuntimeClass* runtimeException;
    RuntimeClass* threadEnd;
    RuntimeClass* thread;
    RuntimeClass* semaphore;
    RuntimeClass* criticalSection;
    RuntimeClass* mutex;
};
// Built on first use and kept for the process.
const Classes& InstallClasses();

// A Thread object whose Run event runs the body.
class TestThread {
public:
    explicit TestThread(std::function<void()> body, int32_t priority = 5);
    ~TestThread();
    TestThread(const TestThread&) = delete;
    TestThread& operator=(const TestThread&) = delete;

    RuntimeObject* object() const { return mObject; }
    void Run() { threadRun(mObject); }
    bool Running() const;
    int32_t State() const { return ThreadGetState(mObject); }

private:
    RuntimeObject* mObject;
};

// The scheduler's record of a running thread, and the slots it owns.
RuntimeThreadImp* RecordOf(const TestThread& thread);
int32_t SlotsOf(const RuntimeThreadImp* record);

// Objects of the lock classes, one reference for the caller.
RuntimeObject* NewSemaphore(int32_t initialCount);
RuntimeObject* NewCriticalSection();
RuntimeObject* NewMutex(const std::string& name);

// What a body raised and no handler inside it took.
struct Raised {
    std::string className;
    std::string message;
    int32_t errorNumber;
};
std::optional<Raised> Catch(const std::function<void()>& body);

// The class names of exceptions that reached the unhandled-exception hook.
std::vector<std::string>& Unhandled();

// Yields until the condition holds (the main thread keeps its turns, so the
// others run in between).
void YieldUntil(const std::function<bool()>& condition);

// Every test starts and ends with the main thread alone.
class ThreadFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace threadtest
