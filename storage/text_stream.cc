// The read loop of a piped text: the bytes that are there are fed to the
// text reader a chunk at a time, and while the input keeps us waiting the
// progress notice is drawn again.
#include "storage/text_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "storage/disk_identity.h"
#include "storage/file_io.h"
#include "storage/text_file.h"
#include "storage/text_reader.h"

namespace {

constexpr size_t stream_chunk_size = 64 * 1024;
// How long the input may keep us waiting before the notice is drawn again
// and the user asked whether to stop.
constexpr int stream_wait_ms = 100;

}  // namespace

int read_text_stream(int fd, line_list* list, int32_t* character_count, int32_t* line_count,
                     int32_t* checksum, char* format, bool* stopped, tab_reading tabs,
                     stream_watch watch) {
    *stopped = false;
    lines_split_on_read = 0;
    last_read_identity = {};  // no file on disk to notice changes of
    text_reader reader;
    text_reader_start(&reader, list, tabs.expand ? 1 : 0, tabs.width);
    std::vector<char> chunk(stream_chunk_size);
    // The stop is asked after each chunk and each wait: a text that keeps
    // coming is stopped as surely as one that keeps us waiting.
    for (;;) {
        struct pollfd input = {fd, POLLIN, 0};
        int ready = ::poll(&input, 1, stream_wait_ms);
        if (ready < 0 && errno != EINTR) {
            *stopped = true;  // what came is all there will be
            break;
        }
        if (ready == 0) watch.waiting(static_cast<int32_t>(reader.lines));
        if (ready > 0) {
            ssize_t got = file_read_some(fd, chunk.data(), chunk.size());
            if (got < 0) *stopped = true;
            if (got <= 0 || !text_reader_feed(&reader, chunk.data(), static_cast<size_t>(got)))
                break;
        }
        if (watch.stop_requested()) {
            *stopped = true;
            break;
        }
    }
    ::close(fd);
    int status = text_reader_finish(&reader, character_count, line_count, checksum, format);
    lines_split_on_read = reader.lines_split;
    return status;
}
