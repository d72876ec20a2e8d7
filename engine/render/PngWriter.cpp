#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool PngWriter::Write(const std::string& path, const uint32_t* pixels, int width, int height, int stride,
                      bool bottomUp, std::string* error, int level) {
  if (!pixels || width <= 0 || height <= 0) {
    if (error) *error = "no pixels to write to " + path;
    return false;
  }
  // Each row: filter type 1 ("sub": the difference to the pixel on the left), RGBA bytes. Flat
  // areas then become runs of zeros that even the fastest zlib level packs well.
  const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
  std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    int srcRow = bottomUp ? height - 1 - y : y;
    const uint32_t* src = pixels + static_cast<size_t>(srcRow) * static_cast<size_t>(stride);
    uint8_t* dst = raw.data() + static_cast<size_t>(y) * rowBytes;
    dst[0] = 1;
    uint8_t pr = 0, pg = 0, pb = 0, pa = 0;
    for (int x = 0; x < width; ++x) {
      uint32_t p = src[x];
      auto r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p),
           a = static_cast<uint8_t>(p >> 24);
      uint8_t* o = dst + 1 + x * 4;
      o[0] = static_cast<uint8_t>(r - pr);
      o[1] = static_cast<uint8_t>(g - pg);
      o[2] = static_cast<uint8_t>(b - pb);
      o[3] = static_cast<uint8_t>(a - pa);
      pr = r;
      pg = g;
      pb = b;
      pa = a;
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK) {
    if (error) *error = "cannot compress the image for " + path;
    return false;
  }
  std::vector<uint8_t> out;
  out.reserve(packedSize + 64);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), signature, signature + 8);
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", header.data(), header.size());
  Chunk(out, "IDAT", packed.data(), packedSize);
  Chunk(out, "IEND", nullptr, 0);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace engine
