/*
 * Checks a queue that carries work from any thread to the one that drains it. Posting only stores
 * the work; a drain runs it in posting order, and work posted meanwhile is left for the next
 * drain.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/services/MainThreadQueue.h"

namespace engine {
namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    // The queue is one shared instance, so work left by an earlier test would upset the counts.
    void SetUp() override { queue.drain(); }
    MainThreadQueue& queue = MainThreadQueue::instance();
};

TEST_F(MainThreadQueueTest, RunsWorkInPostingOrderOnDrain) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) queue.post([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.pending(), 3u);
    queue.drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForNextDrain) {
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
        // A drain called from within a drain must run nothing, or runs would already be 2 after
        // the outer call.
        queue.drain();
    });
    queue.drain();
    EXPECT_EQ(runs, 1);
    queue.drain();
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, WorkFromOtherThreadsRunsOnTheDrainingThread) {
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 250;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain integers are enough, because the counting happens in the posted work and that runs on
    // the draining thread alone.
    int runs = 0;
    int runsElsewhere = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < kPostsEach; ++i) {
                queue.post([&] {
                    ++runs;
                    if (std::this_thread::get_id() != mainThread) ++runsElsewhere;
                });
            }
        });
    }
    // These drains overlap with the posting threads. Whatever they miss is picked up by the drain
    // after the joins, which brings the total to 4 * 250 = 1000.
    for (int i = 0; i < 100; ++i) queue.drain();
    for (std::thread& poster : posters) poster.join();
    queue.drain();
    EXPECT_EQ(runs, kThreads * kPostsEach);
    EXPECT_EQ(runsElsewhere, 0);
}

TEST_F(MainThreadQueueTest, EmptyWorkIsIgnored) {
    // Calling an empty std::function would throw, so it must be dropped when posted.
    queue.post(nullptr);
    EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
}  // namespace engine
