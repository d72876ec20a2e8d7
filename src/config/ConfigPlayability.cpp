// The rules without which the game cannot be played at all: an empty battle, a start-up that
// never ends, a unit that never reaches its target. check-config reports them like every other
// problem; the game refuses a file that breaks any of them, with the same lines.
#include <algorithm>
#include <cmath>
#include <set>

#include "config/ConfigChecker.h"
#include "config/KeyCodes.h"

namespace {

// Far above any squad the board can show (the shipped cards have at most nine units); a card
// of 100,000 units would need gigabytes before the first frame.
constexpr int kMaxHeroNum = 100;

std::string Quote(const std::string& id) { return "\"" + id + "\""; }

class Rules {
 public:
  explicit Rules(const GameDate& d) : d_(d) {}

  ConfigIssues Check() {
    Levels();
    Soldiers();
    Cards();
    Boxes();
    Tutorial();
    Gacha();
    return std::move(issues_);
  }

 private:
  void Add(const char* list, const std::string& id, const char* field, std::string message) {
    issues_.push_back({IssueKind::Rule, list, id.empty() ? "" : Quote(id), field, std::move(message)});
  }

  template <class T>
  static std::vector<const T*> Kept(const std::vector<T>& list) {
    std::set<std::string> seen;
    std::vector<const T*> out;
    for (const T& r : list)
      if (seen.insert(r.id).second) out.push_back(&r);
    return out;
  }

  void Levels() {
    if (Kept(d_.level_config_data).empty())
      Add("level_config_data", "", "", "the list is empty, so battles would have no enemies");
  }

  void Soldiers() {
    for (const SoldierVo* s : Kept(d_.soldier_data)) {
      if (s->hp <= 0) Add("soldier_data", s->id, "hp", "must be above 0 (a unit with none is dead from the start)");
      if (!(s->move_speed > 0))
        Add("soldier_data", s->id, "move_speed", "must be above 0 (the unit could never reach a target)");
      if (!(s->attack_range > 0))
        Add("soldier_data", s->id, "attack_range", "must be above 0 (the unit could never reach a target)");
      if (s->type == SoldierType::Hero && s->limite_level < 1)
        Add("soldier_data", s->id, "limite_level", "a hero needs a level limit of 1 or more");
    }
  }

  void Cards() {
    // Levels may skip a number (a missing line-up fights the nearest one), so what counts is the
    // highest level a player can reach.
    long long levels = 0;
    for (const LevelConfigVo* l : Kept(d_.level_config_data)) levels = std::max<long long>(levels, l->show_level);
    for (const CardVo* c : Kept(d_.card_data)) {
      if (c->hero_num > kMaxHeroNum)
        Add("card_data", c->id, "hero_num",
            "is " + std::to_string(c->hero_num) + "; a card holds at most " + std::to_string(kMaxHeroNum) + " units");
      if (levels > 0 && c->unlock_type == 1 && c->unlock_value > levels)
        Add("card_data", c->id, "unlock_value",
            "unlocks at level " + std::to_string(c->unlock_value) + ", but level_config_data goes up to level " +
                std::to_string(levels));
    }
  }

  void Boxes() {
    for (const BoxVo* b : Kept(d_.box_data)) {
      if (b->min_gold < 0) Add("box_data", b->id, "min_gold", "must not be negative");
      if (b->max_gold < 0) Add("box_data", b->id, "max_gold", "must not be negative");
    }
  }

  void Tutorial() {
    std::vector<const TutorialVo*> kept = Kept(d_.tutorial_data);
    if (!kept.empty() && kept.front()->next_step == "finish")
      Add("tutorial_data", kept.front()->id, "next_step",
          "the first step is the closing record, so no new player would ever see the tutorial");
  }

  void Gacha() {
    std::vector<const GachaVo*> kept = Kept(d_.gacha_data);
    long long total = 0;
    for (const GachaVo* g : kept) total += std::max(g->weight, 0);
    if (!kept.empty() && total <= 0)
      Add("gacha_data", "", "weight", "every weight is 0, so the wheel cannot stop anywhere");
  }

  const GameDate& d_;
  ConfigIssues issues_;
};

}  // namespace

ConfigIssues ConfigChecker::CheckPlayable(const GameDate& data) { return Rules(data).Check(); }
