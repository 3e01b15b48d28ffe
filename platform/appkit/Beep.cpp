#include "platform/appkit/Beep.h"

namespace platform::appkit {
namespace {

uint64_t sBeeps = 0;

} // namespace

void Beep() { ++sBeeps; }

uint64_t BeepCount() { return sBeeps; }

} // namespace platform::appkit
