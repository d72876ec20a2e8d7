#pragma once
// Owner of the configuration for the whole run: reads "myjson/<name>.json" once at start-up over
// a few frames, indexes every list by id (first id wins, file order kept) and answers every
// query on the records. A scene singleton; the records it hands out are shared and read-only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigVo.h"
#include "config/GameDate.h"
#include "config/RecordTable.h"
#include "core/EventMgr.h"
#include "core/MonoSingleton.h"
#include "engine/time/StepSequence.h"

class GameDateManager : public MonoSingleton<GameDateManager> {
 public:
  enum class LoadState { Idle, Loading, Loaded, Failed };

  std::string TypeName() const override { return "GameDateManager"; }

  // ---- loading
  // Logs "开始加载" and starts reading "myjson/" + name + ".json" from the data folder. Returns at
  // once; callback runs once, in the frame after the read was issued, after every table is
  // built. A file that cannot be read or mapped logs error lines and never calls back. Needs the
  // manager to be in a scene (its timers drive the load).
  void InitDate(const std::string& name, EventMgrNull callback);
  // The load sequence for a resource path under the data folder (started by InitDate).
  void ReadData(const std::string& path, EventMgrNull callback);
  // Builds every table from the root record, sets DEFINE::GAME_LEVEL_LIMIT, then calls back.
  void SetData(GameDate data, EventMgrNull callback);
  // Maps text and builds the tables at once (tools and tests); false, with error lines logged
  // under `source`, when the text is refused.
  bool SetDataFromText(std::string_view text, const std::string& source, EventMgrNull callback);
  LoadState GetLoadState() const { return loadState_; }
  // The error lines of the last failed load (what the program prints when start-up stalls).
  const std::vector<std::string>& GetLoadErrors() const { return loadErrors_; }

  // ---- tables (file order) and look-ups by id; a missing id logs "<Getter>  empty---key:<id>"
  const RecordTable<SoldierVo>& GetSoldierDic() const { return dicSoldier; }
  const RecordTable<BulletVo>& GetBulletDic() const { return dicBullet; }
  const RecordTable<SkillVo>& GetSkillDic() const { return dicSkill; }
  const RecordTable<CardVo>& GetCardDic() const { return dicCard; }
  const RecordTable<UpgradeVo>& GetUpgradeDic() const { return dicUpgrade; }
  const RecordTable<LevelConfigVo>& GetLevelConfigDic() const { return dicLevelConfig; }
  const RecordTable<SoundVo>& GetSoundDic() const { return dicSound; }
  const RecordTable<TaskVo>& GetTaskDic() const { return dicTask; }
  const RecordTable<ShopVo>& GetShopDataDic() const { return dicShopData; }
  const RecordTable<RewardVo>& GetRewardDataDic() const { return dicRewardData; }
  const RecordTable<BoxVo>& GetBoxDic() const { return dicBoxVo; }
  const RecordTable<SiginVo>& GetSiginDic() const { return dicSiginData; }
  const RecordTable<GachaVo>& GetGachaDic() const { return dicGachaVo; }
  const RecordTable<TutorialVo>& GetTutorialDic() const { return dicTutorial; }
  const RecordTable<AttackPower>& GetAttackPowerDic() const { return dicAttackPower; }
  // Ids of every hero card (CardVo.type Hero), in file order.
  const std::vector<std::string>& GetHeroList() const { return heroList; }

  std::shared_ptr<const SoldierVo> GetSoldierVo(const std::string& key) const;
  std::shared_ptr<const BulletVo> GetBulletVo(const std::string& key) const;
  std::shared_ptr<const SkillVo> GetSkillVo(const std::string& key) const;
  std::shared_ptr<const CardVo> GetCardVo(const std::string& key) const;
  std::shared_ptr<const UpgradeVo> GetUpgradeVo(const std::string& key) const;
  std::shared_ptr<const LevelConfigVo> GetLevelConfigVo(const std::string& key) const;
  std::shared_ptr<const SoundVo> GetSoundVo(const std::string& key) const;
  std::shared_ptr<const TaskVo> GetTaskVo(const std::string& key) const;
  std::shared_ptr<const ShopVo> GetShopDataVo(const std::string& key) const;
  std::shared_ptr<const RewardVo> GetRewardDataVo(const std::string& key) const;
  std::shared_ptr<const BoxVo> GetBoxVo(const std::string& key) const;
  std::shared_ptr<const SiginVo> GetSiginVo(const std::string& key) const;
  std::shared_ptr<const GachaVo> GetGachaVo(const std::string& key) const;
  std::shared_ptr<const TutorialVo> GetTutorialVo(const std::string& key) const;

