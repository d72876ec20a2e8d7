#pragma once
// Writes 32-bit pixels to a PNG file quickly: zlib at a low compression level with a cheap row
// filter, since a screenshot's cost is mostly compression. Stateless.
#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
 public:
  // pixels: 0xAARRGGBB words, rows `stride` words apart, the first row the image's top unless
  // bottomUp. level: zlib's 0..9. False with a message when the file cannot be written.
  static bool Write(const std::string& path, const uint32_t* pixels, int width, int height, int stride, bool bottomUp,
                    std::string* error, int level = kDefaultLevel);
  static constexpr int kDefaultLevel = 2;
};

}  // namespace engine
