// The text file reader as a stream decoder: bytes go in in pieces of any
// size, line records come out into a line list.  read_text_file feeds it
// with the file's chunks; tests and the fuzz target feed it directly.
//
// Rules, in the order they apply to each byte:
// - a Ctrl-Z (0x1A) ends the text; any byte after it makes the file not text;
// - an LF ends the line, and so does a CR LF; the first line end decides
//   the format;
// - a CR that is not part of a CR LF stays in the line as a character;
// - TAB, FF, CR, 0x20-0x7E and 0x80-0xFE are text; any other byte (zero
//   bytes included) makes the file not text, the line holding it is still
//   stored and nothing after it;
// - with expand_tabs set, a TAB before column tab_expansion_limit - tab
//   width becomes blanks up to the next tab stop;
// - a line longer than max_line_length goes on in the following records,
//   each but the last continuing into the next.
// Records keep what they need to be written back as read: the TAB spans of
// expanded TABs (text/original_bytes.h) and their continuation.
// The bytes are also tallied for the choice of the file's view
// (text/utf8_scan.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "text/lines.h"
#include "text/original_bytes.h"
#include "text/utf8_scan.h"

struct text_reader {
    line_list* list;  // records are appended here
    int expand_tabs;
    int32_t tab_width;      // at least 1
    int status;             // 0, or 8 once a byte that is not text was seen
    int stopped;            // nothing further is stored
    int stop_after_record;  // the record being built holds a bad byte
    char format;            // 'u' until the first line end says CR LF
    int format_known;
    int pending_cr;  // the last byte fed was a CR: a line end if an LF follows
    int ctrl_z_seen;
    int line_started;     // the current line has bytes
    int line_continued;   // a record of the current line is stored
    uint32_t text_bytes;  // sum of the stored records' lengths
    uint32_t lines;       // records stored
    uint32_t checksum;
    int32_t lines_split;  // lines stored in more than one record
    int32_t length;       // characters in text
    char text[max_line_length];
    int32_t tab_count;  // TABs expanded in text
    tab_span tabs[max_line_length];
    utf8_tally tally;  // the view scan of every byte fed
};

// Starts reading into list.  tab_width below 1 is taken as 1.
void text_reader_start(text_reader* r, line_list* list, int expand_tabs, int32_t tab_width);
// Takes the next n bytes; returns 0 once nothing further will be stored.
int text_reader_feed(text_reader* r, const char* bytes, size_t n);
// Ends the text: stores the last line, and one empty line when nothing was
// stored at all.  Sets the figures and the format, finishes the tally;
// returns the status.
int text_reader_finish(text_reader* r, int32_t* character_count, int32_t* line_count,
                       int32_t* checksum, char* format);
