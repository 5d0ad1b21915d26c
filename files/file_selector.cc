// The file selector panel: the page layout of its two uses, the selection
// loop, the file-name prompt with its walk through directories and the
// open-file selector.  Paths use '/' as the separator.
#include "files/file_selector.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/open_files.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "input/keymap.h"
#include "screen/line_input.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "storage/directory_list.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/memory.h"
#include "text/utf8_layout.h"

namespace {

// Shows a page of entries in a full-screen panel and turns keys into a chosen entry or a typed
// name. Both uses follow one path: start_panel sets the shared selector_layout, an array of
// entries is built, and select_entry runs the key loop on it. select_file_name repeats listing and
// selection for each directory entered, then words the answer relative to the directory it began
// in; select_open_file runs the loop once over the open files. The layout must be set before
// anything is drawn, since the drawing helpers read their rows and columns from it.
constexpr char help_line[] =
    "CurUp/CurDn/CurLeft/CurRight, PgUp/PgDn, ENTER (select entry), ESC-q (Quit)";
constexpr char directory_too_long[] = "Directory pathname too large to acquire";
constexpr char no_current_path[] = "Failed to get current pathname";
// Wide enough for any value field and any name shown in a cell.
constexpr int shown_size = file_name_size + 400;

const panel_layout& layout() { return selector_layout; }

// text shortened from the left to width (at most shown_size - 1) at a
// position; in a UTF-8 terminal width counts cells (term_print_text).
void print_shortened(int column, int row, const char* text, int width, bool highlight) {
    if (width > shown_size - 1) width = shown_size - 1;
    // A screen narrower than 16 columns gives a negative value_width, for example 10 - 16 = -6,
    // which becomes 0 here.
    if (width < 0) width = 0;
    term_print_text(column, row, shorten_left_to_cells(text, width).c_str(), width, highlight);
}

// A value field: blanked to the end of its row, then the text shortened.
void print_value(int column, int row, const char* text) {
    term_move(column, row);
    term_clrtoeol(row);
    print_shortened(column, row, text, layout().value_width, false);
}

int page_of(int position) { return position / layout().entries_per_page; }

// The left edge of position's cell, where its marker goes.
void cell_of(int position, int* column, int* row) {
    // With 2 cells of width 39 to a row and 28 entries to a page, position 31 has k = 3, which
    // gives row 5 + 1 = 6 and column 2 + 39 = 41.
    int k = position % layout().entries_per_page;
    *row = layout().first_row + k / layout().cells_per_row;
    *column = layout().left_edge + (k % layout().cells_per_row) * layout().cell_width;
}

void draw_marker(int position, char marker) {
    int column, row;
    cell_of(position, &column, &row);
    const char text[2] = {marker, '\0'};
    term_print(column, row, cursor_stays, text);
    // The cursor is left on the marker, so callers draw the marker after everything else.
    term_move(column, row);
}

void draw_current_file(const selector_entry& entry) {
    print_value(layout().file_value_column, layout().file_row, entry.name);
}

void draw_entry(const selector_entry& entry, int position) {
    int column, row;
    cell_of(position, &column, &row);
    // The cell gives up two columns: the first holds the marker, and the last keeps the name apart
    // from the next cell.
    print_shortened(column + 1, row, entry.name, layout().cell_width - 2, entry.is_directory != 0);
    // Without headings the three figure columns are all 0, so going on would print over the left
    // edge of the row.
    if (layout().headings == 0) return;
    char figure[24];
    std::snprintf(figure, sizeof figure, "%ld", static_cast<long>(entry.lines));
    term_print(layout().lines_column, row, cursor_stays, figure);
    std::snprintf(figure, sizeof figure, "%ld", static_cast<long>(entry.chars));
    term_print(layout().chars_column, row, cursor_stays, figure);
    term_print(layout().changed_column, row, cursor_stays, entry.changed ? "Yes" : "No");
}

// The page holding position, with the marker on it.
void draw_page(const selector_entry* entries, int count, int position) {
    const panel_layout& l = layout();
    int page = page_of(position);
    // Rounds up, so a partly filled page counts: 29 entries at 28 to a page give (29 + 27) / 28 =
    // 2.
    int pages = (count + l.entries_per_page - 1) / l.entries_per_page;
    term_clear_below(first_text_row);
    char indicator[40];
    std::snprintf(indicator, sizeof indicator, "Page %d/%d", page + 1, pages);
    term_move(l.page_column, 0);
    term_clrtoeol(0);
    term_print(l.page_column, 0, cursor_stays, indicator);
    if (l.headings) {
        term_print_highlight(l.left_edge, 3, cursor_stays, "Filename");
        term_print_highlight(l.lines_column, 3, cursor_stays, "Lines");
        term_print_highlight(l.chars_column, 3, cursor_stays, "Chars");
        term_print_highlight(l.changed_column, 3, cursor_stays, "Changed");
    }
    int first = page * l.entries_per_page;
    // Stops at count as well as at the page's end, which keeps the typed entry at entries[count]
    // off the page.
    for (int i = first; i < count && i < first + l.entries_per_page; ++i) draw_entry(entries[i], i);

    term_print(l.label_column, l.directory_row, cursor_stays, "Curr Dir:");
    char directory[path_area_size];
    // The directory is read back on each draw; when the call fails, as it does for a path that
    // does not fit the area, a message takes the value's place.
    const char* shown = directory_io.current(directory, sizeof directory) != nullptr
                            ? directory
                            : directory_too_long;
    print_value(l.directory_value_column, l.directory_row, shown);
    term_print(l.label_column, l.file_row, cursor_stays, "Curr File:");
    draw_current_file(entries[position]);
    draw_rule(screen_rows - 2);
    term_print(0, screen_rows - 1, cursor_stays, help_line);
    draw_marker(position, '>');
}

// A refusal written over the message area of the panel's title row; it is
// not kept as a pending message, so nothing shows it again later.
void draw_refusal(const char* text) {
    char shown[message_width + 1];
    // Padding to message_width wipes out a longer message that stood there before, and the buffer
    // size cuts off a text that is wider.
    std::snprintf(shown, sizeof shown, "%-*s", message_width, text);
    term_print(status_line.message_column, 0, cursor_stays, shown);
    ring_bell();
}

// The selection loop's state: the highlighted position, or count while a
// name is typed into the typed entry.
struct selection {
    // The array must have room for count + 1 entries, because choose_typed writes the typed name
    // into entries[count].
    selector_entry* entries;
    int count;
    int position;
    bool typing;
    int before_typing;  // the highlight to go back to when typing ends
    char typed[path_area_size];
    // The byte offset of the cursor in typed, and the screen cell that belongs to it; the
    // line-input routines update all three together through pointers.
    int typed_position, typed_column, typed_row;
};

// Moves the highlight by delta entries, wrapping at both ends; a move while
// typing drops the typed name and starts from the entry highlighted before.
void move_highlight(selection& s, int delta) {
    // While typing, position is count, which is no listed entry, so the earlier highlight must be
    // back before the target and its page are worked out.
    if (s.typing) {
        s.typing = false;
        s.position = s.before_typing;
    }
    int target = s.position + delta;
    // Passing an end lands on the entry at the other end, however large the step. With 30 entries,
    // a page of 28 up from 5 gives -23 and so 29, and a page down from 10 gives 38 and so 0.
    if (target < 0) target = s.count - 1;
    if (target > s.count - 1) target = 0;
    // Within a page two markers and the file row are enough; only a change of page redraws the
    // panel.
    if (page_of(target) != page_of(s.position)) {
        draw_page(s.entries, s.count, target);
    } else {
        draw_marker(s.position, ' ');
        draw_current_file(s.entries[target]);
        draw_marker(target, '>');
    }
    s.position = target;
}

// Must be called only when no name is being typed: a second call would store count in
// before_typing and lose the entry to go back to. The key that began the typing is not handled
// here; the caller passes it to the editing routine afterwards.
void start_typing(selection& s) {
    s.typing = true;
    s.before_typing = s.position;
    draw_marker(s.position, ' ');
    s.position = s.count;
    s.typed[0] = '\0';
    s.typed_position = 0;
    s.typed_column = layout().file_value_column;
    s.typed_row = layout().file_row;
    term_move(s.typed_column, s.typed_row);
    term_clrtoeol(s.typed_row);
    term_move(s.typed_column, s.typed_row);
}

void edit_typed(selection& s, int key) {
    edit_line_input(s.typed, static_cast<int>(sizeof s.typed), key, &s.typed_position,
                    &s.typed_column, &s.typed_row);
}

void edit_typed_character(selection& s, const typed_character& c) {
    edit_line_input_character(s.typed, static_cast<int>(sizeof s.typed), c, &s.typed_position,
                              &s.typed_column, &s.typed_row);
}

// Records the title and the layout routine in selector_shown as well as applying them, so that
// repaint_selection can run both again for a new screen size.
void start_panel(const char* title, void (*layout_routine)()) {
    selector_shown.title = title;
    selector_shown.layout = layout_routine;
    panel_title(title);
    layout_routine();
}

// After a resize: the title, the layout for the new size and the page of
// the highlighted entry, or the name being typed.
void repaint_selection(void* data) {
    auto& s = *static_cast<selection*>(data);
    panel_title_row(selector_shown.title);
    if (selector_shown.layout != nullptr) selector_shown.layout();
    // position is count during typing and must not reach draw_page, which reads entries[position].
    // The entry highlighted before decides the page, and its marker is taken off again below.
    draw_page(s.entries, s.count, s.typing ? s.before_typing : s.position);
    if (!s.typing) return;
    draw_marker(s.before_typing, ' ');
    s.typed_row = layout().file_row;
    // In UTF-8 the cursor column comes from character widths, not bytes: after a two-byte
    // character one cell wide and one ASCII letter, typed_position is 3 but the cursor is 2 cells
    // into the field. Otherwise each byte takes one column.
    if (line_input_takes_utf8()) {
        const int length = static_cast<int>(std::strlen(s.typed));
        s.typed_column =
            layout().file_value_column + utf8_range_width(s.typed, length, 0, s.typed_position);
        term_show_utf8(layout().file_value_column, s.typed_row, s.typed, length);
    } else {
        s.typed_column = layout().file_value_column + s.typed_position;
        print_value(layout().file_value_column, s.typed_row, s.typed);
    }
    term_move(s.typed_column, s.typed_row);
}

// A paste in the selector: its first line typed as a name.
void paste_into_selection(const std::string& pasted, void* data) {
    paste_first_line(
        pasted,
        [](int key, const typed_character* c, void* selected) {
            // The selection comes in through the data pointer, and typing starts with the first
            // character delivered, just as it does for a key from the keyboard.
            auto& s = *static_cast<selection*>(selected);
            if (!s.typing) start_typing(s);
            if (c != nullptr)
                edit_typed_character(s, *c);
            else
                edit_typed(s, key);
        },
        data);
}

// The answer for the typed entry holding text; the index of a typed name is 0.
int choose_typed(selection& s, const char* text, char* name, int* index) {
    // Passes the text through the spare entry into name, which must have room for file_name_size
    // bytes. Index 0 is shared with the first listed entry, so a caller that needs to tell them
    // apart has to go by the name.
    selector_entry& typed = s.entries[s.count];
    std::snprintf(typed.name, sizeof typed.name, "%s", text);
    std::snprintf(name, file_name_size, "%s", typed.name);
    *index = 0;
    // A relative name is looked up from the program's current directory, so that must be the
    // directory on show.
    return path_is_directory(name) ? select_directory : select_name;
}

// The selector's keys in command mode; a key of no row does nothing.  A row
// that ends the selection sets its answer.
struct selector_turn {
    // Made afresh for each command key. A handler that leaves chosen false lets the loop read on;
    // one that sets it must have set answer too, and name and index where the answer uses them.
    selection& s;
    char* name;
    int* index;
    bool chosen = false;
    int answer = select_quit;
};
selector_turn& state_of(keymap_turn& t) { return keymap_state<selector_turn>(t); }

// Scroll-Up: to the parent directory at once.
void choose_parent(keymap_turn& t) {
    selector_turn& st = state_of(t);
    st.chosen = true;
    // The parent goes through the typed entry like a name entered by hand; select_file_name then
    // gets a directory answer and resolves the \"..\" in browse_into.
    st.answer = choose_typed(st.s, "..", st.name, st.index);
}
void page_up(keymap_turn& t) { move_highlight(state_of(t).s, -layout().entries_per_page); }
void page_down(keymap_turn& t) { move_highlight(state_of(t).s, layout().entries_per_page); }
void row_up(keymap_turn& t) { move_highlight(state_of(t).s, -layout().cells_per_row); }
void row_down(keymap_turn& t) { move_highlight(state_of(t).s, layout().cells_per_row); }
// Left and right edit the typed name, or move the highlight.
void left_or_right(keymap_turn& t) {
    selection& s = state_of(t).s;
    if (s.typing)
        edit_typed(s, t.key);
    else
        move_highlight(s, t.key == ',' ? -1 : 1);
}
// The line-input keys edit a typed name.
void edit_typed_name(keymap_turn& t) {
    selection& s = state_of(t).s;
    if (s.typing) edit_typed(s, t.key);
}
void quit_selection(keymap_turn& t) {
    selector_turn& st = state_of(t);
    *st.index = -1;
    st.chosen = true;
    st.answer = select_quit;
}
constexpr keymap_row selector_keys[] = {
    {'-', choose_parent},   {'B', page_up},         {'F', page_down},       {'^', row_up},
    {'$', row_down},        {',', left_or_right},   {'.', left_or_right},   {'<', edit_typed_name},
    {'>', edit_typed_name}, {'D', edit_typed_name}, {'#', edit_typed_name}, {'k', edit_typed_name},
    {'d', edit_typed_name}, {'q', quit_selection},
};

}  // namespace

