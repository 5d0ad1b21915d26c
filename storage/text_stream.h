// Reading a text that arrives through a pipe rather than from a file on
// disk: standard input for "trel -".  It may come slowly or never end, so
// the read shows its progress while it waits and stops when the user
// presses ESC, keeping what came.
#pragma once
#include <cstdint>

#include "storage/text_file.h"
#include "text/lines.h"

// The message after a read that ESC stopped, before the count of lines.
constexpr char stream_stopped_message[] = "Reading stopped after";

// What a piped read reports while the input keeps it waiting, and asks
// after each chunk and each wait: whether the user stopped it (ESC).
struct stream_watch {
    void (*waiting)(int32_t lines);
    bool (*stop_requested)();
};

// Appends the text read from fd to list, as read_text_file does for a file
// (the same rules and figures, TABs read by tabs), and closes fd.  The text
// ends at the end of the input, at a read error or when watch says stop
// (*stopped set for the two last); what came is kept.  Returns 0, or 8 when
// it is not text (the lines up to the offending one are appended, for the
// caller to discard).
int read_text_stream(int fd, line_list* list, int32_t* character_count, int32_t* line_count,
                     int32_t* checksum, char* format, bool* stopped, tab_reading tabs,
                     stream_watch watch);
