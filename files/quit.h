// Saving the current file, ending the editing of files and leaving the
// program: the Update command, the quit menu, closing the current file,
// freeing every file and buffer, and the one way out of the program.
#pragma once

struct line_record;

// The quit menu's line, and what it asks before a modified file is dropped.
constexpr char quit_menu_text[] = "Abs/All  Save  Discard/Quit  Replace  Write  Update : ";
constexpr char discard_question[] = "File has been modified: Are you sure ? (y or n) : ";
constexpr char unsaved_question[] = "file(s) with unsaved changes. Are you sure? ";
constexpr char file_written_message[] = "File has been written";
constexpr char write_failed_message[] = "Failed to write file";
// A failed write of a file that exists: nothing of it was changed.
constexpr char write_failed_unchanged_message[] = "Failed to write file; it is unchanged";
// Before the place of the whole text, when a write in place stopped part-way.
constexpr char write_cut_short_notice[] = "Write stopped part-way; the whole text is in ";
constexpr char not_written_message[] = "File not written";
constexpr char file_retained_message[] = "File has been retained";
// Asked before a file that another program changed since Trel read or wrote
// it is overwritten by an Update.
constexpr char changed_on_disk_question[] = "File changed on disk: Overwrite ? ";

// The Update command (U): writes the current file under its name, asking
// for a name through the file selector when it has none.
void update_file();
// update_file's work: 0 when the file was written; 3 when the write failed,
// no name was chosen for an unnamed file, the name chosen is an existing
// file and the user did not answer Y to overwrite_question (the file stays
// unnamed), or the file was changed on disk
// by another program and the user did not answer Y to
// changed_on_disk_question (the file keeps its text and its modified state,
// and the message line says why).  Writing under the file's own name makes
// what is on disk the state to compare with next time.
int update_current_file();

// The quit command (q): the menu of quit_menu_text.
void quit_menu();

// 1 when the current file may be dropped: it is not modified, or the user
// answered Y to discard_question; else 0 ("File has been retained").
int confirm_discard();

// Closes the current file: empties the line buffer, frees the file's lines
// from first on and, when first is not null, clears the current text state,
// the view state and the current file name (the cursor row goes to 2); with
// remove_record, unlinks the current file record from the file list and frees
// it.  Always lowers the open file count by one and leaves no current file.
void close_current_file(line_record* first, int remove_record);

// Closes every open file without writing it, frees the lines of the block
// buffers and flushes the undo queue.
void free_all_files();

// Discards every open file without writing, releases the memory reserve,
// clears the lower screen rows, gives the screen back and ends the process
// with the status.
[[noreturn]] void quit_program(int status);
// quit_program, saying why on standard error once the screen is given back.
[[noreturn]] void quit_program_saying(int status, const char* reason);

// The status when the quit menu's Replace (as "-b" or a directory named
// alone runs it) has no file left open and the file selector cannot start.
constexpr int selector_unusable_status = 1;

// Set while quit_program frees the files, so that a failure on the way out
// (memory running out once more) goes straight to the exit.
extern bool quitting;
void quit_init_globals();
