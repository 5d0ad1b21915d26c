// The file selector: the directory listing, the page layout and the
// selection loop of both uses, the answers of the file-name prompt and the
// open-file selector's choice, with the failures of the directory calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_selector.h"
#include "input/keyboard.h"
#include "platform/headless.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "storage/directory_list.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "support/utf8_texts.h"
#include "text/file_list.h"

namespace fs = std::filesystem;

namespace {

// Exercises the selector on real directories made by the harness, at three levels. The page tests
// run the whole program with keys that open the selector and read the screen where the keys ran
// out. The prompt tests go through selector_call::prompt, which calls select_file_name directly
// and records both the answer and the working directory left behind. The failure tests swap single
// entries of the directory_io table, while one test calls list_directory itself. The last group
// opens three files and chooses among them.
std::string cwd() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Creates an empty file from a full path; the stream closes when it goes out of scope.
void write_file_at(const std::string& path) { std::ofstream out(path); }

// compare clips the range to the length of s, so a string shorter than the prefix is simply
// unequal.
bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The background fills the high four bits of the attribute and the foreground the low four.
uint8_t normal_attribute() {
    return static_cast<uint8_t>(options.background * 16 + options.foreground);
}
// The highlight uses foreground 1, but 4 when the background is 1 as well, since the text would
// otherwise vanish into it.
uint8_t highlight_attribute() {
    int foreground = options.background == 1 ? 4 : 1;
    return static_cast<uint8_t>(options.background * 16 + foreground);
}

// A started program waiting for keys, in which the file-name prompt and the
// open-file selector are called directly with a key script.
class selector_call : public ::testing::Test {
  protected:
    // Without keys the program comes up and stops waiting, which leaves the screen and options
    // ready for a direct call.
    void start(const std::vector<std::string>& args = {}) { h.run(args); }

    // select_file_name in the working directory; "<running>" when the keys
    // ran out inside it.  Leaves the working directory found afterwards.
    std::string prompt(const std::string& script, int max_length = 384,
                       selector_redraw redraw = redraw_after_choice) {
        // Starts the program on the first call only. A test that has called start itself must set
        // started, or its files would be lost to a second start without arguments.
        if (!started) start();
        started = true;
        // The prompt works from the process's working directory, so the call is made inside the
        // harness directory and the old one is restored at the end.
        std::string back = cwd();
        EXPECT_EQ(chdir(h.work_dir().c_str()), 0);
        headless_queue_keys(key_script(script));
        // The buffer begins without a terminator. Even an empty answer therefore has to be written
        // by select_file_name, and max_length counts the terminator too.
        std::vector<char> name(static_cast<size_t>(max_length), 'x');
        std::string answer;
        // When the script runs out inside the prompt, the harness leaves it by an exception, and
        // the buffer is not read in that case.
        try {
            select_file_name(" - Title", name.data(), max_length, redraw);
            answer = name.data();
        } catch (const headless_keys_exhausted&) {
            answer = "<running>";
        }
        // Read before going back, since this shows where the prompt left the process.
        after = cwd();
        EXPECT_EQ(chdir(back.c_str()), 0);
        return answer;
    }
    std::string row(int r) const { return screen_row_now(r); }
    static std::string screen_row_now(int r) {
        std::string s;
        for (int c = 0; c < video_columns; ++c)
            s.push_back(static_cast<char>(video_at(c, r).character));
        // On a blank row find_last_not_of gives npos, and adding 1 makes 0, so the whole string is
        // erased.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    std::string message() const {
        std::string m = status_line.message_text;
        return m.substr(0, m.find_last_not_of(' ') + 1);
    }

    trel_harness h;
    bool started = false;
    std::string after;  // the working directory when the prompt returned
};

}  // namespace

// ---- listing and drawing -------------------------------------------------------

