// The command table.  A null routine is a command whose subsystem is not
// built yet: the dispatcher runs it as nothing.  The names are the ones the
// help panel shows.
#include "app/command_table.h"

#include "app/mode_commands.h"
#include "files/open_files.h"
#include "panels/panels.h"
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
    {'a', 2, "Again", again_key_command, no, K},
    {'b', 3, "Block", nullptr, R, K},                      // line_block_command
    {'d', 4, "DelLeft", nullptr, no, K},
    {'e', 5, "Edit", edit_command, no, no},
    {'f', 6, "Find", nullptr, no, K},                      // find_command
    {'g', 7, "GoToFile (SelectFile)", goto_file_command, no, no},
    {'h', 8, "Help", show_help_panel, no, K},
    {'i', 9, "Info", nullptr, no, K},
    {'j', 10, "Jump", nullptr, no, K},                     // jump_command
    {'l', 11, "DelLine", nullptr, R, K},
    {'m', 12, "Macro", nullptr, no, K},
    {'n', 13, "NextFile", next_file_command, no, no},
    {'o', 14, "Option", nullptr, no, K},
    {'p', 15, "Paste", nullptr, R, K},                     // paste_line_block
    {'q', 16, "Quit", nullptr, no, K},                     // quit_menu
    {'r', 17, "Replace", nullptr, R, K},                   // replace_command
    {'s', 18, "Status", nullptr, no, K},
    {'t', 19, "Tags", nullptr, no, K},                     // tag_command
    {'U', 20, "Update", nullptr, no, K},                   // update_file
    {'v', 21, "ViewScreen", nullptr, no, K},               // view_screen
    {'w', 22, "WrapPara", nullptr, R, K},                  // wrap_para
    {'x', 23, "eXecuteMacro", nullptr, R, K},
    {'z', 24, "SelectLine (PickLine)", nullptr, no, K},
    {',', 25, "left", nullptr, no, K},
    {'.', 26, "right", nullptr, no, K},
    {'^', 27, "up", nullptr, no, K},
    {'$', 28, "down", nullptr, no, K},
    {';', 29, "ExtMotion", nullptr, no, K},
    {']', 30, "WordRight", nullptr, no, K},
    {'[', 31, "WordLeft", nullptr, no, K},
    {'{', 32, "ParaUp", nullptr, no, K},
    {'}', 33, "ParaDown", nullptr, no, K},
    {'#', 34, "Rubout", nullptr, R, K},
    {'D', 35, "DelChar", nullptr, R, K},
    {'W', 36, "DeleteWord", nullptr, R, K},
    {'<', 37, "StartOfLine", nullptr, no, K},
    {'>', 38, "EndofLine", nullptr, no, K},
    {'B', 39, "PageUp", nullptr, no, K},
    {'\\', 40, "TopOfFile", nullptr, no, K},               // go_to_first_line
    {'F', 41, "PageDown", nullptr, no, K},
    {'~', 42, "EndOfFile", nullptr, no, K},                // go_to_last_line
    {'-', 43, "Scroll-Up", nullptr, no, K},
    {'+', 44, "ScrollDown", nullptr, no, K},
    {'(', 45, "Scroll-Left", nullptr, no, K},
    {')', 46, "ScrollRight", nullptr, no, K},
    {'C', 47, "CopyLine", nullptr, R, K},                  // copy_lines
    {'X', 48, "CutLine", nullptr, R, K},                   // cut_lines
    {'V', 49, "PasteLine", nullptr, R, K},                 // paste_lines
    {'H', 50, "Home", nullptr, no, K},
    {'M', 51, "Middle", nullptr, no, K},
    {'L', 52, "Last", nullptr, no, K},
    {'`', 53, "Tag", nullptr, no, K},                      // jump_to_tag
    {'k', 54, "DelRight (DeleteEol)", nullptr, R, K},
    {':', 55, "ExtMotion to the screen edge", nullptr, no, K},
    {'c', 56, "Column", nullptr, R, K},                    // column_block_command
    {'u', 57, "Undo", undo_command, R, K},
    {'_', 58, "StoreLine", store_line_command, no, K},
    {'A', 59, "AboutTrel", nullptr, no, K},
};

int command_number(char c) {
    for (int n = 0; n < command_count; ++n)
        if (command_characters[n] == c) return n;
    return -1;
}
