#pragma once
// Maps the configuration file's JSON text onto a GameDate. Every list key must be present and
// every value must have its field's JSON type; keys matching no field are ignored. The reader
// goes on after a problem so that one pass reports all of them.
#include <string>
#include <string_view>

#include "config/ConfigIssue.h"
#include "config/GameDate.h"

struct GameDateReadResult {
  // False when the text is not JSON or its top level is not an object; formatError says why
  // ("not valid JSON at line 3, column 7: ...").
  bool parsed = false;
  std::string formatError;
  GameDate data;
  // Wrong types and missing lists: the game refuses a file with any of these.
  ConfigIssues errors;
  // Keys absent from records; the fields read as zero or an empty text.
  ConfigIssues missingFields;

  bool ok() const { return parsed && errors.empty(); }
};

class GameDateReader {
 public:
  static GameDateReadResult Parse(std::string_view text);
  // The fifteen list keys, in file order.
  static const char* const kListKeys[15];
};
