// The scenario-script parser on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/headless/Script.h"

// Copies the bytes, embedded zeros included, parses them and also formats any reported error, so
// that path runs too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  mbapp::ParsedScript script = mbapp::ParseScript(text);
  if (script.error) (void)script.error->Describe();
  return 0;
}
