// TAB spans in a record's annex: which spans an edit keeps, the commit and
// the edits in place keeping them, spans far into a line, the bytes written,
// and the continuation of records across list changes.
#include "text/original_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/list.h"

namespace {

using spans = std::vector<std::pair<int, int>>;

spans pairs_of(const tab_span* s, int32_t n) {
    spans out;
    for (int32_t i = 0; i < n; ++i) out.emplace_back(s[i].start, s[i].end);
    return out;
}

std::vector<tab_span> spans_of(const spans& p) {
    std::vector<tab_span> out;
    for (auto [a, b] : p) out.push_back({static_cast<int16_t>(a), static_cast<int16_t>(b)});
    return out;
}

// A record holding text with the spans given, in the current text.
line_record* record_with(const std::string& text, const spans& p) {
    std::vector<tab_span> s = spans_of(p);
    auto length = static_cast<int32_t>(text.size());
    return line_record_new_with_spans(text.data(), length,
                                      static_cast<uint32_t>(line_checksum(text.data(), length)),
                                      s.data(), static_cast<int32_t>(s.size()), 0);
}

spans spans_now(const line_record* r) {
    tab_span s[max_tab_spans];
    return pairs_of(s, line_spans_now(r, s));
}

std::string on_disk(const line_record* r) {
    char out[line_buffer_size + line_bytes_slack];
    auto sum = static_cast<uint32_t>(line_checksum(r->text, r->length));
    return std::string(out, static_cast<size_t>(line_bytes_on_disk(r, sum, out)));
}

// Long texts, so that the shared start and end are compared word by word.
const std::string row = "id      name    size    kind    owner   date    ";  // spans at 2, 12, ...
const spans row_spans = {{2, 8}, {12, 16}, {20, 24}, {28, 32}, {37, 40}, {44, 48}};

TEST(spans_kept, those_inside_the_shared_start_and_end_stay) {
    struct kept_case {
        const char* what;
        std::string now;
        spans kept;
    } cases[] = {
        {"the same text", row, row_spans},
        {"typed after the second",
         row.substr(0, 16) + "x" + row.substr(16),
         {{2, 8}, {12, 16}, {21, 25}, {29, 33}, {38, 41}, {45, 49}}},
        {"typed before the first",
         "#" + row,
         {{3, 9}, {13, 17}, {21, 25}, {29, 33}, {38, 41}, {45, 49}}},
        {"typed at the end", row + "z", row_spans},
        {"a letter of a field typed over", row.substr(0, 9) + "N" + row.substr(10), row_spans},
        {"a blank of the third deleted",
         row.substr(0, 21) + row.substr(22),
         {{2, 8}, {12, 16}, {27, 31}, {36, 39}, {43, 47}}},
        {"the fourth field deleted",
         row.substr(0, 24) + row.substr(32),
         {{2, 8}, {12, 16}, {20, 24}, {29, 32}, {36, 40}}},
        {"cut after the second", row.substr(0, 16), {{2, 8}, {12, 16}}},
    };
    std::vector<tab_span> old = spans_of(row_spans);
    for (const kept_case& c : cases) {
        SCOPED_TRACE(c.what);
        tab_span out[max_tab_spans];
        int32_t n = spans_kept(old.data(), static_cast<int32_t>(old.size()), row.data(),
                               static_cast<int32_t>(row.size()), c.now.data(),
                               static_cast<int32_t>(c.now.size()), out);
        EXPECT_EQ(pairs_of(out, n), c.kept);
        // The commit's own pass over the annex keeps the same.
        line_record* r = record_with(row, row_spans);
        read_span entries[line_buffer_size + 1];
        int32_t count =
            line_annex_kept(r, c.now.data(), static_cast<int32_t>(c.now.size()), entries);
        line_record* after =
            line_record_new(static_cast<int32_t>(c.now.size()) + annex_bytes_of_entries(count));
        after->length = static_cast<int32_t>(c.now.size());
        std::memcpy(after->text, c.now.data(), c.now.size());
        line_annex_put(after, entries, count,
                       static_cast<uint32_t>(line_checksum(after->text, after->length)));
        EXPECT_EQ(spans_now(after), c.kept);
        line_record_free(r);
        line_record_free(after);
    }
}

struct annex_test : ::testing::Test {
    void SetUp() override { text_init_globals(); }
    void TearDown() override {
        line_list_free(&current_text_state.lines);
        line_buffer.length = 0;
        current_line = nullptr;
    }
};

TEST_F(annex_test, a_commit_keeps_the_spans_the_edit_did_not_touch) {
    current_line = record_with("    ab  cd", {{0, 4}, {6, 8}});
    list_append(&current_text_state.lines, current_line);
    line_load();
    std::memcpy(line_buffer.text + 4, "abc", 3);  // "    abc cd": the second span typed over
    line_commit();
    EXPECT_EQ(spans_now(current_line), (spans{{0, 4}}));
    EXPECT_EQ(on_disk(current_line), "\tabc cd");
    line_load();
    std::memmove(line_buffer.text + 1, line_buffer.text, 10);
    line_buffer.text[0] = 'x';  // a longer text: the record is replaced, the span moves
    ++line_buffer.length;
    line_commit();
    EXPECT_EQ(on_disk(current_line), "x\tabc cd");
}

TEST_F(annex_test, spans_far_into_a_line_and_far_apart_are_kept) {
    std::string text(381, 'x');
    for (int c : {3, 300, 376}) text.replace(static_cast<size_t>(c), 4, "    ");
    line_record* r = record_with(text, {{3, 7}, {300, 304}, {376, 380}});
    EXPECT_EQ(spans_now(r), (spans{{3, 7}, {300, 304}, {376, 380}}));
    std::string disk = on_disk(r);
    EXPECT_EQ(disk.size(), text.size() - 9);
    EXPECT_EQ(disk.substr(0, 5), "xxx\tx");
    line_record_free(r);
}

TEST_F(annex_test, edits_in_place_keep_the_spans_around_them) {
    line_record* r = record_with("a   bc  d", {{1, 4}, {6, 8}});
    list_append(&current_text_state.lines, r);
    line_record_remove(r, 4, 1);  // "a   c  d"
    EXPECT_EQ(spans_now(r), (spans{{1, 4}, {5, 7}}));
    line_record_put(r, 2, 'y');  // inside the first
    EXPECT_EQ(spans_now(r), (spans{{5, 7}}));
    EXPECT_EQ(on_disk(r), "a y c\td");
    // A change the annex is not told of: its blanks are written as blanks.
    r->text[0] = 'A';
    EXPECT_EQ(on_disk(r), "A y c  d");
}

TEST_F(annex_test, a_snapshot_gives_the_spans_back_with_the_text) {
    line_record* r = record_with("\x20\x20x", {{0, 2}});
    list_append(&current_text_state.lines, r);
    line_record* before = line_spans_snapshot(r);
    line_record_put(r, 1, 'y');
    line_record_put(r, 1, ' ');
    EXPECT_EQ(on_disk(r), "  x");
    line_spans_restore(current_text_state.lines.first, before);
    EXPECT_EQ(on_disk(current_text_state.lines.first), "\tx");
    line_record_free(before);
}

// Records a, b, c of one line between the lines x and y.
struct continuation_test : annex_test {
    line_record* rec[5];
    void SetUp() override {
        annex_test::SetUp();
        const char* texts[] = {"x", "a", "b", "c", "y"};
        for (int i = 0; i < 5; ++i) {
            rec[i] = line_record_of(texts[i], 1);
            list_append(&current_text_state.lines, rec[i]);
        }
        line_continue_into_next(rec[1]);
        line_continue_into_next(rec[2]);
    }
    // The text as a save writes its lines.
    std::string lines() const {
        std::string s;
        for (const line_record* r = current_text_state.lines.first; r; r = next_line(r)) {
            s += std::string(r->text, 1) + (line_joins_next(r) ? "" : "|");
        }
        return s;
    }
    void take(int first, int last) {
        line_run_leaving(&current_text_state.lines, rec[first], rec[last]);
        for (int i = first; i <= last; ++i) {
            int status = list_ok;
            list_unlink(&current_text_state.lines, rec[i], &status);
        }
    }
    void put_back(int first, int last) {
        int status = list_ok;
        line_list* lines = &current_text_state.lines;
        for (int i = first; i <= last; ++i)
            list_insert_after(lines, i == 0 ? nullptr : rec[i - 1], rec[i], &status);
        line_run_entered(&current_text_state.lines, rec[first], rec[last]);
    }
    void TearDown() override {
        for (line_record*& r : rec)
            if (next_line(r) == nullptr && prev_line(r) == nullptr) line_record_free(r);
        annex_test::TearDown();
    }
};

TEST_F(continuation_test, records_taken_out_leave_the_rest_of_the_line_and_come_back) {
    EXPECT_EQ(lines(), "x|abc|y|");
    struct take_case {
        int first, last;
        const char* left;
    } cases[] = {
        {2, 2, "x|ac|y|"},  // a middle part: the rest is one line
        {3, 3, "x|ab|y|"},  // the last part: the one before ends the line
        {1, 1, "x|bc|y|"},  // the first part
        {3, 4, "x|ab|"},    // the line's end and the next line
        {0, 1, "bc|y|"},    // the line before and the first part
    };
    for (const take_case& c : cases) {
        SCOPED_TRACE(c.left);
        take(c.first, c.last);
        EXPECT_EQ(lines(), c.left);
        for (int i = c.first; i <= c.last; ++i) {
            line_set_next(rec[i], nullptr);
            line_set_prev(rec[i], nullptr);
        }
        put_back(c.first, c.last);
        EXPECT_EQ(lines(), "x|abc|y|") << "put back";
    }
}

TEST_F(continuation_test, a_run_put_in_between_parts_is_lines_of_its_own) {
    line_record* pasted = line_record_of("p", 1);
    pasted->flags = line_continuation;  // a copy of a middle part
    int status = list_ok;
    list_insert_after(&current_text_state.lines, rec[1], pasted, &status);
    line_run_apart(pasted, pasted);
    line_run_entered(&current_text_state.lines, pasted, pasted);
    EXPECT_EQ(lines(), "x|a|p|bc|y|");
}

}  // namespace
