// Moving standard input aside for the text and opening the terminal for keys.
#include "platform/text_input.h"

#include <fcntl.h>
#include <unistd.h>

int text_input_take(int* fd) {
    if (text_input_given >= 0) {
        int given = text_input_given;
        if (isatty(given)) return text_input_is_terminal;
        text_input_given = -1;
        *fd = given;
        return text_input_ready;
    }
    if (isatty(STDIN_FILENO)) return text_input_is_terminal;
    int text = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (text < 0) return text_input_unreadable;
    // Standard input is open (it was just duplicated), so the terminal gets
    // another descriptor first and then takes its place.
    int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    int moved = terminal < 0 ? -1 : dup2(terminal, STDIN_FILENO);
    if (terminal >= 0) close(terminal);
    if (moved < 0) {
        close(text);
        return text_input_no_terminal;
    }
    *fd = text;
    return text_input_ready;
}
