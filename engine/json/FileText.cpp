/*
 * Reads a file or stream into a string under a byte limit. ReadFileText checks kind and size
 * before opening, reads that many bytes at once, then has ReadStreamText fetch anything beyond
 * them. Failures return nullopt, with the reason in *error when the caller passed one.
 */
#include "engine/json/FileText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>

namespace engine {

namespace fs = std::filesystem;

namespace {

void Set(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string Megabytes(size_t limit) { return std::to_string(limit / (1024 * 1024)) + " MB"; }

}  // namespace

std::optional<std::string> ReadFileText(const fs::path& file, std::string* error, size_t limit) {
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) {
    Set(error, "no such file");
    return std::nullopt;
  }
  if (fs::is_directory(st)) {
    Set(error, "is a folder, not a file");
    return std::nullopt;
  }
  // Checked before opening, because opening a pipe can block until something writes to it.
  if (!fs::is_regular_file(st)) {
    Set(error, "is not a regular file");
    return std::nullopt;
  }
  uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    Set(error, ec.message());
    return std::nullopt;
  }
  if (size > limit) {
    Set(error, "is larger than " + Megabytes(limit));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Set(error, std::strerror(errno));
    return std::nullopt;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Keeps only what arrived: a file measured at 100 bytes but cut to 80 gives 80, not 20 trailing
  // zeros.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    Set(error, "read error");
    return std::nullopt;
  }
  // A file that grew since its size was taken is read on, still within the limit.
  auto rest = ReadStreamText(in, error, limit - text.size());
  if (!rest) return std::nullopt;
  return text + *rest;
}

std::optional<std::string> ReadStreamText(std::istream& in, std::string* error, size_t limit) {
  std::string text;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    size_t got = static_cast<size_t>(in.gcount());
    // Compared by subtraction so that no sum can overflow; text never grows past limit, so the
    // difference cannot wrap.
    if (got > limit - text.size()) {
      Set(error, "is larger than " + Megabytes(limit));
      return std::nullopt;
    }
    text.append(buffer, got);
  }
  // Reaching the end sets eofbit and failbit as a matter of course; only badbit means the read
  // itself broke.
  if (in.bad()) {
    Set(error, "read error");
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
