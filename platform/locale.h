// The terminal's character set, as the locale of the environment gives it.
#pragma once

// Whether the terminal sends and shows UTF-8: taken from the locale at start
// (false, the code page 437 screen alone, until then).
extern bool terminal_utf8;

// Reads the locale of the environment (setlocale(LC_ALL, "")) and tells
// whether its character set (nl_langinfo(CODESET)) is UTF-8.  Puts the C
// locale back afterwards, so that nothing else in the program (character
// classes, number formats) changes with the locale.
bool locale_is_utf8();
