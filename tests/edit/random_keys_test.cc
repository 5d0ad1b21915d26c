// Long seeded key scripts through the keyboard of the running program:
// typing (bytes above 127 too), ENTER, TAB, every deletion and join, the
// motions and scrolls, counts, tags and jumps, insert/overwrite and undo, on
// files with empty lines, lines of 381 and 382 characters and longer ones,
// TABs, lone CRs and bytes above 127.  After every key the line list, the
// view and every text row must agree with the text; at the end F11 saves
// the file, which must hold every TAB, continuation and lone CR no command
// touched as it was read and the rest as it stands (edit/random_save_check.h);
// then undo is pressed until "No undo actions available" and must give
// back the starting text exactly, and a save then writes the file as read.
// Each single undo press of removed lines must put them back on the rows
// edit/random_undo_rows.h works out.
// A question the last unit leaves open (Again after a confirming Replace)
// is answered Q before the save.  The terminal's clipboard is on: every
// sequence a command sends must set it (never ask for it) to what a block
// buffer then holds.  Some runs read
// the file from standard input ("trel -") and save it under a name of
// their own.
//
// The default run is short.  TREL_RANDOM_SECONDS=N keeps drawing seeds for
// N seconds, TREL_RANDOM_FIRST_SEED=N starts elsewhere, TREL_RANDOM_SEED=N
// runs that seed alone, TREL_RANDOM_ALL=1 goes on after a failure.  A
// failing seed prints its file, options and key script, and a shrunk
// script and file that still fail; the scripts are in key-script notation,
// ready for a case under tests/keys/ (add the undo presses and <F11> to
// write the file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/column_block.h"
#include "blocks/line_block.h"
#include "edit/random_commands.h"
#include "edit/random_save_check.h"
#include "edit/random_undo_rows.h"
#include "files/recovery_copies.h"
#include "macros/macro.h"
#include "platform/clipboard.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/options_record.h"
#include "screen/status_line.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "support/harness.h"
#include "support/key_script.h"
#include "support/state_check.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/original_bytes.h"
#include "undo/undo.h"

#if defined(__SANITIZE_ADDRESS__)
#define TREL_HAS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREL_HAS_SANITIZER 1
#endif
#endif
#ifdef TREL_HAS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// ---------------------------------------------------------------- setups

struct run_setup {
    unsigned seed = 0;
    std::string file;  // file.txt as written to disk
    options_record options{};
    int columns = 80, rows = 25;
    bool undo_check = true;    // undo must give back the starting text
    bool piped = false;        // the text comes from standard input ("trel -")
    const char* locale = "C";  // or "C.UTF-8": keys put together as UTF-8 characters
    bool utf8_text = false;    // the file's high bytes and the typing are UTF-8 characters
};

// Characters of the UTF-8 view: of two to four bytes, wide, an emoji, a
// mark (which joins what comes before it), a zero-width one, a C1 control.
const char* const utf8_characters[] = {
    "\xc3\xa9",     "\xc3\xbc",     "\xc2\xbd",     "\xce\xb1",         "\xe6\x97\xa5",
    "\xe6\x9c\xac", "\xe3\x80\x81", "\xef\xbc\x8c", "\xf0\x9f\x98\x80", "\xcc\x81",
    "\xcc\x88",     "\xe2\x80\x8b", "\xc2\x85",     "e\xcc\x81",
};

bool chance(std::mt19937& random, int percent) { return random_pick(random, 100) < percent; }

// The bytes above 127 that random text holds: code page 437 bytes, or
// UTF-8 characters with a stray byte now and then.
enum class high_bytes { none, cp437, utf8 };

std::string random_words(std::mt19937& random, size_t length, bool tabs, high_bytes high) {
    static const char plain[] = "abcdefghijklmnopqrstuvwxyz ().,;:ABC0123";
    std::string s;
    while (s.size() < length) {
        int p = random_pick(random, 100);
        const char* c = random_one_of(random, utf8_characters);
        if (tabs && p < 4)
            s += '\t';
        else if (high == high_bytes::utf8 && p < 12 && s.size() + std::strlen(c) <= length)
            s += random_pick(random, 12) == 0 ? std::string(1, static_cast<char>(0x80 + p)) : c;
        else if (high == high_bytes::cp437 && p < 8)
            s += static_cast<char>(0x80 + random_pick(random, 0x7f));  // 0x80..0xfe
        else if (p < 25)
            s += ' ';
        else
            s += plain[random_pick(random, sizeof plain - 1)];
    }
    return s;
}

