// Listing a directory: the names of one directory, sorted, directories
// first.  The directory calls go through hooks so that tests can make them
// fail the way an unreadable or vanished directory would.
#pragma once
#include <dirent.h>

#include <cstddef>

#include "text/file_list.h"

constexpr int max_listed_names = 1024;  // further names of a directory are ignored
constexpr int path_area_size = 1024;    // bytes of every path the selector handles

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

// A name listed, and whether it is a directory.
struct listed_name {
    char name[file_name_size];
    bool is_directory;
};
enum class listing_result {
    listed,
    cannot_enter,  // the directory cannot be made the current one
    cannot_read,   // it gives no name, not even "." (the selector's "scandir Failure")
};
// Makes path the program's current directory and lists its names into
// *names (freed with memory_free): directories first, then the other names,
// each group in byte order; *count is the number listed.  Other than
// listed: *names null and *count 0.
listing_result list_directory(const char* path, listed_name** names, int* count);
