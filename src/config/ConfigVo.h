#pragma once
// The fifteen record types of the configuration file, one struct per list, fields in file
// order. Records are plain data keyed by `id`; GameDateManager owns them for the whole run and
// hands out shared, read-only records. A key absent from the file leaves the field at zero or
// an empty text (no defaults).
#include <string>
#include <vector>

// One kind of fighting unit: ordinary soldier, hero, elite, boss or created unit.
struct SoldierVo {
  std::string id;
  int level = 0;
  std::string name_icon;
  std::string name;
  int quality = 0;
  int hp = 0;
  int type = 0;
  int limite_level = 0;
  int prices_num = 0;
  int gold_num = 0;
  double scale = 0;
  double defense = 0;
  std::string passive_skill;
  std::string info;
  std::string active_skill;
  int aim_type = 0;
  int attack_type = 0;
  double attack_range = 0;
  double attack_cd = 0;
  double move_speed = 0;
  double attack = 0;
  std::string perfab_path;
  std::string icon_hero_bar;
  std::string icon_hero_skill;
  std::string bullet;
  std::string skin_b;
  std::string skin_r;
  int do_fight = 0;
  std::string soldier_type;
  int add_gold = 0;
};

// A projectile kind fired by ranged units.
struct BulletVo {
  std::string id;
  int type = 0;
  double range = 0;
  double time = 0;
  std::string name;
  std::string perfab_path;
  std::string particle_path;
  std::string sound;
};

// A card kind that can stand on a board cell.
struct CardVo {
  std::string id;
  int type = 0;
  std::string name;
  int level = 0;
  std::string next_id;
  int hero_num = 0;
  std::string hero_id;
  int unlock_type = 0;
  int unlock_value = 0;
  int upgrade_type = 0;
  int upgrade_value = 0;
  double add_cd = 0;
  int add_value = 0;
  int sell_value = 0;
  std::vector<double> camera_pos;
  std::vector<double> camera_rotate;
};

// An active or passive skill.
struct SkillVo {
  std::string id;
  std::string icon;
  int type = 0;
  std::string info;
  double attack = 0;
  double attack_cd = 0;
  double attack_range = 0;
  std::string perfab_path;
  double skill_time = 0;
  double do_attack_time = 0;
};

// Per-level increments of a hero (id = the hero's SoldierVo id).
struct UpgradeVo {
  std::string id;
  int hp = 0;
  double attack_range = 0;
  double attack_cd = 0;
  double move_speed = 0;
  double attack = 0;
  double defense = 0;
  int prices_num = 0;
  int gold_num = 0;
};

// The enemy line-up of one game level.
struct LevelConfigVo {
  std::string id;
  int show_level = 0;
  std::string perfab_path;
};

struct SoundVo {
  std::string id;
  std::string info;
  std::string path;
  double volume = 0;
  int loop = 0;
};

// A daily task.
struct TaskVo {
  std::string id;
  std::string info;
  std::string killer;
  std::string killed;
  int type = 0;
  int value = 0;
  int exp = 0;
  int gold = 0;
  int diamond = 0;
};

// One section of the shop.
struct ShopVo {
  std::string id;
  std::string type;
  int limit = 0;
  std::vector<std::string> arr_id;
};

// One shop offer.
struct RewardVo {
  std::string id;
  int gold = 0;
  int diamond = 0;
  int other_gold = 0;
  int diamond_cost = 0;
  int free_card = 0;
  std::string box_id;
  std::string icon;
};

// A reward box.
struct BoxVo {
  std::string id;
  int quality = 0;
  std::string info;
  int min_gold = 0;
  int max_gold = 0;
  int solider_min = 0;
  int solider_max = 0;
  int solider_ratio = 0;
  int hero_min = 0;
  int hero_max = 0;
  int hero_ratio = 0;
  std::string icon;
};

// One day of the seven-day sign-in.
struct SiginVo {
  std::string id;
  int gold = 0;
  int diamond = 0;
  int card_s = 0;
  int card_h = 0;
  std::string icon;
};

// One slot of the gacha wheel.
struct GachaVo {
  std::string id;
  int gold = 0;
  int diamond = 0;
  int card_s = 0;
  int card_h = 0;
  int weight = 0;
  std::string icon;
};

// One tutorial step.
struct TutorialVo {
  std::string id;
  std::string info;
  std::string end_type;
  std::string end_value;
  std::string mask_path;
  std::string next_step;
  std::string off_line_step;
};

// One row of the damage-multiplier table: the attacker class (id) against each defender class.
struct AttackPower {
  std::string id;
  double dunbing = 0;
  double daobing = 0;
  double fashi = 0;
  double gongjianshou = 0;
  double toushiche = 0;
  double cike = 0;
  double qishi = 0;
  double qiangbing = 0;
  double hero = 0;
  double boss = 0;
};
