// The options record, its defaults, and the tests of which values the
// program can use.
#include "screen/options_record.h"

#include "screen/terminal.h"

// Supplies the built-in options and repairs a record against them: options_make_usable tests the
// values and takes a replacement from default_options for what fails. The tests change nothing, so
// they can also be called on a value before it is stored. options_set_defaults overwrites the
// shared options record, from which reading_tabs and writing_tabs take their values at each call.
options_record default_options() {
    // The braces zero the fields not set below, so reserved1 and the zero bytes are defined in the
    // file image too.
    options_record r{};
    r.version[0] = '3';
    r.version[1] = '5';
    r.version[2] = 'g';
    r.tabstop = 4;
    r.input_xlate = 1;
    r.output_xlate = 0;
    r.auto_indent = 1;
    r.text_wrapping = 0;
    r.left_margin = -1;
    r.right_margin = 72;
    r.right_justify = 1;
    r.background = colour_blue;
    r.foreground = colour_white;
    r.start_of_line_match = '^';
    r.end_of_line_match = '$';
    r.reserved2 = 1;
    return r;
}

void options_set_defaults() {
    options = default_options();
    // Brings match_case back to true, its member initializer, not to false.
    run_settings = {};
}

bool tabstop_usable(int32_t tabstop) { return tabstop >= 1 && tabstop <= max_tabstop; }

// Equal margins are refused; left has no lower bound because a negative one has a meaning of its
// own.
bool margins_usable(int32_t left, int32_t right) {
    return right > left && right <= max_right_margin;
}

namespace {

bool flag_usable(int32_t flag) { return flag == 0 || flag == 1; }

// A 2 becomes the fallback, not 1; the fallback itself is stored untested.
void make_flag_usable(int32_t* flag, int32_t fallback) {
    if (!flag_usable(*flag)) *flag = fallback;
}

}  // namespace

bool colours_usable(int foreground, int background) {
    return colour_in_table(foreground) && colour_in_table(background) && foreground != background;
}

// The menus take the character from a line input, which accepts 32..126.
bool match_character_usable(char c) { return c >= 32 && c <= 126; }

void options_make_usable(options_record* r) {
    const options_record d = default_options();
    if (!tabstop_usable(r->tabstop)) r->tabstop = d.tabstop;
    make_flag_usable(&r->input_xlate, d.input_xlate);
    make_flag_usable(&r->output_xlate, d.output_xlate);
    make_flag_usable(&r->auto_indent, d.auto_indent);
    make_flag_usable(&r->text_wrapping, d.text_wrapping);
    make_flag_usable(&r->right_justify, d.right_justify);
    // Replaced as a pair: with 100 and 400, resetting the right one alone would leave 100 against
    // 72, still unusable.
    if (!margins_usable(r->left_margin, r->right_margin)) {
        r->left_margin = d.left_margin;
        r->right_margin = d.right_margin;
    }
    if (!colour_in_table(r->foreground)) r->foreground = d.foreground;
    if (!colour_in_table(r->background)) r->background = d.background;
    // Must follow the two table checks, which can create a clash: a bad foreground becomes
    // colour_white and may then match a background already that colour.
    if (r->foreground == r->background) {
        r->foreground = d.foreground;
        r->background = d.background;
    }
    if (!match_character_usable(r->start_of_line_match))
        r->start_of_line_match = d.start_of_line_match;
    if (!match_character_usable(r->end_of_line_match)) r->end_of_line_match = d.end_of_line_match;
}

// Any nonzero flag counts as on here.
tab_reading reading_tabs() { return {options.input_xlate != 0, options.tabstop}; }

tab_writing writing_tabs() { return {options.output_xlate != 0, options.tabstop}; }
