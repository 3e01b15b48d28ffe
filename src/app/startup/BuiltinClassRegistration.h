// The registration of the class library's built-in classes at start-up.
#pragma once

// Registers, in a fixed order, the built-in classes of every subsystem that
// is part of the build, so that compiled code finds them by name.
void CreateApplicationClass();
