// The annex of a record read from a file: building it, copying it, and
// rebuilding the original bytes from the expanded text.  Annex fields are
// read and written with memcpy, as the annex has no alignment of its own.
#include "text/original_bytes.h"

#include <cstring>

namespace {

struct annex_trailer {
    uint32_t checksum;   // line checksum of the text as read
    uint16_t length;     // the text's length as read
    uint16_t tab_count;  // spans in the annex
};

struct annex_part {
    uint32_t line;
    uint32_t index;
};

constexpr int32_t trailer_bytes = sizeof(annex_trailer);
constexpr int32_t part_bytes = sizeof(annex_part);
constexpr int32_t span_bytes = 2;
static_assert(trailer_bytes == 8 && part_bytes == 8);
static_assert(sizeof(tab_span) == span_bytes);
// The widest copy of a run that line_record_new_expanded makes at once.
constexpr int32_t wide_step = 16;

char* annex_end(line_record* r) { return r->text + r->capacity; }
const char* annex_end(const line_record* r) { return r->text + r->capacity; }

annex_trailer trailer_of(const line_record* r) {
    annex_trailer t;
    std::memcpy(&t, annex_end(r) - trailer_bytes, sizeof t);
    return t;
}

// Copies n bytes in steps of 8, so up to 7 bytes more are read and written:
// the runs between TABs are short, and a call of memcpy for each costs more
// than the copy.  The annex (8 bytes at least) lies after the text, so the
// reads and writes stay inside the record.
void copy_run(char* to, const char* from, int32_t n) {
    for (int32_t i = 0; i < n; i += 8) std::memcpy(to + i, from + i, 8);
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

void put_trailer(line_record* r, uint32_t checksum, int32_t tab_count) {
    annex_trailer t{checksum, static_cast<uint16_t>(r->length), static_cast<uint16_t>(tab_count)};
    std::memcpy(annex_end(r) - trailer_bytes, &t, sizeof t);
}

}  // namespace

int32_t annex_bytes_for(int32_t tab_count, bool split) {
    return trailer_bytes + (split ? part_bytes : 0) + span_bytes * tab_count;
}

int32_t line_annex_bytes(const line_record* record) {
    if ((record->flags & line_read_annex) == 0) return 0;
    return annex_bytes_for(trailer_of(record).tab_count, (record->flags & line_split_part) != 0);
}

line_record* line_record_new_as_read(const char* text, int32_t length, uint32_t checksum,
                                     const tab_span* tabs, int32_t tab_count,
                                     const split_part* part) {
    bool annex = tab_count > 0 || part != nullptr;
    int32_t annex_bytes = annex ? annex_bytes_for(tab_count, part != nullptr) : 0;
    line_record* r = line_record_new(length + annex_bytes);
    r->length = length;
    std::memcpy(r->text, text, static_cast<size_t>(length));
    if (!annex) return r;
    char* end = annex_end(r);
    put_trailer(r, checksum, tab_count);
    std::memcpy(end - annex_bytes, tabs, sizeof *tabs * static_cast<size_t>(tab_count));
    r->flags = line_read_annex;
    if (part != nullptr) {
        annex_part p{part->line, part->index};
        std::memcpy(end - trailer_bytes - part_bytes, &p, sizeof p);
        r->flags |= line_split_part;
        if (part->last) r->flags |= line_last_part;
    }
    return r;
}

line_record* line_record_new_expanded(const char* source, int32_t length, const tab_span* tabs,
                                      int32_t tab_count, int32_t (*line_sum)(const char*, int32_t),
                                      uint32_t* checksum) {
    int32_t annex_bytes = annex_bytes_for(tab_count, false);
    line_record* r = line_record_new(length + annex_bytes);
    r->length = length;
    // Runs and blanks front to back, each overwriting what the last one
    // wrote past its end; the annex is written after them.  The record's
    // fields are read once: the stores into its text might change them.
    char* text = r->text;
    const int32_t wide_until = r->capacity - wide_step;  // a run from here on is copied exactly
    int32_t from = 0, column = 0;
    for (int32_t i = 0; i < tab_count; ++i) {
        int32_t start = tabs[i].start, stop = tabs[i].end;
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
    std::memcpy(annex_end(r) - annex_bytes, tabs, sizeof *tabs * static_cast<size_t>(tab_count));
    *checksum = static_cast<uint32_t>(line_sum(r->text, length));
    put_trailer(r, *checksum, tab_count);
    r->flags = line_read_annex;
    return r;
}

void line_annex_copy(const line_record* from, line_record* to) {
    int32_t bytes = line_annex_bytes(from);
    if (bytes == 0) return;
    std::memcpy(annex_end(to) - bytes, annex_end(from) - bytes, static_cast<size_t>(bytes));
    to->flags = from->flags;
}

namespace {

// The TAB spans of a record whose annex holds its present length and
// checksum (their count in *tab_count), else null.
const unsigned char* spans_if_same(const line_record* record, uint32_t checksum,
                                   int32_t* tab_count) {
    if ((record->flags & line_read_annex) == 0) return nullptr;
    annex_trailer t = trailer_of(record);
    if (t.length != record->length || t.checksum != checksum) return nullptr;
    *tab_count = t.tab_count;
    bool split = (record->flags & line_split_part) != 0;
    return reinterpret_cast<const unsigned char*>(annex_end(record) -
                                                  annex_bytes_for(t.tab_count, split));
}

// Whether the span [start, stop) after column from is blanks inside the text.
bool span_is_blanks(const line_record* record, int32_t from, int32_t start, int32_t stop) {
    return start >= from && stop > start && stop <= record->length &&
           blanks_at(record->text + start, stop - start);
}

}  // namespace

bool line_as_read(const line_record* record, uint32_t checksum, original_line* out) {
    int32_t tab_count;
    const unsigned char* spans = spans_if_same(record, checksum, &tab_count);
    if (spans == nullptr) return false;
    int32_t from = 0;
    for (int32_t i = 0; i < tab_count; ++i) {
        int32_t start = spans[span_bytes * i], stop = spans[span_bytes * i + 1];
        if (!span_is_blanks(record, from, start, stop)) return false;
        from = stop;
    }
    bool split = (record->flags & line_split_part) != 0;
    out->spans = spans;
    out->tab_count = tab_count;
    out->split = split;
    out->part = {};
    if (split) {
        annex_part p;
        std::memcpy(&p, annex_end(record) - trailer_bytes - part_bytes, sizeof p);
        out->part = {p.line, p.index, (record->flags & line_last_part) != 0};
    }
    return true;
}

int32_t line_bytes_as_read(const line_record* record, uint32_t checksum, char* out) {
    int32_t tab_count;
    const unsigned char* spans = spans_if_same(record, checksum, &tab_count);
    if (spans == nullptr) return -1;
    int32_t n = 0, from = 0;
    for (int32_t i = 0; i < tab_count; ++i) {
        int32_t start = spans[span_bytes * i], stop = spans[span_bytes * i + 1];
        if (!span_is_blanks(record, from, start, stop)) return -1;
        // A run between TABs in one step of 16 where the record has room.
        if (start - from <= wide_step && from + wide_step <= record->capacity)
            std::memcpy(out + n, record->text + from, wide_step);
        else
            copy_run(out + n, record->text + from, start - from);
        n += start - from;
        out[n++] = '\t';
        from = stop;
    }
    copy_run(out + n, record->text + from, record->length - from);
    return n + record->length - from;
}
