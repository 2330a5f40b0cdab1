/*
 * Checks three small helpers: comparing, hashing and printing tuples, a fixed-size queue of
 * indices, and a job that runs on its own thread. The queue tests drain a prefilled ring and then
 * reuse its slots, so an index may come back after it was taken out. The job tests follow one
 * order of calls: Start, then Update polled until it returns true, or Abort to end a worker early.
 */
#include "assets/threaded_job.h"
#include "assets/todolist.h"
#include "assets/tuples.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <unordered_map>

namespace mg {
namespace {

TEST(Tuples, ValueEqualityHashAndText) {
    const auto a = std::make_tuple(1, 2), b = std::make_tuple(1, 2), c = std::make_tuple(2, 1);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The expected values start at 17 and take in each item as h * 23 + item: (17 * 23 + 1) * 23 +
    // 2 = 9018, so the order of the items counts.
    EXPECT_EQ(GetHashCode(a), 9018);
    EXPECT_EQ(GetHashCode(std::make_tuple(-5, 7)), 8993 - 115 + 7);
    EXPECT_EQ(GetHashCode(std::make_tuple(1, 2, 3)), (8993 + 23 + 2) * 23 + 3);
    EXPECT_EQ(ToString(a), "Tuple(1, 2)");
    std::unordered_map<std::tuple<int, int>, int, TupleHash> edges{{a, 5}};
    EXPECT_EQ(edges.count(b), 1u);
    EXPECT_EQ(edges.count(c), 0u);
}

TEST(Todolist, TreeFillComesOutCoarseToFineThenZero) {
    todolist q(8);
    q.fillliketree();
    EXPECT_EQ(q.count(), 8);  // a full ring
    EXPECT_EQ(q.get(), 4);
    EXPECT_EQ(q.count(), 7);
    std::vector<int> rest;
    while (q.any()) rest.push_back(q.get());
    EXPECT_EQ(rest, (std::vector<int>{2, 6, 1, 3, 5, 7, 0}));
    EXPECT_EQ(q.get(), -1);
    EXPECT_EQ(q.count(), 0);

    todolist nine(9);
    nine.fillliketree();
    // The odd multiples of 8, then 4, 2 and 1 below the size come out in that order, and 0 goes
    // last.
    EXPECT_EQ(nine.what, (std::vector<int>{8, 4, 2, 6, 1, 3, 5, 7, 0}));

    todolist one(1);
    one.fillliketree();
    EXPECT_EQ(one.get(), 0);
    EXPECT_EQ(one.get(), -1);
}

TEST(Todolist, QueuesEachIndexOnceAndAgainAfterItCameOut) {
    todolist q(4);
    q.fillliketree();
    while (q.any()) q.get();  // every slot is now empty
    q.add(2);
    q.add(2);
    EXPECT_EQ(q.count(), 1);
    q.add(3);
    EXPECT_EQ(q.get(), 2);
    q.add(2);  // queued again at the write position
    EXPECT_EQ(q.get(), 3);
    EXPECT_EQ(q.get(), 2);
    const int posr = q.posr, posw = q.posw;
    EXPECT_EQ(q.get(), -1);  // empty: nothing changes
    EXPECT_EQ(q.posr, posr);
    EXPECT_EQ(q.posw, posw);
    EXPECT_THROW(q.add(4), std::out_of_range);
    EXPECT_THROW(q.add(-1), std::out_of_range);
}

TEST(Todolist, SizeZeroIsAnEmptyQueue) {
    todolist q(0);
    q.fillliketree();
    EXPECT_FALSE(q.any());
    EXPECT_EQ(q.get(), -1);
    EXPECT_EQ(q.count(), 0);
    EXPECT_THROW(q.add(0), std::out_of_range);
    EXPECT_THROW(todolist(-1), std::invalid_argument);
}

class CountingJob : public ThreadedJob {
public:
    // The worker uses this class's members and its ThreadFunction, which are gone by the time the
    // base destructor runs, so it must be stopped here.
    ~CountingJob() override { Abort(); }
    std::atomic<int> work{0};
    int finished = 0;
    // A plain bool that the worker reads, so set it before Start.
    bool runUntilStopped = false;

protected:
    void ThreadFunction(std::stop_token stop) override {
        work = 42;
        while (runUntilStopped && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void OnFinished() override { ++finished; }
};

TEST(ThreadedJob, FinishesOnTheMainThreadOnceDone) {
    CountingJob job;
    EXPECT_FALSE(job.Update());
    job.Start();
    while (!job.Update()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(job.work, 42);
    EXPECT_EQ(job.finished, 1);
    job.Start();  // a finished job may run again
    while (!job.Update()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(job.finished, 2);
}

TEST(ThreadedJob, AbortStopsAWorkerThatWaitsForIt) {
    CountingJob job;
    job.runUntilStopped = true;
    job.Start();
    EXPECT_THROW(job.Start(), std::logic_error);
    job.Abort();
    EXPECT_TRUE(job.IsDone());
}

}  // namespace
}  // namespace mg
