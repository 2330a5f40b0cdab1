// Work done on a worker thread and finished on the main thread: the worker runs ThreadFunction, the main thread
// polls Update once a frame, which calls OnFinished once the work is done.
//
// A subclass must call Abort() in its own destructor: the worker runs the subclass's ThreadFunction, which must
// not outlive the subclass's members.
#pragma once

#include <mutex>
#include <stop_token>
#include <thread>

namespace mg {

class ThreadedJob {
public:
    ThreadedJob() = default;
    virtual ~ThreadedJob();
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;

    /// Whether the work has finished.
    bool IsDone() const;
    void IsDone(bool done);

    /// Starts the worker thread. Throws std::logic_error while a worker still runs.
    virtual void Start();
    /// Asks the worker to stop (ThreadFunction sees it through its stop token) and waits for it to end.
    virtual void Abort();
    /// Main thread: when the work is done, calls OnFinished and returns true.
    virtual bool Update();

protected:
    /// The work, on the worker thread; it should return soon after `stop` is requested.
    virtual void ThreadFunction(std::stop_token stop);
    /// Main thread, once the work is done.
    virtual void OnFinished();

private:
    void Run(std::stop_token stop);

    bool m_IsDone = false;  ///< guarded by m_Handle
    mutable std::mutex m_Handle;
    std::jthread m_Thread;
};

}  // namespace mg