std::string random_line(std::mt19937& random, bool tabs, bool utf8) {
    const high_bytes kind = utf8 ? high_bytes::utf8 : high_bytes::cp437;
    auto some_high = [&](int percent) { return chance(random, percent) ? kind : high_bytes::none; };
    switch (random_pick(random, 15)) {
    case 0:
    case 1: return "";
    case 2: return random_words(random, 381, tabs && chance(random, 30), some_high(30));
    case 3: return random_words(random, 382, tabs && chance(random, 30), some_high(30));
    case 4: return tabs ? "\tx\t(y), z;\t" : "    x   (y), z;";
    case 5: return "caf\xe9 \x80\xfe na\xefve \xb0\xb1\xb2";
    case 6:
        return std::string(static_cast<size_t>(1 + random_pick(random, 8)), ' ') +
               "indented words here";
    case 7: return std::string(static_cast<size_t>(1 + random_pick(random, 6)), ' ');
    case 8:
        return random_words(random, static_cast<size_t>(81 + random_pick(random, 200)), tabs, kind);
    case 9: return "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac e\xcc\x81 \xf0\x9f\x98\x80 \xfe\xe6\x97x";
    case 10:  // read as parts that continue into each other
        return random_words(random, static_cast<size_t>(383 + random_pick(random, 900)),
                            tabs && chance(random, 30), some_high(30));
    case 11: {  // lone CRs, never the last character (CR LF would end the line)
        std::string line = random_words(random, static_cast<size_t>(1 + random_pick(random, 40)),
                                        tabs, high_bytes::none);
        for (int n = 1 + random_pick(random, 3); n > 0; --n)
            line.insert(static_cast<size_t>(random_pick(random, static_cast<int>(line.size()))), 1,
                        '\r');
        return line;
    }
    default:
        return random_words(random, static_cast<size_t>(1 + random_pick(random, 60)), tabs,
                            some_high(utf8 ? 60 : 20));
    }
}

run_setup make_setup(unsigned seed) {
    std::mt19937 random(seed * 2654435761u + 17u);
    run_setup s;
    s.seed = seed;
    if (seed % 3 == 0) s.locale = "C.UTF-8";
    // Most UTF-8 runs edit UTF-8 text, in the UTF-8 view.
    s.utf8_text = seed % 3 == 0 && seed % 4 != 0;
    static const int sizes[][2] = {{80, 25}, {80, 25}, {80, 25},  {80, 25},  {80, 25},
                                   {80, 25}, {80, 20}, {100, 30}, {132, 43}, {81, 24}};
    const int* size = sizes[random_pick(random, 10)];
    s.columns = size[0];
    s.rows = size[1];
    s.options = default_options();
    static const int tabstops[] = {4, 4, 8, 3, 1, 5};
    s.options.tabstop = tabstops[random_pick(random, 6)];
    s.options.input_xlate = chance(random, 50) ? 1 : 0;
    s.options.auto_indent = chance(random, 75) ? 1 : 0;
    s.options.text_wrapping = chance(random, 6) ? 1 : 0;
    s.undo_check = s.options.text_wrapping == 0;

    int lines = 0;
    switch (random_pick(random, 10)) {
    case 0: lines = 1; break;
    case 1:
    case 2:
    case 3: lines = 2 + random_pick(random, 9); break;
    case 4:
    case 5:
    case 6:
    case 7: lines = 11 + random_pick(random, 50); break;
    default: lines = 61 + random_pick(random, 240); break;
    }
    const char* end = chance(random, 30) ? "\r\n" : "\n";
    bool tabs = s.options.input_xlate == 0 || chance(random, 30);
    for (int i = 0; i < lines; ++i) {
        s.file += random_line(random, tabs, s.utf8_text);
        if (i + 1 < lines || chance(random, 80)) s.file += end;
    }
    s.piped = chance(random, 15);
    return s;
}

// ---------------------------------------------------------------- clipboard

