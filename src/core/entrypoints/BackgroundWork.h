// The work compiled code hands the event loop: the hook compiled loops call
// (RuntimeBackgroundTask), the user's cancel and DoEvents, each reaching the
// application layer through the neighbour services.
#pragma once

// Test hook: RuntimeBackgroundTask forgets when it last ran and checked for
// the user's cancel, as at the start of the process.
void ResetBackgroundTaskTimingForTesting();
