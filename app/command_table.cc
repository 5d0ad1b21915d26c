// The command table.  A null routine runs as nothing: a command whose
// subsystem is not built yet, or Again, which the dispatcher replaces by the
// again command before it runs.  The names are the ones the help panel shows.
#include "app/command_table.h"

#include <array>

#include "input/key_tables.h"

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

// Flags: R repeatable by Again, K keeps the undo queue, U runs under "*"
// until it stops itself.
constexpr bool R = true, K = true, U = true, no = false;

// Keys: a control key by its letter, a key code only typed plain or only
// after ESC; a key written alone reaches its command either way.
constexpr int ctrl(char letter) { return letter - '@'; }
// These two narrow a binding to one context, which lets two rows share a key: plain(key_left)
// reaches ',' and after_escape(key_left) reaches '['. A key code bound through only one of them
// needs its partner in some row, or key_codes_whole stops the build.
constexpr key_binding plain(int key) { return {key, key_context::plain}; }
constexpr key_binding after_escape(int key) { return {key, key_context::after_escape}; }

// A row's place is its number, and 'I' must stay at 0, since a fresh remembered_command pairs 'I'
// with number 0. The two flags after the routine are repeatable and keeps_undo: 'e', 'g' and 'n'
// have no in the second, so the dispatcher flushes the undo queue after them. The order of the
// keys matters to the help panel, which shows a row's first key code: '<' lists key_home before
// key_find because key_find has no name there.
constexpr command_entry command_table[command_count] = {
    {'I', "Insert (Ins/Ovr)", each_run<insert_command>, no, K, {key_insert}},
    {'O', "Overwrite", each_run<overwrite_command>, no, K},
    {'a', "Again", nullptr, no, K, {key_f1}},  // replaced by the dispatcher
    {'b', "Block", line_block_command, R, K, {key_f2}},
    {'d', "DelLeft", each_run<del_left>, no, K},
    {'e', "Edit", each_run<edit_command>, no, no, {key_f8}},
    {'f', "Find", find_command, R, K, {key_f5}, U},
    {'g', "GoToFile (SelectFile)", each_run<goto_file_command>, no, no, {key_alt_keypad_minus}},
    {'h', "Help", each_run<show_help_panel>, no, K},
    {'i', "Info", each_run<info_command>, no, K, {key_alt_keypad_star}},
    {'j', "Jump", each_run<jump_command>, no, K, {key_f4}},
    {'l', "DelLine", del_line_command, R, K, {key_f9}},
    {'m', "Macro", macro_menu, no, K},
    {'n', "NextFile", each_run<next_file_command>, no, no, {key_alt_keypad_plus}},
    {'o', "Option", each_run<options_menu>, no, K},
    {'p', "Paste", each_run<paste_line_block>, R, K, {key_f7}},
    {'q', "Quit", each_run<quit_menu>, no, K, {key_f12}},
    {'r', "Replace", replace_command, R, K, {key_f6}, U},
    {'s', "Status", each_run<show_status_panel>, no, K},
    {'t', "Tags", each_run<tag_command>, no, K},
    {'U', "Update", each_run<update_file>, no, K, {key_f11}},
    {'v', "ViewScreen", each_run<view_screen>, no, K},
    {'w', "WrapPara", wrap_para, R, K},
    {'x', "eXecuteMacro", execute_macro_command, R, K},
    {'z', "SelectLine (PickLine)", each_run<select_line_command>, no, K, {key_alt_keypad_slash}},
    {',', "left", each_run<cursor_left>, no, K, {ctrl('L'), plain(key_left)}},
    {'.', "right", each_run<cursor_right>, no, K, {ctrl('R'), plain(key_right)}},
    {'^', "up", each_run<cursor_up>, no, K, {ctrl('U'), plain(key_up)}},
    {'$', "down", each_run<cursor_down>, no, K, {ctrl('D'), plain(key_down)}},
    {';', "ExtMotion", each_run<ext_motion>, no, K, {ctrl('E')}},
    {']', "WordRight", each_run<word_right>, no, K, {after_escape(key_right)}},
    {'[', "WordLeft", each_run<word_left>, no, K, {after_escape(key_left)}},
    {'{', "ParaUp", each_run<para_up>, no, K, {after_escape(key_up)}},
    {'}', "ParaDown", each_run<para_down>, no, K, {after_escape(key_down)}},
    {'#', "Rubout", rubout_command, R, K, {ctrl('H'), key_rubout, key_backspace}},
    {'D', "DelChar", del_char_command, R, K, {plain(key_delete)}},
    {'W', "DeleteWord", delete_word_command, R, K, {after_escape(key_delete)}},
    {'<', "StartOfLine", each_run<start_of_line>, no, K, {key_home, key_find}},
    {'>', "EndofLine", each_run<end_of_line>, no, K, {key_end, key_select}},
    {'B', "PageUp", each_run<page_up_command>, no, K, {ctrl('P'), plain(key_page_up)}},
    {'\\', "TopOfFile", each_run<go_to_first_line>, no, K, {after_escape(key_page_up)}},
    {'F', "PageDown", each_run<page_down_command>, no, K, {ctrl('N'), plain(key_page_down)}},
    {'~', "EndOfFile", each_run<go_to_last_line>, no, K, {after_escape(key_page_down)}},
    {'-', "Scroll-Up", each_run<scroll_up>, no, K, {key_alt_up}},
    {'+', "ScrollDown", each_run<scroll_down>, no, K, {key_alt_down}},
    {'(', "Scroll-Left", each_run<scroll_left>, no, K, {key_alt_left}},
    {')', "ScrollRight", each_run<scroll_right>, no, K, {key_alt_right}},
    {'C', "CopyLine", copy_lines, R, K, {ctrl('C')}},
    {'X', "CutLine", cut_lines, R, K, {ctrl('X')}},
    {'V', "PasteLine", each_run<paste_lines>, R, K, {ctrl('V')}},
    {'H', "Home", each_run<screen_top>, no, K, {ctrl('T')}},
    {'M', "Middle", each_run<screen_middle>, no, K, {ctrl('G')}},
    {'L', "Last", each_run<screen_bottom>, no, K, {ctrl('B')}},
    {'`', "go to a tag by its number", each_run<go_to_tag_command>, no, K},
    {'k', "DelRight (DeleteEol)", each_run<del_right>, R, K, {key_f10}},
    {':', "ExtMotion to the screen edge", each_run<screen_edge_motion>, no, K, {key_keypad5}},
    {'c', "Column", column_block_command, R, K, {key_f3}},
    {'u', "Undo", undo_command, R, K, {ctrl('Z')}},
    {'_', "stores the line buffer only", each_run<line_commit>, no, K, {key_commit_line}},
    {'A', "AboutTrel", each_run<show_about_panel>, no, K},
};

