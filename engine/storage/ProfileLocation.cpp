// Where profiles live on disk, and moving a damaged one out of the way.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Clock.h"
#include "engine/storage/ProfileDatabase.h"

namespace engine {

namespace fs = std::filesystem;

static void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The explicit length 2 below keeps the NUL in the set of refused characters. A name with a NUL
// inside would be cut short there once it reached the system as a C string.
std::optional<fs::path> ProfileDatabase::DefaultPath(std::string_view folderName, std::string* error) {
  // One plain name: a path here would put the profile somewhere nobody asked for.
  if (folderName.empty() || folderName == "." || folderName == ".." ||
      folderName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    SetError(error, "\"" + std::string(folderName) + "\" is not a folder name");
    return std::nullopt;
  }
  fs::path base;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    // Declared outside the if because home may point into this string until base is built below.
    // The passwd entry is copied into it, as getpwuid returns storage that later calls may
    // overwrite.
    std::string fromPasswd;
    if (!home || !*home) {
      if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) fromPasswd = pw->pw_dir;
      home = fromPasswd.empty() ? nullptr : fromPasswd.c_str();
    }
    if (!home) {
      SetError(error, "no home folder: set HOME or XDG_DATA_HOME");
      return std::nullopt;
    }
    base = fs::path(home) / ".local" / "share";
  }
  fs::path folder = base / folderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories returns false for a folder that already exists, so its return value is no
  // test of success; the error code and the folder itself are.
  if (ec || !fs::is_directory(folder)) {
    SetError(error, "cannot create " + folder.string() + ": " + (ec ? ec.message() : "not a folder"));
    return std::nullopt;
  }
  return folder / "profile.db";
}

std::optional<fs::path> ProfileDatabase::MoveAside(const fs::path& file, std::string* error) {
  std::error_code ec;
  // symlink_status looks at the name itself, not at what it links to, so a dangling link still
  // counts as present.
  if (!fs::exists(fs::symlink_status(file, ec))) {
    SetError(error, file.string() + ": no such file");
    return std::nullopt;
  }
  CivilTime t = Clock::ToCivil(Clock::LocalSeconds());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::string base = file.string() + ".broken-" + stamp;
  fs::path target = base;
  // A stray "-wal" also makes a name taken: SQLite would adopt it as the journal of the file moved
  // there.
  auto taken = [&ec](const fs::path& p) {
    return fs::exists(fs::symlink_status(p, ec)) || fs::exists(fs::symlink_status(p.string() + "-wal", ec));
  };
  // If both the plain name and "-2" are taken, the result ends in "-3".
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
  // The main file goes first, so when this fails nothing has moved yet.
  fs::rename(file, target, ec);
  if (ec) {
    SetError(error, "cannot move " + file.string() + " aside: " + ec.message());
    return std::nullopt;
  }
  // The journal companions travel with it, so the moved file can still be opened as it was.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = file.string() + suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, target.string() + suffix, ec);
    if (ec) {
      SetError(error, "moved " + file.string() + " but not " + companion.string() + ": " + ec.message());
      // The main file is already at its new place, so its path is returned even though error is
      // set. A caller who cares about the companions must look at error as well.
      return target;
    }
  }
  return target;
}

}  // namespace engine
