#pragma once
// One pool of workers for the whole check: programs side by side, and the
// cases of each. for_each may be called from inside a task: the caller
// takes items itself, so a pool busy with the outer tasks never waits on
// the inner ones. With one worker everything runs on the caller's thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace checker {

class Pool {
public:
    explicit Pool(int workers);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Calls each(index) for every index below count, on the pool's workers
    // and this thread, and returns once all have returned.
    void for_each(std::size_t count, const std::function<void(std::size_t)>& each);
    int workers() const { return static_cast<int>(threads_.size()) + 1; }

private:
    void work();
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::deque<std::function<void()>> tasks_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace checker
