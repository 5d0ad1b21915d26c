// The operations of a line list: the list operations of text/list.cc for
// records whose links are read and set through the accessors of
// text/lines.h, with null for the place before the first record.
#include "text/line_list.h"

#include "text/lines.h"
#include "text/list.h"

namespace {

// Links the run of count records from first to last (linked among
// themselves) after a, a record of h or null for the front.
void link_run_after(line_list* h, line_record* a, line_record* first, line_record* last,
                    int32_t count) {
    line_record* n = a != nullptr ? next_line(a) : h->first;
    if (a != nullptr) line_set_next(a, first);
    line_set_prev(first, a);
    line_set_next(last, n);
    if (n != nullptr) line_set_prev(n, last);
    if (a == nullptr) h->first = first;
    if (n == nullptr) h->last = last;
    h->count += count;
    list_touch(h);
}

// Takes the run of count records from first to last (in order, all of h)
// out of h; the run keeps its links among themselves.
void unlink_run(line_list* h, line_record* first, line_record* last, int32_t count) {
    line_record* p = prev_line(first);
    line_record* n = next_line(last);
    if (p != nullptr)
        line_set_next(p, n);
    else
        h->first = n;
    if (n != nullptr)
        line_set_prev(n, p);
    else
        h->last = p;
    h->count -= count;
    list_touch(h);
}

}  // namespace

void list_touch(line_list* h) { h->changes = list_fresh_stamp(); }

void list_clear(line_list* h) {
    h->first = nullptr;
    h->last = nullptr;
    h->count = 0;
    list_touch(h);
}

void list_insert_after(line_list* h, line_record* a, line_record* x, int* status) {
    link_run_after(h, a, x, x, 1);
    *status = list_ok;
}

void list_append(line_list* h, line_record* x) {
    link_run_after(h, h->last, x, x, 1);
    list_status = list_ok;
}

line_record* list_unlink(line_list* h, line_record* x, int* status) {
    if (h->count == 0) {
        *status = list_empty_unlink;
        return x;
    }
    unlink_run(h, x, x, 1);
    return x;
}

void list_move_run(line_list* from, line_record* first, line_record* last, int32_t count,
                   line_list* to) {
    if (count <= 0) return;
    unlink_run(from, first, last, count);
    link_run_after(to, to->last, first, last, count);
}

void list_insert_list_after(line_list* h, line_record* a, line_list* from) {
    if (from->count <= 0) return;
    link_run_after(h, a, from->first, from->last, from->count);
    list_clear(from);
}

line_record* list_walk(line_list*, line_record* s, char direction, int32_t* taken, int32_t n,
                       int* status) {
    *taken = 0;
    line_record* position = s;
    while (*taken < n) {
        line_record* step = direction == '+' ? next_line(position) : prev_line(position);
        if (step == nullptr) {
            *status = list_end_reached;
            break;
        }
        position = step;
        ++*taken;
    }
    return position;
}
