// Whether another process holds a file open (a caller that handed Trel the
// file and watches its inode, as crontab -e does): a save must then write
// the file in place rather than replace it by a new one.  Told by a write
// lease, which the kernel grants only while no other descriptor of the
// file is open anywhere; leases are granted to the file's owner (and to a
// process with CAP_LEASE, such as root).
#pragma once

enum open_elsewhere_answer {
    not_open_elsewhere,
    open_elsewhere,
    cannot_tell,  // no lease for this user or on this file system
};

open_elsewhere_answer file_open_elsewhere(const char* path);
