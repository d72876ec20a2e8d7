/*
 * Chooses the data folder, with a compiled-in path as the last resort.
 */
#include "app/AppOptions.h"

#include <filesystem>

namespace mbapp {
namespace fs = std::filesystem;

std::string ResolveDataDir(const std::string& option, const char* argv0) {
  if (!option.empty()) return option;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!ec) {
    // Two parent_path calls drop the file name and its folder: /usr/bin/game gives
    // /usr/share/mergebattle/assets.
    fs::path installed = exe.parent_path().parent_path() / "share" / kDataFolderName / "assets";
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  return MB_SOURCE_ASSETS;
}

}  // namespace mbapp
