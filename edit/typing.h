// Typing into the current line, and the line split that ENTER makes.
#pragma once

// Inserts or overwrites c at the text cursor according to the input mode;
// a TAB becomes blanks up to the next tab stop when Input xlate is on, and
// ENTER splits the line.  Refuses with "Maximum line size reached" beyond
// column 381 (in insert mode also when the line holds 382 characters).
void type_character(int c);
// Types c as a character of the text, whatever it is: a CR goes in as a CR,
// a TAB as a TAB.
void type_literal_character(char c);

// ENTER: at column 0 opens an empty line above the current one; elsewhere
// moves the text after the cursor to a new line below, indented as Auto
// Indent says, and puts the cursor on the new line.
void split_line();
