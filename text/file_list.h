// Open files: each file other than the current one keeps a copy of the
// current file's globals in its file record.  This header holds the data;
// opening, switching and the file commands live in files/open_files.
#pragma once
#include <cstdint>

#include "text/lines.h"

constexpr int max_open_files = 256;
constexpr int file_name_size = 256;  // 255 characters and a terminator

// The view as a file keeps it: the text view and the horizontal view.
struct saved_view {
    line_record* top_line;
    line_record* bottom_line;
    int last_motion_key;
    int32_t cursor_column;
    int cursor_row;
    int view_left;
    int view_right;
};

// A file on disk as Trel last read or wrote it, to notice a change made
// by another program before it is overwritten.
struct disk_identity {
    int known;  // 0: not read or written under this name yet
    uint64_t device;
    uint64_t inode;
    int64_t size;
    int64_t modified_seconds;
    int64_t modified_nanoseconds;
};

struct file_record : list_node {
    text_state text;  // the file's lines, format, figures and tags
    saved_view view;
    disk_identity disk;  // the file under its name when last read or written
    int has_name;
    line_record* current_line;
    int32_t line_number;  // the current line number cache
    char name[file_name_size];
};

extern list_header file_list;
extern int32_t open_file_count;
constexpr int no_current_file = -1;
extern int current_file_index;  // no_current_file: none
extern file_record* current_file_record;
// current_file_name is the status line's (screen/status_line.h).
extern int has_name;

// Resets the file list globals (records of an earlier run are not freed).
void file_list_init_globals();
