// The macro file: one macro in 2092 bytes, every number little-endian,
// written and read field by field so that the file is the same whatever the
// in-memory record looks like (the links are written as zero bytes).
#include <cstring>

#include "macros/macro.h"
#include "screen/prompts.h"
#include "screen/window.h"
#include "storage/plain_file.h"
#include "storage/text_file.h"

namespace {

// Converts a macro record to and from a fixed byte image and moves that image through storage.
// Encoding and decoding share one set of offsets and one pair of byte helpers, so a change of
// layout has to keep both directions in step. Writing encodes first, then opens, fills and commits
// a stream; reading fetches the bytes and leaves the checks on their content to the decoder.
constexpr size_t offset_version = 8, offset_magic1 = 12, offset_magic2 = 16, offset_count = 20,
                 offset_name = 24, offset_keys = 44;
// The keys end the image: 44 + 4 * 512 = 2092, so a changed slot count stops the build until the
// file size agrees.
static_assert(offset_keys + 4 * macro_key_slots == macro_file_size);

void put32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t get32(const unsigned char* at) {
    uint32_t v = 0;
    // The cast precedes the shift because a byte of 128 or more, promoted to int and shifted by
    // 24, would not fit a 32-bit int.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return v;
}

// The version characters: the fourth-last, second-last and last characters
// of the product label.
void version_characters(char out[3]) {
    const char* label = product_label;
    size_t n = std::strlen(label);
    out[0] = n >= 4 ? label[n - 4] : 0;
    out[1] = n >= 2 ? label[n - 2] : 0;
    out[2] = n >= 1 ? label[n - 1] : 0;
}

}  // namespace

void macro_file_encode(const macro_record* m, unsigned char out[macro_file_size]) {
    std::memset(out, 0, macro_file_size);
    char version[3];
    version_characters(version);
    std::memcpy(out + offset_version, version, sizeof version);
    put32(out + offset_magic1, macro_magic1);
    put32(out + offset_magic2, macro_magic2);
    int32_t count = m->key_count < 0 ? 0 : m->key_count;
    if (count > macro_key_slots) count = macro_key_slots;
    put32(out + offset_count, static_cast<uint32_t>(count));
    // Stopping at 19 characters leaves byte 43 zero from the memset, so the decoder finds a
    // terminator even when the record has none.
    size_t name_length = strnlen(m->name, macro_name_size - 1);
    std::memcpy(out + offset_name, m->name, name_length);
    for (int32_t i = 0; i < count; ++i)
        put32(out + offset_keys + 4 * static_cast<size_t>(i), static_cast<uint32_t>(m->keys[i]));
}

int macro_file_decode(const unsigned char* bytes, size_t n, macro_record* m) {
    // Zeroed before the checks, and filled only after the last of them, so a refusal leaves no
    // partial macro in m.
    std::memset(static_cast<void*>(m), 0, sizeof *m);
    // A shorter file has lost part of its keys: refused, not filled up.
    if (n < macro_file_size) return macro_file_invalid;
    const unsigned char* image = bytes;
    if (get32(image + offset_magic1) != macro_magic1 ||
        get32(image + offset_magic2) != macro_magic2)
        return macro_file_invalid;
    // Stored bytes FF FF FF FF become -1 here, which the lower bound refuses.
    auto count = static_cast<int32_t>(get32(image + offset_count));
    if (count < 0 || count > macro_key_slots) return macro_file_invalid;
    const auto* name = reinterpret_cast<const char*>(image + offset_name);
    size_t name_length = strnlen(name, macro_name_size);
    if (name_length == macro_name_size) return macro_file_invalid;
    std::memcpy(m->version, image + offset_version, 3);
    m->magic1 = macro_magic1;
    m->magic2 = macro_magic2;
    m->key_count = count;
    std::memcpy(m->name, name, name_length);
    for (int32_t i = 0; i < count; ++i)
        m->keys[i] = static_cast<int32_t>(get32(image + offset_keys + 4 * static_cast<size_t>(i)));
    return macro_file_ok;
}

int macro_file_write(macro_record* m, const char* name, int force) {
    unsigned char image[macro_file_size];
    macro_file_encode(m, image);
    // The record is stamped before the open, so it keeps the stamp even when the write is declined
    // or fails.
    std::memcpy(m->version, image + offset_version, 3);
    m->version[3] = '\0';
    m->magic1 = macro_magic1;
    m->magic2 = macro_magic2;
    int status = file_ok;
    write_stream* stream = open_for_write(name, force ? nullptr : ask_before_replacing, &status);
    if (stream == nullptr)
        return status == file_declined ? macro_file_declined : macro_file_cannot_open;
    // Once open, the stream ends in either abandon_write or commit_write, and a failed commit is
    // reported like a failed open.
    if (stream_write(stream, image, sizeof image) != file_ok) {
        abandon_write(stream);
        return macro_file_cannot_open;
    }
    return commit_write(stream, name) == file_ok ? macro_file_ok : macro_file_cannot_open;
}

int macro_file_read(const char* name, macro_record* m) {
    unsigned char image[macro_file_size];
    ssize_t total = read_plain_file(name, image, sizeof image);
    // A failed read leaves m untouched, whereas a file the decoder refuses leaves it zeroed.
    if (total < 0) return macro_file_cannot_open;
    return macro_file_decode(image, static_cast<size_t>(total), m);
}
