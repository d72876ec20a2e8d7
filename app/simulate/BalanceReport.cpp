/*
 * Folds the battles of many careers into one row per level and renders the rows as a text table,
 * CSV or a bar chart. Build does all the calculating, including the flags that depend on the row
 * before; the three writers only read the finished rows. Careers that never fought at a level are
 * left out of its rates and medians, so the later rows may rest on fewer careers than the first.
 */
#include "app/simulate/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "engine/render/PngWriter.h"

namespace mbapp {

namespace {

// Takes a copy because it sorts. {3, 1, 2} gives 2, {1, 2, 3, 10} gives 2.5, and an empty list
// gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string Fixed(double v, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// A jump: the first try suddenly much less likely to win, or many more tries needed.
constexpr double kJumpWinRateDrop = 0.5;
// The factor is held against the previous level's median and the floor stops small numbers from
// counting: from 1 to 2 tries is a doubling but below 3, so no jump, while from 2 to 4 is one.
constexpr double kJumpTriesFactor = 2.0;
constexpr double kJumpTriesFloor = 3.0;

}  // namespace

// The target level itself gets no row, since a career has arrived there once it wins the level
// before: levels 50 gives rows 1 to 49, and anything below 2 gives none.
BalanceReport BalanceReport::Build(const std::vector<std::vector<BattleRecord>>& careers, int levels) {
  BalanceReport report;
  for (int level = 1; level < levels; ++level) {
    LevelRow row;
    row.level = level;
    std::vector<double> tries, battle, idle;
    std::map<std::string, int> strongest;
    int firstWins = 0;
    for (const auto& career : careers) {
      int fought = 0;
      bool won = false;
      double waited = 0;
      std::string card;
      for (const auto& b : career) {
        if (b.level != level) continue;
        ++fought;
        battle.push_back(b.battleSeconds);
        waited += b.idleSeconds;
        // Overwritten by each battle, so it ends as the card of the winning battle, or of the last
        // loss when the level was not won.
        card = b.bestCard;
        if (b.attempt == 1 && b.won) ++firstWins;
        if (b.won) {
          won = true;
          // Battles after the first win at this level are ignored, so replays add nothing to tries
          // or waiting.
          break;
        }
      }
      if (!fought) continue;
      ++row.careers;
      row.wonBy += won ? 1 : 0;
      tries.push_back(fought);
      // Waiting is summed over the career's tries, giving one value per career. Battle times go in
      // one by one, so a career with many tries weighs more in that median.
      idle.push_back(waited / 60.0);
      ++strongest[card];
    }
    if (row.careers == 0) {
      // Nobody got this far, so the level counts as not won and the figures stay at 0.
      row.neverWon = true;
    } else {
      row.firstTryWinRate = static_cast<double>(firstWins) / row.careers;
      row.medianTries = Median(tries);
      row.medianBattleSeconds = Median(battle);
      row.medianIdleMinutes = Median(idle);
      row.neverWon = row.wonBy == 0;
      int most = 0;
      for (const auto& [card, count] : strongest)  // ordered: ties go to the first name
        if (count > most) {
          most = count;
          row.strongestCard = card;
        }
    }
    // Only the level just before is compared, so a slow slide is not flagged: a win rate from 1.0
    // to 0.5 is a jump, but 1.0, 0.7, 0.4 is not. A row without careers is neither flagged nor
    // used as a base.
    if (!report.rows_.empty() && row.careers > 0) {
      const LevelRow& prev = report.rows_.back();
      if (prev.careers > 0 && (prev.firstTryWinRate - row.firstTryWinRate >= kJumpWinRateDrop ||
                               row.medianTries >= std::max(kJumpTriesFloor, kJumpTriesFactor * prev.medianTries)))
        row.jump = true;
    }
    report.rows_.push_back(row);
  }
  return report;
}

void BalanceReport::PrintTable(std::ostream& out) const {
  char line[160];
  std::snprintf(line, sizeof line, "%5s %7s %9s %7s %9s %9s  %-10s %s\n", "level", "careers", "1st win", "tries",
                "battle s", "idle min", "strongest", "flags");
  out << line;
  for (const auto& r : rows_) {
    std::string flags;
    if (r.neverWon) flags += "NEVER WON ";
    if (r.jump) flags += "JUMP";
    // The column widths repeat those of the header; the percentage takes 8 places plus its sign to
    // fill the header's 9. Change both together.
    std::snprintf(line, sizeof line, "%5d %7d %8.0f%% %7.1f %9.1f %9.1f  %-10s %s\n", r.level, r.careers,
                  r.firstTryWinRate * 100.0, r.medianTries, r.medianBattleSeconds, r.medianIdleMinutes,
                  r.strongestCard.empty() ? "-" : r.strongestCard.c_str(), flags.c_str());
    out << line;
  }
  int never = 0, jumps = 0;
  for (const auto& r : rows_) {
    never += r.neverWon ? 1 : 0;
    jumps += r.jump ? 1 : 0;
  }
  out << "levels no career won: " << never << "; sudden jumps: " << jumps << "\n";
}

void BalanceReport::WriteCsv(std::ostream& out) const {
  out << "level,careers,won_by,first_try_win_rate,median_tries,median_battle_seconds,median_idle_minutes,"
         "strongest_card,never_won,jump\n";
  for (const auto& r : rows_)
    out << r.level << ',' << r.careers << ',' << r.wonBy << ',' << Fixed(r.firstTryWinRate, 3) << ','
        << Fixed(r.medianTries, 1) << ',' << Fixed(r.medianBattleSeconds, 2) << ',' << Fixed(r.medianIdleMinutes, 2)
        << ',' << r.strongestCard << ',' << (r.neverWon ? 1 : 0) << ',' << (r.jump ? 1 : 0) << '\n';
}

// Paints into a pixel array in memory and writes it out at the end. Rows count downwards, so
// heights are subtracted from the bottom. Later shapes cover earlier ones, which puts the waiting
// line over the bars.
bool BalanceReport::WritePng(const std::string& path, std::string* error) const {
  constexpr int kW = 960, kH = 480, kMargin = 30;
  constexpr uint32_t kBack = 0xFFFFFFFF, kGrid = 0xFFDDDDDD, kAxis = 0xFF444444, kWin = 0xFF4CAF50, kNever = 0xFFE53935,
                     kWait = 0xFFFF9800, kJump = 0xFF7B1FA2;
  std::vector<uint32_t> px(static_cast<size_t>(kW) * kH, kBack);
  auto put = [&](int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = c;
  };
  // Corners may come in either order and both ends are painted, so equal corners still give one
  // pixel.
  auto rect = [&](int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) put(x, y, c);
  };
  const int left = kMargin, right = kW - kMargin, top = kMargin, bottom = kH - kMargin;
  const int plotH = bottom - top;
  // Quarter lines of the win rate, and the axes.
  for (int q = 0; q <= 4; ++q) rect(left, bottom - plotH * q / 4, right, bottom - plotH * q / 4, kGrid);
  rect(left, top, left, bottom, kAxis);
  rect(left, bottom, right, bottom, kAxis);
  // At least 1, so an empty report draws bare axes instead of dividing by zero.
  size_t n = std::max<size_t>(rows_.size(), 1);
  double slot = static_cast<double>(right - left) / static_cast<double>(n);
  double maxIdle = 0;
  for (const auto& r : rows_) maxIdle = std::max(maxIdle, r.medianIdleMinutes);
  int lastX = -1, lastY = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const LevelRow& r = rows_[i];
    // The pixel taken off at each side leaves a gap between bars: 90 rows over 900 pixels give
    // slots of 10, with bars at 31 to 39, then 41 to 49.
    int x0 = left + static_cast<int>(std::lround(slot * static_cast<double>(i))) + 1;
    int x1 = left + static_cast<int>(std::lround(slot * static_cast<double>(i + 1))) - 1;
    if (r.level % 10 == 0) rect((x0 + x1) / 2, bottom, (x0 + x1) / 2, bottom + 8, kAxis);  // every tenth level
    if (r.neverWon) {
      rect(x0, top, x1, bottom - 1, kNever);
    } else {
      int h = static_cast<int>(std::lround(r.firstTryWinRate * plotH));
      // Without this test a rate of 0 would still show, because rect would order the crossed
      // corners and paint two rows.
      if (h > 0) rect(x0, bottom - h, x1, bottom - 1, kWin);
    }
    if (r.jump) rect(x0, top - 12, x1, top - 4, kJump);
    // Waiting as a line over the bars, scaled to the longest wait.
    int cx = (x0 + x1) / 2;
    // The longest median wait touches the top of the plot; when nobody waited, the line lies on
    // the axis.
    int cy = bottom - (maxIdle > 0 ? static_cast<int>(std::lround(r.medianIdleMinutes / maxIdle * plotH)) : 0);
    if (lastX >= 0) {
      // Stepping along the longer of the two distances leaves no holes in steep parts. The divisor
      // is at least 1 for two points that coincide.
      int steps = std::max(std::abs(cx - lastX), std::abs(cy - lastY));
      for (int s = 0; s <= steps; ++s) {
        int x = lastX + (cx - lastX) * s / std::max(steps, 1), y = lastY + (cy - lastY) * s / std::max(steps, 1);
        rect(x - 1, y - 1, x + 1, y + 1, kWait);
      }
    }
    rect(cx - 3, cy - 3, cx + 3, cy + 3, kWait);
    lastX = cx;
    lastY = cy;
  }
  return engine::PngWriter::Write(path, px.data(), kW, kH, kW, false, error);
}

}  // namespace mbapp
