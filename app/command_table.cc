// The command table.  A null routine runs as nothing: a command whose
// subsystem is not built yet, or Again, which the dispatcher replaces by the
// again command before it runs.  The names are the ones the help panel shows.
#include "app/command_table.h"

#include "app/mode_commands.h"
#include "edit/deletions.h"
#include "edit/motion.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "options/options.h"
#include "panels/panels.h"
#include "search/find.h"
#include "search/jump.h"
#include "search/tags.h"
#include "text/lines.h"
#include "undo/undo.h"

const char command_characters[] =
    "IOabdefghijlmnopqrstUvwxz,.^$;][{}#DW<>B\\F~-+()CXVHML`k:cu_A"
    "\033MKPH";

static_assert(sizeof(command_characters) == command_count + 5 + 1,
              "60 command characters, ESC, MKPH and the terminator");

// Flags: R repeatable by Again, K keeps the undo queue.
constexpr bool R = true, K = true, no = false;

const command_entry command_table[command_count] = {
    {'I', 0, "Insert (Ins/Ovr)", insert_command, no, K},
    {'O', 1, "Overwrite", overwrite_command, no, K},
    {'a', 2, "Again", nullptr, no, K},  // replaced by the dispatcher
    {'b', 3, "Block", nullptr, R, K},   // line_block_command
    {'d', 4, "DelLeft", del_left, no, K},
    {'e', 5, "Edit", edit_command, no, no},
    {'f', 6, "Find", find_command, R, K},
    {'g', 7, "GoToFile (SelectFile)", goto_file_command, no, no},
    {'h', 8, "Help", show_help_panel, no, K},
    {'i', 9, "Info", info_command, no, K},
    {'j', 10, "Jump", jump_command, no, K},
    {'l', 11, "DelLine", del_line, R, K},
    {'m', 12, "Macro", nullptr, no, K},
    {'n', 13, "NextFile", next_file_command, no, no},
    {'o', 14, "Option", options_menu, no, K},
    {'p', 15, "Paste", nullptr, R, K},  // paste_line_block
    {'q', 16, "Quit", quit_menu, no, K},
    {'r', 17, "Replace", replace_command, R, K},
    {'s', 18, "Status", show_status_panel, no, K},
    {'t', 19, "Tags", tag_command, no, K},
    {'U', 20, "Update", update_file, no, K},
    {'v', 21, "ViewScreen", view_screen, no, K},
    {'w', 22, "WrapPara", nullptr, R, K},  // wrap_para
    {'x', 23, "eXecuteMacro", nullptr, R, K},
    {'z', 24, "SelectLine (PickLine)", select_line_command, no, K},
    {',', 25, "left", cursor_left, no, K},
    {'.', 26, "right", cursor_right, no, K},
    {'^', 27, "up", cursor_up, no, K},
    {'$', 28, "down", cursor_down, no, K},
    {';', 29, "ExtMotion", ext_motion, no, K},
    {']', 30, "WordRight", word_right, no, K},
    {'[', 31, "WordLeft", word_left, no, K},
    {'{', 32, "ParaUp", para_up, no, K},
    {'}', 33, "ParaDown", para_down, no, K},
    {'#', 34, "Rubout", rubout, R, K},
    {'D', 35, "DelChar", del_char, R, K},
    {'W', 36, "DeleteWord", delete_word, R, K},
    {'<', 37, "StartOfLine", start_of_line, no, K},
    {'>', 38, "EndofLine", end_of_line, no, K},
    {'B', 39, "PageUp", page_up_command, no, K},
    {'\\', 40, "TopOfFile", go_to_first_line, no, K},
    {'F', 41, "PageDown", page_down_command, no, K},
    {'~', 42, "EndOfFile", go_to_last_line, no, K},
    {'-', 43, "Scroll-Up", scroll_up, no, K},
    {'+', 44, "ScrollDown", scroll_down, no, K},
    {'(', 45, "Scroll-Left", scroll_left, no, K},
    {')', 46, "ScrollRight", scroll_right, no, K},
    {'C', 47, "CopyLine", nullptr, R, K},   // copy_lines
    {'X', 48, "CutLine", nullptr, R, K},    // cut_lines
    {'V', 49, "PasteLine", nullptr, R, K},  // paste_lines
    {'H', 50, "Home", screen_top, no, K},
    {'M', 51, "Middle", screen_middle, no, K},
    {'L', 52, "Last", screen_bottom, no, K},
    {'`', 53, "go to a tag by its number", go_to_tag_command, no, K},
    {'k', 54, "DelRight (DeleteEol)", del_right, R, K},
    {':', 55, "ExtMotion to the screen edge", screen_edge_motion, no, K},
    {'c', 56, "Column", nullptr, R, K},  // column_block_command
    {'u', 57, "Undo", undo_command, R, K},
    {'_', 58, "stores the line buffer only", line_commit, no, K},
    {'A', 59, "AboutTrel", show_about_panel, no, K},
};

int command_number(char c) {
    for (int n = 0; n < command_count; ++n)
        if (command_characters[n] == c) return n;
    return -1;
}
