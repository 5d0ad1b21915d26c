// The stream decoder of text files and read_text_file, which feeds it the
// file in chunks.  Runs of plain text bytes (0x20-0x7E, 0x80-0xFE) are
// found sixteen at a time and copied whole; every other byte goes through
// the byte rules one by one.
#include "storage/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "storage/disk_identity.h"
#include "storage/file_io.h"
#include "storage/text_file.h"
#include "text/bytes.h"
#include "text/line_pool.h"
#include "text/list.h"
#include "text/memory.h"
#include "text/original_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr unsigned char ctrl_z = 0x1A;
constexpr unsigned char cr = 0x0D;
constexpr unsigned char lf = 0x0A;
constexpr unsigned char tab = 0x09;
// Bytes that line_record_new_expanded may read past a line's source.
constexpr ptrdiff_t expanded_copy_slack = 16;
// Room in the single record of an empty file.
constexpr int32_t empty_file_room = 96;

// Not a plain byte: a control byte, 0x7F or 0xFF.
inline bool is_special(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xFF; }

// Text bytes that need a rule of their own (TAB, FF, CR) are text as well.
inline bool is_text_byte(unsigned char b) {
    return !is_special(b) || b == tab || b == 0x0C || b == cr || b == lf;
}

// The number of plain bytes at p, up to end.
size_t plain_run(const unsigned char* p, const unsigned char* end) {
    const unsigned char* start = p;
#if defined(__SSE2__)
    // With one added, the special bytes are exactly those at most 32, and 0x80.
    const __m128i one = _mm_set1_epi8(1);
    const __m128i limit = _mm_set1_epi8(32);
    const __m128i del = _mm_set1_epi8(static_cast<char>(0x80));
    while (end - p >= 16) {
        __m128i v = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), one);
        __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, limit), v);
        __m128i hit = _mm_or_si128(low, _mm_cmpeq_epi8(v, del));
        int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return static_cast<size_t>(p - start) + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && !is_special(*p)) ++p;
    return static_cast<size_t>(p - start);
}

void count_record(text_reader* r, int32_t length, uint32_t checksum) {
    r->text_bytes += static_cast<uint32_t>(length);
    r->lines += 1;
    r->checksum += checksum;
    if (r->lines % progress_line_step == 0 && reading_progress != nullptr)
        reading_progress(static_cast<int32_t>(r->lines));
}

// A line as it came, with nothing to remember of its bytes.
void store_text(text_reader* r, const char* text, int32_t length) {
    line_record* record = line_record_new_exact(length);
    std::memcpy(record->text, text, static_cast<size_t>(length));
    list_append(r->list, record);
    count_record(r, length, static_cast<uint32_t>(line_checksum(text, length)));
}

// The record being built, with its expanded TABs and, for a part of a long
// line, its continuation (ends_line: the part that ends it).
void store_record(text_reader* r, bool ends_line) {
    auto checksum = static_cast<uint32_t>(line_checksum(r->text, r->length));
    uint8_t continuation = static_cast<uint8_t>((r->line_continued ? line_continued : 0) |
                                                (ends_line ? 0 : line_continues));
    line_record* record = line_record_new_with_spans(r->text, r->length, checksum, r->tabs,
                                                     r->tab_count, continuation);
    list_append(r->list, record);
    count_record(r, r->length, checksum);
    r->length = 0;
    r->tab_count = 0;
    if (r->stop_after_record) r->stopped = 1;
}

#if defined(__SSE2__)
// The special bytes among the 16 at p, one bit each.
inline unsigned special_bytes(const unsigned char* p) {
    // With one added, the special bytes are exactly those at most 32, and 0x80.
    __m128i v =
        _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(1));
    __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(32)), v);
    __m128i hit = _mm_or_si128(low, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0x80))));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#else
inline unsigned special_bytes(const unsigned char* p) {
    unsigned mask = 0;
    for (int i = 0; i < 16; ++i)
        if (is_special(p[i])) mask |= 1u << i;
    return mask;
}
#endif

