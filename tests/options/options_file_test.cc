// The options record's defaults and layout, and the options file: reading
// it (short, long, garbage, unusable values), writing it safely, and the
// HOME directory missing or unwritable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>

#include "options/options.h"
#include "options/options_home.h"
#include "screen/terminal.h"

namespace {

// Checks the options record and its file by working on real files in a temporary home directory.
// The tests share the global record `options`: save_options writes its bytes to trel386.opt under
// HOME, and load_options overlays the file's bytes on it and turns unusable values back into
// defaults. Records are compared as raw bytes, so reserved bytes count as much as the named
// options. A test that reads a file back first resets `options`, since otherwise the values left
// in memory would hide a load that did nothing. Both calls give 0 on success and 3 when the file
// cannot be used.
struct options_file_fixture : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so files, links and directories made
    // in one test are not there in the next.
    temporary_home home;
    // `options` is a global that outlives the fixture, so it has to be reset here or a test would
    // start with the values the previous one left.
    void SetUp() override { options_set_defaults(); }
};

// The defaults as the file holds them, offset by offset.
const unsigned char default_image[52] = {
    '3',  '5',  'g',  0,     // version characters, zero
    4,    0,    0,    0,     // Tabstop
    1,    0,    0,    0,     // Input xlate
    0,    0,    0,    0,     // Output xlate
    1,    0,    0,    0,     // Auto Indent
    0,    0,    0,    0,     // Text wrapping
    0,    0,    0,    0,     // reserved
    0xff, 0xff, 0xff, 0xff,  // Left margin -1
    72,   0,    0,    0,     // Right margin
    1,    0,    0,    0,     // Right Justify
    1,    0,                 // background blue
    7,    0,                 // foreground white
    '^',  '$',  0,    0,     // match characters, zero
    1,    0,    0,    0,     // reserved
};

// The fields are checked by name first, so a wrong default is reported under its own name. The
// byte comparison at the end then catches what the names cannot show: a moved field, a changed
// width or padding, any of which would make existing files unreadable.
TEST_F(options_file_fixture, defaults_hold_the_documented_values_at_their_offsets) {
    EXPECT_EQ(options.tabstop, 4);
    EXPECT_EQ(options.input_xlate, 1);
    EXPECT_EQ(options.output_xlate, 0);
    EXPECT_EQ(options.auto_indent, 1);
    EXPECT_EQ(options.text_wrapping, 0);
    EXPECT_EQ(options.left_margin, -1);
    EXPECT_EQ(options.right_margin, 72);
    EXPECT_EQ(options.right_justify, 1);
    EXPECT_EQ(options.foreground, 7);
    EXPECT_EQ(options.background, 1);
    EXPECT_EQ(options.start_of_line_match, '^');
    EXPECT_EQ(options.end_of_line_match, '$');
    // The length 52 is given because the image holds zero bytes; without it the string would end
    // at the fourth byte, right after the version characters.
    EXPECT_EQ(record_bytes(options), std::string(reinterpret_cast<const char*>(default_image), 52));
}

// A missing file is reported with 3, but the record stays usable: it still holds the defaults set
// in SetUp.
TEST_F(options_file_fixture, no_file_leaves_the_defaults) {
    EXPECT_EQ(load_options(), 3);
    EXPECT_EQ(record_bytes(options), record_bytes(default_options()));
}

// Both spellings of HOME must lead to the same path, with one slash before the file name.
TEST_F(options_file_fixture, path_adds_a_separator_only_when_home_lacks_one) {
    char path[256];
    setenv("HOME", "/some/where", 1);
    ASSERT_EQ(options_file_path(path, sizeof path), 0);
    EXPECT_STREQ(path, "/some/where/trel386.opt");
    setenv("HOME", "/some/where/", 1);
    ASSERT_EQ(options_file_path(path, sizeof path), 0);
    EXPECT_STREQ(path, "/some/where/trel386.opt");
    // The path has 23 characters and needs 24 bytes with its terminator, so a buffer of 10 has to
    // be refused rather than filled with a cut-off path.
    EXPECT_EQ(options_file_path(path, 10), 3);  // does not fit
}

// A record the menus can produce with every option away from its default.
options_record all_changed() {
    // Every value here must be usable as well as different from its default, because the fallback
    // test takes this record as its base: an unusable one would be repaired in all of its cases. A
    // new option needs a line here too.
    options_record r = default_options();
    r.tabstop = 8;
    r.input_xlate = 0;
    r.output_xlate = 1;
    r.auto_indent = 0;
    r.text_wrapping = 1;
    r.left_margin = 5;
    r.right_margin = 60;
    r.right_justify = 0;
    r.foreground = colour_yellow;
    r.background = colour_black;
    r.start_of_line_match = '#';
    r.end_of_line_match = '@';
    return r;
}

