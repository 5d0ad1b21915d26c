// The push operations of the twelve record kinds, with the merging of
// character runs (undo_deleted_chars, undo_typed_chars) and line deletions
// (undo_deleted_lines).  Every
// allocation happens before the new record is linked, so a discard of the
// queue by the out-of-memory path never meets a half-made record.
#include <algorithm>
#include <cstring>

#include "screen/status_line.h"
#include "text/line_list_copies.h"
#include "text/memory.h"
#include "text/original_bytes.h"
#include "undo/undo_queue.h"

namespace {

bool replaying() { return undo_state == undo_replaying; }

// Adds one merged action to r, the newest record of the current queue.
void merge_one(undo_record* r) {
    ++r->count;
    ++r->action_count;
    ++current_undo_queue->action_count;
}

// Adds the bytes after the first of a character to r's newest entry, in
// the same action.
void add_same_character(undo_record* r, const char* bytes, int32_t length) {
    for (int32_t i = 1; i < length; ++i) {
        undo_saved_chars(r)[r->count] = bytes[i];
        undo_saved_entries(r)[r->count] = undo_entry_same_character;
        ++r->count;
    }
}

// Adds a character of length bytes to r as one more merged action, its
// first byte an entry of that kind.  The entry is written afresh: the slot
// may hold a byte of a character undone before.
void merge_character(undo_record* r, const char* bytes, int32_t length, undo_entry entry) {
    undo_saved_chars(r)[r->count] = bytes[0];
    undo_saved_entries(r)[r->count] = entry;
    merge_one(r);
    add_same_character(r, bytes, length);
}

// Pushes a new undo_deleted_chars or undo_typed_chars record holding c (an
// entry of that kind); returns it.  It keeps the current line's TAB spans
// as they stand before the change, for its first kept_length characters
// when that is not -1.
undo_record* push_char_record(int32_t kind, char letter, char c, undo_entry entry,
                              int32_t line_index, int32_t column, int32_t kept_length = -1) {
    undo_record* r = undo_record_make(kind, letter, line_index, column);
    undo_record_keep_spans(r, current_line, kept_length);
    auto* chars = static_cast<char*>(alloc_or_quit(2 * undo_chars_capacity));
    std::memset(chars, 0, 2 * undo_chars_capacity);
    r->saved = chars;
    undo_saved_chars(r)[0] = c;
    undo_saved_entries(r)[0] = entry;
    r->capacity = undo_chars_capacity;
    r->count = 1;
    undo_queue_push(r);
    return r;
}

// Pushes a record saving count bytes of text of the current line.
void push_text_record(int32_t kind, char letter, const char* text, int32_t count,
                      int32_t line_index, int32_t column) {
    count = std::clamp<int32_t>(count, 0, line_buffer_size);
    undo_record* r = undo_record_make(kind, letter, line_index, column);
    undo_record_keep_spans(r, current_line);
    auto* saved = static_cast<char*>(alloc_or_quit(static_cast<size_t>(count)));
    if (count > 0) std::memcpy(saved, text, static_cast<size_t>(count));
    r->saved = saved;
    r->count = count;
    undo_queue_push(r);
}

// Pushes a record owning copies of the lines from first to last.
void push_lines_record(int32_t kind, char letter, const line_record* first, const line_record* last,
                       int32_t count, int32_t line_index, int32_t column) {
    undo_record* r = undo_record_make(kind, letter, line_index, column);
    r->saved = undo_copy_lines(first, last);
    r->count = count;
    undo_queue_push(r);
}

const line_record* first_of(const line_list* lines) {
    return lines != nullptr && lines->count > 0 ? lines->first : nullptr;
}

}  // namespace

namespace {

// A deletion of the length bytes of one character (a line break alone),
// which stood from column on.  A Rubout's record keeps as its column the
// last byte of the first character it took, so that the characters it
// holds end there.
void push_deleted(char letter, const char* bytes, int32_t length, undo_entry entry,
                  int32_t line_index, int32_t column) {
    if (replaying()) return;
    undo_record* newest = undo_queue_newest(current_undo_queue);
    if (newest != nullptr && newest->kind == undo_deleted_chars &&
        newest->count + length <= undo_chars_capacity && newest->command_letter == letter &&
        newest->line_index == line_index &&
        (letter == undo_del_char_letter ? column == newest->column
                                        : column + length + newest->count - 1 == newest->column)) {
        merge_character(newest, bytes, length, entry);
    } else {
        // A join is pushed after it: the line as it stood is the joined
        // one's start.
        bool join = entry != undo_entry_char;
        newest = push_char_record(undo_deleted_chars, letter, bytes[0], entry, line_index,
                                  letter == undo_del_char_letter ? column : column + length - 1,
                                  join ? column : -1);
        add_same_character(newest, bytes, length);
    }
    if (entry == undo_entry_char) return;
    // The line joined is the joined one's end; it comes back as the line
    // below, one more for every join the record holds.
    int32_t joins = 0;
    for (int32_t i = 0; i < newest->count; ++i) {
        char e = undo_saved_entries(newest)[i];
        if (e == undo_entry_line_break || e == undo_entry_continuation) ++joins;
    }
    undo_record_add_spans(newest, joins, line_spans_snapshot(current_line, -1, column));
}

}  // namespace

