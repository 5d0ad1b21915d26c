// The randomised key-script test's check of a save: every line that no
// command touched during the run must be written back as it was read (its
// TABs, a long line as one line), every other line as it stands.  A line
// counts as touched once its record, while in the text, has stored another
// text at the end of any command (what the line buffer holds on the way
// does not count); records are followed by address from the start, so a
// line moved away and back (deleted, then undone) is the same.  A record
// made since that holds the text of a part as read may be a copy of it
// (copies keep the bytes read) or a new line: either way is taken.
#pragma once
#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/bytes.h"
#include "text/lines.h"

namespace random_save_check {

// One record of a line as the reader makes it: its text and the bytes of
// the file it came from.
struct part {
    std::string text;
    std::string bytes;
};

// The parts a line of the file is read as: a record holds at most
// max_line_length characters, and with expand a TAB before column
// 254 - width becomes blanks up to the next stop of its own record.
inline std::vector<part> parts_of(const std::string& line, bool expand, int32_t width) {
    std::vector<part> parts(1);
    for (char c : line) {
        if (parts.back().text.size() >= static_cast<size_t>(max_line_length)) parts.emplace_back();
        part& p = parts.back();
        int32_t column = static_cast<int32_t>(p.text.size());
        if (c == '\t' && expand && column < 254 - width) {
            p.text.append(static_cast<size_t>(next_tab_stop(column, width) - column), ' ');
        } else {
            p.text += c;
        }
        p.bytes += c;
    }
    return parts;
}

// The lines of text, each ended by line_end but perhaps the last; *unended
// (when given) tells whether the last one goes on to the end without one.
inline std::vector<std::string> lines_of(const std::string& text, const std::string& line_end,
                                         bool* unended = nullptr) {
    std::vector<std::string> lines;
    if (unended != nullptr) *unended = false;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find(line_end, from);
        if (end == std::string::npos) {
            end = text.size();
            if (unended != nullptr) *unended = true;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + line_end.size();
    }
    return lines;
}

// The record's stored text: what a save writes.  Editing in the line
// buffer changes no record until the buffer is stored.
inline std::string stored_text(const line_record* r) {
    return std::string(r->text, static_cast<size_t>(r->length));
}

struct untouched_part {
    int line;  // of the file, from 0
    int index;
    int count;  // parts of that line
    part as_read;
    // The line buffer held another text for it at the end of a command: a
    // later command may have stored that and put the old text back, so it
    // may be written either way.
    bool maybe_stored = false;
};

// The texts a written line may have.
using line_options = std::vector<std::string>;
// A record, or a whole long line, and the runs of lines it may be written as.
using piece = std::vector<std::vector<line_options>>;

class tracker {
  public:
    // Takes the records of the text just read from file (its bytes, lines
    // ended by line_end, the last perhaps not).  Returns "" or a fault.
    std::string start(const std::string& file, const std::string& line_end, bool expand,
                      int32_t width) {
        std::vector<std::string> lines = lines_of(file, line_end);
        if (lines.empty()) lines.emplace_back();
        const list_header& h = current_text_state.lines;
        const list_node* n = h.count > 0 ? h.first : nullptr;
        for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
            std::vector<part> parts = parts_of(lines[static_cast<size_t>(k)], expand, width);
            for (int j = 0; j < static_cast<int>(parts.size()); ++j, n = n->next) {
                const auto* r = static_cast<const line_record*>(n);
                if (n == nullptr || stored_text(r) != parts[static_cast<size_t>(j)].text)
                    return "save: the lines read differ from the file's line " +
                           std::to_string(k + 1);
                untouched_[r] = {k, j, static_cast<int>(parts.size()), parts[size_t(j)]};
                by_text_.insert({parts[size_t(j)].text, untouched_[r]});
            }
        }
        return "";
    }

    // After a command: a record storing another text is touched for good.
    void follow() {
        const list_header& h = current_text_state.lines;
        for (const list_node* n = h.count > 0 ? h.first : nullptr; n != nullptr; n = n->next) {
            auto it = untouched_.find(static_cast<const line_record*>(n));
            if (it != untouched_.end() && stored_text(it->first) != it->second.as_read.text)
                untouched_.erase(it);
        }
        auto current = untouched_.find(current_line);
        if (current != untouched_.end() && line_buffer.length > 0 &&
            std::string(line_buffer.text, static_cast<size_t>(line_buffer.length)) !=
                current->second.as_read.text)
            current->second.maybe_stored = true;
    }

