#pragma once
// Files the crash tests handle around a profile: the profile with its journal and lock, and
// text files of one entry a line (scripts, write logs, what a child heard).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace killtest {

inline void RemoveProfile(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(file.string() + suffix);
}

inline void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << "\n";
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace killtest
