// The undo queue: records of every change that can be taken back, newest
// first, at most 128 to a queue, with merging of character runs and line
// deletions and macro groups.  The push operations are what the editing,
// block, replace, wrap and macro commands call; undo_command (undo_replay/) replays.
#pragma once
#include <cstdint>

#include "input/command_args.h"
#include "text/lines.h"
#include "text/list.h"

constexpr int undo_queue_limit = 128;
constexpr int undo_chars_capacity = 82;  // characters of a merged record
constexpr int undo_text_limit = 80;      // replacement texts are shorter
constexpr int undo_group_limit = 16;     // saved queues of open macro groups
constexpr char undo_line_break = 13;     // a line break in undo_typed_chars and undo_deleted_chars
// Shown when a macro group closes that could not keep all its changes.
constexpr char undo_group_too_long[] = "Macro too long to undo";

enum undo_kind {
    undo_deleted_chars = 0,
    undo_killed_line_end = 1,
    undo_deleted_lines = 2,
    undo_removed_line_set = 3,
    undo_replacement = 4,
    undo_inserted_lines = 5,
    undo_deleted_range = 6,
    undo_typed_chars = 7,
    undo_wrapped_paragraph = 8,
    undo_macro_group = 9,
    undo_pasted_columns = 10,
    undo_removed_columns = 11,
};
constexpr int undo_kind_count = 12;

struct undo_queue;

struct undo_record : list_node {
    int32_t action_count;  // undo actions this record still accounts for
    int32_t flag;          // undo_deleted_lines: the removed line was the file's last
    char command_letter;
    int32_t line_index;  // 0-based line of the change
    int32_t column;
    int32_t kind;         // undo_kind
    int32_t capacity;     // undo_deleted_chars, undo_typed_chars: undo_chars_capacity
    int32_t count;        // characters or lines held, characters saved, lines inserted
    void* saved;          // owned data, by kind: read it through the accessors below
    int32_t line_length;  // undo_typed_chars: the line's length before the first character, or -1
    int32_t
        split_indent;  // undo_typed_chars: blanks a closing line split put before the moved text
    int32_t* line_lengths;  // undo_pasted_columns: each pasted line's length before, or null
    // undo_pasted_columns, undo_removed_columns: the byte offset in each
    // line where its columns went in or were taken out, or null.
    int32_t* line_starts;
    // The lines the change touches (from line_index down), as they stood
    // before it, for those that had TAB spans (null for the others): an
    // undo that gives a line its text back gives it its spans back too.
    line_record** spans_before;
    int32_t spans_before_count;
    line_record* spans_before_one;  // spans_before of a change within one line
};
// What an entry of an undo_deleted_chars record stands for, beside the
// character itself (which is undo_line_break for a break).
// undo_typed_chars uses the first and the last.
enum undo_entry : char {
    undo_entry_char = 0,          // the character, a CR too
    undo_entry_line_break = 1,    // a line break that a join took away
    undo_entry_continuation = 2,  // the break between two parts of one long line
    // A byte of the same character as the byte before it: a character of
    // several bytes (the UTF-8 view's) is one action, given back whole.
    undo_entry_same_character = 3,
};
// undo_inserted_lines: where the lines went in.
constexpr int32_t undo_between_lines = 0;
constexpr int32_t undo_inside_line = 1;  // between two parts of one long line
// The flag of undo_deleted_lines: the removed line was the file's last of
// several, or its only one (an empty line then took its place).
// undo_removed_line_set uses the last: the removed lines were all the file
// had.
constexpr int32_t undo_was_inner_line = 0, undo_was_last_line = 1, undo_was_only_line = 2;

struct undo_replacement_texts;
// The saved data of a record, by kind.  undo_deleted_chars and
// undo_typed_chars: char[undo_chars_capacity], then as many undo_entry
// (undo_deleted_chars only); undo_killed_line_end and
// undo_deleted_range: char[count]; undo_deleted_lines: the removed line
// records chained newest first through next; undo_removed_line_set,
// undo_wrapped_paragraph, undo_pasted_columns and undo_removed_columns: an
// owned line_list of line records; undo_replacement: the two texts;
// undo_inserted_lines: none; undo_macro_group: the group's undo_queue.
inline char* undo_saved_chars(const undo_record* r) { return static_cast<char*>(r->saved); }
inline char* undo_saved_entries(const undo_record* r) {
    return undo_saved_chars(r) + undo_chars_capacity;
}
inline line_record* undo_saved_line_chain(const undo_record* r) {
    return static_cast<line_record*>(r->saved);
}
inline line_list* undo_saved_lines(const undo_record* r) {
    return static_cast<line_list*>(r->saved);
}
inline undo_replacement_texts* undo_saved_texts(const undo_record* r) {
    return static_cast<undo_replacement_texts*>(r->saved);
}
inline undo_queue* undo_saved_group(const undo_record* r) {
    return static_cast<undo_queue*>(r->saved);
}

struct undo_replacement_texts {
    int32_t found_length;        // 0..79
    int32_t replacement_length;  // 0..79
    char found[undo_text_limit];
    char replacement[undo_text_limit];
};

struct undo_queue {
    list_header records;   // newest first
    int32_t item_count;    // records ("Undo Items")
    int32_t action_count;  // undo actions left ("Undo Actions")
    int flushed;           // set when the queue is discarded
    int overflowed;        // a macro group's queue that could not keep every change
};

