// Line records in a line list, the load and commit protocol of the line
// buffer, lines by index and the cached current line number.
#include "text/lines.h"

#include <cstddef>
#include <cstring>

#include "text/bytes.h"
#include "text/memory.h"
#include "text/original_bytes.h"

namespace {

// What keys the number cache of line: the record before it, or the list's
// header before the first line.
const void* number_key_of(const line_record* line) {
    // The list header's address stands in for a missing predecessor, so the first line has a key
    // of its own; null is left to mean that no line was current when the cache was set.
    const line_record* predecessor = prev_line(line);
    if (predecessor == nullptr) return &current_text_state.lines;
    return predecessor;
}

// The length that keys the number cache: the header has none.
int32_t key_length_of(const line_record* line) {
    // The length is compared along with the address, so a predecessor that was edited, or another
    // record now lying at the same address, does not match unless its length is also the same.
    const line_record* predecessor = prev_line(line);
    return predecessor != nullptr ? predecessor->length : 0;
}

// A follower that is not registered is null and is passed over.
void follow_replacement(line_record** follower, const line_record* old_record,
                        line_record* new_record) {
    if (follower != nullptr && *follower == old_record) *follower = new_record;
}

}  // namespace

line_length_field& line_length_field::operator=(int32_t n) {
    // The record is reached by stepping back from this field, so the field's place in the header
    // is fixed here.
    static_assert(offsetof(line_record, length) == 8);
    auto* r = reinterpret_cast<line_record*>(reinterpret_cast<char*>(this) - 8);
    uint16_t v = line_bits::load(bits);
    auto room = static_cast<uint16_t>(v >> line_bits::room_shift);
    // Read before anything is stored: for room codes 0 to 6 the capacity is found through the old
    // length, and would be lost once the new length is in place.
    int32_t capacity = line_capacity(r);
    if (n > capacity) n = capacity;
    if (n > line_record_max_length) n = line_record_max_length;
    if (n < 0) n = 0;
    // A capacity word in front of the record does not depend on the length, so that code stays as
    // it is.
    if (room != line_bits::capacity_in_front) {
        // The room after the text says the capacity: as its size, or in
        // its first two bytes.
        room = static_cast<uint16_t>(capacity - n);
        // With capacity 10, length 7 leaves 3 bytes of room and code 3. Length 2 leaves 8, more
        // than a code can say, so the code becomes 6 and the value 10 is written to text[2] and
        // text[3]. The word always fits, since room is at least 6 here, but it overwrites old
        // characters: text still wanted from beyond the new length must be moved before the length
        // is lowered.
        if (room > line_bits::most_room_in_code) {
            room = line_bits::capacity_after_text;
            unsigned char word[2];
            line_bits::store(word, static_cast<uint16_t>(capacity));
            std::memcpy(r->text + n, word, sizeof word);
        }
    }
    line_bits::store(bits, static_cast<uint16_t>((v & line_bits::flags_mask) |
                                                 (room << line_bits::room_shift) | n));
    return *this;
}

void line_watch_forget(const line_record* record) {
    // Several slots may refer to the same record, so the search goes on after a match.
    for (line_record** slot : line_watch)
        if (slot != nullptr && *slot == record) *slot = nullptr;
}

void line_list_free(line_list* lines) {
    // Last line first: each free list of the pool then hands its blocks out
    // again in the order of the lines they held, so records made next lie
    // in the order they are made, as those did.
    for (line_record* line = lines->last; line != nullptr;) {
        // The link is read first, because the record is the pool's again once it is freed.
        line_record* preceding = prev_line(line);
        line_record_free(line);
        line = preceding;
    }
    list_clear(lines);
}

line_record* line_record_copy(const line_record* line) {
    int32_t length = line->length;
    line_record* copy = line_record_sized(length, line_annex_bytes(line));
    std::memcpy(copy->text, line->text, static_cast<size_t>(length));
    line_annex_copy(line, copy);
    return copy;
}

void line_record_changed(line_record* record) {
    record->flags &= static_cast<uint8_t>(~line_tab_spans);  // its blanks are written as blanks
    // Only the current file is edited in place; a record of a buffer marked
    // here costs the current file a measurement, nothing more.
    list_touch(&current_text_state.lines);
}

