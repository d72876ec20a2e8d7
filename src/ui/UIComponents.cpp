/*
 * Links the type names used in templates to their component classes, and resets interface state
 * that outlives a scene. Some registrations carry a reader that copies template fields into the
 * new component's members; the others give just a name and a class.
 */
#include "ui/UIComponents.h"

#include "battle/HeroUpgradeUI.h"
#include "battle/SkillInfoBar.h"
#include "battle/UpgradeItem.h"
#include "board/CardLevelUI.h"
#include "board/ComposeUI.h"
#include "board/ShowModelCard.h"
#include "config/DEFINE.h"
#include "engine/audio/Audio.h"
#include "engine/resources/ComponentRegistry.h"
#include "meta/DailyComponents.h"
#include "meta/GetBoxItem.h"
#include "meta/GetBoxUI.h"
#include "meta/NorRewardItem.h"
#include "meta/OffLineUI.h"
#include "meta/RewardNorUI.h"
#include "meta/SettlementUI.h"
#include "meta/ShowBoxRewardUI.h"
#include "meta/TutorialUI.h"
#include "services/VideoAdUI.h"
#include "ui/BtnClick.h"
#include "ui/BtnHeroItem.h"
#include "ui/EffectHelpers.h"
#include "ui/GoldFlyItem.h"
#include "ui/HeroInfoItem.h"
#include "ui/JumpGold.h"
#include "ui/LuckUI.h"
#include "ui/MainUI.h"
#include "ui/MoveSoliderShow.h"
#include "ui/MyBar.h"
#include "ui/ParticlesCon.h"
#include "ui/RewardCardUI.h"
#include "ui/RewardUI.h"
#include "ui/TipsUI.h"

void RegisterUIComponents(engine::ComponentRegistry& registry) {
  registry.Add<MainUI>("MainUI");
  registry.Add<BtnClick>("BtnClick");
  // The template field is called btn, while the member it fills is btnNode; ReadNode is used
  // because the field refers to a node and not to a plain value.
  registry.Add<CardBtnClick>("CardBtnClick",
                             [](CardBtnClick& c, engine::TemplateFields& f) { f.ReadNode("btn", c.btnNode); });
  registry.Add<MyBar>("MyBar");
  registry.Add<MoveSoliderShow>("MoveSoliderShow");
  // This string is the name for templates. ScreenRegistry goes by the screen's TypeName() instead,
  // so a renamed screen needs both changed to keep them alike.
  registry.Add<RewardUI>("RewardUI");
  registry.Add<RewardCardUI>("RewardCardUI");
  registry.Add<LuckUI>("LuckUI");
  registry.Add<ComposeUI>("ComposeUI");
  registry.Add<CardLevelUI>("CardLevelUI");
  registry.Add<ShowModelCard>("ShowModelCard");
  // The quoted field names must match the templates letter for letter, including the spelling of
  // waiteTime; renaming the member alone does not change what is read.
  registry.Add<JumpGold>("JumpGold", [](JumpGold& c, engine::TemplateFields& f) {
    f.Read("moveDis", c.moveDis);
    f.Read("waiteTime", c.waiteTime);
  });
  // Sets how long a tip stays after its 0.5 s pop; the class default is 1, so a template value of
  // 2 gives 2.5 s in all.
  registry.Add<TipsUI>("TipsUI", [](TipsUI& c, engine::TemplateFields& f) { f.Read("waiteTime", c.waiteTime); });
  registry.Add<ParticlesCon>("ParticlesCon", [](ParticlesCon& c, engine::TemplateFields& f) { f.Read("id", c.id); });
  registry.Add<HeroInfoItem>("HeroInfoItem");
  registry.Add<BtnHeroItem>("BtnHeroItem");
  registry.Add<GoldFlyItem>("GoldFlyItem");
  registry.Add<DelayDestroy>("DelayDestroy",
                             [](DelayDestroy& c, engine::TemplateFields& f) { f.Read("Time", c.Time); });
  registry.Add<BgkMove>("BgkMove", [](BgkMove& c, engine::TemplateFields& f) { f.Read("offsetSpeed", c.offsetSpeed); });
  registry.Add<ParticleSystemUtill>("ParticleSystemUtill");
  registry.Add<HeroUpgradeUI>("HeroUpgradeUI");
  registry.Add<UpgradeItem>("UpgradeItem");
  registry.Add<SkillInfoBar>("SkillInfoBar");
  registry.Add<OffLineUI>("OffLineUI");
  registry.Add<TutorialUI>("TutorialUI");
  registry.Add<SettlementUI>("SettlementUI");
  registry.Add<GetBoxUI>("GetBoxUI");
  registry.Add<GetBoxItem>("GetBoxItem");
  registry.Add<ShowBoxRewardUI>("ShowBoxRewardUI");
  registry.Add<RewardNorUI>("RewardNorUI");
  registry.Add<NorRewardItem>("NorRewardItem");
  registry.Add<VideoAdUI>("VideoAdUI");
  // The daily types are added to the same registry by their own function, so callers need just
  // this one call.
  RegisterDailyComponents(registry);
}

// These values belong to the process, not to a scene, so a new scene does not reset them: a button
// lock left on at the end of one run would still be on in the next.
void ResetUIStatics() {
  DEFINE::BTN_CLICK = false;
  DEFINE::SHOW_MODEL_INDEX = 0;
  engine::Audio::SetMusicMuted(false);  // the music setting starts on with every run
}
