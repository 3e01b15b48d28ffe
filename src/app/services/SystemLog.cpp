#include "app/services/SystemLog.h"

#include <syslog.h>

namespace {

void WriteToSyslog(const char* identity, int priority, const char* message)
{
    openlog(identity, LOG_PID, LOG_USER);
    syslog(priority, "%s", message);
    closelog();
}

} // namespace

SystemLogSink& GetSystemLogSink()
{
    static SystemLogSink sink{&WriteToSyslog};
    return sink;
}
