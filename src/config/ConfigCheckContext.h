#pragma once
// The working state of one configuration check: the data, the first record of every id per list
// (later duplicates are dropped by the game, so links resolve to these), and the problems found.
// Used only by ConfigChecker.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigChecker.h"

class ConfigCheckContext {
 public:
  ConfigCheckContext(const GameDate& data, const ConfigChecker::TemplateExists& templateExists);

  void CheckIds();
  void CheckSoldiers();
  void CheckBullets();
  void CheckCards();
  void CheckSkills();
  void CheckUpgrades();
  void CheckLevels();
  void CheckSounds();
  void CheckTasks();
  void CheckShop();
  void CheckBoxes();
  void CheckSigin();
  void CheckGacha();
  void CheckTutorial();
  void CheckAttackPower();

  ConfigIssues TakeIssues() { return std::move(issues_); }

 private:
  template <class T>
  using Index = std::map<std::string, const T*, std::less<>>;

  void Add(IssueKind kind, std::string list, std::string id, std::string field, std::string message);
  void AddList(IssueKind kind, std::string list, std::string field, std::string message);
  // A template named by a record must exist; "empty" is allowed only when allowEmpty.
  void RequireTemplate(const char* list, const std::string& id, const char* field, const std::string& path,
                       bool allowEmpty);
  // A link that must be "empty" or an id of the target list.
  template <class T>
  void RequireLink(const char* list, const std::string& id, const char* field, const std::string& value,
                   const Index<T>& target, const char* targetList, bool allowEmpty);

  static bool IsCombatClass(std::string_view name);
  // The records the game keeps: the first of each id, in file order.
  template <class T>
  static std::vector<const T*> Kept(const std::vector<T>& list);

  const GameDate& d_;
  const ConfigChecker::TemplateExists& templateExists_;
  ConfigIssues issues_;

  Index<SoldierVo> soldiers_;
  Index<BulletVo> bullets_;
  Index<CardVo> cards_;
  Index<SkillVo> skills_;
  Index<UpgradeVo> upgrades_;
  Index<LevelConfigVo> levels_;
  Index<SoundVo> sounds_;
  Index<TaskVo> tasks_;
  Index<ShopVo> shops_;
  Index<RewardVo> rewards_;
  Index<BoxVo> boxes_;
  Index<SiginVo> sigins_;
  Index<GachaVo> gachas_;
  Index<TutorialVo> tutorials_;
  Index<AttackPower> powers_;
};

template <class T>
std::vector<const T*> ConfigCheckContext::Kept(const std::vector<T>& list) {
  std::set<std::string, std::less<>> seen;
  std::vector<const T*> out;
  for (const T& r : list)
    if (seen.insert(r.id).second) out.push_back(&r);
  return out;
}

template <class T>
void ConfigCheckContext::RequireLink(const char* list, const std::string& id, const char* field,
                                     const std::string& value, const Index<T>& target, const char* targetList,
                                     bool allowEmpty) {
  if (allowEmpty && value == "empty") return;
  if (target.find(value) == target.end())
    Add(IssueKind::Reference, list, id, field,
        "\"" + value + "\" is not an id of " + targetList + (allowEmpty ? " (or \"empty\")" : ""));
}
