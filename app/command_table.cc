// The command table.  A null routine runs as nothing: a command whose
// subsystem is not built yet, or Again, which the dispatcher replaces by the
// again command before it runs.  The names are the ones the help panel shows.
#include "app/command_table.h"

#include "app/mode_commands.h"
#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "edit/deletions.h"
#include "edit/motion.h"
#include "files/open_files.h"
#include "files/quit.h"
#include "macros/macro.h"
#include "options/options.h"
#include "options/wrap.h"
#include "panels/panels.h"
#include "search/find.h"
#include "search/jump.h"
#include "search/tags.h"
#include "text/lines.h"
#include "undo/undo.h"

// Flags: R repeatable by Again, K keeps the undo queue.
constexpr bool R = true, K = true, no = false;

constexpr command_entry command_table[command_count] = {
    {'I', "Insert (Ins/Ovr)", each_run<insert_command>, no, K},
    {'O', "Overwrite", each_run<overwrite_command>, no, K},
    {'a', "Again", nullptr, no, K},  // replaced by the dispatcher
    {'b', "Block", line_block_command, R, K},
    {'d', "DelLeft", each_run<del_left>, no, K},
    {'e', "Edit", each_run<edit_command>, no, no},
    {'f', "Find", each_run<find_command>, R, K},
    {'g', "GoToFile (SelectFile)", each_run<goto_file_command>, no, no},
    {'h', "Help", each_run<show_help_panel>, no, K},
    {'i', "Info", each_run<info_command>, no, K},
    {'j', "Jump", each_run<jump_command>, no, K},
    {'l', "DelLine", del_line_command, R, K},
    {'m', "Macro", macro_menu, no, K},
    {'n', "NextFile", each_run<next_file_command>, no, no},
    {'o', "Option", each_run<options_menu>, no, K},
    {'p', "Paste", each_run<paste_line_block>, R, K},
    {'q', "Quit", each_run<quit_menu>, no, K},
    {'r', "Replace", each_run<replace_command>, R, K},
    {'s', "Status", each_run<show_status_panel>, no, K},
    {'t', "Tags", each_run<tag_command>, no, K},
    {'U', "Update", each_run<update_file>, no, K},
    {'v', "ViewScreen", each_run<view_screen>, no, K},
    {'w', "WrapPara", wrap_para, R, K},
    {'x', "eXecuteMacro", execute_macro_command, R, K},
    {'z', "SelectLine (PickLine)", each_run<select_line_command>, no, K},
    {',', "left", each_run<cursor_left>, no, K},
    {'.', "right", each_run<cursor_right>, no, K},
    {'^', "up", each_run<cursor_up>, no, K},
    {'$', "down", each_run<cursor_down>, no, K},
    {';', "ExtMotion", each_run<ext_motion>, no, K},
    {']', "WordRight", each_run<word_right>, no, K},
    {'[', "WordLeft", each_run<word_left>, no, K},
    {'{', "ParaUp", each_run<para_up>, no, K},
    {'}', "ParaDown", each_run<para_down>, no, K},
    {'#', "Rubout", rubout_command, R, K},
    {'D', "DelChar", del_char_command, R, K},
    {'W', "DeleteWord", delete_word_command, R, K},
    {'<', "StartOfLine", each_run<start_of_line>, no, K},
    {'>', "EndofLine", each_run<end_of_line>, no, K},
    {'B', "PageUp", each_run<page_up_command>, no, K},
    {'\\', "TopOfFile", each_run<go_to_first_line>, no, K},
    {'F', "PageDown", each_run<page_down_command>, no, K},
    {'~', "EndOfFile", each_run<go_to_last_line>, no, K},
    {'-', "Scroll-Up", each_run<scroll_up>, no, K},
    {'+', "ScrollDown", each_run<scroll_down>, no, K},
    {'(', "Scroll-Left", each_run<scroll_left>, no, K},
    {')', "ScrollRight", each_run<scroll_right>, no, K},
    {'C', "CopyLine", copy_lines, R, K},
    {'X', "CutLine", cut_lines, R, K},
    {'V', "PasteLine", each_run<paste_lines>, R, K},
    {'H', "Home", each_run<screen_top>, no, K},
    {'M', "Middle", each_run<screen_middle>, no, K},
    {'L', "Last", each_run<screen_bottom>, no, K},
    {'`', "go to a tag by its number", each_run<go_to_tag_command>, no, K},
    {'k', "DelRight (DeleteEol)", each_run<del_right>, R, K},
    {':', "ExtMotion to the screen edge", each_run<screen_edge_motion>, no, K},
    {'c', "Column", column_block_command, R, K},
    {'u', "Undo", undo_command, R, K},
    {'_', "stores the line buffer only", each_run<line_commit>, no, K},
    {'A', "AboutTrel", each_run<show_about_panel>, no, K},
};

int command_number(char c) {
    for (int n = 0; n < command_count; ++n)
        if (command_table[n].character == c) return n;
    return -1;
}
