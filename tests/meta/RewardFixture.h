#pragma once
// The booted game with the reward screens, the desktop ad network and a way into the
// Settlement state with a chosen outcome (until a real battle decides it).
#include <string>

#include "battle/ActorManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "meta/GetBoxUI.h"
#include "meta/SettlementUI.h"
#include "meta/ShowBoxRewardUI.h"
#include "services/AdNetwork.h"
#include "services/AdsMgr.h"
#include "services/VideoAdUI.h"
#include "ui/ScreenFixture.h"

namespace rewardtest {

class RewardTest : public uitest::ScreenTest {
 protected:
  AdNetwork& Network() { return scene->System<AdNetwork>(); }
  VideoAdUI* Panel() { return scene->System<ScreenRegistry>().Find<VideoAdUI>(); }
  SettlementUI& Settle() { return *G().settlementUI.get(); }
  GetBoxUI& Box() { return *G().getboxUI.get(); }
  ShowBoxRewardUI& Reveal() { return *Box().boxRewardUI.get(); }

  // The countdown runs out (the panel closes itself and the reward arrives).
  void WatchToEnd() { Wait(AdNetwork::kVideoSeconds + 0.1f); }
  // The next video has loaded after the last one.
  void WaitForNextVideo() { Wait(AdNetwork::kReloadSeconds + 0.1f); }

  // The battle is over: won when no enemy stands. battleGold is what the kills paid.
  void EnterSettlement(bool won, int battleGold = 0) {
    if (won) ActorManager::Instance()->enemyList.clear();
    ASSERT_EQ(ActorManager::Instance()->GetAliveNum(false) == 0, won) << "the line-up decides the outcome";
    G().battleGold = battleGold;
    G().battleVerdict = won ? BattleVerdict::Won : BattleVerdict::Lost;
    G().SetState(Game::GAME_STATE_SETTLEMENT);
    Frames(1);
    ASSERT_TRUE(G().IsState(Game::GAME_STATE_SETTLEMENT));
  }
  // A won settlement's bars run out and the buttons appear.
  void FinishWinAnimation() { Wait(Settle().totalTime + 0.1f); }
};

}  // namespace rewardtest
