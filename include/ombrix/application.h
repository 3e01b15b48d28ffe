/* The application and its event loop: busy cursor, user interrupt, pollable objects, Timer and ObjectCursor. */
#ifndef OMBRIX_APPLICATION_H
#define OMBRIX_APPLICATION_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>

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

/* ---- Pollable objects of the App object ---- */

/* The App method _AddPollableObject: the object's _Poll runs on every idle step (twice if added twice). */
OMBRIX_API void ApplicationAddPollableObject(RuntimeObject* app, RuntimeObject* object);
/* The App method _RemovePollableObject: stops every poll of the object (one never added is ignored). */
OMBRIX_API void ApplicationRemovePollableObject(RuntimeObject* app, RuntimeObject* object);

/* ---- Timer ---- */

/* Initializer of the Timer class: period 1000, enabled, mode off; lists the Timer. */
OMBRIX_API void RuntimeTimerConstructor(RuntimeObject* timer);
/* Finalizer of the Timer class: unlists the Timer and cancels its platform timer. */
OMBRIX_API void RuntimeTimerDestructor(RuntimeObject* timer);
/* Setter of Enabled: re-arms the Timer with a fresh period when enabled and not off. */
OMBRIX_API void TimerEnabledSetter(RuntimeObject* timer, intptr_t ignored, bool value);
/* Setter of Mode (0 off, 1 single, 2 multiple): re-arms unless off. */
OMBRIX_API void timerModeSetter(RuntimeObject* timer, intptr_t ignored, int32_t value);
/* Setter of Period in milliseconds (0 or less is stored as 1): re-arms unless off. */
OMBRIX_API void timerPeriodSetter(RuntimeObject* timer, intptr_t ignored, int32_t value);
/* The method Reset: re-arms the Timer, switching an off Timer to single. */
OMBRIX_API void RuntimeTimerReset(RuntimeObject* timer);
/* The methods addActionNotificationReceiver and removeActionNotificationReceiver. */
OMBRIX_API void TimerAddActionNotificationReceiver(RuntimeObject* timer, RuntimeObject* receiver);
OMBRIX_API void TimerRemoveActionNotificationReceiver(RuntimeObject* timer, RuntimeObject* receiver);

/* ---- ObjectCursor ---- */

/* Initializer and finalizer of the ObjectCursor class. */
OMBRIX_API void objectCursorConstructor(RuntimeObject* cursor);
OMBRIX_API void objectCursorDestructor(RuntimeObject* cursor);
/* The next object of the NextObject event (a reference for the caller), nil once exhausted. */
OMBRIX_API RuntimeObject* objectCursorNextObject(RuntimeObject* cursor);
/* The item at the 1-based index (a reference for the caller), fetching as far as needed; nil past the end. */
OMBRIX_API RuntimeObject* objectCursorGetItem(RuntimeObject* cursor, int32_t index);
/* The property Count: fetches until exhausted and answers the number of items. */
OMBRIX_API int32_t objectCursorCountGetter(RuntimeObject* cursor);

OMBRIX_END_DECLS

#endif
