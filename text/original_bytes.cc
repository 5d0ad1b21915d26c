// The annex of TAB spans: building it, reading it, keeping it in step with
// an edited text, and the bytes a record stands for on disk.  Annex fields
// are read and written with memcpy, as the annex has no alignment of its
// own.
#include "text/original_bytes.h"

#include <algorithm>
#include <cstring>

namespace {

struct annex_trailer {
    uint32_t checksum;  // line checksum of the text the spans describe
    uint16_t length;    // that text's length
    uint16_t entries;   // span entries in the annex
};

// One entry: gap columns after the previous span, then width columns that
// were one TAB (width 0: the gap only).
struct span_entry {
    uint8_t gap;
    uint8_t width;
};

constexpr int32_t trailer_bytes = sizeof(annex_trailer);
constexpr int32_t entry_bytes = sizeof(span_entry);
constexpr int32_t widest_entry = UINT8_MAX;
static_assert(trailer_bytes == 8 && entry_bytes == 2);
// The widest copy of a run that line_record_new_expanded makes at once.
constexpr int32_t wide_step = 16;

// Only a record with room of its own has an annex (text/lines.h).
char* annex_end(line_record* r) { return r->text + line_capacity(r); }
const char* annex_end(const line_record* r) { return r->text + line_capacity(r); }

annex_trailer trailer_of(const line_record* r) {
    annex_trailer t;
    std::memcpy(&t, annex_end(r) - trailer_bytes, sizeof t);
    return t;
}

int32_t annex_bytes_of(int32_t entries) { return trailer_bytes + entry_bytes * entries; }

const unsigned char* entries_of(const line_record* r, int32_t entries) {
    return reinterpret_cast<const unsigned char*>(annex_end(r) - annex_bytes_of(entries));
}

// A span an entry can hold.
bool encodable(const tab_span& s) { return s.end > s.start && s.end - s.start <= widest_entry; }

// The entries the spans take (spans too wide for one are left out).
int32_t entries_for(const tab_span* spans, int32_t count) {
    int32_t entries = 0, from = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!encodable(spans[i])) continue;
        entries += 1 + (spans[i].start - from) / widest_entry;
        from = spans[i].end;
    }
    return entries;
}

// Writes the entries of the spans before end (entries_for of them).
void put_entries(char* at, const tab_span* spans, int32_t count) {
    int32_t from = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!encodable(spans[i])) continue;
        int32_t gap = spans[i].start - from;
        for (; gap >= widest_entry; gap -= widest_entry) {
            span_entry skip{widest_entry, 0};
            std::memcpy(at, &skip, entry_bytes);
            at += entry_bytes;
        }
        span_entry e{static_cast<uint8_t>(gap),
                     static_cast<uint8_t>(spans[i].end - spans[i].start)};
        std::memcpy(at, &e, entry_bytes);
        at += entry_bytes;
        from = spans[i].end;
    }
}

// Writes the annex of the spans (entries of them) and the flag.
void put_annex(line_record* r, const tab_span* spans, int32_t count, int32_t entries,
               uint32_t checksum) {
    char* end = annex_end(r);
    put_entries(end - annex_bytes_of(entries), spans, count);
    annex_trailer t{checksum, static_cast<uint16_t>(r->length), static_cast<uint16_t>(entries)};
    std::memcpy(end - trailer_bytes, &t, sizeof t);
    r->flags |= line_tab_spans;
}

// Whether the n bytes at text are all blanks.  A span of up to 8 is tested
// as one word: the 8 bytes from its start lie inside the record, as the
// annex (8 bytes at least) follows the text.
bool blanks_at(const char* text, int32_t n) {
    static const unsigned char first_bytes[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    if (n <= 8) {
        uint64_t word, mask, blanks;
        std::memcpy(&word, text, sizeof word);
        std::memcpy(&mask, first_bytes + 8 - n, sizeof mask);
        std::memcpy(&blanks, "        ", sizeof blanks);
        return ((word ^ blanks) & mask) == 0;
    }
    for (int32_t c = 0; c < n; ++c)
        if (text[c] != ' ') return false;
    return true;
}

// Reads the entries of r's annex as spans inside a text of length bytes at
// text; each must be blanks there.  Returns their count, or 0.
int32_t decode(const line_record* r, int32_t entries, const char* text, int32_t length,
               tab_span* out) {
    const unsigned char* e = entries_of(r, entries);
    int32_t n = 0, column = 0;
    for (int32_t i = 0; i < entries; ++i, e += entry_bytes) {
        column += e[0];
        if (e[1] == 0) continue;
        int32_t end = column + e[1];
        if (end > length || !blanks_at(text + column, e[1])) return 0;
        out[n++] = {static_cast<int16_t>(column), static_cast<int16_t>(end)};
        column = end;
    }
    return n;
}

// Copies n bytes in steps of 8, so up to 7 bytes more are read and written:
// the runs between TABs are short, and a call of memcpy for each costs more
// than the copy.  The annex (8 bytes at least) lies after the text, so the
// reads and writes stay inside the record.
void copy_run(char* to, const char* from, int32_t n) {
    for (int32_t i = 0; i < n; i += 8) std::memcpy(to + i, from + i, 8);
}

}  // namespace

