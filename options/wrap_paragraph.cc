// Refilling one paragraph: the search for it, the decision, the filling of
// its words into new lines (justified when Right Justify is on), and the
// exchange of the lines that changed, with the undo record that gives the
// old ones back.  Lines that come out as they were keep their records.
#include "options/wrap_paragraph.h"

#include <algorithm>
#include <cstring>

#include "options/options.h"
#include "options/wrap_text.h"
#include "screen/status_line.h"
#include "undo/undo.h"

bool paragraph_find(line_record* line, int32_t index, paragraph_span* span) {
    while (line->length == 0 && line->next != nullptr) {
        line = next_line(line);
        ++index;
    }
    if (line->length == 0) return false;
    line_record* first = line;
    while (first->prev != &current_text_state.lines && prev_line(first)->length != 0) {
        first = prev_line(first);
        --index;
    }
    line_record* last = line;
    while (last->next != nullptr && next_line(last)->length != 0) last = next_line(last);
    int32_t count = 1;
    for (line_record* l = first; l != last; l = next_line(l)) ++count;
    *span = {first, last, index, count};
    return true;
}

namespace {

// One old line as the wrap reads it: the cursor's line is read from a copy
// that holds the blank after its end, and its cursor column is kept.
struct source_line {
    const char* text;
    int32_t length;
    int32_t kept;  // the cursor's column, or -1
    char copy[line_buffer_size + 1];
};

void read_source(const line_record* line, const wrap_cursor& cursor, source_line* s) {
    s->text = line->text;
    s->length = line->length;
    s->kept = -1;
    if (line != cursor.line) return;
    int32_t n = std::min(line->length, max_line_length);
    std::memcpy(s->copy, line->text, static_cast<size_t>(n));
    s->kept = std::clamp<int32_t>(cursor.column, 0, n);
    if (s->kept == n) s->copy[n++] = ' ';
    s->text = s->copy;
    s->length = n;
}

bool is_blank(const source_line& s, int32_t i) { return s.text[i] == ' ' && i != s.kept; }

// The first blank of the line, or -1.
int32_t first_blank(const source_line& s) {
    for (int32_t i = 0; i < s.length; ++i)
        if (is_blank(s, i)) return i;
    return -1;
}

// What the deciding steps find out, and the margins of the new lines.
struct wrap_shape {
    bool too_dense;
    int32_t first_indent;   // blanks that start the first new line
    int32_t body_indent;    // blanks that start the others
    int32_t cursor_offset;  // the cursor's line, counted from the first, or -1
};

wrap_shape shape_of(const paragraph_span& span, const wrap_cursor& cursor) {
    wrap_shape shape{false, 0, 0, -1};
    const int32_t right = options.right_margin;
    source_line s;
    read_source(span.first, cursor, &s);
    const int32_t d = wrap_indent(s.text, s.length, s.kept);
    int32_t changes = 0, previous = d, e = d, offset = 0;
    if (span.first == cursor.line) shape.cursor_offset = 0;
    for (line_record* line = span.first; line != span.last;) {
        line = next_line(line);
        ++offset;
        if (line == cursor.line) shape.cursor_offset = offset;
        read_source(line, cursor, &s);
        int32_t indent = wrap_indent(s.text, s.length, s.kept);
        if (indent != previous) ++changes;
        previous = e = indent;
        if (s.length >= right) {
            int32_t blank = first_blank(s);
            if (blank < 0 || blank > right) shape.too_dense = true;
        }
    }
    const int32_t body = changes == 1 ? e : d;
    const int32_t left = options.left_margin;
    if (left < 0) {
        shape.first_indent = d;
        shape.body_indent = body;
    } else if (body > d) {
        shape.first_indent = left;
        shape.body_indent = left + (body - d);
    } else {
        shape.body_indent = left;
        shape.first_indent = left + (d - body);
    }
    return shape;
}

bool same_text(const line_record* line, const char* text, int32_t length) {
    return line->length == length &&
           std::memcmp(line->text, text, static_cast<size_t>(length)) == 0;
}

// Fills words into new lines.  While every new line so far equals the old
// line at its place, no record is made for it; the others go to fresh.
struct filler {
    int32_t right;
    int32_t body_indent;
    bool justify;
    char text[line_buffer_size + 2];  // the line being built
    int32_t length;
    bool has_word;
    int32_t kept;           // the cursor's character in text, or -1
    int32_t count;          // finished new lines
    line_record* old_next;  // the old line at index count while all so far are equal
    const line_record* old_last;
    int32_t kept_front;  // leading new lines that are their old lines
    list_header fresh;   // records of the new lines after those
    int32_t cursor_offset;
    int32_t cursor_column;
    bool too_long;  // a new line would pass max_line_length
};

void start_line(filler* f, int32_t indent) {
    f->has_word = false;
    f->kept = -1;
    if (indent > max_line_length) {
        f->too_long = true;
        return;
    }
    std::memset(f->text, ' ', static_cast<size_t>(indent));
    f->length = indent;
}

void finish_line(filler* f, bool last) {
    --f->length;  // the blank after the last word
    if (!last && f->justify && f->length < f->right && f->length > 0)
        f->length = wrap_justify(f->text, f->length, f->right, f->body_indent, &f->kept);
    if (f->kept >= 0) {
        f->cursor_offset = f->count;
        f->cursor_column = f->kept;
    }
    if (f->old_next != nullptr && same_text(f->old_next, f->text, f->length)) {
        ++f->kept_front;
        f->old_next = f->old_next == f->old_last ? nullptr : next_line(f->old_next);
    } else {
        f->old_next = nullptr;
        line_record* line = line_record_new(f->length);
        std::memcpy(line->text, f->text, static_cast<size_t>(f->length));
        line->length = f->length;
        list_append(&f->fresh, line);
    }
    ++f->count;
}

// Appends a word (kept_at: the cursor's character in it, or -1).
void place_word(filler* f, const char* word, int32_t n, int32_t kept_at) {
    if (f->has_word && f->length + n >= f->right) {
        finish_line(f, false);
        start_line(f, f->body_indent);
        if (f->too_long) return;
    }
    if (f->length + n > max_line_length) {
        f->too_long = true;
        return;
    }
    std::memcpy(f->text + f->length, word, static_cast<size_t>(n));
    if (kept_at >= 0) f->kept = f->length + kept_at;
    f->length += n;
    f->text[f->length++] = ' ';
    f->has_word = true;
}

// Reads the words of one old line from column start on.
void fill_from(filler* f, const source_line& s, int32_t start) {
    const int32_t n = s.length;
    for (int32_t i = start;;) {
        while (i < n && is_blank(s, i)) ++i;
        if (i >= n) return;
        int32_t j = i + 1;
        while (j < n && !is_blank(s, j)) ++j;
        place_word(f, s.text + i, j - i, s.kept >= i && s.kept < j ? s.kept - i : -1);
        if (f->too_long) return;
        i = j;
    }
}

void fill(filler* f, const paragraph_span& span, const wrap_cursor& cursor,
          const wrap_shape& shape) {
    source_line s;
    read_source(span.first, cursor, &s);
    int32_t prefix = wrap_hanging_prefix(s.text, s.length, shape.body_indent, s.kept);
    if (prefix > 0) {
        // The list mark and its blanks stay as they were.
        start_line(f, 0);
        std::memcpy(f->text, s.text, static_cast<size_t>(prefix));
        f->length = prefix;
        if (s.kept >= 0 && s.kept < prefix) f->kept = s.kept;
    } else {
        start_line(f, shape.first_indent);
    }
    for (line_record* line = span.first; !f->too_long; line = next_line(line)) {
        if (line != span.first) read_source(line, cursor, &s);
        fill_from(f, s, line == span.first ? prefix : 0);
        if (line == span.last) break;
    }
    if (!f->too_long && f->has_word) finish_line(f, true);
}

line_record* walk(line_record* line, int32_t steps) {
    for (; steps > 0 && line != nullptr; --steps) line = next_line(line);
    return line;
}

// The paragraph stays as it is: its undo record holds copies of its lines.
void leave_unchanged(const paragraph_span& span, const wrap_cursor& cursor, int32_t offset,
                     int32_t column, paragraph_result* result) {
    push_undo_wrap_para(span.first, span.last, 0, span.first_index, column);
    update_undo_wrap_para(span.count);
    *result = {false, cursor.line, offset, cursor.column};
}

// Moves every line of from to the end of to (freeing them when to is null).
void move_lines(list_header* from, list_header* to) {
    while (from->count > 0) {
        list_node* line = list_unlink(from, from->first, &list_status);
        if (to != nullptr)
            list_append(to, line);
        else
            line_record_free(static_cast<line_record*>(line));
    }
}

}  // namespace

