// The benchmarks' entry: the heap is set up as the game's program sets it up.
#include <benchmark/benchmark.h>

#include "engine/platform/Heap.h"

int main(int argc, char** argv) {
  engine::GiveFreedMemoryBack();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
