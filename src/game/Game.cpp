/*
 * Wires the game controller into its scene and into process-wide services. Creation registers the
 * states and looks up the scene anchors; start publishes the controller as instance, indexes the
 * board cells, installs the hooks and begins loading the configuration. Only when that load
 * reports back is the profile set up and the first state queued. Hooks and console commands reach
 * the controller through instance, so teardown has to remove them and clear that pointer.
 */
#include "game/Game.h"

#include "battle/ActorManager.h"
#include "battle/GameUI.h"
#include "board/Card.h"
#include "board/ComposeUI.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/console/DebugConsole.h"
#include "engine/debug/DebugDump.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/TimerSystem.h"
#include "game/GameStateLogo.h"
#include "game/GameStateMain.h"
#include "game/GameStatePlaying.h"
#include "game/GameStateSettlement.h"
#include "game/GameStateShop.h"
#include "meta/ShopUI.h"
#include "meta/TutorialManager.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"
#include "ui/GoldFly.h"
#include "ui/JumpGold.h"
#include "ui/LuckUI.h"
#include "ui/MainUI.h"
#include "ui/RewardUI.h"

namespace {

// A null root or an unknown name gives an empty handle, so users of the anchors test them first.
engine::Handle<engine::Node> FindNode(engine::Node* root, std::string_view name) {
  engine::Node* n = root ? root->FindDeep(name) : nullptr;
  return n ? n->handle() : engine::Handle<engine::Node>{};
}

}  // namespace

Game::Game()
    : RedPath{{"daobing", "red/daobinglv2"},
              {"cike", "red/cikelv2"},
              {"dunbing", "red/dunbinglv6"},
              {"fashi", "red/fashilv2"},
              {"gongjianshou", "red/gongjianshoulv2"},
              {"qiangbing", "red/qiangbinglv2"},
              {"qishi", "red/qishilv2"},
              {"toushiche", "red/toushichelv2"}} {}

// Cleared only when it points here, so destroying another Game leaves the active one reachable.
Game::~Game() {
  if (instance == this) instance = nullptr;
}

// This only fills the state table; no state becomes current until OnConfigLoaded queues the logo
// state.
void Game::OnRegister() {
  RegisterState(std::make_shared<GameStateLogo>(GAME_STATE_LOGO, this));
  RegisterState(std::make_shared<GameStateMain>(GAME_STATE_MAIN, this));
  RegisterState(std::make_shared<GameStateShop>(GAME_STATE_SHOP, this));
  RegisterState(std::make_shared<GameStatePlaying>(GAME_STATE_PLAYING, this));
  RegisterState(std::make_shared<GameStateSettlement>(GAME_STATE_SETTLEMENT, this));
}

void Game::OnCreate() {
  StateMachine::OnCreate();
  FindSceneNodes();
}

void Game::FindSceneNodes() {
  engine::Node* root = node();
  soldierParent_r = FindNode(root, "soldierParent_r");
  soldierParent_b = FindNode(root, "soldierParent_b");
  bulletParent = FindNode(root, "bulletParent");
  particleLayer = FindNode(root, "particleLayer");
  particDelectCard = FindNode(root, "particDelectCard");
  geziSoldierBlue = FindNode(root, "geziSoldierBlue");
  delectCard = FindNode(root, "delectCard");
  bossParent = FindNode(root, "bossParent");
  goldShowUI = FindNode(root, "goldShowUI");
  topShowUI = FindNode(root, "topShowUI");
  yanhua = FindNode(root, "yanhua");
}

// Rebuilds the table from the children that carry a Card, using the node name as card key. The
// table is emptied first, so a missing parent leaves it empty. With two children of the same name
// the first keeps the key and the second is logged and left out.
void Game::IndexCells() {
  dicSoldierBlueCard.Clear();
  engine::Node* parent = geziSoldierBlue.get();
  if (!parent) {
    engine::Log::Error("Game: no geziSoldierBlue node under " + node()->name());
    return;
  }
  for (const auto& child : parent->children()) {
    Card* card = child->GetComponent<Card>();
    if (!card) continue;
    if (dicSoldierBlueCard.ContainsKey(child->name())) {
      engine::Log::Error("Game: two cells are named " + child->name());
      continue;
    }
    dicSoldierBlueCard.Set(child->name(), card->handle<Card>());
  }
}

void Game::OnStart() {
  // Set before the hooks go in, because they all look the controller up through it.
  instance = this;
  IndexCells();
  InstallHooks();
  InitManager();
  auto& console = engine::DebugConsole::Instance();
  console.Register("level", "", [](int n) {
    if (instance) instance->AddLevel(n);
  });
  console.Register("coin", "", [](int n) {
    if (instance) instance->AddCoin(n);
  });
}

void Game::OnDestroy() {
  RemoveHooks();
  if (instance == this) instance = nullptr;
  // The base goes last, since the state table is gone after it.
  StateMachine::OnDestroy();
}

