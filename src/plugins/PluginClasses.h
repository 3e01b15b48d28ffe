// Classes and interfaces that plug-ins register: the records are filed while
// the plug-in's entry function runs and finalized into ObjectDefinitions once
// every plug-in is loaded; the member builders also serve modules and class
// extensions. Records are outside data: every list, count and name is
// checked before use, and a bad member is reported and left out.
#pragma once

#include <ombrix/plugin.h>

#include "core/classes/ObjectDefinition.h"
#include "plugins/LoadedPlugin.h"

struct LoadedClass {
    LoadedClass* next = nullptr; // the class filed before this one
    ObjectDefinition definition;
    LoadedPlugin* plugin = nullptr;
    OMBRclassDefinition* record = nullptr;
    bool finalizing = false; // set while its superclass chain is being finalized
    int32_t finalizedOffset = 0; // the data offset once finalized; 0 before
};

// Every filed class and interface, newest first.
extern LoadedClass* gLoadedClasses;
// The filed class of a name (any letter case), or nil.
LoadedClass* FindLoadedClass(const string& name);

// Type lookup for registration: a built-in class, else the newest plug-in
// class of that name ("DatabaseCursor" read as "RecordSet").
ObjectDefinition* pluginObjectType(const char* name);
// Type lookup while building members (also renames the old Office classes).
ObjectDefinition* LoadingPluginClassDependence(const char* name);

// The finalization step of loading: marks every class unfinalized, then
// finalizes each (superclasses first) with its plug-in as the loading one.
void FinalizePluginClasses();
void FinalizeOnePluginDef(LoadedClass* loaded);

// One method row of a record of the given version (three words below 7,
// four from 7); the common first three fields.
const OMBRmethodDefinition6* MethodRowAt(const void* rows, int32_t version, int32_t index);

// The number of rows a record's list may be read for: count, or 0 when the
// count is negative or the list is nil (reported when report is set; the
// entry table reads lists that loading reported already).
int32_t CheckedCount(const LoadedPlugin* plugin, const void* list, int32_t count, const char* what,
                     bool report = true);

// Member builders: each builds one member from a record row and puts it on
// the definition's list, or reports the row and leaves it out. baseOffset is
// where the plug-in's data begins in an instance (library field accessors
// read at baseOffset + fieldOffset).
// For a control, a library setter of a row with flag 1 also redraws the
// control; control methods get no prototype texts.
void BuildClassProperty(LoadedPlugin* plugin, ObjectDefinition* defn, OMBRproperty* row, int32_t baseOffset,
                        bool forControl = false);
void BuildClassMethod(LoadedPlugin* plugin, ObjectDefinition* defn, const OMBRmethodDefinition6* row,
                      bool prototypes = true);
void BuildClassEvent(ObjectDefinition* defn, OMBRevent* row);
// Handlers for events of a superclass, and the interfaces of a list
// "Name1,Name2" (names that are no interface are passed over).
void BuildEventHandlers(LoadedPlugin* plugin, ObjectDefinition* defn, const OMBReventInstance* rows, int32_t count);
void AddInterfaceList(ObjectDefinition* defn, const char* list);
// The procedure-information word of a method's implementation (setter: of
// its assigning form): convention 5, the result's size code in bits 4-5 and
// one two-bit code per argument from bit 6 (Boolean 1, anything else 3).
uint32_t CalcUpp(const MethodRow& method, bool member, bool setter);
// Fills a method row from a record row; false when the declaration does not parse.
bool BuildPropertyMethod(LoadedPlugin* plugin, string& name, MethodRow* method, const OMBRmethodDefinition6* row,
                         bool member);

// The run-time class of a plug-in definition, made (with its superclasses)
// on first use.
RuntimeClass* PluginRuntimeClass(ObjectDefinition* defn);
