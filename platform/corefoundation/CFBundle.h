// Stand-in for CoreFoundation bundles of code (frameworks): a bundle is a
// folder, and its code the shared library inside it named like the folder
// without its extension, or "lib" + that name + ".so". The code is loaded
// on the first lookup of a function. (The application's own main bundle is
// in Bundle.h.)
#pragma once

#include "platform/corefoundation/CFURL.h"

typedef struct OXCFBundle* CFBundleRef;

namespace platform::corefoundation {

// A new bundle (one reference) for the folder a file URL names; nil when the
// URL names no folder.
CFBundleRef CFBundleCreate(CFURLRef bundleURL);
// The address of the exported function of that name in the bundle's code;
// nil when the bundle has no code or no such function.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);
// How many times the bundle was asked for a function.
long CFBundleFunctionLookupCount(CFBundleRef bundle);

void CFRelease(CFBundleRef bundle);

} // namespace platform::corefoundation
