/*
 * Supplies the tables that tie JSON keys to record members, one function per record type. The
 * templated FieldsOf in the header passes a typed null pointer, whose type alone selects the
 * overload; the pointer is never read. Each table is a function-local static, built on the first
 * call and then shared by reference for the rest of the run. ListReader walks a table for every
 * record, so a member that is not listed is never filled from the file, and its key is ignored
 * without a message.
 */
#include "config/RecordFields.h"

// Field tables: the JSON key is the member's name.
#define MB_FIELD(R, name) \
  Field<R> { #name, &R::name }

// MB_FIELD(R, hp) becomes the pair "hp" and &SoldierVo::hp. Renaming a member therefore renames
// its JSON key too, and existing files would report the old key as a missing field.
const std::vector<Field<SoldierVo>>& FieldsOf(const SoldierVo*) {
  using R = SoldierVo;
  // The order here does not affect which value goes where, since the reader finds each key by
  // name. It does set the order in which a record's problems are listed.
  static const std::vector<Field<R>> f{MB_FIELD(R, id),
                                       MB_FIELD(R, level),
                                       MB_FIELD(R, name_icon),
                                       MB_FIELD(R, name),
                                       MB_FIELD(R, quality),
                                       MB_FIELD(R, hp),
                                       MB_FIELD(R, type),
                                       MB_FIELD(R, limite_level),
                                       MB_FIELD(R, prices_num),
                                       MB_FIELD(R, gold_num),
                                       MB_FIELD(R, scale),
                                       MB_FIELD(R, defense),
                                       MB_FIELD(R, passive_skill),
                                       MB_FIELD(R, info),
                                       MB_FIELD(R, active_skill),
                                       MB_FIELD(R, aim_type),
                                       MB_FIELD(R, attack_type),
                                       MB_FIELD(R, attack_range),
                                       MB_FIELD(R, attack_cd),
                                       MB_FIELD(R, move_speed),
                                       MB_FIELD(R, attack),
                                       MB_FIELD(R, perfab_path),
                                       MB_FIELD(R, icon_hero_bar),
                                       MB_FIELD(R, icon_hero_skill),
                                       MB_FIELD(R, bullet),
                                       MB_FIELD(R, skin_b),
                                       MB_FIELD(R, skin_r),
                                       MB_FIELD(R, do_fight),
                                       MB_FIELD(R, soldier_type),
                                       MB_FIELD(R, add_gold)};
  // The reference stays valid because the vector is static, so callers can hold it without
  // copying.
  return f;
}

// Keys must match the file letter for letter, so spellings such as perfab_path have to stay the
// same in the record, here and in the data.
const std::vector<Field<BulletVo>>& FieldsOf(const BulletVo*) {
  using R = BulletVo;
  static const std::vector<Field<R>> f{
      MB_FIELD(R, id),   MB_FIELD(R, type),        MB_FIELD(R, range),         MB_FIELD(R, time),
      MB_FIELD(R, name), MB_FIELD(R, perfab_path), MB_FIELD(R, particle_path), MB_FIELD(R, sound)};
  return f;
}

// The unlock pair feeds CardCanBuy and GetNextUnlockCardName, and the upgrade pair feeds
// CardCanUpgrade. In each pair the value counts only when its type is 1.
const std::vector<Field<CardVo>>& FieldsOf(const CardVo*) {
  using R = CardVo;
  static const std::vector<Field<R>> f{
      MB_FIELD(R, id),           MB_FIELD(R, type),         MB_FIELD(R, name),          MB_FIELD(R, level),
      MB_FIELD(R, next_id),      MB_FIELD(R, hero_num),     MB_FIELD(R, hero_id),       MB_FIELD(R, unlock_type),
      MB_FIELD(R, unlock_value), MB_FIELD(R, upgrade_type), MB_FIELD(R, upgrade_value), MB_FIELD(R, add_cd),
      MB_FIELD(R, add_value),    MB_FIELD(R, sell_value),   MB_FIELD(R, camera_pos),    MB_FIELD(R, camera_rotate)};
  return f;
}

// The type is stored as a plain int and is not checked against the SkillType codes on reading;
// SkillFinishByTime compares it later.
const std::vector<Field<SkillVo>>& FieldsOf(const SkillVo*) {
  using R = SkillVo;
  static const std::vector<Field<R>> f{
      MB_FIELD(R, id),         MB_FIELD(R, icon),          MB_FIELD(R, type),         MB_FIELD(R, info),
      MB_FIELD(R, attack),     MB_FIELD(R, attack_cd),     MB_FIELD(R, attack_range), MB_FIELD(R, perfab_path),
      MB_FIELD(R, skill_time), MB_FIELD(R, do_attack_time)};
  return f;
}

// Apart from id, every name here also appears in SoldierVo, where it holds the base value; here it
// is the amount added per level above 1. The level formulas find both records with the same id, so
// the two tables must agree on these names.
const std::vector<Field<UpgradeVo>>& FieldsOf(const UpgradeVo*) {
  using R = UpgradeVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),        MB_FIELD(R, hp),         MB_FIELD(R, attack_range),
                                       MB_FIELD(R, attack_cd), MB_FIELD(R, move_speed), MB_FIELD(R, attack),
                                       MB_FIELD(R, defense),   MB_FIELD(R, prices_num), MB_FIELD(R, gold_num)};
  return f;
}

