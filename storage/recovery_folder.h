// The recovery folder, $XDG_STATE_HOME/trel (~/.local/state/trel when
// unset): the copies of unsaved text kept while editing, and the safety
// copies of saves written in place where the file's own folder cannot take
// one.  Each file there begins with a small header of text lines that says
// whose text it holds; an empty line ends it and the text follows, byte for
// byte what a save would write.  A name is made from the file's base name,
// a hash of its full path (two files of one name in different folders
// never share a copy) and the process id of the Trel that wrote it.
// Nothing here draws or reads keys.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// What a file in the folder holds.
enum recovery_kind {
    recovery_copy,  // the text of a file being edited, kept up to date
    safety_copy,    // the new text of a save that rewrites the file in place
};

struct recovery_header {
    recovery_kind kind = recovery_copy;
    std::string path;              // the file's full path; empty for an unnamed file
    int64_t read_size = -1;        // the file as it was read (-1: not read)
    int64_t read_modified = 0;     // its modification time, seconds
    int64_t read_modified_ns = 0;  // and nanoseconds
    long pid = 0;                  // the Trel that wrote it
    std::string boot;              // the boot it ran in (kernel boot id)
    uint64_t started = 0;          // that process's start, clock ticks after boot
    int64_t written = 0;           // when the copy was written, seconds since 1970
    std::string copy;              // a safety copy: the whole text is in this file beside
                                   // the target ("": in this file, after the header)
};

// Copies older than this are removed at start-up.
constexpr int64_t recovery_keep_seconds = 30 * 24 * 60 * 60;
constexpr mode_t recovery_folder_mode = 0700;
constexpr mode_t recovery_file_mode = 0600;
// A header is never longer: two paths, each escaped, and the figures.
constexpr size_t recovery_header_room = 5 * 4096;

// What recovery_folder_start found.
struct recovery_folder_state {
    std::string start_directory;
    std::string folder_at_start;  // the folder as the environment named it at start-up
    long own_pid = 0;             // the Trel whose copies this process writes
    uint64_t own_start = 0;       // its start, clock ticks after boot
};
extern recovery_folder_state recovery_place;

// Remembers the directory relative names are meant from (the file selector
// changes the working directory while it browses) and this process, whose
// id and start the names and headers carry (also in a child that writes
// for it).  Once at start-up.
void recovery_folder_start();
// The folder, created (mode 0700) when missing; false when there is none.
bool recovery_folder(std::string* out);
// The full path a file name stands for: symbolic links followed where the
// file exists, else the name made absolute from the start directory.
std::string recovery_full_path(const std::string& name);
// The folder's name for the copy of the kind of the file at full_path made
// by this process; variant > 0 gives another free name for a safety copy.
std::string recovery_name(const std::string& folder, const std::string& full_path,
                          recovery_kind kind, int variant = 0);
// The header of a copy of full_path written now by this process.
recovery_header recovery_header_now(recovery_kind kind, const std::string& full_path);
// The header as the bytes that begin the file, its empty line included.
std::string recovery_header_text(const recovery_header& h);
// Reads the header of the file at path; *body is where the text begins.
// False when it is not a file of the folder's kind.
bool recovery_header_read(const std::string& path, recovery_header* h, off_t* body);
// Whether the process that wrote a header is this one or still runs.
bool recovery_writer_running(const recovery_header& h);

struct recovery_found {
    std::string file;  // the copy's own path
    recovery_header header;
    int64_t modified = 0;  // the copy's modification time, seconds
};
// Every copy in the folder of the file at full_path, newest first.
std::vector<recovery_found> recovery_copies_of(const std::string& full_path);
// Removes the copies older than recovery_keep_seconds whose writer no
// longer runs.
void recovery_folder_prune();