// Records the menus can produce: each is written and read back unchanged.
options_record savable(const std::function<void(options_record&)>& change) {
    // Starting from the defaults keeps a case down to the fields its change names; the rest is
    // known to be usable.
    options_record r = default_options();
    change(r);
    return r;
}

// The cases lie on the edges of what loading accepts, so a check made too strict shows here, while
// each_unusable_value_falls_back_to_its_default catches one made too loose.
TEST_F(options_file_fixture, every_record_the_menus_can_make_reads_back_unchanged) {
    const options_record cases[] = {
        default_options(),
        all_changed(),
        // An older program's version characters and whatever the reserved
        // bytes held are kept as they are.
        savable([](options_record& r) {
            r.version[0] = '3';
            r.version[1] = '4';
            r.version[2] = 'a';
            r.zero1 = 9;
            r.reserved1 = 77;
            r.zero2[0] = 1;
            r.reserved2 = -3;
        }),
        savable([](options_record& r) { r.tabstop = 1; }),
        savable([](options_record& r) { r.tabstop = max_tabstop; }),
        savable([](options_record& r) {
            // Negative margins are fine as long as the left one is below the right one, here -5 <
            // -3.
            r.left_margin = -5;
            r.right_margin = -3;
        }),
        savable([](options_record& r) { r.left_margin = INT32_MIN; }),
        savable([](options_record& r) {
            // 381 is the largest right margin that loads, and 380 the largest left margin that
            // still fits below it; a right margin of 382 is refused in the fallback test.
            r.left_margin = 380;
            r.right_margin = 381;
        }),
        // Saved on a wide terminal: read back on any screen.
        savable([](options_record& r) { r.right_margin = 300; }),
        savable([](options_record& r) {
            // The two default colours swapped: each is usable in either role as long as they
            // differ.
            r.foreground = colour_blue;
            r.background = colour_white;
        }),
        savable([](options_record& r) {
            // Blank and tilde are the first and last printable ASCII characters, 32 and 126; the
            // neighbour 127 is refused in the fallback test.
            r.start_of_line_match = ' ';
            r.end_of_line_match = '~';
        }),
    };
    for (const options_record& record : cases) {
        options = record;
        ASSERT_EQ(save_options(), 0);
        EXPECT_EQ(home.read("trel386.opt"), record_bytes(record));
        // Wipes the record just saved from memory, so that the comparison below can only succeed
        // with bytes that came from the file.
        options_set_defaults();
        ASSERT_EQ(load_options(), 0);
        EXPECT_EQ(record_bytes(options), record_bytes(record));
    }
    EXPECT_EQ(home.listing(), "trel386.opt");  // no temporary file left behind
}

// Loading overlays as many bytes as the file has. The six bytes here are the version characters,
// the zero and the low half of tabstop: 08 00 from the file and 00 00 from the default make 8.
TEST_F(options_file_fixture, a_short_file_replaces_only_its_bytes) {
    home.write("trel386.opt", std::string("34a\0\x08\x00", 6));
    ASSERT_EQ(load_options(), 0);
    options_record expected = default_options();
    expected.version[0] = '3';
    expected.version[1] = '4';
    expected.version[2] = 'a';
    expected.tabstop = 8;  // its two high bytes are the default's zeros
    EXPECT_EQ(record_bytes(options), record_bytes(expected));

    options_set_defaults();
    home.write("trel386.opt", "");
    ASSERT_EQ(load_options(), 0);
    EXPECT_EQ(record_bytes(options), record_bytes(default_options()));
}

// The 100 extra bytes are not zero, so any of them reaching the record would show.
TEST_F(options_file_fixture, a_long_file_gives_its_first_52_bytes) {
    options_record wanted = default_options();
    wanted.tabstop = 2;
    home.write("trel386.opt", record_bytes(wanted) + std::string(100, '\x7f'));
    ASSERT_EQ(load_options(), 0);
    EXPECT_EQ(record_bytes(options), record_bytes(wanted));
}

// With all bits set the numbers read as -1. Both margins are then -1, which is not left below
// right, so the pair falls back to -1 and 72; the flags, tabstop, colours and match characters
// fail their own checks.
TEST_F(options_file_fixture, garbage_keeps_only_usable_values) {
    home.write("trel386.opt", std::string(52, '\xff'));
    ASSERT_EQ(load_options(), 0);
    options_record expected = default_options();
    // Nothing reads these bytes, so they stay as the file has them.
    std::memset(expected.version, 0xff, 3);
    expected.zero1 = '\xff';
    expected.reserved1 = -1;
    std::memset(expected.zero2, 0xff, 2);
    expected.reserved2 = -1;
    EXPECT_EQ(record_bytes(options), record_bytes(expected));
}

