// The out-of-memory notices that alloc_or_quit shows through its hooks: the
// first failure (the reserve is gone, the undo history goes too, and the
// command under way stops) and the final one, which writes the emergency
// files of the modified files and ends the program with status 2.
#include "app/memory_notices.h"

#include "files/quit.h"
#include "files/recovery.h"
#include "input/keyboard.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/memory.h"
#include "undo/undo.h"

namespace {

void notice_and_key(const char* text) {
    show_notice(text);
    boxed_prompt(any_key_prompt, 0, information_row);
    Read_Char();
    restore_box_rows();
}

void warn_nearly_out_of_memory() {
    notice_and_key("WARNING: Trel is nearly out of memory - please save work and exit");
    flush_undo();
}

// The program must end: first the emergency files, as for SIGTERM, with
// the room the last reserve left.
[[noreturn]] void quit_out_of_memory() {
    notice_and_key("ERROR: Trel is out of memory -  writing recovery files and quitting");
    recovery_save_all_and_quit(2);
}

}  // namespace

void memory_notices_install() {
    memory_exhausted.warn_nearly_out = warn_nearly_out_of_memory;
    memory_exhausted.out_of_memory = quit_out_of_memory;
}
