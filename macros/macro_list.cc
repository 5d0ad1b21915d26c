// The macro list: finding a macro by name, adding and removing records, and
// the listing panel.
#include <cstdio>
#include <cstring>

#include "input/keyboard.h"
#include "macros/macro.h"
#include "screen/line_input.h"
#include "screen/prompts.h"
#include "screen/terminal.h"
#include "text/memory.h"

namespace {

constexpr int list_heading_row = 3, list_first_row = 5, list_count_column = 32;
constexpr int list_rows_kept = 6;  // rows of the screen that hold no macro

}  // namespace

int macro_ask_name(char* name) {
    std::memset(name, 0, macro_name_size);
    line_input_text_scope names(line_input_text::name);
    return prompt_input(0, 0, macro_name_prompt, input_after_prompt, input_after_prompt, name,
                        macro_name_limit);
}

macro_record* macro_find(const char* name) {
    for (list_node* n = macro_globals.macro_list.count > 0 ? macro_globals.macro_list.first
                                                           : nullptr;
         n != nullptr; n = n->next) {
        auto* m = static_cast<macro_record*>(n);
        if (std::strncmp(m->name, name, macro_name_size) == 0) return m;
    }
    return nullptr;
}

macro_record* macro_append_new() {
    auto* m = static_cast<macro_record*>(alloc_or_quit(sizeof(macro_record)));
    std::memset(static_cast<void*>(m), 0, sizeof *m);
    list_append(&macro_globals.macro_list, m);
    return m;
}

macro_record* macro_append_copy(const macro_record* from) {
    auto* m = static_cast<macro_record*>(alloc_or_quit(sizeof(macro_record)));
    std::memcpy(static_cast<void*>(m), from, sizeof *m);
    list_append(&macro_globals.macro_list, m);
    return m;
}

void macro_remove(macro_record* m) {
    if (m == macro_globals.last_macro) macro_globals.last_macro = nullptr;
    int status = list_ok;
    list_unlink(&macro_globals.macro_list, m, &status);
    memory_free(m);
}

namespace {

// The listing's rows: the heading, then index, name and key count of each
// macro, oldest first, as many as the screen has room for.
void draw_macro_rows(void*) {
    term_print(0, list_heading_row, cursor_stays, "Idx     Macro Name              Macro Size");
    int shown = screen_rows - list_rows_kept;
    int index = 0;
    for (list_node* n = macro_globals.macro_list.count > 0 ? macro_globals.macro_list.first
                                                           : nullptr;
         n != nullptr && index < shown; n = n->next, ++index) {
        const auto* m = static_cast<const macro_record*>(n);
        char text[64];
        std::snprintf(text, sizeof text, "%d       %.*s", index, macro_name_size - 1, m->name);
        term_print(0, list_first_row + index, cursor_stays, text);
        std::snprintf(text, sizeof text, "%d", static_cast<int>(m->key_count));
        term_print(list_count_column, list_first_row + index, cursor_stays, text);
    }
}

}  // namespace

// List ('L'): the listing panel; a resize while it is open draws it again.
void macro_list_panel() { panel_show(" - Available Macros", draw_macro_rows, nullptr); }
