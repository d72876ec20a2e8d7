// GameDateManager's read-only queries: look-ups with their log lines, scans in file order, the
// hero level formulas, the damage multiplier and the task texts.
#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/Saturate.h"
#include "engine/log/Log.h"

using engine::Log;

namespace {

// A miss gives back a null pointer and logs the caller's text with the key appended, while a hit
// logs nothing. Every getter built on this can therefore return null, and its caller must test the
// pointer before reading a field.
template <class T>
std::shared_ptr<const T> Lookup(const RecordTable<T>& table, const std::string& key, const char* text) {
  auto record = table.Find(key);
  if (!record) Log::Info(std::string(text) + key);
  return record;
}

}  // namespace

// The keyed getters from here to GetTutorialVo differ only in the table searched and the text
// logged on a miss. Other queries in this file call this one when an unknown soldier should leave
// a log line.
std::shared_ptr<const SoldierVo> GameDateManager::GetSoldierVo(const std::string& key) const {
  return Lookup(dicSoldier, key, "GetSoldierVo  empty---key:");
}
std::shared_ptr<const BulletVo> GameDateManager::GetBulletVo(const std::string& key) const {
  return Lookup(dicBullet, key, "GetBulletVo  empty---key:");
}
std::shared_ptr<const SkillVo> GameDateManager::GetSkillVo(const std::string& key) const {
  return Lookup(dicSkill, key, "GetSkillVo  empty---key:");
}
std::shared_ptr<const CardVo> GameDateManager::GetCardVo(const std::string& key) const {
  return Lookup(dicCard, key, "GetCardVo  empty---key:");
}
// This getter logs a missing record. The level formulas below call dicUpgrade.Find directly
// instead, so a soldier without an upgrade record is handled there as a normal, silent case.
std::shared_ptr<const UpgradeVo> GameDateManager::GetUpgradeVo(const std::string& key) const {
  return Lookup(dicUpgrade, key, "GetUpgradeVo  empty---key:");
}
std::shared_ptr<const LevelConfigVo> GameDateManager::GetLevelConfigVo(const std::string& key) const {
  return Lookup(dicLevelConfig, key, "GetLevelConfigVo  empty---key:");
}
std::shared_ptr<const SoundVo> GameDateManager::GetSoundVo(const std::string& key) const {
  return Lookup(dicSound, key, "GetSoundVo  empty---key:");
}
std::shared_ptr<const TaskVo> GameDateManager::GetTaskVo(const std::string& key) const {
  return Lookup(dicTask, key, "GetTaskVo  empty---key:");
}
std::shared_ptr<const ShopVo> GameDateManager::GetShopDataVo(const std::string& key) const {
  return Lookup(dicShopData, key, "GetShopDataVo  empty---key:");
}
// The reward, box and tutorial look-ups have always shared other getters' texts.
std::shared_ptr<const RewardVo> GameDateManager::GetRewardDataVo(const std::string& key) const {
  return Lookup(dicRewardData, key, "GetShopVOVo  empty---key:");
}
std::shared_ptr<const BoxVo> GameDateManager::GetBoxVo(const std::string& key) const {
  return Lookup(dicBoxVo, key, "GetShopVOVo  empty---key:");
}
std::shared_ptr<const SiginVo> GameDateManager::GetSiginVo(const std::string& key) const {
  return Lookup(dicSiginData, key, "GetSiginVo  empty---key:");
}
std::shared_ptr<const GachaVo> GameDateManager::GetGachaVo(const std::string& key) const {
  return Lookup(dicGachaVo, key, "GetGachaVo  empty---key:");
}
std::shared_ptr<const TutorialVo> GameDateManager::GetTutorialVo(const std::string& key) const {
  return Lookup(dicTutorial, key, "GetGachaVo  empty---key:");
}

// Matches on the soldier_type text rather than the record key. Several soldiers may share a type,
// and the first in table order wins, so reordering the table can change the answer. No match
// returns null without logging.
std::shared_ptr<const SoldierVo> GameDateManager::GetSoldierBySoldierType(const std::string& type) const {
  for (const auto& soldier : dicSoldier)
    if (soldier->soldier_type == type) return soldier;
  return nullptr;
}

// Zero in do_fight is the value that permits fighting; any other number forbids it. An unknown key
// is logged by GetSoldierVo and answers false.
bool GameDateManager::CanFight(const std::string& key) const {
  auto soldier = GetSoldierVo(key);
  return soldier && soldier->do_fight == 0;
}