int32_t annex_bytes_for(const tab_span* spans, int32_t count) {
    return annex_bytes_of(entries_for(spans, count));
}

int32_t line_annex_bytes(const line_record* record) {
    if ((record->flags & line_tab_spans) == 0) return 0;
    return annex_bytes_of(trailer_of(record).entries);
}

line_record* line_record_new_with_spans(const char* text, int32_t length, uint32_t checksum,
                                        const tab_span* spans, int32_t count,
                                        uint8_t continuation) {
    int32_t entries = count > 0 ? entries_for(spans, count) : 0;
    line_record* r = line_record_sized(length, entries > 0 ? annex_bytes_of(entries) : 0);
    std::memcpy(r->text, text, static_cast<size_t>(length));
    r->flags = continuation;
    if (entries > 0) put_annex(r, spans, count, entries, checksum);
    return r;
}

line_record* line_record_new_expanded(const char* source, int32_t length, const read_span* spans,
                                      int32_t count, int32_t (*line_sum)(const char*, int32_t),
                                      uint32_t* checksum) {
    static_assert(sizeof(read_span) == entry_bytes);
    line_record* r = line_record_sized(length, annex_bytes_of(count));
    // Runs and blanks front to back, each overwriting what the last one
    // wrote past its end; the annex is written after them.  The record's
    // fields are read once: the stores into its text might change them.
    char* text = r->text;
    char* const end = text + line_capacity(r);
    const int32_t wide_until =
        static_cast<int32_t>(end - text) - wide_step;  // copied exactly from here
    int32_t from = 0, column = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t start = column + spans[i].gap, stop = start + spans[i].width;
        // A run between TABs in one step of 16 where the record has room.
        if (start - column <= wide_step && column <= wide_until)
            std::memcpy(text + column, source + from, wide_step);
        else
            copy_run(text + column, source + from, start - column);
        from += start - column + 1;
        if (stop - start <= 8)
            std::memcpy(text + start, "        ", 8);
        else
            std::memset(text + start, ' ', static_cast<size_t>(stop - start));
        column = stop;
    }
    copy_run(text + column, source + from, length - column);
    *checksum = static_cast<uint32_t>(line_sum(r->text, length));
    std::memcpy(end - annex_bytes_of(count), spans, sizeof *spans * static_cast<size_t>(count));
    annex_trailer t{*checksum, static_cast<uint16_t>(length), static_cast<uint16_t>(count)};
    std::memcpy(end - trailer_bytes, &t, sizeof t);
    r->flags = line_tab_spans;
    return r;
}

void line_annex_copy(const line_record* from, line_record* to) {
    int32_t bytes = line_annex_bytes(from);
    to->flags = from->flags;
    if (bytes == 0) return;
    std::memcpy(annex_end(to) - bytes, annex_end(from) - bytes, static_cast<size_t>(bytes));
}

int32_t line_spans(const line_record* record, uint32_t checksum, tab_span* out) {
    if ((record->flags & line_tab_spans) == 0) return 0;
    annex_trailer t = trailer_of(record);
    if (t.length != record->length || t.checksum != checksum) return 0;
    return decode(record, t.entries, record->text, record->length, out);
}

int32_t line_spans_now(const line_record* record, tab_span* out) {
    if ((record->flags & line_tab_spans) == 0) return 0;
    return line_spans(record, static_cast<uint32_t>(line_checksum(record->text, record->length)),
                      out);
}

void line_set_spans(line_record* record, const tab_span* spans, int32_t count, uint32_t checksum) {
    record->flags &= static_cast<uint8_t>(~line_tab_spans);
    int32_t entries = count > 0 ? entries_for(spans, count) : 0;
    if (entries == 0 || record->length + annex_bytes_of(entries) > line_annex_room(record)) return;
    put_annex(record, spans, count, entries, checksum);
}

