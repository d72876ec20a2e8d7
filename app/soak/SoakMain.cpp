#include "app/soak/SoakMain.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace mbapp {

namespace {

void PrintHeader(std::ostream& out) {
  out << std::setw(8) << "battles" << std::setw(7) << "level" << std::setw(7) << "wins" << std::setw(9) << "rss_MB"
      << std::setw(9) << "peak_MB" << std::setw(9) << "heap_MB" << std::setw(7) << "units";
  for (const auto& [name, value] : ObjectCensus{}.Counts()) out << std::setw(12) << name;
  out << std::setw(9) << "journal" << std::setw(8) << "wall_s"
      << "\n";
}

void PrintSample(std::ostream& out, const SoakSample& s) {
  out << std::setw(8) << s.battles << std::setw(7) << s.level << std::setw(7) << s.wins << std::fixed
      << std::setprecision(1) << std::setw(9) << s.census.rssMB << std::setw(9) << s.census.peakMB << std::setw(9)
      << s.census.heapMB << std::setw(7) << s.census.units;
  for (const auto& [name, value] : s.census.Counts()) out << std::setw(12) << std::setprecision(0) << value;
  out << std::setw(9) << s.census.journalLines << std::setw(8) << std::setprecision(1) << s.wallSeconds << "\n"
      << std::flush;
}

}  // namespace

std::vector<int> SoakSamplePoints(int battles) {
  std::vector<int> points;
  for (int p : {10, 100, 250, 500, 1000})
    if (p < battles) points.push_back(p);
  points.push_back(battles);
  return points;
}

std::vector<std::string> SoakGrowth(const std::vector<SoakSample>& samples) {
  std::vector<std::string> grown;
  if (samples.size() < 2) return grown;
  // The first quarter of the run is its warm-up: a pool grows to the most it ever had in use at
  // once (one more gold figure is a node and its components), and that can take a few hundred
  // battles of chance to reach. The first sample past the warm-up is the baseline.
  const SoakSample& end = samples.back();
  const SoakSample* base = &samples.front();
  for (const SoakSample& s : samples)
    if (&s != &end && s.battles * 4 >= end.battles) {
      base = &s;
      break;
    }
  auto first = base->census.Counts();
  auto last = end.census.Counts();
  // Tweens and pooled widgets in flight (a gold figure rising) come and go with the moment, so a
  // few more than before are noise; one more per battle is not.
  constexpr double kNoise = 4;
  for (size_t i = 0; i < first.size(); ++i)
    if (last[i].second > first[i].second + kNoise) grown.push_back(last[i].first);
  return grown;
}

int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
  AppOptions app;
  app.dataDir = options.dataDir;
  app.seed = options.seed;
  app.dt = options.dt;
  SoakRun run(app, options.career);
  std::string error;
  if (!run.Start(&error)) {
    err << "mergebattle: " << error << "\n";
    return 1;
  }
  PrintHeader(out);
  std::vector<SoakSample> samples;
  for (int point : SoakSamplePoints(options.battles)) {
    if (!run.PlayTo(point)) {
      err << "mergebattle: the bot stopped after " << run.battles() << " battles: " << run.stopReason() << "\n";
      return 1;
    }
    samples.push_back(run.Sample());
    PrintSample(out, samples.back());
    if (samples.size() > 1) {
      auto grown = NodeGrowth(samples[samples.size() - 2].census, samples.back().census, 6);
      if (!grown.empty()) {
        out << "         nodes grown since the last sample:";
        for (const auto& line : grown) out << " " << line;
        out << "\n";
      }
    }
  }
  if (options.career) {
    out << "soak: " << options.battles << " battles of a career (the counts follow the board)\n";
    return 0;
  }
  auto grown = SoakGrowth(samples);
  if (grown.empty()) {
    out << "soak: " << options.battles << " battles, nothing grew after the warm-up (the first quarter of the run)\n";
    return 0;
  }
  out << "soak: grew after the warm-up (the first quarter of the run):";
  for (const auto& name : grown) out << " " << name;
  out << "\n";
  return 1;
}

}  // namespace mbapp
