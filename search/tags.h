// Tags: ten numbered bookmarks per file, each a line number (0 undefined),
// kept in the current text state's tag slots.
#pragma once

// 't': the tag menu "0-9  Clear  List  Jump : ".
void tag_command();
// The panel that lists the ten tags.
void list_tags();
// Asks "Enter tag number: " and moves to the tagged line.
void jump_to_tag();
// The grave-accent command: jump_to_tag under a blank menu line.
void go_to_tag_command();
