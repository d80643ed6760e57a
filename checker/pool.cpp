/*
 * Shares indexed work between a fixed set of threads and the calling thread. for_each queues
 * helper tasks, and helpers and caller then draw indexes from one atomic counter until none is
 * left.
 */
#include "checker/pool.h"

#include <exception>

namespace checker {

Pool::Pool(int workers) {
    // Counts from 1 because the caller of for_each is itself a worker.
    for (int count = 1; count < workers; ++count) threads_.emplace_back([this] { work(); });
}

Pool::~Pool() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wanted_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void Pool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wanted_.wait(lock, [&] { return ending_ || !tasks_.empty(); });
            // Reached with an empty queue only when ending, so tasks already queued are still run
            // before a thread leaves.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs without the lock, since the task may call for_each, which takes it.
        task();
    }
}

void Pool::for_each(std::size_t count, const std::function<void(std::size_t)>& each) {
    struct Shared {
        std::atomic<std::size_t> next = 0;
        std::size_t done = 0;
        std::mutex mutex;
        std::condition_variable finished;
        std::exception_ptr failure;  // the first thrown, thrown again to the caller
    };
    // Helpers may start after the caller has returned: they hold the state.
    auto shared = std::make_shared<Shared>();
    // each is held by reference: a helper that comes late draws an index of count or more and
    // never touches it, and the caller stays until every item is done.
    const auto take = [shared, count, &each] {
        for (std::size_t index; (index = shared->next++) < count;) {
            std::exception_ptr failure;
            try {
                each(index);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard lock(shared->mutex);
            if (failure && !shared->failure) shared->failure = failure;
            // A failed item counts as done as well, or the caller would wait forever; the other
            // items still run.
            if (++shared->done == count) shared->finished.notify_all();
        }
    };
    const std::size_t helpers = std::min(count, threads_.size());
    if (helpers > 0) {
        std::lock_guard lock(mutex_);
        for (std::size_t helper = 0; helper < helpers; ++helper)
            tasks_.push_back([shared, count, take_items = take]() mutable {
                if (shared->next < count) take_items();
            });
    }
    wanted_.notify_all();
    take();
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == count; });
    if (shared->failure) std::rethrow_exception(shared->failure);
}

}  // namespace checker
