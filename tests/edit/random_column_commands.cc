// The column commands that the randomised key-script test draws.
#include "edit/random_commands.h"

std::string random_column_command(std::mt19937&) { return ""; }
