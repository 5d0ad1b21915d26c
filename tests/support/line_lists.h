// Line records and line lists made from texts and read back as texts, for
// the tests that build buffers and saved lists by hand.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "text/lines.h"

// A new unlinked record holding text, with just the room it needs.
inline line_record* line_of_text(const std::string& text) {
    return line_record_of(text.data(), static_cast<int32_t>(text.size()));
}

// Appends a record for each text to list.
inline void line_list_append_texts(line_list* list, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) list_append(list, line_of_text(text));
}

// The texts of a list's lines, in order.
inline std::vector<std::string> line_list_texts(const line_list& list) {
    std::vector<std::string> out;
    for (const line_record* line = list.count > 0 ? list.first : nullptr; line != nullptr;
         line = next_line(line)) {
        out.emplace_back(line->text, static_cast<size_t>(line->length));
    }
    return out;
}
