// Key translation: what each key of the keyboard becomes through Read_Char,
// with the input mode it leaves and whether it rings the bell.
#include <map>

#include "app/keyboard_fixture.h"

namespace {

struct key_case {
    const char* script;
    int start_mode;  // input mode before the key
    int result;      // Read_Char's value
    int mode;        // input mode afterwards
    int bells;
};

void PrintTo(const key_case& c, std::ostream* out) {
    *out << c.script << " from mode " << c.start_mode;
}

class read_char_test : public keyboard_test, public testing::WithParamInterface<key_case> {};

TEST_P(read_char_test, translates) {
    const key_case& c = GetParam();
    keys(c.script);
    input_modes.input_mode = c.start_mode;
    EXPECT_EQ(Read_Char(), c.result);
    EXPECT_EQ(input_modes.input_mode, c.mode);
    EXPECT_EQ(keyboard.bell_count, c.bells);
    EXPECT_EQ(headless_keys_left(), 0);
}

constexpr int ins = mode_insert, ovr = mode_overwrite, cmd = mode_command;

INSTANTIATE_TEST_SUITE_P(
    table, read_char_test,
    testing::Values(
        // Text keys keep the mode; TAB and ENTER too.
        key_case{"a", ins, 'a', ins, 0}, key_case{"~", ovr, '~', ovr, 0},
        key_case{" ", ins, ' ', ins, 0}, key_case{"<tab>", ovr, 9, ovr, 0},
        key_case{"<ret>", ins, 13, ins, 0},
        // ESC is a prefix; repeated ESCs count as one.
        key_case{"<esc>a", ins, 'a', cmd, 0}, key_case{"<esc><esc><esc>a", ins, 'a', cmd, 0},
        key_case{"<esc><ret>", ins, 13, cmd, 0},
        // Cursor keys: plain, and their variants after ESC.
        key_case{"<up>", ins, '^', cmd, 0}, key_case{"<esc><up>", ins, '{', cmd, 0},
        key_case{"<down>", ovr, '$', cmd, 0}, key_case{"<esc><down>", ins, '}', cmd, 0},
        key_case{"<left>", ins, ',', cmd, 0}, key_case{"<esc><left>", ins, '[', cmd, 0},
        key_case{"<right>", ins, '.', cmd, 0}, key_case{"<esc><right>", ins, ']', cmd, 0},
        key_case{"<pgdn>", ins, 'F', cmd, 0}, key_case{"<esc><pgdn>", ins, '~', cmd, 0},
        key_case{"<pgup>", ins, 'B', cmd, 0}, key_case{"<esc><pgup>", ins, '\\', cmd, 0},
        key_case{"<del>", ins, 'D', cmd, 0}, key_case{"<esc><del>", ins, 'W', cmd, 0},
        // Alt with a letter is ESC and the letter.
        key_case{"<a-f>", ins, 'f', cmd, 0}, key_case{"<a-y>", ovr, 'y', cmd, 0},
        key_case{"<a-kpenter>", ins, 13, cmd, 0},
        // Rubout, bytes above 127 and the values 28..31 are commands.
        key_case{"<0x7f>", ins, '#', cmd, 0}, key_case{"<bs>", ins, '#', cmd, 0},
        key_case{"<0xc8>", ins, 200, cmd, 0}, key_case{"<0xff>", ovr, 255, cmd, 0},
        key_case{"<0x1c>", ins, 28, cmd, 0}, key_case{"<0x1f>", ins, 31, cmd, 0},
        // An unknown extended key is Insert, without the bell.
        key_case{"<0x00><0x01>", ins, 'I', cmd, 0}, key_case{"<0x00><0xff>", ins, 'I', cmd, 0},
        // An unassigned control key rings the bell first.
        key_case{"<c-a>", ins, 'I', cmd, 1}, key_case{"<esc><c-q>", ins, 'I', cmd, 1}));

// Control keys 1..26: the command character of each, '*' where the key is
// unassigned (bell, then 'I'), and TAB and ENTER as themselves.
TEST_F(keyboard_test, control_keys) {
    const char* results = "*LC$;*M#\t**,\rF*B*.*H^V*X*u";
    for (int k = 1; k <= 26; k++) {
        SCOPED_TRACE(k);
        bool unassigned = results[k - 1] == '*';
        input_modes.input_mode = mode_insert;
        keyboard.bell_count = 0;
        headless_queue_keys(std::string(1, static_cast<char>(k)));
        EXPECT_EQ(Read_Char(), unassigned ? 'I' : results[k - 1]);
        EXPECT_EQ(keyboard.bell_count, unassigned ? 1 : 0);
        EXPECT_EQ(input_modes.input_mode, k == 9 || k == 13 ? mode_insert : mode_command);
    }
}

// Every scan code after the 0 byte: the 72 keys of the table give their
// command character (plain and after ESC); every other code acts as Insert.
TEST_F(keyboard_test, extended_keys) {
    struct result {
        int plain, after_escape;
    };
    std::map<int, result> table;
    const char* f_keys = "abcjfrpelk";
    for (int i = 0; i < 10; i++) table[59 + i] = {f_keys[i], f_keys[i]};
    table[133] = {'U', 'U'};
    table[134] = {'q', 'q'};
    const struct {
        int scan;
        result r;
    } others[] = {
        {82, {'I', 'I'}},  {83, {'D', 'W'}},  {71, {'<', '<'}},  {79, {'>', '>'}},
        {73, {'B', '\\'}}, {81, {'F', '~'}},  {72, {'^', '{'}},  {80, {'$', '}'}},
        {77, {'.', ']'}},  {75, {',', '['}},  {76, {':', ':'}},  {162, {'I', 'I'}},
        {163, {'D', 'W'}}, {151, {'<', '<'}}, {159, {'>', '>'}}, {153, {'B', '\\'}},
        {161, {'F', '~'}}, {152, {'-', '-'}}, {160, {'+', '+'}}, {157, {')', ')'}},
        {155, {'(', '('}}, {164, {'z', 'z'}}, {55, {'i', 'i'}},  {74, {'g', 'g'}},
        {78, {'n', 'n'}},  {166, {13, 13}},
    };
    for (const auto& o : others) table[o.scan] = o.r;
    const struct {
        int first_scan;
        const char* characters;
    } alt_rows[] = {{16, "qwertyuiop[]"}, {43, "\\"}, {30, "asdfghjkl;'"}, {44, "zxcvbnm,./"}};
    for (const auto& row : alt_rows)
        for (int i = 0; row.characters[i] != '\0'; i++)
            table[row.first_scan + i] = {row.characters[i], row.characters[i]};
    ASSERT_EQ(table.size(), 72u);

    for (int scan = 0; scan <= 255; scan++) {
        SCOPED_TRACE(scan);
        auto found = table.find(scan);
        for (bool escape : {false, true}) {
            input_modes.input_mode = mode_insert;
            keyboard.bell_count = 0;
            std::string bytes = escape ? "\x1b" : "";
            bytes += '\0';
            bytes += static_cast<char>(scan);
            headless_queue_keys(bytes);
            int expected = found == table.end()
                               ? 'I'
                               : (escape ? found->second.after_escape : found->second.plain);
            EXPECT_EQ(Read_Char(), expected) << (escape ? "after ESC" : "plain");
            EXPECT_EQ(input_modes.input_mode, mode_command);
            EXPECT_EQ(keyboard.bell_count, 0);
        }
    }
}

// Key codes arrive only from macros; the ones no key produces still have
// their commands, and an unknown code rings the bell and acts as Insert.
TEST_F(keyboard_test, key_codes_from_macros) {
    const struct {
        int32_t code;
        int start_mode, result, bells;
    } cases[] = {
        {263, mode_insert, '#', 0},    {362, mode_insert, '<', 0},    {385, mode_overwrite, '>', 0},
        {768, mode_insert, '_', 0},    {258, mode_command, '}', 0},   {339, mode_command, '\\', 0},
        {265, mode_insert, 'a', 0},    {276, mode_overwrite, 'q', 0}, {264, mode_insert, 'I', 1},
        {100000, mode_insert, 'I', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        input_modes.input_mode = c.start_mode;
        keyboard.bell_count = 0;
        EXPECT_EQ(translate_key(c.code), c.result);
        EXPECT_EQ(input_modes.input_mode, mode_command);
        EXPECT_EQ(keyboard.bell_count, c.bells);
    }
}

TEST_F(keyboard_test, wait_for_enter_rings_for_every_other_key) {
    keys("ab<esc>x<up><ret>z");
    wait_for_enter();
    EXPECT_EQ(keyboard.bell_count, 4);
    EXPECT_EQ(headless_keys_left(), 1);
}

}  // namespace
