// The output diff: shadow of the terminal, cursor moves, colours, glyphs.
#include "platform/terminal_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/terminal_sequences.h"

void terminal_write_stdout(const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = write(STDOUT_FILENO, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // the terminal is gone; nothing sensible is left to do
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
}

namespace {

// A shadow cell whose contents the terminal may show otherwise: no grid
// cell has this character.
constexpr video_cell unknown_cell = {0xFFFFFFFF, 0xFF};

// DOS colour number 0..7 (blue 1, green 2, cyan 3, red 4 ...) to ANSI (red 1, green 2, yellow 3,
// blue 4 ...).
constexpr uint8_t ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool same_cell(const video_cell& a, const video_cell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}
bool is_unknown(const video_cell& c) { return c.character == unknown_cell.character; }
bool is_blank(const video_cell& c) { return c.character == ' ' || c.character == 0; }

void append_number(std::string& s, int n) { s += std::to_string(n); }

// CSI n letter, with n left out when it is 1.
std::string csi_count(int n, char letter) {
    std::string s = "\033[";
    if (n != 1) append_number(s, n);
    s += letter;
    return s;
}

std::string cursor_position(int column, int row) {
    std::string s = "\033[";
    if (row != 0 || column != 0) append_number(s, row + 1);
    if (column != 0) {
        s += ';';
        append_number(s, column + 1);
    }
    s += 'H';
    return s;
}

void keep_shorter(std::string& best, const std::string& candidate) {
    if (candidate.size() < best.size()) best = candidate;
}

struct frame_context {
    terminal_output& out;
    const video_cell* grid;
    bool bright;
};

terminal_pen pen_of(const frame_context& f, uint8_t attribute) {
    return terminal_pen_for(f.out.caps, attribute, f.bright);
}

// Writing the cells [from, to) of a row again as the terminal already shows
// them: allowed only while the current colours draw them unchanged.  The
// result is empty when not allowed or not shorter than `limit` bytes.
std::string rewrite_cells(const frame_context& f, int row, int from, int to, size_t limit) {
    const terminal_output& out = f.out;
    if (!out.pen_known) return "";
    std::string s;
    for (int column = from; column < to; ++column) {
        const video_cell& shown = out.shown[static_cast<size_t>(row) * out.columns + column];
        // Only byte cells: a character whose width the terminal may see
        // otherwise cannot take the cursor to a known column.
        if (shown.character > 0xFF) return "";
        terminal_pen p = pen_of(f, shown.attribute);
        bool same = is_blank(shown) ? p.background == out.pen.background : p == out.pen;
        if (!same) return "";
        const cp437_utf8& g = cp437_glyph(static_cast<uint8_t>(shown.character));
        s.append(g.bytes, g.length);
        if (s.size() >= limit) return "";
    }
    return s;
}

// Shortest way along the target row from column `from` to `to`.
std::string horizontal_move(const frame_context& f, int row, int from, int to) {
    if (from == to) return "";
    if (to == 0) return seq::carriage_return;
    std::string best = "\033[" + std::to_string(to + 1) + "G";  // CHA
    if (to > from) {
        keep_shorter(best, csi_count(to - from, 'C'));
        std::string again = rewrite_cells(f, row, from, to, best.size());
        if (!again.empty()) best = again;
    } else {
        if (from - to < static_cast<int>(best.size())) best = std::string(from - to, '\b');
        keep_shorter(best, csi_count(from - to, 'D'));
    }
    std::string from_start = seq::carriage_return + csi_count(to, 'C');
    keep_shorter(best, from_start);
    if (best.size() > 1) {
        std::string again = rewrite_cells(f, row, 0, to, best.size() - 1);
        if (!again.empty()) keep_shorter(best, seq::carriage_return + again);
    }
    return best;
}

// Shortest way up or down, keeping the column.
std::string vertical_move(int from, int to) {
    if (from == to) return "";
    std::string best = "\033[" + std::to_string(to + 1) + "d";  // VPA
    if (to > from) {
        if (to - from < static_cast<int>(best.size())) best = std::string(to - from, '\n');
        keep_shorter(best, csi_count(to - from, 'B'));
    } else {
        keep_shorter(best, csi_count(from - to, 'A'));
        if (from - to == 1) keep_shorter(best, seq::reverse_index);
    }
    return best;
}

void move_to(frame_context& f, int column, int row) {
    terminal_output& out = f.out;
    if (out.cursor_known && out.cursor_column == column && out.cursor_row == row) return;
    std::string best = cursor_position(column, row);
    if (out.cursor_known) {
        std::string relative =
            vertical_move(out.cursor_row, row) + horizontal_move(f, row, out.cursor_column, column);
        keep_shorter(best, relative);
    } else if (out.cursor_row_known) {
        // CR finds column 0 whether or not the terminal is waiting to wrap,
        // and whatever width it gave the characters before; so does CHA.
        std::string relative = seq::carriage_return + vertical_move(out.cursor_row, row) +
                               horizontal_move(f, row, 0, column);
        keep_shorter(best, relative);
        if (column > 0)
            keep_shorter(best, vertical_move(out.cursor_row, row) + "\033[" +
                                   std::to_string(column + 1) + "G");
    }
    out.bytes += best;
    out.cursor_column = column;
    out.cursor_row = row;
    out.cursor_known = true;
    out.cursor_row_known = true;
}

void append_sgr_parameter(std::string& s, int n) {
    if (s.size() > 2) s += ';';
    append_number(s, n);
}

void set_pen(frame_context& f, const terminal_pen& p) {
    terminal_output& out = f.out;
    if (out.pen_known && out.pen == p) return;
    std::string full = "\033[0";
    if (p.bold) append_sgr_parameter(full, 1);
    if (p.blink) append_sgr_parameter(full, 5);
    append_sgr_parameter(full, p.foreground);
    append_sgr_parameter(full, p.background);
    full += 'm';
    std::string best = full;
    if (out.pen_known) {
        std::string change = "\033[";
        if (p.bold != out.pen.bold) append_sgr_parameter(change, p.bold ? 1 : 22);
        if (p.blink != out.pen.blink) append_sgr_parameter(change, p.blink ? 5 : 25);
        if (p.foreground != out.pen.foreground) append_sgr_parameter(change, p.foreground);
        if (p.background != out.pen.background) append_sgr_parameter(change, p.background);
        change += 'm';
        keep_shorter(best, change);
    }
    out.bytes += best;
    out.pen = p;
    out.pen_known = true;
}

// Characters whose width every terminal has agreed on for decades (the
// Latin letters of Latin-1 and Latin Extended-A narrow; kana, the CJK
// ideographs, Hangul syllables and the full-width forms wide), so that the
// cursor may be taken to stand right after them.  After any other
// character above ASCII the column is taken as unsure and the next write
// on the row goes there by an absolute move, so that a width the terminal
// sees otherwise never shifts the rest of the row.
struct code_range {
    uint32_t first, last;
};
constexpr code_range settled_narrow[] = {{0x20, 0x7E}, {0xA0, 0xAC}, {0xAE, 0x17F}};
constexpr code_range settled_wide[] = {{0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x3400, 0x4DBF},
                                       {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xFF01, 0xFF60}};

template <size_t n>
bool in_ranges(uint32_t c, const code_range (&ranges)[n]) {
    for (const code_range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// Whether UTF-8 text is one character of a settled width.
bool width_settled(const char* text, int length, bool wide) {
    auto lead = static_cast<unsigned char>(text[0]);
    int bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (bytes != length) return false;  // marks, or more than one character
    uint32_t code_point = bytes == 1 ? lead : lead & (0x7F >> bytes);
    for (int k = 1; k < bytes; ++k)
        code_point = (code_point << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    if (wide) return in_ranges(code_point, settled_wide);
    return in_ranges(code_point, settled_narrow);
}

// Before the cell at i is written over: a wide character the terminal
// shows there loses its other half too, which is then unknown.
void forget_wide_partner(terminal_output& out, size_t i, int column) {
    video_form shown = video_form_of(out.shown[i].character);
    if (is_unknown(out.shown[i])) return;
    if (shown == video_wide && column + 1 < out.columns) out.shown[i + 1] = unknown_cell;
    if (shown == video_continuation_form && column > 0) out.shown[i - 1] = unknown_cell;
}

void write_cell(frame_context& f, int column, int row) {
    terminal_output& out = f.out;
    size_t i = static_cast<size_t>(row) * out.columns + column;
    // The right half of a wide character is drawn with its left half.
    if (f.grid[i].character == video_continuation && column > 0) {
        --column;
        --i;
    }
    const video_cell& cell = f.grid[i];
    video_form form = video_form_of(cell.character);
    int cells = form == video_wide ? 2 : 1;
    move_to(f, column, row);
    set_pen(f, pen_of(f, cell.attribute));
    for (int k = 0; k < cells; ++k) forget_wide_partner(out, i + k, column + k);
    bool settled = true;
    if (form == video_byte) {
        const cp437_utf8& g = cp437_glyph(static_cast<uint8_t>(cell.character));
        out.bytes.append(g.bytes, g.length);
    } else {
        char text[video_text_room];
        int length = video_character_text(cell.character, text);
        out.bytes.append(text, static_cast<size_t>(length));
        settled = width_settled(text, length, form == video_wide);
    }
    for (int k = 0; k < cells; ++k) out.shown[i + k] = f.grid[i + k];
    if (!settled) {
        out.cursor_known = false;  // the row stays known
    } else if (column + cells < out.columns) {
        out.cursor_column = column + cells;
    } else {
        out.cursor_known = false;  // the last column: the terminal may be waiting to wrap
    }
}

bool cell_changed(const frame_context& f, size_t i) {
    return !same_cell(f.out.shown[i], f.grid[i]);
}

// The first column from `column` on whose cell the terminal does not show
// yet, or the number of columns.
int next_changed_column(const frame_context& f, int row, int column) {
    size_t begin = static_cast<size_t>(row) * f.out.columns;
    const video_cell* wanted = f.grid + begin;
    const video_cell* shown = f.out.shown.data() + begin;
    int columns = f.out.columns;
    // Most rows did not change: one comparison of their bytes says so (a
    // difference in a cell's padding alone only costs the cell by cell look).
    if (column == 0 && std::memcmp(wanted, shown, sizeof *wanted * columns) == 0) return columns;
    while (column < columns && same_cell(wanted[column], shown[column])) ++column;
    return column;
}

// Rough bytes needed to write the changed cells of a row from a column on
// one by one: a byte a cell, and a short move across every gap.
int cost_of_writing(const frame_context& f, int row, int from) {
    const terminal_output& out = f.out;
    int cost = 0;
    int last = -1;
    for (int column = from; column < out.columns; ++column) {
        if (!cell_changed(f, static_cast<size_t>(row) * out.columns + column)) continue;
        if (last >= 0 && column > last + 1) cost += std::min(column - last - 1, 4);
        cost += 1;
        last = column;
    }
    return cost;
}

// Per row: the first column of the row's blank end (blank cells all on one
// background), and that background.
struct blank_end {
    int from;
    uint8_t background;
};

blank_end blank_end_of_row(const frame_context& f, int row) {
    const terminal_output& out = f.out;
    const video_cell* cells = f.grid + static_cast<size_t>(row) * out.columns;
    int column = out.columns;
    uint8_t background = 0;
    while (column > 0 && is_blank(cells[column - 1])) {
        uint8_t b = pen_of(f, cells[column - 1].attribute).background;
        if (column < out.columns && b != background) break;
        background = b;
        --column;
    }
    return {column, background};
}

void mark_erased(frame_context& f, int row, int from_column, int to_row) {
    terminal_output& out = f.out;
    size_t begin = static_cast<size_t>(row) * out.columns + from_column;
    size_t end = static_cast<size_t>(to_row + 1) * out.columns;
    for (size_t i = begin; i < end; ++i) out.shown[i] = f.grid[i];
}

// Scrolling.  When a band of rows now shows what the terminal shows a few
// rows lower or higher (text scrolled by a line, a cursor walk off the
// screen's edge), the terminal moves the band itself with delete line and
// insert line, and only the rows it uncovers are drawn.  The rows outside
// the band stay in place: an upward scroll deletes at the band's top and
// inserts below its new bottom, a downward one deletes the rows that leave
// the band first and inserts at the top.

constexpr uint64_t unknown_row = 0;

// A hash of each row as the grid has it and as the terminal shows it (FNV-1a
// over the cells); a shown row with an unknown cell gets
// unknown_row, which matches nothing.
constexpr uint64_t row_hash_start = 1469598103934665603ull;
uint64_t row_hash_step(uint64_t h, const video_cell& cell) {
    return (h ^ (cell.character | static_cast<uint64_t>(cell.attribute) << 32)) * 1099511628211ull;
}
uint64_t row_hash_known(uint64_t h) { return h == unknown_row ? 1 : h; }

uint64_t grid_row_hash(const frame_context& f, int row) {
    const video_cell* cells = f.grid + static_cast<size_t>(row) * f.out.columns;
    uint64_t h = row_hash_start;
    for (int column = 0; column < f.out.columns; ++column) h = row_hash_step(h, cells[column]);
    return row_hash_known(h);
}

uint64_t shown_row_hash(const terminal_output& out, int row) {
    const video_cell* cells = out.shown.data() + static_cast<size_t>(row) * out.columns;
    uint64_t h = row_hash_start;
    for (int column = 0; column < out.columns; ++column) {
        if (is_unknown(cells[column])) return unknown_row;
        h = row_hash_step(h, cells[column]);
    }
    return row_hash_known(h);
}

struct scroll_plan {
    int top = 0;      // first row of the band
    int bottom = -1;  // last row of the band
    int shift = 0;    // rows the contents move: below 0 up, above 0 down
    int gain = 0;     // changed cells that need not be drawn
};

bool grid_row_is_shown_row(const frame_context& f, int row, int shown_row) {
    const terminal_output& out = f.out;
    const video_cell* cells = f.grid + static_cast<size_t>(row) * out.columns;
    const video_cell* shown = out.shown.data() + static_cast<size_t>(shown_row) * out.columns;
    for (int column = 0; column < out.columns; ++column)
        if (!same_cell(cells[column], shown[column])) return false;
    return true;
}

// The changed cells of a row that are not blank: what the diff would draw
// one by one (blank runs go in one erase).
int drawn_cells_of_row(const frame_context& f, int row) {
    int drawn = 0;
    for (int column = next_changed_column(f, row, 0); column < f.out.columns;
         column = next_changed_column(f, row, column + 1))
        drawn += !is_blank(f.grid[static_cast<size_t>(row) * f.out.columns + column]);
    return drawn;
}

// What the uncovered rows of a band cost beyond what the diff would send
// anyway: their cells that the terminal already shows right and that are
// not blank, and a move and a few bytes for each delete or insert.
int uncovered_cost(const frame_context& f, const scroll_plan& plan) {
    const terminal_output& out = f.out;
    int k = plan.shift < 0 ? -plan.shift : plan.shift;
    int first = plan.shift < 0 ? plan.bottom - k + 1 : plan.top;
    int cost = plan.bottom == out.rows - 1 ? 8 : 16;
    for (int row = first; row < first + k; ++row) {
        size_t begin = static_cast<size_t>(row) * out.columns;
        for (int column = 0; column < out.columns; ++column)
            cost += !cell_changed(f, begin + column) && !is_blank(f.grid[begin + column]);
    }
    return cost;
}

// The band and shift that spare the most drawing, or none worth it.  Rows
// are matched by hash; the band chosen is then checked cell by cell.
scroll_plan best_scroll(const frame_context& f) {
    const terminal_output& out = f.out;
    scroll_plan best;
    std::vector<int> drawn(out.rows);
    int drawn_rows = 0;
    for (int row = 0; row < out.rows; ++row) {
        drawn[row] = drawn_cells_of_row(f, row);
        drawn_rows += drawn[row] > 0;
    }
    if (drawn_rows < 2) return best;
    std::vector<uint64_t> wanted(out.rows), shown(out.rows);
    for (int row = 0; row < out.rows; ++row) {
        wanted[row] = grid_row_hash(f, row);
        shown[row] = shown_row_hash(out, row);
    }
    for (int shift = -(out.rows - 1); shift < out.rows; ++shift) {
        if (shift == 0) continue;
        // Runs of rows whose wanted contents the terminal shows shift rows away.
        int run_start = -1, gain = 0;
        for (int row = 0; row <= out.rows; ++row) {
            int from = row - shift;
            if (row < out.rows && from >= 0 && from < out.rows && wanted[row] == shown[from]) {
                if (run_start < 0) run_start = row;
                gain += drawn[row];
                continue;
            }
            if (run_start >= 0 && gain > best.gain) {
                // The band: the rows that move and the rows they leave or enter.
                scroll_plan plan;
                int last = row - 1;
                plan.shift = shift;
                plan.top = shift < 0 ? run_start : run_start - shift;
                plan.bottom = shift < 0 ? last - shift : last;
                plan.gain = gain - uncovered_cost(f, plan);
                if (plan.gain > best.gain) best = plan;
            }
            run_start = -1;
            gain = 0;
        }
    }
    if (best.gain < 8) return scroll_plan{};
    int k = best.shift < 0 ? -best.shift : best.shift;
    int first = best.shift < 0 ? best.top : best.top + k;
    int last = best.shift < 0 ? best.bottom - k : best.bottom;
    for (int row = first; row <= last; ++row)
        if (!grid_row_is_shown_row(f, row, row - best.shift)) return scroll_plan{};
    return best;
}

void delete_or_insert_lines(frame_context& f, int row, int count, char letter) {
    terminal_output& out = f.out;
    move_to(f, 0, row);
    out.bytes += csi_count(count, letter);
    // Insert and delete line leave the row alone; the column is the
    // terminal's choice.
    out.cursor_known = false;
    out.cursor_row_known = true;
    out.cursor_row = row;
}

// The shadow after the band moved: its rows shifted, the uncovered ones
// unknown.
void shift_shadow(terminal_output& out, const scroll_plan& plan) {
    size_t width = static_cast<size_t>(out.columns);
    video_cell* top = out.shown.data() + plan.top * width;
    video_cell* end = out.shown.data() + (plan.bottom + 1) * width;  // past the band
    size_t moved = (plan.shift < 0 ? -plan.shift : plan.shift) * width;
    if (plan.shift < 0) {  // up: the rows below move to the top, the bottom ones are uncovered
        std::copy(top + moved, end, top);
        std::fill(end - moved, end, unknown_cell);
    } else {  // down: the rows above move to the bottom, the top ones are uncovered
        std::copy_backward(top, end - moved, end);
        std::fill(top, top + moved, unknown_cell);
    }
}

void scroll_band(frame_context& f, const scroll_plan& plan) {
    terminal_output& out = f.out;
    int k = plan.shift < 0 ? -plan.shift : plan.shift;
    bool reaches_bottom = plan.bottom == out.rows - 1;
    // Blank lines come in with the current background; they are marked
    // unknown all the same and drawn by the diff.
    if (plan.shift < 0) {
        delete_or_insert_lines(f, plan.top, k, 'M');
        if (!reaches_bottom) delete_or_insert_lines(f, plan.bottom - k + 1, k, 'L');
    } else {
        if (!reaches_bottom) delete_or_insert_lines(f, plan.bottom - k + 1, k, 'M');
        delete_or_insert_lines(f, plan.top, k, 'L');
    }
    shift_shadow(out, plan);
}

// The grid as it is drawn: a wide character without its continuation on
// its right (cut by the right edge, or half overwritten) and a
// continuation without its wide character on its left become blanks of
// their colours, so that half of a wide character is never sent.  A grid
// of byte cells alone is drawn as it is.
const video_cell* cells_to_draw(terminal_output& out, const video_cell* grid) {
    size_t count = static_cast<size_t>(out.columns) * out.rows;
    size_t first = 0;
    for (uint32_t any = 0; first + 16 <= count && any <= 0xFF; first += any <= 0xFF ? 16 : 0) {
        for (size_t k = 0; k < 16; ++k) any |= grid[first + k].character;
    }
    while (first < count && grid[first].character <= 0xFF) ++first;
    if (first == count) return grid;
    out.drawn.assign(grid, grid + count);
    for (size_t i = first; i < count; ++i) {
        video_cell& cell = out.drawn[i];
        int column = static_cast<int>(i % static_cast<size_t>(out.columns));
        video_form form = video_form_of(cell.character);
        bool whole = true;
        if (form == video_wide)
            whole = column + 1 < out.columns && grid[i + 1].character == video_continuation;
        else if (form == video_continuation_form)
            whole = column > 0 && video_form_of(grid[i - 1].character) == video_wide;
        if (!whole) cell = {' ', cell.attribute};
    }
    return out.drawn.data();
}

}  // namespace

terminal_pen terminal_pen_for(const terminal_caps& caps, uint8_t attribute,
                              bool bright_background) {
    int foreground = attribute & 15;
    int background = bright_background ? (attribute >> 4) & 15 : (attribute >> 4) & 7;
    terminal_pen p{};
    p.blink = !bright_background && (attribute & 0x80);
    if (caps.sixteen_colours) {
        p.foreground =
            static_cast<uint8_t>((foreground < 8 ? 30 : 90) + ansi_colour[foreground & 7]);
        p.background =
            static_cast<uint8_t>((background < 8 ? 40 : 100) + ansi_colour[background & 7]);
        p.bold = false;
    } else {  // eight colours: bold brightens the foreground; bright backgrounds become normal
        p.foreground = static_cast<uint8_t>(30 + ansi_colour[foreground & 7]);
        p.background = static_cast<uint8_t>(40 + ansi_colour[background & 7]);
        p.bold = foreground >= 8;
    }
    return p;
}

void terminal_output_start(terminal_output& out, const terminal_caps& caps, int columns, int rows) {
    out.caps = caps;
    out.columns = columns;
    out.rows = rows;
    out.shown.assign(static_cast<size_t>(columns) * rows, unknown_cell);
    out.cursor_known = false;
    out.cursor_row_known = false;
    out.pen_known = false;
    out.bytes.clear();
}

void terminal_output_forget(terminal_output& out) {
    out.shown.assign(out.shown.size(), unknown_cell);
    out.cursor_known = false;
    out.cursor_row_known = false;
    out.pen_known = false;
}

void terminal_output_frame(terminal_output& out, const video_cell* grid, int cursor_column,
                           int cursor_row, bool bright_background) {
    grid = cells_to_draw(out, grid);
    frame_context f{out, grid, bright_background};
    out.bytes.clear();
    scroll_plan plan = best_scroll(f);
    if (plan.shift != 0) scroll_band(f, plan);
    // The screen's blank end: rows from `blank_rows_from` down are wholly blank on one background.
    std::vector<blank_end> ends(out.rows);
    for (int row = 0; row < out.rows; ++row) ends[row] = blank_end_of_row(f, row);
    int blank_rows_from = out.rows;
    while (blank_rows_from > 0 && ends[blank_rows_from - 1].from == 0 &&
           (blank_rows_from == out.rows ||
            ends[blank_rows_from - 1].background == ends[out.rows - 1].background))
        --blank_rows_from;

    for (int row = 0; row < out.rows; ++row) {
        for (int column = 0;; ++column) {
            column = next_changed_column(f, row, column);
            if (column == out.columns) break;
            size_t i = static_cast<size_t>(row) * out.columns + column;
            if (out.caps.erase_background && column >= ends[row].from) {
                uint8_t background = ends[row].background;
                bool to_screen_end =
                    row + 1 < out.rows && row + 1 >= blank_rows_from &&
                    (row + 1 == out.rows || ends[out.rows - 1].background == background);
                int row_cost = cost_of_writing(f, row, column);
                if (to_screen_end) {
                    int cost = row_cost;
                    for (int r = row + 1; r < out.rows && cost <= 3; ++r) {
                        int c = cost_of_writing(f, r, 0);
                        cost += c > 0 ? c + 2 : 0;
                    }
                    if (cost > 3) {
                        move_to(f, column, row);
                        set_pen(f, pen_of(f, grid[i].attribute));
                        out.bytes += seq::erase_below;
                        mark_erased(f, row, column, out.rows - 1);
                        row = out.rows;
                        break;
                    }
                }
                if (row_cost > 3) {
                    move_to(f, column, row);
                    set_pen(f, pen_of(f, grid[i].attribute));
                    out.bytes += seq::erase_line_right;
                    mark_erased(f, row, column, row);
                    break;
                }
            }
            write_cell(f, column, row);
        }
    }

    int column = std::clamp(cursor_column, 0, out.columns - 1);
    int row = std::clamp(cursor_row, 0, out.rows - 1);
    move_to(f, column, row);

    if (out.bytes.size() > terminal_large_frame) {
        bool sync = out.caps.synchronized;
        out.bytes.insert(0, sync ? seq::sync_begin : seq::cursor_hide);
        out.bytes += sync ? seq::sync_end : seq::cursor_show;
    }
}
