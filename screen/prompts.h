// The pointer stack and the prompt stack built on it, the rule line, the
// boxed prompt on the information row and the frame of full-screen panels.
#pragma once

// A small stack of references (prompt stack: 10, undo group stack: 16).
constexpr int pointer_stack_limit = 16;
struct pointer_stack {
    const void* entries[pointer_stack_limit];
    int count;
    int capacity;  // at most pointer_stack_limit
};
// Empties s and gives it room for capacity entries (cut to the limit).
void pointer_stack_setup(pointer_stack* s, int capacity);
bool pointer_stack_empty(const pointer_stack* s);
// The top entry, or null when empty.
const void* pointer_stack_top(const pointer_stack* s);
// Pushes entry; ignored when the stack is full.
void pointer_stack_push(pointer_stack* s, const void* entry);
// Removes and returns the top entry, or null when empty.
const void* pointer_stack_pop(pointer_stack* s);

// Shown whenever the program waits for ENTER after an error.
constexpr char enter_awaited_prompt[] = "> ENTER to continue";

constexpr int prompt_stack_capacity = 10;
extern pointer_stack prompt_stack;  // entries are const char* menu lines
constexpr char default_rule_character = '-';
extern char rule_character;

// screen_columns rule characters at column 0 of row.
void draw_rule(int row);
// Text on the information row between rule lines on rows 1 and 3; the
// cursor is left at screen column, row.  The caller ends with restore_box_rows.
void boxed_prompt(const char* text, int column, int row);
// The boxed prompt of a notice that waits for one key.
constexpr char any_key_prompt[] = "> press any key to continue";
// Rule on row 1; rows 2 and 3 are damaged, so that the top two lines of the
// view come back on them.
void restore_box_rows();
// Starts a panel: product label and text centred on row 0, rows 2 down
// cleared, the view switched to screen columns.
void panel_title(const char* text);
// Ends a panel: rule, "ENTER (return to editing)", waits for ENTER, restores
// the view and redraws the screen when a file is open.
void panel_footer();
// The title row of a panel, for a panel that has switched the view already.
void panel_title_row(const char* text);
// The footer rows of panel_footer without its wait: the rule, "ENTER
// (return to editing)" below it, the cursor at the top left.
void draw_panel_footer();
// A whole panel: the title, the rows draw_body writes (from data), the
// footer, then the wait for ENTER and the editing screen again.  A resize
// meanwhile draws it all again at the new size.
void panel_show(const char* title, void (*draw_body)(void* data), void* data);

// Asks a question on row 0 (show_notice, the cursor after it, or on the text
// it asks about) and reads the one key that answers it; a resize meanwhile
// shows it again.  Row 0 then goes back to what it showed without it.
enum question_cursor { cursor_after_question, cursor_on_text };
int question_key(const char* question, question_cursor cursor = cursor_after_question);
// Asks a question that overwrites a file on Y (either case); any other key
// declines.  The text cursor is put back afterwards.
bool user_answers_yes(const char* question);
// Asked before an existing file is replaced, where the caller asks.
constexpr char overwrite_question[] = "File already exists: Overwrite ? ";
// The replace decision of a write that asks: overwrite_question answered Y.
bool ask_before_replacing();

void prompts_init_globals();
