// The command table.  A null routine runs as nothing: a command whose
// subsystem is not built yet, or Again, which the dispatcher replaces by the
// again command before it runs.  The names are the ones the help panel shows.
#include "app/command_table.h"

#include "app/mode_commands.h"
#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "edit/deletions.h"
#include "edit/motion.h"
#include "edit/wrap.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "macros/macro.h"
#include "options/options.h"
#include "panels/panels.h"
#include "search/find.h"
#include "search/jump.h"
#include "search/tags.h"
#include "text/lines.h"
#include "undo/undo.h"
#include "undo_replay/undo_replay.h"

// Flags: R repeatable by Again, K keeps the undo queue.
constexpr bool R = true, K = true, no = false;

constexpr command_entry command_table[command_count] = {
    {'I', "Insert (Ins/Ovr)", insert_command, no, K},
    {'O', "Overwrite", overwrite_command, no, K},
    {'a', "Again", nullptr, no, K},  // replaced by the dispatcher
    {'b', "Block", line_block_command, R, K},
    {'d', "DelLeft", del_left, no, K},
    {'e', "Edit", edit_command, no, no},
    {'f', "Find", find_command, R, K},
    {'g', "GoToFile (SelectFile)", goto_file_command, no, no},
    {'h', "Help", show_help_panel, no, K},
    {'i', "Info", info_command, no, K},
    {'j', "Jump", jump_command, no, K},
    {'l', "DelLine", del_line, R, K},
    {'m', "Macro", macro_menu, no, K},
    {'n', "NextFile", next_file_command, no, no},
    {'o', "Option", options_menu, no, K},
    {'p', "Paste", paste_line_block, R, K},
    {'q', "Quit", quit_menu, no, K},
    {'r', "Replace", replace_command, R, K},
    {'s', "Status", show_status_panel, no, K},
    {'t', "Tags", tag_command, no, K},
    {'U', "Update", update_file, no, K},
    {'v', "ViewScreen", view_screen, no, K},
    {'w', "WrapPara", wrap_para, R, K},
    {'x', "eXecuteMacro", execute_macro_command, R, K},
    {'z', "SelectLine (PickLine)", select_line_command, no, K},
    {',', "left", cursor_left, no, K},
    {'.', "right", cursor_right, no, K},
    {'^', "up", cursor_up, no, K},
    {'$', "down", cursor_down, no, K},
    {';', "ExtMotion", ext_motion, no, K},
    {']', "WordRight", word_right, no, K},
    {'[', "WordLeft", word_left, no, K},
    {'{', "ParaUp", para_up, no, K},
    {'}', "ParaDown", para_down, no, K},
    {'#', "Rubout", rubout, R, K},
    {'D', "DelChar", del_char, R, K},
    {'W', "DeleteWord", delete_word, R, K},
    {'<', "StartOfLine", start_of_line, no, K},
    {'>', "EndofLine", end_of_line, no, K},
    {'B', "PageUp", page_up_command, no, K},
    {'\\', "TopOfFile", go_to_first_line, no, K},
    {'F', "PageDown", page_down_command, no, K},
    {'~', "EndOfFile", go_to_last_line, no, K},
    {'-', "Scroll-Up", scroll_up, no, K},
    {'+', "ScrollDown", scroll_down, no, K},
    {'(', "Scroll-Left", scroll_left, no, K},
    {')', "ScrollRight", scroll_right, no, K},
    {'C', "CopyLine", copy_lines, R, K},
    {'X', "CutLine", cut_lines, R, K},
    {'V', "PasteLine", paste_lines, R, K},
    {'H', "Home", screen_top, no, K},
    {'M', "Middle", screen_middle, no, K},
    {'L', "Last", screen_bottom, no, K},
    {'`', "go to a tag by its number", go_to_tag_command, no, K},
    {'k', "DelRight (DeleteEol)", del_right, R, K},
    {':', "ExtMotion to the screen edge", screen_edge_motion, no, K},
    {'c', "Column", column_block_command, R, K},
    {'u', "Undo", undo_command, R, K},
    {'_', "stores the line buffer only", line_commit, no, K},
    {'A', "AboutTrel", show_about_panel, no, K},
};

int command_number(char c) {
    for (int n = 0; n < command_count; ++n)
        if (command_table[n].character == c) return n;
    return -1;
}
