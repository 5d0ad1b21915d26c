// Line records in a line list, the load and commit protocol of the line
// buffer, lines by index and the cached current line number.
#include "text/lines.h"

#include <cstring>

#include "text/memory.h"
#include "text/original_bytes.h"

namespace {

// Matches list_node_free_fn, so that list_free_all_with can hand line records back to their pool
// instead of to memory_free. The cast holds only for lists whose nodes are all line records.
void free_line_node(list_node* node) { line_record_free(static_cast<line_record*>(node)); }

// The length that keys the number cache: the header has none.
int32_t key_length_of(const list_node* predecessor) {
    // The first line's prev is the list header, which is no line_record: it is caught by address,
    // since the cast below would read list fields as a length.
    if (predecessor == &current_text_state.lines) return 0;
    return static_cast<const line_record*>(predecessor)->length;
}

void follow_replacement(line_record** follower, const line_record* old_record,
                        line_record* new_record) {
    if (follower != nullptr && *follower == old_record) *follower = new_record;
}

}  // namespace

void line_watch_forget(const line_record* record) {
    for (line_record** slot : line_watch)
        if (slot != nullptr && *slot == record) *slot = nullptr;
}

void line_list_free(list_header* lines) { list_free_all_with(lines, free_line_node); }

line_record* line_record_copy(const line_record* line) {
    int32_t length = line->length > 0 ? line->length : 0;
    // The annex is found by counting back from the end of the capacity, so it is sized before the
    // allocation: 10 characters with two TABs, not split, ask for 10 + 8 + 4 = 22 bytes.
    int32_t annex = line_annex_bytes(line);
    line_record* copy = line_record_new(length + annex);
    copy->length = length;
    std::memcpy(copy->text, line->text, static_cast<size_t>(length));
    line_annex_copy(line, copy);
    return copy;
}

void line_record_changed(line_record* record) {
    record->flags = 0;  // written as it stands from now on
    // Only the current file is edited in place; a record of a buffer marked
    // here costs the current file a measurement, nothing more.
    list_touch(&current_text_state.lines);
}

void line_load() {
    if (line_buffer.length != 0 || current_line == nullptr) return;
    // Blanks the whole buffer, so no text of an earlier line is left beyond the new length.
    std::memset(line_buffer.text, ' ', line_buffer_size);
    int32_t length = current_line->length;
    if (length > line_buffer_size) length = line_buffer_size;
    if (length < 0) length = 0;
    std::memcpy(line_buffer.text, current_line->text, static_cast<size_t>(length));
    line_buffer.length = length;
}

void line_commit_emptied() {
    if (line_buffer.length == 0) {
        if (current_line == nullptr) return;
        current_line->length = 0;
        line_record_changed(current_line);
        return;
    }
    line_commit();
}

void line_commit() {
    if (line_buffer.length == 0) return;
    if (line_buffer.length > max_line_length - 1) line_buffer.length = max_line_length;
    if (current_line == nullptr) {
        line_buffer.length = 0;
        return;
    }
    // Equal lengths are required first, which also keeps memcmp inside the record's text.
    if (line_buffer.length == current_line->length &&
        std::memcmp(line_buffer.text, current_line->text,
                    static_cast<size_t>(line_buffer.length)) == 0) {
        line_buffer.length = 0;  // the text as it was: the record stays as read
        return;
    }
    // The test is on length, not capacity: over a line of 10 characters, 10 or fewer are stored in
    // place, while 11 take a new record.
    if (line_buffer.length > current_line->length) {
        // The new record comes first: the out-of-memory path may redraw the
        // screen, so the old record stays linked and valid until then.
        line_record* new_record = line_record_new(line_buffer.length);
        list_header* lines = &current_text_state.lines;
        line_record* old_record = current_line;
        // Taken before the unlink as the place for the new record; for the first line it is the
        // header, which list_insert_after accepts.
        list_node* before = old_record->prev;
        int status = list_ok;
        list_unlink(lines, old_record, &status);
        list_insert_after(lines, before, new_record, &status);
        current_line = new_record;
        follow_replacement(commit_follower_top, old_record, new_record);
        follow_replacement(commit_follower_bottom, old_record, new_record);
        for (line_record** slot : line_watch) follow_replacement(slot, old_record, new_record);
        // Comes after the slots have moved, because freeing empties any watch slot that still
        // refers to the old record.
        line_record_free(old_record);
    }
    line_record_changed(current_line);
    current_line->length = line_buffer.length;
    std::memcpy(current_line->text, line_buffer.text, static_cast<size_t>(line_buffer.length));
    line_buffer.length = 0;
}

int32_t line_run_number(const line_record* first, const line_record* last, int32_t count) {
    if (first == nullptr || last == nullptr || count < 1) return 0;
    const list_header& lines = current_text_state.lines;
    int32_t number = 1;
    const list_node* line = lines.count > 0 ? lines.first : nullptr;
    for (; line != nullptr && line != first; line = line->next) ++number;
    if (line == nullptr) return 0;
    for (int32_t i = 1; i < count && line != nullptr; ++i) line = line->next;
    return line == last ? number : 0;
}

// Here n is a 0-based index; 0 or less gives the first line, as list_walk then takes no step.
line_record* line_at(int32_t n) {
    list_header* lines = &current_text_state.lines;
    if (lines->count == 0) return nullptr;
    int32_t taken = 0;
    int status = list_ok;
    return static_cast<line_record*>(list_walk(lines, lines->first, '+', &taken, n, &status));
}

int32_t current_line_number_keyed() {
    if (current_line == nullptr || current_line_number_cache <= 0) return 0;
    list_node* predecessor = current_line->prev;
    // The pool reuses freed records, so an equal address may be another line; the length is a
    // second check. It is read from the present predecessor, never through the stored key, which
    // may have been freed.
    if (predecessor == line_number_key && key_length_of(predecessor) == line_number_key_length)
        return current_line_number_cache;
    return 0;
}

int32_t current_line_number() {
    if (current_line == nullptr) return 0;
    // The cache is 1-based and the result 0-based: a cached 7 returns 6.
    if (current_line_number_keyed() > 0 || line_number_cache_trusted)
        return current_line_number_cache - 1;
    return current_line_number_count();
}

int32_t current_line_number_count() {
    if (current_line == nullptr) return 0;
    int32_t index = 0;
    list_header* lines = &current_text_state.lines;
    for (list_node* r = lines->count > 0 ? lines->first : nullptr;
         r != nullptr && r != current_line; r = r->next)
        ++index;
    current_line_number_set(index + 1);
    return index;
}

void current_line_number_set(int32_t number) {
    current_line_number_cache = number;
    // Keying to the predecessor keeps the number valid when line_commit replaces the current
    // record itself.
    line_number_key = current_line != nullptr ? current_line->prev : nullptr;
    line_number_key_length = current_line != nullptr ? key_length_of(line_number_key) : 0;
}
