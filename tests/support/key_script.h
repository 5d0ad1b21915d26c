// Key scripts: a readable notation for the key bytes a test feeds to Trel.
//
//   plain text        each character is its own byte ("abc")
//   <esc> <ret> <tab> <bs>          27, 13, 9, 8
//   <F1> .. <F12>                   0 and the function key's scan code
//   <up> <down> <left> <right> <home> <end> <pgup> <pgdn> <ins> <del> <kp5>
//   <c-a> .. <c-z>                  control keys, bytes 1 .. 26
//   <a-x>                           Alt with a letter or with one of [ ] \ ; ' , . /
//   <a-up> <a-down> <a-left> <a-right> <a-home> <a-end> <a-pgup> <a-pgdn>
//   <a-ins> <a-del>                 Alt with the cursor and editing keys
//   <a-kp/> <a-kp*> <a-kp-> <a-kp+> <a-kpenter>   Alt with the keypad keys
//   <0x1f>                          one raw byte, in hexadecimal
//   <lt>                            the character '<'
//   <size 100x30>                   the display takes that size (a resize)
//   <paste>text</paste>             the text, in this notation, as one paste
//
// Extended keys become the two bytes the keyboard delivers: 0, then the scan
// code.  Line ends in a script are ignored, so a long script may be split
// over lines; ENTER is always written <ret>.
#pragma once
#include <string>

// Turns script into key bytes.  Returns false, with a message naming the
// fault in *error, when the script holds an unknown or unclosed <...> name.
bool key_script_parse(const std::string& script, std::string* bytes, std::string* error);

// As key_script_parse, for scripts written in a test; a bad script fails the
// test with the message.
std::string key_script(const std::string& script);
