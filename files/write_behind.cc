/*
 * Passes buffers from a filling thread to a writing thread through one slot, job, guarded by lock.
 * A hand-over waits until the slot is null, fills it and wakes write_loop, which writes the bytes
 * and empties the slot again; changed signals both events. Hand-overs and waits need a successful
 * start before them, and stop comes last. Closing a descriptor in the background shares only
 * start_thread.
 */
#include "files/write_behind.h"

#include <unistd.h>

#include <csignal>
#include <cstdint>

namespace {

void* write_loop(void* argument) {
    auto* w = static_cast<write_behind*>(argument);
    pthread_mutex_lock(&w->lock);
    for (;;) {
        while (w->job == nullptr && !w->stopping) pthread_cond_wait(&w->changed, &w->lock);
        // The slot decides, not stopping, so a buffer still in it is written before the thread
        // ends.
        if (w->job == nullptr) break;
        const char* bytes = w->job;
        size_t n = w->job_bytes;
        // The callback runs without the lock, but job stays set until it returns, so a waiter that
        // finds null knows the bytes were handled.
        pthread_mutex_unlock(&w->lock);
        w->write(w->context, bytes, n);
        pthread_mutex_lock(&w->lock);
        w->job = nullptr;
        pthread_cond_broadcast(&w->changed);
    }
    pthread_mutex_unlock(&w->lock);
    return nullptr;
}

// The descriptor travels in the pointer value itself, so no memory has to outlive close_behind.
void* close_descriptor(void* argument) {
    ::close(static_cast<int>(reinterpret_cast<intptr_t>(argument)));
    return nullptr;
}

// Starts a thread with every signal blocked in it.
bool start_thread(pthread_t* thread, const pthread_attr_t* attributes, void* (*run)(void*),
                  void* argument) {
    sigset_t all, before;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so blocking must come before pthread_create.
    pthread_sigmask(SIG_SETMASK, &all, &before);
    bool started = pthread_create(thread, attributes, run, argument) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

// Until no buffer is handed over; the lock is held.
void wait_locked(write_behind* w) {
    while (w->job != nullptr) pthread_cond_wait(&w->changed, &w->lock);
}

}  // namespace

bool write_behind_start(write_behind* w, void (*write)(void* context, const char* bytes, size_t n),
                        void* context) {
    *w = {};
    w->write = write;
    w->context = context;
    if (pthread_mutex_init(&w->lock, nullptr) != 0) return false;
    if (pthread_cond_init(&w->changed, nullptr) != 0) {
        pthread_mutex_destroy(&w->lock);
        return false;
    }
    w->running = start_thread(&w->thread, nullptr, write_loop, w);
    if (!w->running) {
        pthread_cond_destroy(&w->changed);
        pthread_mutex_destroy(&w->lock);
    }
    return w->running;
}

void write_behind_hand(write_behind* w, const char* bytes, size_t n) {
    pthread_mutex_lock(&w->lock);
    wait_locked(w);
    w->job = bytes;
    w->job_bytes = n;
    pthread_cond_broadcast(&w->changed);
    pthread_mutex_unlock(&w->lock);
}

void write_behind_wait(write_behind* w) {
    pthread_mutex_lock(&w->lock);
    wait_locked(w);
    pthread_mutex_unlock(&w->lock);
}

void write_behind_stop(write_behind* w) {
    if (!w->running) return;
    pthread_mutex_lock(&w->lock);
    wait_locked(w);
    w->stopping = true;
    pthread_cond_broadcast(&w->changed);
    pthread_mutex_unlock(&w->lock);
    // The thread still uses the lock on its way out, so the join precedes the destroys.
    pthread_join(w->thread, nullptr);
    pthread_cond_destroy(&w->changed);
    pthread_mutex_destroy(&w->lock);
    w->running = false;
}

void close_behind(int fd) {
    pthread_attr_t attributes;
    bool started = false;
    if (pthread_attr_init(&attributes) == 0) {
        pthread_t thread;
        // Nothing joins this thread, so it is detached to release its own resources.
        started = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                  start_thread(&thread, &attributes, close_descriptor,
                               reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
        pthread_attr_destroy(&attributes);
    }
    if (!started) ::close(fd);
}
