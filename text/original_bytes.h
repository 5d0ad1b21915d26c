// The bytes a line was read from.  Reading expands TABs into blanks and
// splits a line longer than a record may hold; a save must still write an
// untouched line back as it was on disk.  So a record read with expanded
// TABs, or as one part of a long line, keeps an annex at the end of its
// allocation (after the room its text may take), and its flags say so:
//
//   [TAB spans, 2 bytes each] [split part, 8 bytes, parts only] [trailer, 8 bytes]
//
// The trailer holds the text's length and checksum as read, so a text that
// was changed without line_record_changed is still not taken for the text
// that was read.  A line without TABs that fits one record has no annex and
// costs nothing more.
#pragma once
#include <cstdint>

#include "text/bytes.h"
#include "text/lines.h"

// Expanded columns [start, end) of the text that were one TAB on disk.
// TABs are only expanded below tab_expansion_limit, so a byte holds either
// column.
struct tab_span {
    uint8_t start;
    uint8_t end;
};
static_assert(tab_expansion_limit <= UINT8_MAX);

// Which part of which long line a record holds.
struct split_part {
    uint32_t line;   // a serial number the reader gives each long line
    uint32_t index;  // 0 for the first part
    bool last;       // the part that ended the line
};

// Annex bytes for tab_count spans, with a split part when split is set.
int32_t annex_bytes_for(int32_t tab_count, bool split);
// The annex bytes of a record (0 when its flags say it has none).
int32_t line_annex_bytes(const line_record* record);

// A new record holding text as it was read: the TAB spans (tab_count of
// them, in order) and, for a part of a long line, which part.  checksum is
// the text's line checksum.  With no spans and no part it is a plain record.
line_record* line_record_new_as_read(const char* text, int32_t length, uint32_t checksum,
                                     const tab_span* tabs, int32_t tab_count,
                                     const split_part* part);
// The same for a line read whole, its TABs expanded as it is stored:
// source holds its bytes as read (at least 16 more bytes may be read after
// them), each of the tab_count spans (at least one) one TAB there, and
// length is the text's length once they are expanded.  line_sum gives the
// line checksum of a text; *checksum gets the expanded text's.
line_record* line_record_new_expanded(const char* source, int32_t length, const tab_span* tabs,
                                      int32_t tab_count, int32_t (*line_sum)(const char*, int32_t),
                                      uint32_t* checksum);
// Copies the annex and the flags of from to the end of to, which has room
// for to's text and line_annex_bytes(from).
void line_annex_copy(const line_record* from, line_record* to);

// What an annex says of a record that is still as it was read.
struct original_line {
    const unsigned char* spans;  // tab_count pairs of start and end column
    int32_t tab_count;
    bool split;
    split_part part;
};
// Whether the record is still as it was read: its annex holds its present
// length and checksum (line checksum of the text now), and its TAB spans
// are blanks in order inside the text.  Fills *out when it is.
bool line_as_read(const line_record* record, uint32_t checksum, original_line* out);
// When the record is still as it was read (as line_as_read says), the
// bytes it was read from, into out (room for record->length bytes and
// original_bytes_slack more, which it may overwrite): each TAB span becomes
// the one TAB it was.  Returns their count, or -1 when it is not as read.
constexpr int32_t original_bytes_slack = 16;
int32_t line_bytes_as_read(const line_record* record, uint32_t checksum, char* out);
