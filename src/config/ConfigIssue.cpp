/*
 * Builds one printable line from an issue, leaving out empty parts and their spaces.
 */
#include "config/ConfigIssue.h"

std::string ConfigIssue::ToString() const {
  std::string out = list;
  auto add = [&out](const std::string& part) {
    if (part.empty()) return;
    if (!out.empty()) out += ' ';
    out += part;
  };
  add(record);
  add(field);
  return out + ": " + message;
}
