#pragma once
// The balance table: many careers' battles folded into one row per level, with the levels no
// career won and the sudden difficulty jumps flagged. Pure data in, text, CSV and a chart out,
// so the same careers always give the same report.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayBot.h"

namespace mbapp {

struct LevelRow {
  int level = 0;
  int careers = 0;  // careers that fought at this level
  int wonBy = 0;    // of those, how many won it
  double firstTryWinRate = 0;
  double medianTries = 0;  // battles until the win (a career that never won counts its tries)
  double medianBattleSeconds = 0;
  double medianIdleMinutes = 0;  // waiting for income before the level was won
  std::string strongestCard;     // most common strongest card on the board at the deciding battle
  bool neverWon = false;
  bool jump = false;
};

class BalanceReport {
 public:
  // careers: each career's battles in the order fought.
  static BalanceReport Build(const std::vector<std::vector<BattleRecord>>& careers, int levels);

  const std::vector<LevelRow>& rows() const { return rows_; }
  void PrintTable(std::ostream& out) const;
  void WriteCsv(std::ostream& out) const;
  // Win rate (bars) and waiting (line) per level; false with a reason when it cannot be written.
  bool WritePng(const std::string& path, std::string* error) const;

 private:
  std::vector<LevelRow> rows_;
};

}  // namespace mbapp
