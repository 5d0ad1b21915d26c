// The line_block commands that the randomised key-script test draws.
#include "edit/random_commands.h"

std::string random_line_block_command(std::mt19937&) { return ""; }
