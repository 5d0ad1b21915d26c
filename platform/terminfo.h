// A thin wrapper over libtinfo, so that <term.h> and its macros stay in one
// file.
#pragma once

// Loads the terminfo entry for TERM; false when there is none.
bool terminfo_load();
// A numeric capability, or -1 when absent (or nothing loaded).
int terminfo_number(const char* name);
// A boolean capability: 1, 0, or -1 when nothing is loaded.
int terminfo_flag(const char* name);
// A string capability, or null when absent.
const char* terminfo_string(const char* name);
