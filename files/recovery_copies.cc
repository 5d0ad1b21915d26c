// Recovery copies of the open files, written behind the key loop by a child
// process: fork gives it the text as it stands, copy-on-write, so the
// editor never waits for the disk and never shares the text with a thread.
// The parent keeps, per file, a fingerprint of the text at its last copy
// (the line list's change stamp and what the line buffer holds), so that
// nothing is written while nothing changed.
#include "files/recovery_copies.h"
#include "screen/options_record.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "files/open_files.h"
#include "files/recovery_copies_state.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"

namespace {

// The idle hook runs again this soon while a copy is being written, to
// take the child's result.
constexpr int reap_wait_ms = 100;

uint64_t bytes_hash(const char* p, size_t n, uint64_t h) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
    return h;
}

fingerprint fingerprint_of(const file_record* r) {
    fingerprint f;
    if (r != current_file_record) {
        f.changes = r->text.lines.changes;
        return f;
    }
    f.changes = current_text_state.lines.changes;
    if (line_buffer.length > 0 && current_line != nullptr) {
        bool same = line_buffer.length == current_line->length &&
                    std::memcmp(line_buffer.text, current_line->text,
                                static_cast<size_t>(line_buffer.length)) == 0;
        if (!same)
            f.buffer = bytes_hash(line_buffer.text, static_cast<size_t>(line_buffer.length),
                                  reinterpret_cast<uintptr_t>(current_line) | 1);
    }
    return f;
}

tracked_file& tracked(const file_record* r) {
    for (tracked_file& t : copies_kept.files)
        if (t.record == r) return t;
    // A text as its baseline needs no copy: one is due once it changes.
    const text_state& text = r == current_file_record ? current_text_state : r->text;
    copies_kept.files.push_back(
        {r, copies_kept.next_serial++, {text.baseline_changes, 0}, {}, "", {}});
    return copies_kept.files.back();
}

std::string copy_path_of(const file_record* r, int serial) {
    std::string folder;
    if (!recovery_folder(&folder)) return "";
    if (!r->has_name) return recovery_name(folder, "", recovery_copy, serial);
    return recovery_name(folder, recovery_full_path(r->name), recovery_copy);
}

// Writes r's text (committed) to its copy, or removes the copy when the
// text is as the file's baseline; false when the copy could not be written.
bool write_copy(const file_record& r, const std::string& path) {
    if (path.empty()) return false;
    if (!text_modified(&r.text)) {
        ::unlink(path.c_str());
        return true;
    }
    int status = file_ok;
    write_stream* stream = open_for_write(path.c_str(), nullptr, &status, recovery_file_mode);
    if (stream == nullptr) return false;
    recovery_header h =
        recovery_header_now(recovery_copy, r.has_name ? recovery_full_path(r.name) : std::string());
    if (r.disk.known) {
        h.read_size = r.disk.size;
        h.read_modified = r.disk.modified_seconds;
        h.read_modified_ns = r.disk.modified_nanoseconds;
    } else {
        h.read_size = -1;
    }
    std::string header = recovery_header_text(h);
    stream_write(stream, header.data(), header.size());
    line_record* first = r.text.lines.count > 0 ? r.text.lines.first : nullptr;
    text_figures figures;
    write_lines(stream, r.text.format, first, nullptr, &figures, writing_tabs());
    return commit_write(stream, path.c_str()) == file_ok;
}

// Writes the copies of the files listed, with the line buffer committed
// into the current file's record first; false when any failed.
bool write_listed(const std::vector<const file_record*>& files,
                  const std::vector<std::string>& paths) {
    line_commit();
    file_save_state(current_file_index);
    bool all = true;
    for (size_t i = 0; i < files.size(); ++i) all = write_copy(*files[i], paths[i]) && all;
    return all;
}

[[noreturn]] void child_out_of_memory() { _exit(1); }

// Takes the child's result; with wait, waits for it.
void reap(bool wait) {
    if (copies_kept.writer < 0) return;
    int status = 0;
    pid_t done = 0;
    do done = ::waitpid(copies_kept.writer, &status, wait ? 0 : WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == 0) return;
    copies_kept.writer = -1;
    bool written = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    copies_kept.failed = !written;
    for (tracked_file& t : copies_kept.files) {
        if (written && t.writing != fingerprint{}) t.copied = t.writing;
        t.writing = {};
    }
}

