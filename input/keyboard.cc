// The keyboard layer: the raw key source (preset keys, macro playback and
// recording, the keyboard), the translation of raw values into plain or
// command characters, Read_Char, wait_for_enter and the bell.  The line
// input editor is screen/line_input.cc, the tables are key_tables.cc.
#include "input/keyboard.h"

#include <cstring>
#include <deque>
#include <string>

#include "input/input_mode.h"
#include "input/key_tables.h"
#include "platform/cp437.h"
#include "platform/locale.h"
#include "platform/platform.h"
#include "text/memory.h"
#include "text/utf8.h"

namespace {

void report_message(const char* text) {
    if (input_reports.message != nullptr) input_reports.message(text);
}

// One keyboard byte, or keyboard_paste with the pasted text in *pasted.
// The program waits for the user here: the text rows are painted first.
int32_t next_keyboard_event(std::string* pasted) {
    if (input_reports.before_wait != nullptr) input_reports.before_wait();
    if (keyboard.held_keys.empty()) {
        int32_t k = keyboard_read_byte();
        if (k == keyboard_paste) keyboard_take_paste(pasted);
        return k;
    }
    held_key& held = keyboard.held_keys.front();
    int32_t k = held.key;
    if (k == keyboard_paste) *pasted = std::move(held.pasted);
    keyboard.held_keys.pop_front();
    // An extended key left open is completed by the keyboard's next byte,
    // read before any later look for the stop key.
    if (keyboard.held_keys.empty()) keyboard.held_scan_code_next = false;
    return k;
}

// A paste goes to the receiver of the read under way (none: dropped); a
// macro being recorded keeps it between its two marks.
void deliver_paste(const std::string& text) {
    if (text.empty()) return;
    if (macro_keys.read_state == read_recording) {
        macro_record_key(macro_paste_begin);
        for (char c : text) macro_record_key(static_cast<uint8_t>(c));
        macro_record_key(macro_paste_end);
    }
    paste_target target = current_paste_target;
    if (target.receive == nullptr) return;
    // Nothing inside takes another paste while this one goes in.
    paste_receiver_scope none(nullptr);
    target.receive(text, target.data);
}

// The next keyboard byte; pastes met on the way are delivered.
int32_t next_keyboard_byte() {
    for (;;) {
        std::string pasted;
        int32_t k = next_keyboard_event(&pasted);
        if (k != keyboard_paste) return k;
        deliver_paste(pasted);
    }
}

// A paste in a playing macro: its bytes up to the end mark (or the end of
// the macro, when recording ran out of room inside it).
std::string played_paste(int32_t count) {
    std::string text;
    while (macro_keys.play_index >= 0 && macro_keys.play_index < count) {
        int32_t k = macro_keys.current_macro->keys[macro_keys.play_index++];
        if (k == macro_paste_end) break;
        if (k >= 0 && k <= 255) text.push_back(static_cast<char>(k));
    }
    return text;
}

// Keys the macro really holds: a count read from a damaged macro must not
// lead playback outside the key slots.
int32_t playable_keys(const macro_record* m) {
    if (m->key_count < 0) return 0;
    return m->key_count > macro_key_slots ? macro_key_slots : m->key_count;
}

int32_t end_playback(bool stopped) {
    macro_keys.read_state = read_keyboard;
    macro_keys.current_macro = nullptr;
    macro_keys.macro_stop_pending = false;
    if (input_reports.playback_ended != nullptr) input_reports.playback_ended(stopped);
    return next_keyboard_byte();
}

int32_t play_next_key() {
    if (macro_keys.current_macro == nullptr) return end_playback(false);
    // Memory ran out while the macro played: it stops as by the stop key.
    if (memory_failures() != keyboard.memory_failures_seen) {
        keyboard.memory_failures_seen = memory_failures();
        return end_playback(true);
    }
    int32_t count = playable_keys(macro_keys.current_macro);
    for (;;) {
        if (macro_keys.macro_stop_pending) return end_playback(true);
        while (macro_keys.play_index >= 0 && macro_keys.play_index < count) {
            int32_t k = macro_keys.current_macro->keys[macro_keys.play_index++];
            if (k == macro_paste_begin) {
                deliver_paste(played_paste(count));
                continue;
            }
            if (k == macro_paste_end) continue;
            if (k >= 0) return k;  // no key has a negative value: skipped
        }
        if (macro_keys.macro_repeats_left <= 0 || count == 0) return end_playback(false);
        // Between passes: the user may have pressed the stop key.
        if (keyboard_stop_requested()) return end_playback(true);
        macro_keys.macro_repeats_left--;
        macro_keys.play_index = 0;
    }
}

int32_t record_next_key() {
    int32_t k = next_keyboard_byte();
    macro_record_key(k);
    return k;
}

// Whether read_raw_key has a key without waiting for the keyboard.
bool raw_key_ready() {
    if (!keyboard.unread_keys.empty() || keyboard.preset_keys_left > 0) return true;
    if (macro_keys.read_state == read_playing) {
        const macro_record* m = macro_keys.current_macro;
        int32_t i = macro_keys.play_index;
        return m != nullptr && i >= 0 && i < playable_keys(m) && m->keys[i] >= 0 &&
               m->keys[i] <= 255;
    }
    return !keyboard.held_keys.empty() || keyboard_key_waiting();
}

// The UTF-8 character that the raw key lead starts, finished by the raw
// keys already there; when they finish none, false, and the keys read
// after the lead are read again later.
bool take_utf8_character(int32_t lead, typed_character* c) {
    unsigned char bytes[4] = {static_cast<unsigned char>(lead)};
    int have = 1;
    std::deque<int32_t> read_after;
    for (;;) {
        int32_t length = utf8_sequence_length(bytes, have);
        if (length > 0) {
            std::memcpy(c->bytes, bytes, static_cast<size_t>(length));
            c->length = length;
            return true;
        }
        if (length == 0 || !raw_key_ready()) break;
        int32_t k = read_raw_key();
        read_after.push_back(k);
        if (k < 0 || k > 255) break;  // a key code: no part of a character
        bytes[have++] = static_cast<unsigned char>(k);
    }
    keyboard.unread_keys.insert(keyboard.unread_keys.begin(), read_after.begin(), read_after.end());
    return false;
}

}  // namespace

