// Recovery files for a lost terminal or a request to end: every modified
// file's text goes to a fresh file beside it through the same checked and
// synced write that Update uses; the files themselves are never touched.
#include "files/recovery.h"
#include "screen/options_record.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "files/open_files.h"
#include "files/quit.h"
#include "files/recovery_copies.h"
#include "platform/platform.h"
#include "screen/status_line.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"

namespace {

constexpr char notice_prefix[] = "Recovery file: ";

// 1: the name is taken (or cannot be looked at), 0: free.
int name_taken(const std::string& name, bool* usable) {
    struct stat st;
    if (::lstat(name.c_str(), &st) == 0) return 1;
    *usable = errno == ENOENT;
    return *usable ? 0 : 1;
}

std::string variant(const std::string& base, int n) {
    std::string name = base + recovery_suffix;
    if (n > 0) name += "." + std::to_string(n);
    return name;
}

std::string in_start_directory(const std::string& name) {
    if (name.empty() || name[0] == '/' || recovery_globals.start_directory.empty()) return name;
    return recovery_globals.start_directory + "/" + name;
}

// The record's text to a free variant of base; the name used in *name.
bool write_recovery(const file_record& r, const std::string& base, std::string* name) {
    if (!recovery_free_name(base, name)) return false;
    line_record* first = r.text.lines.count > 0 ? r.text.lines.first : nullptr;
    int32_t characters, lines, sum;  // the baseline stays that of the file itself
    return write_text_file(name->c_str(), nullptr, r.text.format, first, nullptr, &characters,
                           &lines, &sum, writing_tabs()) == file_ok;
}

}  // namespace

void recovery_install() {
    recovery_folder_start();
    recovery_copies_install();
    char directory[PATH_MAX];
    recovery_globals.start_directory =
        ::getcwd(directory, sizeof directory) != nullptr ? directory : "";
    const char* home = std::getenv("HOME");
    recovery_globals.home_directory = home != nullptr ? home : "";
    platform_lost_terminal = recovery_lost_terminal;
}

bool recovery_free_name(const std::string& base, std::string* out) {
    for (int n = 0; n <= recovery_variant_limit; ++n) {
        std::string name = variant(base, n);
        bool usable = true;
        if (!name_taken(name, &usable)) {
            *out = name;
            return true;
        }
        if (!usable) return false;
    }
    return false;
}

int recovery_save_all(std::string* written) {
    line_commit();
    file_save_state(current_file_index);
    int failed = 0;
    for (list_node* n = file_list.count > 0 ? file_list.first : nullptr; n != nullptr;
         n = n->next) {
        const file_record& r = *static_cast<file_record*>(n);
        if (!text_modified(&r.text)) continue;
        std::string base = in_start_directory(r.has_name ? r.name : unnamed_recovery_base);
        std::string name;
        bool saved = write_recovery(r, base, &name);
        if (!saved && !recovery_globals.home_directory.empty())
            saved = write_recovery(r, recovery_globals.home_directory + "/" + unnamed_recovery_base,
                                   &name);
        if (!saved)
            ++failed;
        else if (written != nullptr)
            *written += name + "\n";
    }
    return failed;
}

void recovery_lost_terminal(int signal_number) {
    recovery_copies_write_now();
    recovery_save_all_and_quit(128 + (signal_number != 0 ? signal_number : SIGHUP));
}

void recovery_save_all_and_quit(int status) {
    if (recovery_globals.saving) quit_program(status);
    recovery_globals.saving = true;
    std::string written;
    int failed = recovery_save_all(&written);
    // The terminal back first, so that the note shows in the shell when the
    // terminal is still there.
    platform->shutdown();
    if (!written.empty())
        std::fprintf(stderr, "Trel: unsaved text written to\n%s", written.c_str());
    if (failed > 0)
        std::fprintf(stderr, "Trel: the unsaved text of %d file(s) could not be written\n", failed);
    recovery_globals.saving = false;
    quit_program(status);
}

int recovery_notice(const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    std::string newest;
    for (int n = 0; n <= recovery_variant_limit; ++n) {
        std::string candidate = variant(name, n);
        struct stat st;
        if (::lstat(candidate.c_str(), &st) != 0) break;
        newest = candidate;
    }
    if (newest.empty()) return 0;
    constexpr int prefix_length = sizeof notice_prefix - 1;
    show_message(
        (notice_prefix + shorten_left_to_cells(newest.c_str(), message_width - prefix_length))
            .c_str());
    return 1;
}
