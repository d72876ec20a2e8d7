#include "engine/platform/WorkerPool.h"

namespace engine {

WorkerPool::WorkerPool(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::ForEach(size_t count, const std::function<void(size_t)>& fn) {
  if (count == 0) return;
  if (threads_.empty() || count == 1) {
    for (size_t i = 0; i < count; ++i) fn(i);
    return;
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    job_ = &fn;
    count_ = count;
    next_.store(0);
    ++generation_;
  }
  wake_.notify_all();
  Work();
  // Every item is taken once this thread's share returns; the ones still running belong to
  // helpers that are busy, and fn may go once none is.
  std::unique_lock<std::mutex> hold(lock_);
  finished_.wait(hold, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void WorkerPool::Work() {
  for (size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
}

void WorkerPool::Serve() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [&] { return stopping_ || (generation_ != seen && job_); });
      if (stopping_) return;
      seen = generation_;
      ++busy_;
    }
    Work();
    std::lock_guard<std::mutex> hold(lock_);
    if (--busy_ == 0) finished_.notify_all();
  }
}

}  // namespace engine
