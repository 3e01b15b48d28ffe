// How a lower layer reaches up into a subsystem above it (see
// docs/upward-calls.md): it declares a service table of its own, a struct of
// function pointers that are null until the subsystem that provides them
// installs them, and its callers do without an entry that is still null.
// Each subsystem installs all of its entries in one file,
// src/<subsystem>/<Subsystem>ServicesInstall.cpp, with one ServiceInstaller.
#pragma once

#include <type_traits>

// Runs the install function once, while the library loads. The tables are
// constant-initialized, so an installer may run before or after any other
// static initializer.
class ServiceInstaller {
public:
    explicit ServiceInstaller(void (*install)()) { install(); }
};

// Calls a service entry when it is installed.
template <typename... Args>
inline void CallService(void (*entry)(Args...), std::type_identity_t<Args>... args)
{
    if (entry) entry(args...);
}