// Fits as many cells of at least 30 columns as the width allows and shares out what is left over.
// At 80 by 24 that is 78 / 30 = 2 cells of 30 + 18 / 2 = 39 columns and 14 rows, so 28 entries to
// a page. The entries fill rows 5 to 18, above the file row at 20, the rule at 22 and the help
// line at 23.
void layout_directory_browser() {
    panel_layout& l = selector_layout;
    l.cells_per_row = (screen_columns - 2) / 30;
    if (l.cells_per_row < 1) l.cells_per_row = 1;
    l.cell_width = 30 + ((screen_columns - 2) % 30) / l.cells_per_row;
    l.entry_rows = screen_rows - 10;
    l.entries_per_page = l.entry_rows * l.cells_per_row;
    l.first_row = 5;
    l.left_edge = 2;
    l.headings = 0;
    l.lines_column = l.chars_column = l.changed_column = 0;
    l.label_column = 2;
    l.directory_row = 3;
    l.directory_value_column = 12;
    l.file_row = screen_rows - 4;
    l.file_value_column = 14;
    l.value_width = screen_columns - 16;
    l.page_column = screen_columns - 14;
}

// Leaves 27 columns for the figures. At 80 by 24 the name cell is 53 wide and, starting at column
// 2, ends just before the Lines column at 55; the 12 entry rows run from 5 to 16, with the
// directory at 19 and the file at 20. The quotient 80 / 53 gives one file to a row, as any width
// above 54 does.
void layout_open_file_selector() {
    panel_layout& l = selector_layout;
    l.cells_per_row = screen_columns / (screen_columns - 27);
    l.cell_width = screen_columns - 27;
    l.entry_rows = screen_rows - 12;
    l.entries_per_page = l.entry_rows * l.cells_per_row;
    l.first_row = 5;
    l.left_edge = 2;
    l.headings = 1;
    l.lines_column = screen_columns - 25;
    l.chars_column = screen_columns - 17;
    l.changed_column = screen_columns - 8;
    l.label_column = 2;
    l.directory_row = screen_rows - 5;
    l.directory_value_column = 14;
    l.file_row = screen_rows - 4;
    l.file_value_column = 14;
    l.value_width = screen_columns - 16;
    l.page_column = screen_columns - 14;
}

