// Game: the board reset between battles, the decorative scene and the camera hooks (the
// battle's start and end are in GameBattle.cpp).
#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "board/Card.h"
#include "config/KeyNames.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/CameraManager.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/SoundManager.h"

namespace {
constexpr const char* kScenePath = "Perfabs/scenes/";
}  // namespace

// The order matters: old units and enemies go before CreatEnemy makes new ones, and cells are
// unlocked before RushCards, because GetNewCardKey passes over locked cells when it places stored
// cards.
void Game::GameOnInit() {
  if (engine::Node* bullets = bulletParent.get()) {
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    for (size_t i = bullets->ChildCount(); i-- > 0;) scene()->Destroy(bullets->GetChild(i));
  }
  for (const auto& entry : dicSoldierBlueCard)
    if (Card* c = entry.second.get()) c->ClearCard();
  ActorManager::Instance()->Clear();
  ClearEnemy();
  CreatEnemy();
  CheckUnlockCard();
  ShowGezis();
  RushCards();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(SoundKey::BGMMian);
  ShowCurrentScene();
  SetDelectCardPar(false);
}

void Game::ShowCurrentScene() {
  const std::string wanted = UserDBManager::Instance()->GetCurrentScene();
  if (wanted == currentSceneName) return;
  // Recorded before loading, so a missing template is not tried again until another scene is
  // wanted.
  currentSceneName = wanted;
  auto scenery = engine::Resources::LoadTemplate(kScenePath + wanted);
  if (engine::Node* old = currentScene.get()) scene()->Destroy(old);
  currentScene = {};
  if (!scenery) return;  // the loader has named the missing file
  if (engine::Node* made = scenery->Instantiate(node())) currentScene = made->handle();
}

void Game::ChangeScene() {
  // Any current name other than scene_1, an empty one included, leads to scene_1.
  UserDBManager::Instance()->SetScene(currentSceneName == "scene_1" ? "scene_2" : "scene_1");
  ShowCurrentScene();
}

void Game::ChangeMainCamera() {
  if (CameraManager* cam = CameraManager::Instance()) cam->ChangeMainCamera();
}

// Hides the layer that holds the jumping gold until ChangeMainCameraFinish shows it again; the two
// calls belong together.
void Game::ChangeMainCameraStart() {
  if (goldShowUI) goldShowUI->SetActive(false);
}

void Game::ChangeMainCameraFinish() {
  if (goldShowUI) goldShowUI->SetActive(true);
}