void push_undo_del_char(char letter, char character, int32_t line_index, int32_t column) {
    push_deleted(letter, &character, 1, undo_entry_char, line_index, column);
}

void push_undo_del_character(char letter, const char* bytes, int32_t length, int32_t line_index,
                             int32_t column) {
    if (replaying()) return;
    if (length > undo_chars_capacity) {
        push_text_record(undo_deleted_range, 'W', bytes, length, line_index, column);
        return;
    }
    push_deleted(letter, bytes, length, undo_entry_char, line_index, column);
}

int32_t undo_last_character_length(const undo_record* r) {
    int32_t k = r->count - 1;
    while (k > 0 && undo_saved_entries(r)[k] == undo_entry_same_character) --k;
    return r->count - std::max<int32_t>(k, 0);
}

void push_undo_del_break(char letter, bool continuation, int32_t line_index, int32_t column) {
    const char line_break = undo_line_break;
    push_deleted(letter, &line_break, 1,
                 continuation ? undo_entry_continuation : undo_entry_line_break, line_index,
                 column);
}

namespace {

// Adds a typed character of length bytes to the newest record when it
// continues that record's run, else pushes a new record; returns the record.
undo_record* push_typed(const char* bytes, int32_t length, char mode_letter, int32_t line_index,
                        int32_t column, int32_t line_length) {
    undo_record* newest = undo_queue_newest(current_undo_queue);
    if (newest != nullptr && newest->kind == undo_typed_chars &&
        newest->count + length <= undo_chars_capacity && newest->command_letter == mode_letter &&
        newest->line_index == line_index && column == newest->column + newest->count &&
        (newest->count == 0 || undo_saved_chars(newest)[newest->count - 1] != undo_line_break)) {
        merge_character(newest, bytes, length, undo_entry_char);
        return newest;
    }
    undo_record* r = push_char_record(undo_typed_chars, mode_letter, bytes[0], undo_entry_char,
                                      line_index, column);
    add_same_character(r, bytes, length);
    r->line_length = line_length;
    return r;
}

}  // namespace

void push_undo_type_char(char character, char mode_letter, int32_t line_index, int32_t column,
                         int32_t line_length) {
    if (replaying()) return;
    push_typed(&character, 1, mode_letter, line_index, column, line_length);
}

void push_undo_type_character(const char* bytes, int32_t length, char mode_letter,
                              int32_t line_index, int32_t column, int32_t line_length) {
    if (replaying()) return;
    push_typed(bytes, length, mode_letter, line_index, column, line_length);
}

void push_undo_split(int32_t line_index, int32_t column, int32_t indent) {
    if (replaying()) return;
    // A split is the last character of its record (a character merged after
    // it could not be told from the split), so the indent is the record's.
    const char line_break = undo_line_break;
    undo_record* r = push_typed(&line_break, 1, 'I', line_index, column, -1);
    r->split_indent = indent;
}

void push_undo_kill_eol(const line_record* buffer, int32_t start_column, int32_t line_index,
                        int32_t column) {
    if (replaying()) return;
    int32_t start = std::clamp<int32_t>(start_column, 0, line_buffer_size);
    int32_t end = std::clamp<int32_t>(buffer->length, start, line_buffer_size);
    push_text_record(undo_killed_line_end, 'k', buffer->text + start, end - start, line_index,
                     column);
}

void push_undo_del_line(line_record* removed, int was_last, int32_t line_index, int32_t column) {
    if (replaying()) {
        line_record_free(removed);  // the caller has handed it over
        return;
    }
    undo_record* newest = undo_queue_newest(current_undo_queue);
    if (was_last == undo_was_inner_line && newest != nullptr &&
        newest->kind == undo_deleted_lines && newest->flag == undo_was_inner_line &&
        newest->line_index == line_index) {
        line_set_next(removed, undo_saved_line_chain(newest));
        line_set_prev(removed, nullptr);
        newest->saved = removed;
        merge_one(newest);
        return;
    }
    undo_record* r = undo_record_make(undo_deleted_lines, 'l', line_index, column);
    line_set_next(removed, nullptr);
    line_set_prev(removed, nullptr);
    r->saved = removed;
    r->flag = was_last;
    r->count = 1;
    undo_queue_push(r);
}

