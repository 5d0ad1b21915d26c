/*
 * Compares the editor's globals with one another and with the cell grid, and reports the first
 * disagreement as a message, with an empty string when everything agrees. The line list is checked
 * first, because places() walks it once and the later checks take their line positions from that
 * walk. Checks that use positions come in two forms, one given the result of the walk and one that
 * makes the walk itself. first_fault chains the first form for check_state and check_run_state and
 * ends with the undo queue. Reading screen rows paints damaged ones, so the check for leftover
 * damage has to come before any that reads the grid.
 */
#include "support/state_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <sstream>

#include "screen/damage.h"
#include "screen/line_columns.h"
#include "screen/line_layout.h"
#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/resize.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "screen/window.h"
#include "support/screen_text.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

// Where the view's lines stand in the current list (0-based; -1: absent).
struct list_places {
    int32_t count = 0, current = -1, top = -1, bottom = -1;
    std::vector<const line_record*> lines;
};

// One walk finds all three lines by comparing addresses, so a pointer to a record that is no
// longer linked leaves its place at -1.
list_places places() {
    list_places p;
    const line_list& h = current_text_state.lines;
    for (const line_record* n = h.count > 0 ? h.first : nullptr; n != nullptr; n = next_line(n)) {
        if (n == current_line) p.current = p.count;
        if (n == view.top_line) p.top = p.count;
        if (n == view.bottom_line) p.bottom = p.count;
        p.lines.push_back(n);
        // Stops one line past the recorded count, so a list whose links form a loop still ends:
        // with a count of 3 the walk gives up after the fourth line.
        if (++p.count > h.count) break;
    }
    return p;
}

// The visible part of a line as its text row must show it: its text, then
// the continuation mark when it goes on in the next record.
std::string expected_row(const char* text, int32_t length, bool continues = false) {
    // Columns are byte offsets into text here. With a length of 3 and continues set, offsets 0 to
    // 2 give the text, 3 the mark, and the rest blanks; a view that starts beyond 3 shows no mark.
    std::string row;
    for (int c = terminal.view_left; c <= terminal.view_right; ++c) {
        char ch = c < length ? text[c] : c == length && continues ? continuation_mark : ' ';
        if (ch == '\t') ch = tab_display_character;
        if (ch == 0 || ch == 1) ch = ' ';
        row += ch;
    }
    return row;
}

// The text cursor's column on the screen.
int shown_column() { return cursor_display_column() - terminal.view_left; }

}  // namespace

// Follows the forward links and holds each back link against the line just visited, so both
// directions are proved by one walk.
std::string check_list() {
    const line_list& h = current_text_state.lines;
    // A list without lines is itself a fault: even an empty text must have one line.
    if (h.count <= 0) return "list: empty line list";
    if (h.first == nullptr || prev_line(h.first) != nullptr)
        return "list: a line before the first line";
    int32_t count = 0;
    const line_record* prev = nullptr;
    for (const line_record* n = h.first; n != nullptr; n = next_line(n)) {
        if (prev_line(n) != prev)
            return "list: broken prev link at line " + std::to_string(count + 1);
        prev = n;
        // Ends the walk on a loop as well as on surplus lines.
        if (++count > h.count) return "list: more lines than the count says";
    }
    if (count != h.count)
        return "list: count " + std::to_string(h.count) + ", lines " + std::to_string(count);
    // After the loop prev is the last line reached, which the list's own last pointer must match.
    if (h.last != prev) return "list: last is not the last line";
    return "";
}

