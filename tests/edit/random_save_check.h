// The randomised key-script test's check of a save: every TAB span, every
// continuation of a long line and every lone CR that no command touched
// must be written as read, and nothing may be written that no command made.
//
// Records are followed by address from the start, and the pool tells the
// check of each record it frees: a record later at a known address that
// was freed is a new one allocated where an old one was (a run of commits,
// each record taking the place the one before freed, leaves new records
// between neighbours at the old addresses).  One never freed that comes
// back with another text, or between other neighbours, is not followed
// either.  After each unit the text of every record known
// from the start is compared with what it held before: its TAB spans inside
// the start and the end the two texts share stay (those at the end move
// with it), those in between are lost, and a span next to a change of
// blanks may go (the change may have been inside it).  A lost span may
// still come back: an undo gives it back with the text, and a unit may keep
// one that it changed twice around.  So a save must write
//   - each span still followed and untouched as a TAB, any other as a TAB
//     or blanks;
//   - other blanks of a record never edited as blanks, but where a span of
//     the same width was lost; those of one edited or made since (a copy, a
//     split, a paste, which may put TABs in) as blanks or a TAB;
//   - the line end between two parts of one long line that are still
//     neighbours and whose neighbours never changed left out, and one after
//     every record known from the start that comes before a record of
//     another line (lines are joined only by a join, which makes a record);
//   - every other byte, lone CRs included, as the record holds it.
// A unit that runs many commands at once (a macro, a wrap, Again after one)
// can touch a span and leave the text as it was: from then on the spans and
// continuations followed are only allowed, not required.
#pragma once
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/bytes.h"
#include "text/line_pool.h"
#include "text/lines.h"

