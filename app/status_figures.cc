// The figures of the status panel that come from the files, the buffers,
// the undo queue and the macro list.
#include "app/status_figures.h"

#include "edit/buffers.h"
#include "files/open_files.h"
#include "macros/macro.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "undo/undo.h"

namespace {

constexpr long undo_record_bytes = 52;

long memory_of(const text_state* state) {
    int32_t characters = 0, lines = 0, checksum = 0;
    measure_text(state, 1, &characters, &lines, &checksum);
    return characters;
}

}  // namespace

long status_memory_in_use() {
    file_save_state(current_file_index);
    long total = 0;
    for (const list_node* node = file_list.count > 0 ? file_list.first : nullptr; node != nullptr;
         node = node->next)
        total += memory_of(&static_cast<const file_record*>(node)->text);
    total += memory_of(&line_block_buffer);
    total += memory_of(&single_line_buffer);
    total += undo_record_bytes * undo_item_count();
    return total;
}

status_figures status_figures_count() {
    return {status_memory_in_use(), macro_globals.macro_list.count};
}
