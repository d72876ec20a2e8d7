/*
 * Fills a hero's row from the config tables and the player's profile, and turns its button presses
 * into calls on the game. Widgets are looked up at creation and bound to their handlers
 * afterwards; ResetItem then sets heroId, which the click handlers and the two Can...Now tests
 * work from. Those tests read the profile afresh, so a press is judged by the present state and
 * not by what the row last showed. An upgrade pays and raises the level inside one profile action,
 * and a failed store has the whole screen refilled.
 */
#include "battle/UpgradeItem.h"

#include <charconv>
#include <cmath>

#include "battle/HeroUpgradeUI.h"
#include "battle/SkillInfoBar.h"
#include "board/ShowModelCard.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/MyBar.h"
#include "ui/UISprites.h"

namespace {

// Converting a double outside int's range is undefined in C++, so the limits are tested before the
// cast: 12.9 gives 12, -12.9 gives -12, 3e9 gives 2147483647, and NaN or infinity gives 0.
int Whole(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  // Written as a subtraction because 2147483648 doesn't fit a 32-bit int, so negating that literal
  // would not be an int expression.
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);  // towards zero
}

void SetText(const engine::Handle<engine::Text>& h, const std::string& s) {
  if (engine::Text* t = h.get()) t->text = s;
}

// A blank icon, or one that resolves to no sprite, leaves the button's present picture in place.
void SetButtonSprite(const engine::Handle<BtnClick>& btn, const std::string& icon) {
  BtnClick* b = btn.get();
  if (!b || icon.empty() || GameUtils::IsEmpty(icon)) return;
  std::string sprite = GameUtils::GetSprite(icon);
  if (sprite.empty()) return;
  if (auto* img = b->node()->GetComponent<engine::Image>()) img->sprite = sprite;
}

}  // namespace

std::string UpgradeItem::PlainNumber(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating zero, so the string is built from the end pointer it returned.
  return std::string(buf, end);
}

void UpgradeItem::OnCreate() { FindWidgets(); }

// Must run before OnReady, which binds listeners through these handles. A widget that isn't found
// leaves its handle empty, which is why users of the handles test them first.
void UpgradeItem::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  lockShow = uiwidgets::FindNode(n, "lockShow");
  notOwnedShow = uiwidgets::FindNode(n, "notOwnedShow");
  imgName = Find<engine::Image>(n, "imgName");
  txtLevel = Find<engine::Text>(n, "txtLevel");
  barPrice = Find<MyBar>(n, "barPrice");
  imgModel = Find<engine::RawImage>(n, "imgModel");
  imgUp = uiwidgets::FindNode(n, "imgUp");
  txtHp = Find<engine::Text>(n, "txtHp");
  txtDefense = Find<engine::Text>(n, "txtDefense");
  txtAttack = Find<engine::Text>(n, "txtAttack");
  btnFIght = Find<BtnClick>(n, "btnFIght");
  btnFree = Find<BtnClick>(n, "btnFree");
  btnUpgrade = Find<BtnClick>(n, "btnUpgrade");
  txtGold = Find<engine::Text>(n, "txtGold");
  btnActiveSkillInfo = Find<BtnClick>(n, "btnActiveSkillInfo");
  btnPassiveSkillInfo = Find<BtnClick>(n, "btnPassiveSkillInfo");
  btnCloseInfo = Find<BtnClick>(n, "btnCloseInfo");
  barActiveSkill = Find<SkillInfoBar>(n, "barActiveSkill");
  barPassiveSkill = Find<SkillInfoBar>(n, "barPassiveSkill");
}

void UpgradeItem::OnReady() {
  auto bind = [this](const engine::Handle<BtnClick>& h, void (UpgradeItem::*fn)()) {
    if (BtnClick* b = h.get()) b->AddListener(*this, [this, fn] { (this->*fn)(); });
  };
  bind(btnFIght, &UpgradeItem::onFightClick);
  bind(btnFree, &UpgradeItem::onFreeClick);
  bind(btnUpgrade, &UpgradeItem::onUpgradeClick);
  bind(btnActiveSkillInfo, &UpgradeItem::onActiveSkillClick);
  bind(btnPassiveSkillInfo, &UpgradeItem::onPassiveSkillClick);
  bind(btnCloseInfo, &UpgradeItem::onCloseInfoClick);
}

