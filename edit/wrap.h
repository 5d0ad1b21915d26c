// Paragraph wrap and justify: the command 'w', the line-block Wrap and the
// automatic wrap while typing with Text wrapping on.
#pragma once

#include "input/command_args.h"
#include "text/lines.h"

// The command 'w': wraps the paragraph at the cursor (or, on an empty line,
// the next one below) and moves the cursor on as ParaDown does.  A repeat
// count wraps that many paragraphs; it ends early when no paragraph
// follows.
repetition wrap_para(const command_args& a);

// The line-block Wrap: from the block's first line, wraps paragraph after
// paragraph until the one that holds the block's last line (or, when that
// line is empty, the last one above it within the block) is done.  A block
// of empty lines only wraps nothing.
void wrap_block(line_record* first, line_record* last);

// The automatic wrap: refills the paragraph at the cursor around the cursor
// position, which it keeps, and leaves the view where it was as far as the
// cursor allows.  Unless force is 1 it runs only when Text wrapping is on
// and the current line has reached the right margin.
void auto_wrap(int force);
