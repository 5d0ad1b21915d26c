// Globals of the text store and their reset.
#include <cstring>
#include <new>

#include "text/lines.h"
#include "text/list.h"
#include "text/memory.h"

// Holds the state that the text store's code shares, and one call that drops the current line,
// blanks the line buffer and forgets the cached line number together with its key.
int list_status = list_ok;
constinit list_stamp_state list_stamps;  // never reset

text_state current_text_state = {};
line_record* current_line = nullptr;

namespace {
// Room for line_record_front_bytes, the record itself and line_buffer_size bytes of text, in one
// static block.
unsigned char line_buffer_storage[line_record_front_bytes + sizeof(line_record) + line_buffer_size];
}
line_record& line_buffer = *line_record_place(line_buffer_storage, line_buffer_size);

int32_t current_line_number_cache = 0;
const void* line_number_key = nullptr;
int32_t line_number_key_length = 0;
bool line_number_cache_trusted = false;

line_record** commit_follower_top = nullptr;
line_record** commit_follower_bottom = nullptr;
line_record** line_watch[line_watch_slots] = {};

void text_init_globals() {
    list_status = list_ok;
    current_text_state = {};
    current_line = nullptr;
    // The result can be ignored, since line_buffer was bound to this storage at start-up and a
    // reference cannot be rebound.
    line_record_place(line_buffer_storage, line_buffer_size);
    std::memset(line_buffer.text, 0, line_buffer_size);
    current_line_number_cache = 0;
    line_number_key = nullptr;
    line_number_key_length = 0;
    line_number_cache_trusted = false;
    memory_init_globals();
}
