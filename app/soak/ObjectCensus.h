#pragma once
// What a running game holds at one moment, for telling a leak from a working set: the process's
// resident memory, the scene's nodes and components, running tweens and pending timers, the
// pooled widgets, the debug journals and the profile's prepared statements.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace mbapp {

struct ObjectCensus {
  double rssMB = 0;       // resident now
  double peakMB = 0;      // highest resident since the process started (or the peak was reset)
  double heapMB = 0;      // handed out by malloc and not freed: grows with a leak, not with fragments
  size_t nodes = 0;       // in the scene's tree, the root included
  size_t components = 0;  // on those nodes
  // Of those, the soldiers' (the board's, the enemy line-up's, a battle's): they follow the cards
  // the player holds and the level, so they grow with the career, and the counts that must stay
  // flat leave them out.
  size_t units = 0, unitNodes = 0, unitComponents = 0;
  size_t tweens = 0;                          // alive
  size_t timers = 0;                          // delayed and repeating calls and sequences still to run
  size_t pooled = 0;                          // widgets in the pools, in use or idle
  size_t poolHeld = 0;                        // trees the pools keep alive themselves
  size_t journalLines = 0;                    // bounded by the journals' own limit, so not among Counts
  int statements = 0;                         // prepared on the profile database
  std::map<std::string, size_t> nodesByName;  // what the nodes are, for telling where growth is

  // The counts that must not grow once the game is warm (nodes and components besides units),
  // by name, in a fixed order.
  std::vector<std::pair<std::string, double>> Counts() const;
};

ObjectCensus TakeCensus(engine::Scene& scene);

// The node names that grew from `before` to `after`, most grown first: "unit_dao x+40".
std::vector<std::string> NodeGrowth(const ObjectCensus& before, const ObjectCensus& after, size_t maxNames = 10);

// Linux /proc/self/status fields, in kB; 0 where unknown.
long ProcessStatusKb(const char* field);
// Starts the peak resident figure again from the current one.
void ResetPeakMemory();

}  // namespace mbapp
