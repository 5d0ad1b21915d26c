// Steps that the option menus share.
#include "options/menu_frame.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "input/keyboard.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "text/lines.h"

// Frames an option menu: opening commits the line buffer and pushes the prompt, and closing must
// follow to restore the rows and pop it. menu_run does both around its key loop, showing a
// handler's info or else the status after each key. read_decimal stands apart and parses typed
// numbers.
void menu_open(const char* menu) {
    line_commit();
    push_message(menu);
}

void menu_close() {
    restore_box_rows();
    pop_message();
}

int menu_read_key() {
    int k = Read_Char();
    if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
    return k;
}

void menu_show_info(const char* menu, const char* info) {
    boxed_prompt(info, static_cast<int>(std::strlen(menu)), 0);
}

void menu_run(const char* menu, void (*show_status)(), std::span<const keymap_row> keys) {
    menu_open(menu);
    show_status();
    for (;;) {
        int k = menu_read_key();
        if (k == key_enter) break;
        keymap_turn turn{k, nullptr, false};
        if (keymap_apply(keys, turn) == keymap_result::unbound) ring_bell();
        show_notice(menu);
        if (turn.info)
            menu_show_info(menu, turn.info);
        else
            show_status();
    }
    menu_close();
}

number_reading read_decimal(const char* text, int32_t* value) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // One sign may precede the digits: "-5" passes, "-" and "+-5" are no number.
    const char* digits = p + (*p == '+' || *p == '-');
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return no_number;
    // strtoll sets errno on overflow but does not clear it on success.
    errno = 0;
    long long n = std::strtoll(p, nullptr, 10);
    // 3000000000 fits long long but not int32_t, so it is refused and *value stays unchanged.
    if (errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return number_out_of_range;
    *value = static_cast<int32_t>(n);
    return number_read;
}
