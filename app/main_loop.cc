// The main loop: one key at a time to the dispatcher or to typing.
#include "app/app_globals.h"
#include "app/dispatch.h"
#include "app/keyboard.h"
#include "app/startup.h"
#include "edit/paste.h"
#include "edit/typing.h"
#include "macros/macro.h"
#include "screen/status_line.h"
#include "screen/view.h"

void main_loop() {
    for (;;) {
        // A command begins here unless a count prefix is being typed (it
        // keeps command mode, also when its last digit was rubbed out).
        if (app.input_mode != mode_command) macro_note_command_start();
        int key = 0;
        {
            paste_receiver_scope text(paste_into_text);
            key = Read_Char();
        }
        clear_message();
        app.error_code = error_none;
        if (app.input_mode == mode_command)
            dispatch_command(static_cast<char>(key));
        else
            type_character(key);
        update_scroll_indicator();
    }
}