// GetBossConfigVoByLevel searches on show_level, so two records with the same number leave the
// later one out of its reach.
const std::vector<Field<LevelConfigVo>>& FieldsOf(const LevelConfigVo*) {
  using R = LevelConfigVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id), MB_FIELD(R, show_level), MB_FIELD(R, perfab_path)};
  return f;
}

// Every listed member must have one of the five types in Member. A bool or float member would not
// compile here until Member and the Assign overloads were extended.
const std::vector<Field<SoundVo>>& FieldsOf(const SoundVo*) {
  using R = SoundVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id), MB_FIELD(R, info), MB_FIELD(R, path), MB_FIELD(R, volume),
                                       MB_FIELD(R, loop)};
  return f;
}

// For kill tasks, killer and killed are matched against soldier_type when the task text is built.
// The value is the target shown after the slash, and type selects the wording.
const std::vector<Field<TaskVo>>& FieldsOf(const TaskVo*) {
  using R = TaskVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),     MB_FIELD(R, info), MB_FIELD(R, killer),
                                       MB_FIELD(R, killed), MB_FIELD(R, type), MB_FIELD(R, value),
                                       MB_FIELD(R, exp),    MB_FIELD(R, gold), MB_FIELD(R, diamond)};
  return f;
}

// A key missing from a record does not drop the record: it is kept, and the key is listed in
// missingFields.
const std::vector<Field<ShopVo>>& FieldsOf(const ShopVo*) {
  using R = ShopVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id), MB_FIELD(R, type), MB_FIELD(R, limit), MB_FIELD(R, arr_id)};
  return f;
}

// Each entry is checked alone, so a wrong type in gold does not keep diamond or the later fields
// from being read.
const std::vector<Field<RewardVo>>& FieldsOf(const RewardVo*) {
  using R = RewardVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),         MB_FIELD(R, gold),         MB_FIELD(R, diamond),
                                       MB_FIELD(R, other_gold), MB_FIELD(R, diamond_cost), MB_FIELD(R, free_card),
                                       MB_FIELD(R, box_id),     MB_FIELD(R, icon)};
  return f;
}

// The minimum and maximum members are independent entries. Reading checks the type of each but
// does not compare the two.
const std::vector<Field<BoxVo>>& FieldsOf(const BoxVo*) {
  using R = BoxVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),          MB_FIELD(R, quality),       MB_FIELD(R, info),
                                       MB_FIELD(R, min_gold),    MB_FIELD(R, max_gold),      MB_FIELD(R, solider_min),
                                       MB_FIELD(R, solider_max), MB_FIELD(R, solider_ratio), MB_FIELD(R, hero_min),
                                       MB_FIELD(R, hero_max),    MB_FIELD(R, hero_ratio),    MB_FIELD(R, icon)};
  return f;
}

// These six keys also appear in the GachaVo table, but the tables are separate, and a change to
// one does not reach the other.
const std::vector<Field<SiginVo>>& FieldsOf(const SiginVo*) {
  using R = SiginVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),     MB_FIELD(R, gold),   MB_FIELD(R, diamond),
                                       MB_FIELD(R, card_s), MB_FIELD(R, card_h), MB_FIELD(R, icon)};
  return f;
}

// Record order matters for this list, because GetHeroCardGachaIndex returns the position of the
// first slot whose card_h is above 0.
const std::vector<Field<GachaVo>>& FieldsOf(const GachaVo*) {
  using R = GachaVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),     MB_FIELD(R, gold),   MB_FIELD(R, diamond),
                                       MB_FIELD(R, card_s), MB_FIELD(R, card_h), MB_FIELD(R, weight),
                                       MB_FIELD(R, icon)};
  return f;
}

// The same key may appear in several tables, as info does here, without conflict, because each
// table is applied only to records of its own list.
const std::vector<Field<TutorialVo>>& FieldsOf(const TutorialVo*) {
  using R = TutorialVo;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),           MB_FIELD(R, info),      MB_FIELD(R, end_type),
                                       MB_FIELD(R, end_value),    MB_FIELD(R, mask_path), MB_FIELD(R, next_step),
                                       MB_FIELD(R, off_line_step)};
  return f;
}

// Each record is one attacker's row, and the members after id are the factors against each type of
// hitter. GetPowerBySoldierType names these columns one by one, so the two must be changed
// together.
const std::vector<Field<AttackPower>>& FieldsOf(const AttackPower*) {
  using R = AttackPower;
  static const std::vector<Field<R>> f{MB_FIELD(R, id),    MB_FIELD(R, dunbing),      MB_FIELD(R, daobing),
                                       MB_FIELD(R, fashi), MB_FIELD(R, gongjianshou), MB_FIELD(R, toushiche),
                                       MB_FIELD(R, cike),  MB_FIELD(R, qishi),        MB_FIELD(R, qiangbing),
                                       MB_FIELD(R, hero),  MB_FIELD(R, boss)};
  return f;
}

#undef MB_FIELD