// The lambdas capture nothing and read instance on each call, so one that outlives the controller
// finds null instead of a stale pointer. Any provider or command added here or in OnStart also
// needs its removal in UninstallGameHooks.
void Game::InstallHooks() {
  ProfileEvents events;
  events.rushGoldDiamond = [] {
    if (instance) instance->RushGoldDiamond();
  };
  events.checkTaskCanGet = [] {
    if (instance) instance->CheckTaskCanGet();
  };
  events.addShowTaskUpdate = [](const std::string& taskId) {
    if (instance) instance->AddShowTaskUpdate(taskId);
  };
  events.flyGold = [](int gold) {
    if (instance) instance->FlyGold(gold);
  };
  events.profileRestored = [] {
    if (!instance) return;
    instance->RushCards();
    instance->RushGoldDiamond();
  };
  events.boardCellNames = [] { return instance ? instance->dicSoldierBlueCard.Keys() : std::vector<std::string>{}; };
  UserDBManager::SetEvents(std::move(events));

  engine::DebugDump::SetProvider(
      "state", [] { return nlohmann::json(instance ? instance->GetCurrentStateName() : DEFINE::STRING_EMPTY); });
  engine::DebugDump::SetProvider(
      "screens", [] { return nlohmann::json(instance ? instance->ActiveScreenNames() : std::vector<std::string>{}); });
  engine::DebugDump::SetProvider("board", [] {
    nlohmann::json cells = nlohmann::json::object();
    if (!instance) return cells;
    for (const auto& [key, handle] : instance->dicSoldierBlueCard) {
      Card* c = handle.get();
      // A cell whose Card no longer exists is left out of the dump.
      if (!c) continue;
      cells[key] = {{"card", c->cardId}, {"locked", c->locked}, {"units", c->soldiers.size()}};
    }
    return cells;
  });
  engine::DebugDump::SetProvider("daily", [] { return instance ? instance->DailyShown() : nlohmann::json::object(); });
  engine::DebugDump::SetProvider("jumpGold",
                                 [] { return instance ? instance->JumpGoldShown() : nlohmann::json::array(); });
}

nlohmann::json Game::JumpGoldShown() const {
  nlohmann::json shown = nlohmann::json::array();
  engine::Node* layer = goldShowUI.get();
  if (!layer) return shown;
  for (const auto& child : layer->children()) {
    JumpGold* jump = child->GetComponent<JumpGold>();
    if (jump && child->ActiveInScene() && jump->txtGold) shown.push_back(jump->txtGold->text);
  }
  return shown;
}

// The profile events, dump providers and console commands a controller installs.
static void UninstallGameHooks() {
  UserDBManager::SetEvents({});
  engine::DebugDump::RemoveProvider("state");
  engine::DebugDump::RemoveProvider("screens");
  engine::DebugDump::RemoveProvider("board");
  engine::DebugDump::RemoveProvider("jumpGold");
  engine::DebugDump::RemoveProvider("daily");
  engine::DebugConsole::Instance().Unregister("level");
  engine::DebugConsole::Instance().Unregister("coin");
}

void Game::RemoveHooks() {
  // Only the controller that installed the hooks takes them down (a second Game in a test
  // scene must not silence the first).
  if (instance != this && instance != nullptr) return;
  // Also reached when instance is already null, as after ResetStatics.
  UninstallGameHooks();
}

void Game::InitManager() {
  GameDateManager* date = GameDateManager::Instance();
  if (!date) return;
  // The callback holds a handle, not this, so a load that ends after the controller is destroyed
  // does nothing.
  engine::Handle<Game> self = handle<Game>();
  date->InitDate("game_config", [self] {
    if (Game* g = self.get()) g->OnConfigLoaded();
  });
}

// The profile is set up before the first state is queued; SetState defers Enter to the next frame
// update, so the logo state starts with the profile call already made.
void Game::OnConfigLoaded() {
  UserDBManager::Instance()->InitUserDB();
  SetState(GAME_STATE_LOGO);
}

void Game::InitGameUI() {
  if (goldShowUI) goldShowUI->SetActive(true);
  if (topShowUI) topShowUI->SetActive(true);
  if (engine::Scene* s = scene()) s->System<ScreenRegistry>().HideAll();
}

std::vector<std::string> Game::ActiveScreenNames() const {
  engine::Scene* s = scene();
  auto* registry = s ? s->FindSystem<ScreenRegistry>() : nullptr;
  return registry ? registry->ShownNames() : std::vector<std::string>{};
}

// Without a scene the action is dropped, not run at once.
void Game::Delay(float time, std::function<void()> action) {
  if (!scene()) return;
  scene()->System<engine::TimerSystem>().Delay(node(), time, std::move(action));
}

// Sets the level rather than adding to it: with gameLevel 3, "level 5" gives 5, not 8. Memory and
// stored preference change inside one profile action.
void Game::AddLevel(int level) {
  UserDBManager* db = UserDBManager::Instance();
  db->RunAction([db, level] {
    db->gameLevel = level;
    ProfileStorage::Prefs().SetInt("gameLevel", level);
  });
}

// The amount is credited as diamonds, not gold.
void Game::AddCoin(int coin) { UserDBManager::Instance()->AddDiamond(coin); }

// Pauses the units only; the state machine's own isPause flag is untouched, so the current state
// keeps updating.
void Game::PauseGame() { ActorManager::Instance()->PauseAll(); }

void Game::ResumeGame() { ActorManager::Instance()->ResumAll(); }

void Game::RushGoldDiamond() {
  if (MainUI* ui = mainUI.get()) ui->RushGoldDiamond();
  if (ShopUI* ui = shopUI.get()) ui->RushGoldDiamond();
}

// Unlike RemoveHooks this takes the hooks down whichever controller installed them. With instance
// null, a Game destroyed later has nothing left to clear.
void Game::ResetStatics() {
  instance = nullptr;
  UninstallGameHooks();
  ActorManager::DestroyInstance();
  TutorialManager::DestroyInstance();
}
