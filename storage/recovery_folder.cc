// The recovery folder: where it is, the names and headers of its files,
// and which of them belong to a file or to a process that still runs.
#include "storage/recovery_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "storage/plain_file.h"

namespace {

constexpr char header_magic[] = "trel recovery 1";
// Both folder scans pick files by these endings; a changed suffix would leave the copies already
// on disk unlisted and unpruned.
constexpr char copy_suffix[] = ".trel";
constexpr char safety_suffix[] = ".save";
constexpr size_t kept_base_length = 100;  // of the file's base name in a copy's name

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Creates one level only, so parents must be made first. A directory that already exists counts as
// success, also when reached through a symbolic link.
bool make_directory(const std::string& path) {
    if (::mkdir(path.c_str(), recovery_folder_mode) == 0) return true;
    struct stat st;
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// 64-bit FNV-1a: a short name for a full path.
uint64_t path_hash(const std::string& path) {
    uint64_t h = 14695981039346656037ull;
    // The bytes are taken unsigned, so those above 127 hash alike whether char is signed or not.
    // The result is part of file names on disk: another hash would no longer find existing copies.
    for (unsigned char c : path) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string first_line_of(const char* path) {
    char text[128];
    ssize_t n = read_plain_file(path, text, sizeof text - 1);
    if (n <= 0) return "";
    text[n] = '\0';
    // Without a line end strcspn gives the full length, and this only rewrites the terminator.
    text[std::strcspn(text, "\n")] = '\0';
    return text;
}

// The start of process pid, clock ticks after boot, from /proc (0: unknown).
uint64_t process_start(long pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    char text[1024];
    ssize_t n = read_plain_file(path, text, sizeof text - 1);
    if (n <= 0) return 0;
    text[n] = '\0';
    // The command name in parentheses may hold blanks: count from its end.
    const char* p = std::strrchr(text, ')');
    if (p == nullptr) return 0;
    // The parenthesis closes field 2. Each of the 20 steps moves to the next blank, so p ends on
    // the one before field 22, the start time.
    for (int field = 2; field < 22 && p != nullptr; ++field) p = std::strchr(p + 1, ' ');
    return p != nullptr ? std::strtoull(p + 1, nullptr, 10) : 0;
}

const std::string& boot_id() {
    // Read once per run; it stays empty when the file cannot be read, and recovery_writer_running
    // then skips the boot comparison.
    static const std::string id = first_line_of("/proc/sys/kernel/random/boot_id");
    return id;
}

// The path with backslashes and line ends written as \\ and \n.
std::string escaped(const std::string& path) {
    // Keeps a path on one header line, so a line end in it can neither start a false field nor
    // form the blank line that ends the header.
    std::string out;
    for (char c : path) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Pairs are consumed together: a backslash followed by the letter n is stored as \\n and
        // comes back as those two characters, not as a line end. A lone backslash at the end is
        // kept.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

bool ends_with(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The part of a copy's name that every process gives it: the base name
// (cut to kept_base_length) and the hash of the full path, then a dot.
std::string name_prefix(const std::string& full_path) {
    size_t slash = full_path.rfind('/');
    std::string base = full_path.empty()            ? "unnamed"
                       : slash == std::string::npos ? full_path
                                                    : full_path.substr(slash + 1);
    // Cutting the base loses nothing that tells files apart, since the hash covers the whole path.
    if (base.size() > kept_base_length) base.resize(kept_base_length);
    char hash[32];
    std::snprintf(hash, sizeof hash, ".%016llx.",
                  static_cast<unsigned long long>(path_hash(full_path)));
    return base + hash;
}

}  // namespace

// Must run while the current directory is still the one that relative names refer to, because
// list_directory changes it. It also fixes the folder, pid and start time that the functions below
// use, whatever happens to the environment later.
void recovery_folder_start() {
    char directory[PATH_MAX];
    recovery_place.start_directory =
        ::getcwd(directory, sizeof directory) != nullptr ? directory : "";
    recovery_place.own_pid = static_cast<long>(::getpid());
    recovery_place.own_start = process_start(recovery_place.own_pid);
    std::string state = environment("XDG_STATE_HOME");
    std::string home = environment("HOME");
    // A relative XDG_STATE_HOME is ignored. With HOME=/home/a the folder becomes
    // /home/a/.local/state/trel; with neither variable usable it stays empty, and the search and
    // the pruning do nothing.
    if (state.empty() || state[0] != '/') state = home.empty() ? "" : home + "/.local/state";
    recovery_place.folder_at_start = state.empty() ? "" : state + "/trel";
}

bool recovery_folder(std::string* out) {
    if (!recovery_place.folder_at_start.empty()) {
        // Cuts the stored path back level by level: /home/a/.local/state/trel gives
        // /home/a/.local/state, then /home/a/.local. The result for the outermost level is
        // ignored, since a missing parent makes the next call fail anyway.
        std::string state =
            recovery_place.folder_at_start.substr(0, recovery_place.folder_at_start.rfind('/'));
        std::string local = state.substr(0, state.rfind('/'));
        (void)make_directory(local);
        if (!make_directory(state) || !make_directory(recovery_place.folder_at_start)) return false;
        *out = recovery_place.folder_at_start;
        return true;
    }
    // Reached when no folder was stored at the start; the environment is then read anew by the
    // same rules.
    std::string state = environment("XDG_STATE_HOME");
    if (state.empty() || state[0] != '/') {
        std::string home = environment("HOME");
        if (home.empty()) return false;
        state = home + "/.local/state";
        std::string local = home + "/.local";
        if (!make_directory(local) && errno != EEXIST) return false;
    }
    if (!make_directory(state)) return false;
    std::string folder = state + "/trel";
    if (!make_directory(folder)) return false;
    *out = folder;
    return true;
}

std::string recovery_full_path(const std::string& name) {
    if (name.empty()) return "";
    std::string absolute = name[0] == '/' || recovery_place.start_directory.empty()
                               ? name
                               : recovery_place.start_directory + "/" + name;
    char resolved[PATH_MAX];
    // Resolving links gives one file reached by several names the same hash. realpath fails for a
    // file that does not exist yet, and the unresolved absolute path serves instead.
    return ::realpath(absolute.c_str(), resolved) != nullptr ? resolved : absolute;
}

std::string recovery_name(const std::string& folder, const std::string& full_path,
                          recovery_kind kind, int variant) {
    // The pid keeps two processes that edit the same file from sharing a copy's name. For
    // notes.txt, pid 812 and variant 2 the name ends in .812.2.trel, after the base name and hash.
    long pid = recovery_place.own_pid != 0 ? recovery_place.own_pid : static_cast<long>(::getpid());
    std::string name = folder + "/" + name_prefix(full_path) + std::to_string(pid);
    if (variant > 0) name += "." + std::to_string(variant);
    return name + (kind == safety_copy ? safety_suffix : copy_suffix);
}

recovery_header recovery_header_now(recovery_kind kind, const std::string& full_path) {
    recovery_header h;
    h.kind = kind;
    h.path = full_path;
    struct stat st;
    // For an unnamed text or a file that cannot be looked at, the read figures keep their
    // defaults.
    if (!full_path.empty() && ::stat(full_path.c_str(), &st) == 0) {
        h.read_size = st.st_size;
        h.read_modified = st.st_mtim.tv_sec;
        h.read_modified_ns = st.st_mtim.tv_nsec;
    }
    h.pid = recovery_place.own_pid != 0 ? recovery_place.own_pid : static_cast<long>(::getpid());
    h.boot = boot_id();
    // Tests the same condition as the pid above, so that pid and start time describe the same
    // process; recovery_writer_running relies on that pairing.
    h.started = recovery_place.own_pid != 0 ? recovery_place.own_start : process_start(h.pid);
    h.written = static_cast<int64_t>(std::time(nullptr));
    return h;
}

std::string recovery_header_text(const recovery_header& h) {
    char figures[256];
    // Nine digits with leading zeros make the part after the point a plain count: 5 ns is written
    // .000000005, and the reader's %lld gives 5 again.
    std::snprintf(figures, sizeof figures, "read-size %lld\nread-modified %lld.%09lld\npid %ld\n",
                  static_cast<long long>(h.read_size), static_cast<long long>(h.read_modified),
                  static_cast<long long>(h.read_modified_ns), h.pid);
    char more[128];
    std::snprintf(more, sizeof more, "started %llu\nwritten %lld\n\n",
                  static_cast<unsigned long long>(h.started), static_cast<long long>(h.written));
    // The order of the lines is free for the reader except that the magic line comes first and the
    // blank line, from more, comes last. The copy line is written only when there is such a path.
    return std::string(header_magic) + "\nkind " + (h.kind == safety_copy ? "save" : "copy") +
           "\npath " + escaped(h.path) + "\n" +
           (h.copy.empty() ? "" : "copy " + escaped(h.copy) + "\n") + figures + "boot " +
           escaped(h.boot) + "\n" + more;
}

bool recovery_header_read(const std::string& path, recovery_header* h, off_t* body) {
    char text[recovery_header_room + 1];
    // The whole header, blank line included, must lie within recovery_header_room bytes; otherwise
    // the search below finds no end and the file is refused.
    ssize_t n = read_plain_file(path.c_str(), text, recovery_header_room);
    if (n <= 0) return false;
    std::string s(text, static_cast<size_t>(n));
    size_t end = s.find("\n\n");
    if (end == std::string::npos || s.compare(0, sizeof header_magic - 1, header_magic) != 0)
        return false;
    *h = {};
    size_t at = s.find('\n') + 1;
    // end is the line end of the last field, so every search inside the loop finds one at or
    // before it.
    while (at < end + 1) {
        size_t line_end = s.find('\n', at);
        std::string line = s.substr(at, line_end - at);
        at = line_end + 1;
        // Only the first blank separates key from value, so blanks within a path survive. Lines
        // without a blank and unknown keys are passed over.
        size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        std::string key = line.substr(0, blank), value = line.substr(blank + 1);
        if (key == "kind")
            h->kind = value == "save" ? safety_copy : recovery_copy;
        else if (key == "path")
            h->path = unescaped(value);
        else if (key == "copy")
            h->copy = unescaped(value);
        else if (key == "read-size")
            h->read_size = std::strtoll(value.c_str(), nullptr, 10);
        else if (key == "read-modified")
            std::sscanf(value.c_str(), "%lld.%lld", reinterpret_cast<long long*>(&h->read_modified),
                        reinterpret_cast<long long*>(&h->read_modified_ns));
        else if (key == "pid")
            h->pid = std::strtol(value.c_str(), nullptr, 10);
        else if (key == "boot")
            h->boot = unescaped(value);
        else if (key == "started")
            h->started = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "written")
            h->written = std::strtoll(value.c_str(), nullptr, 10);
    }
    *body = static_cast<off_t>(end + 2);
    // *body is the offset of the first byte after the blank line: with the pair of line ends at
    // 200 and 201 it is 202. On a false result neither *h nor *body has been changed.
    return true;
}

bool recovery_writer_running(const recovery_header& h) {
    // kill takes 0 and negative numbers as process groups, so they must not reach the call below.
    if (h.pid <= 0) return false;
    // Pids start afresh with each boot, so a header from another boot cannot name a running
    // writer.
    if (!h.boot.empty() && !boot_id().empty() && h.boot != boot_id()) return false;
    uint64_t started = process_start(h.pid);
    // The start time exposes a reused pid: a header with 5000 does not match a process that
    // started at 91000, though the pid is the same.
    if (started != 0 && h.started != 0) return started == h.started;
    // Signal 0 only asks whether the process exists; EPERM means it does but belongs to another
    // user.
    return ::kill(static_cast<pid_t>(h.pid), 0) == 0 || errno == EPERM;
}

// Expects a path in the form recovery_full_path gives, since name and header are compared byte for
// byte. Copies whose writer still runs are included; telling them apart is left to the caller.
std::vector<recovery_found> recovery_copies_of(const std::string& full_path) {
    std::vector<recovery_found> found;
    std::string folder = recovery_place.folder_at_start;
    if (full_path.empty() || folder.empty()) return found;
    std::string prefix = name_prefix(full_path);
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return found;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!ends_with(name, copy_suffix) && !ends_with(name, safety_suffix)) continue;
        recovery_found f;
        f.file = folder + "/" + name;
        off_t body = 0;
        struct stat st;
        // The name only preselects; the full path in the header decides, in case two paths share
        // base name and hash.
        if (!recovery_header_read(f.file, &f.header, &body) || f.header.path != full_path ||
            ::stat(f.file.c_str(), &st) != 0)
            continue;
        f.modified = st.st_mtim.tv_sec;
        found.push_back(f);
    }
    ::closedir(d);
    // Newest first by the time in the header, not by the file's modification time.
    std::sort(found.begin(), found.end(), [](const recovery_found& a, const recovery_found& b) {
        return a.header.written > b.header.written;
    });
    return found;
}

void recovery_folder_prune() {
    if (recovery_place.folder_at_start.empty()) return;
    const std::string& folder = recovery_place.folder_at_start;
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return;
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (!ends_with(name, copy_suffix) && !ends_with(name, safety_suffix) &&
            !ends_with(name, "~"))
            continue;
        std::string file = folder + "/" + name;
        struct stat st;
        // lstat looks at the entry itself, so a symbolic link is left alone whatever it points to.
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A modification time in the future gives a negative age, and the file stays.
        if (now - st.st_mtim.tv_sec <= recovery_keep_seconds) continue;
        recovery_header h;
        off_t body = 0;
        // However old, a copy stays while its writer runs. A file without a readable header has no
        // such protection and goes by age alone.
        if (recovery_header_read(file, &h, &body) && recovery_writer_running(h)) continue;
        ::unlink(file.c_str());
    }
    ::closedir(d);
}