namespace {

// Gives record the spans that an edit of its text between columns from and
// to (of the text before, spans as they were) leaves: those before stay,
// those after move by shift.
void keep_spans_around(line_record* record, const tab_span* spans, int32_t count, int32_t from,
                       int32_t to, int32_t shift) {
    // Spans are half open, and one that overlaps the edited columns is dropped whole. Removing
    // columns 4 and 5 (from 4, to 6, shift -2) keeps 0..4, drops 5..8 and turns 8..16 into 6..14.
    tab_span kept[max_tab_spans];
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (spans[i].end <= from)
            kept[n++] = spans[i];
        else if (spans[i].start >= to)
            kept[n++] = {static_cast<int16_t>(spans[i].start + shift),
                         static_cast<int16_t>(spans[i].end + shift)};
    }
    // The checksum is of the text after the edit, so callers change both text and length before
    // they come here.
    line_set_spans(record, kept, n,
                   static_cast<uint32_t>(line_checksum(record->text, record->length)));
}

}  // namespace

void line_record_remove(line_record* record, int32_t at, int32_t n) {
    // A range that does not lie wholly within the text changes nothing; it is not cut to fit.
    if (n <= 0 || at < 0 || at + n > record->length) return;
    tab_span spans[max_tab_spans];
    // Taken while the old text still stands, since keep_spans_around compares columns of the text
    // before the edit.
    int32_t count = line_spans_now(record, spans);
    // The tail moves while the length is still the old one: lowering the length may store the
    // capacity just after the new end, where characters of the tail would still lie. Removing 2 at
    // column 3 of 10 moves 5 bytes.
    std::memmove(record->text + at, record->text + at + n,
                 static_cast<size_t>(record->length - at - n));
    record->length -= n;
    keep_spans_around(record, spans, count, at, at + n, -n);
    list_touch(&current_text_state.lines);
}

void line_record_put(line_record* record, int32_t at, char c) {
    // Writing the character that is already there is no edit: the spans stay and the list is not
    // marked as changed.
    if (at < 0 || at >= record->length || record->text[at] == c) return;
    tab_span spans[max_tab_spans];
    int32_t count = line_spans_now(record, spans);
    record->text[at] = c;
    // The edited range is one column and nothing shifts, so at most a span covering that column is
    // lost.
    keep_spans_around(record, spans, count, at, at + 1, 0);
    list_touch(&current_text_state.lines);
}

void line_run_leaving(line_list*, line_record* first, line_record* last) {
    // The neighbours are found through the run's own links, so this must run before the records
    // are unlinked.
    line_record* before = prev_line(first);
    line_record* after = next_line(last);
    bool inside = before != nullptr && (before->flags & line_continues) != 0 &&
                  (first->flags & line_continued) != 0 && after != nullptr &&
                  (after->flags & line_continued) != 0;
    // Both outer boundaries are joined at this point; each record of the run, the last included,
    // must also continue. For parts A, B, C of one line, taking out B leaves A and C joined, with
    // their flags still agreeing.
    for (line_record* r = first; inside; r = next_line(r)) {
        if ((r->flags & line_continues) == 0) inside = false;
        if (r == last) break;
    }
    if (inside) return;
    if (before != nullptr) before->flags &= static_cast<uint8_t>(~line_continues);
    if (after != nullptr) after->flags &= static_cast<uint8_t>(~line_continued);
}

void line_run_entered(line_list*, line_record* first, line_record* last) {
    // The run must already be linked in, as its neighbours are read from its links.
    line_record* above = prev_line(first);
    line_record* after = next_line(last);
    if (above != nullptr) {
        above->flags = static_cast<uint8_t>((above->flags & ~line_continues) |
                                            ((first->flags & line_continued) ? line_continues : 0));
    } else {
        // With no record above there is nothing to continue, so the flag is cleared to keep the
        // first line of the list a line start; the last record is treated likewise at the other
        // end.
        first->flags &= static_cast<uint8_t>(~line_continued);
    }
    if (after != nullptr)
        after->flags = static_cast<uint8_t>((after->flags & ~line_continued) |
                                            ((last->flags & line_continues) ? line_continued : 0));
    else
        last->flags &= static_cast<uint8_t>(~line_continues);
}

