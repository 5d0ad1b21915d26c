// Globals of the files layer that belong to no one file: the quit state,
// the view the command line forces, the recovery files' places and the
// recovery copies, with their resets (the copies' reset is
// recovery_copies_init_globals: it reaps a child first).
#include <ctime>

#include "files/file_view.h"
#include "files/quit.h"
#include "files/recovery.h"
#include "files/recovery_copies.h"
#include "files/recovery_copies_state.h"

bool quitting = false;
view_choice forced_view = view_choice::by_content;
recovery_state recovery_globals;
copies_state copies_kept;
bool recovery_copies_on = false;
int64_t (*recovery_clock_ms)() = recovery_monotonic_ms;

int64_t recovery_monotonic_ms() {
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void quit_init_globals() { quitting = false; }

void file_view_init_globals() { forced_view = view_choice::by_content; }

void recovery_init_globals() { recovery_globals = {}; }
