// libtinfo access: setupterm, tigetnum, tigetflag, tigetstr.
#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace {
// Whether the terminal's description is loaded: a cache for the process,
// not state of a program run.
bool loaded = false;
}  // namespace

bool terminfo_load() {
    // A null name makes setupterm take the terminal from TERM; because error is passed, a failure
    // comes back as a status instead of ending the process.
    if (loaded) return true;
    int error = 0;
    loaded = setupterm(nullptr, STDOUT_FILENO, &error) == OK;
    return loaded;
}

int terminfo_number(const char* name) {
    if (!loaded) return -1;
    int n = tigetnum(name);
    return n < 0 ? -1 : n;
}

int terminfo_flag(const char* name) {
    if (!loaded) return -1;
    int f = tigetflag(name);
    return f < 0 ? 0 : f;
}

const char* terminfo_string(const char* name) {
    if (!loaded) return nullptr;
    const char* s = tigetstr(name);
    // tigetstr gives null for an absent capability and -1 for a name that is not a string
    // capability.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return nullptr;
    return s;
}