void UpgradeItem::OnDestroy() {
  // The model stage lives at the scene's top level, not under the row.
  if (ShowModelCard* stage = showModelCard.get())
    if (engine::Scene* s = scene()) s->Destroy(stage->node());
}

// Refills the row in place and can be called again at will. An unknown card id returns before
// anything is touched, so the row keeps its former hero.
void UpgradeItem::ResetItem(const std::string& cardId) {
  GameDateManager* config = GameDateManager::Instance();
  auto card = config ? config->GetCardVo(cardId) : nullptr;
  if (!card) return;
  heroId = card->hero_id;

  // The stage is made once and its texture linked to the picture once; later refreshes just put
  // another card on the same stage. If making it fails, the next refresh tries again.
  if (!showModelCard) {
    if (ShowModelCard* stage = ShowModelCard::Make()) {
      showModelCard = stage->handle<ShowModelCard>();
      if (engine::RawImage* img = imgModel.get()) img->texture = stage->renderTexture;
    }
  }
  if (ShowModelCard* stage = showModelCard.get()) stage->SetCurrentCard(cardId);

  UserDBManager* db = UserDBManager::Instance();
  int level = db->GetHeroLevel(heroId);
  // config can't be null here, since the card was found through it.
  bool unlocked = config->CardCanBuy(*card, db->gameLevel);
  Game* game = Game::instance;
  bool fighting = game && game->IsHeroFight(heroId);
  auto hero = config->GetSoldierVo(heroId);
  if (!hero) return;
  auto active = config->GetSkillVo(hero->active_skill);
  auto passive = config->GetSkillVo(hero->passive_skill);

  // Costs are looked up under the current level, the one being left, and cut to whole numbers:
  // 99.9 becomes 99.
  needGold = Whole(config->GetHeroGoldByLevel(heroId, level));
  needPrice = Whole(config->GetHeroPriceByLevel(heroId, level));
  SetText(txtLevel, std::to_string(level));
  SetText(txtGold, MathUtils::GetSimpleMoney(needGold));
  if (engine::Image* name = imgName.get(); name && !GameUtils::IsEmpty(hero->name_icon))
    name->sprite = UISprites::PictureOr(hero->name_icon);

  int cards = db->GetHeroPrice(heroId);
  if (MyBar* bar = barPrice.get()) bar->SetBar(static_cast<float>(cards), static_cast<float>(needPrice));
  SetText(txtHp, PlainNumber(config->GetHpByLevel(heroId, level)));
  SetText(txtAttack, PlainNumber(config->GetAttackByLevel(heroId, level)));
  SetText(txtDefense, PlainNumber(config->GetHeroDefenseByLevel(heroId, level)));

  // A missing skill record keeps the button's old icon, while the info bar below is still called,
  // with null for the skill.
  if (active) SetButtonSprite(btnActiveSkillInfo, active->icon);
  if (passive) SetButtonSprite(btnPassiveSkillInfo, passive->icon);
  if (SkillInfoBar* bar = barActiveSkill.get()) bar->SetBar(*hero, active.get(), level);
  if (SkillInfoBar* bar = barPassiveSkill.get()) bar->SetBar(*hero, passive.get(), level);

  canup = CanUpgradeNow();
  uiwidgets::SetActive(btnFIght, !fighting);
  uiwidgets::SetActive(btnFree, fighting);
  uiwidgets::SetActive(btnCloseInfo, false);
  uiwidgets::SetActive(imgUp, cards >= needPrice);
  // The two overlays exclude each other. A hero behind its lock shows lockShow whether owned or
  // not; an open one without a card shows notOwnedShow; an open and owned one shows neither.
  bool open = config->CanFight(heroId) && unlocked;
  uiwidgets::SetActive(lockShow, !open);
  uiwidgets::SetActive(notOwnedShow, open && !db->HasHero(heroId));
}