// Runs the key loop until an entry or a name is chosen or the user quits. On entry *index is the
// entry to highlight, with 0 used for one out of range; on return it is the chosen entry. name
// needs file_name_size bytes and is empty after a quit. A null or empty list counts as a quit and
// leaves *index unchanged.
int select_entry(selector_entry* entries, int count, char* name, int* index) {
    name[0] = '\0';
    if (count <= 0 || entries == nullptr) return select_quit;
    selection s = {};
    s.entries = entries;
    s.count = count;
    s.position = *index >= 0 && *index < count ? *index : 0;
    // The layer keeps a pointer to s for repainting, so s is declared first and outlives it.
    screen_layer_scope layer(repaint_selection, &s);
    line_input_text_scope names(line_input_text::name);
    draw_page(entries, count, s.position);
    input_modes.input_mode = input_modes.text_entry_mode;
    for (;;) {
        int key = 0;
        typed_character character{};
        {
            // The inner block limits the paste receiver to the wait for a key; it is gone before
            // the key is acted on.
            paste_receiver_scope receiver(paste_into_selection, &s);
            key = read_typed_key(&character);
        }
        if (key == key_utf8_character) {
            if (!s.typing) start_typing(s);
            edit_typed_character(s, character);
            continue;
        }
        // Enter is let through in command mode too, so it selects in either mode.
        if (input_modes.input_mode == mode_command && key != key_enter) {
            selector_turn state{s, name, index};
            keymap_turn turn{key, &state, false};
            keymap_apply(selector_keys, turn);
            // Command mode lasts for one key: text entry comes back even when the key was bound to
            // nothing.
            input_modes.input_mode = input_modes.text_entry_mode;
            if (state.chosen) return state.answer;
            continue;
        }
        if (key == key_enter) {
            input_modes.input_mode = input_modes.text_entry_mode;
            if (!s.typing) {
                std::snprintf(name, file_name_size, "%s", entries[s.position].name);
                *index = s.position;
                return path_is_directory(name) ? select_directory : select_name;
            }
            size_t length = std::strlen(s.typed);
            // An empty name is refused with a bell and typing goes on; the highlighted entry is
            // not taken in its place.
            if (length == 0) {
                ring_bell();
                continue;
            }
            // A file name holds at most file_name_size - 1 characters.
            if (length >= static_cast<size_t>(file_name_size)) {
                // An overlong name is refused, not cut, since a cut name could be that of another
                // file. The text stays for editing, and the cursor goes back to it because the
                // refusal was drawn on the title row.
                draw_refusal(error_texts[file_name_too_large]);
                term_move(s.typed_column, s.typed_row);
                continue;
            }
            return choose_typed(s, s.typed, name, index);
        }
        // Only printable ASCII is typed here. The keys that edit a typed name arrive in command
        // mode, through selector_keys.
        if (key >= 0x20 && key <= 0x7E) {
            if (!s.typing) start_typing(s);
            edit_typed(s, key);
        } else {
            ring_bell();
        }
    }
}

