// Moving text between disk files and line lists: reading a text file into a
// line list, the safe write through a temporary file, writing a run of line
// records, and measuring a line list for the modified test.  The incremental
// reader itself is in files/text_reader.h; the system calls that the safe
// write makes, which tests replace to make them fail, in files/file_io.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "screen/status_line.h"
#include "text/bytes.h"
#include "text/lines.h"

// File status codes; those with an error text are its error code.
constexpr int file_ok = error_none;
constexpr int file_cannot_open = error_cannot_open;
constexpr int file_name_too_large = error_name_too_large;
constexpr int file_declined = 7;  // the user kept the existing file
constexpr int file_not_text = error_not_text;
constexpr int file_not_regular = error_not_regular;  // a FIFO, a socket or a device

// Asked by open_for_write before an existing file is replaced.
constexpr char overwrite_question[] = "File already exists: Overwrite ? ";
// Asks a question that overwrites a file on Y (either case); any other key
// declines.  The text cursor is put back afterwards.
bool user_answers_yes(const char* question);
// The progress notice drawn every progress_line_step lines while reading.
constexpr char reading_progress_text[] = "Reading file, now at line";
constexpr int32_t progress_line_step = 524288;
// Shown by the opener when lines_split_on_read is not 0.
constexpr char lines_split_message[] = "Long lines split, written back joined";

// Lines of the last read_text_file longer than a line may be, each stored
// as several records of at most max_line_length characters, every one but
// the last continuing into the next.
extern int32_t lines_split_on_read;

// Appends the file's lines to list and sets the figures and the format:
// 'd' when the first line end is CR LF, else 'u'.  Returns 0, 3 (cannot be
// opened or read: nothing is appended) or 8 (not a text file: the lines up
// to the offending one are appended, for the caller to discard).  Uses the
// Input xlate and Tabstop options.
int read_text_file(const char* name, list_header* list, int32_t* character_count,
                   int32_t* line_count, int32_t* checksum, char* format);

// An output file being written: the temporary file that takes the target's
// place at commit_write.
struct write_stream;

// Opens a fresh temporary file beside name (through a symbolic link, beside
// the file it points to).  With force 0 an existing file is replaced only
// when the user answers Y to overwrite_question.  Returns the stream, or
// null with *status 3 (cannot be written) or 7 (declined); *status 0 else.
write_stream* open_for_write(const char* name, int force, int* status);
// Adds bytes to the file; 0, or 3 once any write of the stream has failed.
int stream_write(write_stream* stream, const void* bytes, size_t n);
// Room for n bytes (at most stream_room_max) at the end of the stream's
// buffer, flushed first when needed, for the caller to fill in place and
// then count with stream_wrote; null once any write has failed.
constexpr size_t stream_room_max = 4096;
char* stream_room(write_stream* stream, size_t n);
void stream_wrote(write_stream* stream, size_t n);
// Flushes, syncs and closes the temporary file and puts it in place of the
// file that open_for_write was given (a target with several hard links is
// written over in place instead, keeping its inode).  Returns 0, or 3 when
// anything failed: then the target is as it was and the temporary file is
// gone, except when an in-place copy stopped part-way, which leaves the
// temporary file beside the target as the one whole copy.  Frees the stream
// in every case.
int commit_write(write_stream* stream, const char* name);
// Closes and removes the temporary file without touching the target; frees
// the stream.  Null is ignored.
void abandon_write(write_stream* stream);

// Writes the records first through last (or to the end of the list) with
// the line end of format: CR LF for 'd', else LF.  Records longer than 381
// characters are shortened to 382 in memory first.  A record's TAB spans
// that are still its blanks are written as TABs, and a record that
// continues into the next one of the run is written with no line end after
// it (text/lines.h).  With Output xlate on, each line's blanks are then
// compressed to TABs too.  Returns 0 and sets the figures of the written
// text (those of the records), or 3 with the figures untouched.
int write_text_file(const char* name, int force, char format, line_record* first, line_record* last,
                    int32_t* character_count, int32_t* line_count, int32_t* checksum);

// The figures of state's line list, counting line ends by state's format
// (1 for 'u', else 2); with_overhead adds 16 per line.
void measure_text(const text_state* state, int with_overhead, int32_t* character_count,
                  int32_t* line_count, int32_t* checksum);
// The characters and lines of state's text as a save without Output xlate
// writes it: each TAB span one TAB, the parts of a long line one line.
void measure_on_disk(const text_state* state, int32_t* character_count, int32_t* line_count);
// 1 when state's text differs from its baseline figures, else 0.  Leaves
// the line buffer alone: commit it first for the current text.
int text_modified(const text_state* state);
// 1 when the current text differs from its baseline figures, else 0.
// Commits the line buffer first.
int current_file_modified();
// Saves the current file into its record, then counts the open files whose
// text differs from their baseline; returns 1 when there is any, else 0.
int count_modified_files(int32_t* count);

// Resets this layer's globals, the file-system hooks included.
void text_file_init_globals();
