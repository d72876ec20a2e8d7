/*
 * Builds a separate stage for each showcase and fills it with the units of one card, which the
 * stage's camera draws into a texture. Make() creates and places the stage, and Init() gives it
 * its texture and its own slot in depth through the shared counter DEFINE::SHOW_MODEL_INDEX. After
 * that SetCurrentCard drives everything: Clear removes the old units and CreatSoldier adds the new
 * ones. The camera is enabled only between those two calls.
 */
#include "board/ShowModelCard.h"

#include "battle/BasicSoldier.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "core/SceneContext.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"

ShowModelCard* ShowModelCard::Make() {
  Game* game = Game::instance;
  engine::Scene* scene = SceneContext::Current();
  if (!game || !scene) return nullptr;
  engine::Node* stage = engine::Resources::Instantiate(game->showModlePerfab, *scene);
  ShowModelCard* card = stage ? stage->GetComponent<ShowModelCard>() : nullptr;
  if (!card) {
    // A template without this component is of no use, so its fresh instance is removed rather than
    // left in the scene.
    if (stage) scene->Destroy(stage);
    return nullptr;
  }
  // Must come before Init(), which adds the depth offset to the position set here.
  stage->SetPosition(kStageOrigin + stage->localPosition());
  card->Init();
  return card;
}

void ShowModelCard::OnCreate() { Find(); }

// Fills only handles that are still empty, so Init and CreatSoldier can call it again at little
// cost.
void ShowModelCard::Find() {
  engine::Node* n = node();
  if (!parent)
    if (engine::Node* p = GameUtils::CheckChild(n, "parent")) parent = p->handle();
  if (!myCamera) {
    if (auto* cam = n->GetComponentInChildren<engine::Camera>(true)) myCamera = cam->handle<engine::Camera>();
  }
}

void ShowModelCard::Init() {
  Find();
  renderTexture = std::make_shared<engine::RenderTexture>();
  renderTexture->width = kTextureSize;
  renderTexture->height = kTextureSize;
  DEFINE::SHOW_MODEL_INDEX += 1;
  renderTexture->name = "showModel_" + std::to_string(DEFINE::SHOW_MODEL_INDEX);
  engine::Vec3 p = node()->position();
  // Keeps stages apart so that one camera does not film another's units: index 3 moves the stage 3
  // * 200 = 600 along z.
  node()->SetPosition({p.x, p.y, p.z + static_cast<float>(DEFINE::SHOW_MODEL_INDEX) * kStageSpacing});
  if (engine::Camera* cam = myCamera.get()) {
    cam->targetTexture = renderTexture;
    cam->SetEnabled(false);  // films only while it has a card to show
  }
}

void ShowModelCard::SetCurrentCard(const std::string& currentCardId) {
  if (currentCardId == cardId) return;
  // Clear resets cardId, so the new id can be stored only after it.
  Clear();
  cardId = currentCardId;
  if (!GameUtils::IsEmpty(cardId)) CreatSoldier();
}

void ShowModelCard::CreatSoldier() {
  Find();
  GameDateManager* config = GameDateManager::Instance();
  auto card = config ? config->GetCardVo(cardId) : nullptr;
  if (!card) return;
  if (engine::Camera* cam = myCamera.get()) {
    cam->SetEnabled(true);
    // A missing component reads as 0, so a camera_pos of [0, 5] becomes (0, 5, 0).
    auto at = [](const std::vector<double>& v, size_t i) { return i < v.size() ? static_cast<float>(v[i]) : 0.0f; };
    cam->node()->SetLocalPosition({at(card->camera_pos, 0), at(card->camera_pos, 1), at(card->camera_pos, 2)});
    cam->node()->SetLocalEulerAngles(
        {at(card->camera_rotate, 0), at(card->camera_rotate, 1), at(card->camera_rotate, 2)});
  }
  Game* game = Game::instance;
  engine::Node* holder = parent.get() ? parent.get() : node();
  if (!game) return;
  for (int i = 0; i < card->hero_num; ++i) {
    BasicSoldier* unit = game->CreatSoldierSingleton(card->hero_id, GetGeziPos(card->hero_num, i), true, holder);
    if (!unit) continue;
    GameUtils::ChangeOBJLayer(unit->node(), "ShowModel");
    soldiers.push_back(unit->handle<BasicSoldier>());
  }
}

engine::Vec3 ShowModelCard::GetGeziPos(int total, int index) const {
  auto offsets = DEFINE::CardOffsets(total);
  engine::Vec3 offset{};
  // An index without an offset puts the unit at the stage's own position.
  if (index >= 0 && static_cast<size_t>(index) < offsets.size()) offset = offsets[static_cast<size_t>(index)];
  return node()->position() + offset;
}

void ShowModelCard::Clear() {
  // Forgetting the id lets SetCurrentCard build the same card again after a clear; otherwise its
  // equality test would return early.
  cardId = DEFINE::STRING_EMPTY;
  engine::Scene* s = scene();
  for (auto& h : soldiers)
    if (BasicSoldier* unit = h.get(); unit && s) s->Destroy(unit->node());
  soldiers.clear();
  if (engine::Camera* cam = myCamera.get()) cam->SetEnabled(false);
}
