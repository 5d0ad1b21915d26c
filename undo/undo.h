// The undo queue: records of every change that can be taken back, newest
// first, at most 128 to a queue, with merging of character runs and line
// deletions and macro groups.  Replay is in undo/undo_replay.
#pragma once
#include <cstdint>

#include "text/lines.h"
#include "text/list.h"

constexpr int undo_queue_limit = 128;
constexpr int undo_chars_capacity = 82;  // characters of a merged record
constexpr int undo_text_limit = 80;      // replacement texts are shorter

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

struct undo_queue;

struct undo_record : list_node {
    int32_t action_count;  // undo actions this record still accounts for
    int32_t flag;          // kind 2: the removed line was the file's last
    char command_letter;
    int32_t line_index;    // 0-based line of the change
    int32_t column;
    int32_t kind;          // undo_kind
    int32_t capacity;      // kinds 0 and 7: undo_chars_capacity
    int32_t count;         // meaning by kind
    void* saved;           // owned data, by kind
};

struct undo_queue {
    list_header records;   // newest first
    int32_t item_count;
    int32_t action_count;
    int flushed;
};

extern undo_queue main_undo_queue;
extern undo_queue* current_undo_queue;
constexpr int undo_recording = 1, undo_replaying = 2;
extern int undo_state;

// Empties the main queue and makes it current; empties the group stack.
void init_undo();
// Discards the current queue and marks it flushed.
void flush_undo();

void push_undo_del_char(char character, int32_t line_index, int32_t column);
void push_undo_kill_eol(const line_record* buffer, int32_t start_column, int32_t line_index,
                        int32_t column);
void push_undo_del_line(line_record* removed, int was_last, int32_t line_index, int32_t column);
void push_undo_line_set(char letter, const list_header* lines, int32_t line_index, int32_t column);
void push_undo_replace(const char* found, int32_t found_length, const char* replacement,
                       int32_t replacement_length, int32_t line_index, int32_t column);
void push_undo_ins_lines(char letter, int32_t lines, int32_t line_index, int32_t column);
void push_undo_del_chars(const char* text, int32_t count, int32_t line_index, int32_t start_column);
void push_undo_type_char(char character, char mode_letter, int32_t line_index, int32_t column);
void push_undo_wrap_para(line_record* first, line_record* last, int32_t line_count,
                         int32_t line_index, int32_t column);
void update_undo_wrap_para(int32_t line_count);
void push_undo_macro(int32_t line_index, int32_t column);
void pop_undo_macro();

int32_t undo_action_count();
int32_t undo_item_count();

// The undo command ('u', Ctrl-Z): replays the newest record of the current
// queue by one action.
void undo_command();

void undo_init_globals();