  // ---- other queries
  // The first soldier kind (file order) of a combat class, or nullptr (no log).
  std::shared_ptr<const SoldierVo> GetSoldierBySoldierType(const std::string& type) const;
  // True when the kind's do_fight is 0 (false, after the look-up's log line, for a missing kind).
  bool CanFight(const std::string& key) const;
  // True when the skill exists and is a timed spin (XuanFengzhuan).
  bool SkillFinishByTime(const std::string& key) const;
  bool CardCanBuy(const CardVo& cardVo, int value) const;
  bool CardCanUpgrade(const CardVo& cardVo, int value) const;
  bool IsSoldierCard(const std::string& card_key) const { return dicCard.Contains(card_key); }
  bool IsOtherCard(const std::string& card_key) const { return dicSoldier.Contains(card_key); }
  // The card to announce as the next unlock above currentLevel: the nearest unlock level wins,
  // the earlier card on ties; Creat cards and cards not unlocked by level are skipped.
  std::shared_ptr<const CardVo> GetNextUnlockCardName(int currentLevel) const;

  // Hero level formulas: the kind's base plus the upgrade increment times (level - 1); the base
  // alone when the hero has no upgrade record. A missing kind logs and gives 0.
  float GetHpByLevel(const std::string& id, int currentLevel) const;
  double GetAttackRangeByLevel(const std::string& id, int currentLevel) const;
  double GetAttackCdByLevel(const std::string& id, int currentLevel) const;
  double GetSpeedByLevel(const std::string& id, int currentLevel) const;
  double GetAttackByLevel(const std::string& id, int currentLevel) const;
  double GetHeroPriceByLevel(const std::string& id, int currentLevel) const;
  double GetHeroGoldByLevel(const std::string& id, int currentLevel) const;
  double GetHeroDefenseByLevel(const std::string& id, int currentLevel) const;

  // The first line-up (file order) serving gameLevel, or nullptr (no log).
  std::shared_ptr<const LevelConfigVo> GetBossConfigVoByLevel(int gameLevel) const;
  // The first task (file order) of a task type, or nullptr.
  std::shared_ptr<const TaskVo> GetTaskVoByType(int type) const;
  // The text shown for a task at a progress value; "empty" for an unknown task type or task.
  std::string GetTaskInfo(const std::string& key, int value) const;
  std::shared_ptr<const SiginVo> GetSiginVoByIndex(int index) const { return dicSiginData.At(index); }
  std::shared_ptr<const GachaVo> GetGachaVoByIndex(int index) const { return dicGachaVo.At(index); }
  // Position of the first gacha slot with hero cards; the slot count when there is none.
  int GetHeroCardGachaIndex() const;
  // Damage multiplier of an attacker class against a defender class; 1 when there is no row
  // (logged) or no column (silent).
  double GetPowerBySoldierType(const std::string& attackerType, const std::string& hitterType) const;

 private:
  void FailLoad(std::vector<std::string> lines);
  void IssueRequest();
  void FinishRequest();

  RecordTable<SoldierVo> dicSoldier;
  RecordTable<BulletVo> dicBullet;
  RecordTable<CardVo> dicCard;
  RecordTable<SkillVo> dicSkill;
  RecordTable<UpgradeVo> dicUpgrade;
  RecordTable<LevelConfigVo> dicLevelConfig;
  RecordTable<SoundVo> dicSound;
  RecordTable<TaskVo> dicTask;
  RecordTable<ShopVo> dicShopData;
  RecordTable<RewardVo> dicRewardData;
  RecordTable<BoxVo> dicBoxVo;
  RecordTable<SiginVo> dicSiginData;
  RecordTable<GachaVo> dicGachaVo;
  RecordTable<TutorialVo> dicTutorial;
  RecordTable<AttackPower> dicAttackPower;
  std::vector<std::string> heroList;

  // The load is a step sequence on the scene's timers: issue the read, wait until it is done
  // (checked once per frame, from the frame after the request on), then build the tables.
  engine::StepSequence loadSequence_;
  std::string loadPath_;
  EventMgrNull loadCallback_;
  bool requestDone_ = false;
  uint64_t requestFrame_ = 0;
  std::string requestShownPath_;
  std::optional<std::string> requestBytes_;
  LoadState loadState_ = LoadState::Idle;
  std::vector<std::string> loadErrors_;
};
