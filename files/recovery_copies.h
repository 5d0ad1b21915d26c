// Recovery copies: while a file has changes not yet saved, its text (the
// bytes a save would write) is kept in the recovery folder
// (storage/recovery_folder.h), written again after recovery_idle_ms without a
// key and at least every recovery_typing_ms of typing, and only when
// something changed.  A copy is written by a child process made with
// fork, which sees the text as it stood at that moment while the editor
// goes on taking keys; a save or a discard of the file removes its copy.
#pragma once
#include <cstdint>
#include <string>

struct file_record;

constexpr int recovery_idle_ms = 2000;
constexpr int64_t recovery_typing_ms = 30000;

// Whether copies are kept; off until recovery_copies_install (tests that
// start the program in-process turn it on themselves).
extern bool recovery_copies_on;
// The clock, in milliseconds; tests may replace it.
extern int64_t (*recovery_clock_ms)();

// At start-up: turns copies on, removes copies older than the folder keeps.
void recovery_copies_install();
// After each key of the main loop: starts a copy when changes have waited
// for one recovery_typing_ms.
void recovery_copies_after_key();
// The idle hook of the main loop's key reading: starts a copy when
// something changed; returns the wait before it wants to run again.
int recovery_copies_idle();
// Starts a copy of every file changed since its last copy, unless one is
// being written; true when one was started.
bool recovery_copies_start();
// Waits until no copy is being written.
void recovery_copies_wait();
// Writes the copies of every changed file now, in this process (the
// program is about to end).
void recovery_copies_write_now();
// The file was saved, or is closed without its changes: its copy goes.
void recovery_copy_saved(const file_record* r);
void recovery_copy_discarded(const file_record* r);
// The file's text was taken from an earlier Trel's copy at path, which
// goes when the file is saved or discarded.
void recovery_copy_adopt(const file_record* r, const std::string& path);
// The program ends normally: every copy of this process goes.
void recovery_copies_discard_all();
// The path of this process's copy of the file (it may not exist).
std::string recovery_copy_path(const file_record* r);
// Forgets every file's copy state (for a new program run in the process).
void recovery_copies_init_globals();