std::string check_line_lengths(const list_places& p) {
    std::ostringstream fault;
    for (int32_t i = 0; i < p.count; ++i) {
        const line_record* line = p.lines[static_cast<size_t>(i)];
        // The limit for lines in general and the room in this particular record are separate
        // bounds, and a length must respect both.
        if (line->length < 0 || line->length > max_line_length ||
            line->length > line_capacity(line)) {
            fault << "line: line " << i + 1 << " holds " << line->length << " characters (capacity "
                  << line_capacity(line) << ")";
            return fault.str();
        }
    }
    if (line_buffer.length < 0 || line_buffer.length > max_line_length)
        return "line: the line buffer holds " + std::to_string(line_buffer.length) + " characters";
    // Everything past the text up to the buffer's full size must be blank. A buffer of length 0 is
    // exempt, so its contents are not looked at.
    for (int32_t i = line_buffer.length; line_buffer.length > 0 && i < line_buffer_size; ++i)
        if (line_buffer.text[i] != ' ')
            return "line: the line buffer holds a non-blank at " + std::to_string(i) +
                   " past its end";
    return "";
}
std::string check_line_lengths() { return check_line_lengths(places()); }

// Presence is settled first, since the later comparisons do arithmetic on the places and a -1
// would give misleading messages. check_screen indexes the lines from the top place, so this check
// has to pass before it runs.
std::string check_view(const list_places& p) {
    std::ostringstream fault;
    if (p.current < 0) return "view: the current line is not in the list";
    if (p.top < 0) return "view: the top line is not in the list";
    if (p.bottom < 0) return "view: the bottom line is not in the list";
    const int first_row = first_text_row, last_row = screen_rows - 1;
    if (view.cursor_row < first_row || view.cursor_row > last_row)
        return "view: cursor row " + std::to_string(view.cursor_row);
    if (p.top > p.current || p.current > p.bottom) {
        fault << "view: top " << p.top + 1 << ", current " << p.current + 1 << ", bottom "
              << p.bottom + 1;
        return fault.str();
    }
    int text_rows = last_row - first_row + 1;
    // The view must fill its rows unless the list runs out. With 24 text rows, 100 lines and the
    // top at index 90, min(24, 10) = 10 lines are shown, so the bottom must be at index 99.
    if (p.bottom - p.top + 1 != std::min(text_rows, p.count - p.top)) {
        fault << "view: top line " << p.top + 1 << " and bottom line " << p.bottom + 1 << " of "
              << p.count;
        return fault.str();
    }
    // Each line takes exactly one row: with the top at index 10 and the current line at 13, the
    // cursor belongs three rows below the first text row.
    if (view.cursor_row != first_row + p.current - p.top) {
        fault << "view: cursor row " << view.cursor_row << " for line " << p.current + 1
              << " below top line " << p.top + 1;
        return fault.str();
    }
    if (view.cursor_column < 0 || view.cursor_column > terminal.pad_width - 1)
        return "view: cursor column " + std::to_string(view.cursor_column);
    // Both edges are inclusive, so on 80 columns a left edge of 0 needs a right edge of 79.
    if (terminal.view_left < 0 || terminal.view_right != terminal.view_left + screen_columns - 1 ||
        terminal.view_right > terminal.pad_width - 1) {
        fault << "view: columns " << terminal.view_left << " to " << terminal.view_right;
        return fault.str();
    }
    // The cursor column is an offset in the text and can differ from the column it is displayed
    // at; the view's edges are compared with the displayed one.
    const int32_t shown_column = cursor_display_column();
    if (shown_column < terminal.view_left || shown_column > terminal.view_right) {
        fault << "view: cursor column " << view.cursor_column << " (display column " << shown_column
              << ") outside " << terminal.view_left << " to " << terminal.view_right;
        return fault.str();
    }
    // The cursor must stand on a character's first byte. For a character held in bytes 2 and 3,
    // column 2 is right and column 3 is a fault.
    if (utf8_view_shown() && current_line != nullptr) {
        int32_t length = 0;
        const char* text = shown_line_text(current_line, &length);
        if (character_start(text, length, view.cursor_column) != view.cursor_column)
            return "view: cursor at byte " + std::to_string(view.cursor_column) +
                   ", inside a character";
    }
    // A number of 0 or less is passed over. The cached number counts from 1 and the place from 0,
    // hence the + 1.
    int32_t known = current_line_number_keyed();
    if (known > 0 && known != p.current + 1)
        return "line number: cached " + std::to_string(known) + ", true " +
               std::to_string(p.current + 1);
    return "";
}
std::string check_view() { return check_view(places()); }