TEST(file_selector_page, directories_first_in_byte_order_and_highlighted) {
    trel_harness h;
    // The names are created out of order, so the expected order has to come from sorting. In byte
    // order capitals precede small letters, which puts Zdir before adir and B.txt before a.txt.
    for (const char* d : {"mdir", "Zdir", "adir"}) fs::create_directories(h.work_dir() + "/" + d);
    for (const char* f : {"b.txt", "z-file", "B.txt", "a.txt", "c"}) h.write_file(f, "x\n");
    // A name whose status cannot be read counts as a file.
    fs::create_symlink("nowhere", h.work_dir() + "/dangling");
    // The keys end with the selector open, so its page is still on the screen for the checks.
    h.run({}, "<esc>ef");

    EXPECT_EQ(h.text(2, 5, 6), ">.    ");
    const std::vector<std::pair<int, std::string>> cells = {
        {0, "."},     {1, ".."},    {2, "Zdir"}, {3, "adir"},     {4, "mdir"},   {5, "B.txt"},
        {6, "a.txt"}, {7, "b.txt"}, {8, "c"},    {9, "dangling"}, {10, "z-file"}};
    for (const auto& [position, name] : cells) {
        // Two entries share a row. Markers stand in columns 2 and 41 with the names one column
        // further: position 3, adir, is at column 42 on row 6.
        int column = 2 + (position % 2) * 39 + 1;
        int row = 5 + position / 2;
        // One more character than the name is compared, so a longer name in the cell would fail.
        EXPECT_EQ(h.text(column, row, static_cast<int>(name.size()) + 1), name + " ") << name;
        // Positions 0 to 4 are the directories, counting "." and "..".
        uint8_t expected = position <= 4 ? highlight_attribute() : normal_attribute();
        EXPECT_EQ(h.attribute(column, row), expected) << name;
    }
    EXPECT_EQ(h.row_text(3), "  Curr Dir: " + h.work_dir());
    EXPECT_EQ(h.row_text(21), "  Curr File:  .");
    EXPECT_EQ(h.row_text(23), std::string(80, '-'));
    EXPECT_EQ(h.row_text(24),
              "CurUp/CurDn/CurLeft/CurRight, PgUp/PgDn, ENTER (select entry), ESC-q (Quit)");
    EXPECT_EQ(h.text(66, 0, 8), "Page 1/1");
    EXPECT_EQ(h.cursor_column(), 2);
    EXPECT_EQ(h.cursor_row(), 5);
}

// "." and ".." with 29 files make 31 entries: two pages of 30.
TEST(file_selector_page, highlight_moves_wrap_and_turn_pages) {
    trel_harness h;
    // The names f100 to f128 follow "." and "..", so f128 is entry 30 and stands alone on the
    // second page.
    for (int i = 0; i < 29; ++i) h.write_file("f" + std::to_string(100 + i), "");
    struct move_case {
        const char* keys;
        const char* page;
        int column, row;
        const char* current;
    };
    // Left and right move by one entry, up and down by two, because a row holds two. From entry 0,
    // right then down gives 0, 1, 3, which is f101 at column 41 on row 6.
    const move_case cases[] = {
        {"<pgdn>", "Page 2/2", 2, 5, "f128"},
        {"<pgdn><right>", "Page 1/2", 2, 5, "."},  // wraps from the last entry
        {"<up>", "Page 2/2", 2, 5, "f128"},        // before the first: the last
        {"<right><down>", "Page 1/2", 41, 6, "f101"},
        {"<down><down><up>", "Page 1/2", 2, 6, "f100"},
        {"<pgdn><pgup>", "Page 1/2", 2, 5, "."},
        {"<left>", "Page 2/2", 2, 5, "f128"},
    };
    for (const move_case& c : cases) {
        // Each case starts the program again, so the highlight always begins on entry 0.
        h.run({}, std::string("<esc>ef") + c.keys);
        EXPECT_EQ(h.text(66, 0, 8), c.page) << c.keys;
        EXPECT_EQ(h.character(c.column, c.row), '>') << c.keys;
        EXPECT_EQ(h.cursor_column(), c.column) << c.keys;
        EXPECT_EQ(h.cursor_row(), c.row) << c.keys;
        EXPECT_EQ(h.row_text(21), std::string("  Curr File:  ") + c.current) << c.keys;
    }
    // One marker only: the old cell is cleared.
    h.run({}, "<esc>ef<right><right><right>");
    // Three moves to the right pass entries 0, 1 and 2 and end on entry 3.
    EXPECT_EQ(h.character(2, 5), ' ');
    EXPECT_EQ(h.character(41, 5), ' ');
    EXPECT_EQ(h.character(2, 6), ' ');
    EXPECT_EQ(h.character(41, 6), '>');
}

