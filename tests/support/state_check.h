// What must hold in the editor between any two commands, checked in parts.
// Each check returns "" when everything holds, otherwise one fault that
// starts with its part ("list: ", "view: ", "screen: ", "undo: "...) and
// names the value that was wrong beside the one expected.  A part assumes
// the parts before it hold; check_state runs them in order.
#pragma once
#include <string>
#include <vector>

// The current line list is whole: links, count, last.
std::string check_list();
// Every line and the line buffer hold a length the program can edit (lines
// loaded by a test fixture may be longer).
std::string check_line_lengths();
// The current, top and bottom lines are in the list, in order, on the rows
// and columns the view says; a cached line number is right.
std::string check_view();
// A position message on the status line names the current line and column
// (after a command run through the keys, which clear older messages).
std::string check_shown_position();
// Every text row shows, character and colour, what the painter draws from
// the text and the view (lay_out_line of the row's line); the cursor
// stands on the text cursor.
std::string check_screen();
// No text row is left damaged (unless a boxed prompt holds it): the
// painter ran before the key read.
std::string check_painted();
// Row 0 shows the file's name and blanks up to the message area: nothing
// of an answered question or a closed menu is left there (once the first
// key has been read, and while nothing is open on the screen).
std::string check_status_row();
// The current undo queue's records agree with its item and action counts.
std::string check_undo();
// The list, view, screen and undo checks: the first fault.
std::string check_state();
// Every check, for a program driven only through its keys, at a key read.
std::string check_run_state();

// Adds a test failure carrying the fault when check_state finds one.
void expect_state_holds(const char* where = "");

// The visible part of a line as its text row shows it.
std::string shown_row(const std::string& line);
// The text as it stands, the uncommitted line buffer included.
std::vector<std::string> current_text();
// s in double quotes, with control and high bytes as \xNN.
std::string quoted(const std::string& s);