// The tab stop after column for a tab width of at least 1.  Widths of 4
// and 8 are the common ones: a power of two needs no division.
inline int32_t tab_stop_after(int32_t column, int32_t w) {
    return (w & (w - 1)) == 0 ? (column | (w - 1)) + 1 : column + w - column % w;
}

// A whole line of plain bytes and TABs at p, stored with its TABs expanded
// straight into its record, when each TAB lies before the column from
// which TABs stay and the expanded line fits one record.  The line is
// scanned sixteen bytes at a time, each special byte found by its bit.
// Returns the bytes taken (its LF included), or 0 to leave the line to the
// byte rules.
size_t take_tab_line(text_reader* r, const unsigned char* p, const unsigned char* end) {
    const int32_t w = r->tab_width;
    int32_t added = 0, count = 0;  // columns the TABs so far added; TABs
    int32_t span_end = 0;          // the column after the last TAB's blanks
    read_span spans[max_line_length];
    for (int32_t block = 0;; block += 16) {
        if (end - p - block < 16 || block + added > max_line_length) return 0;
        for (unsigned mask = special_bytes(p + block); mask != 0; mask &= mask - 1) {
            int32_t at = block + __builtin_ctz(mask);
            int32_t column = at + added;
            if (p[at] == lf) {
                // The record's copies read past the LF.
                if (count == 0 || column > max_line_length || end - p - at < expanded_copy_slack)
                    return 0;
                uint32_t checksum;
                line_record* record =
                    line_record_new_expanded(reinterpret_cast<const char*>(p), column, spans, count,
                                             line_checksum, &checksum);
                list_append(r->list, record);
                count_record(r, record->length, checksum);
                return static_cast<size_t>(at) + 1;
            }
            if (p[at] != tab || column >= tab_expansion_limit - w) return 0;
            int32_t stop = tab_stop_after(column, w);
            // Below tab_expansion_limit both fit a byte.
            spans[count++] = {static_cast<uint8_t>(column - span_end),
                              static_cast<uint8_t>(stop - column)};
            span_end = stop;
            added += stop - column - 1;
        }
    }
}

// A full record is stored before the line goes on in the next one.
void make_room(text_reader* r) {
    if (r->length < max_line_length) return;
    store_record(r, false);
    if (!r->line_continued) {
        ++r->lines_split;
        r->line_continued = 1;
    }
}

void append_plain(text_reader* r, const char* bytes, size_t n) {
    r->line_started = 1;
    while (n > 0 && !r->stopped) {
        make_room(r);
        size_t room = static_cast<size_t>(max_line_length - r->length);
        size_t k = n < room ? n : room;
        std::memcpy(r->text + r->length, bytes, k);
        r->length += static_cast<int32_t>(k);
        bytes += k;
        n -= k;
    }
}

// The end of a line (a line end, or the end of the text after some bytes).
// A line whose last record was stored full gets no empty record after it:
// that record ends it.
void end_line(text_reader* r) {
    if (r->line_continued && r->length == 0) {
        if (r->list->count > 0) r->list->last->flags &= static_cast<uint8_t>(~line_continues);
    } else if (!r->stopped) {
        store_record(r, true);
    }
    r->length = 0;
    r->tab_count = 0;
    r->line_started = 0;
    r->line_continued = 0;
}

void take_character(text_reader* r, unsigned char b);

// A CR held back to see whether an LF follows goes into the line.
void take_pending_cr(text_reader* r) {
    if (!r->pending_cr) return;
    r->pending_cr = 0;
    take_character(r, cr);
}

void end_text(text_reader* r) {
    take_pending_cr(r);
    if (r->line_started && !r->stopped) end_line(r);
    r->stopped = 1;
}

void mark_not_text(text_reader* r) {
    r->status = file_not_text;
    r->stop_after_record = 1;
}

