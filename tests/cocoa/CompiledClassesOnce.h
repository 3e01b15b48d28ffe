// The exception classes and the run-time classes of the built-in classes
// the Cocoa tests use, made once per test binary as a compiled application
// makes them.
#pragma once

namespace cocoa_test {

void InstallCompiledClassesOnce();

} // namespace cocoa_test
