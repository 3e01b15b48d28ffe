// A whole run on the platform application: launch, the App object's
// events, a quit, the end of the run loop and the shut-down.
#include "AppTestSupport.h"

#include "app/MainLoop.h"
#include "app/ShutdownTask.h"
#include "cocoa/CocoaServices.h"
#include "core/startup/Startup.h"
#include "platform/appkit/Application.h"

namespace {

using namespace apptest;
using Strings = std::vector<std::string>;

class LoggingShutdownTask final : public runShutdownTask {
public:
    LoggingShutdownTask() : runShutdownTask("log") {}
    ~LoggingShutdownTask() override { Record("shut-down task"); }
};

RuntimeObject* sApp = nullptr;

class StartupRun : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The real services, except that the process does not end.
        GetStartupServices() = saved_;
        GetStartupServices().exitToShell = [](int status) { Record("exitToShell " + std::to_string(status)); };
    }
    void TearDown() override
    {
        platform::appkit::Application::DestroySharedApplication();
        GetCocoaServices() = CocoaServices();
        StartupTest::TearDown();
    }
};

TEST_F(StartupRun, AQuitFromTheOpenEventEndsTheRunWithCloseAndTheShutDown)
{
    sApp = RuntimeNewObject(MakeAppClass({
        .open = [] { ApplicationQuit(gApplicationObject, 0); },
        .close = [] {},
        .newDocument = [] {},
        .cancelClose = [] { return false; },
    }));
    new LoggingShutdownTask;
    RunFrameworkInitialization([] {
        Record("start callback");
        RuntimeRegisterAppObject(sApp);
        RuntimeUnlockObject(sApp);  // the library's reference is the only one now
    });
    RuntimeInit();
    RuntimeInitExternalClasses();
    RuntimeRun();

    EXPECT_EQ(Log(), (Strings{"start callback", "Open", "CancelClose", "NewDocument", "Close", "App finalized",
                              "shut-down task"}));
    EXPECT_EQ(gApplicationObject, nullptr);
    EXPECT_EQ(ShutdownTaskList(), nullptr);
    EXPECT_TRUE(IsAppShuttingDown());

    Log().clear();
    RuntimeRun();
    EXPECT_TRUE(Log().empty()) << "the run happens once";
}

} // namespace
