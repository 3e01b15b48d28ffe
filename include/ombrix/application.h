/* The application and its event loop: start-up, run and shut-down, the Application class and quitting,
   console applications and standard streams, tray items, busy cursor, user interrupt, pollable objects,
   Timer and ObjectCursor. */
#ifndef OMBRIX_APPLICATION_H
#define OMBRIX_APPLICATION_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/filespec.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* ---- Busy cursor and user interrupt ---- */

/* Holds back the automatic busy cursor; calls nest. */
OMBRIX_API void DisableAutoWaitCursor(void);
/* Undoes one DisableAutoWaitCursor. */
OMBRIX_API void EnableAutoWaitCursor(void);
/* Marks now as the last stave-off; true when the busy-cursor flag was up (it is then lowered). */
OMBRIX_API bool StaveOffBusyCursor(void);
/* Asks the system whether the user typed the cancel chord; a yes sets the sticky interrupt flag. */
OMBRIX_API bool CheckCommandStop(void);
/* Whether the interrupt flag is set. */
OMBRIX_API bool HasCommandStop(void);
/* Clears the interrupt flag. */
OMBRIX_API void ClearCommandStop(void);

/* ---- Pollable objects of the App object ---- */

/* The App method _AddPollableObject: the object's _Poll runs on every idle step (twice if added twice). */
OMBRIX_API void ApplicationAddPollableObject(RuntimeObject* app, RuntimeObject* object);
/* The App method _RemovePollableObject: stops every poll of the object (one never added is ignored). */
OMBRIX_API void ApplicationRemovePollableObject(RuntimeObject* app, RuntimeObject* object);

/* ---- Timer ---- */

/* Bytes of a Timer object, header included: the instance size of the Timer class. */
OMBRIX_API extern const int32_t kTimerInstanceSize;
/* Initializer of the Timer class: period 1000, enabled, mode off; lists the Timer. */
OMBRIX_API void RuntimeTimerConstructor(RuntimeObject* timer);
/* Finalizer of the Timer class: unlists the Timer and cancels its platform timer. */
OMBRIX_API void RuntimeTimerDestructor(RuntimeObject* timer);
/* Setter of Enabled: re-arms the Timer with a fresh period when enabled and not off. */
OMBRIX_API void TimerEnabledSetter(RuntimeObject* timer, intptr_t ignored, bool value);
/* Setter of Mode (0 off, 1 single, 2 multiple): re-arms unless off. */
OMBRIX_API void timerModeSetter(RuntimeObject* timer, intptr_t ignored, int32_t value);
/* Setter of Period in milliseconds (0 or less is stored as 1): re-arms unless off. */
OMBRIX_API void timerPeriodSetter(RuntimeObject* timer, intptr_t ignored, int32_t value);
/* The method Reset: re-arms the Timer, switching an off Timer to single. */
OMBRIX_API void RuntimeTimerReset(RuntimeObject* timer);
/* The methods addActionNotificationReceiver and removeActionNotificationReceiver. */
OMBRIX_API void TimerAddActionNotificationReceiver(RuntimeObject* timer, RuntimeObject* receiver);
OMBRIX_API void TimerRemoveActionNotificationReceiver(RuntimeObject* timer, RuntimeObject* receiver);

/* ---- ObjectCursor ---- */

/* Initializer and finalizer of the ObjectCursor class. */
OMBRIX_API void objectCursorConstructor(RuntimeObject* cursor);
OMBRIX_API void objectCursorDestructor(RuntimeObject* cursor);
/* The next object of the NextObject event (a reference for the caller), nil once exhausted. */
OMBRIX_API RuntimeObject* objectCursorNextObject(RuntimeObject* cursor);
/* The item at the 1-based index (a reference for the caller), fetching as far as needed; nil past the end. */
OMBRIX_API RuntimeObject* objectCursorGetItem(RuntimeObject* cursor, int32_t index);
/* The property Count: fetches until exhausted and answers the number of items. */
OMBRIX_API int32_t objectCursorCountGetter(RuntimeObject* cursor);

/* ---- Start-up, run and shut-down ---- */

/* The application's start callback, called once the platform application has launched. */
typedef void (*RuntimeStartCallback)(void);

/* Stores the start callback (nil is an assertion failure). */
OMBRIX_API void RunFrameworkInitialization(RuntimeStartCallback callback);
/* Creates the platform application. */
OMBRIX_API void RuntimeInit(void);
/* RuntimeInit for a debug build. */
OMBRIX_API void DebugRuntimeInit(void);
/* Builds the built-in classes and the global functions, then loads the plug-ins. */
OMBRIX_API void RuntimeInitExternalClasses(void);
/* Adopts the App object with a reference of its own (nil: a new Application), then fires its Open event. */
OMBRIX_API void RuntimeRegisterAppObject(RuntimeObject* app);
/* Adopts the console application object (nil: a new ServiceApplication when service is nonzero, else a
   ConsoleApplication), then goes on as RuntimeRegisterAppObject. */
