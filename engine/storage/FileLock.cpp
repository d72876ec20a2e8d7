#include "engine/storage/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace {

using FileId = std::pair<unsigned long long, unsigned long long>;  // device, inode

// The files this process holds locks on. flock would refuse a second descriptor here too, but
// refusing it must not close a descriptor of a file this process's SQLite has open (that would
// drop SQLite's own locks), so a second open in this process is turned away before it opens.
// Never destroyed: a profile held by a static object is closed during exit, possibly after this
// set would have been.
std::set<FileId>& HeldHere() {
  static auto* held = new std::set<FileId>();
  return *held;
}

FileId IdOf(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace

FileLock::Result FileLock::Acquire(const std::string& path) {
  Release();
  error_.clear();
  const std::string busy = "another running copy of the game holds " + path;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && HeldHere().count(IdOf(st))) {
    error_ = busy;
    return Result::HeldElsewhere;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  if (::fstat(fd, &st) != 0) {
    error_ = std::string("cannot examine ") + path + ": " + std::strerror(errno);
    ::close(fd);
    return Result::Failed;
  }
  if (HeldHere().count(IdOf(st))) {
    // Swapped under us for a file we hold: keep the descriptor open rather than close it.
    static std::vector<int> parked;
    parked.push_back(fd);
    error_ = busy;
    return Result::HeldElsewhere;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EINTR) continue;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error_ = busy;
      return Result::HeldElsewhere;
    }
    error_ = std::string("cannot lock ") + path + ": " + std::strerror(err);
    return Result::Failed;
  }
  fd_ = fd;
  std::tie(device_, inode_) = IdOf(st);
  HeldHere().insert({device_, inode_});
  return Result::Acquired;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  HeldHere().erase({device_, inode_});
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
