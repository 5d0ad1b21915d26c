// The recovery copies' own state: the files they follow and the child that
// writes them (files_globals.cc).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct file_record;

struct fingerprint {
    uint64_t changes = 0;  // the line list's change stamp
    uint64_t buffer = 0;   // what the line buffer holds beyond the record, 0: nothing
    bool operator==(const fingerprint&) const = default;
};

struct tracked_file {
    const file_record* record;
    int serial;                        // names an unnamed file's copy
    fingerprint copied;                // the text at the last copy written (or found unneeded)
    fingerprint writing;               // the text the running child writes
    std::string copy_path;             // the copy last written for it, "" none
    std::vector<std::string> adopted;  // copies of an earlier Trel whose text it took
};

struct copies_state {
    std::vector<tracked_file> files;
    int next_serial = 1;
    pid_t writer = -1;          // the child writing copies, -1 none
    int64_t pending_since = 0;  // the clock when a key first went uncopied; 0 none
    bool failed = false;        // the last copy failed: tried again after the next key
};
extern copies_state copies_kept;

// The monotonic clock in milliseconds: recovery_clock_ms unless a test
// replaces it.
int64_t recovery_monotonic_ms();
