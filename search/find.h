// Find and Replace: the commands 'f' and 'r', one unit of each as the
// dispatcher repeats it, and the state a run keeps for its later units and
// for Again.  Matching itself is in search/match.h.
#pragma once
#include <cstdint>

#include "input/command_args.h"
#include "text/lines.h"

constexpr int32_t search_text_size = 80;     // bytes of a pattern or replacement area
constexpr int32_t search_field_limit = 78;   // widest input field on any screen
constexpr int32_t message_pattern_cut = 28;  // pattern characters quoted by messages
constexpr char search_mode_find = 'f', search_mode_replace = 's';
// The command characters of Find, Replace and Again.
constexpr char find_key = 'f', replace_key = 'r';

// A text kept from one command to the next, NUL-terminated for the input.
struct search_text {
    int32_t length;
    char text[search_text_size];
};

// A place in the current file.  The record is compared, and followed only
// while it is known to be in the file (inside one run, or after checking).
struct search_position {
    line_record* line;
    int32_t index;  // 0-based line index
    int32_t column;
};

struct find_replace_state {
    search_text pattern{};
    search_text replacement{};
    char mode = search_mode_find;
    bool confirm = false;      // every replacement asks first
    int32_t start_column = 0;  // cursor column when the unit began
    bool have_first = false;   // first_match and last_match belong to this file's run
    search_position first_match{};
    search_position last_match{};
    // The search has gone past the end of the file since the first match,
    // or started before it: reaching the first match's place ends the run.
    bool lap = false;
    bool match_visible = false;
    int32_t replacement_count = 0;
    // After a replacement, the next unit searches on from here, behind the
    // inserted text (-1: from one right of the cursor).
    int32_t resume_column = -1;
    // Where the last unit left the cursor, and the file's line count then:
    // an Again that finds them unchanged (and no command in between) goes
    // on behind the last replacement.
    int32_t left_column = 0;
    int32_t left_line_count = 0;
    bool prompt_pushed = false;  // the run's prompt is on the prompt stack
};
extern find_replace_state find_replace;

// One unit of a find or replace run, as the dispatcher repeats it.  Under
// "*" no unit is the last until the search ends the run.
struct search_run {
    bool again;         // the run goes through Again
    bool first;         // the repetition's first unit
    bool last;          // no unit follows this one
    bool single;        // the run is this one unit: no count, no "*"
    char previous;      // the character of the command before the run
    bool stop = false;  // the search has ended the run
};

// 'f' (F5) and 'r' (F6): one unit of a find or of a replace; the run goes
// on until the count is done or the search ends it.
repetition find_command(const command_args& a);
repetition replace_command(const command_args& a);
// Moves the cursor to the next occurrence from the cursor on; 1 when one was
// found, 0 when none or when the search came back to its first match (which
// ends the run).
int find_next(search_run& run);
// find_next and one replacement there; the confirmation's Quit ends the run.
void replace_next(search_run& run);

// Resets the find and replace state (texts included).
void find_init_globals();