void macro_record_key(int32_t k) {
    if (macro_keys.read_state != read_recording || macro_keys.current_macro == nullptr) return;
    if (macro_keys.current_macro->key_count >= 0 &&
        macro_keys.current_macro->key_count < macro_recorded_keys)
        macro_keys.current_macro->keys[macro_keys.current_macro->key_count++] = k;
}

namespace {

// Reads one waiting keyboard byte ahead; a paste is held at once (-1).
int32_t read_ahead() {
    int32_t k = keyboard_read_byte();
    if (k != keyboard_paste) return k;
    keyboard_take_paste(&keyboard.held_keys.emplace_back(held_key{k, {}}).pasted);
    return -1;
}

// Holds a byte read ahead for the reads after.
void hold(int32_t k) {
    keyboard.held_scan_code_next = k == 0 && !keyboard.held_scan_code_next;
    keyboard.held_keys.push_back({k, {}});
}

}  // namespace

bool keyboard_stop_requested() {
    while (keyboard_key_waiting()) {
        int32_t k = read_ahead();
        if (k < 0) continue;
        if (k == macro_stop_key && !keyboard.held_scan_code_next) return true;
        hold(k);
    }
    return false;
}

bool keyboard_escape_requested() {
    while (keyboard_key_waiting()) {
        int32_t k = read_ahead();
        if (k < 0) continue;
        // With a byte right behind it, ESC begins a command or an Alt key.
        if (k == key_escape && !keyboard.held_scan_code_next && !keyboard_key_waiting())
            return true;
        hold(k);
    }
    return false;
}

void queue_preset_keys(int32_t a, int32_t b, int32_t c) {
    keyboard.preset_keys[0] = a;
    keyboard.preset_keys[1] = b;
    keyboard.preset_keys[2] = c;
    keyboard.preset_keys_left = preset_key_slots;
    keyboard.preset_key_index = 0;
}