// What the clipboard must hold for a line buffer (each line as the file
// holds it, with an LF; a long line's parts as one line) and for the column
// buffer (rows joined by LF), in the current file's view.
clipboard_bytes shown_bytes() {
    return current_text_state.view == text_view_utf8 ? clipboard_bytes::utf8
                                                     : clipboard_bytes::code_page_437;
}
std::string line_buffer_text(const line_list& lines) {
    std::string bytes;
    for (const line_record* line = lines.count > 0 ? lines.first : nullptr; line != nullptr;
         line = next_line(line)) {
        char on_disk[max_line_length + line_bytes_slack];
        if (line->length > max_line_length) {
            bytes.append(line->text, static_cast<size_t>(line->length));
        } else {
            int32_t length = line_bytes_on_disk(
                line, static_cast<uint32_t>(line_checksum(line->text, line->length)), on_disk);
            bytes.append(on_disk, static_cast<size_t>(length));
        }
        if (!line_joins_next(line)) bytes += '\n';
    }
    return clipboard_text(bytes, shown_bytes());
}
std::string column_buffer_text(const line_list& rows) {
    std::string bytes;
    for (const line_record* row = rows.count > 0 ? rows.first : nullptr; row != nullptr;
         row = next_line(row)) {
        if (row != rows.first) bytes += '\n';
        bytes.append(row->text, static_cast<size_t>(row->length));
    }
    return clipboard_text(bytes, shown_bytes());
}

// The sequences sent since *seen: each must be a clipboard set, and the
// last must hold a block buffer's text.  "" when they are.
std::string check_clipboard(size_t* seen) {
    const std::string& output = headless_clipboard_output();
    const std::string begin = "\033]52;c;";
    std::string last;
    bool any = false;
    for (size_t at = *seen; at < output.size();) {
        size_t end = output.find('\a', at);
        if (output.compare(at, begin.size(), begin) != 0 || end == std::string::npos)
            return "clipboard: not a clipboard set: " + quoted(output.substr(at, 40));
        last = output.substr(at + begin.size(), end - at - begin.size());
        any = true;
        at = end + 1;
    }
    *seen = output.size();
    if (!any) return "";
    for (const std::string& held :
         {line_buffer_text(line_block_buffer.lines), line_buffer_text(single_line_buffer.lines),
          column_buffer_text(column_buffer.lines)})
        if (base64_encode(held) == last) return "";
    return "clipboard: the text sent is in no block buffer: " + quoted(last.substr(0, 60));
}

// ---------------------------------------------------------------- key units

// One unit is a whole command in key-script notation: after it the program
// is back at the top of its main loop.
std::string typed(char c) {
    if (c == '<') return "<lt>";
    return std::string(1, c);
}

// Commands a count may precede (no menus: a counted menu reads more keys).
const char* const counted_commands[] = {
    "D",       "W",      "d",      "k",    "l",     ",",     ".",      "^",    "$",
    "[",       "]",      "{",      "}",    "<lt>",  ">",     ";",      ":",    "H",
    "M",       "L",      "B",      "F",    "\\",    "~",     "-",      "+",    "(",
    ")",       "u",      "I",      "O",    "_",     "<del>", "<down>", "<up>", "<left>",
    "<right>", "<pgdn>", "<pgup>", "<F9>", "<F10>", "<F1>",
};

const char* const motion_keys[] = {
    "<up>",      "<down>",      "<left>",      "<right>",      "<up>",        "<down>",
    "<left>",    "<right>",     "<home>",      "<end>",        "<pgup>",      "<pgdn>",
    "<esc><up>", "<esc><down>", "<esc><left>", "<esc><right>", "<esc><pgup>", "<esc><pgdn>",
    "<c-e>",     "<kp5>",       "<c-t>",       "<c-g>",        "<c-b>",       "<a-up>",
    "<a-down>",  "<a-left>",    "<a-right>",   "<c-l>",        "<c-r>",       "<c-u>",
    "<c-d>",     "<c-n>",       "<c-p>",       "<esc>[",       "<esc>]",      "<esc>{",
    "<esc>}",    "<esc>;",      "<esc>:",      "<esc>H",       "<esc>M",      "<esc>L",
    "<esc>(",    "<esc>)",      "<esc>\\",     "<esc>~",
};

std::string count_prefix(std::mt19937& random) {
    std::string s = "<esc>";
    int p = random_pick(random, 100);
    if (p < 3) return s + "*";
    if (p < 6) return s + "0";
    if (p < 10) return s + std::to_string(10 + random_pick(random, 140));
    if (p < 14)  // a mistyped digit taken back
        return s + std::to_string(1 + random_pick(random, 9)) + "<bs>" +
               std::to_string(1 + random_pick(random, 9));
    return s + std::to_string(2 + random_pick(random, 8));
}

// The generators of the other subsystems' commands, each drawn with the
// same weight beside the commands below.
using command_generator = std::string (*)(std::mt19937&);
const command_generator subsystem_commands[] = {
    random_line_block_command, random_find_command,   random_macro_command,
    random_wrap_command,       random_column_command, random_terminal_event,
};
constexpr int subsystem_weight = 12;

