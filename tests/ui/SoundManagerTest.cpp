// The sound facade: keys reach the engine's audio with the table's volume, music follows its
// toggle, and the soldiers' clash is not repeated every frame.
#include <gtest/gtest.h>

#include "config/KeyNames.h"
#include "engine/audio/Audio.h"
#include "ui/SoundManager.h"
#include "ui/UIWidgetFixture.h"

namespace uitest {
namespace {

class SoundManagerTest : public UIWidgetTest {
 protected:
  void SetUp() override {
    UIWidgetTest::SetUp();
    SoundManager::Instance();
    audio->Clear();  // only what the game asks from here on
  }
  SoundManager& Sound() { return *SoundManager::Instance(); }
  std::vector<float> SoundVolumes() const {
    std::vector<float> out;
    for (const engine::AudioCall& c : audio->calls())
      if (c.kind == engine::AudioCallKind::PlaySound) out.push_back(c.value);
    return out;
  }
};

TEST_F(SoundManagerTest, KeysAreRoutedWithTheirVolumes) {
  Sound().PlaySound(SoundKey::BattleStart);
  Sound().PlaySound("Boom_T");  // a bullet's own impact sound, no row in the table
  Sound().PlayBGM(SoundKey::BGMMian);
  ASSERT_EQ(audio->SoundsPlayed(), (std::vector<std::string>{"Battle_Start", "Boom_T"}));
  EXPECT_EQ(SoundVolumes(), (std::vector<float>{0.8f, 1.0f}));
  EXPECT_EQ(audio->currentMusic(), "BGM_Mian");
  Sound().StopBGM();
  EXPECT_EQ(audio->currentMusic(), "");
  Sound().PlaySound(DEFINE::STRING_EMPTY);
  EXPECT_EQ(audio->SoundsPlayed().size(), 2u) << "the marker plays nothing";
}

TEST_F(SoundManagerTest, MusicToggleMutesAndShakeToggleOnlyFlips) {
  EXPECT_TRUE(Sound().doMusic);
  EXPECT_TRUE(Sound().doShark);
  Sound().PlayBGM(SoundKey::BGMMian);
  Sound().SetDoMusic(false);
  EXPECT_FALSE(Sound().doMusic);
  EXPECT_TRUE(engine::Audio::IsMusicMuted());
  EXPECT_EQ(audio->currentMusic(), "BGM_Mian") << "muted, not stopped";
  Sound().SetDoMusic(true);
  EXPECT_FALSE(engine::Audio::IsMusicMuted());
  Sound().SetDoShark(false);
  EXPECT_FALSE(Sound().doShark);
  EXPECT_FALSE(engine::Audio::IsMusicMuted());
}

TEST_F(SoundManagerTest, StopAllWithNothingPlayingDoesNothing) {
  audio->Clear();
  Sound().StopAll();
  EXPECT_TRUE(audio->calls().empty());
  Sound().PlayBGM(SoundKey::BGMMian);
  Sound().StopAll();
  EXPECT_EQ(audio->currentMusic(), "");
}

TEST_F(SoundManagerTest, SoldierClashIsSpacedOut) {
  for (int i = 0; i < 10; ++i) Sound().PlaySoldierBGM();  // ten soldiers start attacking at once
  EXPECT_EQ(audio->CountSounds(SoundKey::SoldierAttack), 1);
  Wait(static_cast<float>(SoundManager::kSoldierAttackGap) + 0.02f);
  Sound().PlaySoldierBGM();
  EXPECT_EQ(audio->CountSounds(SoundKey::SoldierAttack), 2);
}

TEST_F(SoundManagerTest, ARestartedGameHasMusicOnAgain) {
  Sound().SetDoMusic(false);
  scene.DestroyImmediate(Sound().node());  // the scene goes with a restart, and its manager
  EXPECT_TRUE(SoundManager::Instance()->doMusic);
  EXPECT_FALSE(engine::Audio::IsMusicMuted());
}

}  // namespace
}  // namespace uitest
