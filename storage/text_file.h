// Moving text between disk files and line lists: reading a text file into a
// line list, the safe write through a temporary file, writing a run of line
// records, and measuring a line list for the modified test.  The incremental
// reader itself is in storage/text_reader.h; the system calls that the safe
// write makes, which tests replace to make them fail, in storage/file_io.h.
#pragma once
#include <limits.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/bytes.h"
#include "text/lines.h"
#include "text/utf8_scan.h"

// File status codes (files/file_messages.h holds that each one with an
// error text is that text's error code).
constexpr int file_ok = 0;
constexpr int file_cannot_open = 3;
constexpr int file_name_too_large = 4;
constexpr int file_declined = 7;  // the caller kept the existing file
constexpr int file_not_text = 8;
constexpr int file_not_regular = 9;  // a FIFO, a socket or a device
constexpr int file_no_memory = 2;    // the text would not fit in memory

// A read calls reading_progress (when set) every progress_line_step lines.
constexpr int32_t progress_line_step = 524288;
extern void (*reading_progress)(int32_t lines);

// How a read treats a TAB: expanded to blanks up to the next stop of width,
// or kept.  How a write treats a line's blanks: compressed to TABs at the
// stops of width, or kept.
struct tab_reading {
    bool expand;
    int32_t width;
};
struct tab_writing {
    bool compress;
    int32_t width;
};
// Whether a write may replace the file that exists under its name; null
// replaces without asking.
using replace_decision = bool (*)();

// Lines of the last read_text_file longer than a line may be, each stored
// as several records of at most max_line_length characters, every one but
// the last continuing into the next.
extern int32_t lines_split_on_read;
// The view scan of the bytes of the last read_text_file (files/file_view.h).
extern utf8_tally last_read_tally;

// Appends the file's lines to list and sets the figures and the format:
// 'd' when the first line end is CR LF, else 'u'.  Returns 0, 3 (cannot be
// opened or read: nothing is appended), 2 (memory ran out while reading:
// nothing is appended) or 8 (not a text file: the lines up to the
// offending one are appended, for the caller to discard).  TABs are read
// by tabs.  With skip, the text begins after the file's first skip bytes (a
// recovery copy's header).
int read_text_file(const char* name, line_list* list, int32_t* character_count, int32_t* line_count,
                   int32_t* checksum, char* format, tab_reading tabs, off_t skip = 0);

// An output file being written: the temporary file that takes the target's
// place at commit_write, or is copied over it in place.
struct write_stream;

// Opens a fresh temporary file beside name (through a symbolic link, beside
// the file it points to; in the recovery folder when that folder takes no
// new file).  An existing file is replaced only when replace is null or
// says yes; it is asked after the refusals of a file that is not regular
// or not writable.  A new file gets new_file_mode less the umask.  Returns
// the stream, or null with *status 3 (cannot be written, its permission
// bits included) or 7 (declined); *status 0 else.
write_stream* open_for_write(const char* name, replace_decision replace, int* status,
                             mode_t new_file_mode = 0666);
// Temporary name number attempt (0 first) for a save of target: target
// with its last character replaced by '~', then by "~1~", "~2~" ...,
// kept within NAME_MAX.  A save that did not finish leaves such a file.
constexpr int save_temp_attempts = 100;
std::string save_temp_name(const std::string& target, int attempt);
// Adds bytes to the file; 0, or 3 once any write of the stream has failed.
int stream_write(write_stream* stream, const void* bytes, size_t n);
// Room for n bytes (at most stream_room_max) at the end of the stream's
// buffer, flushed first when needed, for the caller to fill in place and
// then count with stream_wrote; null once any write has failed.
constexpr size_t stream_room_max = 4096;
char* stream_room(write_stream* stream, size_t n);
void stream_wrote(write_stream* stream, size_t n);
// Flushes, syncs and closes the temporary file and puts it in place of the
// file that open_for_write was given by rename when that loses nothing,
// else by writing the target over in place from it, keeping its inode,
// names, owner, mode and attributes.  Returns 0, or 3 when anything failed:
// then the target is as it was and the temporary file is gone, except when
// an in-place copy stopped part-way, which keeps the temporary file as the
// one whole copy; last_write_failure says which.  Frees the stream in every
// case.
int commit_write(write_stream* stream, const char* name);
// What the last failed commit_write left on disk.
enum write_failure_kind {
    write_target_untouched,  // the target is as it was
    write_copy_kept,         // the target is cut or mixed; copy holds the whole text
};
struct write_failure {
    write_failure_kind kind;
    bool target_existed;
    char copy[PATH_MAX];
};
extern write_failure last_write_failure;
// Closes and removes the temporary file without touching the target; frees
// the stream.  Null is ignored.
void abandon_write(write_stream* stream);

// Writes the records first through last (or to the end of the list) with
// the line end of format: CR LF for 'd', else LF.  Records longer than 381
// characters are shortened to 382 in memory first.  A record's TAB spans
// that are still its blanks are written as TABs, and a record that
// continues into the next one of the run is written with no line end after
// it (text/lines.h).  With tabs.compress, each line's blanks are then
// compressed to TABs too.  An existing file is replaced as open_for_write
// decides with replace.  Returns 0 and sets the figures of the written
// text (those of the records), or 3 with the figures untouched.
int write_text_file(const char* name, replace_decision replace, char format, line_record* first,
                    line_record* last, int32_t* character_count, int32_t* line_count,
                    int32_t* checksum, tab_writing tabs);

// The lines of write_text_file into an open stream, their figures in
// *figures; the stream's commit_write tells whether they reached the disk.
struct text_figures {
    int32_t character_count, line_count, checksum;
};
void write_lines(write_stream* stream, char format, line_record* first, line_record* last,
                 text_figures* figures, tab_writing tabs);
// The figures of state's line list, counting line ends by state's format
// (1 for 'u', else 2); with_overhead adds line_record_overhead per line.
void measure_text(const text_state* state, int with_overhead, int32_t* character_count,
                  int32_t* line_count, int32_t* checksum);
// The characters and lines of state's text as a save without Output xlate
// writes it: each TAB span one TAB, the parts of a long line one line.
void measure_on_disk(const text_state* state, int32_t* character_count, int32_t* line_count);
// 1 when state's text differs from its baseline figures, else 0.  Leaves
// the line buffer alone: commit it first for the current text.
int text_modified(const text_state* state);

// Resets this layer's globals, the file-system hooks included.
void text_file_init_globals();
