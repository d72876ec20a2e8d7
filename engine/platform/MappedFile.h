#pragma once
// A file's bytes mapped read-only into memory for as long as the object lives: pages are read
// when first touched and shared with every other process that maps the same file.
#include <cstddef>
#include <string>

namespace engine {

class MappedFile {
 public:
  // Empty (data() null) when the file cannot be opened or is empty.
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace engine
