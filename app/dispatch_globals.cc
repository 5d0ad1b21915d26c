// Globals of the command dispatcher.
#include "app/dispatch.h"

char count_digits[count_digits_size + 1] = {};
int count_digits_held = 0;
int32_t repeat_count = 0;
int32_t repeat_index = 0;
char command_key = 0;
bool repeat_star = false;
remembered_command again_command = {'I', 0, 1};
remembered_command last_command = {'I', 0, 1};

void dispatch_init_globals() {
    for (char& c : count_digits) c = 0;
    count_digits_held = 0;
    repeat_count = 0;
    repeat_index = 0;
    command_key = 0;
    repeat_star = false;
    again_command = {'I', 0, 1};
    last_command = {'I', 0, 1};
}
