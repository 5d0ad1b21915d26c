// Pasting text into the file: the lines are built whole first, then the
// current line's record gives way to them in one step.
#include "edit/paste.h"

#include <algorithm>
#include <cstring>

#include "app/app_globals.h"
#include "edit/edit_globals.h"
#include "macros/macro.h"
#include "options/options.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/bytes.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

constexpr char carriage_return = '\r', line_feed = '\n', tab = '\t';
constexpr unsigned char first_printable = 32, delete_byte = 127, never_text = 255;

// Whether a pasted byte goes into the text as it is.
bool is_kept(unsigned char b) {
    return b == tab || (b >= first_printable && b != delete_byte && b != never_text);
}

// The lines being built: a line goes on in a new record only when a
// character comes after its 382nd, as on reading, so a line of exactly 382
// gets no empty record after it.
struct line_builder {
    std::vector<std::string> lines{std::string()};
    void add(char c) {
        if (lines.back().size() >= static_cast<size_t>(max_line_length)) lines.emplace_back();
        lines.back().push_back(c);
    }
    void end_line() { lines.emplace_back(); }
};

}  // namespace

pasted_lines paste_make_lines(const std::string& line, int32_t column, const std::string& pasted,
                              bool expand_tabs, int32_t tab_width) {
    line_builder b;
    size_t keep = std::min(line.size(), static_cast<size_t>(std::max(column, 0)));
    for (size_t i = 0; i < keep; ++i) b.add(line[i]);
    for (int32_t i = static_cast<int32_t>(keep); i < column; ++i) b.add(' ');
    for (size_t i = 0; i < pasted.size(); ++i) {
        auto c = static_cast<unsigned char>(pasted[i]);
        if (c == carriage_return || c == line_feed) {
            if (c == carriage_return && i + 1 < pasted.size() && pasted[i + 1] == line_feed) ++i;
            b.end_line();
            continue;
        }
        if (!is_kept(c)) continue;
        if (c == tab && expand_tabs) {
            int32_t at = static_cast<int32_t>(b.lines.back().size());
            for (int32_t n = next_tab_stop(at, tab_width < 1 ? 1 : tab_width) - at; n > 0; --n)
                b.add(' ');
            continue;
        }
        b.add(static_cast<char>(c));
    }
    pasted_lines result;
    result.cursor_line = b.lines.size() - 1;
    result.cursor_column = static_cast<int32_t>(b.lines.back().size());
    for (size_t i = keep; i < line.size(); ++i) b.add(line[i]);
    result.lines = std::move(b.lines);
    return result;
}

void paste_into_text(const std::string& pasted, void*) {
    // A paste is handled as one key: the message line is cleared first.
    clear_message();
    app.error_code = error_none;
    line_commit();
    if (current_line == nullptr) return;
    bool anything = std::any_of(pasted.begin(), pasted.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return is_kept(b) || b == carriage_return || b == line_feed;
    });
    if (!anything) return;
    std::string line(current_line->text, static_cast<size_t>(current_line->length));
    pasted_lines made = paste_make_lines(line, view.cursor_column, pasted, options.input_xlate == 1,
                                         options.tabstop);

    int32_t index = current_line_number();
    if (recording_undo()) {
        push_undo_wrap_para(current_line, current_line, 1, index, view.cursor_column);
        update_undo_wrap_para(static_cast<int32_t>(made.lines.size()));
    }
    list_header* lines = &current_text_state.lines;
    line_record* old_line = current_line;
    list_node* before = old_line->prev;
    int status = list_ok;
    line_record* cursor_record = nullptr;
    for (size_t i = 0; i < made.lines.size(); ++i) {
        const std::string& text = made.lines[i];
        line_record* record = line_record_of(text.data(), static_cast<int32_t>(text.size()));
        list_insert_after(lines, before, record, &status);
        before = record;
        if (i == made.cursor_line) cursor_record = record;
    }
    list_unlink(lines, old_line, &status);
    if (view.top_line == old_line) view.top_line = nullptr;
    if (view.bottom_line == old_line) view.bottom_line = nullptr;
    line_record_free(old_line);

    current_line = cursor_record;
    current_line_number_set(index + 1 + static_cast<int32_t>(made.cursor_line));
    view.cursor_column = made.cursor_column;
    int wished = std::min<int64_t>(int64_t{view.cursor_row} + made.cursor_line, last_text_row());
    view.cursor_row = recompute_view(wished);
    damage_view();
    update_scroll_indicator();
    // The paste was a command of its own: a macro being recorded keeps it
    // when the next command is dropped (the Stop that ends the recording).
    macro_note_command_start();
}
