#include "config/GameDateManager.h"

#include "config/DEFINE.h"
#include "config/GameDateReader.h"
#include "config/KeyCodes.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

using engine::Log;

namespace {

template <class T>
void Index(RecordTable<T>& table, std::vector<T>& list) {
  table.Clear();
  for (T& record : list) table.Add(std::make_shared<const T>(std::move(record)));
}

}  // namespace

void GameDateManager::InitDate(const std::string& name, EventMgrNull callback) {
  Log::Info("开始加载");
  ReadData("myjson/" + name + ".json", std::move(callback));
}

void GameDateManager::ReadData(const std::string& path, EventMgrNull callback) {
  loadPath_ = path;
  loadCallback_ = std::move(callback);
  loadErrors_.clear();
  requestDone_ = false;
  requestBytes_.reset();
  loadState_ = LoadState::Loading;
  step_ = LoadStep::Request;
}

void GameDateManager::OnUpdate(float) { RunLoadStep(); }

void GameDateManager::RunLoadStep() {
  switch (step_) {
    case LoadStep::None:
      return;
    case LoadStep::Request: {
      // The data folder is local, so the request completes at once; the sequence still waits
      // a frame for it like any other request.
      auto resolved = engine::AssetPath::Resolve(loadPath_);
      requestShownPath_ = resolved ? resolved->string() : loadPath_;
      requestBytes_ = engine::AssetPath::ReadText(loadPath_);
      requestDone_ = true;
      step_ = LoadStep::Wait;
      return;
    }
    case LoadStep::Wait: {
      if (!requestDone_) return;
      step_ = LoadStep::None;
      if (!requestBytes_) {
        FailLoad({"game_config: cannot read " + requestShownPath_ + " (the file is missing or unreadable)"});
        return;
      }
      std::string text = std::move(*requestBytes_);
      requestBytes_.reset();
      SetDataFromText(text, requestShownPath_, std::move(loadCallback_));
      return;
    }
  }
}

bool GameDateManager::SetDataFromText(std::string_view text, const std::string& source, EventMgrNull callback) {
  GameDateReadResult read = GameDateReader::Parse(text);
  if (!read.parsed) {
    FailLoad({"game_config: " + source + ": " + read.formatError});
    return false;
  }
  if (!read.errors.empty()) {
    std::vector<std::string> lines;
    for (const ConfigIssue& issue : read.errors) lines.push_back("game_config: " + source + ": " + issue.ToString());
    FailLoad(std::move(lines));
    return false;
  }
  SetData(std::move(read.data), std::move(callback));
  return true;
}

void GameDateManager::FailLoad(std::vector<std::string> lines) {
  for (const std::string& line : lines) Log::Error(line);
  loadErrors_ = std::move(lines);
  loadState_ = LoadState::Failed;
  loadCallback_ = nullptr;
  step_ = LoadStep::None;
}

void GameDateManager::SetData(GameDate data, EventMgrNull callback) {
  Index(dicSoldier, data.soldier_data);
  Index(dicBullet, data.bullet_data);
  dicCard.Clear();
  heroList.clear();
  for (CardVo& card : data.card_data) {
    bool hero = card.type == SoldierType::Hero;
    std::string id = card.id;
    if (dicCard.Add(std::make_shared<const CardVo>(std::move(card))) && hero) heroList.push_back(id);
  }
  Index(dicSkill, data.skill_data);
  Index(dicUpgrade, data.upgrade_data);
  Index(dicLevelConfig, data.level_config_data);
  Index(dicSound, data.sound_data);
  Index(dicTask, data.task_data);
  Index(dicShopData, data.shop_data);
  Index(dicRewardData, data.reward_data);
  Index(dicBoxVo, data.box_data);
  Index(dicSiginData, data.sigin_data);
  Index(dicGachaVo, data.gacha_data);
  Index(dicTutorial, data.tutorial_data);
  Index(dicAttackPower, data.attack_power);
  DEFINE::GAME_LEVEL_LIMIT = static_cast<int>(dicLevelConfig.size());
  loadState_ = LoadState::Loaded;
  loadErrors_.clear();
  callback();
}
