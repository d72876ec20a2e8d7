#pragma once
// A throw-away player profile in the temporary folder, for runs that must never spend the
// player's own progress (the demo, the bot's careers, the soak). Its files (the database, its
// journal and its lock) are cleared when it is made and removed when it goes.
#include <filesystem>
#include <string>

namespace mbapp {

class ScratchProfile {
 public:
  ScratchProfile() = default;
  ~ScratchProfile() { Remove(); }
  ScratchProfile(const ScratchProfile&) = delete;
  ScratchProfile& operator=(const ScratchProfile&) = delete;

  // Names it "<temporary folder>/mergebattle-<name>-<process id>.db", clears what an earlier
  // run may have left there and returns the path.
  std::string Make(const std::string& name);

 private:
  void Remove() const;
  std::filesystem::path path_;
};

}  // namespace mbapp