extern undo_queue main_undo_queue;
extern undo_queue* current_undo_queue;
constexpr int undo_recording = 1, undo_replaying = 2;
extern int undo_state;

// Empties the main queue (freeing what it held) and makes it current;
// empties the group stack; undo state 1.
void init_undo();
// Frees every record of the current queue, empties it and marks it flushed.
void flush_undo();

// Every push appends to the current queue and none records while a record is
// replayed (push_undo_macro excepted).  The last two arguments are the line
// index and the column of the change.
// A deleted character merges with the newest record of the same letter:
// DelChar's run forward, Rubout's back.
constexpr char undo_del_char_letter = 'D', undo_rubout_letter = '#';
void push_undo_del_char(char letter, char character, int32_t line_index, int32_t column);
// The same for a character of several bytes (a cluster of the UTF-8 view),
// one action; column is where its first byte stood.  One longer than a
// record holds is recorded as a deleted range.
void push_undo_del_character(char letter, const char* bytes, int32_t length, int32_t line_index,
                             int32_t column);
// A join of the current line with the next at column (the current line's
// length before it), pushed after it; continuation when the two were parts
// of one long line.
void push_undo_del_break(char letter, bool continuation, int32_t line_index, int32_t column);
// Saves buffer's characters from start_column to its end.
void push_undo_kill_eol(const line_record* buffer, int32_t start_column, int32_t line_index,
                        int32_t column);
// The record takes over removed (already unlinked from the file).  was_last
// is undo_was_inner_line, undo_was_last_line or undo_was_only_line; only an
// inner line merges.
void push_undo_del_line(line_record* removed, int was_last, int32_t line_index, int32_t column);
// Copies every line of lines, which stood from line_index on.  flag is
// undo_was_only_line when they were every line of the file (an empty line
// took their place), else 0.
void push_undo_line_set(char letter, const line_list* lines, int32_t line_index, int32_t column,
                        int32_t flag = undo_was_inner_line);
// The same, but the record takes over the lines themselves: lines is left
// empty (Kill hands over its kill list so, instead of copying and freeing).
void push_undo_line_set_taking(char letter, line_list* lines, int32_t line_index, int32_t column,
                               int32_t flag = undo_was_inner_line);
// Records nothing and shows a message when a text has 80 characters or more.
void push_undo_replace(const char* found, int32_t found_length, const char* replacement,
                       int32_t replacement_length, int32_t line_index, int32_t column);
// place is undo_inside_line when the lines went in between two parts of one
// long line, which their undo joins again.
void push_undo_ins_lines(char letter, int32_t lines, int32_t line_index, int32_t column,
                         int32_t place = undo_between_lines);
// Copies count characters of text from start_column on.
void push_undo_del_chars(const char* text, int32_t count, int32_t line_index, int32_t start_column);
// line_length is the line's length before the character goes in (it can be
// shorter than column: the gap fills with blanks); -1 when not known.
void push_undo_type_char(char character, char mode_letter, int32_t line_index, int32_t column,
                         int32_t line_length = -1);
// The same for a character of several bytes, one action: for 'I' the bytes
// typed (column where the first went), for 'O' the bytes overwritten, as
// many as were typed (column the first one's + 1).
void push_undo_type_character(const char* bytes, int32_t length, char mode_letter,
                              int32_t line_index, int32_t column, int32_t line_length = -1);
// The bytes that a record of typed or deleted characters gives back in its
// next action: those of its last character.
int32_t undo_last_character_length(const undo_record* r);
// A line split at a column above 0, recorded as one more inserted character
// at column (the shortened line's length); indent is the number of blanks
// put before the moved text on the new line.  Nothing merges after it.
void push_undo_split(int32_t line_index, int32_t column, int32_t indent);
// Copies the lines from first to last inclusive (stops at the end of the file).
void push_undo_wrap_para(line_record* first, line_record* last, int32_t line_count,
                         int32_t line_index, int32_t column);
// Sets the newest record's count (undo_wrapped_paragraph only) to the
// wrapped line count.
void update_undo_wrap_para(int32_t line_count);
// An undo_wrapped_paragraph record for a wrap that hands its lines over instead of having them
// copied: pushes a record with an empty line list and returns that list,
// which the caller fills with the paragraph's old lines in order before it
// allocates anything else.  Null while a record is replayed.
line_list* push_undo_wrap_lines(int32_t line_index, int32_t column);
// Opens a macro group: an undo_macro_group record in the current queue owning a new
// queue, which becomes current until pop_undo_macro.
void push_undo_macro(int32_t line_index, int32_t column);
void pop_undo_macro();
// Copies the first count lines of a list just pasted as columns and takes
// over old_lengths and starts (count entries each from alloc_or_quit, or
// null): each file line's length before the paste and the byte offset where
// its text went in, so that the undo takes back what went in there, the
// blanks that padded it up to the column too; and takes over spans_before
// (count entries, or null): line_spans_snapshot of each line before the
// paste.
void push_undo_col_paste(const line_list* lines, int32_t count, int32_t* old_lengths,
                         int32_t* starts, line_record** spans_before, int32_t line_index,
                         int32_t column);
// Frees an array of count snapshots of line_spans_snapshot (null entries
// and a null array allowed).
void undo_free_snapshots(line_record** snapshots, int32_t count);

// The current queue's figures for the status panel.
int32_t undo_action_count();
int32_t undo_item_count();

// Resets every undo global, freeing the records an earlier run left behind.
void undo_init_globals();
