// The damage mark: which text rows no longer show what the text and the
// view say.  Commands mark the rows their change reaches; the painter
// (painter.h) draws the marked rows again before the next key is read and
// takes the marks off.  Nothing here draws.
#pragma once

#include "platform/platform.h"

struct damage_state {
    bool any = false;                // some text row is marked
    bool rows[video_max_rows] = {};  // by screen row
};
extern damage_state damage;

// Marks one text row; a row outside the text rows is ignored.
void damage_row(int row);
// Marks row and every text row below it.
void damage_rows_from(int row);
// Marks every text row.
void damage_text_rows();
// Whether row is marked.
bool row_damaged(int row);

void damage_init_globals();
