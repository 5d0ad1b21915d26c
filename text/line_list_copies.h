// Line lists copied and exchanged whole: the block buffers and the undo
// records hold their lines in lists of their own.  The list operations
// themselves, which never allocate, are text/line_list.h's.
#pragma once
#include <cstdint>

#include "text/lines.h"

// Appends copies of the lines from first to last (to the end of their list
// when last is not reached) to list; returns how many.
int32_t line_list_append_copies(line_list* list, const line_record* first, const line_record* last);

// Exchanges two line lists, or two buffer records whole.
void line_list_exchange(line_list* a, line_list* b);
void line_buffers_exchange(text_state* a, text_state* b);
