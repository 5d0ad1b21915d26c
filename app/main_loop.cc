// The main loop: one key at a time to the dispatcher or to typing.  While
// it waits for a key, the recovery copies are brought up to date once the
// keyboard has been idle for a while (files/recovery_copies.h).
#include "app/dispatch.h"
#include "app/startup.h"
#include "edit/paste.h"
#include "edit/typing.h"
#include "files/recovery_copies.h"
#include "input/input_mode.h"
#include "input/keyboard.h"
#include "macros/macro.h"
#include "platform/platform.h"
#include "screen/status_line.h"
#include "screen/view.h"
#include "text/memory.h"

namespace {

// The idle hook is set for the main loop's own key reads only: a read
// inside a command (a question, a prompt) comes back to a text that the
// command may be changing.
struct idle_copies_scope {
    idle_copies_scope() {
        platform_idle = recovery_copies_idle;
        platform_idle_wait = recovery_idle_ms;
    }
    ~idle_copies_scope() {
        platform_idle = nullptr;
        platform_idle_wait = -1;
    }
};

}  // namespace

void main_loop() {
    for (;;) {
        // A command begins here unless a count prefix is being typed (it
        // keeps command mode, also when its last digit was rubbed out).
        if (input_modes.input_mode != mode_command) macro_note_command_start();
        int key = 0;
        typed_character character{};
        {
            paste_receiver_scope text(paste_into_text);
            idle_copies_scope idle;
            key = read_typed_key(&character);
        }
        clear_message();
        status_line.error_code = error_none;
        if (key == key_utf8_character)
            type_utf8_character(character.bytes, character.length);
        else if (input_modes.input_mode == mode_command)
            dispatch_command(static_cast<char>(key));
        else
            type_character(key);
        update_scroll_indicator();
        recovery_copies_after_key();
        // Once the command that ran out has been abandoned, the reserve
        // is taken again if the memory it needs has come back.
        if (memory_failures() > 0 && !reserve_held()) reserve_allocate();
    }
}
