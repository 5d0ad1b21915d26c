// Owner, mode and extended attributes carried from one open file to another.
#include "storage/file_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// The attribute names of fd, each ended by a zero byte; false when they
// cannot be listed.  A file system without attributes lists none.
bool attribute_names(int fd, std::vector<char>* names) {
    for (;;) {
        ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names->clear();
            return errno == ENOTSUP;
        }
        names->resize(static_cast<size_t>(size));
        if (size == 0) return true;
        ssize_t got = ::flistxattr(fd, names->data(), names->size());
        if (got >= 0) {
            names->resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // it grew meanwhile: again
    }
}

bool attribute_value(int fd, const char* name, std::vector<char>* value) {
    for (;;) {
        ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) return false;
        value->resize(static_cast<size_t>(size));
        if (size == 0) return true;
        ssize_t got = ::fgetxattr(fd, name, value->data(), value->size());
        if (got >= 0) {
            value->resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

bool listed(const std::vector<char>& names, const char* name) {
    for (size_t at = 0; at < names.size(); at += std::string(&names[at]).size() + 1)
        if (std::string(&names[at]) == name) return true;
    return false;
}

}  // namespace

bool take_owner_and_mode(int fd, const struct stat& target) {
    struct stat own;
    if (::fstat(fd, &own) != 0) return false;
    if ((own.st_uid != target.st_uid || own.st_gid != target.st_gid) &&
        ::fchown(fd, target.st_uid, target.st_gid) != 0)
        return false;
    if (::fchmod(fd, target.st_mode & 07777) != 0 || ::fstat(fd, &own) != 0) return false;
    return own.st_uid == target.st_uid && own.st_gid == target.st_gid &&
           (own.st_mode & 07777) == (target.st_mode & 07777);
}

bool copy_extended_attributes(int from, int to) {
    std::vector<char> wanted, present, value;
    if (!attribute_names(from, &wanted) || !attribute_names(to, &present)) return false;
    for (size_t at = 0; at < wanted.size();) {
        const char* name = &wanted[at];
        at += std::string(name).size() + 1;
        if (!attribute_value(from, name, &value)) return false;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
    }
    // What the new file got from its folder (a default ACL, a context)
    // and the old one did not have goes again.
    for (size_t at = 0; at < present.size();) {
        const char* name = &present[at];
        at += std::string(name).size() + 1;
        if (!listed(wanted, name) && ::fremovexattr(to, name) != 0) return false;
    }
    return true;
}
