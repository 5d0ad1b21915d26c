// Pasting text into the file: the lines are built whole first, then the
// current line's record gives way to them in one step.
#include "edit/paste.h"

#include <algorithm>
#include <cstring>

#include "edit/edit_globals.h"
#include "input/macro_keys.h"
#include "screen/options_record.h"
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
// gets no empty record after it; the record before then continues into it.
struct line_builder {
    pasted_lines made;
    line_builder() { start(); }
    void start() {
        made.lines.emplace_back();
        made.spans.emplace_back();
        made.continues.push_back(false);
    }
    void add(char c) {
        if (made.lines.back().size() >= static_cast<size_t>(max_line_length)) {
            made.continues.back() = true;
            start();
        }
        made.lines.back().push_back(c);
    }
    void end_line() { start(); }
    int32_t column() const { return static_cast<int32_t>(made.lines.back().size()); }
    // A span of the current record from column at, width wide.
    void add_span(int32_t at, int32_t width) {
        made.spans.back().push_back({static_cast<int16_t>(at), static_cast<int16_t>(at + width)});
    }
    // n blanks that are one TAB on disk: a span of their own when they all
    // land in one record.
    void add_tab(int32_t n) {
        size_t line = made.lines.size();
        int32_t at = column();
        for (int32_t k = 0; k < n; ++k) add(' ');
        if (made.lines.size() == line) add_span(at, n);
    }
};

// The line's spans that the made lines keep, as a commit keeps them: those
// in the start the line shares with the first made line stay there, those in
// the end it shares with the last move there.  A made line's own spans (the
// paste's TABs) give way to them where they overlap.
void keep_line_spans(const std::string& line, const std::vector<tab_span>& spans,
                     pasted_lines* made) {
    if (spans.empty()) return;
    const std::string &first = made->lines.front(), &last = made->lines.back();
    const size_t old_length = line.size();
    size_t prefix = 0;
    while (prefix < std::min(old_length, first.size()) && line[prefix] == first[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < std::min(old_length - prefix, last.size()) &&
           line[old_length - 1 - suffix] == last[last.size() - 1 - suffix])
        ++suffix;
    if (made->lines.size() == 1) suffix = std::min(suffix, first.size() - prefix);
    auto shift = static_cast<int32_t>(last.size()) - static_cast<int32_t>(old_length);
    auto moved_from = static_cast<int32_t>(old_length - suffix);
    auto take = [](std::vector<tab_span>* own, tab_span s) {
        own->erase(
            std::remove_if(own->begin(), own->end(),
                           [&](const tab_span& o) { return o.start < s.end && s.start < o.end; }),
            own->end());
        own->push_back(s);
    };
    for (const tab_span& s : spans) {
        if (s.end <= static_cast<int32_t>(prefix))
            take(&made->spans.front(), s);
        else if (s.start >= moved_from)
            take(&made->spans.back(),
                 {static_cast<int16_t>(s.start + shift), static_cast<int16_t>(s.end + shift)});
    }
    for (std::vector<tab_span>& own : made->spans)
        std::sort(own.begin(), own.end(),
                  [](const tab_span& a, const tab_span& b) { return a.start < b.start; });
}

}  // namespace

pasted_lines paste_make_lines(const std::string& line, int32_t column, const std::string& pasted,
                              bool expand_tabs, int32_t tab_width,
                              const std::vector<tab_span>& line_spans) {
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
            int32_t at = b.column();
            b.add_tab(next_tab_stop(at, tab_width < 1 ? 1 : tab_width) - at);
            continue;
        }
        b.add(static_cast<char>(c));
    }
    b.made.cursor_line = b.made.lines.size() - 1;
    b.made.cursor_column = b.column();
    for (size_t i = keep; i < line.size(); ++i) b.add(line[i]);
    keep_line_spans(line, line_spans, &b.made);
    return std::move(b.made);
}

void paste_into_text(const std::string& pasted, void*) {
    // A paste is handled as one key: the message line is cleared first.
    clear_message();
    status_line.error_code = error_none;
    line_commit();
    if (current_line == nullptr) return;
    bool anything = std::any_of(pasted.begin(), pasted.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return is_kept(b) || b == carriage_return || b == line_feed;
    });
    if (!anything) return;
    std::string line(current_line->text, static_cast<size_t>(current_line->length));
    tab_span spans[max_tab_spans];
    std::vector<tab_span> line_spans(spans, spans + line_spans_now(current_line, spans));
    pasted_lines made = paste_make_lines(line, view.cursor_column, pasted, options.input_xlate == 1,
                                         options.tabstop, line_spans);

    int32_t index = current_line_number();
    if (recording_undo()) {
        push_undo_wrap_para(current_line, current_line, 1, index, view.cursor_column);
        update_undo_wrap_para(static_cast<int32_t>(made.lines.size()));
    }
    line_list* lines = &current_text_state.lines;
    line_record* old_line = current_line;
    line_record* before = prev_line(old_line);
    int status = list_ok;
    line_record* cursor_record = nullptr;
    for (size_t i = 0; i < made.lines.size(); ++i) {
        const std::string& text = made.lines[i];
        auto length = static_cast<int32_t>(text.size());
        // The made lines stand where the line stood: the first comes from
        // the line above as it did, the last goes on below as it did.
        bool continued = i == 0 ? (old_line->flags & line_continued) != 0 : made.continues[i - 1];
        bool continues = i + 1 == made.lines.size() ? (old_line->flags & line_continues) != 0
                                                    : made.continues[i];
        auto flags = static_cast<uint8_t>((continued ? line_continued : 0) |
                                          (continues ? line_continues : 0));
        line_record* record = line_record_new_with_spans(
            text.data(), length, static_cast<uint32_t>(line_checksum(text.data(), length)),
            made.spans[i].data(), static_cast<int32_t>(made.spans[i].size()), flags);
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
