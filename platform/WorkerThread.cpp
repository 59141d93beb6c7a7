/*
 * Queues tasks from Post and runs them on one lazily started thread. mutex_ guards tasks_ and
 * stopping_; tasks themselves are called without it. Without thread support, Post calls the task
 * directly and the queue stays empty.
 */
#include "platform/WorkerThread.h"

#include <utility>

namespace cubefly {

// A browser build without threads runs each task as it is posted.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CUBEFLY_NO_THREADS 1
#endif

WorkerThread::~WorkerThread() {
    std::deque<Task> left;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Emptied under the same lock that sets stopping_, so the thread cannot take another
        // waiting task.
        left.swap(tasks_);
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    // Runs on the destroying thread, after the join, so no given-up call overlaps the task under
    // way.
    for (Task& task : left) {
        task(true);
    }
}

void WorkerThread::Post(Task task) {
#ifdef CUBEFLY_NO_THREADS
    task(false);
#else
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Tested under the lock so that concurrent first posts start just one thread.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
    }
    wake_.notify_one();
#endif
}

void WorkerThread::Run() {
    for (;;) {
        // Declared inside the loop so that a finished task's captures are released before the next
        // wait.
        Task task;
        {
            std::unique_lock lock(mutex_);
            // The condition is checked before sleeping, so a wake-up sent earlier is not lost.
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Called after the lock is released, so Post is not held up by a long task and a task may
        // itself post.
        task(false);
    }
}

}  // namespace cubefly
