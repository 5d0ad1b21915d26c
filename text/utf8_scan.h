// The scan that chooses a file's view: a tally of the bytes above ASCII,
// taken as the file is read, in pieces of any size.  A file gets the UTF-8
// view when its invalid bytes do not outnumber its valid sequences (so a
// file of ASCII alone, or one with no more stray bytes than characters
// above ASCII, gets it); a file with more invalid bytes than sequences (a
// code page 437 drawing, a Latin-1 text, a binary) keeps the code page 437
// view.  Pure: the caller keeps the tally.
#pragma once
#include <cstddef>
#include <cstdint>

struct utf8_tally {
    uint64_t sequences;      // valid characters of two to four bytes
    uint64_t invalid_bytes;  // bytes above ASCII that are part of no valid character
    unsigned char held[3];   // the start of a character cut off by the end of a piece
    int32_t held_length;
};

// Counts the n bytes that follow the pieces already fed.
void utf8_tally_feed(utf8_tally* tally, const char* bytes, size_t n);
// The end of the bytes: a character left unfinished is invalid bytes.
void utf8_tally_finish(utf8_tally* tally);
// Whether the bytes tallied get the UTF-8 view.
inline bool utf8_tally_says_utf8(const utf8_tally& tally) {
    return tally.invalid_bytes <= tally.sequences;
}
