// The characters the UTF-8 tests share: one of each kind the UTF-8 view
// lays out differently from a byte a column.  Each holds the bytes as a
// file would.
#pragma once

namespace utf8_text {

constexpr char e_acute[] = "\xC3\xA9";           // é: 2 bytes, 1 column
constexpr char capital_e_acute[] = "\xC3\x89";   // É
constexpr char combining_acute[] = "\xCC\x81";   // U+0301: 0 columns, joins the one before
constexpr char e_and_mark[] = "e\xCC\x81";       // é as e + U+0301: 3 bytes, 1 column
constexpr char nichi[] = "\xE6\x97\xA5";         // 日: 3 bytes, 2 columns
constexpr char hon[] = "\xE6\x9C\xAC";           // 本
constexpr char go[] = "\xE8\xAA\x9E";            // 語
constexpr char grinning[] = "\xF0\x9F\x98\x80";  // U+1F600: 4 bytes, 2 columns
constexpr char invalid[] = "\xFE";               // part of no character: 1 column
constexpr char nihongo[] = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語: 6 columns
constexpr char cafe[] = "caf\xC3\xA9";                              // café: 4 columns

}  // namespace utf8_text
