// Copying and exchanging line lists.  No record links back to its list's
// header, so a header moves as it stands.
#include "text/line_list_copies.h"

int32_t line_list_append_copies(line_list* list, const line_record* first,
                                const line_record* last) {
    int32_t count = 0;
    for (const line_record* line = first; line != nullptr; line = next_line(line)) {
        list_append(list, line_record_copy(line));
        ++count;
        if (line == last) break;
    }
    return count;
}

void line_list_exchange(line_list* a, line_list* b) {
    line_list held = *a;
    *a = *b;
    *b = held;
}

void line_buffers_exchange(text_state* a, text_state* b) {
    text_state held = *a;
    *a = *b;
    *b = held;
}
