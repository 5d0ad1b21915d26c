// The about panel: a banner and a short history of the program.
#include <cstring>

#include "panels/panels.h"
#include "screen/prompts.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "text/lines.h"

// Every line is about_line_width characters, padded with blanks.
const char* const about_lines[about_line_count] = {
    "       Trel-386  -  written and kept by the Trel authors, 1991-2005      ",
    "                                                                         ",
    "Trel began as a small full-screen editor for plain text files on the     ",
    "colour text screen of DOS machines, eighty columns by twenty-five rows.  ",
    "It was built around a few firm ideas: every command is a single key,     ",
    "typed after ESC or reached through a function, Alt or control key; a     ",
    "file is held whole in memory as a list of lines; and nothing reaches     ",
    "the disk until the user asks for it, and then only through a temporary   ",
    "file that takes the old one's place once everything is written. Over     ",
    "the years the editor gained line and column blocks, find and replace,    ",
    "numbered tags, named keystroke macros that can be saved to files, an     ",
    "undo queue, paragraph wrap and justify, and a file selector with a       ",
    "directory browser. The 386 edition moved it to 32-bit protected mode,    ",
    "so that files are limited only by memory and up to 256 of them can be    ",
    "open at once. This release keeps the screen and the keys that its users  ",
    "know by heart, reads and writes both DOS and Linux line ends, and        ",
    "remembers its options in the home directory.                             ",
};

namespace {

void draw_about_lines(void*) {
    // The first line's length stands for the whole block, which works because every line is padded
    // to the same width. On 80 columns the 73 characters start at column (80 - 73) / 2 = 3.
    int column = (screen_columns - static_cast<int>(std::strlen(about_lines[0]))) / 2;
    // A screen narrower than the text makes the difference negative, so the block then starts at
    // the left edge.
    if (column < 0) column = 0;
    // The loop runs to the declared count, not to the screen's height, so a change in the number
    // of lines must be made in about_line_count too.
    for (int i = 0; i < about_line_count; ++i)
        term_print(column, first_text_row + i, cursor_stays, about_lines[i]);
}

}  // namespace

void show_about_panel() {
    line_commit();
    // The text is fixed, so the callback needs no data and gets a null pointer, which it ignores.
    panel_show(" - About Trel (2005)", draw_about_lines, nullptr);
}
