// The file selector: one full-screen panel that lays out names in a grid of
// cells, moves a highlight marker over them, lets a name be typed instead
// and shows the current directory.  It serves the file-name prompt, which
// walks through directories and answers with a name relative to the
// program's directory, and the open-file selector, which lists the open
// files with their figures.  Listing a directory is storage/directory_list.h's.
// blocks/ and macros/ include this header: their Read and Write ask for a
// file name here.
#pragma once
#include <cstdint>

#include "text/file_list.h"

// One listed name.  Names are held whole: a name on disk has at most 255
// bytes, an open file's name too.
struct selector_entry {
    char name[file_name_size];
    int32_t is_directory;  // 1 for a directory
    int32_t lines;         // open-file selector only, else 0
    int32_t chars;         // open-file selector only, else 0
    int32_t changed;       // 1: differs from its baseline (open-file selector only)
};

// Where a page's parts go; set up by one of the two layout routines.
struct panel_layout {
    int cells_per_row;
    int cell_width;
    int entry_rows;
    int entries_per_page;
    int first_row, left_edge;                        // first entry row and the cells' left edge
    int headings;                                    // 1: the open-file column headings on row 3
    int lines_column, chars_column, changed_column;  // open-file figures
    int directory_row, directory_value_column;
    int file_row, file_value_column;  // "Curr File:" and the typing field
    int label_column;
    int value_width;
    int page_column;  // page indicator on row 0
};
extern panel_layout selector_layout;
// The entry array shown now, or null; kept so that an interrupted run's
// array can still be freed.
extern selector_entry* selector_entries;
// The title and the layout routine of the selector on show, for a resize.
struct shown_selector {
    const char* title = "";
    void (*layout)() = nullptr;
};
extern shown_selector selector_shown;

// Directory browser: cells of 30 columns or more, two across on 80 columns.
void layout_directory_browser();
// Open-file selector: one cell per row, with lines, chars and changed.
void layout_open_file_selector();

// Results of select_entry.
constexpr int select_quit = 0, select_name = 1, select_directory = 2;

// The selection loop over count entries (the typed entry follows them).
// Leaves the answer in name (file_name_size bytes) and the chosen position
// in *index (0 for a typed name; -1 when the user quit).  Returns 0 (quit,
// or nothing listed), 1 (a file or a new name) or 2 (an existing directory).
int select_entry(selector_entry* entries, int count, char* name, int* index);

// Room for an answer of the file-name prompt: a name past file_name_size - 1
// characters still fits, so that the caller can refuse it rather than cut it.
constexpr int selector_name_size = 384;

// The file-name prompt: leaves the chosen or typed name in name (at most
// max_length bytes with the terminator), relative to the program's directory
// when it can be, or an empty name.  The screen is drawn again afterwards
// (if a file is open) when nothing was chosen, or always when asked.
enum selector_redraw { redraw_if_none_chosen, redraw_after_choice };
void select_file_name(const char* title, char* name, int max_length, selector_redraw redraw);
// The open-file selector: the index of the chosen open file (the current
// index when nothing is chosen), or -1 with an empty name when no file is open.
int select_open_file(const char* title, char* name, selector_redraw redraw);
// 0 when the file-name prompt can start here (it reads back the current
// directory's path), otherwise the errno value that stops it: ERANGE for a
// path longer than the selector's areas hold.
int selector_start_error();
// What stops the file-name prompt, for a message: its own text and why.
// Fills out (size bytes).
void describe_selector_start_error(int error, char* out, int size);

// select_file_name titled by message title_message; when no name was chosen
// it shows message none_message and answers false.
bool choose_file_name(int title_message, int none_message, char* name, int max_length,
                      selector_redraw redraw);

// A directory named on the command line: the next file-name prompt starts
// browsing there (once), and answers relative to the program's directory
// all the same.  Empty when none.
extern char selector_start_directory[file_name_size];

// An entry array for count entries and the typed entry, all zero; it
// becomes selector_entries.
selector_entry* selector_entries_new(int count);
// Makes path the program's current directory and returns its entries:
// directories first, then the other names, each group in byte order, with
// one more entry after them for a typed name.  *count is the number listed.
// Returns null with *count 0 after cannot_enter_directory or
// "scandir Failure".  The array is freed with selector_entries_free.
constexpr char cannot_enter_directory[] = "Cannot enter selected directory";
selector_entry* list_directory_entries(const char* path, int* count);
// Frees an array from selector_entries_new or list_directory_entries.
void selector_entries_free(selector_entry* entries);

// Frees a left-over entry array and resets the layout and the hooks.
void selector_init_globals();
