// Leaving the program: the only way out, for every status.
#include "files/quit.h"

#include <cstdio>

#include "files/recovery_copies.h"
#include "platform/platform.h"
#include "screen/terminal.h"
#include "text/memory.h"

void quit_program(int status) { quit_program_saying(status, nullptr); }

void quit_program_saying(int status, const char* reason) {
    // An ordinary end leaves nothing to recover; any other end (a lost
    // terminal, memory run out) keeps the copies for the next start.
    if (status == 0)
        recovery_copies_discard_all();
    else
        recovery_copies_wait();
    if (!quitting) {
        quitting = true;
        free_all_files();
    }
    reserve_release();
    term_clear_below(screen_rows - 2);
    term_end();
    if (reason != nullptr) {
        platform->shutdown();  // the terminal as it was, for the text to stay
        std::fprintf(stderr, "trel: %s\n", reason);
        std::fflush(stderr);
    }
    process_exit(status);
}