// One command other than typing, with the answers to its menus.  The
// weights are out of 720, then subsystem_weight for each generator.
std::string random_command(std::mt19937& random) {
    constexpr int own_weights = 720;
    int p =
        random_pick(random, own_weights + subsystem_weight * int(std::size(subsystem_commands)));
    if (p >= own_weights) {
        std::string unit = subsystem_commands[(p - own_weights) / subsystem_weight](random);
        if (!unit.empty()) return unit;
        p = random_pick(random, own_weights);
    }
    if (p < 40) return "<tab>";
    if (p < 110) return "<ret>";
    if (p < 112) return script_hex_byte(0x80 + random_pick(random, 0x80));  // an unknown command
    if (p < 120) {
        // A character sent as UTF-8: with a code page 437 glyph, without one
        // (refused), or broken (each byte an unknown command).
        static const char* const characters[] = {
            "\xc3\xa9",         "\xc2\xbd", "\xe2\x96\x91", "\xe6\x97\xa5",
            "\xf0\x9f\x98\x80", "\xcc\x81", "\xe6\x97",     "\xc3"};
        std::string unit;
        for (const char* c = random_one_of(random, characters); *c != '\0'; ++c)
            unit += script_hex_byte(static_cast<unsigned char>(*c));
        return unit;
    }
    if (p < 170) return chance(random, 70) ? "<del>" : "<esc>D";
    if (p < 230) return chance(random, 70) ? "<bs>" : "<0x7f>";
    if (p < 250) return chance(random, 50) ? "<esc><del>" : "<esc>W";
    if (p < 265) return "<esc>d";
    if (p < 280) return chance(random, 50) ? "<F10>" : "<esc>k";
    if (p < 310) return chance(random, 50) ? "<F9>" : "<esc>l";
    if (p < 480) return motion_keys[random_pick(random, std::size(motion_keys))];
    if (p < 550)
        return count_prefix(random) +
               counted_commands[random_pick(random, std::size(counted_commands))];
    if (p < 570) {
        // The listing panel rings for every key but ENTER.
        static const char* const tags[] = {"c",       "C",  "l<ret>", "L<ret>",
                                           "lq<ret>", "jx", "<ret>",  "z"};
        if (chance(random, 45)) return "<esc>t" + std::to_string(random_pick(random, 10));
        if (chance(random, 30)) return "<esc>tj" + std::to_string(random_pick(random, 10));
        return std::string("<esc>t") + tags[random_pick(random, std::size(tags))];
    }
    if (p < 590) {
        static const char* const jumps[] = {
            "S",        "E",           "s",  "e",  "L<ret>", "Lword<ret>", "L0<ret>",
            "L-3<ret>", "L99999<ret>", "T5", "Tx", "<ret>",  "q"};
        if (chance(random, 40))
            return "<F4>L" + std::to_string(1 + random_pick(random, 320)) + "<ret>";
        if (chance(random, 20)) return "<F4>T" + std::to_string(random_pick(random, 10));
        if (chance(random, 10))
            return "<F4>L1<bs>" + std::to_string(random_pick(random, 99)) + "<left>7<ret>";
        return std::string("<F4>") + jumps[random_pick(random, std::size(jumps))];
    }
    if (p < 600)
        return "<esc>`" +
               (chance(random, 80) ? std::to_string(random_pick(random, 10)) : std::string("x"));
    if (p < 650) {
        static const char* const undos[] = {"<esc>u", "<c-z>", "<c-z>", "<esc>2u", "<esc>5u"};
        return undos[random_pick(random, std::size(undos))];
    }
    if (p < 675) {
        static const char* const modes[] = {"<ins>",  "<c-a>", "<esc>I",
                                            "<esc>O", "<c-f>", "<esc><ins>"};
        return modes[random_pick(random, std::size(modes))];
    }
    if (p < 685) return "<F1>";
    if (p < 695) return "<esc>_";
    if (p < 705) return chance(random, 50) ? "<esc><ret>" : "<esc>3<ret>";
    if (p < 710) return "<a-y>";
    return typed(static_cast<char>(32 + random_pick(random, 95)));
}

// A character sent as UTF-8, as raw bytes.
std::string typed_utf8(std::mt19937& random) {
    std::string unit;
    for (const char* c = random_one_of(random, utf8_characters); *c != '\0'; ++c)
        unit += static_cast<unsigned char>(*c) < 0x80
                    ? typed(*c)
                    : script_hex_byte(static_cast<unsigned char>(*c));
    return unit;
}

