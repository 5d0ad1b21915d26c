// Globals of find and replace.
#include "search/find.h"

find_replace_state find_replace;

void find_init_globals() { find_replace = {}; }
