/*
 * Loads the configuration and fills the tables that the manager's queries read. InitDate leads to
 * ReadData, whose timer sequence issues the read, waits for a later frame and passes the text to
 * SetDataFromText. That parses and checks it, then either SetData rebuilds every table and calls
 * back, or FailLoad stores the error lines and drops the callback. Tables are touched only after
 * the checks pass, so a refused file leaves the earlier ones in place.
 */
#include "config/GameDateManager.h"

#include "config/ConfigChecker.h"
#include "config/DEFINE.h"
#include "config/GameDateReader.h"
#include "config/KeyCodes.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/TimerSystem.h"

using engine::Log;

namespace {

// Moves each record out of the list, which afterwards holds only moved-from values. Records are
// shared, so a pointer handed out before a reload keeps its old record alive.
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
  // Cancelled before the fields below are reset, so steps of the old sequence cannot act on the
  // new load's state.
  loadSequence_.Cancel();  // a new load replaces one still running
  loadPath_ = path;
  loadCallback_ = std::move(callback);
  loadErrors_.clear();
  requestDone_ = false;
  requestBytes_.reset();
  loadState_ = LoadState::Loading;
  engine::Scene* s = scene();
  if (!s) {
    FailLoad({"game_config: the configuration manager is not in a scene, so nothing drives the load"});
    return;
  }
  loadSequence_ = s->System<engine::TimerSystem>()
                      .Sequence(node())
                      .Do([this] { IssueRequest(); })
                      .WaitUntil([this] { return requestDone_ && scene()->frameCount() > requestFrame_; })
                      .Do([this] { FinishRequest(); });
}

void GameDateManager::IssueRequest() {
  // The data folder is local, so the read completes at once; the sequence still waits for the
  // next frame before it looks, as for any request.
  auto resolved = engine::AssetPath::Resolve(loadPath_);
  requestShownPath_ = resolved ? resolved->string() : loadPath_;
  requestBytes_ = engine::AssetPath::ReadText(loadPath_);
  // The wait needs a strictly greater frame count: a read issued in frame 50 is finished in frame
  // 51 at the earliest.
  requestFrame_ = scene()->frameCount();
  requestDone_ = true;
}

void GameDateManager::FinishRequest() {
  if (!requestBytes_) {
    FailLoad({"game_config: cannot read " + requestShownPath_ + " (the file is missing or unreadable)"});
    return;
  }
  std::string text = std::move(*requestBytes_);
  requestBytes_.reset();
  SetDataFromText(text, requestShownPath_, std::move(loadCallback_));
}

bool GameDateManager::SetDataFromText(std::string_view text, const std::string& source, EventMgrNull callback) {
  GameDateReadResult read = GameDateReader::Parse(text);
  if (!read.parsed) {
    FailLoad({"game_config: " + source + ": " + read.formatError});
    return false;
  }
  // Type errors, then the rules without which the game cannot be played: either way the file
  // is refused with the lines check-config prints for it.
  ConfigIssues refused = read.errors;
  // Playability is judged only when there are no type errors, so a refusal lists one group or the
  // other, not both.
  if (refused.empty()) refused = ConfigChecker::CheckPlayable(read.data);
  if (!refused.empty()) {
    std::vector<std::string> lines;
    for (const ConfigIssue& issue : refused) lines.push_back("game_config: " + source + ": " + issue.ToString());
    FailLoad(std::move(lines));
    return false;
  }
  SetData(std::move(read.data), std::move(callback));
  return true;
}

// Leaves the state at Failed with the lines kept for GetLoadErrors. The pending callback is
// released without being called.
void GameDateManager::FailLoad(std::vector<std::string> lines) {
  for (const std::string& line : lines) Log::Error(line);
  loadErrors_ = std::move(lines);
  loadState_ = LoadState::Failed;
  loadCallback_ = nullptr;
}

void GameDateManager::SetData(GameDate data, EventMgrNull callback) {
  Index(dicSoldier, data.soldier_data);
  Index(dicBullet, data.bullet_data);
  dicCard.Clear();
  heroList.clear();
  for (CardVo& card : data.card_data) {
    // Type and id are taken before the record is moved from on the next lines.
    bool hero = card.type == SoldierType::Hero;
    std::string id = card.id;
    // Add comes first in the condition, so every card is stored but a duplicate id that is turned
    // down does not enter heroList twice.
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
  // Taken from the table, not the list, so duplicate level ids do not count.
  DEFINE::GAME_LEVEL_LIMIT = static_cast<int>(dicLevelConfig.size());
  loadState_ = LoadState::Loaded;
  loadErrors_.clear();
  // Called last, so the callback sees full tables, the new level limit and the Loaded state.
  callback();
}
