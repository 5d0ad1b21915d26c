// ViewScreen ('v'): redraws the whole editing screen.
#include "panels/panels.h"
#include "screen/view.h"

void view_screen() { redraw_editing_screen_again(); }
