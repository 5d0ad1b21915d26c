// The help panel.  Until the panels are built it shows nothing.
#include "panels/panels.h"

void show_help_panel() {}
