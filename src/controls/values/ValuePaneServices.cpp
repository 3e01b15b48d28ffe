#include "controls/values/ValuePaneServices.h"

namespace {
constinit ValuePaneServices sServices;
}

ValuePaneServices& GetValuePaneServices() { return sServices; }