// True for a single skill type, code 3. An unknown key gives false after GetSkillVo has logged it,
// so false does not prove that the skill exists.
bool GameDateManager::SkillFinishByTime(const std::string& key) const {
  auto skill = GetSkillVo(key);
  return skill && skill->type == SkillType::XuanFengzhuan;
}

// The threshold is inclusive: with unlock_value 5, a value of 5 passes and 4 does not. Cards whose
// unlock_type is not 1 are refused whatever the value.
bool GameDateManager::CardCanBuy(const CardVo& cardVo, int value) const {
  return cardVo.unlock_type == 1 && value >= cardVo.unlock_value;
}

// Same inclusive test as CardCanBuy, but on the upgrade pair of fields, so a card can pass one
// test and fail the other.
bool GameDateManager::CardCanUpgrade(const CardVo& cardVo, int value) const {
  return cardVo.upgrade_type == 1 && value >= cardVo.upgrade_value;
}

// Returns the whole card record, not just a name: the one with the smallest positive gap between
// unlock_value and currentLevel. At level 3 with unlock values 3, 7, 5 and 5, the first is skipped
// as already reached, 7 gives gap 4, the first 5 gives gap 2 and wins, and the second 5 does not
// replace it. Null means that no card qualifies.
std::shared_ptr<const CardVo> GameDateManager::GetNextUnlockCardName(int currentLevel) const {
  std::shared_ptr<const CardVo> best;
  // The starting bound is also a limit: a card whose gap is 999999 or more is never chosen.
  int64_t smallest = 999999;
  for (const auto& card : dicCard) {
    if (!(card->unlock_value > currentLevel && card->unlock_type == 1 && card->type != SoldierType::Creat)) continue;
    // Widened before subtracting, because a large unlock_value minus a negative level could
    // overflow a 32-bit int.
    int64_t d = static_cast<int64_t>(card->unlock_value) - currentLevel;
    if (d < smallest) {
      best = card;
      smallest = d;
    }
  }
  return best;
}

namespace {

// Levels below 1 give a negative step, as the formula always has; it only saturates.
int32_t LevelSteps(int currentLevel) { return saturate::Sub(currentLevel, 1); }

}  // namespace

// Level 1 is the base record and each further level adds one upgrade step. With hp 100 and an
// upgrade hp of 20, level 4 gives 100 + 20 * 3 = 160. An unknown soldier gives 0, and a soldier
// without an upgrade record keeps its base hp at every level.
float GameDateManager::GetHpByLevel(const std::string& id, int currentLevel) const {
  auto soldier = GetSoldierVo(id);
  if (!soldier) return 0;
  auto upgrade = dicUpgrade.Find(id);
  if (!upgrade) return static_cast<float>(soldier->hp);
  // The growth is multiplied with saturation before the conversion to float, so an extreme level
  // is clamped instead of wrapping round.
  return static_cast<float>(soldier->hp) + static_cast<float>(saturate::Mul(upgrade->hp, LevelSteps(currentLevel)));
}

// Same formula for fields held as double. The level becomes a double before 1 is subtracted, so
// the lowest int cannot overflow and no saturation is needed. A negative upgrade value shrinks the
// result: a base of 2.0 with -0.1 per level gives 2.0 - 0.1 * 5 = 1.5 at level 6.
#define MB_DOUBLE_FORMULA(Name, field)                                                  \
  double GameDateManager::Name(const std::string& id, int currentLevel) const {         \
    auto soldier = GetSoldierVo(id);                                                    \
    if (!soldier) return 0;                                                             \
    auto upgrade = dicUpgrade.Find(id);                                                 \
    if (!upgrade) return soldier->field;                                                \
    return soldier->field + upgrade->field * (static_cast<double>(currentLevel) - 1.0); \
  }

// Each line expands to a complete member function. The field named must exist in both SoldierVo
// and UpgradeVo, since the macro reads it from each.
MB_DOUBLE_FORMULA(GetAttackRangeByLevel, attack_range)
MB_DOUBLE_FORMULA(GetAttackCdByLevel, attack_cd)
MB_DOUBLE_FORMULA(GetSpeedByLevel, move_speed)
MB_DOUBLE_FORMULA(GetAttackByLevel, attack)
MB_DOUBLE_FORMULA(GetHeroDefenseByLevel, defense)
#undef MB_DOUBLE_FORMULA

double GameDateManager::GetHeroPriceByLevel(const std::string& id, int currentLevel) const {
  // The base and the saturated growth are converted to double separately, so their sum cannot
  // overflow an integer.
  auto soldier = GetSoldierVo(id);
  if (!soldier) return 0;
  auto upgrade = dicUpgrade.Find(id);
  if (!upgrade) return soldier->prices_num;
  return static_cast<double>(soldier->prices_num) +
         static_cast<double>(saturate::Mul(upgrade->prices_num, LevelSteps(currentLevel)));
}

