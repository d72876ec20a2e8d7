/*
 * Turns 32-bit ARGB pixels into a complete PNG in memory and then writes it to disk in one go. The
 * image is cut into stripes that are filtered and compressed on separate threads, then joined in
 * order into one zlib stream with a combined checksum. That stream becomes a single IDAT chunk
 * between the header and end chunks, so the file is not opened until compression has succeeded.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {
namespace {

// PNG and zlib store numbers high byte first: 640 (0x280) becomes 0, 0, 2, 128.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool PngWriter::Write(const std::string& path, const uint32_t* pixels, int width, int height, int stride, bool bottomUp,
                      std::string* error, int level) {
  if (!pixels || width <= 0 || height <= 0) {
    if (error) *error = "no pixels to write to " + path;
    return false;
  }
  // The rows are cut into stripes that are filtered and packed side by side (as pigz does): each
  // stripe is a run of raw deflate blocks ending on a full flush, so they join into one stream,
  // and their checksums combine. Each row: filter type 1 ("sub": the difference to the pixel on
  // the left), RGBA bytes; flat areas become runs of zeros that even the fastest level packs well.
  const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
  // hardware_concurrency may return 0 when the count is unknown.
  unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  int stripes = static_cast<int>(std::min<unsigned>(hw, 8u));
  // Aims for at least 32 rows a stripe: height 100 allows 3, while height 20 gives 0 and is raised
  // to 1.
  stripes = std::max(1, std::min(stripes, height / 32));
  struct Stripe {
    std::vector<uint8_t> packed;
    uLong adler = 1;
    size_t rawSize = 0;
    bool ok = false;
  };
  std::vector<Stripe> parts(static_cast<size_t>(stripes));
  auto work = [&](int k) {
    // Neighbouring stripes share a bound, so no row is lost or doubled: height 100 in 3 stripes
    // gives 0-33, 33-66 and 66-100. Each worker writes only its own entry of parts, so no lock is
    // needed.
    int y0 = height * k / stripes, y1 = height * (k + 1) / stripes;
    Stripe& st = parts[static_cast<size_t>(k)];
    std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) {
      int srcRow = bottomUp ? height - 1 - y : y;
      const uint32_t* src = pixels + static_cast<size_t>(srcRow) * static_cast<size_t>(stride);
      uint8_t* dst = raw.data() + static_cast<size_t>(y - y0) * rowBytes;
      dst[0] = 1;
      // Reset for each row, since the filter takes the pixel left of the first one as zero.
      uint32_t prev = 0;
      for (int x = 0; x < width; ++x) {
        uint32_t p = src[x];
        uint8_t* o = dst + 1 + x * 4;
        // The cast keeps the difference modulo 256, dropping borrows from higher channels: red 10
        // after red 250 is stored as 16, and 250 + 16 wraps back to 10.
        o[0] = static_cast<uint8_t>((p >> 16) - (prev >> 16));
        o[1] = static_cast<uint8_t>((p >> 8) - (prev >> 8));
        o[2] = static_cast<uint8_t>(p - prev);
        o[3] = static_cast<uint8_t>((p >> 24) - (prev >> 24));
        prev = p;
      }
    }
    st.rawSize = raw.size();
    st.adler = adler32(1L, raw.data(), static_cast<uInt>(raw.size()));
    z_stream z{};
    // Negative window bits give raw deflate without a header or checksum; with them the stripes
    // could not simply be joined. If this fails, ok stays false and the caller reports it after
    // the join.
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, level == 1 ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK) return;
    st.packed.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = st.packed.data();
    z.avail_out = static_cast<uInt>(st.packed.size());
    // Only the last stripe may end the stream. The others flush to a byte boundary, so the next
    // stripe's bytes can follow directly.
    int rc = deflate(&z, k + 1 == stripes ? Z_FINISH : Z_FULL_FLUSH);
    st.ok = k + 1 == stripes ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
    st.packed.resize(z.total_out);
    deflateEnd(&z);
  };
  std::vector<std::thread> threads;
  for (int k = 1; k < stripes; ++k) threads.emplace_back(work, k);
  // The first stripe runs on the calling thread, and all the others are joined before any result
  // is read.
  work(0);
  for (auto& t : threads) t.join();
  std::vector<uint8_t> packed = {0x78, 0x01};  // zlib header: deflate, 32K window
  uLong adler = 1;
  for (const Stripe& st : parts) {
    if (!st.ok) {
      if (error) *error = "cannot compress the image for " + path;
      return false;
    }
    packed.insert(packed.end(), st.packed.begin(), st.packed.end());
    // Combining needs the uncompressed length of the added stripe, and must go in stripe order.
    adler = adler32_combine(adler, st.adler, static_cast<z_off_t>(st.rawSize));
  }
  Put32(packed, static_cast<uint32_t>(adler));
  const size_t packedSize = packed.size();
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
  // fclose comes first in the expression so that it runs even after a short write; it can also
  // report buffered data that failed to reach the disk.
  ok = std::fclose(f) == 0 && ok;
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace engine
