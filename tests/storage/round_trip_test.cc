// Round trip over real text files of this machine: reading a file and
// writing it back unchanged (TAB expansion off) reproduces it byte for byte.
// Files that the reading rules change on purpose (no final line end, lone
// CRs, mixed line ends, lines over 382 characters) are checked for what
// they must keep instead: every text byte in order.
#include <gtest/gtest.h>

#include <glob.h>

#include <string>
#include <vector>

#include "storage/storage_fixture.h"

namespace {

std::vector<std::string> machine_files() {
    std::vector<std::string> names;
    for (const char* pattern :
         {"/usr/share/common-licenses/*", "/usr/include/*.h", "/etc/*.conf"}) {
        glob_t g{};
        if (::glob(pattern, 0, nullptr, &g) == 0)
            for (size_t i = 0; i < g.gl_pathc; ++i)
                if (fs::is_regular_file(g.gl_pathv[i])) names.push_back(g.gl_pathv[i]);
        ::globfree(&g);
    }
    return names;
}

std::string file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the reading rules give this file back as it is: every line ends
// in the file's first line end, no other CR, no line over 382 characters,
// no Ctrl-Z.
bool kept_exactly(const std::string& b) {
    if (b.empty() || b.back() != '\n') return false;
    size_t first_lf = b.find('\n');
    bool crlf = first_lf > 0 && b[first_lf - 1] == '\r';
    size_t start = 0;
    while (start < b.size()) {
        size_t lf = b.find('\n', start);
        size_t end = crlf ? lf - 1 : lf;
        if (crlf && (lf == start || b[lf - 1] != '\r')) return false;
        if (end - start > 382) return false;
        for (size_t i = start; i < end; ++i)
            if (b[i] == '\r' || b[i] == '\x1a') return false;
        start = lf + 1;
    }
    return true;
}

std::string without_line_ends(const std::string& b) {
    std::string out;
    for (char c : b)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

struct round_trip_test : storage_test {};

int no_sync(int) { return 0; }

TEST_F(round_trip_test, real_files_come_back_byte_for_byte) {
    // TABs kept on reading (tabs_kept_on_read), so that a file comes back as it was.
    file_io.fsync = no_sync;  // hundreds of files: the syncs are tested elsewhere
    int exact = 0, changed_on_purpose = 0, not_text = 0;
    for (const std::string& name : machine_files()) {
        std::string original = file_bytes(name);
        line_list list{};
        int32_t characters, line_count, checksum;
        char format;
        int status = read_text_file(name.c_str(), &list, &characters, &line_count, &checksum,
                                    &format, tabs_kept_on_read);
        if (status != 0) {
            EXPECT_EQ(status, 8) << name;
            line_list_free(&list);
            ++not_text;
            continue;
        }
        int32_t w_characters, w_lines, w_checksum;
        std::string out = path("copy");
        ASSERT_EQ(write_text_file(out.c_str(), nullptr, format, list.first, nullptr, &w_characters,
                                  &w_lines, &w_checksum, blanks_kept_on_write),
                  0)
            << name;
        line_list_free(&list);
        EXPECT_EQ(w_characters, characters) << name;
        EXPECT_EQ(w_lines, line_count) << name;
        EXPECT_EQ(w_checksum, checksum) << name;
        std::string copy = contents("copy");
        if (kept_exactly(original)) {
            EXPECT_EQ(copy, original) << name;
            ++exact;
        } else {
            // Line ends and CRs follow the reading rules; every other
            // byte before a Ctrl-Z stays, in order.
            std::string expected = original.substr(0, original.find('\x1a'));
            EXPECT_EQ(without_line_ends(copy), without_line_ends(expected)) << name;
            ++changed_on_purpose;
        }
    }
    EXPECT_GT(exact, 100);
    RecordProperty("exact", exact);
    std::printf("round trip: %d exact, %d changed by the reading rules, %d not text\n", exact,
                changed_on_purpose, not_text);
}

}  // namespace
