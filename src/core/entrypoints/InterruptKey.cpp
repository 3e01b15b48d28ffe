#include "core/entrypoints/InterruptKey.h"

#include "platform/carbon/UserCancel.h"

bool InterruptKeyPressed() { return platform::carbon::CheckEventQueueForInterruptKey(); }
