// The keys of a modal loop (a menu, the selector, a question) as a table:
// each row runs for its key, and says whether the loop goes on after it.
// keymap_apply runs the row a key reaches; a key of no row is the loop's to
// refuse (most ring the bell).
#pragma once
#include <span>

// One key handed to a row: the key, the loop's own state, and what the row
// decides.
struct keymap_turn {
    int key;
    void* data;
    bool leave;                  // the loop ends after this key; preset from the row
    const char* info = nullptr;  // shown on the information row in place of the loop's status
};

struct keymap_row {
    int key;
    void (*run)(keymap_turn&);  // null: the key only ends or keeps the loop
    bool stays = false;         // the loop goes on after the key
};

enum class keymap_result : unsigned char { unbound, stay, leave };

// Runs the row of turn.key, which presets turn.leave; unbound when no row
// has the key.
inline keymap_result keymap_apply(std::span<const keymap_row> rows, keymap_turn& turn) {
    for (const keymap_row& row : rows) {
        if (row.key != turn.key) continue;
        turn.leave = !row.stays;
        if (row.run != nullptr) row.run(turn);
        return turn.leave ? keymap_result::leave : keymap_result::stay;
    }
    return keymap_result::unbound;
}

// The loop's state that a row reaches through its turn.
template <typename state>
state& keymap_state(keymap_turn& turn) {
    return *static_cast<state*>(turn.data);
}
