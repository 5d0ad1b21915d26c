// The tag menu, the tag listing panel and the jump to a tag.
#include "search/tags.h"

#include <cctype>
#include <cstdio>

#include "edit/edit_globals.h"
#include "input/keyboard.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "search/jump.h"

namespace {

int upper_key(int key) { return std::toupper(static_cast<unsigned char>(key)); }

// Compares the whole key code, so a digit that passes gives an index from 0 to 9 when '0' is
// subtracted.
bool is_digit_key(int key) { return key >= '0' && key <= '9'; }

}  // namespace

void tag_command() {
    line_commit();
    push_message("0-9  Clear  List  Jump : ");
    int key = upper_key(Read_Char());
    if (is_digit_key(key)) {
        // The digit picks the slot: key '7' writes tag_slots[7], replacing any tag already there.
        current_text_state.tag_slots[key - '0'] = current_line_number() + 1;
        char text[16];
        std::snprintf(text, sizeof text, "Tag %c set", key);
        show_message(text);
    } else if (key == 'C') {
        // Zero marks a slot as undefined; list_tags and jump_to_tag both test for it.
        for (int32_t& slot : current_text_state.tag_slots) slot = 0;
        show_message("All tags cleared");
    } else if (key == 'L') {
        list_tags();
    } else if (key == 'J') {
        // Enter falls through all the branches and leaves the menu without a bell or message.
        jump_to_tag();
    } else if (key != key_enter) {
        ring_bell();
        show_message(message_texts[8]);  // "Invalid menu selection"
    }
    pop_message();
}

void list_tags() {
    panel_title(" - Tags Listing");
    term_print(0, 3, cursor_stays, "Tag     LineNum");
    for (int i = 0; i < 10; ++i) {
        char text[32];
        int32_t line = current_text_state.tag_slots[i];
        if (line != 0)
            std::snprintf(text, sizeof text, "%d      %d", i, line);
        else
            std::snprintf(text, sizeof text, "%d      Undefined", i);
        // Tags 0 to 9 go on rows 5 to 14, below the heading on row 3.
        term_print(1, i + 5, cursor_stays, text);
    }
    panel_footer();
}

void jump_to_tag() {
    show_notice("Enter tag number: ");
    int key = Read_Char();
    if (!is_digit_key(key)) {
        show_message("Not a valid tag number");
        return;
    }
    int32_t line = current_text_state.tag_slots[key - '0'];
    if (line == 0) {
        char text[24];
        std::snprintf(text, sizeof text, "Tag %c not defined", key);
        show_message(text);
        return;
    }
    // Commit while current_line is still the line being edited; the refusals above return before
    // anything moves.
    line_commit();
    int32_t taken = 0;
    current_line = walk_lines(first_line(), '+', line - 1, &taken);
    goto_character_at(view.cursor_column);
    current_line_number_set(taken + 1);
    show_position();
}

void go_to_tag_command() {
    push_message(" ");
    jump_to_tag();
    // Every path out of jump_to_tag returns here, so the pushed line is always popped.
    pop_message();
}
