#pragma once
// One problem found in a configuration file: which list, which record, which field, and what is
// wrong. The reader reports type errors and absent keys; the checker adds broken references and
// broken rules.
#include <string>
#include <vector>

enum class IssueKind {
  Type,          // a value of the wrong JSON type, or a list that is missing or not a list
  MissingField,  // a key absent from a record (the field reads as zero or an empty text)
  Duplicate,     // a second record with an id already used (it is dropped)
  Reference,     // a link to a record that does not exist
  Rule,          // a requirement of the game that the data breaks
  Template,      // a template path with no file under the data folder
};

struct ConfigIssue {
  IssueKind kind = IssueKind::Rule;
  std::string list;    // "card_data"; empty for problems of the whole file
  std::string record;  // "\"dao_3\"" (quoted id), "#4" (position) or empty for the whole list
  std::string field;   // "next_id"; empty when no single field is at fault
  std::string message;

  // `card_data "dao_3" next_id: ...`
  std::string ToString() const;
};

using ConfigIssues = std::vector<ConfigIssue>;
