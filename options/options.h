// The options record: tab handling, auto indent, wrap and margins, screen
// colours and the two match characters.  The record is also, byte for byte
// (little-endian), the content of the options file.
#pragma once
#include <cstdint>

struct options_record {
    char version[3];          // '3', '5', 'g': from the product label
    char zero1;
    int32_t tabstop;          // tab width, above 0
    int32_t input_xlate;      // 0/1: expand tabs when reading and typing
    int32_t output_xlate;     // 0/1: compress blanks to tabs when writing
    int32_t auto_indent;      // 0/1
    int32_t text_wrapping;    // 0/1: automatic wrap while typing
    int32_t reserved1;
    int32_t left_margin;      // negative: keep each paragraph's indentation
    int32_t right_margin;
    int32_t right_justify;    // 0/1
    int16_t background;       // colour code
    int16_t foreground;       // colour code
    char start_of_line_match; // '^'
    char end_of_line_match;   // '$'
    char zero2[2];
    int32_t reserved2;        // 1
};
static_assert(sizeof(options_record) == 52, "the options file holds 52 bytes");

extern options_record options;

// Gives every option its built-in default.
void options_set_defaults();
