// The figures of a text (character count, line count, checksum) and the
// modified test built on them: a text is modified exactly when its figures
// now differ from those taken at its last read or write.
#include <cstring>

#include "storage/text_file.h"
#include "text/bytes.h"
#include "text/original_bytes.h"

void measure_text(const text_state* state, int with_overhead, int32_t* character_count,
                  int32_t* line_count, int32_t* checksum) {
    uint32_t per_line = (state->format == 'u' ? 1 : 2) +
                        (with_overhead ? static_cast<uint32_t>(line_record_overhead) : 0);
    uint32_t characters = 0;
    uint32_t lines = 0;
    uint32_t sum = 0;
    const line_record* line = state->lines.count > 0 ? state->lines.first : nullptr;
    for (; line != nullptr; line = next_line(line)) {
        characters += static_cast<uint32_t>(line->length) + per_line;
        lines += 1;
        sum += static_cast<uint32_t>(line_checksum(line->text, line->length));
    }
    *character_count = static_cast<int32_t>(characters);
    *line_count = static_cast<int32_t>(lines);
    *checksum = static_cast<int32_t>(sum);
}

void measure_on_disk(const text_state* state, int32_t* character_count, int32_t* line_count) {
    uint32_t line_end = state->format == 'u' ? 1 : 2;
    uint32_t characters = 0;
    uint32_t lines = 0;
    const line_record* line = state->lines.count > 0 ? state->lines.first : nullptr;
    for (; line != nullptr; line = next_line(line)) {
        characters += static_cast<uint32_t>(line_length_on_disk(line));
        if (line_joins_next(line)) continue;
        characters += line_end;
        lines += 1;
    }
    *character_count = static_cast<int32_t>(characters);
    *line_count = static_cast<int32_t>(lines);
}

int text_modified(const text_state* state) {
    // Nothing changed since the baseline was taken: nothing to measure.
    if (state->lines.changes != 0 && state->lines.changes == state->baseline_changes) return 0;
    int32_t characters, lines, sum;
    measure_text(state, 0, &characters, &lines, &sum);
    bool same = characters == state->character_count && lines == state->line_count &&
                sum == state->checksum;
    return same ? 0 : 1;
}