OMBRIX_API void RuntimeRegisterConsoleAppObject(RuntimeObject* app, int32_t service);
/* Runs the main loop until the application quits, fires the App object's Close event, releases it and
   shuts every service down. Only the first call does anything. */
OMBRIX_API void RuntimeRun(void);
/* Does nothing; answers 0. */
OMBRIX_API int32_t RuntimeExit(void);
/* The platform start-up that runs when the application is about to finish launching. */
OMBRIX_API void CocoaRuntimeInit(void);
/* Makes the item at the path the application's file (a folder path: the application's folder). */
OMBRIX_API void RuntimeSetApplicationPath(stringStorage* path);
/* Fire the App object's Activate / Deactivate event, once per change. */
OMBRIX_API void FireAppActivate(void);
OMBRIX_API void FireAppDeactivate(void);
/* Locates the index-th (from 1) file stored in the application's file: its open fork, the offset of the
   file's first byte in it, and the application's file specification. False when there is no such file. */
OMBRIX_API bool FindFileResource(int32_t index, int16_t* fork, int64_t* offset, FSSpec* spec);
/* The unhandled-exception filter: offers the exception to the App object; otherwise ends the process. */
OMBRIX_API bool UnhandledExceptionFilter(RuntimeObject* exception);
/* Ends the process for an exception nobody handled: silently for EndException, else after a dialog. */
OMBRIX_API void UnhandledException(RuntimeObject* exception);
/* Whether controls draw with the three-dimensional look of systems without the Appearance Manager. */
OMBRIX_API bool RuntimeThreed(void);
/* Do nothing. */
OMBRIX_API void CarbonDebug(stringStorage* text);
OMBRIX_API void RebuildMacMenuBar(void);

/* ---- The Application class ---- */

/* An App object: an instance of Application or of the application's subclass, whose fields follow. */
typedef struct ApplicationObject {
    RuntimeObject header;
    RuntimeObject* MouseCursor;  /* held */
    RuntimeObject* MDIWindow;    /* held */
    RuntimeObject* MenuBar;      /* held */
    void* menuHandlers;          /* owned map of menu-handler names to code */
    RuntimeObject* DockItem;     /* held, made on first read */
    uint8_t quitting;            /* set while the quit test runs */
    uint8_t AutoQuit;
    uint8_t useGDIPlus;
} ApplicationObject;

/* The values of StageCode. */
enum { kStageDevelopment = 0, kStageAlpha = 1, kStageBeta = 2, kStageFinal = 3 };

OMBRIX_API void ApplicationInitializer(RuntimeObject* app);
OMBRIX_API void ApplicationFinalizer(RuntimeObject* app);
/* The method NewDocument: fires the NewDocument event. */
OMBRIX_API void ApplicationNewDocument(RuntimeObject* app);
/* OpenDocument(item): fires OpenDocument with the item. */
OMBRIX_API void ApplicationOpenDocument(RuntimeObject* app, RuntimeObject* item);
/* Records the handler of a menu item's name (nil handler: ignored). */
OMBRIX_API void ApplicationAddMenuHandler(RuntimeObject* app, stringStorage* name, void* handler);
/* Setter of MouseCursor: holds the cursor and shows it. */
OMBRIX_API void appMouseCursorSetter(RuntimeObject* app, intptr_t ignored, RuntimeObject* cursor);
/* MenuBar: the menu bar with a reference for the caller / holds a new one. */
OMBRIX_API RuntimeObject* AppMenuBarGetter(RuntimeObject* app, intptr_t ignored);
OMBRIX_API void AppMenuBarSetter(RuntimeObject* app, intptr_t ignored, RuntimeObject* menuBar);
/* The version numbers of the application's "CFBundleVersion": 0 major, 1 minor, 2 bug, 3 stage,
   4 non-release revision; -1 for any other index. */
