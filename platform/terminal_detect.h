// What the terminal in use can do, decided from TERM, COLORTERM, tmux and
// terminfo's figures.  Kept apart from the backend so the rules can be tested.
#pragma once

#include "platform/terminal_output.h"

struct terminal_facts {
    const char* term = nullptr;       // TERM, or null
    const char* colorterm = nullptr;  // COLORTERM, or null
    bool inside_tmux = false;         // TMUX is set
    int terminfo_colours = -1;        // terminfo "colors", -1 when unknown
    int terminfo_bce = -1;            // terminfo "bce": 1 yes, 0 no, -1 unknown
};

struct terminal_profile {
    terminal_caps caps;
    bool keypad_application;  // send DECKPAM so Alt with keypad operators can be told apart
};

// The Linux virtual console (TERM linux..., con...).
bool terminal_is_linux_console(const char* term);
terminal_profile terminal_detect(const terminal_facts& facts);
