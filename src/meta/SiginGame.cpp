// Game: granting the sign-in day.
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/Saturate.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"

namespace {

constexpr int kLastDay = 6;   // day 7 (index 6) also pays the bonus record
constexpr int kBonusDay = 7;  // the bonus record's index

}  // namespace

// Pays out while it builds the list: gold and diamonds are added to the profile here, and the
// returned lines serve for display. A second call for the same day would pay again.
GetBoxVoList Game::GetSiginRewardList(const SiginVo& siginVo, bool isDouble) {
  GetBoxVoList lines;
  UserDBManager* db = UserDBManager::Instance();
  int m = isDouble ? 2 : 1;
  if (siginVo.gold > 0) {
    int gold = saturate::Mul(siginVo.gold, m);
    lines.push_back({"gold", DEFINE::STRING_EMPTY, RewardType::Gold, gold});
    FlyGold(gold);
    db->AddGold(gold);
  }
  if (siginVo.diamond > 0) {
    int diamond = saturate::Mul(siginVo.diamond, m);
    lines.push_back({"diamon", DEFINE::STRING_EMPTY, RewardType::Diamons, diamond});
    db->AddDiamond(diamond);
  }
  for (int i = 0; i < siginVo.card_h; ++i) {
    // Doubling does not add draws. With card_h = 2 there are two draws either way, each given a
    // multiplier of 1 or 2.
    GetBoxVo line = GetRandomHeroBoxVo(m);
    if (line.IsGranted()) lines.push_back(line);
  }
  for (int i = 0; i < siginVo.card_s; ++i) {
    GetBoxVo line = GetRandomSoliderBoxVo(m);
    if (line.IsGranted()) lines.push_back(line);
  }
  return lines;
}

// True means the day was claimed, even if no line came out of it; false lets the caller show its
// tip.
bool Game::GetSiginReward(bool isDouble) {
  UserDBManager* db = UserDBManager::Instance();
  // Tested here, not only at the press: a video's reward may arrive after the day was taken.
  if (db->siginNum > 0) return false;
  GameDateManager* config = GameDateManager::Instance();
  auto day = config ? config->GetSiginVoByIndex(db->siginindex) : nullptr;
  if (!day) return false;
  GetBoxVoList lines;
  UserDBManager::Instance()->RunAction([&] {
    lines = GetSiginRewardList(*day, isDouble);
    if (db->siginindex == kLastDay)
      if (auto bonus = config->GetSiginVoByIndex(kBonusDay)) {
        // The bonus is doubled along with the day itself, and its lines join the same popup.
        GetBoxVoList more = GetSiginRewardList(*bonus, isDouble);
        lines.insert(lines.end(), more.begin(), more.end());
      }
    db->SaveData();
    db->GetSiginReward();
  });
  // The popup opens after the action has run, once the list is complete.
  if (!lines.empty()) ShowNorRewardUI(lines);
  return true;
}
