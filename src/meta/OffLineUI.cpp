#include "meta/OffLineUI.h"

#include <algorithm>

#include "config/KeyCodes.h"
#include "core/DateUtils.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "core/Saturate.h"
#include "engine/debug/DebugDump.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void OffLineUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  btnGet = Find<BtnClick>(n, "btnGet");
  btnDouble = Find<BtnClick>(n, "btnDouble");
  txtGold = Find<engine::Text>(n, "txtGold");
  txtTime = Find<engine::Text>(n, "txtTime");
  imgRotate = Find<engine::Image>(n, "imgRotate");
  imgFull = uiwidgets::FindNode(n, "imgFull");
}

void OffLineUI::BindListeners() {
  Bind(btnGet, [this] { onGetClick(); });
  Bind(btnDouble, [this] { onGetDoubleClick(); });
  // The "offline" dump: the offer as the player sees it.
  engine::Handle<OffLineUI> self = handle<OffLineUI>();
  engine::DebugDump::SetProvider("offline", [self] {
    nlohmann::json out = nlohmann::json::object();
    if (OffLineUI* ui = self.get()) {
      out["gold"] = ui->gold;
      out["paid"] = ui->paid_;
      out["txtGold"] = ui->txtGold ? ui->txtGold->text : "";
      out["txtTime"] = ui->txtTime ? ui->txtTime->text : "";
      out["full"] = ui->imgFull && ui->imgFull->activeSelf();
    }
    return out;
  });
}

void OffLineUI::OnDestroy() {
  engine::DebugDump::RemoveProvider("offline");
  ScreenBase::OnDestroy();
}

int OffLineUI::MinutesAway(int64_t now, int64_t offLineTime) {
  int64_t seconds = now - offLineTime;
  if (seconds <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(kMaxMinutes, seconds / 60));
}

std::string OffLineUI::TimeText(int minutes) { return "Offline：" + std::to_string(minutes) + "minutes"; }

void OffLineUI::ShowUI() {
  // Read before the screen is shown: showing it stamps a new last-seen time.
  int64_t since = UserDBManager::Instance()->offLineTime;
  GameUtils::ShowUI(node());
  int minutes = MinutesAway(DateUtils::GetCurrentSecond(), since);
  gold = minutes * kGoldPerMinute;
  paid_ = false;
  if (engine::Text* t = txtGold.get()) t->text = MathUtils::GetSimpleMoney(gold);
  if (engine::Text* t = txtTime.get()) t->text = TimeText(minutes);
  uiwidgets::SetActive(imgFull, minutes >= kMaxMinutes);
}

bool OffLineUI::Pay(int multiplier) {
  // The offer pays once: a second press, or a video reward that arrives again later, finds
  // it spent.
  if (paid_) return false;
  UserDBManager* db = UserDBManager::Instance();
  int amount = saturate::Mul(gold, multiplier);
  paid_ = true;
  GameUtils::HideUI(node());
  bool stored = db->RunAction([&] {
    // The coins start before the gold lands, so the counter climbs from the old total.
    if (Game* game = Game::instance) game->FlyGold(amount);
    db->AddGold(amount);
    db->AddTaskValue(TaskType::OffLine, amount);
    db->showOffLine = false;
    db->SaveData();
  });
  if (!stored) {
    // Nothing was kept (the profile is back as it was): the offer stands for another try.
    paid_ = false;
    node()->SetActive(true);
    return false;
  }
  return true;
}

void OffLineUI::onGetClick() { Pay(1); }

void OffLineUI::onGetDoubleClick() {
  if (paid_) return;
  engine::Handle<OffLineUI> self = handle<OffLineUI>();
  if (Game* game = Game::instance)
    game->WatchVideo([self] {
      if (OffLineUI* ui = self.get()) ui->Pay(2);
    });
}

void OffLineUI::OnUpdate(float dt) {
  if (engine::Image* glow = imgRotate.get()) {
    engine::Node* g = glow->node();
    engine::Vec3 e = g->localEulerAngles();
    g->SetLocalEulerAngles({e.x, e.y, e.z - 80 * dt});
  }
}