// Appends a command, or a run of typed characters one unit each so that
// the checks run after every typed key (UTF-8 characters among them when
// the run types UTF-8).
void add_random_units(std::mt19937& random, bool utf8, std::vector<std::string>* units) {
    static const char typing[] = "abcdefghijklmnopqrstuvwxyz     ().,;:<>XYZ019#$~`'\"{}[]_-+=";
    int p = random_pick(random, 1000);
    if (p < 280) {
        for (int n = 1 + random_pick(random, 6); n > 0; --n)
            units->push_back(utf8 && chance(random, 30)
                                 ? typed_utf8(random)
                                 : typed(typing[random_pick(random, sizeof typing - 1)]));
        return;
    }
    if (p < 288) {
        // The view switched, from the options menu.
        units->push_back(chance(random, 50) ? "<esc>ovu<ret><ret>" : "<esc>ovc<ret><ret>");
        return;
    }
    units->push_back(random_command(random));
}

// Whether a unit runs many commands at once: a macro, a wrap, or Again
// after one of them (seen_many: such a unit ran before).
bool runs_many_commands(const std::string& unit, bool seen_many) {
    static const char* const many[] = {"<esc>x", "<a-x>", "<esc>mX", "<esc>w", "<esc>oW"};
    for (const char* m : many)
        if (unit.find(m) != std::string::npos) return true;
    // A count before x or w, and the line-block Wrap.
    for (size_t at = unit.find("<esc>"); at != std::string::npos; at = unit.find("<esc>", at + 1)) {
        size_t after = unit.find_first_not_of("0123456789*", at + 5);
        if (after != std::string::npos && after > at + 5 &&
            (unit[after] == 'x' || unit[after] == 'w'))
            return true;
    }
    if (unit.rfind("<esc>b", 0) == 0 && unit.back() == 'W') return true;
    bool again = unit == "<F1>" || unit == "<esc>a";
    return again && seen_many;
}

// Key presses in a unit: each <name> and each other character.
long presses(const std::string& unit) {
    long n = 0;
    for (size_t i = 0; i < unit.size(); ++i, ++n)
        if (unit[i] == '<') i = unit.find('>', i);
    return n;
}

// ---------------------------------------------------------------- runs

struct run_result {
    std::string failure;     // "" when everything held
    size_t failed_unit = 0;  // index of the unit after which it failed
    long keys = 0;           // key presses executed
    long undo_presses = 0;
    bool compared = false;  // undo went back to the start and the text was compared
};

constexpr int32_t undo_items_stop = 100;  // ends the editing well before records drop
constexpr long undo_press_limit = 20000;
constexpr int closing_key_limit = 10;

std::string failure_category(const std::string& failure) {
    return failure.substr(0, failure.find(':'));
}

// Runs the setup's file with the units, checking after every one; then, for
// an undo check, presses undo until the queue is empty and compares.
std::string whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

