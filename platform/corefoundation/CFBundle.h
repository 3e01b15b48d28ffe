// Stand-in for CoreFoundation bundles of code (frameworks): a bundle is a
// folder, and its code the shared library inside it named like the folder
// without its extension, or "lib" + that name + ".so". The code is loaded
// on the first lookup of a function. (The application's own main bundle is
// in Bundle.h.)
//
// The frameworks loaded into the process are listed by identifier: first
// the platform's own (the stand-ins themselves, whose data are the constant
// objects they export by name), then each library opened since, in order.
#pragma once

#include <string>
#include <vector>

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

// The identifier of the platform's own framework.
extern const char* const kPlatformFrameworkIdentifier;

// Lists a library opened with dlopen as a loaded framework under the name
// it was opened by; a handle listed already, and nil, are ignored.
void CFBundleAddLoadedFramework(const std::string& identifier, void* handle);
// The identifiers of the loaded frameworks, the platform's own first.
std::vector<std::string> CFBundleLoadedFrameworkIdentifiers();
// The loaded framework of the identifier (no reference handed over); nil
// when none has it.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);
// The address of the data symbol of that name in a loaded framework: for
// the platform's own, the variable that holds an exported constant; for
// a library, what dlsym finds. Nil when there is none.
void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName);

// Exports a constant of the platform's own framework: the function answers
// the address of the variable that holds it (made on first use). Returns
// true, so that a static initialiser can register it.
using PlatformDataAddress = void* (*)();
bool CFBundleExportPlatformData(const char* name, PlatformDataAddress address);

} // namespace platform::corefoundation