// The open files whose copies are to be written, and the copies' paths:
// all, or only those changed since their last copy (noted as being written).
void files_to_copy(bool changed_only, std::vector<const file_record*>* files,
                   std::vector<std::string>* paths) {
    for (list_node* n = file_list.count > 0 ? file_list.first : nullptr; n != nullptr;
         n = n->next) {
        auto* r = static_cast<const file_record*>(n);
        tracked_file& t = tracked(r);
        fingerprint now = fingerprint_of(r);
        if (changed_only && now == t.copied) continue;
        t.writing = now;
        t.copy_path = copy_path_of(r, t.serial);
        files->push_back(r);
        paths->push_back(t.copy_path);
    }
}

void forget_copy(tracked_file& t) {
    for (const std::string& path : t.adopted) ::unlink(path.c_str());
    t.adopted.clear();
    if (!t.copy_path.empty()) ::unlink(t.copy_path.c_str());
    std::string now = copy_path_of(t.record, t.serial);
    if (!now.empty()) ::unlink(now.c_str());
    t.copy_path.clear();
}

}  // namespace

void recovery_copies_install() {
    recovery_copies_on = true;
    recovery_folder_prune();
}

bool recovery_copies_start() {
    if (!recovery_copies_on || current_file_record == nullptr) return false;
    reap(false);
    if (copies_kept.writer >= 0) return false;
    std::vector<const file_record*> files;
    std::vector<std::string> paths;
    files_to_copy(true, &files, &paths);
    copies_kept.pending_since = 0;
    if (files.empty()) return false;
    pid_t child = ::fork();
    if (child == 0) {
        memory_exhausted = {child_out_of_memory, child_out_of_memory};
        _exit(write_listed(files, paths) ? 0 : 1);
    }
    if (child < 0) {
        for (tracked_file& t : copies_kept.files) t.writing = {};
        return false;
    }
    copies_kept.writer = child;
    return true;
}

void recovery_copies_after_key() {
    if (!recovery_copies_on) return;
    copies_kept.failed = false;
    int64_t now = recovery_clock_ms();
    if (copies_kept.pending_since == 0) {
        copies_kept.pending_since = now;
        return;
    }
    if (now - copies_kept.pending_since >= recovery_typing_ms) recovery_copies_start();
}

int recovery_copies_idle() {
    reap(false);
    if (copies_kept.writer >= 0) return reap_wait_ms;
    // A copy that cannot be written (no folder, a full disk) is not tried
    // again and again while the keyboard rests.
    if (!copies_kept.failed && recovery_copies_start()) return reap_wait_ms;
    return -1;
}

void recovery_copies_wait() { reap(true); }

void recovery_copies_write_now() {
    if (!recovery_copies_on) return;
    reap(true);
    std::vector<const file_record*> files;
    std::vector<std::string> paths;
    files_to_copy(false, &files, &paths);
    bool written = write_listed(files, paths);
    for (tracked_file& t : copies_kept.files) {
        if (written) t.copied = t.writing;
        t.writing = {};
    }
}

void recovery_copy_saved(const file_record* r) {
    if (!recovery_copies_on || r == nullptr) return;
    reap(true);
    tracked_file& t = tracked(r);
    forget_copy(t);
    t.copied = fingerprint_of(r);
}

void recovery_copy_discarded(const file_record* r) {
    if (!recovery_copies_on || r == nullptr) return;
    reap(true);
    for (size_t i = 0; i < copies_kept.files.size(); ++i) {
        if (copies_kept.files[i].record != r) continue;
        forget_copy(copies_kept.files[i]);
        copies_kept.files.erase(copies_kept.files.begin() + static_cast<long>(i));
        return;
    }
}

void recovery_copies_discard_all() {
    if (!recovery_copies_on) return;
    reap(true);
    for (tracked_file& t : copies_kept.files) forget_copy(t);
    copies_kept.files.clear();
}

void recovery_copy_adopt(const file_record* r, const std::string& path) {
    tracked(r).adopted.push_back(path);
}

std::string recovery_copy_path(const file_record* r) {
    return r != nullptr ? copy_path_of(r, tracked(r).serial) : "";
}

void recovery_copies_init_globals() {
    reap(true);
    copies_kept = {};
    recovery_copies_on = false;
    recovery_clock_ms = recovery_monotonic_ms;
}
