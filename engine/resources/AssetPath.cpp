/*
 * Maps resource names to files below one root shared by the whole process. ReadText goes through
 * Resolve first, so it refuses the same names.
 */
#include "engine/resources/AssetPath.h"

#include <fstream>
#include <sstream>

#include "engine/json/FileText.h"

namespace engine {
namespace fs = std::filesystem;

static fs::path& RootRef() {
  static fs::path root = "assets";
  return root;
}

void AssetPath::SetRoot(fs::path root) { RootRef() = std::move(root); }
const fs::path& AssetPath::Root() { return RootRef(); }

std::optional<fs::path> AssetPath::Resolve(std::string_view resourcePath) {
  if (resourcePath.empty() || resourcePath.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path rel(resourcePath);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  // Weakly canonical paths may end in parts that do not exist, so a missing file still resolves
  // and only reading it fails.
  fs::path root = fs::weakly_canonical(RootRef(), ec);
  if (ec) return std::nullopt;
  fs::path full = fs::weakly_canonical(root / rel, ec);
  if (ec) return std::nullopt;
  // A link inside the data folder must not lead out of it either.
  auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (r != root.end()) return std::nullopt;
  return full;
}

std::optional<std::string> AssetPath::ReadText(std::string_view resourcePath) {
  auto p = Resolve(resourcePath);
  if (!p) return std::nullopt;
  return ReadFileText(*p);
}

}  // namespace engine