run_result run_units(const run_setup& setup, const std::vector<std::string>& units) {
    run_result result;
    trel_harness h;
    h.set_locale(setup.locale);
    h.write_file("file.txt", setup.file);
    h.write_options(setup.options);
    // A FIFO that the block Reads are given now and then.
    mkfifo((h.work_dir() + "/pipe").c_str(), 0600);
    for (int i = 0; i < opening_macro_count; ++i) {
        const opening_macro& m = opening_macros[i];
        macro_record record = {};
        std::snprintf(record.name, sizeof record.name, "%s", m.name);
        for (const char* k = m.keys; *k != '\0'; ++k)
            record.keys[record.key_count++] = static_cast<unsigned char>(*k);
        unsigned char image[macro_file_size];
        macro_file_encode(&record, image);
        h.write_file(m.file, std::string(reinterpret_cast<const char*>(image), sizeof image));
    }
    if (setup.piped) h.give_standard_input(setup.file);
    const std::string saved_name = setup.piped ? "piped.txt" : "file.txt";
    const std::string save_keys = setup.piped ? "<F11>piped.txt<ret>" : "<F11>";
    size_t clipboard_seen = 0;
    std::vector<std::string> start;
    size_t next = 0;
    bool started = false, undoing = false, dropped = false;
    long undo_presses = 0;
    bool last_was_undo = false;
    const list_node* oldest = nullptr;     // the oldest undo record after the last unit
    random_save_check::tracker untouched;  // what is to be saved as read
    bool saved = false;                    // F11 was pressed after the last unit
    bool copied = false;                   // the idle keyboard before it had the copy written
    bool had_copy = false;                 // and there was one: the text was modified
    std::string copy;                      // its text
    bool seen_many = setup.options.text_wrapping != 0;  // a unit ran many commands at once
    bool saved_undone = false;  // F11 was pressed once undo had gone back to the start
    int closing_keys = 0;       // answers to a question the last unit left open
    random_undo_rows::expectation undo_rows;  // of the undo press just fed
    std::string line_end = setup.file.find("\r\n") != std::string::npos ? "\r\n" : "\n";

    h.set_key_hook([&]() -> bool {
        std::string fault;
        if (!started) {
            started = true;
            start = current_text();
            fault = untouched.start(setup.file, line_end, setup.options.input_xlate != 0,
                                    setup.options.tabstop);
        }
        if (fault.empty()) fault = check_run_state();
        if (fault.empty()) fault = check_clipboard(&clipboard_seen);
        if (fault.empty()) fault = random_undo_rows::after_undo(undo_rows);
        undo_rows = {};
        if (!undoing) {
            bool many = next > 0 && runs_many_commands(units[next - 1], seen_many);
            seen_many = seen_many || many;
            untouched.follow(many);
        }
        if (saved_undone) {
            // Every TAB, continuation and lone CR is back: the file as read,
            // with the line end the reading rules add to a last line.
            std::string want = setup.file;
            if (!want.empty() &&
                want.compare(want.size() - line_end.size(), line_end.size(), line_end) != 0)
                want += line_end;
            if (want.empty()) want = line_end;
            if (fault.empty() && h.read_file(saved_name) != want)
                fault = "undo: the text undone to the start is not written as read\n  written " +
                        ::quoted(h.read_file(saved_name)) + "\n  wanted  " + ::quoted(want);
            if (!fault.empty()) {
                result.failure = fault;
                result.failed_unit = next;
            }
            return false;
        }
        // A record dropped beyond the limit or a discarded queue makes the
        // start unreachable.  Only a drop takes the oldest record away while
        // others stay.
        const list_header& records = current_undo_queue->records;
        const list_node* now_oldest = records.count > 0 ? records.last : nullptr;
        if (oldest != nullptr && now_oldest != nullptr && now_oldest != oldest) dropped = true;
        if (current_undo_queue->item_count >= undo_queue_limit) dropped = true;
        oldest = now_oldest;
        if (main_undo_queue.flushed) dropped = true;
        if (!fault.empty()) {
            result.failure = fault;
            result.failed_unit = next;
            return false;
        }
        const bool units_done =
            next >= units.size() || current_undo_queue->item_count >= undo_items_stop;
        if (!undoing && !copied && units_done && platform_idle == nullptr) {
            // A key is read inside a command (only the main loop's reads
            // have the idle hook): Again after a confirming Replace asks
            // again, and the last unit may leave its question open.  Q
            // answers it (and ends a counted run) before the save's keys
            // could.
            if (++closing_keys > closing_key_limit) {
                result.failure = "end: a question stays open after the last unit";
                result.failed_unit = next;
                return false;
            }
            headless_queue_keys(key_script("q"));
            ++result.keys;
            return true;
        }
        if (!undoing && !copied && units_done) {
            // The recovery copy must hold what the save is about to write.
            copied = true;
            headless_queue_keys(key_script("<idle>"));
            return true;
        }
        if (!undoing && copied && !saved) {
            // A copy still being written when the keyboard went idle has
            // the next one started once it is done, as the idle hook's
            // next call does in the terminal.
            recovery_copies_wait();
            if (recovery_copies_start()) recovery_copies_wait();
            std::string path = recovery_copy_path(current_file_record);
            recovery_header header;
            off_t body = 0;
            had_copy = recovery_header_read(path, &header, &body);
            if (had_copy) copy = whole_file(path).substr(static_cast<size_t>(body));
            saved = true;
            headless_queue_keys(key_script(save_keys));
            result.keys += presses(save_keys);
            return true;
        }
        if (saved && !undoing) {
            undoing = true;
            std::string end = current_text_state.format == 'd' ? "\r\n" : "\n";
            fault = untouched.check(h.read_file(saved_name), end);
            if (fault.empty() && had_copy && copy != h.read_file(saved_name))
                fault = "recovery: the last copy differs from what the save wrote";
            if (!fault.empty()) {
                result.failure = fault;
                result.failed_unit = next;
                return false;
            }
        }
        if (!undoing) {
            if (units[next] == "<esc>u" || units[next] == "<c-z>")
                undo_rows = random_undo_rows::before_undo();
            headless_queue_keys(key_script(units[next]));
            result.keys += presses(units[next]);
            ++next;
            return true;
        }
        if (!setup.undo_check) return false;
        if (last_was_undo &&
            std::string(status_line.message_text).rfind("No undo actions available", 0) == 0) {
            std::vector<std::string> now = current_text();
            result.compared = !dropped;
            if (!dropped && now == start) {
                saved_undone = true;
                headless_queue_keys(key_script("<F11>"));
                ++result.keys;
                return true;
            }
            if (!dropped && now != start) {
                std::ostringstream f;
                f << "undo: the text after undoing everything differs from the start";
                for (size_t i = 0; i < std::max(now.size(), start.size()); ++i) {
                    std::string a = i < start.size() ? start[i] : "(none)";
                    std::string b = i < now.size() ? now[i] : "(none)";
                    if (a != b) {
                        f << "\n  line " << i + 1 << " was " << quoted(a) << "\n  line " << i + 1
                          << " is  " << quoted(b);
                        break;
                    }
                }
                f << "\n  (" << start.size() << " lines at the start, " << now.size() << " now)";
                result.failure = f.str();
                result.failed_unit = next;
            }
            return false;
        }
        if (++undo_presses > undo_press_limit) {
            result.failure = "undo: the queue never empties";
            result.failed_unit = next;
            return false;
        }
        undo_rows = random_undo_rows::before_undo();
        headless_queue_keys(key_script(undo_presses % 2 != 0 ? "<esc>u" : "<c-z>"));
        ++result.keys;
        last_was_undo = true;
        return true;
    });
    h.run({"--clipboard", setup.piped ? "-" : "file.txt"}, "", setup.columns, setup.rows);
    result.undo_presses = undo_presses;
    if (result.failure.empty() && h.exited())
        result.failure = "exit: the program ended with status " + std::to_string(h.exit_status());
    if (result.failure.empty() && !started) result.failure = "start: the program read no key";
    return result;
}

