// The Application class: the class of the App object, which receives the
// application-wide events and carries the application-wide properties.
#pragma once

#include <ombrix/application.h>
#include <ombrix/filespec.h>
#include <ombrix/objects.h>

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* ApplicationClass();

// The events of the Application class, in the order of its event rows.
enum class ApplicationHook : int32_t {
    Open,
    Close,
    EnableMenuItems,
    NewDocument,
    OpenDocument,
    HandleAppleEvent,
    Activate,
    Deactivate,
    UnhandledException,
    CancelClose,
};

// The handler the object supplies for one of the events, or nil.
RuntimeCode FindApplicationHandler(RuntimeObject* app, ApplicationHook hook);
// Fires an event without parameters or result when the object implements it.
void FireApplicationHook(RuntimeObject* app, ApplicationHook hook);

// Fires OpenDocument with a new FolderItem for the file specification, then
// gives the FolderItem up. Nothing happens when no FolderItem can be made.
void ApplicationOpenDocumentSpec(RuntimeObject* app, const FSSpec& spec);

inline ApplicationObject* ApplicationFields(RuntimeObject* app) { return reinterpret_cast<ApplicationObject*>(app); }

// The App object: the registered one, or the console application object
// when no App object is registered.
RuntimeObject* CurrentApplicationObject();
