// The intrusive doubly linked list shared by every list but the line lists.
// The header derives from list_node, so its next link is the sentinel that
// always equals the first node and the first node's prev is the header.
#include "text/list.h"

#include "text/memory.h"

namespace {

// Links the run of count nodes from first to last (linked among themselves)
// after a, a node of h or h itself.
void link_run_after(list_header* h, list_node* a, list_node* first, list_node* last,
                    int32_t count) {
    // An empty list may hold a stale next, so count decides whether a has a follower.
    list_node* n = h->count > 0 ? a->next : nullptr;
    a->next = first;
    first->prev = a;
    last->next = n;
    if (n != nullptr) n->prev = last;
    if (a == h || h->count == 0) h->first = first;
    if (n == nullptr) h->last = last;
    h->count += count;
    list_touch(h);
}

}  // namespace

void list_touch(list_header* h) { h->changes = list_fresh_stamp(); }

// Frees nothing: the nodes must already be freed or linked elsewhere, or they leak.
void list_clear(list_header* h) {
    h->next = nullptr;
    h->prev = nullptr;
    h->first = nullptr;
    h->last = nullptr;
    h->count = 0;
    list_touch(h);
}

void list_free_all_with(list_header* h, list_node_free_fn free_node) {
    list_node* node = h->count > 0 ? h->first : nullptr;
    while (node != nullptr) {
        // The link is read first because free_node may release the memory that holds it.
        list_node* following = node->next;
        free_node(node);
        node = following;
    }
    list_clear(h);
}

static void free_with_memory_free(list_node* node) { memory_free(node); }

void list_free_all(list_header* h) { list_free_all_with(h, free_with_memory_free); }

void list_insert_after(list_header* h, list_node* a, list_node* x, int* status) {
    x->prev = a;
    x->next = a->next;
    a->next = x;
    if (x->next != nullptr) x->next->prev = x;
    if (h->count == 0) {
        h->first = x;
        h->last = x;
    }
    // The header stands in as the node before the first, so x behind it becomes the new first.
    if (x->prev == h) h->first = x;
    if (x->next == nullptr) h->last = x;
    ++h->count;
    list_touch(h);
    *status = list_ok;
}

void list_append(list_header* h, list_node* x) {
    // An empty list's last is no node (null after list_clear), so the header takes its place.
    list_insert_after(h, h->count == 0 ? h : h->last, x, &list_status);
}

// Success leaves status unwritten. Removing the only node sets last to the header and leaves first
// pointing at x, so test count, not first or last, for emptiness.
list_node* list_unlink(list_header* h, list_node* x, int* status) {
    if (h->count == 0) {
        *status = list_empty_unlink;
        return x;
    }
    list_node* p = x->prev;
    list_node* n = x->next;
    p->next = n;
    if (n != nullptr) n->prev = p;
    if (p->next == nullptr) h->last = p;
    if (n != nullptr && n->prev == h) h->first = n;
    --h->count;
    list_touch(h);
    return x;
}

void list_move_run(list_header* from, list_node* first, list_node* last, int32_t count,
                   list_header* to) {
    // count is taken on trust and must match the run, as both lists' counts are adjusted by it.
    if (count <= 0) return;
    list_node* p = first->prev;
    list_node* n = last->next;
    // With A B C D and the run B to C, A now links to D. If the run starts the list, p is the
    // header and its next is updated.
    p->next = n;
    if (n != nullptr) n->prev = p;
    from->count -= count;
    if (from->count == 0) {
        from->next = from->first = from->last = nullptr;
    } else {
        if (p == from) from->first = n;
        if (n == nullptr) from->last = p;
    }
    list_touch(from);
    // Comes last because it overwrites the run's outer links, which the steps above needed.
    link_run_after(to, to->count > 0 ? to->last : to, first, last, count);
}

void list_insert_list_after(list_header* h, list_node* a, list_header* from) {
    if (from->count <= 0) return;
    link_run_after(h, a, from->first, from->last, from->count);
    // The nodes now belong to h, so from only forgets them; from and h must be different lists.
    list_clear(from);
}

list_node* list_walk(list_header* h, list_node* s, char direction, int32_t* taken, int32_t n,
                     int* status) {
    *taken = 0;
    list_node* position = s;
    while (*taken < n) {
        list_node* step = direction == '+' ? position->next : position->prev;
        // Walking back stops before the header. From the first of three nodes, '+' with n 5
        // returns the third with 2 taken; a full walk leaves status unwritten.
        if (step == nullptr || step == h) {
            *status = list_end_reached;
            break;
        }
        position = step;
        ++*taken;
    }
    return position;
}
