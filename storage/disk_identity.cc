// Identities of files on disk.
#include "storage/disk_identity.h"

disk_identity disk_identity_from(const struct stat& st) {
    // The leading 1 marks the identity as known.
    return {1,
            static_cast<uint64_t>(st.st_dev),
            static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

bool disk_identity_of(const char* name, disk_identity* out) {
    struct stat st;
    // On failure *out keeps what it held, so the result must be checked before it is used.
    if (::stat(name, &st) != 0) return false;
    *out = disk_identity_from(st);
    return true;
}

bool disk_identity_same(const disk_identity& a, const disk_identity& b) {
    // The known mark is not compared; callers test it first. A file replaced by a rename differs
    // by its inode even when size and time agree.
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified_seconds == b.modified_seconds &&
           a.modified_nanoseconds == b.modified_nanoseconds;
}
