// The options record and its defaults.
#include "options/options.h"

options_record options;

void options_set_defaults() {
    // Resets the whole record first, so a field not assigned below keeps no earlier value.
    options = options_record{};
    options.version[0] = '3';
    options.version[1] = '5';
    options.version[2] = 'g';
    options.tabstop = 4;
    options.input_xlate = 1;
    options.output_xlate = 0;
    options.auto_indent = 1;
    options.text_wrapping = 0;
    // A negative left margin makes the paragraph wrap keep the paragraph's own indents.
    options.left_margin = -1;
    options.right_margin = 72;
    options.right_justify = 1;
    options.background = 1;
    options.foreground = 7;
    options.start_of_line_match = '^';
    options.end_of_line_match = '$';
    options.reserved2 = 1;
}