void line_run_apart(line_record* first, line_record* last) {
    first->flags &= static_cast<uint8_t>(~line_continued);
    last->flags &= static_cast<uint8_t>(~line_continues);
}

void line_continue_into_next(line_record* line) {
    line_record* next = next_line(line);
    // The last record never gets the flag here, since no record below could carry the matching
    // one.
    if (next == nullptr) return;
    line->flags |= line_continues;
    next->flags |= line_continued;
}

void line_load() {
    // A buffer with a length may hold an edit not yet committed, which loading again would
    // overwrite.
    if (line_buffer.length != 0 || current_line == nullptr) return;
    // Columns past the text read as blanks, so nothing of the line held before shows through.
    std::memset(line_buffer.text, ' ', line_buffer_size);
    int32_t length = current_line->length;
    if (length > line_buffer_size) length = line_buffer_size;
    if (length < 0) length = 0;
    std::memcpy(line_buffer.text, current_line->text, static_cast<size_t>(length));
    line_buffer.length = length;
}

void line_commit_emptied() {
    // Length 0 is ambiguous: it also means that nothing was loaded. Only a caller that knows the
    // buffer was in use may call this, or an untouched current line would lose its text.
    if (line_buffer.length == 0) {
        if (current_line == nullptr) return;
        current_line->length = 0;
        line_record_changed(current_line);
        return;
    }
    line_commit();
}

void line_replace_record(line_record* old_record, line_record* new_record) {
    line_list* lines = &current_text_state.lines;
    // Taken while the old record is still linked; null stands for the place before the first
    // record.
    line_record* before = prev_line(old_record);
    int status = list_ok;
    list_unlink(lines, old_record, &status);
    list_insert_after(lines, before, new_record, &status);
    if (current_line == old_record) current_line = new_record;
    follow_replacement(commit_follower_top, old_record, new_record);
    follow_replacement(commit_follower_bottom, old_record, new_record);
    // The slots must move before the old record is freed, because freeing it empties every slot
    // that still refers to it.
    for (line_record** slot : line_watch) follow_replacement(slot, old_record, new_record);
    line_record_free(old_record);
}

void line_commit() {
    if (line_buffer.length == 0) return;
    if (line_buffer.length > max_line_length - 1) line_buffer.length = max_line_length;
    if (current_line == nullptr) {
        line_buffer.length = 0;
        return;
    }
    // The length is compared first, which also keeps memcmp within the record's text. Equal text
    // still goes on to be stored when line_spans_outgrown says so.
    if (line_buffer.length == current_line->length &&
        std::memcmp(line_buffer.text, current_line->text,
                    static_cast<size_t>(line_buffer.length)) == 0 &&
        !line_spans_outgrown(current_line)) {
        line_buffer.length = 0;  // the text as it was: the record stays as read
        return;
    }
    read_span kept[line_buffer_size + 1];
    // Worked out while the record still holds its old text, which the copy below overwrites.
    int32_t kept_count = line_annex_kept(current_line, line_buffer.text, line_buffer.length, kept);
    int32_t annex = kept_count > 0 ? annex_bytes_of_entries(kept_count) : 0;
    // A longer text gets a new record even if the old one has spare room. An annex needs room of
    // its own: a record made to its length reports 0, so any annex there forces a replacement,
    // while with a room of 40, a text of 20 and an annex of 12 fit in place.
    if (line_buffer.length > current_line->length ||
        (annex > 0 && line_buffer.length + annex > line_annex_room(current_line))) {
        line_record* new_record = line_record_sized(line_buffer.length, annex);
        // Only the continuation is carried over, so the boundaries with both neighbours still
        // agree.
        new_record->flags = current_line->flags & line_continuation;
        line_replace_record(current_line, new_record);
    }
    // After a replacement current_line is already the new record, so the steps from here on serve
    // both cases.
    line_record_changed(current_line);
    current_line->length = line_buffer.length;
    std::memcpy(current_line->text, line_buffer.text, static_cast<size_t>(line_buffer.length));
    // Put in last, because its checksum is taken over the text now in the record.
    if (kept_count > 0)
        line_annex_put(
            current_line, kept, kept_count,
            static_cast<uint32_t>(line_checksum(current_line->text, line_buffer.length)));
    line_buffer.length = 0;
}

