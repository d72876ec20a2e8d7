// The saved player record on arbitrary text: whatever reads back must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profile/PlayerVoJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  PlayerVoReadResult read = PlayerVoJson::Read(text);
  if (!read.parsed) return 0;
  std::string written = PlayerVoJson::Write(read.record);
  PlayerVoReadResult again = PlayerVoJson::Read(written);
  // Texts with broken UTF-8 are written with a replacement character, so only clean records
  // must come back exactly.
  if (!again.complete()) std::abort();
  if (PlayerVoJson::Write(again.record) != written) std::abort();
  return 0;
}
