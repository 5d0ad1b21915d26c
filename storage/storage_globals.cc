// Globals of the storage layer and their reset.
#include <unistd.h>

#include <cstdio>

#include "storage/directory_list.h"
#include "storage/disk_identity.h"
#include "storage/file_io.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "storage/text_reader.h"

// Holds the state that reads and saves leave for their callers, and the replaceable tables of
// system calls. read_text_file and open_for_write clear their own results on entry, so a value
// describes the latest call only.
int32_t lines_split_on_read = 0;
utf8_tally last_read_tally = {};
disk_identity last_read_identity = {};
void (*reading_progress)(int32_t lines) = nullptr;
write_failure last_write_failure = {};
recovery_folder_state recovery_place;  // set by recovery_folder_start at every start

namespace {

int system_change(const char* path) { return chdir(path); }
char* system_current(char* buffer, size_t size) { return getcwd(buffer, size); }
DIR* system_open(const char* path) { return opendir(path); }

}  // namespace

const directory_calls system_directory_io = {system_change, system_current, system_open};
directory_calls directory_io = system_directory_io;

const file_io_calls system_file_io = {::write, ::fsync, ::close, std::rename};
// A writable copy, so single calls can be swapped while the constant table keeps the real ones for
// the reset.
file_io_calls file_io = system_file_io;

// Leaves reading_progress and recovery_place as they are.
void text_file_init_globals() {
    lines_split_on_read = 0;
    last_read_tally = {};
    last_read_identity = {};
    file_io = system_file_io;
    directory_io = system_directory_io;
    last_write_failure = {};
}