// A TAB, once there is room for it: blanks up to the next stop (which is
// below tab_expansion_limit, so they always fit) when it is expanded, else itself.
void take_tab(text_reader* r) {
    if (!r->expand_tabs || r->length >= tab_expansion_limit - r->tab_width) {
        r->text[r->length++] = static_cast<char>(tab);
        return;
    }
    int32_t w = r->tab_width;
    int32_t stop = tab_stop_after(r->length, w);
    if (w <= 8)
        std::memcpy(r->text + r->length, "        ", 8);  // the room past the limit takes the rest
    else
        std::memset(r->text + r->length, ' ', static_cast<size_t>(stop - r->length));
    r->tabs[r->tab_count++] = {static_cast<int16_t>(r->length), static_cast<int16_t>(stop)};
    r->length = stop;
}

// A byte of the line's text (a CR held back included).
void take_character(text_reader* r, unsigned char b) {
    r->line_started = 1;
    make_room(r);
    if (r->stopped) return;
    if (!is_text_byte(b)) mark_not_text(r);
    if (b == tab) {
        take_tab(r);
        return;
    }
    r->text[r->length++] = static_cast<char>(b);
}

void take_byte(text_reader* r, unsigned char b) {
    if (r->ctrl_z_seen) {
        // Text after a Ctrl-Z would be lost at the next write.
        r->status = file_not_text;
        end_text(r);
        return;
    }
    if (b == ctrl_z) {
        take_pending_cr(r);
        r->ctrl_z_seen = 1;
        return;
    }
    if (b == lf) {
        if (!r->format_known) {
            r->format = r->pending_cr ? 'd' : 'u';
            r->format_known = 1;
        }
        r->pending_cr = 0;
        r->line_started = 1;
        end_line(r);
        return;
    }
    // Of two CRs in a row the first is a character.
    take_pending_cr(r);
    if (r->stopped) return;
    if (b == cr) {
        r->pending_cr = 1;
        return;
    }
    take_character(r, b);
}

}  // namespace

void text_reader_start(text_reader* r, line_list* list, int expand_tabs, int32_t tab_width) {
    std::memset(r, 0, sizeof *r);
    r->list = list;
    r->expand_tabs = expand_tabs;
    r->tab_width = tab_width < 1 ? 1 : tab_width;
    r->format = 'u';
}

int text_reader_feed(text_reader* r, const char* bytes, size_t n) {
    if (!r->stopped) utf8_tally_feed(&r->tally, bytes, n);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + n;
    while (p < end && !r->stopped) {
        if (!r->ctrl_z_seen && !r->pending_cr) {
            size_t run = plain_run(p, end);
            if (!r->line_started && run < static_cast<size_t>(end - p) && p[run] == lf &&
                run <= static_cast<size_t>(max_line_length)) {
                // A whole line that no rule changes goes straight from the chunk.
                store_text(r, reinterpret_cast<const char*>(p), static_cast<int32_t>(run));
                if (!r->format_known) r->format_known = 1;  // stays 'u'
                p += run + 1;
                continue;
            }
            if (!r->line_started && run + 1 < static_cast<size_t>(end - p) && p[run] == cr &&
                p[run + 1] == lf && run <= static_cast<size_t>(max_line_length)) {
                // The same for a CR LF line; the first line end decides the
                // format.
                store_text(r, reinterpret_cast<const char*>(p), static_cast<int32_t>(run));
                if (!r->format_known) {
                    r->format = 'd';
                    r->format_known = 1;
                }
                p += run + 2;
                continue;
            }
            if (!r->line_started && r->expand_tabs && run < static_cast<size_t>(end - p) &&
                p[run] == tab) {
                size_t taken = take_tab_line(r, p, end);
                if (taken > 0) {
                    if (!r->format_known) r->format_known = 1;  // stays 'u'
                    p += taken;
                    continue;
                }
            }
            if (run > 0) {
                append_plain(r, reinterpret_cast<const char*>(p), run);
                p += run;
                continue;
            }
            if (*p == tab) {
                // The TABs of a tab-separated file come between short runs.
                r->line_started = 1;
                make_room(r);
                if (r->stopped) break;
                take_tab(r);
                ++p;
                continue;
            }
        }
        take_byte(r, *p++);
    }
    return !r->stopped;
}

