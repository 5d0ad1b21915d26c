// The options record: tab handling, auto indent, wrap and margins, screen
// colours and the two match characters.  The record is also, byte for byte
// (little-endian), the content of the options file.  The menus that change
// it are declared in options/options_menus.h.
#pragma once
#include <bit>
#include <cstdint>

struct options_record {
    char version[3];  // '3', '5', 'g': from the product label
    char zero1;
    int32_t tabstop;        // tab width, 1..max_tabstop
    int32_t input_xlate;    // 0/1: expand tabs when reading and typing
    int32_t output_xlate;   // 0/1: compress blanks to tabs when writing
    int32_t auto_indent;    // 0/1
    int32_t text_wrapping;  // 0/1: automatic wrap while typing
    int32_t reserved1;
    int32_t left_margin;       // negative: keep each paragraph's indentation
    int32_t right_margin;      // above the left margin, at most max_right_margin
    int32_t right_justify;     // 0/1
    int16_t background;        // colour code of the colour table
    int16_t foreground;        // colour code, different from the background
    char start_of_line_match;  // '^'
    char end_of_line_match;    // '$'
    char zero2[2];
    int32_t reserved2;  // 1
};
static_assert(sizeof(options_record) == 52, "the options file holds 52 bytes");
static_assert(std::endian::native == std::endian::little,
              "the options file is the record's memory image, little-endian");

extern options_record options;

// Settings that hold for the run and are kept in no file.
struct run_settings_state {
    bool match_case = true;  // find and replace tell upper from lower case (the Match menu)
};
extern run_settings_state run_settings;

// Tab widths the tab routines can work with: a width beyond the longest line
// means nothing, and larger ones overflow the tab-stop arithmetic.
constexpr int32_t max_tabstop = 382;
// Wrapped and justified lines are as long as the right margin; a line holds
// at most 381 typed characters.
constexpr int32_t max_right_margin = 381;

// The record with every option at its built-in default.
options_record default_options();
// Gives every option its built-in default, the run's settings too.
void options_set_defaults();

// Whether a tab width, a margin pair, a colour pair or a match character is
// one the program can use (the menus accept exactly these values, apart from
// the screen-width limit on the right margin that only the menu applies).
bool tabstop_usable(int32_t tabstop);
bool margins_usable(int32_t left, int32_t right);
bool colours_usable(int foreground, int background);
bool match_character_usable(char c);
// Puts the built-in default in place of every value of the record that the
// program could not use; a record that the menus produced stays unchanged.
void options_make_usable(options_record* record);

// The options file's path: HOME, a '/' unless HOME ends in one, and the
// options file name.  Returns 0, or 3 when HOME is unset or empty or the
// path does not fit in size bytes.
int options_file_path(char* out, int size);
// Reads up to 52 bytes of the options file over the options record, then
// replaces unusable values by their defaults.  Returns 0, or 3 when HOME is
// unset or the file cannot be opened or read (the record is then unchanged).
int load_options();
// Writes the 52 bytes of the options record to the options file through a
// temporary file that replaces it only once everything is on disk (the
// safe write of files/text_file.h); a symbolic link is written through, one
// that leads nowhere is refused.  Returns 0, or 3 (the old file stays).
int save_options();

// The command 'o': the options menu.
void options_menu();
