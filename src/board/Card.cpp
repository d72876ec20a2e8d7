/*
 * Runs one board cell: it works out which card belongs there, stands that card's squad on it and
 * pays idle income on a timer. RushCard is the way in, and compares the wanted card with the held
 * one so that an unchanged cell keeps its squad and its timer. Squads on player cells are shrunk
 * to fit the tile and get their size back when the cell is disabled after they have left it.
 * ClearCard destroys the squad through the handles in soldiers.
 */
#include "board/Card.h"

#include "battle/BasicSoldier.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Random.h"
#include "engine/resources/MaterialLoader.h"
#include "engine/scene/Scene.h"
#include "game/CameraManager.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"

void Card::OnCreate() {
  locked = true;
  // The node's name doubles as the key under which the profile stores this cell's card.
  cardKey = node()->name();
  if (engine::Node* holder = node()->FindChild("gezi_cd")) cdParent = holder->handle();
  if (engine::Node* self = node()->FindChild("selfParticle")) selfParticle = self->handle();
  if (engine::Node* other = node()->FindChild("otherParticle")) otherParticle = other->handle();
  if (auto* mesh = node()->GetComponent<engine::MeshRenderer>()) cardRenderer = mesh->handle<engine::MeshRenderer>();
  if (engine::Node* mark = node()->FindChild("lockMark")) lockMark_ = mark->handle();
}

void Card::UnlockCard() {
  // Makes repeated calls harmless: the mark and the material are changed on the first one alone.
  if (!locked) return;
  locked = false;
  if (engine::Node* mark = lockMark_.get()) mark->SetActive(false);
  engine::MeshRenderer* mesh = cardRenderer.get();
  if (!mesh) return;
  if (auto material = engine::MaterialLoader::Load(kUnlockMaterial)) mesh->material.CopyPropertiesFrom(*material);
}

void Card::RushCard() {
  if (engine::Node* holder = cdParent.get()) holder->SetPosition(node()->position());
  const std::string wanted = isUser ? UserDBManager::Instance()->GetCardValue(cardKey) : node()->name();
  if (wanted != cardId) {
    // Has to come before the new id is stored, because ClearCard blanks cardId. CreatSoldier then
    // reads the id from the field.
    ClearCard();
    cardId = wanted;
    GameDateManager* date = GameDateManager::Instance();
    if (!GameUtils::IsEmpty(cardId) && date && date->IsSoldierCard(cardId)) {
      auto vo = date->GetCardVo(cardId);
      CreatSoldier();
      if (isUser) {
        cdTime = static_cast<float>(vo->add_cd);
        // Starts the timer at a random point so that cells filled together don't pay together.
        // With an add_cd of 10 and a draw of 0.4, runTime starts at 4 and the first payment comes
        // after 6 seconds.
        runTime = static_cast<float>(engine::Random::ValueDouble() * vo->add_cd);
      }
      addValue_ = vo->add_value;
      isSoldier = vo->type == SoldierType::Soldier;
    }
  }
  if (engine::Node* self = selfParticle.get()) self->SetActive(false);
  if (engine::Node* other = otherParticle.get()) other->SetActive(false);
}

void Card::CreatSoldier() {
  GameDateManager* date = GameDateManager::Instance();
  auto vo = date ? date->GetCardVo(cardId) : nullptr;
  if (!vo || !Game::instance) return;
  const engine::Vec3 home = node()->position();
  boardFit_ = isUser ? BoardFit(vo->hero_num) : 1.0f;
  for (int i = 0; i < vo->hero_num; ++i) {
    // Pulls the place towards the cell's centre by the same factor that scales the unit. In a
    // squad of three the factor is 0.74, so an offset of 0.6 becomes 0.444. Enemy squads use 1 and
    // keep the table's spacing.
    engine::Vec3 at = home + (GetGeziPos(vo->hero_num, i) - home) * boardFit_;
    BasicSoldier* unit =
        Game::instance->CreatSoldierSingleton(vo->hero_id, at, isUser, cdParent ? cdParent.get() : node());
    if (!unit) continue;
    if (boardFit_ < 1) unit->node()->SetLocalScale(unit->node()->localScale() * boardFit_);
    soldiers.push_back(unit->handle<BasicSoldier>());
  }
}