TEST(file_selector_page, long_names_are_shown_shortened_and_chosen_whole) {
    trel_harness h;
    std::string name = "a-name-much-longer-than-the-cell-of-the-browser.txt";
    h.write_file(name, "long\n");
    h.run({}, "<esc>ef<down>");
    // A cell has 37 columns for the name: three dots and the last 34 characters. The name has 51,
    // so the first 17 are hidden, while the line below the page still shows it in full.
    EXPECT_EQ(h.text(3, 6, 38), "..." + name.substr(name.size() - 34) + " ");
    EXPECT_EQ(h.row_text(21), "  Curr File:  " + name);

    h.run({}, "<esc>ef<down><ret>");
    EXPECT_STREQ(status_line.current_file_name, name.c_str());
}

// In a UTF-8 terminal a name shows as its characters in the selector's
// cell, in Curr File, in row 0's name field and in a message, cut to each
// field by cells at the end of a character; a byte of no character shows
// as its code page 437 glyph in a colour of its own.
TEST(file_selector_page, utf8_names_show_as_their_characters) {
    using namespace utf8_text;
    auto times = [](const std::string& t, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += t;
        return out;
    };
    const std::string long_cjk = times(nihongo, 15) + ".txt";  // 94 cells
    const struct {
        const char* kind;
        std::string name, in_cell, in_value, in_row0;
    } rows[] = {
        {"Latin accents", std::string(cafe) + ".txt", "", "", ""},
        {"combining marks", std::string(e_and_mark) + "t" + e_and_mark + ".txt", "", "", ""},
        {"CJK", std::string(nihongo) + ".txt", "", "", ""},
        {"emoji", std::string(grinning) + ".txt", "", "", ""},
        {"an invalid byte", std::string("bad") + invalid + ".txt", "", "", ""},
        // Cut at the end of a character to 37, 66 and 22 cells.
        {"a long CJK name", long_cjk, "..." + times(nihongo, 5) + ".txt",
         "..." + std::string(go) + times(nihongo, 9) + ".txt",
         "..." + std::string(go) + times(nihongo, 2) + ".txt"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        auto shown = [&r](const std::string& cut) { return cut.empty() ? r.name : cut; };
        trel_harness h;
        h.set_locale("C.UTF-8");
        h.write_file(r.name, "text\n");
        h.run({}, "<esc>ef<down>");
        EXPECT_EQ(h.row_text(6), "  >" + shown(r.in_cell));
        EXPECT_EQ(h.row_text(21), "  Curr File:  " + shown(r.in_value));
        h.run({}, "<esc>ef<down><ret>");
        const std::string name_field = shown(r.in_row0);
        EXPECT_EQ(h.row_text(0).substr(0, name_field.size()), name_field);
        if (r.name.find(invalid) != std::string::npos) {
            EXPECT_NE(h.attribute(3, 0), h.attribute(0, 0));
        }
    }
}

// A name typed with characters above ASCII in a UTF-8 terminal opens the
// file of those bytes.
TEST(file_selector_page, a_typed_utf8_name_opens_that_file) {
    trel_harness h;
    h.set_locale("C.UTF-8");
    h.write_file("caf\xC3\xA9.txt", "bonjour\n");
    h.write_file("cafe.txt", "hello\n");
    h.run({}, "<esc>efcaf<0xc3><0xa9>.txt<ret>");
    EXPECT_STREQ(status_line.current_file_name, "caf\xC3\xA9.txt");
    EXPECT_EQ(h.row_text(2), "bonjour");
}

TEST(file_selector_page, typing_takes_the_field_and_edits_it) {
    trel_harness h;
    h.write_file("a.txt", "");
    h.run({}, "<esc>efabc");
    EXPECT_EQ(h.row_text(21), "  Curr File:  abc");
    EXPECT_EQ(h.character(2, 5), ' ');  // no marker while a name is typed
    // The label takes 14 columns, so three typed letters leave the cursor at 17.
    EXPECT_EQ(h.cursor_column(), 17);
    EXPECT_EQ(h.cursor_row(), 21);

    // Left and right move the typing cursor, the editing keys edit the name.
    h.run({}, "<esc>efabcd<left><left><bs>X<home>Y<end>Z<del>");
    // From abcd with the cursor before c, backspace gives acd and X gives aXcd. Y goes in front
    // and Z behind, and the delete at the end finds nothing to remove.
    EXPECT_EQ(h.row_text(21), "  Curr File:  YaXcdZ");
    // Two moves left put the cursor behind ab, and F10 removes everything from there on.
    h.run({}, "<esc>efabcd<left><left><F10>");
    EXPECT_EQ(h.row_text(21), "  Curr File:  ab");

    // A highlight move ends the typing and goes on from the entry before it.
    h.run({}, "<esc>ef<right>abc<up>");
    // The highlight was on entry 1, "..". One row up from there is before the first entry, so it
    // wraps to the last one, a.txt.
    EXPECT_EQ(h.row_text(21), "  Curr File:  a.txt");
    EXPECT_EQ(h.character(2, 6), '>');
}

// ---- answers of the file-name prompt -----------------------------------------------

TEST_F(selector_call, answers_are_relative_to_the_start_directory) {
    h.write_file("a.txt", "");
    h.write_file("sub/x.txt", "");
    h.write_file("sub/deeper/y.txt", "");
    h.write_home_file("note.txt", "");
    // The harness's home directory lies beside the working directory, which is why it is reached
    // by way of "..".
    const std::string root_parent = fs::path(h.work_dir()).parent_path().string();
    struct answer_case {
        std::string keys;
        std::string answer;
    };
    // Names below the start directory come back relative to it, and a file in the neighbouring
    // home directory comes back with "..". A new name directly in the parent comes back as a full
    // path, and so does a name typed as a full path, even when it lies in the start directory.
    const answer_case cases[] = {
        {"a.txt<ret>", "a.txt"},
        {"new.txt<ret>", "new.txt"},  // a name that does not exist yet
        // ". .. sub a.txt": sub is entry 2; in sub the highlight starts on
        // entry 2 again, deeper, and x.txt follows it.
        {"<down><ret><right><ret>", "sub/x.txt"},
        {"sub<ret>deeper<ret>y.txt<ret>", "sub/deeper/y.txt"},
        {"sub/deeper<ret>y.txt<ret>", "sub/deeper/y.txt"},
        {"sub<ret>..<ret>a.txt<ret>", "a.txt"},
        {"sub<ret><a-up>a.txt<ret>", "a.txt"},
        {"sub<ret><esc>-<esc>-home<ret>note.txt<ret>", "../home/note.txt"},
        {"..<ret>home<ret>note.txt<ret>", "../home/note.txt"},
        {"..<ret>new<ret>", root_parent + "/new"},
        {"/<ret>new<ret>", "/new"},
        {"sub<ret>" + root_parent + "<ret>x<ret>", root_parent + "/x"},
        {"sub<ret>" + h.work_dir() + "/a.txt<ret>", h.work_dir() + "/a.txt"},
        {"sub/x.txt<ret>", "sub/x.txt"},
        {"<esc>q", ""},
        {"<F12>", ""},
        {"sub<ret><F12>", ""},
    };
    for (const answer_case& c : cases) {
        EXPECT_EQ(prompt(c.keys), c.answer) << c.keys;
        // Holds for a choice and for quitting alike, also after browsing into other directories.
        EXPECT_EQ(after, h.work_dir()) << c.keys;
    }
}

TEST_F(selector_call, the_root_is_its_own_parent) {
    // The prompt is still open after the move up from the root, and the directory shown has not
    // changed.
    EXPECT_EQ(prompt("/<ret><a-up>"), "<running>");
    EXPECT_EQ(row(3), "  Curr Dir: /");
    EXPECT_EQ(prompt("/<ret>..<ret>..<ret>x<ret>"), "/x");
}

TEST_F(selector_call, answers_too_long_for_the_caller_are_empty) {
    h.write_file("a.txt", "");
    // The limit applies to the full path, not to the short answer: directory, slash, a.txt and
    // terminator must fit. One byte less gives an empty answer, although "a.txt" alone would have
    // had plenty of room.
    int fits = static_cast<int>(h.work_dir().size() + std::strlen("a.txt") + 2);
    EXPECT_EQ(prompt("a.txt<ret>", fits), "a.txt");
    EXPECT_EQ(prompt("a.txt<ret>", fits - 1), "");
}

TEST_F(selector_call, typed_names_over_255_characters_are_refused) {
    std::string longest(255, 'n');
    // The file does not exist; a new name of the full 255 characters is still accepted.
    EXPECT_EQ(prompt(longest + "<ret>"), longest);

    int bells = 0;
    // The 256th character makes ENTER refuse the name, and the prompt stays open until the script
    // runs out.
    EXPECT_EQ(prompt(longest + "m<ret>"), "<running>");
    bells = keyboard.bell_count;
    EXPECT_EQ(row(0).substr(status_line.message_column, 18), "Filename too large");
    EXPECT_GE(bells, 1);
    // Still typing: the name can be mended and chosen.
    EXPECT_EQ(prompt(longest + "m<ret><bs><ret>"), longest);
    // A refused name does not block quitting, which gives the usual empty answer.
    EXPECT_EQ(prompt(std::string(500, 'n') + "<ret><esc>q"), "");
}

TEST_F(selector_call, an_empty_typed_name_is_not_chosen) {
    EXPECT_EQ(prompt("a<bs><ret>"), "<running>");
    // The row is compared without trailing blanks, so the bare label means an empty field.
    EXPECT_EQ(row(21), "  Curr File:");
}

TEST_F(selector_call, the_screen_comes_back_after_the_prompt) {
    h.write_file("a.txt", "alpha\n");
    start({"a.txt"});
    // Keeps prompt from starting the program again without a.txt, whose text must be behind the
    // selector.
    started = true;
    // With redraw_if_none_chosen, quitting brings the text back: alpha is on row 2 again and the
    // dashes on row 23 are gone.
    EXPECT_EQ(prompt("<esc>q", 384, redraw_if_none_chosen), "");
    EXPECT_EQ(row(2), "alpha");
    EXPECT_EQ(row(23), "");
    EXPECT_EQ(prompt("a.txt<ret>", 384, redraw_after_choice), "a.txt");
    EXPECT_EQ(row(2), "alpha");
    EXPECT_TRUE(starts_with(row(0), "a.txt"));
    // Without the redraw flag a chosen name leaves the drawing to the caller.
    EXPECT_EQ(prompt("a.txt<ret>", 384, redraw_if_none_chosen), "a.txt");
    EXPECT_EQ(row(24),
              "CurUp/CurDn/CurLeft/CurRight, PgUp/PgDn, ENTER (select entry), ESC-q (Quit)");
}

// ---- failures of the directory calls ---------------------------------------------

namespace {

int failing_calls = 0;  // calls of the hook to pass before failing
// With failing_calls at 1, the first call finds 1 and goes to the system, and the second finds 0
// and fails. The counter keeps falling, so the calls after that fail too.
int change_after_start(const char* path) {
    if (failing_calls-- > 0) return system_directory_io.change(path);
    return -1;
}
// Stands in for opendir and current_fails for getcwd; both report failure by a null pointer.
DIR* open_fails(const char*) { return nullptr; }
char* current_fails(char*, size_t) { return nullptr; }

}  // namespace

TEST_F(selector_call, a_directory_that_cannot_be_read_ends_the_prompt) {
    start();
    started = true;
    // Replaced only after start, so the program comes up with the real calls.
    directory_io.open = open_fails;
    EXPECT_EQ(prompt("a.txt<ret>"), "");
    EXPECT_EQ(message(), "scandir Failure");
    // The process must be back in the start directory after a failure as well.
    EXPECT_EQ(after, h.work_dir());
}

TEST_F(selector_call, a_directory_that_cannot_be_entered_ends_the_prompt) {
    h.write_file("sub/x.txt", "");
    start();
    started = true;
    failing_calls = 1;  // the start directory is entered, sub is not
    directory_io.change = change_after_start;
    // The choice fails as a whole: the answer is empty and the prompt does not go on in the old
    // directory.
    EXPECT_EQ(prompt("sub<ret>"), "");
    EXPECT_EQ(message(), "Cannot enter selected directory");
    EXPECT_EQ(after, h.work_dir());
    // With the system calls back, the same directory can be entered, so the failure has left
    // nothing behind that blocks the next prompt.
    directory_io = system_directory_io;
    EXPECT_EQ(prompt("sub<ret>x.txt<ret>"), "sub/x.txt");
}

TEST_F(selector_call, no_start_directory_ends_the_prompt_at_once) {
    start();
    started = true;
    directory_io.current = current_fails;
    EXPECT_EQ(prompt("a.txt<ret>"), "");
    EXPECT_EQ(message(), "Failed to get current pathname");
    // The script is five letters and ENTER, and all six keys are still queued.
    EXPECT_EQ(headless_keys_left(), 6);  // no key was read
}

// Components of 250 characters: four of them pass the 1024 bytes of a path.
TEST_F(selector_call, paths_longer_than_the_areas_are_handled) {
    std::string deep = h.work_dir();
    std::vector<std::string> parts;
    // At 250 characters each name stays within the 255 that may be typed, so only the joined path
    // can be too long. With their slashes the four add 1004 bytes to the length of the working
    // directory.
    for (char c : std::string("abcd")) parts.push_back(std::string(250, c));
    for (const std::string& p : parts) deep += "/" + p;
    fs::create_directories(deep);
    write_file_at(deep + "/f.txt");

    // Entering the fourth level would make a browsing path over 1024 bytes.
    std::string keys;
    for (const std::string& p : parts) keys += p + "<ret>";
    // Three levels are entered before the fourth is refused, so the prompt has to come all the way
    // back to the start directory.
    EXPECT_EQ(prompt(keys), "");
    EXPECT_EQ(message(), "Cannot enter selected directory");
    EXPECT_EQ(after, h.work_dir());

    // Through a symbolic link the path is short but the directory's own is not.
    fs::create_directory_symlink(deep, h.work_dir() + "/link");
    EXPECT_EQ(prompt("link<ret>"), "<running>");
    // The missing path is only a matter of display: a notice takes its place and browsing
    // continues.
    EXPECT_EQ(row(3), "  Curr Dir: Directory pathname too large to acquire");
    // The answer is built from the names that were entered, not from the directory's real path, so
    // it stays short.
    EXPECT_EQ(prompt("link<ret>f.txt<ret>"), "link/f.txt");
}

// ---- the listing itself ----------------------------------------------------------------

TEST(directory_list, takes_at_most_1024_names) {
    trel_harness h;
    h.run({});
    for (int i = 0; i < 1100; ++i) h.write_file("n" + std::to_string(10000 + i), "");
    fs::create_directories(h.work_dir() + "/zdir");
    std::string back = cwd();
    int count = 0;
    selector_entry* entries = list_directory_entries(h.work_dir().c_str(), &count);
    EXPECT_EQ(cwd(), h.work_dir());
    EXPECT_EQ(chdir(back.c_str()), 0);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(count, 1024);
    int directories = 0;
    for (int i = 0; i < count; ++i) {
        if (entries[i].is_directory) {
            EXPECT_EQ(directories, i) << "directories come first";
            ++directories;
        } else if (i > directories) {
            EXPECT_LT(std::strcmp(entries[i - 1].name, entries[i].name), 0);
        }
    }
    selector_entries_free(entries);
}

// ---- the open-file selector ---------------------------------------------------------

class open_file_selector : public ::testing::Test {
  protected:
    void SetUp() override {
        h.write_file("a.txt", "one\ntwo\n");
        h.write_file("b.txt", "beta\n");
        h.write_file("a-file-name-longer-than-fifteen.txt", "long\n");
    }
    // The order of the arguments fixes the indexes 0, 1 and 2 that the choices are compared with.
    // Every call starts anew with a.txt as the current file.
    void run(const std::string& script) {
        h.run({"a.txt", "b.txt", "a-file-name-longer-than-fifteen.txt"}, script);
    }
    trel_harness h;
};

TEST_F(open_file_selector, lists_the_open_files_with_their_figures) {
    // The first command moves on to b.txt, so the marker has to open on the second entry and not
    // on the first.
    run("<esc>n<esc>g");
    EXPECT_EQ(h.row_text(3),
              "  Filename                                             Lines   Chars    Changed");
    EXPECT_EQ(h.attribute(2, 3), highlight_attribute());
    // The character count includes the line ends: "one" and "two" with one each make 8.
    EXPECT_EQ(h.row_text(5),
              "   a.txt                                               2       8        No");
    EXPECT_EQ(h.row_text(6),
              "  >b.txt                                               1       5        No");
    EXPECT_EQ(h.row_text(7),
              "   a-file-name-longer-than-fifteen.txt                 1       5        No");
    EXPECT_EQ(h.row_text(20), "  Curr Dir:   " + h.work_dir());
    EXPECT_EQ(h.row_text(21), "  Curr File:  b.txt");
    EXPECT_EQ(h.text(66, 0, 8), "Page 1/1");

    // Changed while edited, and not once the edit is undone by hand.
    run("x<esc>g");
    // From column 55 on the row holds only the figures. The typed x raises the count from 8 to 9.
    EXPECT_EQ(h.row_text(5).substr(55), "2       9        Yes");
    run("x<bs><esc>g");
    EXPECT_EQ(h.row_text(5).substr(55), "2       8        No");
}

TEST_F(open_file_selector, chooses_by_highlight_or_by_name) {
    struct choice_case {
        const char* keys;
        int index;
    };
    // This list has one file to a row, so down moves by one entry: from a.txt to b.txt. Up from
    // the first entry wraps to the last, and quitting keeps the file that was current.
    const choice_case cases[] = {
        {"<esc>g<down><ret>", 1},     {"<esc>g<up><ret>", 2},
        {"<esc>gb.txt<ret>", 1},      {"<esc>ga-file-name-longer-than-fifteen.txt<ret>", 2},
        {"<esc>n<esc>g<up><ret>", 0},  // the first file, found by its name
        {"<esc>n<esc>g<esc>q", 1},
    };
    for (const choice_case& c : cases) {
        run(c.keys);
        EXPECT_EQ(current_file_index, c.index) << c.keys;
        // The last row no longer shows the selector's key help, so the selector has left the
        // screen after a choice and after quitting.
        EXPECT_FALSE(starts_with(h.row_text(24), "CurUp")) << c.keys;
    }
}

TEST_F(open_file_selector, a_name_not_open_keeps_the_current_file) {
    // The current file is b.txt, not the first one, so falling back to index 0 would be noticed.
    run("<esc>n<esc>gnope.txt<ret>");
    EXPECT_EQ(current_file_index, 1);
    EXPECT_EQ(keyboard.bell_count, 1);
    EXPECT_TRUE(
        starts_with(h.text(status_line.message_column, 0, 40), "Could not open requested file"));
    // The text of b.txt is back on the screen along with the message.
    EXPECT_EQ(h.row_text(2), "beta");
}