std::string check_shown_position(const list_places& p) {
    std::ostringstream fault;
    int shown_line = 0, shown_column = 0, shown_count = 0;
    // Any message that does not parse as a position passes. The percentage is read but not stored,
    // so it is not compared.
    if (std::sscanf(status_line.message_text, "ln:%d col:%d %*d%% (%d lines)", &shown_line,
                    &shown_column, &shown_count) == 3 &&
        (shown_line != p.current + 1 || shown_column != cursor_display_column() + 1 ||
         shown_count != p.count)) {
        fault << "position: shows \"" << status_line.message_text << "\" on line " << p.current + 1
              << ", column " << cursor_display_column() + 1 << " of " << p.count << " lines";
        return fault.str();
    }
    return "";
}
std::string check_shown_position() { return check_shown_position(places()); }

std::string check_screen(const list_places& p) {
    std::ostringstream fault;
    const uint8_t attribute = win_attribute(options.foreground, options.background);
    std::vector<video_cell> want(static_cast<size_t>(screen_columns));
    for (int r = first_text_row; r <= screen_rows - 1; ++r) {
        // Rows below the bottom line get a null line. With the top at 0 and the bottom at 2, that
        // starts at the fourth text row.
        int i = p.top + r - first_text_row;
        const line_record* line = i <= p.bottom ? p.lines[static_cast<size_t>(i)] : nullptr;
        lay_out_line(line, terminal.view_left, want.data(), screen_columns, attribute);
        // Whole rows are compared as text first, which gives a readable message. The cell loop
        // then finds what text can't show: a wrong attribute, or different cells that read alike,
        // such as the right half of a wide character, which reads as nothing.
        std::string wanted;
        for (const video_cell& cell : want) wanted += cell_text(cell);
        std::string shown = screen_row(r);
        if (shown != wanted) {
            fault << "screen: row " << r << " (line " << i + 1 << ", view from "
                  << terminal.view_left << ")\n  shows " << quoted(shown) << "\n  wants "
                  << quoted(wanted);
            return fault.str();
        }
        for (int c = 0; c < screen_columns; ++c) {
            const video_cell& cell = video_at(c, r);
            const video_cell& wanted_cell = want[static_cast<size_t>(c)];
            if (cell.character != wanted_cell.character) {
                fault << "screen: row " << r << " column " << c << " holds character "
                      << cell.character << ", the text's is " << wanted_cell.character;
                return fault.str();
            }
            if (cell.attribute != wanted_cell.attribute) {
                fault << "screen: row " << r << " column " << c << " has attribute "
                      << int(cell.attribute) << ", the text's is " << int(wanted_cell.attribute);
                return fault.str();
            }
        }
    }
    // The cursor's column is relative to the view: display column 95 with the view's left edge at
    // 80 is screen column 15.
    screen_position want_cursor{shown_column(), view.cursor_row};
    if (screen_cursor() != want_cursor) {
        fault << "cursor: at (" << screen_cursor().column << ", " << screen_cursor().row
              << "), the text cursor is (" << want_cursor.column << ", " << want_cursor.row << ")";
        return fault.str();
    }
    return "";
}
std::string check_screen() { return check_screen(places()); }

// While a box is on show, damaged rows are accepted. The unused parameter gives the function the
// type first_fault takes.
std::string check_painted(const list_places&) {
    if (!damage.any || box_on_show.shown) return "";
    for (int r = first_text_row; r < screen_rows; ++r)
        if (row_damaged(r)) return "paint: row " + std::to_string(r) + " is damaged at a key read";
    return "";
}
std::string check_painted() { return check_painted(places()); }

