// The pool that shares out the GL world pass's walk: every item of a job runs once, the job is
// whole when ForEach returns, and job after job reuses the same threads.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/platform/WorkerPool.h"

using engine::WorkerPool;

TEST(WorkerPool, EveryItemRunsOnceAndTheJobIsWholeWhenForEachReturns) {
  for (int helpers : {0, 1, 3}) {
    WorkerPool pool(helpers);
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{1000}}) {
      for (int round = 0; round < 20; ++round) {
        std::vector<int> runs(count, 0);
        std::atomic<int> total{0};
        pool.ForEach(count, [&](size_t i) {
          ++runs[i];
          total.fetch_add(1);
        });
        EXPECT_EQ(total.load(), static_cast<int>(count)) << helpers << " helpers, " << count << " items";
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i], 1) << "item " << i << " of " << count;
      }
    }
  }
}