namespace {

// The length of the start that a and b share, of at most n bytes: eight
// bytes compared at a time.
int32_t shared_start(const char* a, const char* b, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) return i + __builtin_ctzll(x ^ y) / 8;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// The length of the end that the a_end and b_end ranges share, at most n.
int32_t shared_end(const char* a_end, const char* b_end, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a_end - i - 8, sizeof x);
        std::memcpy(&y, b_end - i - 8, sizeof y);
        if (x != y) return i + __builtin_clzll(x ^ y) / 8;
    }
    while (i < n && a_end[-1 - i] == b_end[-1 - i]) ++i;
    return i;
}

}  // namespace

int32_t spans_kept(const tab_span* spans, int32_t count, const char* old_text, int32_t old_length,
                   const char* new_text, int32_t new_length, tab_span* out) {
    const int32_t shorter = std::min(old_length, new_length);
    const int32_t prefix = shared_start(old_text, new_text, shorter);
    const int32_t suffix =
        shared_end(old_text + old_length, new_text + new_length, shorter - prefix);
    const int32_t moved_from = old_length - suffix, shift = new_length - old_length;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (spans[i].end <= prefix)
            out[n++] = spans[i];
        else if (spans[i].start >= moved_from)
            out[n++] = {static_cast<int16_t>(spans[i].start + shift),
                        static_cast<int16_t>(spans[i].end + shift)};
    }
    return n;
}

int32_t annex_bytes_of_entries(int32_t count) { return annex_bytes_of(count); }

int32_t line_annex_kept(const line_record* record, const char* new_text, int32_t new_length,
                        read_span* out) {
    if ((record->flags & line_tab_spans) == 0) return 0;
    annex_trailer t = trailer_of(record);
    const int32_t old_length = t.length;
    if (old_length < record->length ||
        old_length + annex_bytes_of(t.entries) > line_annex_room(record) ||
        static_cast<uint32_t>(line_checksum(record->text, old_length)) != t.checksum)
        return 0;
    const char* old_text = record->text;
    const int32_t shorter = std::min(old_length, new_length);
    const int32_t prefix = shared_start(old_text, new_text, shorter);
    const int32_t moved_from =
        old_length - shared_end(old_text + old_length, new_text + new_length, shorter - prefix);
    const int32_t shift = new_length - old_length;
    const auto* e = reinterpret_cast<const read_span*>(entries_of(record, t.entries));
    int32_t n = 0, column = 0, kept_end = 0;  // kept_end: the new column after the last kept span
    for (int32_t i = 0; i < t.entries; ++i) {
        column += e[i].gap;
        if (e[i].width == 0) continue;
        int32_t start = column, end = column + e[i].width;
        column = end;
        if (start >= moved_from) {
            start += shift;
        } else if (end > prefix) {
            continue;  // it touches what changed
        }
        int32_t gap = start - kept_end;
        for (; gap >= widest_entry; gap -= widest_entry) out[n++] = {widest_entry, 0};
        out[n++] = {static_cast<uint8_t>(gap), e[i].width};
        kept_end = start + e[i].width;
    }
    return n;
}

void line_annex_put(line_record* record, const read_span* entries, int32_t count,
                    uint32_t checksum) {
    record->flags &= static_cast<uint8_t>(~line_tab_spans);
    if (count == 0 || record->length + annex_bytes_of(count) > line_annex_room(record)) return;
    char* end = annex_end(record);
    std::memcpy(end - annex_bytes_of(count), entries, sizeof *entries * static_cast<size_t>(count));
    annex_trailer t{checksum, static_cast<uint16_t>(record->length), static_cast<uint16_t>(count)};
    std::memcpy(end - trailer_bytes, &t, sizeof t);
    record->flags |= line_tab_spans;
}

bool line_spans_outgrown(const line_record* record) {
    return (record->flags & line_tab_spans) != 0 && trailer_of(record).length > record->length;
}

int32_t line_spans_as_made(const line_record* record, int32_t* length, tab_span* out) {
    if ((record->flags & line_tab_spans) == 0) return 0;
    annex_trailer t = trailer_of(record);
    if (t.length < record->length ||
        t.length + annex_bytes_of(t.entries) > line_annex_room(record) ||
        static_cast<uint32_t>(line_checksum(record->text, t.length)) != t.checksum)
        return 0;
    *length = t.length;
    return decode(record, t.entries, record->text, t.length, out);
}

