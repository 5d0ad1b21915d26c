// Line records, the line buffer of the current line, the current text state
// and the cached current line number.  The text store knows nothing of the
// screen: the view's top and bottom lines that a commit must follow are
// reached through the two pointers registered in line_commit_followers.
#pragma once
#include <cstdint>
#include <cstring>

#include "text/line_list.h"
#include "text/line_pool_state.h"
#include "text/list.h"

constexpr int32_t max_line_length = 382;   // editing and committing limit
constexpr int32_t line_buffer_size = 384;  // text bytes of the line buffer

// What a record's flags say: whether an annex of TAB spans ends its
// allocation (text/original_bytes.h), and whether it is one part of a line
// that goes on in the record below or comes from the record above.  A line
// longer than a record may hold is read as parts; a save writes a record
// that continues into the next one (both flags agreeing) with no line end
// between them.  In a line list the two sides of a boundary always agree.
enum line_flag : uint8_t {
    line_tab_spans = 1,  // the annex holds the columns that are one TAB on disk
    line_continues = 2,  // no line end after it: the line goes on in the next record
    line_continued = 4,  // it goes on with the line of the record before
};
constexpr uint8_t line_continuation = line_continues | line_continued;

// The 16 bits after a record's links: its length (bits 0 to 9), its flags
// (10 to 12) and its room code (13 to 15), which says where the record's
// capacity is found (line_capacity).
namespace line_bits {
constexpr uint16_t length_mask = 0x3FF;
constexpr int flags_shift = 10;
constexpr uint16_t flags_mask = 0x7 << flags_shift;
constexpr int room_shift = 13;
// Room codes up to this are the bytes of room after the text.
constexpr uint16_t most_room_in_code = 5;
// The capacity is kept in the 2 bytes after the text, which are room.
constexpr uint16_t capacity_after_text = 6;
// The capacity is kept in the 2 bytes before the record, a word of its own.
constexpr uint16_t capacity_in_front = 7;
inline uint16_t load(const unsigned char* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }
inline void store(unsigned char* b, uint16_t v) {
    b[0] = static_cast<unsigned char>(v);
    b[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace line_bits

// A record's length, read and written as the number it is; a write keeps
// the record's capacity where its room code says (the bytes after the
// text of a record made to its length are room, and may come to hold it).
struct line_length_field {
    unsigned char bits[2];
    line_length_field() = default;
    line_length_field(const line_length_field&) = delete;
    // Through an empty asm, so that the compiler does not take the 10 bits
    // for a bound of the copies of a text: it would copy with rep movs,
    // which costs more than the library's memcpy at the usual lengths.
    operator int32_t() const {
        int32_t n = line_bits::load(bits) & line_bits::length_mask;
        asm("" : "+r"(n));
        return n;
    }
    // Sets the length, cut to 0 .. the record's capacity.
    line_length_field& operator=(int32_t n);
    line_length_field& operator=(const line_length_field& other) {
        return *this = static_cast<int32_t>(other);
    }
    line_length_field& operator+=(int32_t n) { return *this = static_cast<int32_t>(*this) + n; }
    line_length_field& operator-=(int32_t n) { return *this = static_cast<int32_t>(*this) - n; }
    line_length_field& operator++() { return *this += 1; }
    line_length_field& operator--() { return *this -= 1; }
    int32_t operator++(int) {
        int32_t old = *this;
        *this = old + 1;
        return old;
    }
    int32_t operator--(int) {
        int32_t old = *this;
        *this = old - 1;
        return old;
    }
};

// A record's flags (line_flag bits), read and written as a byte.
struct line_flags_field {
    unsigned char bits[2];
    line_flags_field() = default;
    line_flags_field(const line_flags_field&) = delete;
    operator uint8_t() const {
        return static_cast<uint8_t>((line_bits::load(bits) & line_bits::flags_mask) >>
                                    line_bits::flags_shift);
    }
    // Only a record with room of its own may say it has an annex.
    line_flags_field& operator=(uint8_t f) {
        uint16_t old = line_bits::load(bits);
        if (old >> line_bits::room_shift != line_bits::capacity_in_front)
            f = static_cast<uint8_t>(f & ~line_tab_spans);
        auto v = static_cast<uint16_t>((old & ~line_bits::flags_mask) |
                                       ((f << line_bits::flags_shift) & line_bits::flags_mask));
        line_bits::store(bits, v);
        return *this;
    }
    line_flags_field& operator=(const line_flags_field& other) {
        return *this = static_cast<uint8_t>(other);
    }
    line_flags_field& operator&=(uint8_t f) { return *this = static_cast<uint8_t>(*this & f); }
    line_flags_field& operator|=(uint8_t f) { return *this = static_cast<uint8_t>(*this | f); }
};

// A line record: 10 bytes of header and its text.  It lies anywhere in the
// line pool (no alignment).  Most records are made to the length of their
// text (line_record_of, line_record_new_exact): their capacity is their
// length and the few bytes of room they came with, and when the text gets
// shorter in place, the room left behind says it; the bytes after such a
// record's text are not its text's.  A record made with room of its own
// (line_record_new), which an annex of TAB spans needs, keeps its capacity
// in a word before the record instead, and its bytes after the text are
// its own.
struct line_record {
    unsigned char next_at[4];  // where the next record lies in the line pool (0: none)
    unsigned char prev_at[4];  // and the one before; both read through next_line, prev_line
    union {
        line_length_field length;  // characters in text
        line_flags_field flags;    // line_flag bits
    };
    char text[];  // length bytes, no terminator
};
static_assert(sizeof(line_record) == 10);

// What a line costs in memory beside its text (and its line end, which a
// record does not hold): the record's header.  The memory figure of the
// status panel counts it for each line.
constexpr int32_t line_record_overhead = sizeof(line_record);

// The most characters a record holds.
constexpr int32_t line_record_max_length = line_bits::length_mask;
static_assert(line_buffer_size <= line_record_max_length);

// The bytes a record has for its text (and, when it keeps its capacity in
// front, an annex after it): at least its length.
inline int32_t line_capacity(const line_record* r) {
    uint16_t v = line_bits::load(r->length.bits);
    int32_t length = v & line_bits::length_mask;
    auto room = static_cast<uint16_t>(v >> line_bits::room_shift);
    if (room <= line_bits::most_room_in_code) return length + room;
    unsigned char word[2];
    const char* at = room == line_bits::capacity_after_text
                         ? r->text + length
                         : reinterpret_cast<const char*>(r) - sizeof word;
    std::memcpy(word, at, sizeof word);
    return line_bits::load(word);
}
// Whether the record keeps its capacity in front (line_record_new): only
// such a record may hold an annex after its text.
inline bool line_has_room_of_its_own(const line_record* r) {
    return line_bits::load(r->length.bits) >> line_bits::room_shift == line_bits::capacity_in_front;
}
// The bytes the record's text and an annex may take together: its
// capacity when it has room of its own, else none.
inline int32_t line_annex_room(const line_record* r) {
    return line_has_room_of_its_own(r) ? line_capacity(r) : 0;
}

// The largest capacity a record can have.
constexpr int32_t line_record_max_capacity = 4096 - 12;

// Allocates a record with room of its own for capacity bytes (at most
// line_record_max_capacity): its text, then an annex; length 0, flags 0,
// links null: a line that is written as it stands.
line_record* line_record_new(int32_t capacity);
// Allocates a record made to a text of length bytes (at most
// line_record_max_length), its length set, its text for the caller to
// write; flags 0, links null.
line_record* line_record_new_exact(int32_t length);
// A new record holding the length bytes of text, made to them: a line
// that is written as it stands.
inline line_record* line_record_of(const char* text, int32_t length) {
    line_record* record = line_record_new_exact(length);
    if (length > 0) std::memcpy(record->text, text, static_cast<size_t>(length));
    return record;
}
// Makes the bytes at block a record with room of its own for capacity
// bytes, as line_record_new does (block holds capacity +
// line_record_front_bytes + sizeof(line_record) bytes): for the line
// buffer, which lives outside the pool.
constexpr int32_t line_record_front_bytes = 2;
line_record* line_record_place(void* block, int32_t capacity);
// Returns a record to the pool.  The record must not be in a list.
void line_record_free(line_record* record);
// A record for a text of length bytes (its length set, its text for the
// caller to write) with room for an annex of annex bytes after it: made to
// its length when annex is 0, else with room of its own.
line_record* line_record_sized(int32_t length, int32_t annex);
// A new unlinked record holding the line's text, with just the room it
// needs, and the original bytes the line was read from when it has them.
line_record* line_record_copy(const line_record* line);
// Marks a record whose text was changed in place (not through line_commit
// or the edits below): its TAB spans are gone, so a save writes its blanks
// as blanks; its continuation stays.  Every routine that writes into a
// record's text or length directly calls it or uses the edits below.
void line_record_changed(line_record* record);
// Edits of a record's text in place that keep its TAB spans where the text
// around them stays: n characters removed at column at (the text holds at
// least at + n), or the character at column at (below its length) set to c.
void line_record_remove(line_record* record, int32_t at, int32_t n);
void line_record_put(line_record* record, int32_t at, char c);
// Frees every record of a line list and clears its header.
void line_list_free(line_list* lines);

// A record's links are offsets from where the line pool lies
// (text/line_pool_state.h).
inline line_record* line_at_offset(const unsigned char* link) {
    uint32_t at;
    std::memcpy(&at, link, sizeof at);
    return at != 0 ? reinterpret_cast<line_record*>(line_pool.base + at) : nullptr;
}
inline uint32_t line_offset(const line_record* r) {
    return r != nullptr ? static_cast<uint32_t>(reinterpret_cast<const char*>(r) - line_pool.base)
                        : 0;
}

// The record after r and the one before it in its list (null at an end).
inline line_record* next_line(const line_record* r) { return line_at_offset(r->next_at); }
inline line_record* prev_line(const line_record* r) { return line_at_offset(r->prev_at); }
inline void line_link(unsigned char* link, const line_record* r) {
    uint32_t at = line_offset(r);
    std::memcpy(link, &at, sizeof at);
}
// The record after a in lines, or the first one when a is null (the place
// before the first record).
inline line_record* line_after(const line_list* lines, const line_record* a) {
    return a != nullptr ? next_line(a) : lines->first;
}
// Setting the links belongs to the line lists and the pool.
inline void line_set_next(line_record* r, line_record* next) { line_link(r->next_at, next); }
inline void line_set_prev(line_record* r, line_record* prev) { line_link(r->prev_at, prev); }

// Whether a save writes line and the record after it as one line.
inline bool line_joins_next(const line_record* line) {
    const line_record* next = next_line(line);
    return (line->flags & line_continues) != 0 && next != nullptr &&
           (next->flags & line_continued) != 0;
}
// Before the records first to last (in order) leave lines: the records
// around them stay one line only when the run lies inside one line (each of
// them continues into the next); otherwise the one before ends its line and
// the one after starts one.
void line_run_leaving(line_list* lines, line_record* first, line_record* last);
// After the records first to last came into lines: the record before them
// continues into them as first says, the one after continues them as last
// says.  An undo puts records back so, whole; a paste first makes its
// records lines of their own (line_run_apart).
void line_run_entered(line_list* lines, line_record* first, line_record* last);
// A run of records as lines of their own: first comes from no line above,
// last goes on in no record below.
void line_run_apart(line_record* first, line_record* last);
// Makes line and the record after it one line (an undo of their join).
void line_continue_into_next(line_record* line);

// The state of the file being edited; copied whole into and out of the file
// record when files are switched.
// How a file's bytes are shown: one byte a cell as on the code page 437
// screen, or as the characters of UTF-8 (utf8_layout.h).  The bytes are
// the same either way.
enum text_view : uint8_t { text_view_cp437 = 0, text_view_utf8 = 1 };

struct text_state {
    line_list lines;          // never empty while a file is open
    char format;              // 'd' CR LF, 'u' LF
    int32_t character_count;  // baseline figures from the last read or write
    int32_t line_count;
    int32_t checksum;
    int32_t tag_slots[10];      // line numbers, 0 undefined
    uint64_t baseline_changes;  // lines.changes when the baseline figures were taken
    text_view view;             // chosen when the file is read or made (files/file_view.h)
};

extern text_state current_text_state;
extern line_record* current_line;
// The working copy of the current line: a real line_record with 384 text
// bytes.  length 0 means nothing to commit.
extern line_record& line_buffer;

// Cached 1-based number of the current line and its key.
extern int32_t current_line_number_cache;
// The key: the record before the current line, or the list's header when
// that is the first line; null for none.
extern const void* line_number_key;
extern int32_t line_number_key_length;  // that record's length then (0 for the header)
// Set by the dispatcher when the last command left the cached number valid:
// current_line_number then answers from the cache without checking its key.
extern bool line_number_cache_trusted;

// The view's top and bottom lines, which a commit that replaces the current
// record must make refer to the new one.  Set by the screen layer.
extern line_record** commit_follower_top;
extern line_record** commit_follower_bottom;

// Records that something outside the line lists keeps referring to (the
// column area saved for Again) are watched through slots: a commit that
// replaces a watched record makes the slot refer to the new one, and
// freeing a watched record empties the slot, so a kept reference is either
// a live record or null.  Set by the layer that keeps them.
constexpr int line_watch_slots = 2;
extern line_record** line_watch[line_watch_slots];
// Empties every slot that refers to record (line_record_free calls it).
void line_watch_forget(const line_record* record);

// new_record takes old_record's place in the current file: the current
// line, the view's lines and the watched slots that referred to the old one
// follow; old_record is freed.  new_record is made before (the out-of-memory
// path may redraw the screen, which reads the old one).
void line_replace_record(line_record* old_record, line_record* new_record);

// Copies the current line into the buffer unless it already holds something.
void line_load();
// Stores the buffer into the current record (replacing it when longer) and
// empties the buffer.  Lengths above 381 become 382.  A buffer that holds
// the record's own text leaves the record as it is, so a line that was
// only visited is still written as it was read.  The record keeps its
// continuation and those TAB spans that lie in the text the old and the new
// text share at their start and at their end (moved with it).
void line_commit();
// line_commit for a routine that may have emptied the buffer's text: an
// empty buffer, which line_commit takes for nothing to commit, empties the
// current line.
void line_commit_emptied();
// The current line (committed) takes the text of the record after it at its
// end, with that record's TAB spans and the continuation it has below; the
// record after stays in the list for the caller to remove (line_run_leaving
// then leaves the joined line's continuation as it is).  The two texts
// together must fit a record.
void line_join_next();
// The 1-based number of first when first to last are count lines in a row
// of the current file, else 0.  Compares addresses only, so records that
// have left the file (and may be freed) are never read.
int32_t line_run_number(const line_record* first, const line_record* last, int32_t count);
// The record n steps after the first line (the last when fewer).
line_record* line_at(int32_t n);
// The 0-based index of the current line; refreshes the cache.
int32_t current_line_number();
// The cached 1-based number when it is keyed to the current line's present
// predecessor, else 0: what a motion may carry on without counting.
int32_t current_line_number_keyed();
// Counts the current line's index from the first line, whatever the cache
// says, and keys the cache to it.
int32_t current_line_number_count();
// Sets the cached 1-based number of the current line, keyed to its present
// predecessor, for motions that know where they land.
void current_line_number_set(int32_t number);

// Resets every global of the text store to its initial value, except the
// wiring that other layers install once: the commit followers and the
// memory hooks.  Records of an earlier run are not freed, and the memory
// reserve is left as it is (reserve_allocate does nothing while it is held).
void text_init_globals();
