/*
 * Passes a descriptor by value, inside the thread's pointer argument, to a detached thread that
 * closes it, with the caller closing it when no thread starts.
 */
#include "storage/close_behind.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdint>

#include "text/range_worker.h"

namespace {

void* close_descriptor(void* argument) {
    ::close(static_cast<int>(reinterpret_cast<intptr_t>(argument)));
    return nullptr;
}

}  // namespace

void close_behind(int fd) {
    pthread_attr_t attributes;
    bool started = false;
    if (pthread_attr_init(&attributes) == 0) {
        pthread_t thread;
        started = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                  thread_start_without_signals(&thread, &attributes, close_descriptor,
                                               reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
        pthread_attr_destroy(&attributes);
    }
    // Exactly one side closes fd: a second close could hit a descriptor that has since reused the
    // number.
    if (!started) ::close(fd);
}
