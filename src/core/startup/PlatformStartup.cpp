// The platform start-up that runs when the application is about to finish
// launching, and the application's location.
#include <ombrix/application.h>
#include <ombrix/exceptions.h>

#include <cstring>

#include "core/util/Assert.h"
#include "core/exceptions/StackBounds.h"
#include "core/startup/Startup.h"
#include "core/startup/StartupServices.h"
#include "platform/carbon/Gestalt.h"
#include "platform/corefoundation/Bundle.h"
#include "platform/libsystem/ProcessArguments.h"
#include "text/String.h"

namespace carbon = platform::carbon;
namespace corefoundation = platform::corefoundation;

int gArgc = 0;
char** gArgv = nullptr;
carbon::ResFileRefNum gApplResFile = 0;
carbon::FSSpec applSpec{};
std::string gFakeApplicationPath;
bool gBackgroundApp = false;
bool gTSMInstalled = false;
bool gHasTSMTE = false;
int32_t gMacSystemVersion = 0;
FontStructure gSmallDialogFont;
ButtonFont standardButtonFont;

namespace {

constexpr uint32_t kMainStackCheckSize = 0x40000;
// The 'SIZE' resource's flag word: bit 10 marks an application that only
// runs in the background.
constexpr uint16_t kOnlyBackgroundBit = 1u << 10;

void InitGlobals()
{
    int32_t version = 0;
    if (carbon::Gestalt(carbon::FourCharCode("sysv"), &version) == 0) gMacSystemVersion = version;
    gSmallDialogFont = FontStructure{.name = "System", .size = 11.0f};
}

// The application's file specification, with the folder's directory ID
// when the path names a folder.
bool SpecOfPath(const std::string& path, carbon::FSSpec& spec)
{
    if (carbon::FSSpecFromPath(path, spec) != carbon::noErr) return false;
    int32_t dirID = 0;
    if (carbon::GetDirectoryID(path, dirID)) spec.parID = dirID;
    return true;
}

} // namespace

extern "C" OMBRIX_API void RuntimeSetApplicationPath(stringStorage* path)
{
    string text = string(path).GetUTF8String();
    gFakeApplicationPath = text.CString();
    carbon::FSSpec spec{};
    if (!SpecOfPath(gFakeApplicationPath, spec)) return;
    applSpec = spec;
    // The application's bundle (its resource file and information list) is
    // where the application now is.
    corefoundation::SetMainBundleExecutablePath(carbon::PathFromFSSpec(applSpec));
}

extern "C" OMBRIX_API void CocoaRuntimeInit(void)
{
    StartupServices& services = GetStartupServices();

    // 1. The process's arguments, from the system library.
    if (int* argc = platform::libsystem::NSGetArgc()) gArgc = *argc;
    if (char*** argv = platform::libsystem::NSGetArgv()) gArgv = *argv;

    // 2.
    InitGlobals();

    // 3. The C library's standard streams are ready before any library code runs.

    // 4.
    SetUnhandledExceptionHook(&UnhandledExceptionFilter);

    // 5. The application's resource file, opened read-only as the system
    // opened an application's resources at launch, and its 'SIZE' -1.
    carbon::ResFileRefNum applicationFile = carbon::FSOpenResourceFile(corefoundation::MainBundleResourceFilePath());
    std::vector<uint8_t> size;
    if (applicationFile && carbon::GetFileResource(applicationFile, carbon::FourCharCode("SIZE"), -1, size) &&
        size.size() >= 2)
        gBackgroundApp = ((size[0] << 8 | size[1]) & kOnlyBackgroundBit) != 0;

    // 6.
    CallService(services.menuChoice);
    gApplResFile = applicationFile;

    // 7. The application's own file, unless it was placed elsewhere.
    if (gFakeApplicationPath.empty()) {
        carbon::FSSpec spec{};
        bool made = carbon::FSSpecFromPath(corefoundation::MainBundleExecutablePath(), spec) == carbon::noErr;
        OX_CLASSIC_ASSERT_TEXT(made, "imp");
        applSpec = spec;
    }

    // 8. The bundle's resource file.
    if (std::optional<std::string> resources = corefoundation::CFBundleCopyResourceURL("Resources", "rsrc"))
        gApplResFile = carbon::FSOpenResourceFile(*resources);

    // 9.
    CallService(services.flushEvents, uint16_t(0xFFFF));

    // 10. Text Services.
    if (!gBackgroundApp) {
        int32_t answer = 0;
        if (carbon::Gestalt(carbon::FourCharCode("tsmv"), &answer) == 0) {
            gTSMInstalled = true;
            if (carbon::Gestalt(carbon::FourCharCode("tmTE"), &answer) == 0) gHasTSMTE = (answer & 1) != 0;
        }
    }

    // 11. There are no master pointers to preallocate here.
    CallService(services.installEventQueue);
    CallService(services.appearanceSetup);
    CallService(services.tryInstallCMM);

    // 12.
    standardButtonFont = ButtonFont{"System", 0};

    // 13. The main thread's stack. Its base is the top of the thread's
    // stack, not the position here, so that the call stacks of exceptions
    // reach the frames older than this one (the event loop runs above it).
    char stackMark = 0;
    uintptr_t base = CallingThreadStackBase();
    if (base == 0) base = reinterpret_cast<uintptr_t>(&stackMark);
    CallService(services.initStackChecker, kMainStackCheckSize, base);

    // 14.
    CallService(services.netInit);
    CallService(services.initPurger);
    CallService(services.initSounds);
}

void ResetPlatformStartupForTesting()
{
    gArgc = 0;
    gArgv = nullptr;
    gApplResFile = 0;
    applSpec = carbon::FSSpec{};
    gFakeApplicationPath.clear();
    gBackgroundApp = gTSMInstalled = gHasTSMTE = false;
    gMacSystemVersion = 0;
    gSmallDialogFont = FontStructure{};
    standardButtonFont = ButtonFont{};
    corefoundation::SetMainBundleExecutablePath({});
    carbon::CloseAllResourceFiles();
}
