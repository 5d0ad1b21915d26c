// The line pool's state.
#include "text/line_pool_state.h"

constinit line_pool_state line_pool;
