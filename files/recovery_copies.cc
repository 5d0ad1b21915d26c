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
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"

bool recovery_copies_on = false;

namespace {

int64_t monotonic_ms() {
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The idle hook runs again this soon while a copy is being written, to
// take the child's result.
constexpr int reap_wait_ms = 100;

struct fingerprint {
    uint64_t changes = 0;  // the line list's change stamp
    uint64_t buffer = 0;   // what the line buffer holds beyond the record, 0: nothing
    bool operator==(const fingerprint&) const = default;
};

struct tracked_file {
    const file_record* record;
    int serial;                        // names an unnamed file's copy
    fingerprint copied;                // the text at the last copy written (or found unneeded)
    fingerprint writing;               // the text the running child writes
    std::string copy_path;             // the copy last written for it, "" none
    std::vector<std::string> adopted;  // copies of an earlier Trel whose text it took
};

struct copies_state {
    std::vector<tracked_file> files;
    int next_serial = 1;
    pid_t writer = -1;          // the child writing copies, -1 none
    int64_t pending_since = 0;  // the clock when a key first went uncopied; 0 none
    bool failed = false;        // the last copy failed: tried again after the next key
};
copies_state copies;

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
    for (tracked_file& t : copies.files)
        if (t.record == r) return t;
    // A text as its baseline needs no copy: one is due once it changes.
    const text_state& text = r == current_file_record ? current_text_state : r->text;
    copies.files.push_back({r, copies.next_serial++, {text.baseline_changes, 0}, {}, "", {}});
    return copies.files.back();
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
    line_record* first =
        r.text.lines.count > 0 ? static_cast<line_record*>(r.text.lines.first) : nullptr;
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
    if (copies.writer < 0) return;
    int status = 0;
    pid_t done = 0;
    do done = ::waitpid(copies.writer, &status, wait ? 0 : WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == 0) return;
    copies.writer = -1;
    bool written = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    copies.failed = !written;
    for (tracked_file& t : copies.files) {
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

int64_t (*recovery_clock_ms)() = monotonic_ms;

void recovery_copies_install() {
    recovery_copies_on = true;
    recovery_folder_prune();
}

bool recovery_copies_start() {
    if (!recovery_copies_on || current_file_record == nullptr) return false;
    reap(false);
    if (copies.writer >= 0) return false;
    std::vector<const file_record*> files;
    std::vector<std::string> paths;
    files_to_copy(true, &files, &paths);
    copies.pending_since = 0;
    if (files.empty()) return false;
    pid_t child = ::fork();
    if (child == 0) {
        memory_exhausted = {child_out_of_memory, child_out_of_memory};
        _exit(write_listed(files, paths) ? 0 : 1);
    }
    if (child < 0) {
        for (tracked_file& t : copies.files) t.writing = {};
        return false;
    }
    copies.writer = child;
    return true;
}

void recovery_copies_after_key() {
    if (!recovery_copies_on) return;
    copies.failed = false;
    int64_t now = recovery_clock_ms();
    if (copies.pending_since == 0) {
        copies.pending_since = now;
        return;
    }
    if (now - copies.pending_since >= recovery_typing_ms) recovery_copies_start();
}

int recovery_copies_idle() {
    reap(false);
    if (copies.writer >= 0) return reap_wait_ms;
    // A copy that cannot be written (no folder, a full disk) is not tried
    // again and again while the keyboard rests.
    if (!copies.failed && recovery_copies_start()) return reap_wait_ms;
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
    for (tracked_file& t : copies.files) {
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
    for (size_t i = 0; i < copies.files.size(); ++i) {
        if (copies.files[i].record != r) continue;
        forget_copy(copies.files[i]);
        copies.files.erase(copies.files.begin() + static_cast<long>(i));
        return;
    }
}

void recovery_copies_discard_all() {
    if (!recovery_copies_on) return;
    reap(true);
    for (tracked_file& t : copies.files) forget_copy(t);
    copies.files.clear();
}

void recovery_copy_adopt(const file_record* r, const std::string& path) {
    tracked(r).adopted.push_back(path);
}

std::string recovery_copy_path(const file_record* r) {
    return r != nullptr ? copy_path_of(r, tracked(r).serial) : "";
}

void recovery_copies_init_globals() {
    reap(true);
    copies = {};
    recovery_copies_on = false;
    recovery_clock_ms = monotonic_ms;
}
