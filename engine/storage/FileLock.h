#pragma once
// An exclusive advisory lock on a file (flock), held from Acquire until Release or destruction.
// A second holder, in this process or another, is refused at once instead of waiting.
#include <string>

namespace engine {

class FileLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Creates the lock file when missing. On Failed, error() holds the OS message.
  Result Acquire(const std::string& path);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace engine
