// The TAB spans of a record: columns of its text that are one TAB on disk.
// Reading with Input xlate expands a TAB into blanks, and a bracketed paste
// does so too; every command sees and edits the blanks, but a save writes
// each span whose blanks no edit touched back as the one TAB it was,
// wherever edits before it have moved it.  The spans sit in an annex at the
// end of the record's allocation (after the room its text may take), when
// the record's flags have line_tab_spans:
//
//   [span entries, 2 bytes each] [trailer, 8 bytes]
//
// An entry is the gap of columns after the previous span (or the line's
// start) and the span's width; an entry of width 0 only skips its gap (a
// gap of 255 columns or more, at most one a record).  The trailer holds the
// length and the checksum of the text the spans describe, so a text changed
// in place without line_record_changed is never written with a TAB where
// the spans no longer fit.  A record without spans has no annex.
#pragma once
#include <cstdint>

#include "text/bytes.h"
#include "text/lines.h"

// Columns [start, end) of a text that are one TAB on disk.
struct tab_span {
    int16_t start;
    int16_t end;
};
// The most spans a record's text can hold (each takes a column at least).
constexpr int32_t max_tab_spans = line_buffer_size;

// Annex bytes that the spans take.
int32_t annex_bytes_for(const tab_span* spans, int32_t count);
// The annex bytes of a record (0 when its flags say it has none).
int32_t line_annex_bytes(const line_record* record);

// A new record holding text with the spans (count of them, in order,
// inside the text, blanks there), checksum being the text's line checksum,
// and the continuation flags given.  With no spans it has no annex.
line_record* line_record_new_with_spans(const char* text, int32_t length, uint32_t checksum,
                                        const tab_span* spans, int32_t count, uint8_t continuation);
// A TAB span as a reader finds it below column 255: the columns after the
// previous span (or the line's start), and its width.  It is the annex's
// own form of a span.
struct read_span {
    uint8_t gap;
    uint8_t width;
};
// The same for a line read whole, its TABs expanded as it is stored:
// source holds its bytes as read (at least 16 more bytes may be read after
// them), each of the count spans (at least one) one TAB there, and length
// is the text's length once they are expanded.  line_sum gives the line
// checksum of a text; *checksum gets the expanded text's.
line_record* line_record_new_expanded(const char* source, int32_t length, const read_span* spans,
                                      int32_t count, int32_t (*line_sum)(const char*, int32_t),
                                      uint32_t* checksum);
// Copies the annex and the flags of from to the end of to, which has room
// for to's text and line_annex_bytes(from).
void line_annex_copy(const line_record* from, line_record* to);

// The record's spans, into out (room for max_tab_spans), when they describe
// its present text: the annex holds its length and checksum (the line
// checksum of the text now).  Returns their count, 0 when it has none.
int32_t line_spans(const line_record* record, uint32_t checksum, tab_span* out);
// The same, the checksum taken here.
int32_t line_spans_now(const line_record* record, tab_span* out);
// Makes spans (count of them, in order, inside the text, blanks there) the
// record's annex for its present text, whose line checksum is checksum.
// With no spans, or no room for them in its allocation, it has none.
void line_set_spans(line_record* record, const tab_span* spans, int32_t count, uint32_t checksum);

// The spans of an old text that a new text keeps: those inside the start
// the two share stay, those inside the end they share move by the change
// of length, those that touch what lies between are gone.  Returns their
// count in out.
int32_t spans_kept(const tab_span* spans, int32_t count, const char* old_text, int32_t old_length,
                   const char* new_text, int32_t new_length, tab_span* out);
// line_commit's work on the annex, in one pass over it: the spans of the
// record's text as made (as line_spans_as_made finds it) that a new text
// keeps (as spans_kept says), into out as the annex's entries (room for
// line_buffer_size + 1 of them).  Returns their count, 0 when none are
// kept or the record has no annex for the text it holds.
int32_t line_annex_kept(const line_record* record, const char* new_text, int32_t new_length,
                        read_span* out);
// Gives record (whose text is the new one, its line checksum checksum) the
// count entries of line_annex_kept, when its allocation has room.
void line_annex_put(line_record* record, const read_span* entries, int32_t count,
                    uint32_t checksum);
// The annex bytes that count entries take.
int32_t annex_bytes_of_entries(int32_t count);
// Whether the record's annex describes a longer text than the record holds
// now (DelChar shortens the record of the line it edits until the buffer is
// committed): a commit must make the annex again even for the same text.
bool line_spans_outgrown(const line_record* record);
// The spans a record had when its annex was made, for the text it then
// held (its first *length bytes, which must still be there: DelChar shortens
// a record whose buffer it empties without touching its bytes).  Returns
// their count, 0 when it has none or that text is no longer there.
int32_t line_spans_as_made(const line_record* record, int32_t* length, tab_span* out);

// The current line's spans for the text it shows: the line buffer's while
// it holds the line, kept from the record's as a commit would keep them.
int32_t current_line_spans(tab_span* out);
// A copy of a line with the text it shows (its first length characters,
// when length is not -1, after the first from) and its spans there, for an
// undo that may give that text back; null when it has no spans.
line_record* line_spans_snapshot(const line_record* line, int32_t length = -1, int32_t from = 0);
// When line (of the current file) holds the very text of snapshot, it takes
// the snapshot's spans; its record may be replaced to hold them.
void line_spans_restore(line_record* line, const line_record* snapshot);

// The number of bytes the record's text takes on disk (each of its spans
// one TAB).
int32_t line_length_on_disk(const line_record* record);
// The bytes a record stands for on disk, into out (room for record->length
// bytes and line_bytes_slack more, which it may overwrite): each span that
// describes its text and is still blanks becomes the one TAB it was, the
// rest as it stands.  checksum is the text's line checksum.  Returns their
// count.
constexpr int32_t line_bytes_slack = 16;
int32_t line_bytes_on_disk(const line_record* record, uint32_t checksum, char* out);
