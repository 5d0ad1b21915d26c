// Fuzz target for the UTF-8 view's layout and scan: random bytes as a line.
// Checks: every boundary is the start of a character (never inside a
// sequence), the walk forward and the walk back meet the same boundaries,
// every byte maps to the start of its cluster, cluster widths are 1 or 2 and
// sum to the range's width, columns and offsets map onto each other (also
// past the end, and from the right half of a wide cluster), and the view
// scan counts the same whatever the pieces it is fed in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/utf8.h"
#include "text/utf8_layout.h"
#include "text/utf8_scan.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "utf8 layout fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    int32_t n = static_cast<int32_t>(size);

    // Where characters start, and the tally they make.
    std::vector<bool> starts_character(size + 1, false);
    uint64_t sequences = 0, invalid = 0;
    for (int32_t at = 0; at < n;) {
        starts_character[at] = true;
        utf8_char c = utf8_char_at(text, n, at);
        check(c.length >= 1 && c.length <= 4 && at + c.length <= n, "character length");
        sequences += c.valid && c.length > 1;
        invalid += !c.valid;
        at += c.length;
    }
    starts_character[size] = true;

    std::vector<int32_t> boundaries;
    std::vector<int32_t> columns;  // the column of each boundary
    int32_t column = 0;
    for (int32_t at = 0; at < n;) {
        check(starts_character[at], "a boundary inside a character");
        boundaries.push_back(at);
        columns.push_back(column);
        int width = utf8_cluster_width(text, n, at);
        check(width == 1 || width == 2, "cluster width");
        int32_t next = utf8_next_boundary(text, n, at);
        check(next > at && next <= n, "next boundary");
        check(utf8_cluster_end(text, n, at) == next, "cluster end");
        for (int32_t inside = at; inside < next; ++inside)
            check(utf8_cluster_start(text, n, inside) == at, "start of a cluster");
        check(utf8_column_of(text, n, at) == column, "column of a boundary");
        check(utf8_offset_of_column(text, n, column) == at, "offset of a column");
        if (width == 2) check(utf8_offset_of_column(text, n, column + 1) == at, "right half");
        column += width;
        at = next;
    }
    check(utf8_range_width(text, n, 0, n) == column, "widths add up");
    check(utf8_column_of(text, n, n) == column, "column of the end");
    check(utf8_offset_of_column(text, n, column + 3) == n + 3, "offset past the end");
    check(utf8_column_of(text, n, n + 3) == column + 3, "column past the end");
    if (!boundaries.empty()) {
        size_t middle = boundaries.size() / 2;
        check(utf8_range_width(text, n, boundaries[middle], n) == column - columns[middle],
              "width of a part");
    }
    std::vector<int32_t> back;
    for (int32_t at = n; at > 0;) {
        int32_t previous = utf8_previous_boundary(text, n, at);
        check(previous < at, "previous boundary");
        back.push_back(previous);
        at = previous;
    }
    check(std::vector<int32_t>(back.rbegin(), back.rend()) == boundaries, "walks disagree");

    // The scan: whole, and in pieces whose sizes the first byte picks.
    utf8_tally whole{};
    utf8_tally_feed(&whole, text, size);
    utf8_tally_finish(&whole);
    check(whole.sequences == sequences && whole.invalid_bytes == invalid, "tally");
    size_t piece = size > 0 ? data[0] % 7 + 1 : 1;
    utf8_tally parts{};
    for (size_t at = 0; at < size; at += piece)
        utf8_tally_feed(&parts, text + at, size - at < piece ? size - at : piece);
    utf8_tally_finish(&parts);
    check(parts.sequences == sequences && parts.invalid_bytes == invalid, "tally in pieces");
    return 0;
}
