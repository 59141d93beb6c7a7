// One thread of a platform backend's own, for work that must not hold up a
// frame (reading local files, decoding pictures): tasks run one at a time in
// the order they were posted. The thread starts with the first task. Tasks
// hand their results to the frame thread themselves (under a lock of theirs).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace cubefly {

class WorkerThread {
public:
    // Called with false to do the work; with true, instead, when the worker
    // shuts down before the task's turn came (to mark it as given up).
    using Task = std::function<void(bool givenUp)>;

    WorkerThread() = default;
    // The task under way finishes; the ones still waiting are given up.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(Task task);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace cubefly
