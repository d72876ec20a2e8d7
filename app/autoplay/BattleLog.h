#pragma once
// The battles of a career as CSV, one line each: what an autoplay run writes for the balance
// report to read back. Plain functions over BattleRecord.
#include <optional>
#include <string>

#include "app/autoplay/AutoplayBot.h"

namespace mbapp {

namespace BattleLog {
std::string Header();
std::string Line(const BattleRecord& r);
// A line back into its record; nothing for the header or a damaged line.
std::optional<BattleRecord> Parse(const std::string& line);
}  // namespace BattleLog

}  // namespace mbapp
