// Copying and exchanging line lists.  A list header holds the first line,
// and the first line's prev points back at the header, so a header copied to
// a new place must take that link with it.
#include "text/line_lists.h"

int32_t line_list_append_copies(list_header* list, const line_record* first,
                                const line_record* last) {
    int32_t count = 0;
    for (const line_record* line = first; line != nullptr; line = next_line(line)) {
        list_append(list, line_record_copy(line));
        ++count;
        if (line == last) break;
    }
    return count;
}

namespace {

// Points the first line back at h, where its header now stands.
void relink_header(list_header* h) {
    if (h->count > 0) {
        h->next = h->first;
        h->first->prev = h;
    } else {
        list_clear(h);
    }
}

}  // namespace

void line_list_exchange(list_header* a, list_header* b) {
    list_header held = *a;
    *a = *b;
    *b = held;
    relink_header(a);
    relink_header(b);
}

void line_buffers_exchange(text_state* a, text_state* b) {
    text_state held = *a;
    *a = *b;
    *b = held;
    relink_header(&a->lines);
    relink_header(&b->lines);
}
