/*
 * Collects notice lines in one string shared by the process: Post joins them with newlines, and
 * Take hands them out and empties it.
 */
#include "profile/RecoveryNotice.h"

namespace {

std::string& Pending() {
  static std::string text;
  return text;
}

}  // namespace

void RecoveryNotice::Post(const std::string& line) {
  std::string& text = Pending();
  text += (text.empty() ? "" : "\n") + line;
}

std::optional<std::string> RecoveryNotice::Take() {
  std::string& text = Pending();
  if (text.empty()) return std::nullopt;
  std::string out = std::move(text);
  // A moved-from string has an unspecified value; clearing it makes the next Take return nothing.
  text.clear();
  return out;
}

void RecoveryNotice::Clear() { Pending().clear(); }

void RecoveryNotice::ShowIfPosted(const std::function<void(const std::string&)>& show) {
  if (Pending().empty() || !show) return;
  if (auto text = Take()) show(*text);
}
