/* The application and its event loop: busy cursor, user interrupt, pollable objects, Timer and ObjectCursor. */
#ifndef OMBRIX_APPLICATION_H
#define OMBRIX_APPLICATION_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>

OMBRIX_BEGIN_DECLS

/* ---- Busy cursor and user interrupt ---- */

/* Holds back the automatic busy cursor; calls nest. */
OMBRIX_API void DisableAutoWaitCursor(void);
/* Undoes one DisableAutoWaitCursor. */
OMBRIX_API void EnableAutoWaitCursor(void);
/* Marks now as the last stave-off; true when the busy-cursor flag was up (it is then lowered). */
OMBRIX_API bool StaveOffBusyCursor(void);
/* Asks the system whether the user typed the cancel chord; a yes sets the sticky interrupt flag. */
OMBRIX_API bool CheckCommandStop(void);
/* Whether the interrupt flag is set. */
OMBRIX_API bool HasCommandStop(void);
/* Clears the interrupt flag. */
OMBRIX_API void ClearCommandStop(void);

OMBRIX_END_DECLS

#endif
