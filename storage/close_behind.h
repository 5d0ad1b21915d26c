// Closing a descriptor without waiting for it.
#pragma once

// Closes fd on a thread of its own, or here when none can be started.  The
// last descriptor of a file whose last name is gone makes the kernel drop
// the file's pages and blocks, which for a big file takes long: a save
// that replaced the file need not wait for that.
void close_behind(int fd);
