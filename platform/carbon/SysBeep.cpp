/*
 * Counts each beep in one process-wide total, ignoring the duration passed.
 */
#include "platform/carbon/SysBeep.h"

namespace platform::carbon {
namespace {

uint32_t sBeeps = 0;

} // namespace

void SysBeep(int16_t) { ++sBeeps; }

uint32_t BeepCount() { return sBeeps; }

} // namespace platform::carbon
