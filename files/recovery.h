// Recovery files: when the terminal goes away or the system asks the
// program to end, the text of every modified file is written beside it to
// a recovery file, so that nothing typed is lost; and a file opened later
// with such a file beside it is pointed out on the message line.
#pragma once
#include <string>

constexpr char recovery_suffix[] = ".save";
// An unnamed file's recovery file is "trel.save" in the directory Trel was
// started in.
constexpr char unnamed_recovery_base[] = "trel";
// Variants tried after name.save: name.save.1 up to this.
constexpr int recovery_variant_limit = 999;

// Where relative names are meant from and HOME, as recovery_install found
// them, and whether recovery_lost_terminal is running.
struct recovery_state {
    std::string start_directory;
    std::string home_directory;  // for the last resort
    bool saving = false;
};
extern recovery_state recovery_globals;
void recovery_init_globals();

// Remembers the directory Trel runs in and HOME (the file selector changes
// the directory while it browses) and makes recovery_lost_terminal the
// platform's lost-terminal hook.  Once at start-up.
void recovery_install();

// The first of base + ".save", base + ".save.1" ... that names nothing on
// disk (not even a dangling link); false when all are taken or the place
// cannot be looked at.
bool recovery_free_name(const std::string& base, std::string* out);

// Writes the text of every modified open file, the line buffer's included,
// to a free recovery name beside it (an unnamed file: trel.save in the
// start directory); when that cannot be written, to trel.save in HOME.  The
// files themselves, their names and their baselines are left as they are.
// Appends each recovery file written to *written (when not null).  Returns
// the number of modified files whose text could not be written anywhere.
int recovery_save_all(std::string* written = nullptr);

// The lost-terminal hook: recovery_save_all, then the end of the program
// through quit_program with the status 128 + the signal's number, the
// shell's figure for an end by that signal (129 for a lost terminal, as for
// SIGHUP).
[[noreturn]] void recovery_lost_terminal(int signal_number);
// recovery_save_all, the terminal given back, the recovery files named on
// standard error, then the end through quit_program with the status.
[[noreturn]] void recovery_save_all_and_quit(int status);

// When name has a recovery file beside it, shows which on the message line
// (the newest of an unbroken run name.save, name.save.1 ...) and returns 1.
int recovery_notice(const char* name);
