// Paragraph wrap and justify.
#pragma once

// The automatic wrap: refills the paragraph at the cursor around the cursor
// position, which it keeps.  Unless force is 1 it runs only when Text
// wrapping is on and the current line has reached the right margin.
void auto_wrap(int force);