// The search compares the exact character, so case counts: 'd' is DelLeft and 'D' is DelChar. If
// two rows shared a character, the first would hide the second.
int command_number(char c) {
    for (int n = 0; n < command_count; ++n)
        if (command_table[n].character == c) return n;
    // Not an index into the table: the dispatcher tests for it and reports an unknown command, and
    // the help panel takes an empty name instead.
    return -1;
}

namespace {

// Zero is excluded because it marks an empty slot in a row's keys.
constexpr bool is_control_key(int k) { return k >= 1 && k < control_key_rows; }
// A printable character such as 'x' is neither a control key nor a key code, so keys_bound_once
// rejects a row that binds one.
constexpr bool is_key_code(int k) { return k == key_rubout || k > 255; }
constexpr bool reaches(key_context when, key_context context) {
    return when == key_context::any || when == context;
}

// No key reaches two commands in one context; control keys reach theirs in
// any context, and TAB and ENTER no command.
constexpr bool keys_bound_once() {
    // Runs only in the compiler, through the assertion below, so a bad row stops the build and
    // costs nothing at run time.
    for (int a = 0; a < command_count; ++a)
        for (const key_binding& x : command_table[a].keys) {
            if (x.key == 0) continue;
            if (!is_control_key(x.key) && !is_key_code(x.key)) return false;
            // control_keys has one entry per control key and derive_control_keys ignores the
            // context, so a control key limited to plain or after ESC could not be honoured.
            if (is_control_key(x.key) &&
                (x.when != key_context::any || x.key == key_tab || x.key == key_enter))
                return false;
            // Comparing addresses keeps a binding from clashing with itself, yet still catches a
            // key listed twice in one row. Two bindings of a key clash when their contexts
            // overlap: key_up plain on '^' and after ESC on '{' pass, but an unrestricted key_up
            // in either row would fail.
            for (int b = 0; b < command_count; ++b)
                for (const key_binding& y : command_table[b].keys)
                    if (&x != &y && x.key == y.key &&
                        (x.when == key_context::any || y.when == key_context::any ||
                         x.when == y.when))
                        return false;
        }
    return true;
}
static_assert(keys_bound_once(), "a key reaches two commands, or is no key a command takes");

constexpr std::array<control_key_entry, control_key_rows> derive_control_keys() {
    std::array<control_key_entry, control_key_rows> keys{};
    // The unbound entries must come first, since the rows then overwrite the ones they bind. For
    // example ctrl('L') is 76 - 64 = 12, so keys[12] ends up with ','. Index 0 is no control key
    // and stays value-initialized.
    for (int k = 1; k < control_key_rows; ++k) keys[k] = unbound_control_key(k);
    for (const command_entry& e : command_table)
        for (const key_binding& b : e.keys)
            if (is_control_key(b.key)) keys[b.key] = {e.character, false, true};
    return keys;
}
constexpr auto control_keys = derive_control_keys();

// The first match is the only one, because keys_bound_once has ruled out a second in the same
// context. For key_left it gives ',' plain and '[' after ESC; 0 means that no row binds the key
// there.
constexpr char command_reached(int key, key_context context) {
    for (const command_entry& e : command_table)
        for (const key_binding& b : e.keys)
            if (b.key == key && reaches(b.when, context)) return e.character;
    return 0;
}
// Every key code that a row names has its entry at its code's place (a code
// past the last place does not compile).
constexpr std::array<key_code_entry, key_code_places> derive_key_codes() {
    // Places that no row names keep code 0, which key_codes_whole takes as empty.
    std::array<key_code_entry, key_code_places> codes{};
    for (const command_entry& e : command_table)
        for (const key_binding& b : e.keys) {
            if (!is_key_code(b.key)) continue;
            // Both contexts are looked up across the whole table, not just in this row. A key
            // split between two rows is therefore written twice with the same entry, and the order
            // of the rows does not matter. A code below key_code_first does not compile either, as
            // its index falls outside the array.
            codes[b.key - key_code_first] = {b.key, command_reached(b.key, key_context::plain),
                                             command_reached(b.key, key_context::after_escape)};
        }
    return codes;
}
constexpr auto key_codes = derive_key_codes();

// A key code reaches a command typed plain and after ESC alike.
constexpr bool key_codes_whole() {
    // A half-bound code fails here: 'D' takes key_delete plain, so removing
    // after_escape(key_delete) from 'W' would leave after_escape at 0 and stop the build.
    for (const key_code_entry& e : key_codes)
        if (e.code != 0 && (e.plain == 0 || e.after_escape == 0)) return false;
    return true;
}
static_assert(key_codes_whole(), "a key code reaches a command only plain or only after ESC");

}  // namespace

// init_globals stores the result in bound_keys at every reset; the tables themselves are
// constants, so each reset gives the same bindings.
key_tables command_key_tables() { return {control_keys, key_codes}; }
