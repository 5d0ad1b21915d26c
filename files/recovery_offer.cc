// The recovery question at the open of a file, and taking a copy's text.
#include "files/recovery_offer.h"
#include "screen/options_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "files/recovery_copies.h"
#include "input/keyboard.h"
#include "screen/prompts.h"
#include "screen/status_line.h"
#include "screen/terminal.h"
#include "screen/view.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

enum offered_kind {
    offered_recovery,    // the text of a Trel that ended
    offered_unfinished,  // the whole new text of a save in place that did not finish
    offered_leftover,    // a temporary file beside the file, perhaps cut short
};

struct offered_copy {
    std::string file;
    off_t text_at;  // where its text begins
    offered_kind kind;
    std::string note;  // the recovery folder's note that file is whole ("" none)
};

bool newer(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// The copies worth a question, newest first: those of the recovery folder
// whose Trel ended (a recovery copy only when newer than the file), then
// the temporary files beside the file.  A copy of a Trel that runs is
// named in *elsewhere.
std::vector<offered_copy> copies_to_offer(const std::string& full, long* elsewhere) {
    std::vector<offered_copy> offers;
    struct stat file;
    bool file_there = ::stat(full.c_str(), &file) == 0;
    recovery_header own = recovery_header_now(recovery_copy, "");
    std::vector<std::string> noted;  // copies beside that a note says are whole
    for (const recovery_found& f : recovery_copies_of(full)) {
        if (f.header.pid == own.pid && f.header.started == own.started) continue;
        if (recovery_writer_running(f.header)) {
            *elsewhere = f.header.pid;
            continue;
        }
        struct stat copy;
        if (!f.header.copy.empty()) {
            // A note of a save in place whose whole text is beside the file;
            // once that copy is gone the note has nothing left to say.
            if (::stat(f.header.copy.c_str(), &copy) != 0) {
                ::unlink(f.file.c_str());
                continue;
            }
            noted.push_back(f.header.copy);
            offers.push_back({f.header.copy, 0, offered_unfinished, f.file});
            continue;
        }
        if (::stat(f.file.c_str(), &copy) != 0) continue;
        bool unfinished = f.header.kind == safety_copy;
        if (!unfinished && file_there && !newer(copy, file)) continue;
        off_t text_at = 0;
        recovery_header h;
        if (!recovery_header_read(f.file, &h, &text_at)) continue;
        offers.push_back({f.file, text_at, unfinished ? offered_unfinished : offered_recovery, ""});
    }
    for (int attempt = 0; attempt < save_temp_attempts; ++attempt) {
        std::string beside = save_temp_name(full, attempt);
        struct stat st;
        if (beside == full || ::lstat(beside.c_str(), &st) != 0) break;
        bool whole = std::find(noted.begin(), noted.end(), beside) != noted.end();
        if (!whole && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            offers.push_back({beside, 0, offered_leftover, ""});
    }
    return offers;
}

int ask(const offered_copy& c) {
    const char* lead = c.kind == offered_recovery     ? recovery_copy_lead
                       : c.kind == offered_unfinished ? unfinished_save_lead
                                                      : leftover_lead;
    int room = screen_columns - 1 - static_cast<int>(std::string(lead).size()) -
               static_cast<int>(sizeof recovery_choices - 1);
    std::string question =
        lead + shorten_left_to_cells(c.file.c_str(), room < 8 ? 8 : room) + recovery_choices;
    int key = std::toupper(question_key(question.c_str()) & 0xFF);
    restore_text_cursor();
    return key;
}

// Puts the copy's text in place of the current file's lines; false (and
// the file's own text kept) when it cannot be read.
bool take_text_of(const offered_copy& c) {
    line_list recovered{};
    int32_t characters, lines, sum;
    char format = 'u';
    int status = read_text_file(c.file.c_str(), &recovered, &characters, &lines, &sum, &format,
                                reading_tabs(), c.text_at);
    if (status != file_ok) {
        line_list_free(&recovered);
        return false;
    }
    text_state& t = current_text_state;
    line_list_free(&t.lines);
    while (recovered.count > 0) {
        int unlinked = list_ok;
        line_record* n = list_unlink(&recovered, recovered.first, &unlinked);
        list_append(&t.lines, n);
    }
    t.format = format;
    return true;
}

std::string shortened_message(const char* lead, const std::string& path) {
    int room = message_width - static_cast<int>(std::string(lead).size());
    return lead + shorten_left_to_cells(path.c_str(), room);
}

}  // namespace

std::string recovery_offer(const file_record* r) {
    // Keys queued by the command line (-b) must not answer the question.
    if (r == nullptr || !r->has_name || keyboard.preset_keys_left > 0) return "";
    long elsewhere = 0;
    std::string note;
    for (const offered_copy& c : copies_to_offer(recovery_full_path(r->name), &elsewhere)) {
        int key = ask(c);
        if (key == 'O') {
            if (!take_text_of(c)) {
                note = copy_unreadable_message;
                continue;
            }
            recovery_copy_adopt(r, c.file);
            if (!c.note.empty()) recovery_copy_adopt(r, c.note);
            return recovered_message;
        }
        if (key == 'D') {
            ::unlink(c.file.c_str());
            if (!c.note.empty()) ::unlink(c.note.c_str());
            note = copy_discarded_message;
        } else {
            note = shortened_message(copy_kept_message, c.file);
        }
    }
    if (elsewhere != 0 && note.empty()) note = open_elsewhere_message + std::to_string(elsewhere);
    return note;
}