int text_reader_finish(text_reader* r, int32_t* character_count, int32_t* line_count,
                       int32_t* checksum, char* format) {
    end_text(r);
    utf8_tally_finish(&r->tally);
    if (r->lines == 0) {
        line_record* empty = line_record_new(empty_file_room);
        empty->length = 0;
        list_append(r->list, empty);
        r->lines = 1;
    }
    uint32_t line_end = r->format == 'd' ? 2 : 1;
    *character_count = static_cast<int32_t>(r->text_bytes + r->lines * line_end);
    *line_count = static_cast<int32_t>(r->lines);
    *checksum = static_cast<int32_t>(r->checksum);
    *format = r->format;
    return r->status;
}

namespace {

// A scratch buffer for the bytes of one read call; it holds nothing between
// calls, so it stays here rather than with the globals.
constexpr size_t read_chunk_size = 256 * 1024;
alignas(64) char read_chunk[read_chunk_size];

// The record bytes the rest of the file will take, going by the records
// stored for the bytes fed so far (at first: the text and a header for
// every 64 bytes).
size_t expected_record_bytes(const text_reader& r, off_t fed, off_t left) {
    constexpr double per_record = sizeof(line_record);
    double stored = r.text_bytes + per_record * r.lines;
    double ratio =
        fed > 0 && r.lines > 0 ? stored / static_cast<double>(fed) : 1.0 + per_record / 64;
    return static_cast<size_t>(ratio * static_cast<double>(left));
}

// Frees the records appended after the node that was last before reading.
void drop_appended(line_list* list, int32_t count_before) {
    while (list->count > count_before) {
        line_record* last = list->last;
        int status = list_ok;
        list_unlink(list, last, &status);
        line_record_free(last);
    }
}

}  // namespace

int read_text_file(const char* name, line_list* list, int32_t* character_count, int32_t* line_count,
                   int32_t* checksum, char* format, tab_reading tabs, off_t skip) {
    *format = 'u';
    *character_count = 0;
    *line_count = 0;
    *checksum = 0;
    lines_split_on_read = 0;
    last_read_tally = {};
    last_read_identity = {};
    int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return file_cannot_open;
    if (skip > 0 && ::lseek(fd, skip, SEEK_SET) != skip) {
        ::close(fd);
        return file_cannot_open;
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    int32_t count_before = list->count;
    text_reader reader;
    text_reader_start(&reader, list, tabs.expand ? 1 : 0, tabs.width);
    struct stat st;
    bool stated = ::fstat(fd, &st) == 0;
    off_t file_bytes = stated && S_ISREG(st.st_mode) && st.st_size > skip ? st.st_size - skip : 0;
    last_read_identity = stated ? disk_identity_from(st) : disk_identity{};
    off_t fed = 0;
    bool read_failed = false;
    uint32_t failures = memory_failures();
    for (;;) {
        ssize_t got = file_read_some(fd, read_chunk, read_chunk_size);
        if (got < 0) read_failed = true;
        if (got <= 0) break;
        if (file_bytes > fed)
            line_pool_expect(expected_record_bytes(reader, fed, file_bytes - fed));
        fed += got;
        if (!text_reader_feed(&reader, read_chunk, static_cast<size_t>(got))) break;
        if (memory_failures() != failures) break;
    }
    line_pool_expect(0);
    ::close(fd);
    if (memory_failures() != failures) {
        // Memory ran out: the file is dropped whole, and what it took goes back.
        drop_appended(list, count_before);
        return file_no_memory;
    }
    if (read_failed) {
        // A text cut short by a read error (a directory, a failing device)
        // must not pass for the whole file.
        drop_appended(list, count_before);
        return file_cannot_open;
    }
    int status = text_reader_finish(&reader, character_count, line_count, checksum, format);
    lines_split_on_read = reader.lines_split;
    last_read_tally = reader.tally;
    return status;
}
