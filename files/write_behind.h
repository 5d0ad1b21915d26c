// A thread that writes the buffers a stream hands it, one at a time and in
// order, while the stream fills the next one: the copy into the page cache
// and the start of writeback then overlap with building the text.
#pragma once
#include <pthread.h>

#include <cstddef>

struct write_behind {
    // Writes one handed-over buffer; runs on the thread.
    void (*write)(void* context, const char* bytes, size_t n);
    void* context;
    pthread_t thread;
    pthread_mutex_t lock;
    pthread_cond_t changed;
    const char* job;  // handed over and not written yet, or null
    size_t job_bytes;
    bool running;
    bool stopping;
};

// Starts the thread (with every signal blocked in it, so that signals stay
// with the main thread).  False when it cannot be started: the caller then
// writes by itself.
bool write_behind_start(write_behind* w, void (*write)(void* context, const char* bytes, size_t n),
                        void* context);
// Waits until the buffer handed over before is written, then hands over
// bytes, which must stay untouched until the next hand-over or wait.
void write_behind_hand(write_behind* w, const char* bytes, size_t n);
// Waits until every buffer handed over is written.
void write_behind_wait(write_behind* w);
// Waits, then ends the thread; nothing happens when it is not running.
void write_behind_stop(write_behind* w);

// Closes fd on a thread of its own, or here when none can be started.  The
// last descriptor of a file whose last name is gone makes the kernel drop
// the file's pages and blocks, which for a big file takes long: a save
// that replaced the file need not wait for that.
void close_behind(int fd);