bool fails_as(const run_setup& setup, const std::vector<std::string>& units,
              const std::string& category, size_t* failed_unit) {
    run_result r = run_units(setup, units);
    if (r.failure.empty() || failure_category(r.failure) != category) return false;
    if (failed_unit != nullptr) *failed_unit = r.failed_unit;
    return true;
}

// Drops units, then lines of the file, while the run still fails the same
// way; a few thousand runs at most.
void shrink(run_setup* setup, std::vector<std::string>* units, const std::string& category) {
    int budget = 3000;
    for (size_t chunk = std::max<size_t>(units->size() / 2, 1); budget > 0; chunk /= 2) {
        for (size_t at = 0; at < units->size() && budget > 0; --budget) {
            std::vector<std::string> tried = *units;
            tried.erase(tried.begin() + static_cast<long>(at),
                        tried.begin() + static_cast<long>(std::min(at + chunk, tried.size())));
            size_t failed = 0;
            if (fails_as(*setup, tried, category, &failed)) {
                *units = tried;
                if (failed < units->size()) units->resize(failed);
            } else {
                at += chunk;
            }
        }
        if (chunk <= 1) break;
    }
    std::vector<std::string> lines;
    for (size_t from = 0; from < setup->file.size();) {
        size_t end = setup->file.find('\n', from);
        end = end == std::string::npos ? setup->file.size() : end + 1;
        lines.push_back(setup->file.substr(from, end - from));
        from = end;
    }
    for (size_t chunk = std::max<size_t>(lines.size() / 2, 1); budget > 0; chunk /= 2) {
        for (size_t at = 0; at < lines.size() && lines.size() > 1 && budget > 0; --budget) {
            std::vector<std::string> tried = lines;
            tried.erase(tried.begin() + static_cast<long>(at),
                        tried.begin() + static_cast<long>(std::min(at + chunk, tried.size())));
            run_setup smaller = *setup;
            smaller.file.clear();
            for (const std::string& l : tried) smaller.file += l;
            if (fails_as(smaller, *units, category, nullptr)) {
                lines = tried;
                *setup = smaller;
            } else {
                at += chunk;
            }
        }
        if (chunk <= 1) break;
    }
}

