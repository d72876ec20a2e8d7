// ConfigCheckContext: checks of the line-ups, sounds and the daily and shop systems.
#include <map>
#include <set>

#include "config/ConfigCheckContext.h"
#include "config/DEFINE.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Supplies the readable name for the missing-type message in CheckTasks. A type added to the list
// there needs a case here too, or the message shows "?".
const char* TaskTypeName(int type) {
  switch (type) {
    case TaskType::Kill:
      return "Kill";
    case TaskType::Level:
      return "Level";
    case TaskType::OffLine:
      return "OffLine";
    case TaskType::Video:
      return "Video";
    case TaskType::GetSoldier:
      return "GetSoldier";
    case TaskType::Compose:
      return "Compose";
    case TaskType::HeroSkill:
      return "HeroSkill";
    case TaskType::UpgradeHero:
      return "UpgradeHero";
    case TaskType::OpenBox:
      return "OpenBox";
    case TaskType::Gacha:
      return "Gacha";
    default:
      return "?";
  }
}

}  // namespace

// With n kept records, the show_level values must be exactly 1 to n, each used once. For three
// records with levels 1, 2 and 2, the third is reported as a repeat and level 3 as having no
// line-up. With 1, 2 and 5, the 5 is out of range and level 3 is again missing.
void ConfigCheckContext::CheckLevels() {
  const char* L = "level_config_data";
  std::vector<const LevelConfigVo*> kept = Kept(d_.level_config_data);
  const int count = static_cast<int>(kept.size());
  // Maps each level to the record that claimed it first. emplace does not overwrite, so the
  // message about a repeat can name that first record.
  std::map<int, std::string> served;
  for (const LevelConfigVo* lv : kept) {
    if (lv->show_level < 1 || lv->show_level > count) {
      Add(IssueKind::Rule, L, lv->id, "show_level",
          std::to_string(lv->show_level) + " is outside 1.." + std::to_string(count) + " (one line-up per level)");
    } else if (auto [it, added] = served.emplace(lv->show_level, lv->id); !added) {
      Add(IssueKind::Rule, L, lv->id, "show_level",
          "level " + std::to_string(lv->show_level) + " is already served by " + Quoted(it->second));
    }
    RequireTemplate(L, lv->id, "perfab_path", lv->perfab_path, false);
  }
  // An empty list gives count 0, so this loop does not run and nothing is reported.
  for (int level = 1; level <= count; ++level)
    if (!served.count(level))
      AddList(IssueKind::Rule, L, "show_level", "no line-up for level " + std::to_string(level));
}

// Works in one direction only: each key in SoundKey::All needs a record, while records beyond
// those keys are accepted. The issue goes to the list, as there is no record to attach it to.
void ConfigCheckContext::CheckSounds() {
  for (const std::string& key : SoundKey::All)
    if (sounds_.find(key) == sounds_.end())
      AddList(IssueKind::Rule, "sound_data", "id", "no record for the sound key " + Quoted(key));
}

void ConfigCheckContext::CheckTasks() {
  const char* L = "task_data";
  std::vector<const TaskVo*> kept = Kept(d_.task_data);
  // Counts kept records, so six rows of which two repeat an id count as four and are reported.
  if (kept.size() < 5)
    AddList(IssueKind::Rule, L, "", "the daily draw needs at least 5 tasks, found " + std::to_string(kept.size()));
  std::set<std::string> classes;
  for (const auto& s : d_.soldier_data) classes.insert(s.soldier_type);
  std::set<int> types;
  for (const TaskVo* t : kept) {
    types.insert(t->type);
    if (t->type < TaskType::Kill || t->type > TaskType::Gacha)
      Add(IssueKind::Rule, L, t->id, "type", std::to_string(t->type) + " is not a TaskType (0 to 9)");
    // One known class is enough: a killer of "cike" with an unknown killed passes.
    if (t->type == TaskType::Kill && !classes.count(t->killer) && !classes.count(t->killed))
      Add(IssueKind::Rule, L, t->id, "killer",
          "a kill task whose killer and killed both name no soldier class never progresses");
    if (t->type == TaskType::Video)
      Add(IssueKind::Rule, L, t->id, "type", "no game event counts Video tasks, so a drawn one can never be finished");
  }
  // Kill and Video are not in this list, so task data without them raises no issue here.
  for (int counted : {TaskType::Level, TaskType::OffLine, TaskType::GetSoldier, TaskType::Compose, TaskType::HeroSkill,
                      TaskType::UpgradeHero, TaskType::OpenBox, TaskType::Gacha}) {
    if (!types.count(counted))
      AddList(IssueKind::Rule, L, "type",
              "no task of type " + std::to_string(counted) + " (" + TaskTypeName(counted) +
                  "), so its events count nothing");
  }
}

