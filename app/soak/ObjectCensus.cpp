/*
 * Takes a snapshot of what the process and the scene hold, and compares two of them by node name.
 * TakeCensus reads memory figures from the system and the allocator, walks the node tree once and
 * asks the tween, timer, pool and profile code for their counts. Soldiers are tallied apart during
 * the walk, so Counts and NodeGrowth can leave them out.
 */
#include "app/soak/ObjectCensus.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "battle/BasicSoldier.h"
#include "engine/debug/DebugDump.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/time/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "profile/ProfileStorage.h"
#include "ui/PerfabManager.h"

namespace mbapp {

namespace {

// Once a soldier is met the flag holds for its whole subtree, so one nested inside another adds no
// second unit, while siblings are unaffected. Soldier nodes count in both totals: 3 plain nodes
// and a soldier of 3 give nodes 6 and unitNodes 3, which Counts reports as 3.
void CountTree(const engine::Node& node, ObjectCensus& c, bool inUnit) {
  if (!inUnit && node.GetComponent<BasicSoldier>()) {
    inUnit = true;
    ++c.units;
  }
  ++c.nodes;
  c.components += node.components().size();
  if (inUnit) {
    ++c.unitNodes;
    c.unitComponents += node.components().size();
  } else {
    ++c.nodesByName[node.name()];
  }
  for (const auto& child : node.children()) CountTree(*child, c, inUnit);
}

}  // namespace

// The colon is part of the key, so a field whose name merely begins the same does not match.
// strtol skips the blanks before the number and stops at the unit.
long ProcessStatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return 0;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::vector<std::pair<std::string, double>> ObjectCensus::Counts() const {
  return {{"nodes", static_cast<double>(nodes - unitNodes)},
          {"components", static_cast<double>(components - unitComponents)},
          {"tweens", static_cast<double>(tweens)},
          {"timers", static_cast<double>(timers)},
          {"pooled", static_cast<double>(pooled)},
          {"pool_held", static_cast<double>(poolHeld)},
          {"statements", static_cast<double>(statements)}};
}

ObjectCensus TakeCensus(engine::Scene& scene) {
  ObjectCensus c;
  c.rssMB = static_cast<double>(ProcessStatusKb("VmRSS")) / 1024.0;
  c.peakMB = static_cast<double>(ProcessStatusKb("VmHWM")) / 1024.0;
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that malloc maps directly are not in uordblks, so hblkhd is added.
  c.heapMB = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
  CountTree(scene.root(), c, false);
  // A scene without this system leaves the count at 0, as do a missing pool and a closed profile
  // below.
  if (auto* tweens = scene.FindSystem<engine::TweenSystem>()) c.tweens = tweens->ActiveCount();
  if (auto* timers = scene.FindSystem<engine::TimerSystem>()) c.timers = timers->PendingCount();
  if (PerfabManager* pool = PerfabManager::Instance()) {
    c.pooled = pool->PooledCount();
    c.poolHeld = pool->HeldTreeCount();
  }
  c.journalLines = engine::DebugDump::JournalLineCount();
  if (ProfileStorage::IsOpen()) c.statements = ProfileStorage::Database().PreparedStatementCount();
  return c;
}

}  // namespace mbapp

namespace mbapp {

// Names absent before count from 0, and names that shrank or vanished are left out. With coin
// going from 2 to 5 and spark new at 1, the result is "coin" +3, then "spark" +1.
std::vector<std::string> NodeGrowth(const ObjectCensus& before, const ObjectCensus& after, size_t maxNames) {
  std::vector<std::pair<long, std::string>> grown;
  for (const auto& [name, count] : after.nodesByName) {
    auto it = before.nodesByName.find(name);
    long was = it == before.nodesByName.end() ? 0 : static_cast<long>(it->second);
    if (static_cast<long>(count) > was) grown.emplace_back(static_cast<long>(count) - was, name);
  }
  // Equal growth is ordered by name, so the same two snapshots list the same names when maxNames
  // cuts the list.
  std::sort(grown.begin(), grown.end(),
            [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::vector<std::string> out;
  for (size_t i = 0; i < grown.size() && i < maxNames; ++i)
    out.push_back("\"" + grown[i].second + "\" +" + std::to_string(grown[i].first));
  return out;
}

}  // namespace mbapp
