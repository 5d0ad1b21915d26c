// The undo queue (placeholder operations until the records are built).
#include "undo/undo.h"

undo_queue main_undo_queue = {};
undo_queue* current_undo_queue = &main_undo_queue;
int undo_state = undo_recording;

void init_undo() {}
void flush_undo() {}
void push_undo_del_char(char, int32_t, int32_t) {}
void push_undo_kill_eol(const line_record*, int32_t, int32_t, int32_t) {}
void push_undo_del_line(line_record* removed, int, int32_t, int32_t) { line_record_free(removed); }
void push_undo_line_set(char, const list_header*, int32_t, int32_t) {}
void push_undo_replace(const char*, int32_t, const char*, int32_t, int32_t, int32_t) {}
void push_undo_ins_lines(char, int32_t, int32_t, int32_t) {}
void push_undo_del_chars(const char*, int32_t, int32_t, int32_t) {}
void push_undo_type_char(char, char, int32_t, int32_t) {}
void push_undo_wrap_para(line_record*, line_record*, int32_t, int32_t, int32_t) {}
void update_undo_wrap_para(int32_t) {}
void push_undo_macro(int32_t, int32_t) {}
void pop_undo_macro() {}
int32_t undo_action_count() { return 0; }
int32_t undo_item_count() { return 0; }
void undo_command() {}
void undo_init_globals() {}
