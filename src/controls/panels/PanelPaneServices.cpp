/*
 * Keeps the single table of pane makers that both CreatePane functions consult, returned by
 * reference so that the platform layer can fill it.
 */
#include "controls/panels/PanelPaneServices.h"

namespace {
constinit PanelPaneServices sServices;
}

PanelPaneServices& GetPanelPaneServices() { return sServices; }
