// What a new file must take over from the file it replaces so that the
// rename loses nothing: owner, group, permission bits and every extended
// attribute (user., trusted. where permitted, security. such as the SELinux
// context, and the POSIX ACLs, which are the system.posix_acl_* attributes).
#pragma once
#include <sys/stat.h>

// Gives the open file fd the owner, group and permission bits of target
// (stat of the file it replaces); false when any of them cannot be had.
// Owner and group go first, since a change of owner clears set-id bits.
bool take_owner_and_mode(int fd, const struct stat& target);
// Makes the extended attributes of the open file to exactly those of from,
// values included; false when any cannot be listed, read, set or removed.
bool copy_extended_attributes(int from, int to);
