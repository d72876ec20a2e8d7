/*
 * Runs the board screen and turns pointer input into card moves. A press on an unlocked cell
 * records its key and handle, dragging moves that card's holder, and the release hands the keys to
 * Game to sell, merge, swap or refresh. The three handlers share the drag fields, which each
 * release clears. Camera raycasts find what lies under the pointer, and node tags tell cells from
 * the delete zone.
 */
#include "game/GameStateMain.h"

#include <optional>

#include "board/Card.h"
#include "config/KeyNames.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/CameraManager.h"
#include "game/Game.h"
#include "meta/TutorialManager.h"
#include "profile/RecoveryNotice.h"
#include "profile/UserDBManager.h"
#include "ui/MainUI.h"
#include "ui/MoveSoliderShow.h"

namespace {

// What lies under the primary pointer, as the main camera sees it.
std::optional<engine::RaycastHit> PointerHit(engine::Scene& scene) {
  engine::Camera* cam = engine::Camera::Main(scene);
  if (!cam) return std::nullopt;
  engine::Ray ray = cam->ScreenPointToRay(scene.System<engine::Input>().mousePosition());
  return engine::Physics::Raycast(scene, ray);
}

Card* CardOf(const engine::RaycastHit& hit) {
  engine::Node* n = hit.node.get();
  return n ? n->GetComponent<Card>() : nullptr;
}

MoveSoliderShow* Label(Game* game) {
  MainUI* ui = game->mainUI.get();
  return ui ? ui->moveShow.get() : nullptr;
}

}  // namespace

GameStateMain::GameStateMain(const std::string& name, Game* owner) : BasicState(name, owner), game(owner) {}

void GameStateMain::Enter() {
  if (MainUI* ui = game->mainUI.get()) ui->ShowUI();
  if (CameraManager* cam = CameraManager::Instance()) cam->SetCamera(CameraType::Main);
  // Only the first entry, from the logo state, builds the board. InitTutorial comes before
  // ShowOffLineUI, which reads whether the tutorial is finished.
  if (game->GetLastStateName() == Game::GAME_STATE_LOGO) {
    TutorialManager::Instance()->InitTutorial();
    game->GameOnInit();
    game->ShowOffLineUI();
  }
  if (game->yanhua) game->yanhua->SetActive(false);
  TutorialManager::Instance()->CheckFinish(StateName());
}

void GameStateMain::Exit() {
  if (MainUI* ui = game->mainUI.get()) ui->node()->SetActive(false);
}

// Press is polled before release, so a click that begins and ends within one frame is still
// handled in order.
void GameStateMain::Update(float /*dt*/) {
  OnMouseDown();
  OnMouseMove();
  OnMouseUp();
  game->OnDailyClock(UserDBManager::Instance()->UpdateDailyClock());
  RecoveryNotice::ShowIfPosted([this](const std::string& text) { game->ShowTips(text); });
}

void GameStateMain::OnMouseDown() {
  engine::Scene* scene = game->scene();
  if (!scene || !scene->System<engine::Input>().GetMouseButtonDown(0)) return;
  if (scene->System<engine::EventSystem>().IsPointerOverUI()) return;
  auto hit = PointerHit(*scene);
  if (!hit) return;
  moveCardTag = hit->tag;
  if (moveCardTag != CardTag::Soldier) return;
  Card* card = CardOf(*hit);
  // A locked cell is not the player's yet: nothing can be picked up from it, or its drop
  // would move a card into it.
  if (!card || card->locked) return;
  // Reached only after every check has passed, so isChoice implies an unlocked cell and a filled
  // moveCardKey.
  isChoice = true;
  lastTag = CardTag::Soldier;
  tMove = card->handle<Card>();
  game->OnCardClick(card);
  moveCardKey = card->cardKey;
  if (MoveSoliderShow* label = Label(game)) label->SetInfo(card->cardId);
  game->SetDelectCardPar(card->isSoldier);
}

void GameStateMain::OnMouseMove() {
  engine::Scene* scene = game->scene();
  Card* card = tMove.get();
  if (!scene || !isChoice || !card) return;
  auto& input = scene->System<engine::Input>();
  if (!input.GetMouseButton(0)) return;
  auto hit = PointerHit(*scene);
  if (!hit) return;
  // The holder follows the hit point in x and z and keeps its own height.
  if (engine::Node* holder = card->cdParent.get()) {
    engine::Vec3 p = holder->position();
    holder->SetPosition({hit->point.x, p.y, hit->point.z});
  }
  // The tint is set only when the tag under the pointer changes: red on entering the delete zone,
  // white on leaving it.
  if (hit->tag != lastTag && moveCardTag == CardTag::Soldier) {
    engine::Color tint = hit->tag == CardTag::Delect ? engine::Color::Red() : engine::Color::White();
    lastTag = hit->tag;
    card->SetSoldierColor(tint);
  }
  engine::Vec2 pointer = input.mousePosition();
  if (MoveSoliderShow* label = Label(game)) label->SetPos({pointer.x, pointer.y, 0});
}

void GameStateMain::OnMouseUp() {
  engine::Scene* scene = game->scene();
  if (!scene || !scene->System<engine::Input>().GetMouseButtonUp(0)) return;
  if (isChoice && tMove) {
    // A release over nothing leaves waiteCardTag empty, which matches neither drop case and so
    // ends in a refresh.
    if (auto hit = PointerHit(*scene)) {
      waiteCardTag = hit->tag;
      if (waiteCardTag == CardTag::Soldier) {
        Card* under = CardOf(*hit);
        // Over a locked cell the key stays empty although the tag matches, so that cell is never
        // named as a target.
        if (under && !under->locked) waiteCardKey = under->cardKey;
      }
    }
    if (waiteCardTag == CardTag::Delect && moveCardTag == CardTag::Soldier)
      game->OnCardDelect(moveCardKey);
    else if (waiteCardTag == moveCardTag)
      game->OnCardHeCheng(moveCardKey, waiteCardKey);
    else
      game->RushCards();
    game->SetDelectCardPar(false);
  }
  if (MoveSoliderShow* label = Label(game)) label->HideUI();
  // Cleared on every release, even without a drag, so that no key or tag reaches the next press.
  tMove = {};
  isChoice = false;
  moveCardKey = DEFINE::STRING_EMPTY;
  waiteCardKey = DEFINE::STRING_EMPTY;
  moveCardTag = DEFINE::STRING_EMPTY;
  waiteCardTag = DEFINE::STRING_EMPTY;
}