void line_join_next() {
    line_record* upper = current_line;
    line_record* lower = upper != nullptr ? next_line(upper) : nullptr;
    if (lower == nullptr) return;
    tab_span spans[max_tab_spans];
    int32_t count = line_spans_now(upper, spans);
    tab_span lower_spans[max_tab_spans];
    int32_t lower_count = line_spans_now(lower, lower_spans);
    // Columns of the lower text move right by the upper length: with 10 characters above, 2..8
    // becomes 12..18. Spans beyond max_tab_spans are left out.
    for (int32_t i = 0; i < lower_count && count < max_tab_spans; ++i)
        spans[count++] = {static_cast<int16_t>(lower_spans[i].start + upper->length),
                          static_cast<int16_t>(lower_spans[i].end + upper->length)};
    int32_t length = upper->length + lower->length;
    line_record* joined = line_record_sized(length, count > 0 ? annex_bytes_for(spans, count) : 0);
    std::memcpy(joined->text, upper->text, static_cast<size_t>(upper->length));
    std::memcpy(joined->text + upper->length, lower->text, static_cast<size_t>(lower->length));
    // The joined record starts as the upper one did and ends as the lower one does; the boundary
    // between them is gone.
    joined->flags =
        static_cast<uint8_t>((upper->flags & line_continued) | (lower->flags & line_continues));
    line_set_spans(joined, spans, count,
                   static_cast<uint32_t>(line_checksum(joined->text, joined->length)));
    // This frees upper, so it must not be read afterwards; current_line now refers to joined.
    line_replace_record(upper, joined);
    // Continued from the joined line exactly as far as it continues below.
    lower->flags = static_cast<uint8_t>((lower->flags & ~line_continued) |
                                        ((lower->flags & line_continues) ? line_continued : 0));
    list_touch(&current_text_state.lines);
}

int32_t line_run_number(const line_record* first, const line_record* last, int32_t count) {
    if (first == nullptr || last == nullptr || count < 1) return 0;
    int32_t number = 1;
    const line_record* line = current_text_state.lines.first;
    for (; line != nullptr && line != first; line = next_line(line)) ++number;
    if (line == nullptr) return 0;
    // The first record is already counted, so a run of 3 takes 2 steps. If the list ends early,
    // line is null and cannot equal last, which gives 0.
    for (int32_t i = 1; i < count && line != nullptr; ++i) line = next_line(line);
    return line == last ? number : 0;
}

line_record* line_at(int32_t n) {
    line_list* lines = &current_text_state.lines;
    if (lines->count == 0) return nullptr;
    int32_t taken = 0;
    int status = list_ok;
    return list_walk(lines, lines->first, '+', &taken, n, &status);
}

int32_t current_line_number_keyed() {
    // A cached number of 0 or less counts as unset, which leaves 0 free to mean no answer.
    if (current_line == nullptr || current_line_number_cache <= 0) return 0;
    if (number_key_of(current_line) == line_number_key &&
        key_length_of(current_line) == line_number_key_length)
        return current_line_number_cache;
    return 0;
}

int32_t current_line_number() {
    if (current_line == nullptr) return 0;
    // The cache is 1-based and the result 0-based: a cached 5 gives 4.
    if (current_line_number_keyed() > 0 || line_number_cache_trusted)
        return current_line_number_cache - 1;
    return current_line_number_count();
}

int32_t current_line_number_count() {
    if (current_line == nullptr) return 0;
    int32_t index = 0;
    // If the current line is not in the list, the walk runs to the end and the index equals the
    // number of records.
    for (const line_record* r = current_text_state.lines.first; r != nullptr && r != current_line;
         r = next_line(r))
        ++index;
    current_line_number_set(index + 1);
    return index;
}

void current_line_number_set(int32_t number) {
    current_line_number_cache = number;
    // With no current line the key is null, which number_key_of never returns, so this number
    // cannot match a line that becomes current later.
    line_number_key = current_line != nullptr ? number_key_of(current_line) : nullptr;
    line_number_key_length = current_line != nullptr ? key_length_of(current_line) : 0;
}
