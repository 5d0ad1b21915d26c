// The option menus.  Each is a one-line prompt on the message line whose
// capital letters are the keys; ENTER leaves it.  options_menu (options.h)
// reaches all of them.
#pragma once

// Input and Output xlate, Tabstop.
void tabs_menu();
// Auto Indent on ('E') or off (any other key).
void auto_indent_switch();
// Text wrapping, margins and Right Justify.
void wrap_menu();
// The screen colours.
void colours_menu();
// The line-anchor characters of find and replace.
void match_menu();
// The current file's line-ending format.
void file_format_menu();
// The current file's view: UTF-8 ('U') or code page 437 ('C').
void file_view_menu();
