// The frameworks that calls by name load and the constants they export.
// The platform's own frameworks (AppKit, Foundation, Cocoa, CoreFoundation,
// ApplicationServices, Carbon) are the stand-ins, always loaded; any other
// name is opened as declared functions open their libraries.
#pragma once

#include <ombrix/variants.h>

#include "text/String.h"

// Whether the framework is loaded (or loads now); "" asks for none and is
// always loaded.
bool LoadCocoaFramework(const string& framework);

// The object a loaded framework exports under the name, as a new Ptr
// variant: the first framework (the platform's own first, then the others
// in the order they were loaded) whose data has that symbol; nil when none.
VariantObject* LoadedFrameworkConstant(const string& name);
