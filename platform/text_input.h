// Standard input as the text of a file ("trel -", as in `git diff | trel -`)
// while the keys come from the terminal: before the terminal backend starts,
// standard input moves to a descriptor of its own and the controlling
// terminal (/dev/tty) takes its place, where the backend reads keys.
#pragma once

enum text_input_result {
    text_input_ready = 0,
    text_input_is_terminal,  // standard input is the terminal itself: no text to read
    text_input_no_terminal,  // no controlling terminal to read keys from
    text_input_unreadable,   // standard input is closed
};

// Gives in *fd the descriptor to read the text from (close-on-exec; the
// caller closes it).  On any result but text_input_ready nothing is
// changed.  When a test gave a descriptor (text_input_given) it is taken as
// it is and no descriptor of the process is touched.
int text_input_take(int* fd);

// The descriptor the headless backend's tests give in place of standard
// input, or -1; text_input_take hands it over once.
extern int text_input_given;