OMBRIX_API int32_t AppIntegerVersionStuffGetter(RuntimeObject* app, intptr_t index);
/* 0 "CFBundleShortVersionString", 1 "CFBundleGetInfoString", else empty; a new string. */
OMBRIX_API stringStorage* AppStringVersionStuffGetter(RuntimeObject* app, intptr_t index);
/* The property _CurrentEventTime: the time of the event being handled, in ticks. */
OMBRIX_API uint32_t AppGetCurrentEventTime(RuntimeObject* app, intptr_t ignored);
/* The method SleepCurrentThread. */
OMBRIX_API void AppSleepCurrentThread(RuntimeObject* app, int32_t milliseconds);
/* The method _DoSingleEvent: does nothing. */
OMBRIX_API void ApplicationDoSingleEvent(RuntimeObject* app, bool block);

/* Asks to quit: refused while a sheet is shown, when CancelClose answers True or a window will not
   close. Otherwise, from code outside the UnhandledException event, the other threads end and
   EndException is raised in the caller; else the main loop stops and RuntimeRun shuts down. */
OMBRIX_API void ApplicationQuit(RuntimeObject* app, int32_t fromCode);
/* The global Quit (the status is not used). */
OMBRIX_API void OX_ApplicationQuit(int32_t status);

/* ---- Console and service applications, standard streams ---- */

typedef struct ConsoleApplicationObject {
    RuntimeObject header;
    void* reserved;
} ConsoleApplicationObject;

typedef struct StandardStreamObject {
    RuntimeObject header;
    uint8_t closed;
} StandardStreamObject;

/* Makes the new object the console application object. */
OMBRIX_API void ConsoleApplicationInitializer(RuntimeObject* app);
/* The method Daemonize: answers true and does nothing else. */
OMBRIX_API bool DaemonizeApp(RuntimeObject* app);
/* Fires a ServiceApplication's Stop event with shuttingDown false. */
OMBRIX_API void ServiceApplicationQuit(RuntimeObject* app, int32_t flag);

/* The standard streams of this library read and write nothing. */
OMBRIX_API void RuntimeStdOutputStreamWriteLine(RuntimeObject* stream, stringStorage* text);
OMBRIX_API void RuntimeStdOutputStreamWrite(RuntimeObject* stream, stringStorage* text);
OMBRIX_API void RuntimeStdOutFlush(RuntimeObject* stream);
OMBRIX_API bool RuntimeStdOutputError(RuntimeObject* stream);
OMBRIX_API RuntimeObject* RuntimeStdOutputAsSocket(RuntimeObject* stream);
OMBRIX_API stringStorage* RuntimeStdInputReadLine(RuntimeObject* stream);
OMBRIX_API stringStorage* RuntimeStdInputRead(RuntimeObject* stream, int32_t count, RuntimeObject* encoding);
OMBRIX_API bool RuntimeStdInputEof(RuntimeObject* stream);
OMBRIX_API bool RuntimeStdInputError(RuntimeObject* stream);
OMBRIX_API RuntimeObject* RuntimeStdInputAsSocket(RuntimeObject* stream);
/* Print and the error form: nothing. Input and the counted form: "". The stream getters: nil. */
OMBRIX_API void RuntimeConsolePrint(stringStorage* text);
OMBRIX_API void RuntimeConsolePrintError(stringStorage* text);
OMBRIX_API stringStorage* RuntimeConsoleInput(void);
OMBRIX_API stringStorage* RuntimeConsoleInputAmount(int32_t count);
OMBRIX_API RuntimeObject* RuntimeGetStdIn(void);
OMBRIX_API RuntimeObject* RuntimeGetStdOut(void);
OMBRIX_API RuntimeObject* RuntimeGetStdErr(void);

/* ---- Tray items: the class exists, adding one shows and keeps nothing ---- */

typedef struct TrayItemObject {
    RuntimeObject header;
    RuntimeObject* Icon;    /* held Picture */
    stringStorage* HelpTag; /* held */
    int32_t ID;
} TrayItemObject;

OMBRIX_API void TrayItemInitializer(RuntimeObject* item);
OMBRIX_API void TrayItemFinalizer(RuntimeObject* item);
/* Setter of Icon: holds the new picture, then releases the old one. */
OMBRIX_API void TrayItemSetPicture(RuntimeObject* item, intptr_t ignored, RuntimeObject* picture);
/* Setter of HelpTag: does nothing on this platform. */
OMBRIX_API void TrayItemSetHelpTag(RuntimeObject* item, intptr_t ignored, stringStorage* text);
/* The platform handle of a tray item: 0. */
OMBRIX_API intptr_t TrayItemHandle(RuntimeObject* item);
/* The methods App.AddTrayItem (does nothing) and App.RemoveTrayItem. */
OMBRIX_API void AddTrayItem(RuntimeObject* app, RuntimeObject* item);
OMBRIX_API void RemoveTrayItem(RuntimeObject* app, RuntimeObject* item);

OMBRIX_END_DECLS

#endif
