// The key table's state.
#include "platform/key_table_state.h"

key_table_state key_table;