namespace random_save_check {

// The records freed since the check last looked.
inline std::set<const line_record*> freed_records;
inline void note_freed(const line_record* r) { freed_records.insert(r); }

// Columns [start, end) of a record's text that were one TAB on disk.
struct span {
    int32_t start, end;
    bool required;  // no unit touched it: it must be written as a TAB
};

// One record of a line as the reader makes it: its text, the bytes of the
// file it came from and its spans.
struct part {
    std::string text;
    std::string bytes;
    std::vector<span> spans;
};

// The parts a line of the file is read as: a record holds at most
// max_line_length characters, and with expand a TAB before column
// 254 - width becomes blanks up to the next stop of its own record.
inline std::vector<part> parts_of(const std::string& line, bool expand, int32_t width) {
    std::vector<part> parts(1);
    for (char c : line) {
        if (parts.back().text.size() >= static_cast<size_t>(max_line_length)) parts.emplace_back();
        part& p = parts.back();
        auto column = static_cast<int32_t>(p.text.size());
        if (c == '\t' && expand && column < 254 - width) {
            int32_t stop = next_tab_stop(column, width);
            p.text.append(static_cast<size_t>(stop - column), ' ');
            p.spans.push_back({column, stop, true});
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

// What is followed of a record known from the start.
struct known_record {
    int line = 0;                        // of the file, from 0
    int index = 0;                       // its part of that line
    int parts = 0;                       // parts of that line
    std::string text;                    // as it stood after the last unit
    std::vector<span> spans;             // followed to their columns in text
    std::multiset<int> lost;             // widths of spans whose place a change lost
    const line_record* above = nullptr;  // its neighbours as read
    const line_record* below = nullptr;
    const line_record* seen_above = nullptr;  // and after the last unit
    const line_record* seen_below = nullptr;
    bool above_changed = false;  // after some unit the record above was another one
    bool below_changed = false;
    bool away = false;    // not in the text after the last unit (in an undo record, a buffer)
    bool edited = false;  // a unit changed its text
};

class tracker {
  public:
    tracker() = default;
    tracker(const tracker&) = delete;
    tracker& operator=(const tracker&) = delete;
    ~tracker() { line_pool_free_hook = nullptr; }

    // Takes the records of the text just read from file (its bytes, lines
    // ended by line_end, the last perhaps not).  Returns "" or a fault.
    std::string start(const std::string& file, const std::string& line_end, bool expand,
                      int32_t width) {
        expand_ = expand;
        width_ = width;
        freed_records.clear();
        line_pool_free_hook = note_freed;
        std::vector<std::string> lines = lines_of(file, line_end);
        if (lines.empty()) lines.emplace_back();
        const line_list& h = current_text_state.lines;
        const line_record* r = h.count > 0 ? h.first : nullptr;
        for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
            std::vector<part> parts = parts_of(lines[static_cast<size_t>(k)], expand, width);
            for (int j = 0; j < static_cast<int>(parts.size()); ++j, r = next_line(r)) {
                const part& p = parts[static_cast<size_t>(j)];
                if (r == nullptr || stored_text(r) != p.text)
                    return "save: the lines read differ from the file's line " +
                           std::to_string(k + 1);
                known_record& known = known_[r];
                known.line = k;
                known.index = j;
                known.parts = static_cast<int>(parts.size());
                known.text = p.text;
                known.spans = p.spans;
                known.above = known.seen_above = prev_line(r);
                known.below = known.seen_below = next_line(r);
            }
        }
        return "";
    }

    // After a unit: the changes of every known record; many says the unit
    // ran many commands at once.
    void follow(bool many) {
        if (many) loose_ = true;
        follow_records();
    }

    // Compares a save of the current text with what it must hold; "" or a
    // fault naming the first record that does not fit.
    std::string check(const std::string& written, const std::string& line_end) const {
        std::set<size_t> at = {0};
        const line_list& h = current_text_state.lines;
        int number = 0;
        int rule_before = may_join;
        for (const line_record* r = h.count > 0 ? h.first : nullptr; r != nullptr;
             r = next_line(r)) {
            ++number;
            std::set<size_t> after;
            for (size_t from : at)
                for (size_t end : ends_of(r, written, from)) {
                    bool ends_line = written.compare(end, line_end.size(), line_end) == 0;
                    int rule = join_rule(r);
                    if (ends_line && rule != must_join) after.insert(end + line_end.size());
                    // Joined, the line end may be an empty record's after it.
                    if (rule != must_break && next_line(r) != nullptr) after.insert(end);
                }
            if (after.empty()) {
                std::ostringstream fault;
                size_t from = *at.begin();
                fault << "save: record " << number << " is not written as it may be\n  written "
                      << written.substr(from, std::min<size_t>(written.size() - from, 400))
                      << "\n  record  " << stored_text(r) << "\n  (" << rule_names[rule_before]
                      << " the record before, " << rule_names[join_rule(r)] << " the next)";
                if (auto it = known_.find(r); it != known_.end()) {
                    fault << "\n  line " << it->second.line + 1 << " part " << it->second.index + 1
                          << " as read; TABs followed (! required):";
                    for (const span& sp : it->second.spans)
                        fault << " [" << sp.start << "," << sp.end << (sp.required ? ")!" : ")");
                }
                return fault.str();
            }
            at = after;
            rule_before = join_rule(r);
        }
        if (at.count(written.size()) == 0) return "save: more written than the text holds";
        return "";
    }

  private:
    enum { may_join = 0, must_join = 1, must_break = 2 };
    static constexpr const char* rule_names[] = {"may join", "must join", "must break from"};
    void follow_records() {
        for (const line_record* r : freed_records) known_.erase(r);
        freed_records.clear();
        const line_list& h = current_text_state.lines;
        std::set<const line_record*> present;
        for (const line_record* n = h.count > 0 ? h.first : nullptr; n != nullptr;
             n = next_line(n)) {
            present.insert(n);
            auto it = known_.find(n);
            if (it == known_.end()) continue;
            known_record& k = it->second;
            const auto* r = it->first;
            // A record that comes back (an undo) holds the text it left
            // with between the neighbours it left, and one edited in place
            // keeps its neighbours; anything else at its address is a new
            // record there (records are allocated again where others were).
            const line_record *above = prev_line(r), *below = next_line(r);
            // While the line buffer holds the current line, its record may
            // be shorter than its bytes (DelChar shortens it until the
            // buffer is stored): only the buffer tells what changes.
            bool buffered = r == current_line && line_buffer.length > 0;
            std::string held =
                buffered ? std::string(line_buffer.text, static_cast<size_t>(line_buffer.length))
                         : "";
            bool changed = !buffered && stored_text(r) != k.text;
            bool differs = buffered ? held != k.text : changed;
            bool moved = above != k.seen_above || below != k.seen_below;
            if ((moved && (differs || k.away)) || (k.away && differs)) {
                known_.erase(it);
                continue;
            }
            k.away = false;
            k.seen_above = above;
            k.seen_below = below;
            if (prev_line(r) != k.above) k.above_changed = true;
            if (next_line(r) != k.below) k.below_changed = true;
            if (changed) change(&k, stored_text(r), false);
            // What the line buffer holds is stored later, perhaps with more
            // changes: the spans that storing it would lose may go.
            if (buffered && held != k.text) change(&k, held, true);
        }
        for (auto& [r, k] : known_)
            if (present.count(r) == 0) k.away = true;
    }

    // The record's text became now: the spans inside the start and the end
    // the two share stay, the others are lost.  held: a text the line buffer
    // holds, whose storing would lose them (they may go, need not).
    static void change(known_record* k, const std::string& now, bool held) {
        if (!held) k->edited = true;
        const std::string& was = k->text;
        size_t shorter = std::min(was.size(), now.size());
        size_t prefix = 0;
        while (prefix < shorter && was[prefix] == now[prefix]) ++prefix;
        size_t suffix = 0;
        while (suffix < shorter - prefix &&
               was[was.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        auto moved_from = static_cast<int32_t>(was.size() - suffix);
        auto shift = static_cast<int32_t>(now.size()) - static_cast<int32_t>(was.size());
        // The text taken out and put in; a change whose first or last
        // character is a blank may as well have been made that much further
        // into a run of blanks (deleting one blank of a run is deleting any).
        std::string out = was.substr(prefix, static_cast<size_t>(moved_from) - prefix);
        std::string in = now.substr(prefix, now.size() - suffix - prefix);
        bool slides_back = (!out.empty() && out.back() == ' ') || (!in.empty() && in.back() == ' ');
        bool slides_on = (!out.empty() && out.front() == ' ') || (!in.empty() && in.front() == ' ');
        std::vector<span> kept;
        for (span s : k->spans) {
            bool before = s.end <= static_cast<int32_t>(prefix), after = s.start >= moved_from;
            // Only blanks between it and a change that may slide: the change
            // may have been made inside it.
            bool near = before ? slides_back && blanks_between(was, s.end, prefix)
                               : after && slides_on && blanks_between(was, moved_from, s.start);
            bool required = s.required && (before || after) && !near;
            if (held) {
                // The text it describes is still the stored one.
                kept.push_back({s.start, s.end, required});
            } else if (before) {
                kept.push_back({s.start, s.end, required});
            } else if (after) {
                kept.push_back({s.start + shift, s.end + shift, required});
            } else {
                k->lost.insert(s.end - s.start);
            }
        }
        k->spans = kept;
        if (!held) k->text = now;
    }

    // Whether only blanks lie between from and to of text: a change of
    // blanks next to a span may as well have been made inside it (deleting
    // one blank of a run is deleting any), so the span may go.
    static bool blanks_between(const std::string& text, int64_t from, int64_t to) {
        for (int64_t i = from; i < to; ++i)
            if (text[static_cast<size_t>(i)] != ' ') return false;
        return true;
    }

    // Whether the record's line goes on in the next one on disk.
    int join_rule(const line_record* r) const {
        const line_record* next = next_line(r);
        auto a = known_.find(r);
        auto b = next != nullptr ? known_.find(next) : known_.end();
        if (a == known_.end() || b == known_.end()) return may_join;
        const known_record &x = a->second, &y = b->second;
        if (x.line != y.line) return must_break;
        bool untouched = y.index == x.index + 1 && !x.below_changed && !y.above_changed;
        return untouched && !loose_ ? must_join : may_join;
    }

    // The positions in written after the ways the record's bytes may be
    // written from position from.
    std::set<size_t> ends_of(const line_record* r, const std::string& written, size_t from) const {
        std::string text = stored_text(r);
        auto it = known_.find(r);
        const known_record* k = it != known_.end() ? &it->second : nullptr;
        // Where a followed span starts, its end, and whether it is required.
        std::map<int32_t, span> spans;
        if (k != nullptr)
            for (const span& s : k->spans) spans[s.start] = s;
        // Widths of blanks that may be one TAB without a span followed: a
        // span lost of a known record, any in a record edited or made since
        // (a paste puts TABs in).
        std::set<int32_t> widths;
        if (k != nullptr) widths.insert(k->lost.begin(), k->lost.end());
        if ((k == nullptr || k->edited) && expand_)
            for (int32_t w = 1; w <= width_; ++w) widths.insert(w);
        std::vector<std::set<size_t>> reach(text.size() + 1);
        reach[0] = {from};
        for (size_t i = 0; i < text.size(); ++i) {
            auto s = spans.find(static_cast<int32_t>(i));
            bool required = s != spans.end() && s->second.required && !loose_;
            for (size_t j : reach[i]) {
                if (j >= written.size()) continue;
                if (!required && written[j] == text[i]) reach[i + 1].insert(j + 1);
                if (written[j] != '\t' || text[i] != ' ') continue;
                if (s != spans.end()) reach[static_cast<size_t>(s->second.end)].insert(j + 1);
                for (int32_t w : widths) {
                    size_t end = i + static_cast<size_t>(w);
                    if (end <= text.size() && text.find_first_not_of(' ', i) >= end)
                        reach[end].insert(j + 1);
                }
            }
        }
        return reach[text.size()];
    }

    std::map<const line_record*, known_record> known_;
    bool expand_ = false;
    int32_t width_ = 1;
    bool loose_ = false;  // a unit ran many commands at once
};

}  // namespace random_save_check
