// list_directory: enters a directory and lists its names, directories
// first, each group in byte order.
#include "storage/directory_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "text/memory.h"

namespace {

using name_field = char[file_name_size];

// Reads at most max_listed_names names of the current directory into names;
// returns how many.  A directory that cannot be read gives none.
int read_names(name_field* names) {
    // Opens the current directory, so the caller must already have changed into the one it wants
    // listed.
    DIR* directory = directory_io.open(".");
    if (directory == nullptr) return 0;
    int count = 0;
    while (count < max_listed_names) {
        const dirent* d = readdir(directory);
        if (d == nullptr) break;
        std::snprintf(names[count], file_name_size, "%s", d->d_name);
        ++count;
    }
    closedir(directory);
    return count;
}

}  // namespace

bool path_is_directory(const char* name) {
    struct stat status;
    return stat(name, &status) == 0 && S_ISDIR(status.st_mode);
}

listing_result list_directory(const char* path, listed_name** listed, int* count) {
    *listed = nullptr;
    *count = 0;
    // The change of directory stays in force when the result is cannot_read, so a caller that
    // needs the old place must go back itself.
    if (directory_io.change(path) != 0) return listing_result::cannot_enter;
    auto* names = static_cast<name_field*>(alloc_or_quit(sizeof(name_field) * max_listed_names));
    int n = read_names(names);
    if (n == 0) {
        memory_free(names);
        return listing_result::cannot_read;
    }
    int order[max_listed_names];
    bool directory[max_listed_names];
    for (int i = 0; i < n; ++i) order[i] = i;
    // Sorts indices rather than the fixed-size name fields; order[i] is then the row in names of
    // the i-th smallest name.
    std::sort(order, order + n, [&](int a, int b) { return std::strcmp(names[a], names[b]) < 0; });
    // The names are bare, so this stat finds them only because the listed directory is now the
    // current one.
    for (int i = 0; i < n; ++i) directory[i] = path_is_directory(names[order[i]]);

    auto* entries = static_cast<listed_name*>(alloc_or_quit(sizeof(listed_name) * n));
    int filled = 0;
    // Two passes over the sorted order, directories first, keep each group sorted: with src the
    // only named directory, ". .. a.txt src" becomes ". .. src a.txt".
    for (int group = 1; group >= 0; --group)
        for (int i = 0; i < n; ++i) {
            if (directory[i] != (group == 1)) continue;
            listed_name& e = entries[filled++];
            std::memcpy(e.name, names[order[i]], file_name_size);
            e.is_directory = group == 1;
        }
    memory_free(names);
    *listed = entries;
    *count = n;
    return listing_result::listed;
}