int32_t read_raw_key() {
    if (!keyboard.unread_keys.empty()) {
        int32_t k = keyboard.unread_keys.front();
        keyboard.unread_keys.pop_front();
        return k;
    }
    if (keyboard.preset_keys_left > 0) {
        keyboard.preset_keys_left--;
        return keyboard.preset_keys[keyboard.preset_key_index++];
    }
    switch (macro_keys.read_state) {
    case read_keyboard:
        keyboard.memory_failures_seen = memory_failures();
        return next_keyboard_byte();
    case read_recording: return record_next_key();
    case read_playing: return play_next_key();
    default:
        report_message("Read_Char: Invalid Read_state");
        macro_keys.read_state = read_keyboard;
        macro_keys.current_macro = nullptr;
        return next_keyboard_byte();
    }
}

int32_t translate_key(int32_t k) {
    if (k == key_escape) {
        do k = read_raw_key();
        while (k == key_escape);
        input_modes.input_mode = mode_command;
    }
    if (k == 0) {
        int value = scan_code_value(read_raw_key());
        if (value < 0) {
            k = key_insert;
        } else {
            k = value;
            if (value <= 255) input_modes.input_mode = mode_command;
        }
    }
    if (k >= 1 && k < control_key_rows) {
        const control_key_entry e = control_key_find(k);
        if (e.bell) ring_bell();
        if (e.command) input_modes.input_mode = mode_command;
        return e.result;
    }
    if (k == key_rubout || k > 255) {
        const key_code_entry* e = key_code_find(k);
        bool after_escape = input_modes.input_mode == mode_command;
        input_modes.input_mode = mode_command;
        if (e == nullptr) {
            ring_bell();
            return 'I';
        }
        return after_escape ? e->after_escape : e->plain;
    }
    return static_cast<signed char>(k);
}

int read_key_or_character(typed_character* c) {
    int32_t raw = read_raw_key();
    if (terminal_utf8 && raw >= 0xC2 && raw <= 0xF4 && take_utf8_character(raw, c))
        return key_utf8_character;
    int32_t k = translate_key(raw);
    if (!is_printable_key(k) && k != key_enter && k != key_tab)
        input_modes.input_mode = mode_command;
    return k & 0xff;
}

namespace {

// The next key; a UTF-8 character comes whole while keep says so, otherwise
// as its code page 437 byte (one the code page lacks rings the bell and is
// passed over).
int read_key_converting(typed_character* c, bool (*keep)()) {
    for (;;) {
        int k = read_key_or_character(c);
        if (k != key_utf8_character || keep()) return k;
        int byte = cp437_from_code_point(
            static_cast<uint32_t>(utf8_char_at(c->bytes, c->length, 0).code_point));
        if (byte >= 0) return byte;
        ring_bell();
        report_message(no_code_page_character_message);
    }
}

}  // namespace

int Read_Char() {
    typed_character c;
    return read_key_converting(&c, [] { return false; });
}

int read_typed_key(typed_character* c) {
    return read_key_converting(c, [] { return input_modes.input_mode != mode_command; });
}

void wait_for_enter() {
    while (Read_Char() != key_enter) ring_bell();
}

// The bell is silent on this display: a count that tests can read.
void ring_bell() { keyboard.bell_count++; }

void paste_first_line(const std::string& pasted,
                      void (*type)(int key, const typed_character* c, void* data), void* data) {
    int mode = input_modes.input_mode;
    input_modes.input_mode = input_modes.text_entry_mode;
    const int length = static_cast<int>(pasted.size());
    for (int at = 0; at < length;) {
        char c = pasted[static_cast<size_t>(at)];
        if (c == '\r' || c == '\n') break;
        utf8_char character = utf8_char_at(pasted.data(), length, at);
        if (is_printable_key(c)) {
            type(c, nullptr, data);
        } else if (character.valid && character.length > 1 &&
                   !utf8_is_control(character.code_point)) {
            typed_character typed{};
            memcpy(typed.bytes, pasted.data() + at, static_cast<size_t>(character.length));
            typed.length = character.length;
            type(0, &typed, data);
        }
        at += character.length;
    }
    input_modes.input_mode = mode;
}