namespace {

// Joins name to the browsing directory (or takes it, when it begins with
// '/') and resolves "." and ".." components in the text.  Returns false
// when the result does not fit a path area.
bool browse_into(char* browsing, const char* name) {
    // Holds the longest directory, a slash, the longest name and the end byte, so the join is not
    // cut. Resolving does not lengthen an absolute path, so the same size serves for resolved.
    char joined[path_area_size + file_name_size + 2];
    if (name[0] == '/')
        std::snprintf(joined, sizeof joined, "%s", name);
    else
        std::snprintf(joined, sizeof joined, "%s/%s", browsing, name);
    char resolved[sizeof joined];
    size_t length = 0;
    for (const char* p = joined; *p != '\0';) {
        while (*p == '/') ++p;
        const char* component = p;
        while (*p != '\0' && *p != '/') ++p;
        size_t n = static_cast<size_t>(p - component);
        // An empty component comes from a trailing slash; like \".\" it adds nothing.
        if (n == 0 || (n == 1 && component[0] == '.')) continue;
        if (n == 2 && component[0] == '.' && component[1] == '.') {
            // The root's parent is the root.
            while (length > 0 && resolved[length - 1] != '/') --length;
            // The loop above removed the last component and this removes its slash: \"/home/a\"
            // goes from length 7 to 6, then to 5, leaving \"/home\". Because this works on the
            // text, \"..\" after entering a symbolic link leads back to the directory that holds
            // the link.
            if (length > 0) --length;
            continue;
        }
        resolved[length++] = '/';
        std::memcpy(resolved + length, component, n);
        length += n;
    }
    // Nothing left means the root, which is the one result that ends in a slash.
    if (length == 0) resolved[length++] = '/';
    // Tested before browsing is written, so a refused name leaves the directory as it was.
    if (length >= static_cast<size_t>(path_area_size)) return false;
    std::memcpy(browsing, resolved, length);
    browsing[length] = '\0';
    return true;
}

// Length of path's parent directory ("/" for a name at the root), or -1
// for the root itself.
int parent_length(const char* path) {
    const char* last = std::strrchr(path, '/');
    if (last == nullptr || path[1] == '\0') return -1;
    // \"/home/a\" has its last slash at 5, and its first 5 bytes are the parent \"/home\". For
    // \"/home\" the slash is at 0, and 1 is returned so that the parent is \"/\" and not an empty
    // text.
    int n = static_cast<int>(last - path);
    return n == 0 ? 1 : n;
}

// The chosen name in directory path, said relative to start where it can be.
// Returns false when it does not fit in max_length bytes.
bool relative_answer(const char* start, const char* path, const char* chosen, char* name,
                     int max_length) {
    int written;
    size_t start_length = std::strlen(start);
    int path_parent = parent_length(path);
    // An absolute name stands by itself, and a name in the starting directory needs no path before
    // it.
    if (chosen[0] == '/' || std::strcmp(path, start) == 0) {
        written = std::snprintf(name, max_length, "%s", chosen);
    } else if (path_parent >= 0 && path_parent == parent_length(start) &&
               std::strncmp(path, start, path_parent) == 0) {
        // A sibling of the starting directory: from \"/w/src\", the name x in \"/w/doc\" becomes
        // \"../doc/x\". Equal parent lengths and equal leading bytes together show that the parent
        // is the same.
        written = std::snprintf(name, max_length, "../%s/%s", std::strrchr(path, '/') + 1, chosen);
    } else if (std::strcmp(start, "/") == 0) {
        // The root ends in its own slash, so the test for a slash after the prefix would fail:
        // from \"/\", hosts in \"/etc\" becomes \"etc/hosts\".
        written = std::snprintf(name, max_length, "%s/%s", path + 1, chosen);
    } else if (std::strncmp(path, start, start_length) == 0 && path[start_length] == '/') {
        // Below the starting directory: from \"/w\", x in \"/w/src/a\" becomes \"src/a/x\". The
        // slash required after the prefix keeps \"/wx/src\" from passing as a directory under
        // \"/w\".
        written = std::snprintf(name, max_length, "%s/%s", path + start_length + 1, chosen);
    } else {
        // Elsewhere the whole path is used, with the root written as an empty text to give \"/x\"
        // and not \"//x\".
        written = std::snprintf(name, max_length, "%s/%s", std::strcmp(path, "/") == 0 ? "" : path,
                                chosen);
    }
    // snprintf returns the length it needed, so a value of max_length or more means the name was
    // cut; it is emptied so that nobody opens the wrong file.
    if (written < 0 || written >= max_length) {
        name[0] = '\0';
        return false;
    }
    return true;
}

// The answer for a file or new name chosen in the browsing directory.
void answer_name(const char* start, const char* browsing, const char* chosen, char* name,
                 int max_length) {
    // The test is on the full form, directory, slash and name, even where the relative answer
    // would be shorter. Returning here leaves name empty, which the caller reads as nothing
    // chosen.
    if (std::strlen(browsing) + std::strlen(chosen) + 1 >= static_cast<size_t>(max_length)) return;
    if (directory_io.change(browsing) != 0) {
        show_message(cannot_enter_directory);
        return;
    }
    // A directory whose own path is too long to read back is named by the
    // path it was reached through.
    char path[path_area_size];
    // start was read back by the same call, so the two paths are compared in the same form even
    // when browsing went through a symbolic link.
    const char* directory = directory_io.current(path, sizeof path) != nullptr ? path : browsing;
    relative_answer(start, directory, chosen, name, max_length);
}

}  // namespace

