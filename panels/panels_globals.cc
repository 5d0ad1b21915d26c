// The panels' hook: the status figures that other subsystems count
// (installed by the composition root).
#include "panels/panels.h"

status_figures (*status_figures_now)() = nullptr;
