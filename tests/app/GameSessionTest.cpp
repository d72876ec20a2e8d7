// A session's start: the window program starts the game and lets it pass its first states
// before the first frame, so that frame already shows the Main screen.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "engine/ScratchFolder.h"
#include "game/Game.h"

TEST(GameSession, SettlingAfterAStartReachesTheMainScreenWithoutAFrameDrawn) {
  ScratchFolder dir;
  mbapp::AppOptions o;
  o.headless = true;
  o.dataDir = MB_SOURCE_ASSETS;
  o.profile = (dir / "profile.db").string();
  mbapp::GameSession session(o);
  std::string error;
  int code = 0;
  ASSERT_TRUE(session.Start(&error, &code)) << error;
  ASSERT_NE(Game::instance, nullptr);
  EXPECT_FALSE(Game::instance->IsState(Game::GAME_STATE_MAIN)) << "its first states are still to come";
  session.SettleIntoFirstScreen();
  EXPECT_TRUE(Game::instance->IsState(Game::GAME_STATE_MAIN));
  EXPECT_EQ(Game::instance->GetNextState(), nullptr);
}
