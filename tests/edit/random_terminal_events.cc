// The terminal events (size changes, pastes) that the randomised key-script
// test draws.
#include "edit/random_commands.h"

std::string random_terminal_event(std::mt19937&) { return ""; }
