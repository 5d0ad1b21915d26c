// The doubly linked list of open files, undo records and macros (line
// lists have their own, text/line_list.h, with the same operations and
// change stamps).  Nodes are intrusive: each begins with its next and prev
// links.  The header can stand in for a
// node in front of the first one, so inserting after the header inserts at
// the front.  Operations never allocate, except list_free_all, which frees.
#pragma once
#include <cstdint>

struct list_node {
    list_node* next;  // following node, or null for the last
    list_node* prev;  // preceding node; the first node's prev is the header
};

struct list_header : list_node {  // next: always the first node (sentinel)
    list_node* first;
    list_node* last;
    int32_t count;     // emptiness is decided by count alone
    uint64_t changes;  // stamp of the list's last change, unique program-wide (0: none yet)
};

// Status codes written by the list operations.
constexpr int list_ok = 0;
constexpr int list_empty_unlink = 5;  // "Linked list error"
constexpr int list_end_reached = 6;   // "    End of list"

// The shared status that list operations write into when no other is given.
extern int list_status;

// Empties the header: no nodes, and a fresh change stamp.
void list_clear(list_header* h);
// Gives h a fresh change stamp.  Every operation below that changes a list
// does it; so does whatever changes what the list's nodes hold, where the
// owner needs to know (a line's text, a file's line-end format).  Stamps
// are never reused, so an unchanged stamp means an unchanged list.
void list_touch(list_header* h);
// The last change stamp given (text_globals.cc); never reset, so that
// stamps stay unique across runs.
struct list_stamp_state {
    uint64_t last = 0;
};
extern list_stamp_state list_stamps;
// A change stamp never given before, for list_touch and its kin.
inline uint64_t list_fresh_stamp() { return ++list_stamps.last; }
// Frees every node (through the node free routine, see below) and clears h.
void list_free_all(list_header* h);
// Links x after a (a may be h itself); writes 0 into status.
void list_insert_after(list_header* h, list_node* a, list_node* x, int* status);
// Links x at the end.
void list_append(list_header* h, list_node* x);
// Takes x out and returns it; 5 into status and x untouched on an empty list.
list_node* list_unlink(list_header* h, list_node* x, int* status);
// Moves the run of count nodes from first to last (in order, all of from)
// to the end of to.  Neither list allocates or walks: the run moves whole.
void list_move_run(list_header* from, list_node* first, list_node* last, int32_t count,
                   list_header* to);
// Moves every node of from, in order, after a (a node of h, or h itself);
// from is left empty.
void list_insert_list_after(list_header* h, list_node* a, list_header* from);
// The node n steps from s ('+' along next, '-' along prev); stops at an end
// with status 6, the steps taken in *taken.
list_node* list_walk(list_header* h, list_node* s, char direction, int32_t* taken, int32_t n,
                     int* status);

// How list_free_all releases one node: plain free() unless a list kind
// says otherwise (line records come from their own pool).
using list_node_free_fn = void (*)(list_node*);
void list_free_all_with(list_header* h, list_node_free_fn free_node);
