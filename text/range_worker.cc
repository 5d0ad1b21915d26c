/*
 * Passes byte ranges to a worker thread through a single slot guarded by one lock: a non-null job
 * is a range not finished yet, null means the slot is free. The owner fills the slot, work_loop
 * runs the callback and clears it, and both broadcast the same condition. A successful start must
 * come first, since it creates the lock the other calls take.
 */
#include "text/range_worker.h"

#include <csignal>

namespace {

void* work_loop(void* argument) {
    auto* w = static_cast<range_worker*>(argument);
    pthread_mutex_lock(&w->lock);
    for (;;) {
        while (w->job == nullptr && !w->stopping) pthread_cond_wait(&w->changed, &w->lock);
        // Only stopping leads here without a job, so a range still in the slot is worked first.
        if (w->job == nullptr) break;
        char* bytes = w->job;
        size_t n = w->job_bytes;
        // job stays set while the lock is free, so busy can answer and a second hand waits instead
        // of overwriting the slot.
        pthread_mutex_unlock(&w->lock);
        w->work(w->context, bytes, n);
        pthread_mutex_lock(&w->lock);
        w->job = nullptr;
        pthread_cond_broadcast(&w->changed);
    }
    pthread_mutex_unlock(&w->lock);
    return nullptr;
}

// Until no range is handed over; the lock is held.
void wait_locked(range_worker* w) {
    while (w->job != nullptr) pthread_cond_wait(&w->changed, &w->lock);
}

}  // namespace

bool thread_start_without_signals(pthread_t* thread, const pthread_attr_t* attributes,
                                  void* (*run)(void*), void* argument) {
    sigset_t all, before;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so blocking first leaves no moment in which it
    // could take a signal.
    pthread_sigmask(SIG_SETMASK, &all, &before);
    bool started = pthread_create(thread, attributes, run, argument) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

bool range_worker_start(range_worker* w, void (*work)(void* context, char* bytes, size_t n),
                        void* context) {
    *w = {};
    w->work = work;
    w->context = context;
    if (pthread_mutex_init(&w->lock, nullptr) != 0) return false;
    if (pthread_cond_init(&w->changed, nullptr) != 0) {
        pthread_mutex_destroy(&w->lock);
        return false;
    }
    w->running = thread_start_without_signals(&w->thread, nullptr, work_loop, w);
    if (!w->running) {
        pthread_cond_destroy(&w->changed);
        pthread_mutex_destroy(&w->lock);
    }
    return w->running;
}

void range_worker_hand(range_worker* w, char* bytes, size_t n) {
    pthread_mutex_lock(&w->lock);
    wait_locked(w);
    // bytes must not be null: the worker would take the slot for empty.
    w->job = bytes;
    w->job_bytes = n;
    pthread_cond_broadcast(&w->changed);
    pthread_mutex_unlock(&w->lock);
}

bool range_worker_busy(range_worker* w) {
    pthread_mutex_lock(&w->lock);
    bool busy = w->job != nullptr;
    pthread_mutex_unlock(&w->lock);
    return busy;
}

void range_worker_wait(range_worker* w) {
    pthread_mutex_lock(&w->lock);
    wait_locked(w);
    pthread_mutex_unlock(&w->lock);
}

void range_worker_stop(range_worker* w) {
    if (!w->running) return;
    pthread_mutex_lock(&w->lock);
    wait_locked(w);
    w->stopping = true;
    pthread_cond_broadcast(&w->changed);
    pthread_mutex_unlock(&w->lock);
    // The worker still takes and releases the lock on its way out, so destroying it has to wait
    // for the join.
    pthread_join(w->thread, nullptr);
    pthread_cond_destroy(&w->changed);
    pthread_mutex_destroy(&w->lock);
    w->running = false;
}
