// Typing into the current line, and the line split that ENTER makes.
#pragma once
#include <cstdint>

// Inserts or overwrites c at the text cursor according to the input mode;
// a TAB becomes blanks up to the next tab stop when Input xlate is on, and
// ENTER splits the line.  Refuses with "Maximum line size reached" beyond
// column 381 (in insert mode also when the line holds 382 characters).
void type_character(int c);
// Types c as a character of the text, whatever it is: a CR goes in as a CR,
// a TAB as a TAB.
void type_literal_character(char c);
// Inserts the n bytes of one character at the cursor, whatever the input
// mode, as one undo action (undo gives characters back so).
void insert_literal_text(const char* bytes, int32_t n);
// Types a character that the terminal sent as UTF-8 (n bytes, 2 to 4): in
// the UTF-8 view its bytes go in, overwriting one whole character in
// overwrite mode, except that a mark (a character of no width) always goes
// in after the character before it, which it joins; one that would take the
// line past 382 bytes is refused as a 383rd character is.  In the code page
// 437 view the byte whose glyph it is goes in; one the code page lacks
// rings the bell with no_code_page_character_message.
void type_utf8_character(const char* bytes, int32_t n);

// ENTER: at column 0 opens an empty line above the current one; elsewhere
// moves the text after the cursor to a new line below, indented as Auto
// Indent says, and puts the cursor on the new line.
void split_line();
