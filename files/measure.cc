// The figures of a text (character count, line count, checksum) and the
// modified test built on them: a file is modified exactly when its figures
// now differ from those taken at its last read or write.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

#include "files/open_files.h"
#include "files/text_file.h"
#include "text/bytes.h"
#include "text/file_list.h"

namespace {

// The sum of the 1 to 3 bytes (sign extended) before end, as many as
// count says (0 to 3), without a branch on count: the lines of a text have
// lengths of every remainder, and a mispredicted branch costs more than
// the sum.  At least four bytes lie before end.
uint32_t tail_bytes_sum(const char* end, int32_t count) {
    uint32_t word;
    std::memcpy(&word, end - 4, sizeof word);
    auto byte = [word](int k) {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(word >> (8 * k))));
    };
    return (count >= 1 ? byte(3) : 0) + (count >= 2 ? byte(2) : 0) + (count >= 3 ? byte(1) : 0);
}

}  // namespace

int32_t line_checksum(const char* text, int32_t length) {
    if (length <= 0) return 0;
    int32_t words = length / 4;
    uint32_t sum = 0;
#if defined(__SSE2__)
    if (words >= 4) {
        // Four words at a time; the sum wraps the same in any order.  The
        // last 1 to 3 words come from the 16 bytes that end with them, the
        // words already counted masked off.
        int32_t wide = words / 4 * 4;
        __m128i lanes = _mm_setzero_si128();
        for (int32_t i = 0; i < wide; i += 4)
            lanes = _mm_add_epi32(lanes,
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 4 * i)));
        alignas(16) static const uint32_t keep_last[4][4] = {
            {0, 0, 0, 0}, {0, 0, 0, ~0u}, {0, 0, ~0u, ~0u}, {0, ~0u, ~0u, ~0u}};
        __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 4 * words - 16));
        lanes = _mm_add_epi32(
            lanes,
            _mm_and_si128(
                last, _mm_load_si128(reinterpret_cast<const __m128i*>(keep_last[words - wide]))));
        alignas(16) uint32_t lane[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lane), lanes);
        sum = lane[0] + lane[1] + lane[2] + lane[3];
    } else {
        sum = static_cast<uint32_t>(sum_words(text, words));
    }
#else
    sum = static_cast<uint32_t>(sum_words(text, words));
#endif
    int32_t rest = length - words * 4;
    if (length >= 4) {
        sum += tail_bytes_sum(text + length, rest);
    } else {
        for (int32_t i = words * 4; i < length; ++i)
            sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    }
    return static_cast<int32_t>(sum);
}

void measure_text(const text_state* state, int with_overhead, int32_t* character_count,
                  int32_t* line_count, int32_t* checksum) {
    uint32_t per_line = (state->format == 'u' ? 1 : 2) + (with_overhead ? 16 : 0);
    uint32_t characters = 0;
    uint32_t lines = 0;
    uint32_t sum = 0;
    const list_node* node = state->lines.count > 0 ? state->lines.first : nullptr;
    for (; node != nullptr; node = node->next) {
        const auto* line = static_cast<const line_record*>(node);
        characters += static_cast<uint32_t>(line->length) + per_line;
        lines += 1;
        sum += static_cast<uint32_t>(line_checksum(line->text, line->length));
    }
    *character_count = static_cast<int32_t>(characters);
    *line_count = static_cast<int32_t>(lines);
    *checksum = static_cast<int32_t>(sum);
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

int current_file_modified() {
    line_commit();
    return text_modified(&current_text_state);
}

int count_modified_files(int32_t* count) {
    line_commit();
    file_save_state(current_file_index);
    int32_t modified = 0;
    const list_node* node = file_list.count > 0 ? file_list.first : nullptr;
    for (; node != nullptr; node = node->next)
        if (text_modified(&static_cast<const file_record*>(node)->text)) ++modified;
    *count = modified;
    return modified > 0 ? 1 : 0;
}
