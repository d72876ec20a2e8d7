/*
 * Checks the configuration lists against the game's rules and gathers every problem found as an
 * issue instead of stopping at the first. The constructor indexes each list by id; the checks then
 * walk the kept records, look links up in those indexes and report through Add or AddList. No
 * check relies on another having run, so their order decides only the order of the issues.
 * TakeIssues moves the result out and therefore belongs after the last check.
 */
#include "config/ConfigCheckContext.h"

#include <array>
#include <set>

#include "config/DEFINE.h"
#include "config/KeyCodes.h"

namespace {

// The soldier_type message in CheckSoldiers spells this list out by hand, so a new class has to be
// added in both places. The array size is fixed as well.
constexpr std::array<std::string_view, 10> kCombatClasses{
    "dunbing", "daobing", "fashi", "gongjianshou", "toushiche", "cike", "qishi", "qiangbing", "hero", "boss"};

std::string Quote(const std::string& id) { return "\"" + id + "\""; }

// RequireLink in the header compares with the literal "empty" instead, so that text and
// DEFINE::STRING_EMPTY have to stay equal.
bool IsEmptyMarker(const std::string& s) { return s == DEFINE::STRING_EMPTY; }

}  // namespace

// The indexes hold pointers into the lists of data, and both arguments are kept as references.
// Data and probe must outlive this object, and the lists must not change meanwhile.
ConfigCheckContext::ConfigCheckContext(const GameDate& data, const ConfigChecker::TemplateExists& templateExists)
    : d_(data), templateExists_(templateExists) {
  auto build = [](const auto& list, auto& index) {
    for (const auto& r : list) index.emplace(r.id, &r);  // emplace keeps the first of an id
  };
  build(d_.soldier_data, soldiers_);
  build(d_.bullet_data, bullets_);
  build(d_.card_data, cards_);
  build(d_.skill_data, skills_);
  build(d_.upgrade_data, upgrades_);
  build(d_.level_config_data, levels_);
  build(d_.sound_data, sounds_);
  build(d_.task_data, tasks_);
  build(d_.shop_data, shops_);
  build(d_.reward_data, rewards_);
  build(d_.box_data, boxes_);
  build(d_.sigin_data, sigins_);
  build(d_.gacha_data, gachas_);
  build(d_.tutorial_data, tutorials_);
  build(d_.attack_power, powers_);
}

// For a problem of one record, whose id is stored in quotes. AddList is for a problem of the whole
// list, such as a missing record, and leaves the id blank.
void ConfigCheckContext::Add(IssueKind kind, std::string list, std::string id, std::string field, std::string message) {
  issues_.push_back({kind, std::move(list), Quote(id), std::move(field), std::move(message)});
}

void ConfigCheckContext::AddList(IssueKind kind, std::string list, std::string field, std::string message) {
  issues_.push_back({kind, std::move(list), "", std::move(field), std::move(message)});
}

bool ConfigCheckContext::IsCombatClass(std::string_view name) {
  for (std::string_view c : kCombatClasses)
    if (c == name) return true;
  return false;
}

void ConfigCheckContext::RequireTemplate(const char* list, const std::string& id, const char* field,
                                         const std::string& path, bool allowEmpty) {
  // Only the marker counts as a deliberate "no template". A path of length zero is reported even
  // when allowEmpty is true.
  if (allowEmpty && IsEmptyMarker(path)) return;
  if (path.empty() || IsEmptyMarker(path)) {
    Add(IssueKind::Rule, list, id, field, "needs a template path");
    return;
  }
  if (!templateExists_(path))
    Add(IssueKind::Template, list, id, field, "template \"" + path + ".json\" not found under the data folder");
}