// Turns the storage layer's listing into selector entries. The temporary names are freed here,
// while the array goes to the caller, who frees it with selector_entries_free. Null means that a
// message has already been shown and *count is 0.
selector_entry* list_directory_entries(const char* path, int* count) {
    *count = 0;
    listed_name* names = nullptr;
    int n = 0;
    listing_result result = list_directory(path, &names, &n);
    if (result != listing_result::listed) {
        show_message(result == listing_result::cannot_enter ? cannot_enter_directory
                                                            : "scandir Failure");
        return nullptr;
    }
    selector_entry* entries = selector_entries_new(n);
    for (int i = 0; i < n; ++i) {
        std::memcpy(entries[i].name, names[i].name, file_name_size);
        entries[i].is_directory = names[i].is_directory ? 1 : 0;
    }
    memory_free(names);
    *count = n;
    return entries;
}

// Browses from directory to directory until a name is chosen, the user quits or a step fails. name
// stays empty in all cases but the first, so callers test it rather than a result. Listing and
// answering may change the program's current directory, so start is saved first and entered again
// after the loop, whichever way it ended.
void select_file_name(const char* title, char* name, int max_length, selector_redraw redraw) {
    if (max_length < 1) return;
    name[0] = '\0';
    char start[path_area_size];
    if (directory_io.current(start, sizeof start) == nullptr) {
        show_message(no_current_path);
        return;
    }
    char browsing[path_area_size];
    std::memcpy(browsing, start, sizeof browsing);
    if (selector_start_directory[0] != '\0') {
        if (!browse_into(browsing, selector_start_directory))
            std::memcpy(browsing, start, sizeof browsing);
        // The preset directory serves one call only; it is cleared even when it did not fit.
        selector_start_directory[0] = '\0';
    }
    start_panel(title, layout_directory_browser);
    // Carries the highlight into the next listing: entering the directory at index 5 starts the
    // new page at index 5, or at 0 when there are fewer entries. A typed directory sets it to 0.
    int remembered = 0;
    for (;;) {
        int count = 0;
        selector_entry* entries = list_directory_entries(browsing, &count);
        if (entries == nullptr) break;
        char chosen[file_name_size];
        int result = select_entry(entries, count, chosen, &remembered);
        selector_entries_free(entries);
        if (result == select_directory) {
            if (browse_into(browsing, chosen)) continue;
            show_message(cannot_enter_directory);
            break;
        }
        if (result == select_name) answer_name(start, browsing, chosen, name, max_length);
        break;
    }
    (void)directory_io.change(start);
    view_restore();
    // When a chosen name is returned without redraw_after_choice, the panel is still on the screen
    // and the caller has to draw over it.
    if ((redraw == redraw_after_choice || name[0] == '\0') && open_file_count > 0)
        redraw_editing_screen_again();
}

