// The wrap commands that the randomised key-script test draws.
#include "edit/random_commands.h"

std::string random_wrap_command(std::mt19937&) { return ""; }