// Walks the raw lists, because Kept would already have dropped the repeats it looks for. An id
// used three times gives two issues. The marker as an id is reported as a rule problem the first
// time and as a duplicate after that.
void ConfigCheckContext::CheckIds() {
  auto check = [this](const char* list, const auto& records) {
    std::set<std::string, std::less<>> seen;
    for (const auto& r : records) {
      if (!seen.insert(r.id).second)
        Add(IssueKind::Duplicate, list, r.id, "id", "used again; the game drops this record (the first one wins)");
      else if (IsEmptyMarker(r.id))
        Add(IssueKind::Rule, list, r.id, "id", "is the absent-value marker, which no link can name");
    }
  };
  check("soldier_data", d_.soldier_data);
  check("bullet_data", d_.bullet_data);
  check("card_data", d_.card_data);
  check("skill_data", d_.skill_data);
  check("upgrade_data", d_.upgrade_data);
  check("level_config_data", d_.level_config_data);
  check("sound_data", d_.sound_data);
  check("task_data", d_.task_data);
  check("shop_data", d_.shop_data);
  check("reward_data", d_.reward_data);
  check("box_data", d_.box_data);
  check("sigin_data", d_.sigin_data);
  check("gacha_data", d_.gacha_data);
  check("tutorial_data", d_.tutorial_data);
  check("attack_power", d_.attack_power);
}

void ConfigCheckContext::CheckSoldiers() {
  const char* L = "soldier_data";
  // Limits the missing attack_power issue to one per class: twenty "cike" soldiers without a row
  // give a single issue. The insert runs only once the row is known to be missing.
  std::set<std::string> classesReported;
  for (const SoldierVo* s : Kept(d_.soldier_data)) {
    const std::string& id = s->id;
    if (s->type < SoldierType::Soldier || s->type > SoldierType::Creat)
      Add(IssueKind::Rule, L, id, "type", std::to_string(s->type) + " is not a SoldierType (0 to 4)");
    if (!IsCombatClass(s->soldier_type)) {
      Add(IssueKind::Rule, L, id, "soldier_type",
          Quote(s->soldier_type) +
              " is not a combat class (dunbing, daobing, fashi, gongjianshou, toushiche, cike, "
              "qishi, qiangbing, hero, boss)");
    } else if (powers_.find(s->soldier_type) == powers_.end() && classesReported.insert(s->soldier_type).second) {
      Add(IssueKind::Reference, L, id, "soldier_type",
          "class " + Quote(s->soldier_type) + " has no attack_power row, so its hits use the multiplier 1");
    }
    if (s->attack_type < AttackType::ShortRange || s->attack_type > AttackType::Puncture)
      Add(IssueKind::Rule, L, id, "attack_type", std::to_string(s->attack_type) + " is not an AttackType (1 to 3)");
    if (s->aim_type != AimType::ShortFist && s->aim_type != AimType::RemoteFrist)
      Add(IssueKind::Rule, L, id, "aim_type", std::to_string(s->aim_type) + " is not an AimType (1 or 2)");
    // Written as a negated comparison so that NaN is reported too; "<= 0" would let it pass.
    if (!(s->attack_cd > 0))
      Add(IssueKind::Rule, L, id, "attack_cd", "must be above 0 (attacks per second; 0 never attacks)");

    // Exactly one branch applies. Type 2 with "empty" and another type with a bullet id are rule
    // problems; what remains is a ranged kind whose id is looked up, or another kind whose "empty"
    // passes the link test.
    bool ranged = s->attack_type == AttackType::Remote;
    if (ranged && IsEmptyMarker(s->bullet))
      Add(IssueKind::Rule, L, id, "bullet", "a ranged kind (attack_type 2) needs a bullet to deal damage");
    else if (!ranged && !IsEmptyMarker(s->bullet))
      Add(IssueKind::Rule, L, id, "bullet", "only ranged kinds (attack_type 2) fire bullets; use \"empty\"");
    else
      RequireLink(L, id, "bullet", s->bullet, bullets_, "bullet_data", true);

    RequireLink(L, id, "passive_skill", s->passive_skill, skills_, "skill_data", true);
    RequireLink(L, id, "active_skill", s->active_skill, skills_, "skill_data", true);
    // An id that skill_data lacks was reported by the link test just above, so the type test below
    // runs only for a skill that was found.
    if (IsEmptyMarker(s->active_skill)) {
      if (s->type == SoldierType::Hero)
        Add(IssueKind::Rule, L, id, "active_skill", "a Hero kind needs an active skill");
      if (s->type == SoldierType::Boss)
        Add(IssueKind::Rule, L, id, "active_skill", "a Boss kind needs an active skill");
    } else if (auto sk = skills_.find(s->active_skill); sk != skills_.end()) {
      int t = sk->second->type;
      if (t < SkillType::ShanXian || t > SkillType::JianYu)
        Add(IssueKind::Rule, L, id, "active_skill",
            "skill " + Quote(s->active_skill) + " has type " + std::to_string(t) +
                "; only types 1 to 4 do something and end by themselves");
    }

    // The upgrade and the card of a hero are found by the hero's own id, not by a link field, so
    // both lists need a record under it. CheckCards and CheckUpgrades test the same bond from the
    // other side.
    if (s->type == SoldierType::Hero) {
      if (upgrades_.find(id) == upgrades_.end())
        Add(IssueKind::Reference, L, id, "id", "a hero needs an upgrade_data record under its id");
      auto card = cards_.find(id);
      if (card == cards_.end())
        Add(IssueKind::Reference, L, id, "id", "a hero needs a card_data record under its id");
      else if (card->second->type != SoldierType::Hero || card->second->hero_id != id)
        Add(IssueKind::Rule, L, id, "id", "the card under the hero's id must be a hero card (type 1) of this hero");
    }
    RequireTemplate(L, id, "perfab_path", s->perfab_path, false);
  }
}

