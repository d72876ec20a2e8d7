/*
 * Builds a per-process database path in the temporary folder and deletes its files.
 */
#include "app/ScratchProfile.h"

#include <unistd.h>

#include <system_error>

namespace mbapp {

std::string ScratchProfile::Make(const std::string& name) {
  Remove();
  path_ = std::filesystem::temp_directory_path() /
          ("mergebattle-" + name + "-" + std::to_string(static_cast<long>(::getpid())) + ".db");
  Remove();
  return path_.string();
}

void ScratchProfile::Remove() const {
  // Before Make the path is empty, and the suffixes alone would name files in the working
  // directory.
  if (path_.empty()) return;
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path_.string() + suffix, ec);
}

}  // namespace mbapp
