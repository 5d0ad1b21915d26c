// Paragraphs (runs of non-empty lines) and the two paragraph motions.
#include "edit/edit_globals.h"
#include "edit/motion.h"
#include "screen/view.h"

namespace {

// para_start, counting the lines stepped (negative: backwards).
line_record* para_start_counted(line_record* x, int32_t* delta) {
    line_record* first = first_line();
    // From an empty line this backs up to the paragraph before; the test against first keeps
    // prev_line from running off the file.
    while (x->length == 0 && x != first) {
        x = prev_line(x);
        --*delta;
    }
    while (x->length != 0 && x != first) {
        x = prev_line(x);
        --*delta;
    }
    if (x->length == 0 && next_line(x) != nullptr) {
        x = next_line(x);
        ++*delta;
    }
    return x;
}

// para_end, counting the lines stepped.
line_record* para_end_counted(line_record* x, int32_t* delta) {
    while (x->length == 0 && next_line(x) != nullptr) {
        x = next_line(x);
        ++*delta;
    }
    line_record* before = nullptr;
    while (x->length != 0 && next_line(x) != nullptr) {
        before = x;
        x = next_line(x);
        ++*delta;
    }
    // Steps back off the empty line after the paragraph. When before is null no text was passed,
    // and x stays on the file's last line.
    if (x->length == 0 && before != nullptr) {
        x = before;
        --*delta;
    }
    return x;
}

}  // namespace

line_record* para_start(line_record* line) {
    int32_t delta = 0;
    return para_start_counted(line, &delta);
}

line_record* para_end(line_record* line) {
    int32_t delta = 0;
    return para_end_counted(line, &delta);
}

void para_up() {
    line_commit();
    int32_t number = current_line_number_keyed();
    int32_t delta = 0;
    line_record* x = current_line;
    // Starting one line up lets a cursor on a paragraph's first line reach the paragraph before.
    if (x != first_line()) {
        x = prev_line(x);
        delta = -1;
    }
    current_line = para_start_counted(x, &delta);
    keep_line_number(number > 0 ? number + delta : 0);
    goto_column(0);
}

void para_down() {
    line_commit();
    int32_t number = current_line_number_keyed();
    int32_t delta = 0;
    line_record* x = para_end_counted(current_line, &delta);
    int32_t column = 0;
    // The cursor lands on the line after the paragraph, or at the end of the last line when
    // nothing follows.
    if (next_line(x) != nullptr) {
        current_line = next_line(x);
        ++delta;
    } else {
        current_line = x;
        column = x->length;
    }
    keep_line_number(number > 0 ? number + delta : 0);
    goto_column(column);
}
