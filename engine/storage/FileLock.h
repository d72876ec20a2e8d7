#pragma once
// An exclusive advisory lock (flock) on a file itself, held from Acquire until Release or
// destruction. The lock belongs to the file, not to the name it was reached by: a symbolic or
// hard link to a locked file is refused as well. A second holder, in this process or another,
// is refused at once instead of waiting.
#include <string>

namespace engine {

class FileLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the file, creating it (empty) when missing. On Failed, error() holds the OS message.
  // The descriptor stays open until Release: closing any descriptor of a file drops the POSIX
  // locks the process holds on it, which is how SQLite locks, so Release must come after the
  // database on the file is closed.
  Result Acquire(const std::string& path);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  unsigned long long device_ = 0, inode_ = 0;
  std::string error_;
};

}  // namespace engine
