#pragma once
// The field tables of the configuration records: for each record type, its JSON keys in file
// order with the member each one fills. The reader walks them; one table per record type.
#include <string>
#include <variant>
#include <vector>

#include "config/ConfigVo.h"

template <class R>
using Member =
    std::variant<int R::*, double R::*, std::string R::*, std::vector<double> R::*, std::vector<std::string> R::*>;

template <class R>
struct Field {
  const char* key;  // the JSON key, which is the member's name
  Member<R> member;
};

const std::vector<Field<SoldierVo>>& FieldsOf(const SoldierVo*);
const std::vector<Field<BulletVo>>& FieldsOf(const BulletVo*);
const std::vector<Field<CardVo>>& FieldsOf(const CardVo*);
const std::vector<Field<SkillVo>>& FieldsOf(const SkillVo*);
const std::vector<Field<UpgradeVo>>& FieldsOf(const UpgradeVo*);
const std::vector<Field<LevelConfigVo>>& FieldsOf(const LevelConfigVo*);
const std::vector<Field<SoundVo>>& FieldsOf(const SoundVo*);
const std::vector<Field<TaskVo>>& FieldsOf(const TaskVo*);
const std::vector<Field<ShopVo>>& FieldsOf(const ShopVo*);
const std::vector<Field<RewardVo>>& FieldsOf(const RewardVo*);
const std::vector<Field<BoxVo>>& FieldsOf(const BoxVo*);
const std::vector<Field<SiginVo>>& FieldsOf(const SiginVo*);
const std::vector<Field<GachaVo>>& FieldsOf(const GachaVo*);
const std::vector<Field<TutorialVo>>& FieldsOf(const TutorialVo*);
const std::vector<Field<AttackPower>>& FieldsOf(const AttackPower*);

// The table of a record type: FieldsOf<SoldierVo>().
template <class R>
const std::vector<Field<R>>& FieldsOf() {
  return FieldsOf(static_cast<const R*>(nullptr));
}
