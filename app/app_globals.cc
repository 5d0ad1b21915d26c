// Globals of the start-up and command loop subsystem.
#include "app/app_globals.h"

int input_mode = mode_insert;
int text_entry_mode = mode_insert;
int error_code = 0;
int starting_up = 0;
int first_key_pending = 0;

void app_init_globals() {
    input_mode = mode_insert;
    text_entry_mode = mode_insert;
    error_code = 0;
    starting_up = 0;
    first_key_pending = 0;
}