void ConfigCheckContext::CheckBullets() {
  const char* L = "bullet_data";
  for (const BulletVo* b : Kept(d_.bullet_data)) {
    if (b->type != BulletType::SingleAttack && b->type != BulletType::RangeAttack)
      Add(IssueKind::Rule, L, b->id, "type", std::to_string(b->type) + " is not a BulletType (0 or 1); it never hits");
    if (!(b->time > 0)) Add(IssueKind::Rule, L, b->id, "time", "must be above 0 (seconds of flight)");
    RequireLink(L, b->id, "sound", b->sound, sounds_, "sound_data", true);
    // A bullet must have a model, while its particle effect may be "empty".
    RequireTemplate(L, b->id, "perfab_path", b->perfab_path, false);
    RequireTemplate(L, b->id, "particle_path", b->particle_path, true);
  }
}

void ConfigCheckContext::CheckCards() {
  const char* L = "card_data";
  bool buyableAtOne = false;
  std::vector<const CardVo*> kept = Kept(d_.card_data);
  for (const CardVo* c : kept) {
    const std::string& id = c->id;
    if (c->type < SoldierType::Soldier || c->type > SoldierType::Creat)
      Add(IssueKind::Rule, L, id, "type", std::to_string(c->type) + " is not a SoldierType (0 to 4)");
    // Matches the prefix followed by digits alone: "gezi_12" is reported, "gezi_" and "gezi_1a"
    // are not. Searching backwards from position 0 can match only at the start.
    if (id.rfind("gezi_", 0) == 0 && id.size() > 5 && id.find_first_not_of("0123456789", 5) == std::string::npos)
      Add(IssueKind::Rule, L, id, "id", "board cell names cannot be card ids");
    RequireLink(L, id, "hero_id", c->hero_id, soldiers_, "soldier_data", false);
    RequireLink(L, id, "next_id", c->next_id, cards_, "card_data", true);
    if (c->hero_num < 1) Add(IssueKind::Rule, L, id, "hero_num", "a card needs at least one unit");
    if (c->camera_pos.size() != 3)
      Add(IssueKind::Rule, L, id, "camera_pos",
          "needs exactly 3 numbers, found " + std::to_string(c->camera_pos.size()));
    if (c->camera_rotate.size() != 3)
      Add(IssueKind::Rule, L, id, "camera_rotate",
          "needs exactly 3 numbers, found " + std::to_string(c->camera_rotate.size()));
    if (c->type == SoldierType::Soldier) {
      if (!(c->add_cd > 0))
        Add(IssueKind::Rule, L, id, "add_cd", "a soldier card needs seconds between gold drops above 0");
      // One such card in the whole list is enough; the result is judged after the loop.
      if (c->unlock_type == 1 && c->unlock_value <= 1) buyableAtOne = true;
    }
    if (c->type == SoldierType::Hero) {
      auto soldier = soldiers_.find(c->hero_id);
      if (c->hero_id != id)
        Add(IssueKind::Rule, L, id, "hero_id", "a hero card's id must equal its hero_id");
      else if (soldier != soldiers_.end() && soldier->second->type != SoldierType::Hero)
        Add(IssueKind::Rule, L, id, "hero_id", "a hero card must name a Hero kind (type 1)");
    }
  }
  // A merge chain must end: follow next_id from every card, reporting each loop once.
  std::set<std::string> done;
  // With A to B, B to C and C back to B, the walk from A meets B twice and reports it. All three
  // ids then go into done, so the walks from B and C end at once and the loop is not reported
  // again. An id that is no card, "empty" included, ends a chain normally.
  for (const CardVo* start : kept) {
    std::vector<std::string> path;
    std::set<std::string> onPath;
    const CardVo* c = start;
    while (c && !done.count(c->id)) {
      if (!onPath.insert(c->id).second) {
        Add(IssueKind::Rule, L, c->id, "next_id", "the merge chain loops back to " + Quote(c->id) + " and never ends");
        break;
      }
      path.push_back(c->id);
      auto next = cards_.find(c->next_id);
      c = next == cards_.end() ? nullptr : next->second;
    }
    // Has to run after a loop was found as well, or each member of the loop would report it anew.
    done.insert(path.begin(), path.end());
  }
  if (cards_.find("dao_1") == cards_.end())
    AddList(IssueKind::Rule, L, "id", "the new player's first card \"dao_1\" is missing");
  if (!buyableAtOne)
    AddList(IssueKind::Rule, L, "unlock_value",
            "no soldier card can be bought at level 1 (type 0, unlock_type 1, unlock_value 1 or less)");
}