bool UpgradeItem::CanUpgradeNow() const {
  GameDateManager* config = GameDateManager::Instance();
  UserDBManager* db = UserDBManager::Instance();
  // The id test covers a row that has not been filled yet.
  if (!config || GameUtils::IsEmpty(heroId) || !db->HasHero(heroId)) return false;
  auto hero = config->GetSoldierVo(heroId);
  if (!hero) return false;
  int level = db->GetHeroLevel(heroId);
  int gold = Whole(config->GetHeroGoldByLevel(heroId, level));
  // The cards tested are those of the next level; the cards taken are this level's price.
  double nextPrice = config->GetHeroPriceByLevel(heroId, level + 1);
  // The card count is compared with the uncut price, so a next price of 12.5 needs 13 cards. With
  // a cap of 5, a level 4 hero may still rise to 5, while one at level 5 is refused.
  return db->gold >= gold && level < hero->limite_level && db->GetHeroPrice(heroId) >= nextPrice;
}

bool UpgradeItem::CanFightNow() const {
  GameDateManager* config = GameDateManager::Instance();
  UserDBManager* db = UserDBManager::Instance();
  if (!config || GameUtils::IsEmpty(heroId) || !db->HasHero(heroId)) return false;
  // The card record is looked up by the hero's id, so this test passes only for a hero whose id is
  // also a card id.
  auto card = config->GetCardVo(heroId);
  return card && config->CardCanBuy(*card, db->gameLevel) && config->CanFight(heroId);
}

void UpgradeItem::onFightClick() {
  Game* game = Game::instance;
  if (!game) return;
  // Tested at the press: the row may have been filled before the level or the bag changed.
  if (!CanFightNow()) {
    // An open hero that only waits for its first card says so; a hero behind its lock is locked.
    bool waitsForCard = !UserDBManager::Instance()->HasHero(heroId) && !(lockShow && lockShow->activeSelf());
    game->ShowTips(waitsForCard ? kTipNotOwned : kTipLocked);
    return;
  }
  // An empty result from HeroFight is taken to mean that no place was left on the board.
  if (GameUtils::IsEmpty(game->HeroFight(heroId))) game->ShowTips(kTipNoVacancies);
}

void UpgradeItem::onFreeClick() {
  if (Game* game = Game::instance) game->HeroFree(heroId);
}

void UpgradeItem::onUpgradeClick() {
  Game* game = Game::instance;
  if (!game) return;
  // The row's flag is from its last refresh; the gold may have gone since.
  canup = CanUpgradeNow();
  if (!canup) {
    game->ShowTips(kTipCannotUpgrade);
    return;
  }
  GameDateManager* config = GameDateManager::Instance();
  UserDBManager* db = UserDBManager::Instance();
  int level = db->GetHeroLevel(heroId);
  // Both costs are read again, since the fields may date from a refresh at another level. They are
  // the same look-ups ResetItem makes.
  needGold = Whole(config->GetHeroGoldByLevel(heroId, level));
  needPrice = Whole(config->GetHeroPriceByLevel(heroId, level));
  std::string id = heroId;  // the refresh inside refills this row
  // Gold, cards and level change within one action, so a failed store doesn't leave the hero paid
  // for but not raised. HeroUpgrade comes last because a refill at the new level overwrites
  // needGold and needPrice, which the two payments read.
  bool stored = db->RunAction([&] {
    db->ReduceGold(needGold);
    db->ReduceHeroPrice(id, needPrice);
    game->HeroUpgrade(id);
  });
  // A refused store puts the profile back; the rows must show it as it is again.
  if (!stored)
    if (HeroUpgradeUI* screen = game->heroUpgradeUI.get()) screen->ResetItems();
}

// Opening one skill's panel closes the other, so the single close button serves both.
void UpgradeItem::ShowInfo(bool active) {
  uiwidgets::SetActive(active ? barActiveSkill : barPassiveSkill, true);
  uiwidgets::SetActive(active ? barPassiveSkill : barActiveSkill, false);
  uiwidgets::SetActive(btnCloseInfo, true);
}

void UpgradeItem::onActiveSkillClick() { ShowInfo(true); }

void UpgradeItem::onPassiveSkillClick() { ShowInfo(false); }

void UpgradeItem::onCloseInfoClick() {
  uiwidgets::SetActive(barActiveSkill, false);
  uiwidgets::SetActive(barPassiveSkill, false);
  uiwidgets::SetActive(btnCloseInfo, false);
}

// Empties the stage but keeps it, so the next ResetItem can put a card on it without making a new
// one. Before the first refresh there is no stage and nothing happens.
void UpgradeItem::Clear() {
  if (ShowModelCard* stage = showModelCard.get()) stage->Clear();
}