void push_undo_line_set(char letter, const line_list* lines, int32_t line_index, int32_t column,
                        int32_t flag) {
    if (replaying()) return;
    undo_record* r = undo_record_make(undo_removed_line_set, letter, line_index, column);
    r->saved = undo_copy_lines(first_of(lines), nullptr);
    r->flag = flag;
    undo_queue_push(r);
}

void push_undo_line_set_taking(char letter, line_list* lines, int32_t line_index, int32_t column,
                               int32_t flag) {
    if (replaying()) return;
    undo_record* r = undo_record_make(undo_removed_line_set, letter, line_index, column);
    r->saved = undo_new_line_list();
    r->flag = flag;
    // Linked before the lines move in: a discard by the out-of-memory path
    // then frees an empty list, and the lines stay with the caller.
    undo_queue_push(r);
    line_list_exchange(undo_saved_lines(r), lines);
}

void push_undo_replace(const char* found, int32_t found_length, const char* replacement,
                       int32_t replacement_length, int32_t line_index, int32_t column) {
    if (replaying()) return;
    if (found_length >= undo_text_limit || replacement_length >= undo_text_limit) {
        show_message("Push Undo Error: strings too long");
        return;
    }
    found_length = std::max<int32_t>(found_length, 0);
    replacement_length = std::max<int32_t>(replacement_length, 0);
    undo_record* r = undo_record_make(undo_replacement, 'r', line_index, column);
    undo_record_keep_spans(r, current_line);
    auto* texts =
        static_cast<undo_replacement_texts*>(alloc_or_quit(sizeof(undo_replacement_texts)));
    std::memset(texts, 0, sizeof *texts);
    texts->found_length = found_length;
    texts->replacement_length = replacement_length;
    std::memcpy(texts->found, found, static_cast<size_t>(found_length));
    std::memcpy(texts->replacement, replacement, static_cast<size_t>(replacement_length));
    r->saved = texts;
    undo_queue_push(r);
}

void push_undo_ins_lines(char letter, int32_t lines, int32_t line_index, int32_t column,
                         int32_t place) {
    if (replaying()) return;
    undo_record* r = undo_record_make(undo_inserted_lines, letter, line_index, column);
    r->count = lines;
    r->flag = place;
    undo_queue_push(r);
}

void push_undo_del_chars(const char* text, int32_t count, int32_t line_index,
                         int32_t start_column) {
    if (replaying()) return;
    int32_t start = std::clamp<int32_t>(start_column, 0, line_buffer_size);
    count = std::min(count, line_buffer_size - start);
    push_text_record(undo_deleted_range, 'W', text + start, count, line_index, start_column);
}

void push_undo_wrap_para(line_record* first, line_record* last, int32_t line_count,
                         int32_t line_index, int32_t column) {
    if (replaying()) return;
    push_lines_record(undo_wrapped_paragraph, 'w', first, last, line_count, line_index, column);
}

line_list* push_undo_wrap_lines(int32_t line_index, int32_t column) {
    if (replaying()) return nullptr;
    undo_record* r = undo_record_make(undo_wrapped_paragraph, 'w', line_index, column);
    r->saved = undo_new_line_list();
    undo_queue_push(r);
    return undo_saved_lines(r);
}

void update_undo_wrap_para(int32_t line_count) {
    undo_record* newest = undo_queue_newest(current_undo_queue);
    if (newest == nullptr) {
        show_message("update_undo_wrap_para - no action");
        return;
    }
    if (newest->kind != undo_wrapped_paragraph) {
        show_message("update_undo_wrap_para - wrong type");
        return;
    }
    newest->count = line_count;
}

void push_undo_col_paste(const line_list* lines, int32_t count, int32_t* old_lengths,
                         int32_t* starts, line_record** spans_before, int32_t line_index,
                         int32_t column) {
    if (replaying() || count <= 0) {
        memory_free(old_lengths);
        memory_free(starts);
        undo_free_snapshots(spans_before, count);
        return;
    }
    const line_record* first = first_of(lines);
    const line_record* last = first;
    for (int32_t i = 1; last != nullptr && i < count; ++i) last = next_line(last);
    undo_record* r = undo_record_make(undo_pasted_columns, 'c', line_index, column);
    r->saved = undo_copy_lines(first, last);
    r->line_lengths = old_lengths;
    r->line_starts = starts;
    r->spans_before = spans_before;
    r->spans_before_count = spans_before != nullptr ? count : 0;
    undo_queue_push(r);
}
