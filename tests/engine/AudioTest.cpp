/*
 * Checks how Audio filters requests and passes them to an exchangeable backend, by reading the
 * calls that SilentAudioBackend records. Settings and the current track belong to Audio and
 * outlive a change of backend. That state is static, so the tests that touch it hold an
 * AudioReset. The last test drives a backend directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"

using namespace engine;

namespace {

// Declared first in a test, it resets Audio on every way out, including the early return of a
// failed ASSERT.
struct AudioReset {
  ~AudioReset() { Audio::Reset(); }
};

}  // namespace

TEST(Audio, ForwardsRequestsAndKeepsTheMusicState) {
  AudioReset reset;
  SilentAudioBackend& silent = Audio::UseSilentBackend();
  Audio::PlaySound("Battle_Start");
  Audio::PlaySound("Boom_T", 2.0f);
  Audio::PlaySound("Boom_T", NAN);
  Audio::PlaySound("");
  Audio::StopMusic();  // nothing plays: no call
  Audio::PlayMusic("BGM_Mian");
  Audio::PlayMusic("BGM_Mian");  // already playing: no restart
  EXPECT_TRUE(Audio::IsMusicPlaying());
  Audio::StopMusic();
  EXPECT_FALSE(Audio::IsMusicPlaying());

  // Eight requests were made and five arrive: the empty key, the stop without music and the
  // repeated track are dropped. The check is fatal because the lines below index into the record.
  ASSERT_EQ(silent.calls().size(), 5u);
  EXPECT_EQ(silent.SoundsPlayed(), (std::vector<std::string>{"Battle_Start", "Boom_T", "Boom_T"}));
  EXPECT_EQ(silent.calls()[1].value, 1.0f) << "volume clamps to 0..1";
  EXPECT_EQ(silent.calls()[2].value, 0.0f) << "not a number counts as silence";
  EXPECT_EQ(silent.calls()[3].kind, AudioCallKind::PlayMusic);
  EXPECT_EQ(silent.calls()[4].kind, AudioCallKind::StopMusic);
  EXPECT_EQ(silent.CountSounds("Boom_T"), 2);
  EXPECT_EQ(silent.currentMusic(), "");
}

TEST(Audio, ANewBackendGetsTheCurrentSettingsAndTrack) {
  AudioReset reset;
  Audio::UseSilentBackend();
  Audio::SetMusicMuted(true);
  Audio::SetMasterVolume(0.25f);
  Audio::PlayMusic("BGM_Mian", 0.5f);

  auto fresh = std::make_unique<SilentAudioBackend>();
  // Taken before the move: moving a unique_ptr leaves the object where it is, so the reference
  // stays good while Audio keeps this backend.
  SilentAudioBackend& second = *fresh;
  Audio::SetBackend(std::move(fresh));
  EXPECT_EQ(second.currentMusic(), "BGM_Mian") << "the track carries over";
  bool sawMute = false, sawVolume = false;
  // The settings may arrive in any order and among other calls, so the whole record is searched.
  for (auto& c : second.calls()) {
    sawMute |= c.kind == AudioCallKind::SetMusicMuted && c.value == 1.0f;
    sawVolume |= c.kind == AudioCallKind::SetMasterVolume && c.value == 0.25f;
  }
  EXPECT_TRUE(sawMute);
  EXPECT_TRUE(sawVolume);
  EXPECT_TRUE(Audio::IsMusicMuted());
  EXPECT_FALSE(Audio::IsSoundMuted());

  Audio::SetBackend(nullptr);  // falls back to a silent backend rather than none
  Audio::PlaySound("Fail");
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::Backend()), nullptr);
}

TEST(Audio, TheSilentRecordKeepsOnlyTheLatestCalls) {
  // The game plays sounds for as long as it runs: the record must not grow with them.
  SilentAudioBackend silent;
  // Several times the limit, so the record has to be trimmed again and again, not just once.
  const size_t total = SilentAudioBackend::kCallLimit * 5 + 3;
  for (size_t i = 0; i < total; ++i) silent.PlaySound("s" + std::to_string(i), 1.0f);
  silent.PlayMusic("BGM_Mian", 1.0f);

  const auto& calls = silent.calls();
  EXPECT_GE(calls.size(), SilentAudioBackend::kCallLimit);
  // The record may grow to just under twice the limit, which leaves room for dropping old calls in
  // batches.
  EXPECT_LT(calls.size(), 2 * SilentAudioBackend::kCallLimit);
  EXPECT_EQ(calls.back().kind, AudioCallKind::PlayMusic);
  EXPECT_EQ(calls[calls.size() - 2].key, "s" + std::to_string(total - 1)) << "the newest are kept, in order";
  EXPECT_EQ(silent.CountSounds("s0"), 0);
  EXPECT_EQ(silent.currentMusic(), "BGM_Mian");
}
