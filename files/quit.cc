// Leaving the program.
#include "files/quit.h"

#include "platform/platform.h"
#include "screen/terminal.h"
#include "text/memory.h"

void quit_program(int status) {
    reserve_release();
    term_clear_below(screen_rows - 2);
    term_end();
    process_exit(status);
}
