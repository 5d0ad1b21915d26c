// scratch
#include <gtest/gtest.h>
#include "support/harness.h"
TEST(selector_scratch, dump) {
    trel_harness h;
    h.write_file("a.txt", "alpha\n");
    h.write_file("sub/x.txt", "x\n");
    h.write_file("a_very_long_file_name_indeed_longer_than_forty_characters.txt", "x\n");
    h.run({"a.txt"}, "<esc>ef");
    std::cout << h.screen_text() << h.cursor_column() << "," << h.cursor_row() << "\n";
    h.run({"a.txt"}, "<esc>ef<down><down>");
    std::cout << h.screen_text() << h.cursor_column() << "," << h.cursor_row() << "\n";
    h.run({"a.txt", "sub/x.txt"}, "<esc>g");
    std::cout << h.screen_text() << h.cursor_column() << "," << h.cursor_row() << "\n";
}
