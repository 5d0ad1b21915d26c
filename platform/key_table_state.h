// The table of terminal key sequences, one record (key_table_globals.cc).
// It is built once, at its first use or by key_table_reset, and belongs to
// the process: init_globals leaves it alone.
#pragma once
#include <string>
#include <vector>

struct key_entry {
    std::string sequence;  // what the terminal sends
    std::string dos;       // what DOS direct console input gives: 0, scan or a byte
};

struct key_table_state {
    std::vector<key_entry> entries;  // sorted by sequence
    bool built = false;
};
extern key_table_state key_table;