void paragraph_wrap(paragraph_span* span, const wrap_cursor& cursor, int32_t column,
                    paragraph_result* result) {
    const wrap_shape shape = shape_of(*span, cursor);
    // The blank after the cursor's line end counts as part of the line.
    bool blank_after = span->first == cursor.line && cursor.column >= cursor.line->length;
    if (span->count == 1 && span->first->length + (blank_after ? 1 : 0) <= options.right_margin)
        return leave_unchanged(*span, cursor, shape.cursor_offset, column, result);
    if (shape.too_dense) {
        show_message("Paragraph too dense to wrap");
        return leave_unchanged(*span, cursor, shape.cursor_offset, column, result);
    }

    filler f{};
    f.right = options.right_margin;
    f.body_indent = shape.body_indent;
    f.justify = options.right_justify != 0;
    f.old_next = span->first;
    f.old_last = span->last;
    f.cursor_offset = shape.cursor_offset;
    f.cursor_column = cursor.column;
    list_clear(&f.fresh);
    fill(&f, *span, cursor, shape);
    if (f.too_long) {
        line_list_free(&f.fresh);
        show_message("Paragraph too dense to wrap");
        return leave_unchanged(*span, cursor, shape.cursor_offset, column, result);
    }

    // The new lines at the end that equal the old ones keep the old records.
    const int32_t old_count = span->count, new_count = f.count, front = f.kept_front;
    int32_t back = 0;
    const line_record* old_back = span->last;
    while (back < new_count - front && back < old_count - front &&
           same_text(static_cast<line_record*>(f.fresh.last), old_back->text, old_back->length)) {
        line_record_free(
            static_cast<line_record*>(list_unlink(&f.fresh, f.fresh.last, &list_status)));
        old_back = prev_line(old_back);
        ++back;
    }
    // A paragraph of blanks only gives no line at all: it stays.
    if (new_count == 0 || (f.fresh.count == 0 && front + back == old_count))
        return leave_unchanged(*span, cursor, shape.cursor_offset, column, result);

    // Everything is allocated before the file changes: the copies of the
    // lines kept, then the undo record.
    list_header front_copies{}, back_copies{};
    line_record* replaced = walk(span->first, front);  // the first old line that goes
    for (line_record* line = span->first; line != replaced; line = next_line(line))
        list_append(&front_copies, line_record_copy(line));
    line_record* kept_back =
        walk(replaced, old_count - front - back);  // the first old line kept at the end
    for (line_record* line = kept_back; back > 0; line = next_line(line)) {
        list_append(&back_copies, line_record_copy(line));
        if (line == span->last) break;
    }
    list_header* saved = push_undo_wrap_lines(span->first_index, column);

    list_header* lines = &current_text_state.lines;
    list_node* before = span->first->prev;
    line_record* after = next_line(span->last);
    list_node* at = front > 0 ? walk(span->first, front - 1) : before;
    move_lines(&front_copies, saved);
    for (line_record* line = replaced; line != kept_back;) {
        line_record* next = next_line(line);
        list_unlink(lines, line, &list_status);
        if (saved != nullptr)
            list_append(saved, line);
        else
            line_record_free(line);
        line = next;
    }
    while (f.fresh.count > 0) {
        list_node* line = list_unlink(&f.fresh, f.fresh.first, &list_status);
        list_insert_after(lines, at, line, &list_status);
        at = line;
    }
    move_lines(&back_copies, saved);
    update_undo_wrap_para(new_count);

    span->first = static_cast<line_record*>(before->next);
    span->last = after != nullptr ? prev_line(after) : static_cast<line_record*>(lines->last);
    span->count = new_count;
    line_record* cursor_line = f.cursor_offset >= 0 ? walk(span->first, f.cursor_offset) : nullptr;
    *result = {true, cursor_line, f.cursor_offset, f.cursor_column};
}
