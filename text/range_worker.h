// A thread that works through the byte ranges handed to it, one at a time
// and in order, while the thread that hands them goes on: the save writes
// one buffer while it fills the next, and the line pool has the kernel
// make pages resident ahead of the records a big read stores.
#pragma once
#include <pthread.h>

#include <cstddef>

struct range_worker {
    // Works on one handed-over range; runs on the worker's thread.
    void (*work)(void* context, char* bytes, size_t n);
    void* context;
    pthread_t thread;
    pthread_mutex_t lock;
    pthread_cond_t changed;
    char* job;  // handed over and not done yet, or null
    size_t job_bytes;
    bool running;
    bool stopping;
};

// Starts the worker's thread.  False when it cannot be started: the caller
// then does the work itself.
bool range_worker_start(range_worker* w, void (*work)(void* context, char* bytes, size_t n),
                        void* context);
// Waits until the range handed over before is done, then hands over
// [bytes, bytes + n), which must stay as it is until it is done.
void range_worker_hand(range_worker* w, char* bytes, size_t n);
// Whether a range handed over is not done yet.
bool range_worker_busy(range_worker* w);
// Waits until every range handed over is done.
void range_worker_wait(range_worker* w);
// Waits, then ends the thread; nothing happens when it is not running.
void range_worker_stop(range_worker* w);

// Starts a thread with every signal blocked in it, so that signals stay
// with the main thread.
bool thread_start_without_signals(pthread_t* thread, const pthread_attr_t* attributes,
                                  void* (*run)(void*), void* argument);