void ConfigCheckContext::CheckSkills() {
  const char* L = "skill_data";
  std::set<std::string> active;
  // The cool-down and duration rules matter only for skills that some soldier uses as its active
  // one; a skill named only as passive_skill skips them.
  for (const auto& s : d_.soldier_data) active.insert(s.active_skill);
  for (const SkillVo* s : Kept(d_.skill_data)) {
    if (active.count(s->id)) {
      if (!(s->attack_cd > 0)) Add(IssueKind::Rule, L, s->id, "attack_cd", "an active skill needs a cool-down above 0");
      if (s->type == SkillType::XuanFengzhuan && !(s->skill_time > 0))
        Add(IssueKind::Rule, L, s->id, "skill_time", "a spin (type 3) with no duration never ends");
    }
    RequireTemplate(L, s->id, "perfab_path", s->perfab_path, true);
  }
}

// The reverse of the hero test in CheckSoldiers: that one finds heroes without an upgrade record,
// this one finds upgrade records without a hero.
void ConfigCheckContext::CheckUpgrades() {
  for (const UpgradeVo* u : Kept(d_.upgrade_data)) {
    auto s = soldiers_.find(u->id);
    if (s == soldiers_.end() || s->second->type != SoldierType::Hero)
      Add(IssueKind::Reference, "upgrade_data", u->id, "id", "no Hero kind of soldier_data has this id");
  }
}
