// The run-time error reports of calls by name. Each goes through the
// run-time error alert and the call then goes on as the alert allows (with
// nothing sent, for a call that cannot be made).
#pragma once

#include <cstdint>
#include <string>

// The source names the reports carry.
inline constexpr const char* kCocoaObjectSource = "Common/Cocoa/CocoaObject";
inline constexpr const char* kAppleScriptSource = "CocoaAppleScriptUtility";

// "Data type %i not supported for param" on standard output, then the alert
// "Data type not supported for param" at the line.
void ReportUnsupportedDataType(const char* source, long line, int32_t varType);

// "Unable to load framework" at the line.
void ReportFrameworkNotLoaded(long line);

// A call that cannot be made: the message says why.
void ReportCallRefused(const std::string& message);
