// The help panel's text: a layout of cells, each a key and the command it
// reaches, rendered from the command table's rows.  A key's name comes
// from the row's binding, a label from the row's name unless the cell
// gives its own.
#pragma once
#include "panels/panels.h"

// The help_line_count lines of the panel.
const char* const* help_text_lines();
