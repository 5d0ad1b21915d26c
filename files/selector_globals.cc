// Globals of the file selector: the page layout and the entry array on
// show, with their reset.
#include <cstring>

#include "files/file_selector.h"
#include "text/memory.h"

// Keeps at most one entry array on show: making a new one frees the one before, and the reset
// frees it too.
panel_layout selector_layout = {};
selector_entry* selector_entries = nullptr;
shown_selector selector_shown;
char selector_start_directory[file_name_size] = "";

selector_entry* selector_entries_new(int count) {
    // One zeroed entry past count, so count 0 still gives an entry.
    size_t bytes = sizeof(selector_entry) * static_cast<size_t>(count + 1);
    auto* entries = static_cast<selector_entry*>(alloc_or_quit(bytes));
    std::memset(entries, 0, bytes);
    // Pointers into the earlier array dangle from here on.
    selector_entries_free(selector_entries);
    selector_entries = entries;
    return entries;
}

void selector_entries_free(selector_entry* entries) {
    if (entries == nullptr) return;
    // Clears the global before its array goes, so a second reset frees nothing twice.
    if (entries == selector_entries) selector_entries = nullptr;
    memory_free(entries);
}

void selector_init_globals() {
    selector_entries_free(selector_entries);
    selector_layout = {};
    selector_shown = {};
    selector_start_directory[0] = '\0';
}
