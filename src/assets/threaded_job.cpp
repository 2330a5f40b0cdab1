/*
 * Completion passes from the worker to the polling thread through one mutex-guarded flag: Run sets
 * it after ThreadFunction returns, and Update calls OnFinished only once it reads true.
 */
#include "assets/threaded_job.h"

#include <stdexcept>

namespace mg {

ThreadedJob::~ThreadedJob() { Abort(); }

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(m_Handle);
    return m_IsDone;
}

void ThreadedJob::IsDone(bool done) {
    std::lock_guard lock(m_Handle);
    m_IsDone = done;
}

void ThreadedJob::Start() {
    if (m_Thread.joinable()) {
        if (!IsDone()) throw std::logic_error("ThreadedJob: started while its worker still runs");
        m_Thread.join();
    }
    // Cleared before the new thread exists; afterwards, this write could erase the completion of a
    // worker that finishes at once.
    IsDone(false);
    m_Thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void ThreadedJob::Abort() {
    if (!m_Thread.joinable()) return;
    m_Thread.request_stop();
    m_Thread.join();
}

bool ThreadedJob::Update() {
    if (!IsDone()) return false;
    OnFinished();
    return true;
}

void ThreadedJob::ThreadFunction(std::stop_token) {}
void ThreadedJob::OnFinished() {}

void ThreadedJob::Run(std::stop_token stop) {
    ThreadFunction(stop);
    IsDone(true);
}

}  // namespace mg
