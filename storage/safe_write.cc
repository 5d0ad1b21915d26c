// The safe write: a fresh temporary file beside the target collects the
// new text and takes the target's place by rename only after every write,
// the sync to disk and the close have succeeded, and only when the rename
// loses nothing: the target has one name, the new file took its owner,
// group, mode and every extended attribute, and no other process holds
// the target open.  Otherwise the finished, synced file is a safety copy
// that is written over the target in place and then removed
// (storage/in_place_copy.h); where the target's folder takes no new file,
// that copy goes to the recovery folder (storage/recovery_folder.h).  Until
// the target is touched a failure leaves it as it was and removes the
// temporary file; a failure after that keeps the copy and says where it is.
// A target that is a symbolic link is written through it: the file it
// points to is replaced and the link stays.  A text bigger than one buffer
// is handed to the disk by a thread of its own, one full buffer at a time,
// while the next buffer is filled (text/range_worker.h).
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "storage/close_behind.h"
#include "storage/file_attributes.h"
#include "storage/file_io.h"
#include "storage/in_place_copy.h"
#include "storage/open_elsewhere.h"
#include "storage/recovery_folder.h"
#include "storage/text_file.h"
#include "text/memory.h"
#include "text/range_worker.h"

namespace {

constexpr size_t write_buffer_size = 256 * 1024;
// Writeback to disk is started after every this many bytes, so that the
// final fsync finds most of the file already on its way.
constexpr off_t writeback_step = 2 * 1024 * 1024;
static_assert(stream_room_max <= write_buffer_size);
constexpr int max_link_hops = 40;
// A replaced file at least this big is dropped behind the save.
constexpr off_t big_replaced_file = 4 * 1024 * 1024;
constexpr int max_temp_tries = save_temp_attempts;
// A temporary file is readable by its owner alone until it has the mode
// of the file it replaces.
constexpr mode_t temp_mode = 0600;

}  // namespace

struct write_stream {
    int fd;
    int failed;            // some write failed: the commit must not happen
    size_t used;           // bytes waiting in buffer
    off_t written;         // bytes handed to the file so far
    off_t writeback_from;  // where writeback has not been started yet
    char temp_name[PATH_MAX];
    char target[PATH_MAX];  // the file that is replaced (links followed)
    bool target_exists;
    bool replace_keeps_all;  // the temporary file took everything of the target
    off_t text_offset;       // header bytes before the text (a copy in the recovery folder)
    bool in_use;             // the stream kept for saves without allocating is taken
    // Once the thread runs, only it writes to the file (and these two
    // fields); the stream reads them only after waiting for it.
    range_worker behind;
    int behind_failed;  // a write on the thread failed
    char* buffer;       // the buffer being filled: one of the two below
    char buffers[2][write_buffer_size];
};

