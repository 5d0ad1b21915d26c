// The clipboard's text, its OSC 52 sequence and the rules for sending it.
#include "platform/clipboard.h"

#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/terminal_sequences.h"

namespace {

constexpr char base64_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Base64 characters in each of GNU screen's passthrough strings: screen
// keeps only a few hundred bytes of one string.
constexpr size_t screen_piece = 76;

bool is_set(const char* value) { return value != nullptr && *value != '\0'; }
// A null a, as from an unset variable, matches nothing; b must not be null. The match is exact, so
// "ON" is not "on".
bool same(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

}  // namespace

std::string clipboard_text(std::string_view bytes, clipboard_bytes kind) {
    if (kind == clipboard_bytes::utf8) return std::string(bytes);
    std::string text;
    // A lower bound only: a glyph takes 1 to 3 bytes, so the string may still grow past it.
    text.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\t' || c == '\n') {
            text.push_back(c);
            continue;
        }
        const cp437_utf8& glyph = cp437_glyph(static_cast<uint8_t>(c));
        text.append(glyph.bytes, glyph.length);
    }
    return text;
}

std::string base64_encode(std::string_view bytes) {
    std::string out;
    // The exact length, as each started group of three bytes gives four characters: 4 bytes give
    // (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts keep a byte above 127 from being sign-extended over its neighbours. "Man"
        // packs to 0x4D616E, whose 6-bit groups 19, 22, 5 and 46 give "TWFu".
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 |
                     static_cast<uint8_t>(bytes[i + 1]) << 8 | static_cast<uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(base64_digits[(n >> shift) & 63]);
    }
    size_t left = bytes.size() - i;
    if (left == 0) return out;
    // One or two bytes are left. The bits they do not fill stay zero and "=" pads the group to
    // four: "M" gives "TQ==" and "Ma" gives "TWE=".
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (left == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out.push_back(base64_digits[(n >> 18) & 63]);
    out.push_back(base64_digits[(n >> 12) & 63]);
    out.push_back(left == 2 ? base64_digits[(n >> 6) & 63] : '=');
    out.push_back('=');
    return out;
}

std::string clipboard_sequence(std::string_view text, clipboard_route route) {
    std::string encoded = base64_encode(text);
    if (route == clipboard_route::direct)
        return seq::clipboard_set_begin + encoded + seq::clipboard_set_end;
    // Each piece in a passthrough string of its own; the terminal outside
    // reads them as one sequence.
    std::string out = seq::passthrough_begin;
    out += seq::clipboard_set_begin;
    out += seq::passthrough_end;
    // 200 base64 characters go as pieces of 76, 76 and 48, since append stops at the end of the
    // string; with the begin and end marks that makes five passthrough strings.
    for (size_t at = 0; at < encoded.size(); at += screen_piece) {
        out += seq::passthrough_begin;
        out.append(encoded, at, screen_piece);
        out += seq::passthrough_end;
    }
    out += seq::passthrough_begin;
    out += seq::clipboard_set_end;
    out += seq::passthrough_end;
    return out;
}

clipboard_facts clipboard_facts_now() {
    clipboard_facts f;
    // These are getenv's own pointers, not copies, so the facts must be used before the
    // environment is changed.
    f.ssh_tty = std::getenv("SSH_TTY");
    f.ssh_connection = std::getenv("SSH_CONNECTION");
    f.tmux = std::getenv("TMUX");
    f.sty = std::getenv("STY");
    f.setting = std::getenv("TREL_CLIPBOARD");
    return f;
}

clipboard_setting clipboard_decide(clipboard_choice choice, const clipboard_facts& facts) {
    clipboard_setting s;
    bool in_tmux = is_set(facts.tmux);
    bool in_screen = is_set(facts.sty) && !in_tmux;
    // The route depends on the multiplexer alone, whatever the choice or TREL_CLIPBOARD says about
    // sending.
    s.route = in_screen ? clipboard_route::gnu_screen : clipboard_route::direct;
    if (choice != clipboard_choice::automatic)
        s.on = choice == clipboard_choice::on;
    else if (same(facts.setting, "on") || same(facts.setting, "off"))
        s.on = same(facts.setting, "on");
    else
        s.on = is_set(facts.ssh_tty) || is_set(facts.ssh_connection) || in_tmux || in_screen;
    return s;
}

clipboard_outcome clipboard_send(std::string_view text) {
    if (!clipboard_in_use.on || platform == nullptr) return clipboard_outcome::switched_off;
    // The limit is on the text before encoding: exactly 100000 bytes still go, as 133336 base64
    // characters.
    if (text.size() > clipboard_limit) return clipboard_outcome::too_large;
    platform->send_clipboard(clipboard_sequence(text, clipboard_in_use.route));
    return clipboard_outcome::sent;
}