    // Compares a save of the current text with what it must hold; "" or a
    // fault naming the first line that differs.
    std::string check(const std::string& written, const std::string& line_end) const {
        bool unended = false;
        std::vector<std::string> lines = lines_of(written, line_end, &unended);
        if (unended) return "save: the file does not end with a line end";
        size_t at = 0;
        copies_.clear();
        for (const piece& p : pieces()) {
            bool matched = false;
            for (const std::vector<line_options>& way : p) {
                bool fits = at + way.size() <= lines.size();
                for (size_t i = 0; fits && i < way.size(); ++i)
                    fits = std::find(way[i].begin(), way[i].end(), lines[at + i]) != way[i].end();
                if (!fits) continue;
                at += way.size();
                matched = true;
                break;
            }
            if (!matched) {
                std::ostringstream fault;
                fault << "save: written line " << at + 1 << " differs\n  written "
                      << (at < lines.size() ? lines[at] : "(none)") << "\n  wanted  "
                      << p.front().front().front();
                return fault.str();
            }
        }
        if (at != lines.size()) return "save: more lines written than the text holds";
        return "";
    }

  private:
    // The part a record is, untouched, or else perhaps a copy of one: a
    // record holding the very text of one part as read (and of no other)
    // may be a copy, which keeps the bytes it was read from.
    const untouched_part* find(const line_record* r) const {
        auto it = untouched_.find(r);
        if (it != untouched_.end()) return &it->second;
        auto copy = copies_.find(r);
        if (copy != copies_.end()) return &copy->second;
        auto [first, end] = by_text_.equal_range(stored_text(r));
        if (first == end || std::next(first) != end) return nullptr;
        untouched_part as_copy = first->second;
        as_copy.maybe_stored = true;  // or made anew with that text
        return &copies_.insert({r, as_copy}).first->second;
    }
    // The parts of u's line that follow n complete and in order, or 0.
    int whole_line_from(const list_node* n, const untouched_part& u) const {
        for (int j = 0; j < u.count; ++j, n = n->next) {
            const untouched_part* p =
                n != nullptr ? find(static_cast<const line_record*>(n)) : nullptr;
            if (p == nullptr || p->line != u.line || p->index != j) return 0;
        }
        return u.count;
    }
    // How one record may be written on its own line.
    line_options options_of(const line_record* r) const {
        const untouched_part* u = find(r);
        if (u == nullptr) {
            // A copy of any of the parts read with this text, or a new line.
            line_options any = {stored_text(r)};
            auto [first, end] = by_text_.equal_range(stored_text(r));
            for (auto it = first; it != end; ++it) any.push_back(it->second.as_read.bytes);
            return any;
        }
        if (u->maybe_stored) return {u->as_read.bytes, stored_text(r)};
        return {u->as_read.bytes};
    }
    // The text in pieces: whole long lines still as read, and records.
    std::vector<piece> pieces() const {
        std::vector<piece> out;
        const list_header& h = current_text_state.lines;
        for (const list_node* n = h.count > 0 ? h.first : nullptr; n != nullptr; n = n->next) {
            const auto* r = static_cast<const line_record*>(n);
            const untouched_part* u = find(r);
            int parts = u != nullptr && u->index == 0 ? whole_line_from(n, *u) : 0;
            if (parts <= 1) {
                out.push_back({{options_of(r)}});
                continue;
            }
            std::string joined;
            std::vector<line_options> split;
            bool either = false;
            for (int j = 0; j < parts; ++j, n = j < parts ? n->next : n) {
                const untouched_part* p = find(static_cast<const line_record*>(n));
                joined += p->as_read.bytes;
                split.push_back(options_of(static_cast<const line_record*>(n)));
                either = either || p->maybe_stored;
            }
            piece whole = {{{joined}}};
            if (either) whole.push_back(split);
            out.push_back(whole);
        }
        return out;
    }

    std::map<const line_record*, untouched_part> untouched_;
    std::multimap<std::string, untouched_part> by_text_;  // every part read, by its text
    mutable std::map<const line_record*, untouched_part> copies_;
};

}  // namespace random_save_check
