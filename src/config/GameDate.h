#pragma once
// The root record of the configuration file: its fifteen lists in file order.
#include <vector>

#include "config/ConfigVo.h"

struct GameDate {
  std::vector<SoldierVo> soldier_data;
  std::vector<BulletVo> bullet_data;
  std::vector<CardVo> card_data;
  std::vector<SkillVo> skill_data;
  std::vector<UpgradeVo> upgrade_data;
  std::vector<LevelConfigVo> level_config_data;
  std::vector<SoundVo> sound_data;
  std::vector<TaskVo> task_data;
  std::vector<ShopVo> shop_data;
  std::vector<RewardVo> reward_data;
  std::vector<BoxVo> box_data;
  std::vector<SiginVo> sigin_data;
  std::vector<GachaVo> gacha_data;
  std::vector<TutorialVo> tutorial_data;
  std::vector<AttackPower> attack_power;
};
