#pragma once
// Reads a whole data file into memory, refusing what no data file of the game can be: folders,
// devices and pipes (a path to /dev/zero must not read forever) and files past a size limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Far above any file the game ships (the configuration is well under a megabyte).
inline constexpr size_t kDataFileLimit = 64u * 1024 * 1024;

// The file's bytes, or nothing with *error set to the reason ("is a folder, not a file",
// "is larger than 64 MB", "no such file", or the OS message).
std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::string* error = nullptr,
                                        size_t limit = kDataFileLimit);
// The same for a stream that has no size (standard input): stops with an error past the limit.
std::optional<std::string> ReadStreamText(std::istream& in, std::string* error = nullptr,
                                          size_t limit = kDataFileLimit);

}  // namespace engine
