/*
 * Turns a battle into one line of eight comma-separated fields and back. Header, Line and Parse
 * share one field order, so a new column has to be added to all three. The board text is not
 * written, so a parsed record has it empty.
 */
#include "app/autoplay/BattleLog.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace mbapp::BattleLog {

std::string Header() { return "level,attempt,won,battle_seconds,idle_seconds,gold,best_card,best_level"; }

std::string Line(const BattleRecord& r) {
  // Times to the millisecond: enough for the report, and the same text for the same career.
  char times[64];
  std::snprintf(times, sizeof times, "%.3f,%.3f", r.battleSeconds, r.idleSeconds);
  std::ostringstream s;
  s << r.level << ',' << r.attempt << ',' << (r.won ? 1 : 0) << ',' << times << ',' << r.gold << ',' << r.bestCard
    << ',' << r.bestLevel;
  return s.str();
}

std::optional<BattleRecord> Parse(const std::string& line) {
  std::vector<std::string> f;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) f.push_back(field);
  // A card name holding a comma would make nine fields and be refused. The header has eight too
  // and passes here; it fails at the first number.
  if (f.size() != 8) return std::nullopt;
  BattleRecord r;
  try {
    size_t used = 0;
    auto whole = [&](const std::string& t) {
      // `stoi` stops at the first character it cannot use, so "12x" would pass as 12; comparing
      // the used length refuses it.
      int v = std::stoi(t, &used);
      if (used != t.size()) throw std::invalid_argument(t);
      return v;
    };
    auto real = [&](const std::string& t) {
      double v = std::stod(t, &used);
      if (used != t.size()) throw std::invalid_argument(t);
      return v;
    };
    r.level = whole(f[0]);
    r.attempt = whole(f[1]);
    r.won = whole(f[2]) != 0;
    r.battleSeconds = real(f[3]);
    r.idleSeconds = real(f[4]);
    r.gold = whole(f[5]);
    r.bestCard = f[6];
    r.bestLevel = whole(f[7]);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return r;
}

}  // namespace mbapp::BattleLog
