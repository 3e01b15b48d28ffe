// What start-up, the run and shut-down call in the subsystems above the
// runtime core. Each owner installs its entries when the library loads (or,
// for the platform application, when the run begins); an entry stays null
// while its service is not part of the build, and the step that calls it
// is skipped.
#pragma once

#include <cstdint>
#include <type_traits>

struct ObjectDefinition;
struct RuntimeObject;

// The App object's events that start-up and activation fire, by their
// position in the Application class's event rows.
enum class ApplicationEvent : int32_t { Open = 0, Close = 1, Activate = 6, Deactivate = 7 };

struct StartupServices {
    // ---- Platform application (subsystem 15)
    // Creates the shared application, whose launch runs CocoaRuntimeInit and then the start callback.
    void (*initCocoa)() = nullptr;

    // ---- Classes and functions
    void (*createApplicationClass)() = nullptr;   // the class library's built-in classes
    void (*createControlClasses)() = nullptr;     // the control classes
    void (*createIntrinsicFunctions)() = nullptr; // the table of global functions
    void (*loadPlugins)() = nullptr;

    // ---- The application (subsystem 4)
    void (*mainloop)() = nullptr;  // runs the event loop until the application quits
    ObjectDefinition* (*applicationClass)() = nullptr;
    ObjectDefinition* (*consoleApplicationClass)() = nullptr;
    ObjectDefinition* (*serviceApplicationClass)() = nullptr;
    void (*setConsoleApplicationObject)(RuntimeObject* object) = nullptr;
    // Fires one of the App object's events when the object implements it.
    void (*fireApplicationEvent)(RuntimeObject* app, ApplicationEvent event) = nullptr;
    void (*callFunctionWithExceptionHandling)(void (*function)()) = nullptr;
    bool (*tryApplicationUnhandledException)(RuntimeObject* exception) = nullptr;
    bool (*isAppShuttingDown)() = nullptr;
    void (*installEventQueue)() = nullptr;
    void (*initStackChecker)(uint32_t stackSize, uintptr_t stackBase) = nullptr;
    void (*releaseEventFilter)() = nullptr;
    void (*runShutdownAll)() = nullptr;  // every registered shut-down task
    // Installs the library's Apple-event handler for the event class and ID.
    void (*installAppleEventHandler)(uint32_t eventClass, uint32_t eventID) = nullptr;
    void (*flushEvents)(uint16_t mask) = nullptr;

    // ---- Runtime core services built later
    void (*installFinderEventHandler)() = nullptr;
    void (*initPurger)() = nullptr;
    void (*shutdownInternetConfig)() = nullptr;

    // ---- Networking and serial ports
    void (*netInit)() = nullptr;
    void (*netTerm)() = nullptr;
    void (*serialShutdown)() = nullptr;

    // ---- Graphics and media
    void (*initSounds)() = nullptr;
    void (*stopAllSounds)() = nullptr;
    void (*shutdownPrinter)() = nullptr;

    // ---- Windows and menus
    void (*destroyFloaters)() = nullptr;
    void (*fireCloseEvents)() = nullptr;  // closes every window, one after the other
    void (*tryInstallCMM)() = nullptr;
    void (*menuChoice)() = nullptr;

    // ---- Controls
    void (*appearanceSetup)() = nullptr;
    void (*appearanceShutdown)() = nullptr;
    bool (*appearanceManagerInstalled)() = nullptr;
    bool (*threeDLook)() = nullptr;  // the three-dimensional look flag

    // ---- Text editing
    void (*editControlShellShutdown)() = nullptr;

    // ---- The end of the process: exits with the status (by default std::exit).
    void (*exitToShell)(int status) = nullptr;
};

StartupServices& GetStartupServices();

// Calls a service entry when it is installed.
template <typename... Args>
inline void CallService(void (*entry)(Args...), std::type_identity_t<Args>... args)
{
    if (entry) entry(args...);
}