float Card::BoardFit(int squadSize) {
  // The formation tables space units 0.6 apart on a 1.8 cell; full-size units of a big squad
  // would stand over the neighbouring tiles.
  if (squadSize <= 1) return 1.0f;
  if (squadSize <= 3) return 0.74f;
  if (squadSize <= 5) return 0.68f;
  return 0.62f;
}

void Card::OnDisable() {
  // The cells are hidden when a battle starts, after the squads have marched off into their
  // side's ranks: there they fight at their full size.
  if (boardFit_ >= 1) return;
  // The parent given at creation; a unit now under another node has marched off.
  engine::Node* holder = cdParent ? cdParent.get() : node();
  bool marched = false;
  for (auto& unit : soldiers)
    if (BasicSoldier* s = unit.get(); s && s->node()->parent() != holder) {
      // Divides out just the factor CreatSoldier multiplied in, so the unit's own scale survives:
      // 1.2 became 0.888 at 0.74 and returns to 1.2.
      s->node()->SetLocalScale(s->node()->localScale() / boardFit_);
      marched = true;
    }
  if (marched) boardFit_ = 1;  // once: the squad no longer stands on this cell
}

// An index outside the formation gives the cell's centre.
engine::Vec3 Card::GetGeziPos(int total, int index) const {
  auto offsets = DEFINE::CardOffsets(total);
  engine::Vec3 offset =
      index >= 0 && static_cast<size_t>(index) < offsets.size() ? offsets[static_cast<size_t>(index)] : engine::Vec3{};
  return node()->position() + offset;
}

// cdTime and addValue_ keep the last card's values; with isSoldier false, OnUpdate stops before it
// reads them.
void Card::ClearCard() {
  runTime = 0;
  cardId = DEFINE::STRING_EMPTY;
  isSoldier = false;
  for (auto& unit : soldiers) {
    if (BasicSoldier* s = unit.get()) {
      s->RemoveHeroInfo();
      if (scene()) scene()->Destroy(s->node());
    }
  }
  soldiers.clear();
}

void Card::SetSoldierColor(engine::Color color) {
  if (!isSoldier) return;
  for (auto& unit : soldiers)
    if (BasicSoldier* s = unit.get()) s->SetSoldierColor(color);
}

// Lights this cell in answer to a click on the given one: selfParticle if it is the same cell,
// otherParticle if it is another cell holding the same card. RushCard puts both out.
void Card::OnCardClick(Card* card) {
  if (!card) return;
  engine::Node* highlight = nullptr;
  if (card->cardKey == cardKey)
    highlight = selfParticle.get();
  else if (card->cardId == cardId)
    highlight = otherParticle.get();
  else
    return;
  if (!GameUtils::IsEmpty(cardId) && highlight) highlight->SetActive(true);
}

void Card::OnUpdate(float dt) {
  // These early returns come before the time is added, so the timer pauses, and doesn't reset,
  // outside the main state or while the camera is changing.
  if (locked || !isSoldier || GameUtils::IsEmpty(cardId)) return;
  Game* game = Game::instance;
  if (!game || !game->IsState(Game::GAME_STATE_MAIN)) return;
  CameraManager* cam = CameraManager::Instance();
  if (cam && cam->isChanging) return;
  runTime += dt;
  if (cdTime > runTime) return;
  // Time past the mark is dropped, so a long frame pays once at most.
  runTime = 0;
  // Without a main camera the gold is still handed over, at screen position zero.
  engine::Vec3 screen{};
  if (engine::Camera* main = scene() ? engine::Camera::Main(*scene()) : nullptr) {
    engine::Vec3 s = main->WorldToScreenPoint(node()->position());
    screen = {s.x, s.y, 0};
  }
  game->ShowJumpGold(screen, addValue_);
}
