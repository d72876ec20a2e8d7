// Game: making units for the cells and showcases, and the enemy line-up of the current level.
#include <algorithm>

#include "battle/BasicSoldier.h"
#include "battle/SoldierMotion.h"
#include "battle/UnitTemplateCheck.h"
#include "board/Card.h"
#include "config/GameDateManager.h"
#include "engine/log/Log.h"
#include "engine/render/FigureRoot.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/SoundManager.h"

// Blue units use the configured path. For the others, the first RedPath key found anywhere in the
// path replaces the file name and keeps the folder: "a/b/c" with a matching key becomes "a/b/"
// plus the variant. Without a match the path is unchanged.
std::string Game::SoldierTemplatePath(const std::string& perfabPath, bool isBlue) const {
  if (isBlue) return perfabPath;
  for (const auto& [key, variant] : RedPath) {
    if (perfabPath.find(key) == std::string::npos) continue;
    size_t slash = perfabPath.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : perfabPath.substr(0, slash);
    return folder + "/" + variant;
  }
  return perfabPath;
}

// Returns null, leaving no object behind, when the record, scene or template is missing or the
// template fails its check.
BasicSoldier* Game::CreatSoldierSingleton(const std::string& soldierId, engine::Vec3 pos, bool isBlue,
                                          engine::Node* parent) {
  GameDateManager* date = GameDateManager::Instance();
  auto vo = date ? date->GetSoldierVo(soldierId) : nullptr;
  if (!vo || !scene()) return nullptr;
  const std::string path = SoldierTemplatePath(vo->perfab_path, isBlue);
  engine::Node* obj = engine::Resources::Instantiate(path, *scene());
  if (!obj) return nullptr;
  // Checked before any component is added, so a faulty template never becomes a unit.
  if (std::string problem = UnitTemplateProblem(*obj, *vo); !problem.empty()) {
    engine::Log::Error("CreatSoldierSingleton: " + path + " (" + soldierId + "): " + problem);
    scene()->DestroyImmediate(obj);
    return nullptr;
  }
  obj->SetPosition(pos);
  obj->SetRotation(parent ? parent->rotation() : engine::Quat{});
  auto* soldier = obj->AddComponent<BasicSoldier>();
  soldier->InitSoldier(soldierId, isBlue, pos);
  obj->AddComponent<SoldierMotion>();
  obj->AddComponent<engine::FigureRoot>();  // drawn from a picture while small and standing
  if (parent) {
    obj->SetParent(parent, true);
    // Only the local height is reset, which puts the unit level with its parent; x and z stay as
    // parenting left them.
    engine::Vec3 local = obj->localPosition();
    local.y = 0;
    obj->SetLocalPosition(local);
  }
  return soldier;
}

void Game::CreatEnemy() {
  // A level below 1 fights the first line-up; a level without its own line-up the nearest one
  // below it, else the nearest above. With none at all there is no battle (RequestBattle).
  const int level = std::max(1, std::min(UserDBManager::Instance()->gameLevel, DEFINE::GAME_LEVEL_LIMIT));
  GameDateManager* date = GameDateManager::Instance();
  std::shared_ptr<const LevelConfigVo> record;
  if (date) {
    record = date->GetBossConfigVoByLevel(level);
    // For level 7 without a record this tries 6, 5 and so on down to 1, stopping at the first one
    // found.
    for (int below = level - 1; !record && below >= 1; --below) record = date->GetBossConfigVoByLevel(below);
    if (!record) {
      std::shared_ptr<const LevelConfigVo> above;
      // Keeps the smallest show_level above the wanted one: at level 3, with line-ups for 5 and 8,
      // it takes 5 whatever their order in the list.
      for (const auto& entry : date->GetLevelConfigDic())
        if (entry->show_level > level && (!above || entry->show_level < above->show_level)) above = entry;
      record = above;
    }
  }
  if (!record) {
    engine::Log::Error("CreatEnemy: no line-up for level " + std::to_string(level));
    return;
  }
  if (record->show_level != level)
    engine::Log::Info("CreatEnemy: no line-up for level " + std::to_string(level) + ", fighting " + record->id);
  auto lineup = engine::Resources::LoadTemplate(record->perfab_path);
  engine::Node* parent = bossParent ? bossParent.get() : node();
  engine::Node* made = lineup ? lineup->Instantiate(parent) : nullptr;
  if (!made) return;
  // This overwrites the handle of the previous line-up, so ClearEnemy has to run first, as
  // GameOnInit does; otherwise the old node would stay in the scene.
  currentGameLevel = made->handle();
  bossCard.clear();
  std::vector<Card*> cells;
  made->GetComponentsInChildren<Card>(cells, false);
  for (Card* cell : cells) {
    // Each cell is refreshed before its handle is stored, and bossCard then lets ClearEnemy reach
    // the same cells.
    cell->RushCard();
    bossCard.push_back(cell->handle<Card>());
  }
}

// The cells are cleared while their line-up node still exists, and only then is the node
// destroyed. With no line-up standing this does nothing harmful and can be repeated.
void Game::ClearEnemy() {
  for (const auto& cell : bossCard)
    if (Card* c = cell.get()) c->ClearCard();
  bossCard.clear();
  if (engine::Node* old = currentGameLevel.get()) scene()->Destroy(old);
  currentGameLevel = {};
}

// Stays silent when there is no sound manager.
void Game::PlaySoldierAttack() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoldierBGM();
}
