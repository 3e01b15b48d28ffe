// The system log as the System module writes to it: one record under an
// identity, with a syslog priority. Tests put a recorder in its place.
#pragma once

struct SystemLogSink {
    // openlog with the identity (log the process ID, facility user), syslog
    // the message at the priority, closelog.
    void (*write)(const char* identity, int priority, const char* message) = nullptr;
};

// The sink in use (the system's syslog unless replaced).
SystemLogSink& GetSystemLogSink();
