#pragma once
// Writes the player record as JSON text and reads it back. Every map keeps its order (the
// board's order is the order free cells are searched), every field is read back as written.
// Reading never throws: each field is read on its own, and each entry of a map or list on its
// own, so one bad entry spoils only itself.
#include <string>
#include <string_view>
#include <vector>

#include "profile/PlayerVo.h"

struct PlayerVoFieldProblem {
  std::string field;     // "heroCardBag"
  std::string reason;    // "missing", or what is wrong with the value
  bool partial = false;  // one entry was dropped; the field's other entries were read
};

struct PlayerVoReadResult {
  // False when the text is not a JSON object at all; formatError says why.
  bool parsed = false;
  std::string formatError;
  // Every field that could be read; the others stay empty.
  PlayerVo record;
  // Fields that are absent or hold something that is not their type, in declaration order.
  std::vector<PlayerVoFieldProblem> problems;

  // Read, perhaps without some of its entries.
  bool HasField(std::string_view field) const;
  bool complete() const { return parsed && problems.empty(); }
};

class PlayerVoJson {
 public:
  static std::string Write(const PlayerVo& record);
  static PlayerVoReadResult Read(std::string_view text);
  // The saved field names, in declaration order.
  static const std::vector<std::string>& FieldNames();
};