int32_t current_line_spans(tab_span* out) {
    if (current_line == nullptr) return 0;
    if (line_buffer.length <= 0) return line_spans_now(current_line, out);
    tab_span made[max_tab_spans];
    int32_t length = 0;
    int32_t count = line_spans_as_made(current_line, &length, made);
    if (count == 0) return 0;
    return spans_kept(made, count, current_line->text, length, line_buffer.text, line_buffer.length,
                      out);
}

line_record* line_spans_snapshot(const line_record* line, int32_t length, int32_t from) {
    if (line == nullptr || (line->flags & line_tab_spans) == 0) return nullptr;
    bool buffer = line == current_line && line_buffer.length > 0;
    // The whole line as its record holds it (mostly so when a change
    // begins): a copy, checked when it is given back.
    if (length < 0 && from == 0 && !line_spans_outgrown(line) &&
        (!buffer ||
         (line_buffer.length == line->length &&
          std::memcmp(line_buffer.text, line->text, static_cast<size_t>(line->length)) == 0)))
        return line_record_copy(line);
    tab_span all[max_tab_spans];
    int32_t all_count = buffer ? current_line_spans(all) : line_spans_now(line, all);
    const line_record* shown = buffer ? &line_buffer : line;
    from = std::clamp<int32_t>(from, 0, shown->length);
    if (length < 0 || length > shown->length - from) length = shown->length - from;
    tab_span spans[max_tab_spans];
    int32_t count = 0;
    for (int32_t i = 0; i < all_count; ++i)
        if (all[i].start >= from && all[i].end <= from + length)
            spans[count++] = {static_cast<int16_t>(all[i].start - from),
                              static_cast<int16_t>(all[i].end - from)};
    if (count == 0) return nullptr;
    line_record* copy = line_record_new(length + annex_bytes_for(spans, count));
    copy->length = length;
    std::memcpy(copy->text, shown->text + from, static_cast<size_t>(length));
    line_set_spans(copy, spans, count,
                   static_cast<uint32_t>(line_checksum(copy->text, copy->length)));
    return copy;
}

void line_spans_restore(line_record* line, const line_record* snapshot) {
    if (snapshot == nullptr || line == nullptr || line->length != snapshot->length ||
        std::memcmp(line->text, snapshot->text, static_cast<size_t>(line->length)) != 0)
        return;
    tab_span spans[max_tab_spans];
    auto checksum = static_cast<uint32_t>(line_checksum(line->text, line->length));
    int32_t count = line_spans(snapshot, checksum, spans);
    if (count == 0) return;
    if (line->length + annex_bytes_for(spans, count) <= line_annex_room(line)) {
        line_set_spans(line, spans, count, checksum);
        return;
    }
    line_record* roomier = line_record_new(line->length + annex_bytes_for(spans, count));
    roomier->length = line->length;
    std::memcpy(roomier->text, line->text, static_cast<size_t>(line->length));
    roomier->flags = line->flags & line_continuation;
    line_set_spans(roomier, spans, count, checksum);
    line_replace_record(line, roomier);
}

int32_t line_length_on_disk(const line_record* record) {
    tab_span spans[max_tab_spans];
    int32_t length = record->length;
    for (int32_t i = 0, n = line_spans_now(record, spans); i < n; ++i)
        length -= spans[i].end - spans[i].start - 1;
    return length;
}

int32_t line_bytes_on_disk(const line_record* record, uint32_t checksum, char* out) {
    annex_trailer t{};
    if ((record->flags & line_tab_spans) != 0) t = trailer_of(record);
    const int32_t length = record->length;
    if (t.entries == 0 || t.length != length || t.checksum != checksum) {
        std::memcpy(out, record->text, static_cast<size_t>(length));
        return length;
    }
    const unsigned char* e = entries_of(record, t.entries);
    int32_t n = 0, from = 0, column = 0;
    for (int32_t i = 0; i < t.entries; ++i, e += entry_bytes) {
        column += e[0];
        if (e[1] == 0) continue;
        int32_t stop = column + e[1];
        if (stop > length || !blanks_at(record->text + column, e[1])) {
            // Not the text the spans were made for: as it stands.
            std::memcpy(out, record->text, static_cast<size_t>(length));
            return length;
        }
        // A run between TABs in one step of 16 where the record has room.
        if (column - from <= wide_step && from + wide_step <= line_capacity(record))
            std::memcpy(out + n, record->text + from, wide_step);
        else
            copy_run(out + n, record->text + from, column - from);
        n += column - from;
        out[n++] = '\t';
        from = column = stop;
    }
    copy_run(out + n, record->text + from, length - from);
    return n + length - from;
}