// Tells in advance whether select_file_name could read its starting directory: 0 when it can, else
// the error number. errno is cleared first so that an older value is not reported, and ERANGE
// stands in when the call fails without setting one.
int selector_start_error() {
    char start[path_area_size];
    errno = 0;
    if (directory_io.current(start, sizeof start) != nullptr) return 0;
    return errno != 0 ? errno : ERANGE;
}

void describe_selector_start_error(int error, char* out, int size) {
    // ERANGE gets its own wording because the cause is the size of the path area: 1024 bytes, of
    // which 1023 can hold the path.
    if (error == ERANGE)
        std::snprintf(out, static_cast<size_t>(size), "%s: the path is longer than %d bytes",
                      no_current_path, path_area_size - 1);
    else
        std::snprintf(out, static_cast<size_t>(size), "%s: %s", no_current_path,
                      std::strerror(error));
}

// Both message arguments are indexes into message_texts. False covers a failure as well as a quit,
// since either leaves name empty.
bool choose_file_name(int title_message, int none_message, char* name, int max_length,
                      selector_redraw redraw) {
    select_file_name(message_texts[title_message], name, max_length, redraw);
    if (name[0] != '\0') return true;
    show_message(message_texts[none_message]);
    return false;
}

// Returns the index of the file to switch to, or -1 when no file is open. A quit or an unknown
// name gives back the starting index, so the caller may switch to the result without asking how it
// came about.
int select_open_file(const char* title, char* name, selector_redraw redraw) {
    name[0] = '\0';
    if (open_file_count <= 0) return -1;
    int start = current_file_index >= 0 ? current_file_index : 0;
    const file_record* first = file_record_at(0);
    std::snprintf(name, file_name_size, "%s",
                  current_file_index >= 0 ? status_line.current_file_name
                  : first != nullptr      ? first->name
                                          : "");
    start_panel(title, layout_open_file_selector);
    // The current file's text is kept in globals while it is edited; it must be saved to its
    // record before the loop below measures the records.
    file_save_state(current_file_index);

    int count = open_file_count;
    selector_entry* entries = selector_entries_new(count);
    int i = 0;
    for (const list_node* n = file_list.first; n != nullptr && i < count; n = n->next, ++i) {
        const auto* record = static_cast<const file_record*>(n);
        selector_entry& e = entries[i];
        std::memcpy(e.name, record->name, file_name_size);
        int32_t checksum = 0;
        // The text is measured afresh and compared with the figures kept in the record. The
        // checksum catches edits that keep the size, such as one letter replaced by another, and a
        // change that was taken back shows as \"No\".
        measure_text(&record->text, 0, &e.chars, &e.lines, &checksum);
        e.changed = e.chars != record->text.character_count || e.lines != record->text.line_count ||
                    checksum != record->text.checksum;
    }
    int chosen = start;
    // Passes i, the number of entries really filled, and not the count the array was made for.
    int result = select_entry(entries, i, name, &chosen);
    selector_entries_free(entries);
    if (result == select_quit) {
        chosen = start;
    } else if (chosen == 0) {
        // The first file or a typed name: whichever open file has that name.
        chosen = file_find(name);
        // The typed name belongs to no open file: it is refused and the starting file stays
        // chosen.
        if (chosen < 0) {
            show_message(error_texts[file_cannot_open]);
            ring_bell();
            chosen = start;
        }
    }
    view_restore();
    if ((redraw == redraw_after_choice || result == select_quit) && current_file_index >= 0)
        redraw_editing_screen_again();
    return chosen;
}