// Follows the price formula with gold_num in place of prices_num, including 0 for an unknown
// soldier and the bare base value without an upgrade record.
double GameDateManager::GetHeroGoldByLevel(const std::string& id, int currentLevel) const {
  auto soldier = GetSoldierVo(id);
  if (!soldier) return 0;
  auto upgrade = dicUpgrade.Find(id);
  if (!upgrade) return soldier->gold_num;
  return static_cast<double>(soldier->gold_num) +
         static_cast<double>(saturate::Mul(upgrade->gold_num, LevelSteps(currentLevel)));
}

// Searches by show_level, not by the key that GetLevelConfigVo takes. The first match wins, and no
// match returns null without a log line.
std::shared_ptr<const LevelConfigVo> GameDateManager::GetBossConfigVoByLevel(int gameLevel) const {
  for (const auto& level : dicLevelConfig)
    if (level->show_level == gameLevel) return level;
  return nullptr;
}

// Several tasks may share a type; only the first in table order can be reached this way.
std::shared_ptr<const TaskVo> GameDateManager::GetTaskVoByType(int type) const {
  for (const auto& task : dicTask)
    if (task->type == type) return task;
  return nullptr;
}

// The progress text puts the caller's value before the task's target, so value 3 on a task with
// target 10 reads "3/10". The value is not clamped and may exceed the target.
std::string GameDateManager::GetTaskInfo(const std::string& key, int value) const {
  auto task = GetTaskVo(key);
  if (!task) return DEFINE::STRING_EMPTY;
  const std::string progress = std::to_string(value) + "/" + std::to_string(task->value);
  switch (task->type) {
    case TaskType::Kill: {
      std::string text;
      // The killer and killed fields hold soldier types, not record keys. Each name is added only
      // if a soldier of that type is found, so a task may leave either one out.
      if (auto killer = GetSoldierBySoldierType(task->killer)) text += "our side" + killer->name;
      text += "kill enemy" + progress;
      if (auto killed = GetSoldierBySoldierType(task->killed)) text += killed->name;
      return text;
    }
    case TaskType::Level:
      return "Successfully broke through" + progress + "times";
    case TaskType::OffLine:
      return "Get offline income" + progress + "coin";
    case TaskType::Video:
      return "Watch video" + progress + "times";
    case TaskType::GetSoldier:
      return "Recruit minions" + progress + "times";
    case TaskType::Compose:
      return "Synthetic creeps" + progress + "times";
    case TaskType::HeroSkill:
      return "Hero release skills" + progress + "times";
    case TaskType::UpgradeHero:
      return "Hero upgrade" + progress + "times";
    case TaskType::OpenBox:
      return "Open treasure chest" + progress;
    case TaskType::Gacha:
      return "Turn the turntable" + progress + "times";
    // A type code with no case above gives the same result as an unknown key.
    default:
      return DEFINE::STRING_EMPTY;
  }
}

// Gives the zero-based position of the first slot with a positive card_h. If there is none, the
// result equals the number of slots, which is not a valid position.
int GameDateManager::GetHeroCardGachaIndex() const {
  int index = 0;
  for (const auto& slot : dicGachaVo) {
    if (slot->card_h > 0) return index;
    ++index;
  }
  return index;
}

// The attacker's type picks the row and the hitter's type picks the column. Both fallbacks return
// the neutral factor 1, but only a missing row is logged.
double GameDateManager::GetPowerBySoldierType(const std::string& attackerType, const std::string& hitterType) const {
  auto row = dicAttackPower.Find(attackerType);
  if (!row) {
    Log::Info("GetPowerBySoldierType  empty------attackerType:" + attackerType);
    return 1;
  }
  // The compared texts are the column members' own names. A new column needs a line here as well
  // as an entry in the AttackPower field table, or it falls through to 1.
  if (hitterType == "dunbing") return row->dunbing;
  if (hitterType == "daobing") return row->daobing;
  if (hitterType == "fashi") return row->fashi;
  if (hitterType == "gongjianshou") return row->gongjianshou;
  if (hitterType == "toushiche") return row->toushiche;
  if (hitterType == "cike") return row->cike;
  if (hitterType == "qishi") return row->qishi;
  if (hitterType == "qiangbing") return row->qiangbing;
  if (hitterType == "hero") return row->hero;
  if (hitterType == "boss") return row->boss;
  return 1;
}