// The setup in words; a long file is written out and named.
std::string describe_setup(const run_setup& s, const char* label) {
    std::ostringstream out;
    out << label << ": seed " << s.seed << ", locale " << s.locale
        << (s.utf8_text ? ", UTF-8 text" : "") << ", screen " << s.columns << "x" << s.rows
        << ", tabstop " << s.options.tabstop << ", input_xlate " << s.options.input_xlate
        << ", auto_indent " << s.options.auto_indent << ", text_wrapping "
        << s.options.text_wrapping << (s.piped ? ", read from standard input (trel -)" : "")
        << "\n";
    if (s.file.size() <= 600) {
        out << "  file.txt " << quoted(s.file) << "\n";
    } else {
        std::string path = ::testing::TempDir() + "trel-random-keys-" + std::to_string(s.seed) +
                           "-" + label + ".txt";
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(s.file.data(), 1, s.file.size(), f);
            std::fclose(f);
        }
        out << "  file.txt (" << s.file.size() << " bytes) written to " << path << "\n";
    }
    return out.str();
}

std::string joined(const std::vector<std::string>& units) {
    std::string all;
    for (const std::string& u : units) all += u;
    return all;
}

std::vector<std::string> make_units(const run_setup& setup) {
    std::mt19937 random(setup.seed * 40503u + 7u);
    int n = 0;
    switch (random_pick(random, 4)) {
    case 0: n = 10 + random_pick(random, 30); break;
    case 1: n = 40 + random_pick(random, 80); break;
    default: n = 120 + random_pick(random, 250); break;
    }
    std::vector<std::string> units;
    while (static_cast<int>(units.size()) < n) add_random_units(random, setup.utf8_text, &units);
    return units;
}

#ifdef TREL_HAS_SANITIZER
// The seed and script being run, for a sanitizer's report of a crash.
const run_setup* running_setup = nullptr;
const std::vector<std::string>* running_units = nullptr;

void print_running_script() {
    if (running_setup == nullptr || running_units == nullptr) return;
    std::fprintf(stderr, "\nrandom_keys: %s  keys: %s\n",
                 describe_setup(*running_setup, "crashed").c_str(), joined(*running_units).c_str());
}
#endif

long env_number(const char* name, long otherwise) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atol(v) : otherwise;
}

TEST(random_keys, the_text_view_and_screen_stay_consistent_and_undo_restores_the_start) {
#ifdef TREL_HAS_SANITIZER
    __sanitizer_set_death_callback(print_running_script);
#endif
    const long one_seed = env_number("TREL_RANDOM_SEED", 0);
    const long seconds = env_number("TREL_RANDOM_SECONDS", 0);
    const long first = one_seed > 0 ? one_seed : env_number("TREL_RANDOM_FIRST_SEED", 1);
    const long default_seeds = 150;
    const bool keep_going = env_number("TREL_RANDOM_ALL", 0) != 0;  // report every failing seed
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long keys = 0, undo_presses = 0, runs = 0, compared = 0;
    for (long seed = first;; ++seed) {
        if (one_seed > 0 && seed != one_seed) break;
        if (one_seed == 0 && seconds == 0 && seed >= first + default_seeds) break;
        if (one_seed == 0 && seconds > 0 && std::chrono::steady_clock::now() >= deadline) break;
        run_setup setup = make_setup(static_cast<unsigned>(seed));
        std::vector<std::string> units = make_units(setup);
#ifdef TREL_HAS_SANITIZER
        running_setup = &setup;
        running_units = &units;
#endif
        run_result r = run_units(setup, units);
        keys += r.keys;
        undo_presses += r.undo_presses;
        compared += r.compared ? 1 : 0;
        ++runs;
        if (!r.failure.empty()) {
            std::vector<std::string> fed(
                units.begin(),
                units.begin() + static_cast<long>(std::min(r.failed_unit, units.size())));
            run_setup small_setup = setup;
            std::vector<std::string> small = fed;
            shrink(&small_setup, &small, failure_category(r.failure));
            run_result again = run_units(small_setup, small);
            ADD_FAILURE() << describe_setup(setup, "failing") << "after " << r.failed_unit << " of "
                          << units.size() << " units (then " << r.undo_presses
                          << " undo presses):\n"
                          << r.failure << "\nkeys: " << joined(fed) << "\n\n"
                          << describe_setup(small_setup, "shrunk")
                          << "keys (then undo until the queue is empty): " << joined(small) << "\n"
                          << again.failure;
            if (!keep_going) break;
        }
    }
    std::printf(
        "random_keys: %ld runs, %ld keys (%ld of them undo presses at the ends); %ld runs undone "
        "to their starting text\n",
        runs, keys, undo_presses, compared);
}

}  // namespace
