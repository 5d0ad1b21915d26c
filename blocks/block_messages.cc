// The count messages of the block commands and the refusal of Again.
#include "blocks/block_messages.h"

#include <cstdio>
#include <cstring>

#include "screen/status_line.h"

std::string menu_word(const char* menu, char letter) {
    for (const char* word = menu; *word != 0; ++word) {
        // The start of menu is tested first, so word[-1] is never read before it; the blank test
        // keeps the l inside "Kill" from matching.
        if (*word != letter || (word != menu && word[-1] != ' ')) continue;
        return std::string(word, std::strcspn(word, " "));
    }
    return std::string(1, letter);
}

void show_line_count(int32_t count, const char* done) {
    // Holds 63 characters and the null; snprintf cuts a longer message.
    char text[64];
    std::snprintf(text, sizeof text, "%d line(s)%s", static_cast<int>(count), done);
    show_message(text);
}

void show_column_count(int32_t columns, int32_t lines, const char* done) {
    char text[64];
    std::snprintf(text, sizeof text, "%d columns x %d lines%s", static_cast<int>(columns),
                  static_cast<int>(lines), done);
    show_message(text);
}

void show_block_needed(const char* menu, char letter) {
    // The joined string is a temporary that lives until show_message returns, so the pointer holds
    // during the call.
    show_message(("Must define new block to repeat " + menu_word(menu, letter)).c_str());
}
