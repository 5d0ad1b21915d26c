// Listing a directory for the file selector: the names of one directory,
// sorted, directories first, as selector entries.  The directory calls go
// through hooks so that tests can make them fail the way an unreadable or
// vanished directory would.
#pragma once
#include <dirent.h>

#include <cstddef>

struct selector_entry;

constexpr int max_listed_names = 1024;  // further names of a directory are ignored
constexpr int path_area_size = 1024;    // bytes of every path the selector handles
constexpr char cannot_enter_directory[] = "Cannot enter selected directory";

struct directory_calls {
    int (*change)(const char* path);              // chdir
    char* (*current)(char* buffer, size_t size);  // getcwd
    DIR* (*open)(const char* path);               // opendir
};
extern directory_calls directory_io;
extern const directory_calls system_directory_io;

// True when name is a directory; a name whose status cannot be read counts
// as a file.
bool path_is_directory(const char* name);

// Makes path the program's current directory and returns its entries:
// directories first, then the other names, each group in byte order, with
// one more entry after them for a typed name.  *count is the number listed.
// Returns null with *count 0 after cannot_enter_directory or
// "scandir Failure".  The array is freed with selector_entries_free.
selector_entry* list_directory(const char* path, int* count);
