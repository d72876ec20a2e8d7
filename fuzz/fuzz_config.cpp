// The configuration reader and checker on arbitrary text: they may refuse it, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/ConfigChecker.h"
#include "config/GameDateReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  GameDateReadResult read = GameDateReader::Parse(text);
  if (read.parsed) {
    ConfigIssues issues = ConfigChecker::CheckRead(read, [](const std::string& path) { return path.size() % 2 == 0; });
    for (const ConfigIssue& issue : issues) (void)issue.ToString();
  }
  return 0;
}
