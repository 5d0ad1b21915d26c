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

char* annex_end(line_record* r) { return r->text + r->capacity; }
const char* annex_end(const line_record* r) { return r->text + r->capacity; }

annex_trailer trailer_of(const line_record* r) {
    annex_trailer t;
    std::memcpy(&t, annex_end(r) - trailer_bytes, sizeof t);
    return t;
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
    annex_trailer t{checksum, static_cast<uint16_t>(length), static_cast<uint16_t>(tab_count)};
    std::memcpy(end - trailer_bytes, &t, sizeof t);
    char* spans = end - annex_bytes;
    for (int32_t i = 0; i < tab_count; ++i) {
        spans[span_bytes * i] = static_cast<char>(tabs[i].start);
        spans[span_bytes * i + 1] = static_cast<char>(tabs[i].end);
    }
    r->flags = line_read_annex;
    if (part != nullptr) {
        annex_part p{part->line, part->index};
        std::memcpy(end - trailer_bytes - part_bytes, &p, sizeof p);
        r->flags |= line_split_part;
        if (part->last) r->flags |= line_last_part;
    }
    return r;
}

void line_annex_copy(const line_record* from, line_record* to) {
    int32_t bytes = line_annex_bytes(from);
    if (bytes == 0) return;
    std::memcpy(annex_end(to) - bytes, annex_end(from) - bytes, static_cast<size_t>(bytes));
    to->flags = from->flags;
}

bool line_as_read(const line_record* record, uint32_t checksum, original_line* out) {
    if ((record->flags & line_read_annex) == 0) return false;
    annex_trailer t = trailer_of(record);
    if (t.length != record->length || t.checksum != checksum) return false;
    bool split = (record->flags & line_split_part) != 0;
    const char* end = annex_end(record);
    const auto* spans =
        reinterpret_cast<const unsigned char*>(end - annex_bytes_for(t.tab_count, split));
    int32_t from = 0;
    for (int32_t i = 0; i < t.tab_count; ++i) {
        int32_t start = spans[span_bytes * i], stop = spans[span_bytes * i + 1];
        if (start < from || stop <= start || stop > record->length) return false;
        for (int32_t c = start; c < stop; ++c)
            if (record->text[c] != ' ') return false;
        from = stop;
    }
    out->spans = spans;
    out->tab_count = t.tab_count;
    out->split = split;
    out->part = {};
    if (split) {
        annex_part p;
        std::memcpy(&p, end - trailer_bytes - part_bytes, sizeof p);
        out->part = {p.line, p.index, (record->flags & line_last_part) != 0};
    }
    return true;
}

namespace {

// Copies n bytes in steps of 8, so up to 7 bytes more are read and written:
// the runs between TABs are short, and a call of memcpy for each costs more
// than the copy.  The annex (8 bytes at least) lies after the text, so the
// reads stay inside the record.
void copy_run(char* to, const char* from, int32_t n) {
    for (int32_t i = 0; i < n; i += 8) std::memcpy(to + i, from + i, 8);
}

}  // namespace

int32_t line_original_bytes(const line_record* record, const original_line& original, char* out) {
    int32_t n = 0, from = 0;
    for (int32_t i = 0; i < original.tab_count; ++i) {
        int32_t start = original.spans[span_bytes * i], stop = original.spans[span_bytes * i + 1];
        copy_run(out + n, record->text + from, start - from);
        n += start - from;
        out[n++] = '\t';
        from = stop;
    }
    copy_run(out + n, record->text + from, record->length - from);
    return n + record->length - from;
}
