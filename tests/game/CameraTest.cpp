/*
 * Checks the camera's flights between the board and enemy views and its shake, by stepping frames
 * and comparing the camera node's position. The gold layer is off during a flight and comes back
 * on arrival.
 */
#include <gtest/gtest.h>

#include "game/CameraManager.h"
#include "game/GameFixture.h"
#include "ui/SoundManager.h"

namespace gametest {
namespace {

class CameraTest : public GameTest {
 protected:
  CameraManager& Cam() { return *CameraManager::Instance(); }
  engine::Node& CamNode() { return *Cam().myCamera->node(); }
};

TEST_F(CameraTest, FlyingToAViewHidesTheGoldLayerUntilTheCameraArrives) {
  ASSERT_EQ(Cam().currentTarget, CameraType::Main);
  const engine::Vec3 at = CamNode().position();
  Cam().SetCamera(CameraType::Main);  // already there: nothing moves, nothing hides
  Frames(3);
  EXPECT_EQ(CamNode().position(), at);
  EXPECT_TRUE(G().goldShowUI->activeSelf());

  G().ChangeMainCamera();  // from the board to the enemy view
  EXPECT_EQ(Cam().currentTarget, CameraType::Enemy);
  EXPECT_FALSE(G().goldShowUI->activeSelf());
  // About 45 frames in, the flight is still under way, so the gold layer must stay hidden.
  Wait(0.75f);
  EXPECT_FALSE(G().goldShowUI->activeSelf());
  EXPECT_NE(CamNode().position(), at);
  // Some 1.55 s after the start the flight is over, and the camera must match the marker in both
  // place and direction.
  Wait(0.8f);
  EXPECT_TRUE(G().goldShowUI->activeSelf());
  engine::Vec3 marker = Cam().enemyNode->position();
  EXPECT_NEAR(engine::Distance(CamNode().position(), marker), 0, 1e-3);
  EXPECT_LT(engine::AngleBetween(CamNode().rotation(), Cam().enemyNode->rotation()), 0.01f);
  G().ChangeMainCamera();
  EXPECT_EQ(Cam().currentTarget, CameraType::Main);
}

TEST_F(CameraTest, TheShakeFollowsTheShakeSetting) {
  const engine::Vec3 at = CamNode().position();
  // The setting is tried off first, so any movement here would come from the shake ignoring it.
  SoundManager::Instance()->SetDoShark(false);
  Cam().SharkCamera();
  Frames(10);
  EXPECT_EQ(CamNode().position(), at);
  SoundManager::Instance()->SetDoShark(true);
  Cam().SharkCamera();
  Frames(10);
  EXPECT_GT(engine::Distance(CamNode().position(), at), 1e-3);
  Wait(1.1f);
  EXPECT_NEAR(engine::Distance(CamNode().position(), at), 0, 1e-3) << "it settles where it was";
}

}  // namespace
}  // namespace gametest