// `bad` and `repair` are applied to separate copies of the same base, so `repair` never sees the
// bad value. It has to set every field that loading resets, including one that `bad` left alone.
struct fallback_case {
    const char* name;
    std::function<void(options_record&)> bad;     // applied to the file's record
    std::function<void(options_record&)> repair;  // what loading makes of it
};

TEST_F(options_file_fixture, each_unusable_value_falls_back_to_its_default) {
    // Non-default values, so that a fallback shows.
    const options_record base = all_changed();
    // The repair lambdas hold `d` by reference, so it must stay in scope for as long as the cases
    // are used.
    const options_record d = default_options();
    auto tabstop = [&](options_record& r) { r.tabstop = d.tabstop; };
    // The margins fall back as a pair, even if only one is out of range: with 5 and 382 the usable
    // 5 is given up too, and -1 and 72 result. Keeping one of them could leave the left margin at
    // or above the default right one.
    auto margins = [&](options_record& r) {
        r.left_margin = d.left_margin;
        r.right_margin = d.right_margin;
    };
    // Used where the two colours clash; a single bad colour that causes no clash is replaced
    // alone, as in "foreground 6".
    auto colours = [&](options_record& r) {
        r.foreground = d.foreground;
        r.background = d.background;
    };
    // The flags accept just 0 and 1. The 256 for auto indent has a zero low byte, so it would pass
    // for 0 if only that byte were looked at.
    const fallback_case cases[] = {
        {"tabstop 0", [](options_record& r) { r.tabstop = 0; }, tabstop},
        {"tabstop -4", [](options_record& r) { r.tabstop = -4; }, tabstop},
        {"tabstop 383", [](options_record& r) { r.tabstop = 383; }, tabstop},
        {"tabstop max", [](options_record& r) { r.tabstop = INT32_MAX; }, tabstop},
        {"tabstop min", [](options_record& r) { r.tabstop = INT32_MIN; }, tabstop},
        {"right margin 382", [](options_record& r) { r.right_margin = 382; }, margins},
        {"margins equal", [](options_record& r) { r.left_margin = r.right_margin = 30; }, margins},
        {"left above right",
         [](options_record& r) {
             r.left_margin = 70;
             r.right_margin = 20;
         },
         margins},
        {"foreground 6", [](options_record& r) { r.foreground = 6; },
         [&](options_record& r) { r.foreground = d.foreground; }},
        {"background 15", [](options_record& r) { r.background = 15; },
         [&](options_record& r) { r.background = d.background; }},
        {"background -1", [](options_record& r) { r.background = -1; },
         [&](options_record& r) { r.background = d.background; }},
        {"colours equal", [](options_record& r) { r.foreground = r.background = colour_green; },
         colours},
        {"fallback makes them equal",
         [](options_record& r) {
             // 99 is unusable and becomes the default 7, which is also the white chosen as
             // background. Text would be invisible, so the colours must be compared after the
             // single fallbacks, and then both go back to 7 on 1.
             r.foreground = 99;
             r.background = colour_white;
         },
         colours},
        {"input xlate 2", [](options_record& r) { r.input_xlate = 2; },
         [&](options_record& r) { r.input_xlate = d.input_xlate; }},
        {"output xlate -1", [](options_record& r) { r.output_xlate = -1; },
         [&](options_record& r) { r.output_xlate = d.output_xlate; }},
        {"auto indent 256", [](options_record& r) { r.auto_indent = 256; },
         [&](options_record& r) { r.auto_indent = d.auto_indent; }},
        {"text wrapping 7", [](options_record& r) { r.text_wrapping = 7; },
         [&](options_record& r) { r.text_wrapping = d.text_wrapping; }},
        {"right justify 3", [](options_record& r) { r.right_justify = 3; },
         [&](options_record& r) { r.right_justify = d.right_justify; }},
        {"start match NUL", [](options_record& r) { r.start_of_line_match = 0; },
         [&](options_record& r) { r.start_of_line_match = d.start_of_line_match; }},
        {"end match 0xff", [](options_record& r) { r.end_of_line_match = '\xff'; },
         [&](options_record& r) { r.end_of_line_match = d.end_of_line_match; }},
        {"end match DEL", [](options_record& r) { r.end_of_line_match = 127; },
         [&](options_record& r) { r.end_of_line_match = d.end_of_line_match; }},
    };
    for (const fallback_case& c : cases) {
        // Names the case in a failure message, as the assertions below are the same for all of
        // them.
        SCOPED_TRACE(c.name);
        options_record in_file = base;
        c.bad(in_file);
        home.write("trel386.opt", record_bytes(in_file));
        options_set_defaults();
        ASSERT_EQ(load_options(), 0);
        options_record expected = base;
        c.repair(expected);
        EXPECT_EQ(record_bytes(options), record_bytes(expected));
    }
}

