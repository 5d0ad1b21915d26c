// Globals of the text store.
#include <new>

#include "text/lines.h"
#include "text/list.h"

int list_status = list_ok;

text_state current_text_state = {};
line_record* current_line = nullptr;

namespace {
alignas(line_record) unsigned char line_buffer_storage[sizeof(line_record) + line_buffer_size];
}
line_record& line_buffer = *new (line_buffer_storage) line_record{};

int32_t current_line_number_cache = 0;
list_node* line_number_key = nullptr;
int32_t line_number_key_length = 0;
int last_command_number = -1;

line_record** commit_follower_top = nullptr;
line_record** commit_follower_bottom = nullptr;
