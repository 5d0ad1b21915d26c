// What files/ says around the storage layer: the storage results as the
// status line's error codes and the reading progress.  The overwrite
// question is in screen/prompts.h, the tab rules of the options in
// screen/options_record.h.
#pragma once
#include <cstdint>

#include "screen/status_line.h"
#include "storage/text_file.h"

// Each storage result with an error text is that text's error code.
static_assert(file_ok == error_none);
static_assert(file_cannot_open == error_cannot_open);
static_assert(file_name_too_large == error_name_too_large);
static_assert(file_not_text == error_not_text);
static_assert(file_not_regular == error_not_regular);
static_assert(file_no_memory == error_no_memory);

// The progress notice drawn every progress_line_step lines while reading.
constexpr char reading_progress_text[] = "Reading file, now at line";
// Draws the reading progress notice for the line count (no screen: nothing).
void show_reading_progress(int32_t lines);
// Shown by the opener when lines_split_on_read is not 0.
constexpr char lines_split_message[] = "Long lines split, written back joined";
