// The prompt stack, the rule line, the boxed prompt and the panel frame.
#pragma once

// A small stack of references (prompt stack: 10, undo group stack: 16).
struct pointer_stack {
    const void* entries[16];
    int count;
    int capacity;
};
void pointer_stack_setup(pointer_stack* s, int capacity);
bool pointer_stack_empty(const pointer_stack* s);
const void* pointer_stack_top(const pointer_stack* s);
void pointer_stack_push(pointer_stack* s, const void* entry);
const void* pointer_stack_pop(pointer_stack* s);

extern pointer_stack prompt_stack;
extern char rule_character;

void draw_rule(int row);
void boxed_prompt(const char* text, int column, int row);
void restore_box_rows();
void panel_title(const char* text);
void panel_footer();

void prompts_init_globals();