// The 6 differs from the default 4, so it shows that a failed load leaves the record as it was
// instead of resetting it.
TEST_F(options_file_fixture, without_home_nothing_is_read_or_written) {
    for (bool set_empty : {false, true}) {
        if (set_empty)
            setenv("HOME", "", 1);
        else
            unsetenv("HOME");
        options.tabstop = 6;
        EXPECT_EQ(load_options(), 3);
        EXPECT_EQ(options.tabstop, 6);
        EXPECT_EQ(save_options(), 3);
    }
}

// Neither a plain file in place of the directory nor a missing directory is worked around: the
// save fails, and the listing shows that no directory was created for it.
TEST_F(options_file_fixture, a_home_that_cannot_take_the_file_fails_the_save) {
    home.write("plain", "x");
    setenv("HOME", home.path("plain").c_str(), 1);  // not a directory, even for root
    EXPECT_EQ(save_options(), 3);
    setenv("HOME", home.path("missing/dir").c_str(), 1);
    EXPECT_EQ(save_options(), 3);
    EXPECT_EQ(home.listing(), "plain");
}

// A directory under the file's name lets the save get as far as the replacement and fail there.
// The old entry must survive, and the new data written so far must not stay behind under another
// name.
TEST_F(options_file_fixture, a_failed_replacement_keeps_the_old_entry_and_no_temporary) {
    ASSERT_EQ(mkdir(home.options_path().c_str(), 0755), 0);  // rename onto it fails
    EXPECT_EQ(save_options(), 3);
    EXPECT_EQ(home.listing(), "trel386.opt");
    EXPECT_TRUE(std::filesystem::is_directory(home.options_path()));
    EXPECT_EQ(load_options(), 3);  // a directory is not read
}

// Replacing a file by a rename would by itself give it the new file's permissions and turn a link
// into a plain file; both have to be prevented.
TEST_F(options_file_fixture, saving_keeps_the_permissions_and_writes_through_a_link) {
    home.write("trel386.opt", "old");
    ASSERT_EQ(chmod(home.options_path().c_str(), 0640), 0);
    options.tabstop = 3;
    ASSERT_EQ(save_options(), 0);
    struct stat st;
    ASSERT_EQ(stat(home.options_path().c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(home.read("trel386.opt"), record_bytes(options));

    ASSERT_EQ(unlink(home.options_path().c_str()), 0);
    ASSERT_EQ(mkdir(home.path("dotfiles").c_str(), 0755), 0);
    home.write("dotfiles/trel.opt", "old");
    // A relative target is resolved from the directory holding the link, so this leads to
    // dotfiles/trel.opt inside the temporary home.
    ASSERT_EQ(symlink("dotfiles/trel.opt", home.options_path().c_str()), 0);
    // A value other than the 3 saved above, so the bytes found in the target must come from this
    // second save.
    options.tabstop = 5;
    ASSERT_EQ(save_options(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(home.options_path()));
    EXPECT_EQ(home.read("dotfiles/trel.opt"), record_bytes(options));
    EXPECT_EQ(home.listing(), "dotfiles trel386.opt");
}

// A new file is expected to get 0666 less the umask: with 027 that is 0640. A temporary file
// created with 0600 and merely renamed would fail here.
TEST_F(options_file_fixture, a_new_file_gets_the_usual_permissions) {
    mode_t old_mask = umask(027);
    // EXPECT rather than ASSERT, because ASSERT would leave the function on failure and the umask,
    // which belongs to the whole process, would stay changed for later tests.
    EXPECT_EQ(save_options(), 0);
    umask(old_mask);
    struct stat st;
    ASSERT_EQ(stat(home.options_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(options_file_fixture, a_dangling_link_is_left_alone) {
    // Into a missing directory, and to a missing file of an existing one.
    for (const char* to : {"nowhere/trel.opt", "trel.opt"}) {
        SCOPED_TRACE(to);
        ASSERT_EQ(symlink(to, home.options_path().c_str()), 0);
        EXPECT_EQ(save_options(), 3);
        // is_symlink looks at the link itself; a check that follows it would find nothing, as the
        // target does not exist.
        EXPECT_TRUE(std::filesystem::is_symlink(home.options_path()));
        // In the second round the target would lie in this same directory, so the listing also
        // shows that saving did not create it.
        EXPECT_EQ(home.listing(), "trel386.opt");
        // The link must go before the next round, since symlink fails when the name is taken.
        ASSERT_EQ(unlink(home.options_path().c_str()), 0);
    }
}

// Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain open
// would hang the test instead of failing it.
TEST_F(options_file_fixture, a_fifo_is_not_read_and_does_not_block) {
    ASSERT_EQ(mkfifo(home.options_path().c_str(), 0600), 0);
    EXPECT_EQ(load_options(), 3);
    EXPECT_EQ(record_bytes(options), record_bytes(default_options()));
}

}  // namespace
