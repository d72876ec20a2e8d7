// Game: the gacha wheel's draw and its payout.
#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/MathUtils.h"
#include "core/Saturate.h"
#include "game/Game.h"
#include "meta/GachaUI.h"
#include "profile/UserDBManager.h"

namespace {

constexpr int kPityCards = 9;  // more hero cards than this and the wheel stops on the hero slot

}  // namespace

int Game::GetGachaRandomIndex() {
  GameDateManager* config = GameDateManager::Instance();
  if (!config) return 0;
  const auto& slots = config->GetGachaDic();
  int count = static_cast<int>(slots.size());
  if (count == 0) return 0;
  int h = config->GetHeroCardGachaIndex();
  // Without a hero slot there is no pity to pay.
  if (h >= 0 && h < count) {
    auto hero = config->GetGachaVoByIndex(h);
    if (hero && saturate::Add(UserDBManager::Instance()->gachaAdd, hero->card_h) > kPityCards) return h;
  }
  int sum = 0;
  for (const auto& slot : slots) sum = saturate::Add(sum, std::max(slot->weight, 0));
  if (sum <= 0) return 0;
  int a = MathUtils::GetRandomFloor(0, static_cast<float>(sum));
  int k = 0;
  for (const auto& slot : slots) {
    // A slot that weighs nothing is never the target (a draw of 0 would otherwise land on it).
    if (slot->weight > 0) {
      if (slot->weight >= a) return k;
      a -= slot->weight;
    }
    ++k;
  }
  return count - 1;
}

GetBoxVoList Game::GetGacha(const std::string& id) {
  GetBoxVoList lines;
  GameDateManager* config = GameDateManager::Instance();
  auto slot = config ? config->GetGachaVo(id) : nullptr;
  if (!slot) return lines;
  UserDBManager* db = UserDBManager::Instance();
  if (slot->gold > 0) {
    lines.push_back({"gold", DEFINE::STRING_EMPTY, RewardType::Gold, slot->gold});
    FlyGold(slot->gold);
    db->AddGold(slot->gold);
  }
  if (slot->diamond > 0) {
    lines.push_back({"diamon", DEFINE::STRING_EMPTY, RewardType::Diamons, slot->diamond});
    db->AddDiamond(slot->diamond);
  }
  if (slot->card_h > 0) {
    GetBoxVo line = GetRandomHeroBoxVo(saturate::Add(slot->card_h, db->gachaAdd));
    if (line.IsGranted()) lines.push_back(line);
  }
  if (slot->card_s > 0) {
    GetBoxVo line = GetRandomSoliderBoxVo(slot->card_s);
    if (line.IsGranted()) lines.push_back(line);
  }
  if (slot->card_h <= 0)
    db->AddGachaAdd(1);
  else
    db->ResetGachaAdd();
  if (slot->card_h > 0 || slot->card_s > 0) db->SaveData();
  return lines;
}

void Game::DoGacha() {
  GachaUI* ui = gachaUI.get();
  GameDateManager* config = GameDateManager::Instance();
  if (!ui || !config) return;
  int target = std::clamp(GetGachaRandomIndex(), 0, std::max(ui->SlotCount() - 1, 0));
  auto slot = config->GetGachaVoByIndex(target);
  // Granted and stored now: a game closed while the marker runs keeps the paid spin's reward.
  ui->rewardLines = slot ? GetGacha(slot->id) : GetBoxVoList{};
  ui->DoGacha(target);
}
