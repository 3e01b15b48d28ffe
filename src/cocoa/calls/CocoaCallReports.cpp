#include "cocoa/calls/CocoaCallReports.h"

#include <ombrix/assert.h>

#include <cstdio>

#include "core/util/Assert.h"

void ReportUnsupportedDataType(const char* source, long line, int32_t varType)
{
    std::printf("Data type %i not supported for param", int(varType));
    std::fflush(stdout);
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, source, line, "false", "Data type not supported for param");
}

void ReportFrameworkNotLoaded(long line)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kCocoaObjectSource, line, "false", "Unable to load framework");
}

void ReportCallRefused(const std::string& message)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "false", message.c_str());
}
