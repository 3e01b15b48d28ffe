// What the path folder items need from a POSIX system beyond plain calls:
// escaping a path for display, quoting one argument for a shell command
// line, running a command through bash, and loading a shared library by a
// loose name. Commands start through the one process helper of
// platform/libsystem; the library listing is read from the loader cache by
// argument vector, never through a shell.
#pragma once

#include <string>

#include "text/String.h"

class UnixHelper {
public:
    // The seven characters the path items escape in their display form:
    // apostrophe, double quote, backslash, both parentheses, ampersand, space.
    static const char kDisplayEscapes[];

    // The text in UTF-8 with a backslash before every byte in characters.
    static string EscapeString(const string& text, const string& characters);
    // The bytes in single quotes, each quote inside as '\''; a shell passes
    // the result on as exactly one argument, whatever it holds.
    static std::string QuoteArgument(const std::string& bytes);
    // Runs the command with /bin/bash -c and waits for it; its standard
    // output and error when captureOutput, else the empty string.
    static string ExecuteShell(const string& command, bool captureOutput);
    // dlopen with lazy binding, trying the name, the name with ".so", the
    // targets of its symbolic links, and the loader cache's entries for it.
    static void* LoadLibrary(const string& name);
    static int FreeLibrary(void* handle);
    // The loader cache listing, read once per run.
    static const std::string& LibraryListing();
};
