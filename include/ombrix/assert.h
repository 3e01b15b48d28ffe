/* Reporting of internal consistency checks. */
#ifndef OMBRIX_ASSERT_H
#define OMBRIX_ASSERT_H

#include <ombrix/export.h>

OMBRIX_BEGIN_DECLS

/* Writes a run-time error report to standard error, then hands it to the current reporter. */
OMBRIX_API void DisplayRuntimeErrorAlert(long code, long severity, const char* file, long line,
                                         const char* condition, const char* message);
/* DisplayRuntimeErrorAlert with the error code 131. */
OMBRIX_API void DisplayRuntimeError(long severity, const char* file, long line, const char* condition,
                                    const char* message);

OMBRIX_END_DECLS

#endif
