// The help panel's layout and its rendering from the command table.
#include "app/help_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "app/command_table.h"
#include "input/key_tables.h"
#include "input/keys.h"

namespace {

enum class help_cell_kind : uint8_t {
    // Must stay the default kind of a cell: the places a layout row leaves out become none, and
    // render_line ends the line at the first of them.
    none,
    key,           // the key the row shows, "=", the label
    escape,        // "ESC-", the command character, "=", the label
    escape_alone,  // "ESC-" and the command character: another key of a cell before
    escape_key,    // "ESC-", a key's name, "=", the label: a key after ESC that does nothing more
    text,          // the label as it is
};

// One piece of a help line. A cell names a command rather than a key, so the panel follows the
// command table when a key is rebound or a command renamed, except where a label replaces the
// name.
struct help_cell {
    help_cell_kind kind = help_cell_kind::none;
    char command = 0;
    int16_t key = 0;              // of escape_key
    const char* label = nullptr;  // null: the command's name
    // A minimum and not a limit: a longer text is kept whole and pushes the cells after it to the
    // right.
    int width = 0;                // blanks fill the cell to it
};

// The command must have a row in the table, since cell_text uses its number as an index for this
// kind. A label shortens a long name: 'k' is "DelRight (DeleteEol)" in the table and "DeleteEol"
// here.
constexpr help_cell key_cell(char command, int width, const char* label = nullptr) {
    return {help_cell_kind::key, command, 0, label, width};
}
// Unlike a key cell, this one may name a character without a row, provided it has a label: 'y' has
// none in the table and shows "ESC-y=unused".
constexpr help_cell escape_cell(char command, int width, const char* label = nullptr) {
    return {help_cell_kind::escape, command, 0, label, width};
}
constexpr help_cell escape_alone_cell(char command, int width) {
    return {help_cell_kind::escape_alone, command, 0, nullptr, width};
}
// Used for Insert, Home and End, whose bindings hold in either context, so ESC before them reaches
// the same command as the key typed plain.
constexpr help_cell unused_after_escape(int key, int width) {
    return {help_cell_kind::escape_key, 0, static_cast<int16_t>(key), "unused", width};
}
constexpr help_cell text_cell(const char* text, int width) {
    return {help_cell_kind::text, 0, 0, text, width};
}

// The widest rows, the first two with F1 to F12, fill all six places. A longer row needs this
// raised, or the layout does not compile.
constexpr int help_cells_per_line = 6;

// clang-format off
constexpr help_cell help_layout[help_line_count][help_cells_per_line] = {
    {key_cell('a', 19), key_cell('b', 10), key_cell('c', 12), key_cell('j', 16), key_cell('f', 12), key_cell('r', 10)},
    {key_cell('p', 19), key_cell('e', 10), key_cell('l', 12), key_cell('k', 16, "DeleteEol"), key_cell('U', 12), key_cell('q', 10)},
    {text_cell(" ", 1)},
    {key_cell('-', 24), text_cell(":   also ", 9), escape_alone_cell('-', 8), key_cell('+', 25), text_cell(": also ", 7), escape_alone_cell('+', 5)},
    {key_cell('(', 24), text_cell(":   also ", 9), escape_alone_cell('(', 8), key_cell(')', 25), text_cell(": also ", 7), escape_alone_cell(')', 5)},
    {text_cell(" ", 1)},
    {key_cell('z', 19, "PickLine"), key_cell('n', 22), key_cell('i', 16), key_cell('g', 18, "SelectFile")},
    {key_cell(':', 19, "ExtMotion"), key_cell('#', 22), escape_cell('#', 12)},
    {key_cell('C', 19), key_cell('X', 22), key_cell('V', 16), key_cell('u', 10)},
    {text_cell(" ", 1)},
    {key_cell('I', 19, "Ins/Ovr"), unused_after_escape(key_insert, 22), key_cell('D', 16), key_cell('W', 21)},
    {key_cell('<', 19), unused_after_escape(key_home, 22), key_cell('>', 16, "EndOfLine"), unused_after_escape(key_end, 14)},
    {key_cell('B', 19), key_cell('\\', 22), key_cell('F', 16, "PageDn"), key_cell('~', 20)},
    {key_cell(',', 19), key_cell('[', 22), key_cell('.', 16), key_cell(']', 22)},
    {key_cell('^', 19), key_cell('{', 22), key_cell('$', 16), key_cell('}', 20)},
    {text_cell(" ", 1)},
    {escape_cell('a', 19), escape_cell('b', 22), escape_cell('c', 16), escape_cell('d', 13)},
    {escape_cell('e', 19), escape_cell('f', 22), escape_cell('g', 16, "GoToFile"), escape_cell('h', 10)},
    {escape_cell('i', 19), escape_cell('j', 22), escape_cell('k', 16, "DelRight"), escape_cell('l', 13)},
    {escape_cell('m', 19), escape_cell('n', 22), escape_cell('o', 16), escape_cell('p', 11)},
    {escape_cell('q', 19), escape_cell('r', 22), escape_cell('s', 16), escape_cell('t', 10)},
    {escape_cell('u', 19), escape_cell('v', 22), escape_cell('w', 16), escape_cell('x', 18)},
    {escape_cell('y', 19, "unused"), escape_cell('z', 22, "SelectLine"), text_cell("ESC-o V=View the file as UTF-8 or 437", 37)},
    {text_cell(" ", 1)},
    {escape_cell(']', 19), escape_cell('[', 22), escape_cell('{', 16), escape_cell('}', 14)},
    {escape_cell('\\', 19), escape_cell('~', 22), escape_cell('>', 16), escape_cell('<', 17)},
    {text_cell(" ", 1)},
    {escape_cell('I', 19, "Insert"), escape_cell('O', 22), escape_cell('D', 16), escape_cell('W', 16)},
    {escape_cell('B', 19), escape_cell('F', 22), escape_cell('A', 18), escape_cell(';', 15)},
    {escape_cell('H', 19), escape_cell('M', 22), escape_cell('L', 16), escape_cell('U', 12)},
    {text_cell(" ", 1)},
    {text_cell("Manual: README.md in the Trel sources", 44), text_cell("Latest release: the Trel repository", 35)},
};
// clang-format on

// The names of the key codes as the panel shows them.
struct key_name {
    int key;
    const char* name;
};
// Each key code that a key or escape_key cell shows needs an entry here, or the panel prints "?"
// for it. Control keys need none, because name_of_key builds their names.
constexpr key_name key_names[] = {
    {key_f1, "F1"},
    {key_f2, "F2"},
    {key_f3, "F3"},
    {key_f4, "F4"},
    {key_f5, "F5"},
    {key_f6, "F6"},
    {key_f7, "F7"},
    {key_f8, "F8"},
    {key_f9, "F9"},
    {key_f10, "F10"},
    {key_f11, "F11"},
    {key_f12, "F12"},
    {key_alt_up, "ALT-CurUp"},
    {key_alt_down, "ALT-CurDn"},
    {key_alt_left, "ALT-CurLeft"},
    {key_alt_right, "ALT-CurRight"},
    {key_alt_keypad_slash, "ALT-KP/"},
    {key_alt_keypad_plus, "ALT-KP+"},
    {key_alt_keypad_star, "ALT-KP*"},
    {key_alt_keypad_minus, "ALT-KP-"},
    {key_keypad5, "Keypad5"},
    {key_rubout, "Backspace"},
    {key_insert, "Insert"},
    {key_delete, "Delete"},
    {key_home, "Home"},
    {key_end, "End"},
    {key_page_up, "PageUp"},
    {key_page_down, "PageDn"},
    {key_left, "CurLeft"},
    {key_right, "CurRight"},
    {key_up, "CurUp"},
    {key_down, "CurDown"},
};

std::string name_of_key(int key) {
    // Control key 1 becomes "CTL-a" and 3 becomes "CTL-c", so the row 'C' shows as
    // "CTL-c=CopyLine".
    if (key >= 1 && key < control_key_rows)
        return std::string("CTL-") + static_cast<char>('a' + key - 1);
    for (const key_name& k : key_names)
        if (k.key == key) return k.name;
    return "?";
}

// The binding a row shows: its first key code, else its first control key.
key_binding shown_binding(const command_entry& row) {
    // Every key code lies above the control keys, so this test skips both control keys and empty
    // slots. The row '.' binds ctrl('R') and then key_right, and shows "CurRight".
    for (const key_binding& b : row.keys)
        if (b.key >= control_key_rows) return b;
    // With control keys only, the first slot is shown. A row without keys gives key 0, which
    // name_of_key turns into "?".
    return row.keys[0];
}

std::string cell_text(const help_cell& cell) {
    // This is -1 for text and escape_key cells, whose command is 0, and for 'y'; the label below
    // is chosen so that -1 never indexes the table.
    const int number = command_number(cell.command);
    const std::string label = cell.label != nullptr ? cell.label
                              : number >= 0         ? command_table[number].name
                                                    : "";
    switch (cell.kind) {
    case help_cell_kind::key: {
        const key_binding b = shown_binding(command_table[number]);
        // The prefix comes from the binding, not from the layout: 'W' is bound after ESC and gives
        // "ESC-Delete=DeleteWord", 21 characters, exactly the width of its cell.
        return (b.when == key_context::after_escape ? "ESC-" : "") + name_of_key(b.key) + "=" +
               label;
    }
    // The std::string is needed: a literal plus a char would move the pointer instead of appending
    // the character.
    case help_cell_kind::escape: return std::string("ESC-") + cell.command + "=" + label;
    case help_cell_kind::escape_alone: return std::string("ESC-") + cell.command;
    case help_cell_kind::escape_key: return "ESC-" + name_of_key(cell.key) + "=" + label;
    case help_cell_kind::text: return label;
    case help_cell_kind::none: break;
    }
    return "";
}

// Taking the row by reference to an array of fixed size lets the loop run over its cells without a
// separate count.
std::string render_line(const help_cell (&cells)[help_cells_per_line]) {
    std::string line;
    for (const help_cell& cell : cells) {
        if (cell.kind == help_cell_kind::none) break;
        std::string text = cell_text(cell);
        // The maximum keeps resize from cutting a text longer than its cell. "F1=Again" has 8
        // characters in a cell of 19, so it gets 11 blanks and the next cell starts at column 19.
        text.resize(std::max<size_t>(text.size(), static_cast<size_t>(cell.width)), ' ');
        line += text;
    }
    return line;
}

}  // namespace

// Returns help_line_count pointers with no null at the end, so a caller must count the lines. They
// stay valid until the program exits, and later calls return the same array, which suits
// init_globals calling this at every reset.
const char* const* help_text_lines() {
    // Rendered once: the rows and the layout are constant.
    static const auto lines = [] {
        std::array<std::string, help_line_count> text;
        for (int i = 0; i < help_line_count; ++i) text[i] = render_line(help_layout[i]);
        return text;
    }();
    // The pointers are taken only after the strings have reached their final place. A short
    // std::string may keep its characters inside the object, so a pointer taken before a move
    // could be left dangling. For the same reason the strings must stay const.
    static const auto pointers = [] {
        std::array<const char*, help_line_count> p{};
        for (int i = 0; i < help_line_count; ++i) p[i] = lines[i].c_str();
        return p;
    }();
    return pointers.data();
}
