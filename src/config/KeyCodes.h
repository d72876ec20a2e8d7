#pragma once
// Integer codes used by the configuration records, the profile and the screens. Each struct is a
// small holder of named values; the numbers are those written in the configuration file.

struct SoldierType {
  static constexpr int Soldier = 0;
  static constexpr int Hero = 1;
  static constexpr int EliteSoldier = 2;
  static constexpr int Boss = 3;
  static constexpr int Creat = 4;
};

struct AttackType {
  static constexpr int ShortRange = 1;
  static constexpr int Remote = 2;
  static constexpr int Puncture = 3;
};

struct AimType {
  static constexpr int ShortFist = 1;
  static constexpr int RemoteFrist = 2;
};

struct SkillType {
  static constexpr int ShanXian = 1;
  static constexpr int ChongFeng = 2;
  static constexpr int XuanFengzhuan = 3;
  static constexpr int JianYu = 4;
};

struct BulletType {
  static constexpr int SingleAttack = 0;
  static constexpr int RangeAttack = 1;
};

struct TaskType {
  static constexpr int Kill = 0;
  static constexpr int Level = 1;
  static constexpr int OffLine = 2;
  static constexpr int Video = 3;
  static constexpr int GetSoldier = 4;
  static constexpr int Compose = 5;
  static constexpr int HeroSkill = 6;
  static constexpr int UpgradeHero = 7;
  static constexpr int OpenBox = 8;
  static constexpr int Gacha = 9;
};

struct CurrentTaskState {
  static constexpr int Doing = 0;
  static constexpr int Getted = 1;
  static constexpr int Finish = 2;
};

struct RewardType {
  static constexpr int Gold = 0;
  static constexpr int Solider = 1;
  static constexpr int Diamons = 2;
  static constexpr int Hero = 3;
};

struct ShopQuality {
  static constexpr int Senior = 0;
  static constexpr int Epic = 1;
  static constexpr int Legend = 2;
};

// Positions of the luck screen; there is deliberately no member with the value 2.
struct LuckUIMoveType {
  static constexpr int Left = 0;
  static constexpr int Middle = 1;
  static constexpr int Right = 3;
};
