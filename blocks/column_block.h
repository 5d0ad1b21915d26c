// The column buffer and the column command.
#pragma once

// Empties the column buffer; once at start-up.
void column_buffer_setup();
