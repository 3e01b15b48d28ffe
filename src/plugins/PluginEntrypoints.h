// The entry table through which compiled code fetches plug-in members by
// name ("Class.Prop.Get", "Class.Prop.Set", "Class.<declaration>",
// "Class.Events.<event>", "Class.__init", "Class.__exit", and a global
// method's declaration alone), filled from the registered records on the
// first lookup.
#pragma once

#include <ombrix/plugin.h>

#include "text/String.h"

// Fills the table when it has not been filled (the first lookup does).
void FillPluginEntryTable();
// The function of an entry name, or nil, without filling or reporting.
OMBRproc FindPluginEntrypoint(const string& name);
