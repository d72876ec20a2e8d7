/*
 * Turns a configuration file into printed problems and an exit code. RunCheckConfig reads and
 * parses the text, then hands the result to CheckRead, which puts the reader's own issues ahead of
 * those from Check. Check runs the context's passes over the data and appends the CheckPlayable
 * rules. Text that cannot be read or parsed ends the run with 2 before a check starts.
 */
#include "config/ConfigChecker.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "config/ConfigCheckContext.h"
#include "config/GameDateReader.h"
#include "engine/json/FileText.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"

ConfigIssues ConfigChecker::Check(const GameDate& data, const TemplateExists& templateExists) {
  ConfigCheckContext ctx(data, templateExists);
  ctx.CheckIds();
  ctx.CheckSoldiers();
  ctx.CheckBullets();
  ctx.CheckCards();
  ctx.CheckSkills();
  ctx.CheckUpgrades();
  ctx.CheckLevels();
  ctx.CheckSounds();
  ctx.CheckTasks();
  ctx.CheckShop();
  ctx.CheckBoxes();
  ctx.CheckSigin();
  ctx.CheckGacha();
  ctx.CheckTutorial();
  ctx.CheckAttackPower();
  ConfigIssues issues = ctx.TakeIssues();
  // Appended last, so these issues follow the context's; GameDateManager refuses a file on this
  // same call.
  ConfigIssues unplayable = CheckPlayable(data);
  issues.insert(issues.end(), unplayable.begin(), unplayable.end());
  return issues;
}

ConfigIssues ConfigChecker::CheckRead(const GameDateReadResult& read, const TemplateExists& templateExists) {
  ConfigIssues issues = read.errors;
  issues.insert(issues.end(), read.missingFields.begin(), read.missingFields.end());
  ConfigIssues found = Check(read.data, templateExists);
  issues.insert(issues.end(), found.begin(), found.end());
  return issues;
}

bool ConfigChecker::TemplateFileExists(const std::string& path) {
  return !path.empty() && engine::Resources::Exists(path, ".json");
}

int RunCheckConfig(const std::string& file, std::ostream& out) {
  std::string shown = file;
  // If the default path does not resolve, the relative path is kept so the read error below can
  // still name it.
  if (shown.empty()) {
    auto resolved = engine::AssetPath::Resolve("myjson/game_config.json");
    shown = resolved ? resolved->string() : "myjson/game_config.json";
  }
  std::string why;
  auto text = engine::ReadFileText(shown, &why);
  if (!text) {
    out << "check-config: cannot read " << shown << ": " << why << "\n";
    return 2;
  }
  GameDateReadResult read = GameDateReader::Parse(*text);
  if (!read.parsed) {
    out << "check-config: " << shown << ": " << read.formatError << "\n";
    return 2;
  }
  ConfigIssues issues = ConfigChecker::CheckRead(read, ConfigChecker::TemplateFileExists);

  // Template issues are counted in the total as well: five issues with two of this kind print "5
  // problems (2 of them missing templates)". Missing templates alone still return 1.
  size_t templates = 0;
  for (const ConfigIssue& issue : issues) {
    out << issue.ToString() << "\n";
    if (issue.kind == IssueKind::Template) ++templates;
  }
  if (issues.empty()) {
    out << "check-config: " << shown << ": no problems\n";
    return 0;
  }
  out << "check-config: " << shown << ": " << issues.size() << (issues.size() == 1 ? " problem" : " problems");
  if (templates > 0) out << " (" << templates << " of them missing templates)";
  out << "\n";
  return 1;
}
