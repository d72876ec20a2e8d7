#pragma once
// A few threads that share out the items of one job with the thread that asks: ForEach(n, fn)
// runs fn(0) .. fn(n - 1), each once, in any order and on any of them, and returns when all
// have run. One job at a time; fn must not call ForEach.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  explicit WorkerPool(int helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void ForEach(size_t count, const std::function<void(size_t)>& fn);

 private:
  void Serve();
  void Work();

  std::vector<std::thread> threads_;
  std::mutex lock_;
  std::condition_variable wake_, finished_;
  uint64_t generation_ = 0;
  bool stopping_ = false;
  const std::function<void(size_t)>* job_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_{0};
  int busy_ = 0;  // helpers inside the job (under lock_)
};

}  // namespace engine
