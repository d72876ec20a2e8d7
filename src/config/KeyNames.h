#pragma once
// String keys shared by the code, the configuration and the scene assets: tags, animation
// names, sound keys, shop section kinds and pooled particle names.
#include <array>
#include <string>

struct CardTag {
  inline static const std::string Soldier = "gezi_soldier";
  inline static const std::string Hero = "gezi_hero";
  inline static const std::string Delect = "delect_card";
  inline static const std::string Idle = "idle";
  inline static const std::string Move = "run";
};

struct AnimationKey {
  inline static const std::string Do_Attack = "attack";
  inline static const std::string Do_Skill = "skill";
  inline static const std::string Do_Dead = "die";
  inline static const std::string Idle = "idle";
  inline static const std::string Move = "run";
};

struct SoundKey {
  inline static const std::string SoldierAttack = "Soldier_Attack";
  inline static const std::string BGMMian = "BGM_Mian";
  inline static const std::string BattleStart = "Battle_Start";
  inline static const std::string BoomT = "Boom_T";
  inline static const std::string Fail = "Fail";
  inline static const std::string Success = "Success";
  // Every key above, for tools that check the sound table.
  inline static const std::array<std::string, 6> All{"Soldier_Attack", "BGM_Mian", "Battle_Start",
                                                     "Boom_T",         "Fail",     "Success"};
};

struct ShopType {
  inline static const std::string Daliy = "daily";
  inline static const std::string Box = "box";
  inline static const std::string Gold = "gold";
};

struct ParticleName {
  inline static const std::string CardNearly = "tx_card_nearly";
  inline static const std::string CardLevelUp = "tx_card_levelUp";
};
