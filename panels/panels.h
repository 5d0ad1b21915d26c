// Help, about and status panels and the small view commands.
#pragma once

// ViewScreen: redraws the status line, the rule line and the text rows.
void view_screen();
// The help panel shown by "-h" at start-up and by the Help command.
void show_help_panel();
