// Opening files, switching between the open files, and the three commands
// that work on the file list: Edit (the file menu), GoToFile and NextFile.
// The file records themselves and the list globals are in text/file_list.h;
// reading a file's text is read_text_file's (storage/text_file.h).
#pragma once
#include <cstdint>

struct file_record;

// The name of a file opened without one.
constexpr char unnamed_file_name[] = "Unnamed File";

// The record at a 0-based index of the file list, or null when out of range.
file_record* file_record_at(int index);

// Copies the current file's globals into the record at index; -1 does nothing.
void file_save_state(int index);
// 1 when the current text differs from its baseline figures, else 0.
// Commits the line buffer first.
int current_file_modified();
// Saves the current file into its record, then counts the open files whose
// text differs from their baseline; returns 1 when there is any, else 0.
int count_modified_files(int32_t* count);
// Copies the record at index into the globals and makes it the current file
// record; -1 does nothing.  Draws nothing.
void file_load_state(int index);
// Saves file from, loads file to, makes it current, recomputes the view and
// damages the text rows.
void file_switch(int from, int to);
// Gives the current file name, both as status_line.current_file_name and in its record.
void file_set_name(const char* name);
// The index of the open file whose name equals name exactly, or -1.
int file_find(const char* name);

// What a file that fails to read does when no other file is open: ends the
// program with the reading status, or leaves no file open for the caller,
// which asks for another.
enum failed_read { end_when_none_open, stay_when_none_open };

// Opens the named file (null: a new unnamed file) and makes it current.
// status_line.error_code is 3 when the named file cannot be opened for reading (no
// record is made), or the reading status when reading failed (the file is
// closed again and the previous one is current; with no other file open the
// program ends with that status, or goes on with none as asked).  The
// caller updates the status line.
void file_open(const char* name, failed_read on_failure = end_when_none_open);
// Opens a new unnamed file whose text comes from the descriptor fd (standard
// input for "trel -"), read to its end or until the user presses ESC, which
// keeps what came; closes fd.  Makes it current, or fails as file_open does
// for a text that is not text.
void file_open_stream(int fd);
// Reads the current (new) record's file into the current text state.
void file_read_into(int index, int previous, failed_read on_failure = end_when_none_open);
// Gives the current (new) record one empty line.
void file_new_empty();

// The "-" of the command line: where it stood among the names (0: not
// there) and the descriptor its text comes from.
struct standard_input_text {
    int at = 0;
    int fd = -1;
};

// Start-up: opens the files named on the command line.  argument_count
// counts the program's own name and is already adjusted by the option
// handling: 1 for no names ("-h", "-b", or none), 2 for "name -l N".
// Names are arguments[1 .. argument_count-1]; more than 256 names bring the
// too-many-files notice and only the first 256 are taken.  Always leaves at least one file open
// (the unnamed file when no name could be opened) with the last opened one current, and with more
// than one name taken leaves "N files opened" as the pending message.  Ends the program with status
// 3 or 8 when a file cannot be read while no other file is open.  Returns the argument count used
// (at most 257).  The name at piped.at is standard input: a new unnamed file
// with its text (file_open_stream); piped.fd is closed in every case.
int file_open_arguments(int argument_count, char** arguments, standard_input_text piped = {});

// The Edit command (e): the file menu "File  New  Menu  + : ".
void edit_command();
// The GoToFile command (g): choose an open file from a list.
void goto_file_command();
// The NextFile command (n): switch to the next open file.
void next_file_command();