void ConfigCheckContext::CheckShop() {
  const char* L = "shop_data";
  std::set<std::string> kinds;
  // Gathers the offers of all box sections. The reward loop at the end needs the complete set, so
  // it cannot be merged into the section loop: a later section could still add an id.
  std::set<std::string> boxOffers;
  for (const ShopVo* s : Kept(d_.shop_data)) {
    kinds.insert(s->type);
    if (s->type != ShopType::Daliy && s->type != ShopType::Box && s->type != ShopType::Gold)
      Add(IssueKind::Rule, L, s->id, "type", Quoted(s->type) + " is not a shop kind (\"daily\", \"box\" or \"gold\")");
    if (s->type == ShopType::Daliy && s->limit < 1)
      Add(IssueKind::Rule, L, s->id, "limit", "a daily section needs a limit of at least 1");
    if (s->arr_id.empty()) Add(IssueKind::Rule, L, s->id, "arr_id", "a section needs at least one offer");
    for (const std::string& offer : s->arr_id) {
      // Offers are ids of reward_data and "empty" is not accepted, so a section cannot hold a
      // blank place.
      RequireLink(L, s->id, "arr_id", offer, rewards_, "reward_data", false);
      if (s->type == ShopType::Box) boxOffers.insert(offer);
    }
  }
  // An unknown kind was reported on its own record above; this finds a kind that has no section at
  // all. The three are listed by address to avoid copying the strings.
  for (const std::string* kind : {&ShopType::Daliy, &ShopType::Box, &ShopType::Gold})
    if (!kinds.count(*kind)) AddList(IssueKind::Rule, L, "type", "no " + Quoted(*kind) + " section");
  // Only offers of box sections open their box; elsewhere the link may be "empty".
  for (const RewardVo* r : Kept(d_.reward_data))
    RequireLink("reward_data", r->id, "box_id", r->box_id, boxes_, "box_data", !boxOffers.count(r->id));
}

void ConfigCheckContext::CheckBoxes() {
  const char* L = "box_data";
  for (const BoxVo* b : Kept(d_.box_data)) {
    // Equal bounds pass and stand for a fixed amount; only a reversed range is reported.
    if (b->min_gold > b->max_gold) Add(IssueKind::Rule, L, b->id, "min_gold", "is above max_gold");
    if (b->solider_min > b->solider_max) Add(IssueKind::Rule, L, b->id, "solider_min", "is above solider_max");
    if (b->hero_min > b->hero_max) Add(IssueKind::Rule, L, b->id, "hero_min", "is above hero_max");
  }
}

void ConfigCheckContext::CheckSigin() {
  // Repeated ids do not count towards the eight, because Kept leaves them out.
  size_t count = Kept(d_.sigin_data).size();
  if (count < 8)
    AddList(IssueKind::Rule, "sigin_data", "",
            "seven days and the day-7 bonus need at least 8 records, found " + std::to_string(count));
}

void ConfigCheckContext::CheckGacha() {
  const char* L = "gacha_data";
  bool heroSlot = false;
  for (const GachaVo* g : Kept(d_.gacha_data)) {
    // A single record with card_h above 0 satisfies the rule for the whole list, so the verdict
    // waits until the loop is done.
    if (g->card_h > 0) heroSlot = true;
    // A weight of 0 is accepted.
    if (g->weight < 0) Add(IssueKind::Rule, L, g->id, "weight", "must not be negative");
  }
  if (!heroSlot) AddList(IssueKind::Rule, L, "card_h", "the wheel needs a hero slot (a record with card_h above 0)");
}

void ConfigCheckContext::CheckTutorial() {
  const char* L = "tutorial_data";
  std::vector<const TutorialVo*> kept = Kept(d_.tutorial_data);
  // Returning here also protects kept.front() below, which needs at least one element.
  if (kept.empty()) {
    AddList(IssueKind::Rule, L, "", "the tutorial needs at least one step (a new player starts at the first)");
    return;
  }
  for (const TutorialVo* t : kept) {
    // "finish" is an end word and not a step id, so it must not reach the link test. off_line_step
    // has no such word and has to name a real step.
    if (t->next_step != "finish") RequireLink(L, t->id, "next_step", t->next_step, tutorials_, "tutorial_data", false);
    RequireLink(L, t->id, "off_line_step", t->off_line_step, tutorials_, "tutorial_data", false);
    // Digits alone are accepted: "3" passes, while "2.5", "-1" and a blank value are reported.
    // Other end types are not tested.
    if (t->end_type == "time" &&
        (t->end_value.empty() || t->end_value.find_first_not_of("0123456789") != std::string::npos))
      Add(IssueKind::Rule, L, t->id, "end_value", "a timed step needs its wait in whole seconds, as digits");
  }
  // From the first step, the chain must reach a closing record (next_step "finish").
  std::set<std::string> visited;
  // Only the chain from the first kept record is followed; steps outside it are not visited. If
  // step 1 leads to 2 and 2 back to 1, the second visit to 1 is reported.
  const TutorialVo* step = kept.front();
  while (step && step->next_step != "finish") {
    if (!visited.insert(step->id).second) {
      Add(IssueKind::Rule, L, step->id, "next_step",
          "the chain from the first step loops and never reaches \"finish\"");
      return;
    }
    auto next = tutorials_.find(step->next_step);
    // A next_step that names no record ends the walk quietly, since the link test in the loop
    // above has reported it.
    step = next == tutorials_.end() ? nullptr : next->second;
  }
}

// Complements CheckSoldiers, which reports a class in use that has no row; this reports a row
// whose id is not a class. A misspelt row id can therefore raise an issue in both.
void ConfigCheckContext::CheckAttackPower() {
  for (const AttackPower* p : Kept(d_.attack_power))
    if (!IsCombatClass(p->id))
      Add(IssueKind::Rule, "attack_power", p->id, "id", "is not a combat class, so no attacker uses this row");
}