// Recounts the queue from its links and compares the sums with the totals it keeps: records with
// 1, 0 and 2 actions need an action count of 3.
std::string check_undo() {
    const undo_queue& q = *current_undo_queue;
    int32_t items = 0, actions = 0;
    for (const list_node* n = q.records.count > 0 ? q.records.first : nullptr; n != nullptr;
         n = n->next) {
        const auto* r = static_cast<const undo_record*>(n);
        ++items;
        actions += r->action_count;
        // The character count is held to the capacity for these two kinds alone; other kinds pass
        // whatever their count is.
        if ((r->kind == undo_typed_chars || r->kind == undo_deleted_chars) &&
            (r->count < 0 || r->count > undo_chars_capacity))
            return "undo: a record holds " + std::to_string(r->count) + " characters";
    }
    // The records walked, the queue's item count and the list's own count must agree and stay
    // within the limit.
    if (items != q.item_count || items != q.records.count || items > undo_queue_limit)
        return "undo: " + std::to_string(items) + " records, item count " +
               std::to_string(q.item_count);
    if (actions != q.action_count)
        return "undo: actions " + std::to_string(actions) + ", action count " +
               std::to_string(q.action_count);
    return "";
}

std::string check_status_row() {
    // Inside a command (a question, a menu or a prompt open) row 0 is theirs.
    if (status_line.first_key_pending || top_screen_layer != nullptr ||
        !pointer_stack_empty(&prompt_stack))
        return "";
    // The clamp keeps the width usable when the field is 0 wide, where name_width - 1 would be -1.
    const int width = std::clamp(status_line.name_width - 1, 0, current_file_name_size - 1);
    // The name as row 0 draws it: cut to its field by cells.
    std::string want = shorten_left_to_cells(status_line.current_file_name, width);
    // Pads or cuts the name to end where the message begins, so the message itself is left out of
    // the comparison.
    want.resize(static_cast<size_t>(status_line.message_column), ' ');
    std::string shown = screen_row(0).substr(0, want.size());
    if (shown == want) return "";
    return "status: row 0 shows " + ::quoted(shown) + "\n  wants " + ::quoted(want);
}
std::string check_status_row(const list_places&) { return check_status_row(); }

namespace {

// The list check, then the checks that read where the view's lines stand
// (found once for all of them), then the undo check: the first fault.
std::string first_fault(std::initializer_list<std::string (*)(const list_places&)> checks) {
    // A broken list ends the checks at once, because the others trust its links and count.
    std::string fault = check_list();
    if (!fault.empty()) return fault;
    const list_places p = places();
    for (std::string (*check)(const list_places&) : checks) {
        fault = check(p);
        if (!fault.empty()) return fault;
    }
    return check_undo();
}

}  // namespace

std::string check_state() { return first_fault({check_view, check_screen}); }

std::string check_run_state() {
    // check_painted leads because the checks that read rows would paint the damage it looks for,
    // and check_view precedes check_screen, which relies on valid places. The list's element type
    // picks the overload that takes the places.
    return first_fault({check_painted, check_line_lengths, check_view, check_shown_position,
                        check_screen, check_status_row});
}

// The failure is not fatal, so the test runs on. where may be empty, which drops the colon, but
// not null, since its first character is read.
void expect_state_holds(const char* where) {
    std::string fault = check_state();
    if (!fault.empty()) ADD_FAILURE() << where << (*where ? ": " : "") << fault;
}

// Treats line as complete, without a continuation mark, and cuts or pads it to the view's present
// columns, so the result changes when the view scrolls sideways.
std::string shown_row(const std::string& line) {
    return expected_row(line.data(), static_cast<int32_t>(line.size()));
}

// Reads each line through shown_line_text, as check_view does, instead of taking the record's own
// text.
std::vector<std::string> current_text() {
    std::vector<std::string> lines;
    const line_list& h = current_text_state.lines;
    for (const line_record* n = h.count > 0 ? h.first : nullptr; n != nullptr; n = next_line(n)) {
        int32_t length = 0;
        const char* t = shown_line_text(n, &length);
        lines.emplace_back(t, static_cast<size_t>(length));
    }
    return lines;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    // The unsigned type puts bytes above 127 in the escaped range instead of making them negative.
    // A tab comes out as \x09, and a UTF-8 character as one escape for each of its bytes.
    for (unsigned char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char e[8];
            std::snprintf(e, sizeof e, "\\x%02x", c);
            out += e;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
