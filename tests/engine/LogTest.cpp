// Log lines from several threads at once (the sound device opens beside the window's first
// frames and reports from its own thread): every line arrives whole, once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

using namespace engine;

TEST(Log, LinesFromSeveralThreadsAtOnceAllArriveWhole) {
  LogCapture capture;
  constexpr int kThreads = 6, kLines = 400;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  const auto texts = capture.texts();
  ASSERT_EQ(texts.size(), static_cast<size_t>(kThreads * kLines));
  std::set<std::string> distinct(texts.begin(), texts.end());
  EXPECT_EQ(distinct.size(), texts.size());
  EXPECT_TRUE(capture.Contains("thread 5 line 399"));
  EXPECT_EQ(Log::Recent(10).size(), 10u);
}
