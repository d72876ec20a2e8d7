#include "board/CardLevelUI.h"

#include "board/Card.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/camera/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "ui/FindWidget.h"

const CardLevelUI::Mark* CardLevelUI::MarkOf(const std::string& cardKey) const {
  auto it = marks_.find(cardKey);
  return it == marks_.end() ? nullptr : &it->second;
}

CardLevelUI::Mark* CardLevelUI::MakeMark(const std::string& cardKey) {
  auto it = marks_.find(cardKey);
  if (it != marks_.end() && it->second.node) return &it->second;
  engine::Node* made = engine::Resources::Instantiate(kMarkPath, node());
  if (!made) return nullptr;
  made->SetName("level_" + cardKey);
  Mark& m = marks_[cardKey];
  m.node = made->handle();
  m.stars.Find(made, "txtStar");
  m.cardId.clear();
  return &m;
}

void CardLevelUI::OnUpdate(float /*dt*/) { Refresh(); }

void CardLevelUI::Refresh() {
  Game* game = Game::instance;
  engine::Scene* s = scene();
  engine::Camera* camera = s ? engine::Camera::Main(*s) : nullptr;
  GameDateManager* config = GameDateManager::Instance();
  if (!game || !camera || !config) return;
  // The marks follow the cells every frame: the camera may be flying, the screen may change size.
  for (const auto& [key, handle] : game->dicSoldierBlueCard) {
    Card* cell = handle.get();
    // A card id without a record shows nothing on its cell, and no level either (asked
    // without the look-up, which would log every frame).
    bool shown = cell && !cell->locked && !GameUtils::IsEmpty(cell->cardId) && cell->node()->ActiveInScene() &&
                 config->IsSoldierCard(cell->cardId);
    if (!shown) {
      auto it = marks_.find(key);
      if (it != marks_.end()) uiwidgets::SetActive(it->second.node, false);
      continue;
    }
    Mark* m = MakeMark(key);
    if (!m) continue;
    engine::Node* n = m->node.get();
    n->SetActive(true);
    if (m->cardId != cell->cardId) {
      m->cardId = cell->cardId;
      if (auto card = config->GetCardVo(cell->cardId)) m->stars.Show(card->level);
    }
    engine::Vec3 p = camera->WorldToScreenPoint(cell->node()->position() + kOffset);
    n->SetPosition({p.x, p.y, 0});
  }
}
