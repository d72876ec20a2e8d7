#pragma once
// `mergebattle simulate`: plays many careers at once, each in a child process of this program
// on a profile of its own (the game keeps its state in singletons, so one career per process),
// then prints the balance table and writes its CSV and chart.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace mbapp {

struct SimulateOptions {
  int runs = 8;
  int levels = 50;
  uint64_t seed = 1;
  int jobs = 0;          // careers at once; 0: one per core
  std::string csv, png;  // where to write the table and the chart, if anywhere
  std::string program;   // this program, to start the careers with
  std::string dataDir;
};

int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mbapp