namespace {

// A save needs no allocation for its stream, so that one is possible when
// memory has run out; a second stream open at once is allocated.  It holds
// nothing between saves, so it stays here rather than with the globals.
write_stream kept_stream;

std::string directory_part(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a name stands for once symbolic links are followed (it may not
// exist yet).  False for a loop of links or an unreadable link.
bool follow_links(const char* name, std::string* out) {
    std::string path = name;
    for (int hops = 0; hops < max_link_hops; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *out = path;
            return true;
        }
        char link[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n < 0 || static_cast<size_t>(n) >= sizeof link) return false;
        if (n == 0) return false;
        std::string to(link, static_cast<size_t>(n));
        path = to[0] == '/' ? to : directory_part(path) + to;
    }
    return false;
}

}  // namespace

std::string save_temp_name(const std::string& target, int attempt) {
    std::string directory = directory_part(target);
    std::string base = target.substr(directory.size());
    char tail[16] = "~";
    if (attempt > 0) std::snprintf(tail, sizeof tail, "~%d~", attempt);
    size_t tail_length = std::strlen(tail);
    size_t keep = base.empty() ? 0 : base.size() - 1;
    if (keep + tail_length > NAME_MAX) keep = NAME_MAX - tail_length;
    return directory + base.substr(0, keep) + tail;
}

namespace {

int create_new(const std::string& name, mode_t mode) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

// Creates a temporary file that did not exist before; -1 when none can be.
int create_temp(const std::string& target, char* temp_name, mode_t mode) {
    for (int attempt = 0; attempt < max_temp_tries; ++attempt) {
        std::string candidate = save_temp_name(target, attempt);
        if (candidate == target || candidate.size() >= PATH_MAX) continue;
        int fd = create_new(candidate, mode);
        if (fd >= 0) {
            std::strcpy(temp_name, candidate.c_str());
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// A fresh file in the recovery folder for a save in place of target, its
// header written (copy_beside names the safety copy when it is beside the
// target); its name in *name.  -1 when none can be made.
int create_in_recovery_folder(const std::string& target, const std::string& copy_beside,
                              std::string* name, off_t* header_size) {
    std::string folder;
    if (!recovery_folder(&folder)) return -1;
    std::string full = recovery_full_path(target);
    recovery_header h = recovery_header_now(safety_copy, full);
    h.copy = copy_beside;
    std::string header = recovery_header_text(h);
    for (int variant = 0; variant < max_temp_tries; ++variant) {
        *name = recovery_name(folder, full, safety_copy, variant);
        if (name->size() >= PATH_MAX) return -1;
        int fd = create_new(*name, recovery_file_mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        if (!file_write_all(fd, header.data(), header.size())) {
            ::close(fd);
            ::unlink(name->c_str());
            return -1;
        }
        *header_size = static_cast<off_t>(header.size());
        return fd;
    }
    return -1;
}

// The safety copy of a save in place where the target's folder takes no
// new file: a fresh file in the recovery folder, its header first.
int create_safety_copy(const std::string& target, write_stream* s) {
    std::string name;
    int fd = create_in_recovery_folder(target, "", &name, &s->text_offset);
    if (fd >= 0) std::strcpy(s->temp_name, name.c_str());
    return fd;
}

// Before a target is written over from the safety copy beside it: a note
// in the recovery folder, synced, that the copy beside is whole, so that
// the next open can tell it from a temporary file a save left unfinished
// before the target was touched.  "" when none could be written (the
// copy beside is then offered as a leftover only).
std::string note_whole_copy(const write_stream* s) {
    std::string name;
    off_t header_size = 0;
    int fd = create_in_recovery_folder(s->target, s->temp_name, &name, &header_size);
    if (fd < 0) return "";
    bool synced = file_io.fsync(fd) == 0;
    if (file_io.close(fd) != 0 || !synced) {
        ::unlink(name.c_str());
        return "";
    }
    return name;
}

// Whether the new file beside the target took all of it that a rename
// must not lose: owner, group, mode and extended attributes.
bool takes_everything_of(int fd, const char* target, const struct stat& st) {
    int old = ::open(target, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (old < 0) return false;
    bool all = take_owner_and_mode(fd, st) && copy_extended_attributes(old, fd);
    // The attributes may carry an ACL whose mask changed the group bits.
    if (all) all = take_owner_and_mode(fd, st);
    ::close(old);
    return all;
}

// Starts writing the bytes written since the last start to disk, without
// waiting; the fsync at the commit is what checks that they got there.
void start_writeback(write_stream* s) {
    if (s->written - s->writeback_from < writeback_step) return;
    ::sync_file_range(s->fd, s->writeback_from, s->written - s->writeback_from,
                      SYNC_FILE_RANGE_WRITE);
    s->writeback_from = s->written;
}

// Hands bytes to the file unless a write failed before; *failed is the
// flag of the thread that writes (the stream's own, or the thread's).
void write_out(write_stream* s, int* failed, const char* bytes, size_t n) {
    if (*failed) return;
    if (!file_write_all(s->fd, bytes, n)) {
        *failed = 1;
        return;
    }
    s->written += static_cast<off_t>(n);
    start_writeback(s);
}

void write_through(write_stream* s, const char* bytes, size_t n) {
    write_out(s, &s->failed, bytes, n);
}

void write_on_thread(void* context, char* bytes, size_t n) {
    auto* s = static_cast<write_stream*>(context);
    write_out(s, &s->behind_failed, bytes, n);
}

// Until the thread has written all it was given, its failure then counted.
void wait_for_thread(write_stream* s) {
    if (!s->behind.running) return;
    range_worker_wait(&s->behind);
    if (s->behind_failed) s->failed = 1;
}

void stop_thread(write_stream* s) {
    if (!s->behind.running) return;
    range_worker_stop(&s->behind);
    if (s->behind_failed) s->failed = 1;
}

// A full buffer goes to the thread (started for the first one) and the
// other buffer is filled next; the last one, at the commit, is written
// here once the thread is done.  Kept out of line: stream_room runs for
// every line saved, and only its rare flush needs this.
[[gnu::noinline]] void flush_buffer(write_stream* s, bool last = false) {
    if (s->used == 0) return;
    if (!last && !s->failed && !s->behind.running)
        (void)range_worker_start(&s->behind, write_on_thread, s);
    if (last || !s->behind.running) {
        stop_thread(s);
        write_through(s, s->buffer, s->used);
    } else {
        wait_for_thread(s);  // a failure there ends the writing
        if (!s->failed) range_worker_hand(&s->behind, s->buffer, s->used);
        s->buffer = s->buffer == s->buffers[0] ? s->buffers[1] : s->buffers[0];
    }
    s->used = 0;
}

// Whether renaming the finished temporary file over the target loses
// nothing: it took all of the target, the target has no other name (a
// rename would part them) and no other process holds it open.
bool rename_loses_nothing(const write_stream* s) {
    struct stat st;
    // A target gone meanwhile has nothing to lose; the rename makes it anew.
    if (!s->target_exists || (::stat(s->target, &st) != 0 && errno == ENOENT)) return true;
    if (!s->replace_keeps_all || ::stat(s->target, &st) != 0) return false;
    if (S_ISREG(st.st_mode) && st.st_nlink > 1) return false;
    return file_open_elsewhere(s->target) == not_open_elsewhere;
}

void free_stream(write_stream* s) {
    if (s == &kept_stream)
        kept_stream.in_use = false;
    else
        memory_free(s);
}

// The stream for a save: the kept one unless it is taken.
write_stream* new_stream() {
    if (!kept_stream.in_use) {
        kept_stream.in_use = true;
        return &kept_stream;
    }
    auto* s = static_cast<write_stream*>(alloc_or_quit(sizeof(write_stream)));
    s->in_use = true;
    return s;
}

// A descriptor of the file at path when it is big enough that dropping it
// takes long (see close_behind), else -1.
int open_big_file(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= big_replaced_file) return fd;
    ::close(fd);
    return -1;
}

void sync_directory_of(const char* path) {
    char directory[PATH_MAX] = ".";
    if (const char* slash = std::strrchr(path, '/')) {
        size_t n = static_cast<size_t>(slash - path) + 1;
        std::memcpy(directory, path, n);
        directory[n] = '\0';
    }
    int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    file_io.fsync(fd);  // the file itself is already synced and in place
    ::close(fd);
}

}  // namespace

write_stream* open_for_write(const char* name, replace_decision replace, int* status,
                             mode_t new_file_mode) {
    *status = file_ok;
    last_write_failure = {};
    std::string target;
    if (name == nullptr || name[0] == '\0' || !follow_links(name, &target) ||
        target.size() >= PATH_MAX) {
        *status = file_cannot_open;
        return nullptr;
    }
    struct stat st;
    bool exists = ::stat(target.c_str(), &st) == 0;
    last_write_failure.target_existed = exists;
    if (exists && !S_ISREG(st.st_mode)) {
        // A directory or a device is not replaced by a text file.
        *status = file_cannot_open;
        return nullptr;
    }
    // A file whose permission bits keep us from writing it stays as it is.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        *status = file_cannot_open;
        return nullptr;
    }
    if (exists && replace != nullptr && !replace()) {
        *status = file_declined;
        return nullptr;
    }
    write_stream* s = new_stream();
    s->failed = 0;
    s->used = 0;
    s->written = 0;
    s->writeback_from = 0;
    s->behind = {};
    s->behind_failed = 0;
    s->buffer = s->buffers[0];
    s->target_exists = exists;
    s->replace_keeps_all = false;
    s->text_offset = 0;
    std::strcpy(s->target, target.c_str());
    s->fd = create_temp(target, s->temp_name, exists ? temp_mode : new_file_mode);
    if (s->fd >= 0 && exists) s->replace_keeps_all = takes_everything_of(s->fd, s->target, st);
    // A folder that takes no new file: the target is written in place,
    // its safety copy kept in the recovery folder meanwhile.
    if (s->fd < 0 && exists) s->fd = create_safety_copy(target, s);
    if (s->fd < 0) {
        free_stream(s);
        *status = file_cannot_open;
        return nullptr;
    }
    return s;
}

int stream_write(write_stream* s, const void* bytes, size_t n) {
    if (s->failed) return file_cannot_open;
    const char* p = static_cast<const char*>(bytes);
    if (n > write_buffer_size - s->used) {
        flush_buffer(s);
        if (n >= write_buffer_size) {
            stop_thread(s);
            write_through(s, p, n);
            return s->failed ? file_cannot_open : file_ok;
        }
    }
    std::memcpy(s->buffer + s->used, p, n);
    s->used += n;
    return s->failed ? file_cannot_open : file_ok;
}

char* stream_room(write_stream* s, size_t n) {
    if (n > write_buffer_size - s->used) flush_buffer(s);
    return s->failed ? nullptr : s->buffer + s->used;
}

void stream_wrote(write_stream* s, size_t n) { s->used += n; }

int commit_write(write_stream* s, const char* name) {
    (void)name;  // the target was settled (links followed) when it was opened
    if (s == nullptr) return file_cannot_open;
    flush_buffer(s, true);
    stop_thread(s);
    if (!s->failed && file_io.fsync(s->fd) != 0) s->failed = 1;
    if (file_io.close(s->fd) != 0) s->failed = 1;
    bool keep_temp = false;  // the only whole copy of the text when the target was half written
    if (!s->failed && !rename_loses_nothing(s)) {
        // The copy's name (and the note that it is whole) is on disk before
        // the target is touched.
        sync_directory_of(s->temp_name);
        std::string note = s->text_offset == 0 ? note_whole_copy(s) : "";
        if (!note.empty()) sync_directory_of(note.c_str());
        in_place_result copied = copy_in_place(s->temp_name, s->text_offset, s->target,
                                               s->buffers[0], write_buffer_size);
        if (copied != copied_in_place) s->failed = 1;
        keep_temp = copied == target_left_partial;
        if (copied == copied_in_place) ::unlink(s->temp_name);
        if (!keep_temp && !note.empty()) ::unlink(note.c_str());
    } else if (!s->failed) {
        int replaced = open_big_file(s->target);
        if (file_io.rename(s->temp_name, s->target) != 0) s->failed = 1;
        if (replaced >= 0) {
            if (s->failed)
                ::close(replaced);
            else
                close_behind(replaced);
        }
    }
    int result = file_ok;
    if (s->failed) {
        if (!keep_temp) ::unlink(s->temp_name);
        last_write_failure.kind = keep_temp ? write_copy_kept : write_target_untouched;
        last_write_failure.target_existed = s->target_exists;
        std::strcpy(last_write_failure.copy, keep_temp ? s->temp_name : "");
        result = file_cannot_open;
    } else {
        sync_directory_of(s->target);
    }
    free_stream(s);
    return result;
}

void abandon_write(write_stream* s) {
    if (s == nullptr) return;
    stop_thread(s);
    ::close(s->fd);
    ::unlink(s->temp_name);
    free_stream(s);
}
